// Every test process gets its own persistent-data and temporary folders, so
// parallel test processes never share zrLog.txt, profiles, downloads or
// files made under ::testing::TempDir().
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct TestDataFolder {
    std::filesystem::path root;
    TestDataFolder() {
        if (std::getenv("ZR_PERSISTENT_PATH")) return;
        std::string tmpl = (std::filesystem::temp_directory_path() / "zrtest-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        root = tmpl;
        std::filesystem::create_directories(root / "files");
        std::filesystem::create_directories(root / "tmp");
        setenv("ZR_PERSISTENT_PATH", (root / "files").c_str(), 1);
        setenv("TEST_TMPDIR", (root / "tmp").c_str(), 1);
        setenv("TMPDIR", (root / "tmp").c_str(), 1);
    }
    ~TestDataFolder() {
        if (root.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

TestDataFolder g_Folder;

}  // namespace
