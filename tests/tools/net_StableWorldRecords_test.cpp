// The stable world's series records on loopback: the race names they give by
// message number are texts of the generated message table and the courses they
// name are in the path table, so no record row shows a blank name or distance.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "platform/io/Json.h"
#include "tests/support/Harness.h"
#include "tests/tools/WorldLine.h"
#include "tools/content/ContentGen.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

TEST(StableWorldRecords, RaceNamesAndCoursesAreInTheContent) {
    auto bytes = zrcontent::Make_Table(zrcontent::Language_Rows());
    ASSERT_TRUE(zrFileManager::Restore_Header(bytes));
    zrMessageManager table;
    ASSERT_TRUE(table.Load_Bytes(bytes));
    std::ifstream in(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json");
    const auto paths = plat::Json::parse(in, nullptr, false);
    ASSERT_TRUE(paths.is_array());
    std::set<std::pair<int, int>> courses;
    for (const auto& p : paths) courses.insert({p.value("map_no", 0), p.value("way_no", 0)});
    const struct {
        uint16_t ask, reply;
        const char* key;
    } lists[] = {{C::ZRC_DERBY_RECORD, C::ZRS_DERBY_RECORD, "derby_record"},
                 {C::ZRC_CROWN_RECORD, C::ZRS_CROWN_RECORD, "crown_record"},
                 {C::ZRC_HONOR_RECORD, C::ZRS_HONOR_RECORD, "honor_record"}};
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());
    for (const auto& l : lists) {
        SCOPED_TRACE(l.key);
        const zrtools::Message m = line.reply({.type = l.ask}, l.reply);
        const auto j = plat::parseJson(m.payload);
        ASSERT_TRUE(j && j->contains(l.key));
        ASSERT_FALSE((*j)[l.key].empty());
        for (const auto& row : (*j)[l.key]) {
            if (row.contains("sp_race")) {
                const int32_t no = row.value("sp_race", 0);
                EXPECT_FALSE(table.Get_Message(no).empty()) << "sp_race " << no;
            }
            if (row.contains("map_no")) {
                EXPECT_TRUE(courses.count({row.value("map_no", 0), row.value("way_no", 0)}))
                    << "map " << row.value("map_no", 0) << " way " << row.value("way_no", 0);
            }
        }
    }
}

}  // namespace
