// Other players' words print literally wherever chat and mail show them: colour
// codes, closing codes, lone brackets and the literal-bracket code itself come
// out as typed; the game's own coloured texts keep their colours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiText.h"
#include "social/zrFormChat.h"
#include "social/zrFormMailLetter.h"
#include "social/zrMailManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "tests/stable/PeripheryFixture.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using Json = plat::Json;
using Runs = std::vector<plat::TextRun>;

// Feeds hostile strings one at a time into a chat or mail label and compares what the label
// prints, markup stripped, with what was typed; a second test checks the reverse for the game's
// own texts. The drawing helpers build a JSON line or letter, pass it in through a form, a
// received message or the mail manager, and read one label back. Most answer a marker such as "<no
// row>" when nothing was drawn, so a missing row fails as a text mismatch. SetUp fixes the clock
// and the player's id first, because the lines and letters are dated from kNow and Own_Row depends
// on kMe.
constexpr int64_t kNow = 1'800'000'000;
constexpr int32_t kMe = 501;

class PlayerTextTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Set_Clock(kNow);
        // dynamic_cast gives null for a form of another class as well as for a missing one, so the
        // assertion below covers both.
        Chat = dynamic_cast<zrFormChat*>(GUI->Get_Form(C::ZR_FORM_CHAT));
        Letters = dynamic_cast<zrFormMailLetter*>(GUI->Get_Form(C::ZR_FORM_MAIL_LETTER));
        ASSERT_TRUE(Chat && Letters);
        // Own_Row sends its line under this id and expects it in the player's own bubble; the
        // other speakers use 600, so the two kinds of row stay apart.
        OM->Get_CharManager()->Get_PData()->iCharID = kMe;
    }
    static Json Line(int32_t charID, const std::string& name, const std::string& group,
                     const std::string& msg) {
        return {{"id", 0},       {"char_id", charID}, {"name", name},       {"group", group},
                {"g_id", 0},     {"fb", ""},          {"pa_shirt", 3},      {"level", 9},
                {"title_no", 0}, {"msg", msg},        {"second", kNow - 10}};
    }
    // The text of label iLabel in the bubble of the newest chat row.
    std::string Chat_Row(bool bGroup, const Json& j, int32_t iLabel) {
        if (bGroup)
            Chat->Print_GOther(j);
        else
            Chat->Print_WOther(j);
        // Rows pile up while a test runs, so the newest is taken from the back of the list, not by
        // a fixed index.
        const auto& list = bGroup ? Chat->Get_GList() : Chat->Get_WList();
        if (list.empty()) return "<no row>";
        // Each row repeats the same label ids; searching below this row's node keeps the lookup
        // from finding an earlier row.
        auto* l = Chat->Find_Label(iLabel, list.back().Get_Sprite()->node());
        return l ? l->getText() : "<no label>";
    }
    // The player's own row, as a rebuild from the world buffer draws it.
    std::string Own_Row(const std::string& msg) {
        // A list with a single line, so the last row after the rebuild is the one under test.
        const std::string list = Json{{"chat", Json::array({Line(kMe, "me", "", msg)})}}.dump();
        if (!Recv(C::ZRS_CHAT_WORLD_ALL, 1, list)) return "<not taken>";
        const auto& rows = Chat->Get_WList();
        if (rows.empty()) return "<no row>";
        // 15711 is the text label of the player's own bubble; other speakers' lines are read from
        // 15714.
        auto* l = Chat->Find_Label(15711, rows.back().Get_Sprite()->node());
        return l ? l->getText() : "<no label>";
    }
    static Json Letter(int32_t type, const std::string& title, const std::string& message) {
        // The tests use type 3 for the game's own letters, 4 for private ones and 8 for group
        // notices; the type decides whether colour codes should work or print.
        return {{"id", 41},
                {"type", type},
                {"title", title},
                {"message", message},
                {"created_at", kNow - 60},
                {"enable", 1},
                {"src_id", 601},
                {"p1", 3},
                {"p2", 0},
                {"json", ""}};
    }
    // The text of label iLabel in the first letter row.
    std::string Letter_Row(const Json& letter, int32_t iLabel) {
        // The list holds this one letter, so row 0 below is the one drawn from it.
        const std::string t = Json{{"message", Json::array({letter})}}.dump();
        if (!Recv(C::ZRS_MAIL_NOTE_LIST, 0, t)) return "<not taken>";
        if (Letters->Get_LetterList().empty()) return "<no rows>";
        return Label(C::ZR_FORM_MAIL_LETTER, iLabel, Letters->Get_LetterList()[0].Get_Object());
    }
    std::string Reading(const Json& letter, int32_t iLabel) {
        // The letter goes in by address. Callers pass a temporary, which lives until their whole
        // expression ends, so it is still valid while the label is read.
        OM->Get_MailManager()->Show_Message(&letter);
        return Label(C::ZR_FORM_MAIL_MSG, iLabel);
    }

    zrFormChat* Chat = nullptr;
    zrFormMailLetter* Letters = nullptr;
};

