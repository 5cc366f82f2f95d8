// Writes the local game server's content folder (tables, texture archive,
// patch list, server list, node list, inheritance reply, report answers).
// Usage: gen_content [out] [textures]   (defaults: build/content, assets/textures)
// Serve it with: zrserver --content <out>  (made for the default ports; zrserver
// --make-content DIR writes the same for the ports it actually listens on)
#include <cstdio>
#include <string>

#include "tools/content/ContentGen.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "build/content";
    const std::string textures = argc > 2 ? argv[2] : "assets/textures";
    std::string error;
    if (!zrcontent::Write_Content(out, textures, {}, &error)) {
        std::fprintf(stderr, "gen_content: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
