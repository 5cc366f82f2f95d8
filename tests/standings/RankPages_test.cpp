// The ranking pages: their descriptor tables against a table written out by
// hand, and the machinery on the interface scene: centring a tab, drawing a
// list, the place rule, the own mark, the stored lists and the requests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "standings/zrRankPage.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using plat::Json;

// (page, tab, mode) -> mode button, request, reply key, slot and title message.
struct Golden {
    // One row stands for one list. The button is the full id, not the offset the descriptor holds,
    // and the reply number is left out because it is the request plus 1.
    int32_t page, tab, mode, button, request;
    // Compared by content with EXPECT_STREQ, as the descriptor holds C strings too and two equal
    // literals need not share an address.
    const char* key;
    const char* slot;
    int32_t title;
};
// All values are literals, so an error in the descriptors cannot repeat itself here. Pages 1, 3
// and 5 share one set of button offsets and pages 2, 4 and 6 another: 6607, 6807 and 16307 are all
// form + 7. Keys and titles differ by page, and the numbered keys of pages 5 and 6 follow no order
// of tab and mode. A new list needs a row for every page of its kind.
const Golden kGolden[] = {
    // horse pages
    {1, 1, 1, 6607, 721, "p1type1", "_P1Type1", 304},
    {1, 1, 2, 6608, 721, "p1type2", "_P1Type2", 304},
    {1, 1, 3, 6609, 721, "p1type3", "_P1Type3", 304},
    {1, 1, 4, 6610, 721, "p1type4", "_P1Type4", 304},
    {1, 2, 1, 6611, 721, "p1dist1", "_P1Dist1", 304},
    {1, 2, 2, 6612, 721, "p1dist2", "_P1Dist2", 304},
    {1, 2, 3, 6613, 721, "p1dist3", "_P1Dist3", 304},
    {1, 2, 4, 6614, 721, "p1dist4", "_P1Dist4", 304},
    {1, 2, 5, 6615, 721, "p1dist5", "_P1Dist5", 304},
    {1, 3, 2, 6616, 721, "p1age2", "_P1Age2", 304},
    {1, 3, 3, 6617, 721, "p1age3", "_P1Age3", 304},
    {1, 3, 4, 6618, 721, "p1age4", "_P1Age4", 304},
    {1, 3, 5, 6619, 721, "p1age5", "_P1Age5", 304},
    {1, 4, 1, 6641, 721, "p1s1", "_P1S1", 305},
    {1, 4, 2, 6642, 721, "p1zr", "_P1ZR", 305},
    {1, 4, 3, 6643, 721, "p1zs", "_P1ZS", 305},
    {1, 4, 4, 6644, 721, "p1re", "_P1Reward", 304},
    {1, 4, 5, 6645, 721, "p1ma", "_P1Mat", 304},
    {1, 5, 1, 6624, 721, "p1map1", "_P1Map1", 304},
    {1, 5, 2, 6625, 721, "p1map2", "_P1Map2", 304},
    {1, 5, 3, 6626, 721, "p1map3", "_P1Map3", 304},
    {1, 5, 4, 6632, 721, "p1map4", "_P1Map4", 304},
    {1, 5, 5, 6633, 721, "p1map5", "_P1Map5", 304},
    {1, 5, 6, 6634, 721, "p1map6", "_P1Map6", 304},
    {1, 6, 1, 6627, 721, "p1grow1", "_P1Grow1", 304},
    {1, 6, 2, 6628, 721, "p1grow2", "_P1Grow2", 304},
    {1, 6, 3, 6629, 721, "p1grow3", "_P1Grow3", 304},
    {1, 6, 4, 6630, 721, "p1grow4", "_P1Grow4", 304},
    {1, 6, 5, 6631, 721, "p1grow5", "_P1Grow5", 304},
    {3, 1, 1, 6807, 725, "p3type1", "_P3Type1", 304},
    {3, 1, 2, 6808, 725, "p3type2", "_P3Type2", 304},
    {3, 1, 3, 6809, 725, "p3type3", "_P3Type3", 304},
    {3, 1, 4, 6810, 725, "p3type4", "_P3Type4", 304},
    {3, 2, 1, 6811, 725, "p3dist1", "_P3Dist1", 304},
    {3, 2, 2, 6812, 725, "p3dist2", "_P3Dist2", 304},
    {3, 2, 3, 6813, 725, "p3dist3", "_P3Dist3", 304},
    {3, 2, 4, 6814, 725, "p3dist4", "_P3Dist4", 304},
    {3, 2, 5, 6815, 725, "p3dist5", "_P3Dist5", 304},
    {3, 3, 2, 6816, 725, "p3age2", "_P3Age2", 304},
    {3, 3, 3, 6817, 725, "p3age3", "_P3Age3", 304},
    {3, 3, 4, 6818, 725, "p3age4", "_P3Age4", 304},
    {3, 3, 5, 6819, 725, "p3age5", "_P3Age5", 304},
    {3, 4, 1, 6841, 725, "p3s1", "_P3S1", 305},
    {3, 4, 2, 6842, 725, "p3zr", "_P3ZR", 305},
    {3, 4, 3, 6843, 725, "p3zs", "_P3ZS", 305},
    {3, 4, 4, 6844, 725, "p3re", "_P3Reward", 304},
    {3, 4, 5, 6845, 725, "p3ma", "_P3Mat", 304},
    {3, 5, 1, 6824, 725, "p3map1", "_P3Map1", 304},
    {3, 5, 2, 6825, 725, "p3map2", "_P3Map2", 304},
    {3, 5, 3, 6826, 725, "p3map3", "_P3Map3", 304},
    {3, 5, 4, 6832, 725, "p3map4", "_P3Map4", 304},
    {3, 5, 5, 6833, 725, "p3map5", "_P3Map5", 304},
    {3, 5, 6, 6834, 725, "p3map6", "_P3Map6", 304},
    {3, 6, 1, 6827, 725, "p3grow1", "_P3Grow1", 304},
    {3, 6, 2, 6828, 725, "p3grow2", "_P3Grow2", 304},
    {3, 6, 3, 6829, 725, "p3grow3", "_P3Grow3", 304},
    {3, 6, 4, 6830, 725, "p3grow4", "_P3Grow4", 304},
    {3, 6, 5, 6831, 725, "p3grow5", "_P3Grow5", 304},
    {5, 1, 1, 16307, 729, "p_t31", "_P5Type1", 304},
    {5, 1, 2, 16308, 729, "p_t32", "_P5Type2", 304},
    {5, 1, 3, 16309, 729, "p_t33", "_P5Type3", 304},
    {5, 1, 4, 16310, 729, "p_t34", "_P5Type4", 304},
    {5, 2, 1, 16311, 729, "p_t35", "_P5Dist1", 304},
    {5, 2, 2, 16312, 729, "p_t36", "_P5Dist2", 304},
    {5, 2, 3, 16313, 729, "p_t37", "_P5Dist3", 304},
    {5, 2, 4, 16314, 729, "p_t38", "_P5Dist4", 304},
    {5, 2, 5, 16315, 729, "p_t39", "_P5Dist5", 304},
    {5, 3, 2, 16316, 729, "p_t11", "_P5Age2", 304},
    {5, 3, 3, 16317, 729, "p_t12", "_P5Age3", 304},
    {5, 3, 4, 16318, 729, "p_t13", "_P5Age4", 304},
    {5, 3, 5, 16319, 729, "p_t14", "_P5Age5", 304},
    {5, 4, 1, 16341, 729, "p_t3", "_P5S1", 305},
    {5, 4, 2, 16342, 729, "p_t1", "_P5ZR", 305},
    {5, 4, 3, 16343, 729, "p_t2", "_P5ZS", 305},
    {5, 4, 4, 16344, 729, "p_t6", "_P5Reward", 304},
    {5, 4, 5, 16345, 729, "p_t5", "_P5Mat", 304},
    {5, 5, 1, 16324, 729, "p_t15", "_P5Map1", 304},
    {5, 5, 2, 16325, 729, "p_t16", "_P5Map2", 304},
    {5, 5, 3, 16326, 729, "p_t17", "_P5Map3", 304},
    {5, 5, 4, 16332, 729, "p_t18", "_P5Map4", 304},
    {5, 5, 5, 16333, 729, "p_t19", "_P5Map5", 304},
    {5, 5, 6, 16334, 729, "p_t20", "_P5Map6", 304},
    {5, 6, 1, 16327, 729, "p_t40", "_P5Grow1", 304},
    {5, 6, 2, 16328, 729, "p_t41", "_P5Grow2", 304},
    {5, 6, 3, 16329, 729, "p_t42", "_P5Grow3", 304},
    {5, 6, 4, 16330, 729, "p_t43", "_P5Grow4", 304},
    {5, 6, 5, 16331, 729, "p_t44", "_P5Grow5", 304},
    // owner pages
    {2, 1, 1, 6711, 723, "p2cash", "_P2Cash", 383},
    {2, 1, 2, 6712, 723, "p2bet", "_P2Bet", 385},
    {2, 2, 1, 6721, 723, "p2s1", "_P2S1", 305},
    {2, 2, 2, 6722, 723, "p2zr", "_P2ZR", 305},
    {2, 2, 3, 6723, 723, "p2zs", "_P2ZS", 305},
    {2, 2, 4, 6724, 723, "p2re", "_P2Reward", 304},
    {2, 2, 5, 6725, 723, "p2ma", "_P2Mat", 304},
    {2, 3, 1, 6731, 723, "p2rs1", "_P2GrS1", 305},
    {2, 3, 2, 6732, 723, "p2rzr", "_P2GrZR", 305},
    {2, 3, 3, 6733, 723, "p2rzs", "_P2GrZS", 305},
    {2, 3, 4, 6734, 723, "p2rbet", "_P2GrBetReward", 304},
    {2, 3, 5, 6735, 723, "p2rbo", "_P2GrBonus", 305},
    {4, 1, 1, 6911, 727, "p4cash", "_P4Cash", 384},
    {4, 1, 2, 6912, 727, "p4bet", "_P4Bet", 386},
    {4, 2, 1, 6921, 727, "p4s1", "_P4S1", 305},
    {4, 2, 2, 6922, 727, "p4zr", "_P4ZR", 305},
    {4, 2, 3, 6923, 727, "p4zs", "_P4ZS", 305},
    {4, 2, 4, 6924, 727, "p4re", "_P4Reward", 304},
    {4, 2, 5, 6925, 727, "p4ma", "_P4Mat", 304},
    {4, 3, 1, 6931, 727, "p4rs1", "_P4GrS1", 305},
    {4, 3, 2, 6932, 727, "p4rzr", "_P4GrZR", 305},
    {4, 3, 3, 6933, 727, "p4rzs", "_P4GrZS", 305},
    {4, 3, 4, 6934, 727, "p4rbet", "_P4GrBetReward", 304},
    {4, 3, 5, 6935, 727, "p4rbo", "_P4GrBonus", 305},
    {6, 1, 1, 16411, 731, "p_t108", "_P6Cash", 383},
    {6, 1, 2, 16412, 731, "p_t105", "_P6Bet", 385},
    {6, 2, 1, 16421, 731, "p_t103", "_P6S1", 305},
    {6, 2, 2, 16422, 731, "p_t101", "_P6ZR", 305},
    {6, 2, 3, 16423, 731, "p_t102", "_P6ZS", 305},
    {6, 2, 4, 16424, 731, "p_t107", "_P6Reward", 304},
    {6, 2, 5, 16425, 731, "p_t106", "_P6Mat", 304},
    {6, 3, 1, 16431, 731, "p_t203", "_P6GrS1", 305},
    {6, 3, 2, 16432, 731, "p_t201", "_P6GrZR", 305},
    {6, 3, 3, 16433, 731, "p_t202", "_P6GrZS", 305},
    {6, 3, 4, 16434, 731, "p_t205", "_P6GrBetReward", 304},
    {6, 3, 5, 16435, 731, "p_t204", "_P6GrBonus", 305},
};

