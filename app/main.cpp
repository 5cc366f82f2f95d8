// The client executable: reads the command line (zrclient --help lists it)
// and runs the client (app/zrClientRun.h).
#include <cstdio>
#include <string>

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
    return zrClient_Run(o, zrClient_Exe_Dir(argv[0]));
}
