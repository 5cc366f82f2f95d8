/*
 * Checks the naming scheme for widgets: a name is built from a kind and an id, the id is read
 * back, row templates are told from rows, and close names are suggested for one that does not
 * exist.
 */
#include "platform/ui/UiNames.h"

#include <gtest/gtest.h>

#include "platform/ui/LookupAudit.h"

namespace {

using plat::UiKind;

// Ids are padded with zeros to five digits. Button and Toggle share the prefix BU_, so a name
// alone does not tell the kind.
TEST(UiNames, PrefixAndFiveDigitId) {
    struct Case {
        UiKind kind;
        int id;
        const char* name;
    } cases[] = {
        {UiKind::Label, 300, "LA_00300"},       {UiKind::Button, 2402, "BU_02402"},
        {UiKind::Toggle, 1, "BU_00001"},        {UiKind::Input, 3501, "ED_03501"},
        {UiKind::Grid, 9101, "Grid_09101"},     {UiKind::Sprite, 201, "PN_00201"},
        {UiKind::Texture, 8002, "TE_08002"},    {UiKind::Widget, 4901, "WI_04901"},
        {UiKind::ScrollView, 1600, "SV_01600"}, {UiKind::Slider, 8001, "PB_08001"},
        {UiKind::Transform, 6601, "TR_06601"},  {UiKind::Panel, 20200, "IT_20200"},
        {UiKind::Animation, 3801, "AN_03801"},  {UiKind::ProgressBar, 13300, "BA_13300"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::uiName(c.kind, c.id), c.name);
}

// A result of 0 means no id: the prefix is absent, nothing follows it, or a letter ends the digits
// as in BU_02402P. The prefix may stand later in the name, and a second one ends the number, so
// BU_7BU_8 gives 7.
TEST(UiNames, IdAfterPrefix) {
    struct Case {
        const char* name;
        const char* prefix;
        int id;
    } cases[] = {
        {"BU_02402", "BU_", 2402}, {"WI_04901", "WI_", 4901}, {"WI_04901", "BU_", 0}, {"BU_02402P", "BU_", 0},
        {"BU_", "BU_", 0},         {"xBU_12", "BU_", 12},     {"BU_7BU_8", "BU_", 7}, {"Button", "BU_", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::uiIdAfter(c.name, c.prefix), c.id) << c.name;
}

TEST(UiNames, RowTemplatesEndInP) {
    EXPECT_TRUE(plat::isRowTemplate("WI_04901P"));
    EXPECT_FALSE(plat::isRowTemplate("WI_04901"));
    EXPECT_FALSE(plat::isRowTemplate(""));
}

TEST(UiNames, NearestNamesByEditDistance) {
    std::vector<std::string> names = {"LA_00300", "LA_00301", "BU_00300", "IT_00300", "LA_00300"};
    // Both LA names are one inserted digit away. Duplicates must go before the limit of 2 is
    // applied, or the second LA_00300 would take the place of LA_00301.
    auto near = plat::nearestNames("LA_0030", names, 2);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0], "LA_00300");  // duplicates listed once
    EXPECT_EQ(near[1], "LA_00301");
    EXPECT_TRUE(plat::nearestNames("x", {}, 3).empty());
}

}  // namespace