TEST_F(PlayerTextTest, OtherPlayersTextPrintsAsTyped) {
    const std::vector<std::string> hostile = {
        "[ff0000]red",              // a colour code
        "end[-]here",               // a closing code
        "[00ff00][ff0000]n[-][-]",  // nested codes
        "a[b",                      // a lone bracket
        "[[]",                      // the literal-bracket code itself
        "[[]ff0000]x",              // the code before a colour code
        "[-",                       // a cut code
        "{0}{1}",                   // placeholders of the texts they are put in
        "{1}",
    };
    // The speaker popup's lambda holds this by reference, so it has to outlive the table of
    // places.
    const std::string heading = zrFormSteps::Message(282);
    // Each place draws a player's text h and answers the label's text and what it must print.
    const struct Place {
        const char* what;
        std::function<std::pair<std::string, std::string>(const std::string&)> draw;
    } places[] = {
        {"world speaker name",
         [this](const std::string& h) {
             return std::pair{Chat_Row(false, Line(600, h, "", "hi"), 15713), h};
         }},
        {"world speaker name beside a group",
         [this](const std::string& h) {
             // The placeholder strings matter here: a name "{1}" beside group "G" must print "{1}
             // (G)". Filling the name first and then scanning the result again would give "G (G)".
             return std::pair{Chat_Row(false, Line(600, h, "G", "hi"), 15713), h + " (G)"};
         }},
        {"world speaker group",
         [this](const std::string& h) {
             return std::pair{Chat_Row(false, Line(600, "N", h, "hi"), 15713), "N (" + h + ")"};
         }},
        {"world line",
         [this](const std::string& h) {
             return std::pair{Chat_Row(false, Line(600, "N", "", h), 15714), h};
         }},
        {"group speaker name",
         [this](const std::string& h) {
             return std::pair{Chat_Row(true, Line(600, h, "", "hi"), 15773), h};
         }},
        {"group line",
         [this](const std::string& h) {
             return std::pair{Chat_Row(true, Line(600, "N", "", h), 15774), h};
         }},
        {"own line",
         [this](const std::string& h) {
             return std::pair{Own_Row(h), h};
         }},
        {"speaker popup",
         [this, &heading](const std::string& h) {
             GUI->On_Action(C::ZRA_RF_FRIEND_NAME, 701, &h);
             // The heading is stripped before the player's text goes in. Stripping afterwards
             // would turn "[ff0000]red" into "red" in the expected text too, and the test would
             // then demand the loss it is meant to catch.
             return std::pair{Label(C::ZR_FORM_CHAT_CONTROL, 15801),
                              zrStallText::Fill_Text(plat::stripMarkup(heading), {h})};
         }},
        {"private letter title",
         [this](const std::string& h) {
             return std::pair{Letter_Row(Letter(4, h, "m"), 7201), h};
         }},
        {"private letter body",
         [this](const std::string& h) {
             return std::pair{Letter_Row(Letter(4, "t", h), 7203), h};
         }},
        {"group notice body",
         [this](const std::string& h) {
             return std::pair{Letter_Row(Letter(8, "t", h), 7203), h};
         }},
        {"reading popup title",
         [this](const std::string& h) {
             return std::pair{Reading(Letter(4, h, "m"), 20701), h};
         }},
        {"reading popup body",
         [this](const std::string& h) {
             return std::pair{Reading(Letter(4, "t", h), 20703), h};
         }},
    };
    for (const auto& p : places)
        for (const auto& h : hostile) {
            SCOPED_TRACE(std::string(p.what) + ": " + h);
            const auto [text, want] = p.draw(h);
            // The label may hold escapes, so the comparison is made on the stripped text:
            // "[[]ff0000]red" strips to "[ff0000]red" and passes, while a raw "[ff0000]red" strips
            // to "red" and fails. Stripping also hides colours, which is why the runs are checked
            // separately.
            EXPECT_EQ(plat::stripMarkup(text), want);
            // Nothing of it takes a colour.
            for (const auto& r : plat::colourRuns(text)) EXPECT_EQ(r.colour, "") << r.text;
        }
}

TEST_F(PlayerTextTest, TheGamesOwnTextsKeepTheirColours) {
    const std::string own = "[ffff00]Cup[-] opens";
    // The closing code ends the colour after "Cup", so the rest becomes a second run with no
    // colour.
    const Runs want = {{"ffff00", "Cup"}, {"", " opens"}};
    // Speaker id 0 with an empty name makes this a system post, whose text is read from label
    // 15717 instead of a speaker's 15714.
    Chat->Print_WOther(Line(0, "", "", own));  // a system post
    ASSERT_FALSE(Chat->Get_WList().empty());
    EXPECT_EQ(
        plat::colourRuns(Chat->Find_Label(15717, Chat->Get_WList().back().Get_Sprite()->node())->getText()),
        want);
    // Type 3 is what separates this from the private letters above: the same codes that print as
    // typed in type 4 must colour the text here.
    EXPECT_EQ(plat::colourRuns(Letter_Row(Letter(3, own, own), 7201)), want);  // a letter of the game
    EXPECT_EQ(plat::colourRuns(Letter_Row(Letter(3, own, own), 7203)), want);
    EXPECT_EQ(plat::colourRuns(Reading(Letter(3, own, own), 20703)), want);
}

}  // namespace