TEST(RankPageTables, DescriptorsMatchTheTableWrittenOut) {
    // Counts the rows of each page for the comparison with Modes.size() further down. Index 0
    // stays unused because pages count from 1. A row written twice would raise the count and fail
    // as well.
    std::vector<size_t> seen(7, 0);
    for (const Golden& g : kGolden) {
        const zrRankPageDesc& d = zrRankPageDesc::Page(g.page);
        const std::string at =
            std::to_string(g.page) + "/" + std::to_string(g.tab) + "/" + std::to_string(g.mode);
        ASSERT_EQ(d.iPage, g.page);
        EXPECT_EQ(d.usRequest, g.request) << at;
        EXPECT_EQ(d.usReply, g.request + 1) << at;
        // Find() works on the layout shared by three pages; d.iColumn then picks this page's key
        // and title out of the arrays in the mode it returns.
        const zrRankMode* m = d.Find(g.tab, g.mode);
        ASSERT_NE(m, nullptr) << at;
        // A mode keeps its button as an offset from the form: 6600 + 7 = 6607 on page 1, 6800 + 7
        // = 6807 on page 3.
        EXPECT_EQ(d.iFormID + m->iButton, g.button) << at;
        EXPECT_STREQ(m->Key[d.iColumn], g.key) << at;
        // The slot is built from page and mode together, so two pages with the same mode do not
        // share a stored list.
        EXPECT_EQ(d.Slot(*m), g.slot) << at;
        EXPECT_EQ(m->Title[d.iColumn], g.title) << at;
        ++seen[size_t(g.page)];
    }
    // No list of a page is missing from the table written out.
    for (int32_t p = 1; p <= 6; ++p)
        EXPECT_EQ(zrRankPageDesc::Page(p).Kind->Modes.size(), seen[size_t(p)]) << p;
    // Outside the tables: the age tab has no mode 1, owner pages no tab 4.
    EXPECT_EQ(zrRankPageDesc::Page(1).Find(3, 1), nullptr);
    // Find() answers null for a pair outside the tables, and a caller has to check for it before
    // using the mode.
    EXPECT_EQ(zrRankPageDesc::Page(2).Find(4, 1), nullptr);
}

