// The course layouts the game ships (assets/tables/zrPathInfo.json), as table rows.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"

namespace zr::test {

inline zrcontent::Json Course_Rows() {
    std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
    return zrcontent::Json::parse(
        std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
}

}  // namespace zr::test
