// Replays fuzz inputs without libFuzzer: every file named, and every file in
// every folder named (sorted), goes once through LLVMFuzzerTestOneInput. A
// fault aborts as it would under the fuzzer; ctest runs one per corpus. A
// message type the target lists that no input had a handler take fails the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path p = argv[i];
        if (fs::is_directory(p)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 2;
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::printf("%s (%zu bytes)\n", f.filename().c_str(), bytes.size());
        std::fflush(stdout);
        // An empty vector's data() may be null; the fuzzer never passes null.
        static const uint8_t kNone = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &kNone : bytes.data(), bytes.size());
    }
    std::printf("%zu inputs\n", files.size());
    const auto missed = fuzz::Unreached();
    for (uint16_t t : missed) std::printf("no input reached a handler of message %u\n", unsigned(t));
    if (!fuzz::Reach().empty())
        std::printf("%zu of %zu listed messages reached\n", fuzz::Reach().size() - missed.size(),
                    fuzz::Reach().size());
    return missed.empty() ? 0 : 1;
}