TEST(RankPageTables, PlaceRule) {
    // Rows count from 0 and places from 1. The first three get an ordinal inside colour codes,
    // places 4 to 9 a plain "th", and from 10 on the bare number: row 8 is "9th", row 9 is "10".
    const struct {
        int32_t row;
        const char* text;
    } cases[] = {{0, "[ffff00]1st[-]"},
                 {1, "[ffff00]2nd[-]"},
                 {2, "[ffff00]3rd[-]"},
                 {3, "4th"},
                 {8, "9th"},
                 {9, "10"},
                 {20, "21"},
                 {99, "100"}};
    for (const auto& c : cases) EXPECT_EQ(zrFormRankPage::Place_Text(c.row), c.text) << c.row;
}

// Works on the real interface scene. A test centres a tab or clicks a mode, feeds a reply, and
// then reads the cells and the traffic; the page keeps its lists between those steps.
class RankPageTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        // The player's own name. A row whose "n" equals it gets the own mark, so tests put "Rider"
        // into a list to choose the row.
        OM->Get_CharManager()->Get_PData()->stName = "Rider";
    }
    // The cast is unchecked, so n must be 1 to 6, the pages whose forms are of this class.
    zrFormRankPage* Page(int32_t n) {
        return static_cast<zrFormRankPage*>(GUI->Get_Form(zrRankPageDesc::Page(n).iFormID));
    }
    // Node names carry the id with five digits: "SV_" and 6600 give "SV_06600". A three-letter
    // prefix, five digits and the end mark take 9 of the 16 bytes.
    static std::string Id(const char* prefix, int32_t id) {
        char b[16];
        std::snprintf(b, sizeof b, "%s%05d", prefix, id);
        return b;
    }
    // The tab strip reports the child of tab t as centred.
    void Center(int32_t n, int32_t t) {
        // Tab t sits under the form's strip as node form + 80 + t, so tab 1 of page 1 is
        // "PN_06681". Centring that node makes the strip call the page, as a swipe by the player
        // would. An ASSERT in this helper leaves the helper alone, not the test that called it.
        zrFormRankPage* p = Page(n);
        const int32_t f = p->Get_FormID();
        auto c = zrObjectManager::Find<plat::UiCenterOnChild>(Id("SV_", f));
        ASSERT_TRUE(c.get());
        plat::Node* child =
            zrObjectManager::FindEx(Id("PN_", f + 80 + t), plat::Handle<plat::Node>(c->node())).get();
        ASSERT_NE(child, nullptr);
        c->centerOn(child);
    }
    // The text goes in as a pointer so that null can stand for a reply with no payload. The tab
    // and the mode travel beside the text, not inside it.
    bool Reply(int32_t n, int32_t tab, int32_t mode, const std::string* text) {
        return Recv(zrRankPageDesc::Page(n).usReply, tab, text, uint16_t(mode));
    }
    // The dumped text is a local that outlives the call. A plain nullptr argument picks the
    // pointer overload above, because that needs no user-defined conversion.
    bool Reply(int32_t n, int32_t tab, int32_t mode, const Json& j) {
        const std::string s = plat::dumpJson(j);
        return Reply(n, tab, mode, &s);
    }
    // Builds rows that can be told apart: names count from 1, and "r" falls from 1000 * count to
    // 1000. "lv" and "v" differ, 30 and 40, so a test can see which one a page draws. With at = -1
    // no index matches and no row is the player's own.
    static Json Entries(int count, const std::string& mine = "", int at = -1) {
        Json a = Json::array();
        for (int i = 0; i < count; ++i)
            a.push_back({{"h", "H" + std::to_string(i + 1)},
                         {"n", i == at ? mine : "N" + std::to_string(i + 1)},
                         {"r", 1000 * (count - i)},
                         {"lv", 30},
                         {"v", 40},
                         {"o", i + 1}});
        return a;
    }
    // The same label ids occur in every row, so the search starts at the row's node. The result is
    // null when the row has no such label.
    plat::UiLabel* Cell(int32_t n, size_t row, int32_t off) {
        zrFormRankPage* p = Page(n);
        return p->Find_Label(p->Get_FormID() + off, p->Get_Row(row));
    }
    std::string Text(int32_t n, size_t row, int32_t off) {
        auto* l = Cell(n, row, off);
        return l ? l->getText() : "<none>";
    }
    // Label and sprite ids are looked up separately: on the owner pages the label at offset 7 is
    // the player's name, while the sprite at 7 is the mark.
    plat::UiSprite* Mark(int32_t n, size_t row) {
        zrFormRankPage* p = Page(n);
        return p->Find_Sprite(p->Get_FormID() + 7, p->Get_Row(row));
    }
    // Goes through all the rows, not just the expected one, so a mark left over from an earlier
    // list shows up too.
    std::vector<size_t> Marked(int32_t n) {
        std::vector<size_t> out;
        for (size_t i = 0; i < Page(n)->Get_RowCount(); ++i)
            if (Mark(n, i)->node()->activeSelf()) out.push_back(i);
        return out;
    }
    std::string Title(int32_t n) {
        zrFormRankPage* p = Page(n);
        return p->Find_Label(p->Get_FormID() + 5)->getText();
    }
};

