// The client executable. Boots the first scene headless on the real clock.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::printf("zrclient: engine not built yet\n");
    return 0;
}
