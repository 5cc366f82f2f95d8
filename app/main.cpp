// The client executable: reads the command line (zrclient --help lists it)
// and runs the client (app/zrClientRun.h), or prints a full list
// (app/zrClientLists.h).
#include <cstdio>
#include <string>

#include "app/zrClientLists.h"
#include "app/zrClientOptions.h"
#include "app/zrClientRun.h"

int main(int argc, char** argv) {
    zrClientOptions o;
    std::string err;
    if (!zrClient_Parse(argc, argv, o, err)) {
        std::fprintf(stderr, "zrclient: %s\n%s", err.c_str(), zrClient_Usage().c_str());
        return ZR_EXIT_USAGE;
    }
    if (o.bHelp) {
        std::printf("%s", zrClient_Usage().c_str());
        return ZR_EXIT_OK;
    }
    if (o.bListForms || o.bListHandled) {
        for (const auto& line : o.bListForms ? zrClient_Catalogue_Forms() : zrClient_Server_Messages())
            std::printf("%s\n", line.c_str());
        return ZR_EXIT_OK;
    }
    return zrClient_Run(o, zrClient_Exe_Dir(argv[0]));
}