TEST_F(RankPageTest, RowsAreMadeOnceAtTheirPlaces) {
    // Row 99 at y = -3960 is 99 steps of 40 downwards. The exact count of 100 would expose rows
    // made a second time.
    for (int32_t n = 1; n <= 6; ++n) {
        zrFormRankPage* p = Page(n);
        ASSERT_EQ(p->Get_RowCount(), 100u) << n;
        EXPECT_EQ(p->Get_Row(0)->localPosition().x, -171.f);
        EXPECT_EQ(p->Get_Row(99)->localPosition().y, -3960.f);
    }
}

TEST_F(RankPageTest, FirstCentringAsksThenTheReplyDrawsAndTabsComeBackFromMemory) {
    Take();
    Center(1, 1);
    EXPECT_EQ(Take(), (V{"sound 9", "send 721/1/1"}));
    // The page takes the tab's number from the widget depth of the centred child, here 1, then
    // raises that child to CENTER_DEPTH.
    EXPECT_EQ(Page(1)->Get_Depth(), 1);
    plat::Node* tab1 = Page(1)->Get_Center();
    EXPECT_EQ(tab1->getComponent<plat::UiWidget>()->depth, zrFormRankPage::CENTER_DEPTH);
    EXPECT_EQ(tab1->getComponent<plat::UiSprite>()->sprite, "rank_tab_1_o");
    EXPECT_TRUE(Page(1)->Find_Transform(6601)->activeSelf());

    // 150 entries draw the first 100; the own row is marked cyan, a name differing in case is not.
    Json list = Entries(150, "Rider", 4);
    // Index 7 now differs from the player's name in its first letter alone, so a comparison that
    // ignores case would mark two rows.
    list[7]["n"] = "rider";
    ASSERT_TRUE(Reply(1, 1, 1, Json{{"p1type1", list}}));
    EXPECT_EQ(Text(1, 0, 1), "[ffff00]1st[-]");
    EXPECT_EQ(Text(1, 3, 1), "4th");
    EXPECT_EQ(Text(1, 9, 1), "10");
    // The label also holds the place as a number, beside the text drawn for it.
    EXPECT_EQ(Cell(1, 9, 1)->iValue, 10);
    EXPECT_EQ(Text(1, 99, 1), "100");
    EXPECT_EQ(Text(1, 99, 2), "H100");
    EXPECT_EQ(Text(1, 99, 3), "N100");
    // The first of 150 entries has r = 1000 * 150 = 150000, drawn as 150K.
    EXPECT_EQ(Text(1, 0, 4), "150K");
    EXPECT_EQ(Marked(1), (std::vector<size_t>{4}));
    EXPECT_EQ(Mark(1, 4)->dwColour, 0x00ffffffu);
    EXPECT_EQ(Title(1), zrFormSteps::Message(304));
    // Drawing a reply must not ask for the list again, or request and reply would chase each
    // other.
    EXPECT_TRUE(Sends().empty());

    // Tab 4 asks for its default mode; back on tab 1 the stored list draws with nothing sent.
    Center(1, 4);
    EXPECT_EQ(Sends(), (V{"send 721/4/1"}));
    // The title changes with the tab at once, before any reply for tab 4 has come.
    EXPECT_EQ(Title(1), zrFormSteps::Message(305));
    EXPECT_EQ(tab1->getComponent<plat::UiSprite>()->sprite, "rank_tab_1");
    // The depth must go back to 1 when the tab loses the centre. It is the tab's number, and the
    // return to tab 1 below depends on reading it again.
    EXPECT_EQ(tab1->getComponent<plat::UiWidget>()->depth, 1);
    EXPECT_FALSE(Page(1)->Find_Transform(6601)->activeSelf());
    Center(1, 1);
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(Text(1, 99, 2), "H100");

    // The same child again: no sound, nothing drawn.
    Take();
    Center(1, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(RankPageTest, PagesFiveAndSixShowThePlaceAsSent) {
    for (int32_t n : {5, 6}) {
        Center(n, 2);
        Json list = Entries(3);
        // Two rows share place 1 and the third jumps to 7, so the text can come neither from the
        // row index nor from the place rule, which would give "2nd" and "3rd".
        list[1]["o"] = 1;
        list[2]["o"] = 7;
        const auto& d = zrRankPageDesc::Page(n);
        ASSERT_TRUE(Reply(n, 2, 1, Json{{d.Find(2, 1)->Key[d.iColumn], list}}));
        // The column offset is taken from the descriptor because the horse page 5 and the owner
        // page 6 keep their place label at different ids.
        const int32_t place = d.Kind->Col.iPlace;
        EXPECT_EQ(Text(n, 0, place), "1") << n;
        EXPECT_EQ(Text(n, 1, place), "1") << n;
        EXPECT_EQ(Text(n, 2, place), "7") << n;
    }
    EXPECT_EQ(Text(6, 0, 8), "40");  // page 6's level is "v"
}

TEST_F(RankPageTest, AnEmptyListBlanksEveryRowAndItsMarks) {
    Center(1, 1);
    Take();
    ASSERT_TRUE(Reply(1, 1, 1, Json{{"p1type1", Entries(50, "Rider", 40)}}));
    // Row 40 is filled and marked first; without that the checks for blank cells would pass on
    // rows that were never drawn.
    EXPECT_EQ(Marked(1), (std::vector<size_t>{40}));
    ASSERT_TRUE(Reply(1, 1, 1, Json{{"p1type1", Json::array()}}));
    EXPECT_TRUE(Marked(1).empty());
    for (int32_t off : {1, 2, 3, 4}) EXPECT_EQ(Text(1, 40, off), "") << off;
    // An empty array is a full answer, so the page does not ask again.
    EXPECT_TRUE(Sends().empty());
}

TEST_F(RankPageTest, AListForAHiddenTabIsKeptAndDrawnLaterWithoutTraffic) {
    Center(1, 1);
    Take();
    // The reply belongs to tab 5, mode 6, while tab 1 is in front. It is stored under its own tab
    // and mode and draws nothing.
    ASSERT_TRUE(Reply(1, 5, 6, Json{{"p1map6", Entries(3)}}));
    EXPECT_EQ(Text(1, 0, 2), "");  // tab 1 still shows what it showed
    Center(1, 5);
    // Tab 5 opens in mode 1, for which nothing is stored, so this one request is right. The click
    // on 6634 then picks mode 6 and finds its list.
    EXPECT_EQ(Sends(), (V{"send 721/5/1"}));
    bool bSound = false;
    ASSERT_TRUE(Page(1)->On_ButtonClick(nullptr, 6634, bSound));
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(Page(1)->Get_Mode(5), 6);
    EXPECT_EQ(Text(1, 2, 2), "H3");
}

TEST_F(RankPageTest, AReplyWithoutPayloadBlanksThePageAndKeepsTheLists) {
    Center(1, 1);
    ASSERT_TRUE(Reply(1, 1, 1, Json{{"p1type1", Entries(5)}}));
    Take();
    // Null means that no text came at all, unlike an empty array. The rows go blank, yet the list
    // stored for the mode stays and no new request goes out.
    ASSERT_TRUE(Reply(1, 1, 1, nullptr));
    EXPECT_EQ(Text(1, 0, 2), "");
    EXPECT_TRUE(Sends().empty());
    EXPECT_NE(Page(1)->Get_List(1, 1), nullptr);
}

TEST_F(RankPageTest, AfterAReloadModesAreDefaultAndStoredListsDrawWithoutTraffic) {
    Center(1, 3);
    bool bSound = false;
    // Button 6619 is mode 5 of the age tab, so the mode is off its default before the reload. The
    // reply that follows is for mode 2 and is just stored.
    ASSERT_TRUE(Page(1)->On_ButtonClick(nullptr, 6619, bSound));
    ASSERT_TRUE(Reply(1, 3, 2, Json{{"p1age2", Entries(4)}}));
    EXPECT_EQ(Page(1)->Get_Mode(3), 5);
    // A new interface scene and every form bound again, as an interface load does.
    ASSERT_TRUE(H().boot("Interface"));
    // The scene has to be there before the forms bind to it, so boot() comes first.
    GUI->ReLoad();
    // The age tab has no mode 1, so its default is 2, the mode whose list was stored above.
    EXPECT_EQ(Page(1)->Get_Mode(3), 2);
    EXPECT_EQ(Page(1)->Get_Center(), nullptr);
    EXPECT_EQ(Page(1)->Get_RowCount(), 100u);
    Take();
    Center(1, 3);
    // The sound alone, with no send: the lists outlive the scene, while the chosen mode and the
    // centred tab do not.
    EXPECT_EQ(Take(), (V{"sound 9"}));
    EXPECT_EQ(Text(1, 3, 2), "H4");
}

TEST_F(RankPageTest, TheGroupTabMarksNoRow) {
    // One list serves both tabs, so the missing mark on tab 3 can come from the tab alone and not
    // from the data.
    const Json list = Entries(5, "Rider", 2);
    Center(2, 3);
    ASSERT_TRUE(Reply(2, 3, 1, Json{{"p2rs1", list}}));
    EXPECT_TRUE(Marked(2).empty());
    EXPECT_EQ(Text(2, 2, 7), "Rider");
    // Label 6703 is the column heading; the group tab uses message 375 and tab 1 message 374.
    EXPECT_EQ(Page(2)->Find_Label(6703)->getText(), zrFormSteps::Message(375));
    Center(2, 1);
    ASSERT_TRUE(Reply(2, 1, 1, Json{{"p2cash", list}}));
    EXPECT_EQ(Marked(2), (std::vector<size_t>{2}));
    // On page 2 offset 8 is the level from "lv", 30 here, where page 6 reads "v".
    EXPECT_EQ(Text(2, 2, 8), "30");
    EXPECT_EQ(Page(2)->Find_Label(6703)->getText(), zrFormSteps::Message(374));
    EXPECT_EQ(Title(2), zrFormSteps::Message(383));
}

TEST_F(RankPageTest, PageFourCompactsSixtyFourBitTextAndLeavesOtherValuesEmpty) {
    Center(4, 1);
    Json list = Entries(5);
    // Both values are sent as text and exceed a signed 32-bit integer, whose top is 2147483647.
    // They are divided by a million: 3000000000 gives 3000M.
    list[0]["r"] = "3000000000";
    list[1]["r"] = "2500000000";
    // Text that is no number and a missing "r" both blank this one cell. 999 is below a thousand
    // and stays as it is.
    list[2]["r"] = "abc";
    list[3].erase("r");
    list[4]["r"] = "999";
    ASSERT_TRUE(Reply(4, 1, 1, Json{{"p4cash", list}}));
    const V want = {"3000M", "2500M", "", "", "999"};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Text(4, i, 9), want[i]) << i;
    // A bad value further up does not stop the list; the last row still has its name.
    EXPECT_EQ(Text(4, 4, 7), "N5");
    EXPECT_EQ(Title(4), zrFormSteps::Message(384));
}

TEST_F(RankPageTest, AServerThatOmitsTheKeyGetsOneRequestPerPlayerDraw) {
    Center(3, 2);
    EXPECT_EQ(Sends(), (V{"send 725/2/1"}));
    // An object without the key stores nothing. The page must not ask again by itself, or such a
    // server would keep it sending without end.
    ASSERT_TRUE(Reply(3, 2, 1, Json::object()));
    EXPECT_TRUE(Sends().empty());
    bool bSound = false;
    ASSERT_TRUE(Page(3)->On_ButtonClick(nullptr, 6812, bSound));
    ASSERT_TRUE(Page(3)->On_ButtonClick(nullptr, 6812, bSound));
    // With nothing stored, each click asks once. The second click on the same mode is a new draw
    // by the player, not a repeat to be ignored.
    EXPECT_EQ(Sends(), (V{"send 725/2/2", "send 725/2/2"}));
    // Page 3 looks for "p3dist2". The same mode under page 1's key counts as missing, so nothing
    // is stored.
    ASSERT_TRUE(Reply(3, 2, 2, Json{{"p1dist2", Entries(2)}}));  // another page's key
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(Page(3)->Get_List(2, 2), nullptr);
}

TEST_F(RankPageTest, BrokenRepliesAreLoggedAndStoreNothing) {
    Center(1, 1);
    Take();
    ASSERT_TRUE(Reply(1, 1, 1, Json{{"p1type1", Entries(3)}}));
    const std::string bad = "{\"p1type1\": [";
    ASSERT_TRUE(Reply(1, 1, 1, &bad));
    // Text that fails to parse replaces neither the stored list nor the rows on screen.
    EXPECT_NE(Page(1)->Get_List(1, 1), nullptr);
    EXPECT_EQ(Text(1, 2, 2), "H3");
    // Tab 9 is in no table, and below it the age tab is given a mode 1 it does not have. Both are
    // logged under their own words, and Recv() is true all the same, because that tells that the
    // page took the message, not that it was good.
    ASSERT_TRUE(Reply(1, 9, 1, Json::object()));
    EXPECT_TRUE(Logged_Error("Recv_Page1 type=9 error"));
    ASSERT_TRUE(Reply(1, 3, 1, Json::object()));
    EXPECT_TRUE(Logged_Error("Recv_P1Age mode=1 error"));
    // Entries that are no objects draw as empty rows; the rest of the list is drawn.
    ASSERT_TRUE(Reply(1, 1, 1, Json{{"p1type1", Json::array({5, Entries(1)[0]})}}));
    // The number 5 still uses up its row, so the object after it lands in row 1 and keeps its
    // place in the list.
    EXPECT_EQ(Text(1, 0, 2), "");
    EXPECT_EQ(Text(1, 1, 2), "H1");
    EXPECT_TRUE(Sends().empty());
}

TEST_F(RankPageTest, EachPageTakesOnlyItsOwnReply) {
    Center(1, 1);
    ASSERT_TRUE(Reply(1, 1, 1, Json{{"p1type1", Entries(3)}}));
    // Tab and mode are the same for both replies; just the message number and the key tell the
    // pages apart. Page 3 stores its list even though no tab of it was centred.
    ASSERT_TRUE(Reply(3, 1, 1, Json{{"p3type1", Entries(1)}}));
    EXPECT_EQ(Text(1, 2, 2), "H3");
    EXPECT_EQ(Page(1)->Get_List(1, 1)->size(), 3u);
    EXPECT_EQ(Page(3)->Get_List(1, 1)->size(), 1u);
}

TEST_F(RankPageTest, AChildOfNoTabShowsNoModeGroup) {
    // Tab 2 is centred first so that one mode group is visible and has to be hidden again.
    Center(1, 2);
    zrFormRankPage* p = Page(1);
    auto c = zrObjectManager::Find<plat::UiCenterOnChild>("SV_06600");
    // "PN_06686" is the child of tab 6, 6600 + 80 + 6. With its depth set to 7 it names a tab the
    // page does not have.
    plat::Node* odd = zrObjectManager::FindEx("PN_06686", plat::Handle<plat::Node>(c->node())).get();
    odd->getComponent<plat::UiWidget>()->depth = 7;
    c->centerOn(odd);
    EXPECT_TRUE(Logged_Error("Depth = 7 error"));
    for (int32_t t = 1; t <= 6; ++t) EXPECT_FALSE(p->Find_Transform(6600 + t)->activeSelf()) << t;
}

TEST_F(RankPageTest, BackAndEscapeReturnToTheirMenu) {
    // Pages 1 and 5 return to the horse menu and page 4 to the owner menu, so both kinds of page
    // are covered.
    const struct {
        int32_t page, menu;
    } cases[] = {{1, C::ZR_FORM_RANK_HORSE}, {5, C::ZR_FORM_RANK_HORSE}, {4, C::ZR_FORM_RANK_CHAR}};
    for (const auto& c : cases) {
        zrFormRankPage* p = Page(c.page);
        for (bool bEscape : {false, true}) {
            Show(p->Get_FormID(), true);
            // The showing can fill the close list and the record, so both are emptied after it and
            // before the step back.
            GUI->Clear_CloseList();
            Take();
            bool bSound = false;
            // The back button has the form's own id. Unlike on the two ranking menus it leaves the
            // sound flag false and nothing is recorded, while escape plays sound 1.
            ASSERT_TRUE(bEscape ? p->On_Escape() : p->On_ButtonClick(nullptr, p->Get_FormID(), bSound));
            H().advance(300);
            EXPECT_FALSE(p->Get_Active()) << c.page;
            EXPECT_TRUE(Open(c.menu)) << c.page;
            EXPECT_FALSE(bSound);
            EXPECT_EQ(Take(), bEscape ? V{"sound 1"} : V{}) << c.page;
            // Asserted before index 0 is read; the one entry must be the menu, which has taken the
            // page's place.
            ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
            EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), c.menu);
            // Hides the menu so that the next round cannot find it open from this one.
            Show(c.menu, false);
        }
    }
    EXPECT_FALSE(Page(1)->On_Escape());  // not shown
}

}  // namespace
