// The form base: open state, widget lookup with its fallbacks and log lines,
// setters, visibility by kind name, opening and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "race/zrRaceManager.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrBGManager.h"
#include "ui/zrFormBG.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

using zr::test::FormFixture;

// A form that counts its opening and closing hooks.
struct HookForm : zrIFormBase {
    explicit HookForm(int32_t id) : zrIFormBase(id) {}
    void On_Visible() override { ++iVisible; }
    void On_Invisible() override { ++iInvisible; }
    int iVisible = 0, iInvisible = 0;
};

// A test first builds the scene text, then makes a form whose number matches a panel (9600 matches
// IT_09600) and calls ReLoad, which binds the two. A form whose panel was not built stays unbound.
class FormBaseTest : public FormFixture {};

// The horizontal limit is exclusive: 499.9 either way is open, 500 is closed. Alpha counts only
// when the panel carries an alpha tween, so alpha 0 closes the form in one case and leaves it open
// in another.
TEST_F(FormBaseTest, OpenStateFollowsActiveScalePositionAndAlpha) {
    struct Case {
        const char* what;
        const char* panel;  // extra panel text; nullptr: no panel at all
        bool open;
    } cases[] = {
        {"x 499.9", "pos=499.9,0,0", true},
        {"x -499.9", "pos=-499.9,0,0", true},
        {"x 500", "pos=500,0,0", false},
        {"x -500", "pos=-500,0,0", false},
        {"scale x 0 in the middle", "scale=0,1,1", false},
        {"inactive", "active=false", false},
        {"alpha tween at 0", "alpha=0\n  +tweenAlpha from=0 to=1", false},
        {"alpha tween at 0.5", "alpha=0.5\n  +tweenAlpha from=0 to=1", true},
        {"alpha 0 without alpha tween", "alpha=0", true},
        {"no panel", nullptr, false},
    };
    int id = 9000;
    for (const auto& c : cases) {
        // Each case gets its own number, 9001 to 9010, so a form cannot bind to a panel left by an
        // earlier case. For the last number no panel is built.
        id += 1;
        if (c.panel) {
            std::string name = plat::uiName(plat::UiKind::Panel, id);
            // The line's own keys come first; a "+" line follows on its own.
            std::string text = std::string("panel ") + name + " " + c.panel + "\n";
            ASSERT_NE(Build(text), nullptr) << c.what;
        }
        HookForm f(id);
        f.ReLoad();
        EXPECT_EQ(f.Get_Active(), c.open) << c.what;
    }
}

TEST_F(FormBaseTest, OpenNeedsOnlyTheOwnActiveFlag) {
    // The panel's own flag is on while its parent's is off, so the form counts as open although
    // nothing of it can be seen.
    Build("node Holder active=false\n  panel IT_09100\n");
    HookForm f(9100);
    f.ReLoad();
    ASSERT_NE(f.Get_FormPanel(), nullptr);  // bound, though not in an active hierarchy
    EXPECT_TRUE(f.Get_Active());
}

// Lookup fixture: a panel with direct, nested and row widgets, and widgets of
// another scene object that only the global fallback reaches.
const char* kLookupScene = R"(panel IT_09500
  label LA_09501 text=direct
  widget WI_09510
    label LA_09511 text=inRow
  node TR_09502
  node LA_09503
node Elsewhere
  label LA_09550 text=global
  button BU_09550
  slider PB_09550
)";

// Without a row the search covers the panel's whole subtree and then the rest of the scene. With a
// row it stays inside that row: LA_09501 exists under the panel, yet asking for it under WI_09510
// gives null, so neither wider search was tried.
TEST_F(FormBaseTest, LookupOrderAndLogLines) {
    Build(kLookupScene);
    // A hit outside the panel is reported as an error line only while debugging is on; the widget
    // is returned either way.
    OM->Set_Debug(true);
    HookForm f(9500);
    f.ReLoad();
    plat::Node* row = f.Get_FormNode()->findChild("WI_09510");
    ASSERT_NE(row, nullptr);

    struct Case {
        const char* what;
        // Kept as a callable so that the lookup runs inside the loop, after the error list was
        // cleared, and not while the table is being built.
        std::function<plat::Component*()> find;
        const char* text;   // label text expected, "" for any hit, nullptr for none
        const char* error;  // the one error line expected, nullptr for none
    } cases[] = {
        {"direct child", [&]() -> plat::Component* { return f.Find_Label(9501); }, "direct", nullptr},
        {"below the panel", [&]() -> plat::Component* { return f.Find_Label(9511); }, "inRow", nullptr},
        {"under a row", [&]() -> plat::Component* { return f.Find_Label(9511, row); }, "inRow", nullptr},
        {"row miss does not fall back to the panel",
         [&]() -> plat::Component* { return f.Find_Label(9501, row); }, nullptr,
         "Don't find in resources LA_09501"},
        {"global label hit", [&]() -> plat::Component* { return f.Find_Label(9550); }, "global",
         "find in resources LA_09550"},
        {"global button hit, two spaces", [&]() -> plat::Component* { return f.Find_Button(9550); }, "",
         "find in resources  BU_09550"},
        {"child without the kind", [&]() -> plat::Component* { return f.Find_Label(9503); }, nullptr,
         nullptr},
        {"slider miss, quiet", [&]() -> plat::Component* { return f.Find_Slider(9599); }, nullptr, nullptr},
        {"slider miss, logged", [&]() -> plat::Component* { return f.Find_Slider(9599, nullptr, true); },
         nullptr, "Don't find in resources PB_09599"},
        {"sprite miss with tag",
         [&]() -> plat::Component* { return f.Find_Sprite(9599, nullptr, "Ref_Icon"); }, nullptr,
         "Ref_Icon don't find in resources PN_09599"},
        {"sprite miss without tag", [&]() -> plat::Component* { return f.Find_Sprite(9598); }, nullptr,
         "Don't find in resources PN_09598"},
        {"edit miss", [&]() -> plat::Component* { return f.Find_Edit(9599); }, nullptr,
         "Don't find in resources ED_09599"},
    };
    // The first two names do exist in the scene but still count as misses: LA_09501 is not under
    // the row that was searched, and LA_09503 is a plain node without a label. The quiet slider
    // lookup is recorded as well, even though it logs nothing.
    Expect_Miss("LA_09501");
    Expect_Miss("LA_09503");
    Expect_Miss("PB_09599");
    Expect_Miss("PN_09599");
    Expect_Miss("PN_09598");
    Expect_Miss("ED_09599");
    for (const auto& c : cases) {
        // Emptied per case, because the comparison below is against the whole list and so also
        // catches a second, unexpected line.
        Errors.clear();
        plat::Component* got = c.find();
        if (!c.text) {
            EXPECT_EQ(got, nullptr) << c.what;
        } else {
            ASSERT_NE(got, nullptr) << c.what;
            // An empty expected text means that any hit will do. The button case relies on this:
            // the cast to a label would give null for it.
            if (*c.text) {
                EXPECT_EQ(dynamic_cast<plat::UiLabel*>(got)->getText(), c.text) << c.what;
            }
        }
        if (c.error) {
            EXPECT_EQ(Errors, std::vector<std::string>{c.error}) << c.what;
        } else {
            EXPECT_TRUE(Errors.empty()) << c.what << ": " << (Errors.empty() ? "" : Errors[0]);
        }
    }
}

TEST_F(FormBaseTest, GlobalHitIsQuietWithoutDebugAndNoPanelIsSilent) {
    Build(kLookupScene);
    // No panel IT_09400 exists in the scene, so the second form has nothing to search and both its
    // lookup and its setter return null.
    HookForm f(9500), unbound(9400);
    f.ReLoad();
    unbound.ReLoad();
    EXPECT_NE(f.Find_Label(9550), nullptr);
    EXPECT_EQ(unbound.Find_Label(9501), nullptr);
    EXPECT_EQ(unbound.Set_Field(9501, "x"), nullptr);
    EXPECT_TRUE(Errors.empty());
    Expect_Miss("LA_09501");  // the unbound form's lookup is recorded as a miss
}

TEST_F(FormBaseTest, IntegerAndFloatFields) {
    Build("panel IT_09600\n  label LA_09601 value=5\n");
    HookForm f(9600);
    f.ReLoad();
    auto* l = f.Find_Label(9601);
    ASSERT_NE(l, nullptr);

    // The braced types choose the overload. The 64-bit call comes first, while the value is still
    // the 5 from the scene text, so an unwanted write of 7 would show.
    f.Set_Field(9601, int64_t{7});
    EXPECT_EQ(l->getText(), "7");
    EXPECT_EQ(l->iValue, 5);  // the 64-bit setter leaves the value alone

    f.Set_Field(9601, int32_t{7});
    EXPECT_EQ(l->getText(), "7");
    EXPECT_EQ(l->iValue, 7);

    struct {
        // Floats are shown with up to seven significant digits, without trailing zeros or an
        // exponent: a third becomes 0.3333333, -2.0 becomes -2, and 1234567 stays written out.
        float f;
        const char* text;
    } floats[] = {{1.5f, "1.5"}, {1.0f / 3, "0.3333333"}, {-2.0f, "-2"}, {1234567.0f, "1234567"}};
    for (auto& c : floats) {
        f.Set_Field(9601, c.f);
        EXPECT_EQ(l->getText(), c.text);
    }
}

TEST_F(FormBaseTest, SetActiveByKindName) {
    // All six nodes share the number 9701 and differ only in their prefix, so it is the kind name
    // alone that decides which one is switched.
    Build(R"(panel IT_09700
  label LA_09701
  button BU_09701
  sprite PN_09701
  uitexture TE_09701
  slider PB_09701
  node TR_09701
)");
    HookForm f(9700);
    f.ReLoad();
    plat::Node* p = f.Get_FormNode();
    struct Case {
        const char* type;
        const char* node;
        bool acts;
    } cases[] = {
        {"label", "LA_09701", true},   {"button", "BU_09701", true},      {"sprite", "PN_09701", true},
        {"texture", "TE_09701", true}, {"slider", "PB_09701", true},      {"transform", "TR_09701", true},
        {"Label", "LA_09701", false},  {"scrollview", "LA_09701", false}, {"", "LA_09701", false},
    };
    for (const auto& c : cases) {
        plat::Node* n = p->findChild(c.node);
        // The label node is used by several cases and the first one switches it off; without this
        // reset the refused names would appear to have acted.
        n->setActive(true);
        f.Set_Active(c.type, 9701, false);
        // The names must match exactly: "Label" with a capital, an unknown kind and an empty
        // string all leave the label on.
        EXPECT_EQ(n->activeSelf(), !c.acts) << c.type;
    }
    // Setting the state it already has changes nothing.
    plat::Node* label = p->findChild("LA_09701");
    label->setActive(true);
    f.Set_Active("label", 9701, true);
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(FormBaseTest, SetActiveFormReachesTheGuiList) {
    // The panel has to exist before Create, because that is when the manager's forms are made and
    // bound to their nodes.
    Build("panel IT_08000\n");
    auto* gui = OM->Get_GUIManager();
    gui->Create();
    zrIFormBase* stall = gui->Get_Form(Common::ZR_FORM_STALL_MENU);
    ASSERT_NE(stall, nullptr);
    ASSERT_NE(stall->Get_FormNode(), nullptr);
    HookForm other(9800);
    // For the kind "form" the number is a form id looked up in the GUI manager, not a widget
    // number. The calling form needs no panel of its own for this.
    other.Set_Active("form", Common::ZR_FORM_STALL_MENU, false);
    EXPECT_FALSE(stall->Get_FormNode()->activeSelf());
    other.Set_Active("form", Common::ZR_FORM_STALL_MENU, true);
    EXPECT_TRUE(stall->Get_FormNode()->activeSelf());
    other.Set_Active("form", 12345, true);  // no such form: nothing
}

TEST_F(FormBaseTest, PlayRunsTheHookAndThePanelTweens) {
    Build("panel IT_09900 scale=0,0,0\n  +tweenScale from=0,0,0 to=1,1,1 duration=0.2\n");
    HookForm f(9900);
    f.ReLoad();
    EXPECT_FALSE(f.Get_Active());
    // The hook has run by the time Play returns, but the open state follows the scale: it starts
    // at 0 and the form counts as open once the 200 ms tween has moved it. Advancing 300 ms lets
    // the tween finish.
    f.Play(true, false, true);
    EXPECT_EQ(f.iVisible, 1);
    H().advance(300);
    EXPECT_TRUE(f.Get_Active());
    f.Play(false, false, true);
    EXPECT_EQ(f.iInvisible, 1);
    H().advance(300);
    EXPECT_FALSE(f.Get_Active());
    EXPECT_TRUE(f.Get_FormNode()->activeSelf());  // closed by scale, still active

    // Without tween the active flag does it.
    f.Play(false, false, false);
    EXPECT_FALSE(f.Get_FormNode()->activeSelf());
    EXPECT_EQ(f.Get_FormNode()->getComponents<plat::UiPlayTween>().size(), 0u);  // triggers are temporary
}

TEST_F(FormBaseTest, DefaultOpeningHookShowsBackgroundFourEvenWithoutPanel) {
    Build("panel IT_20000\n  uitexture TE_20004 active=false\n");
    OM->Get_BGManager()->Create();
    // A plain base form is needed here, since HookForm replaces the opening hook that shows the
    // background. The hook runs although there is no panel to play.
    zrIFormBase unbound(9300);
    unbound.ReLoad();
    unbound.Play(true, false, true);
    EXPECT_EQ(OM->Get_BGManager()->Get_FormBG()->Get_BGNo(), 4);
}

TEST_F(FormBaseTest, PlayByIdFallsBackToTheGuiListAndLogsAMissingPanel) {
    auto* gui = OM->Get_GUIManager();
    gui->Create();
    // In mode 3 the race manager is asked for the form first. It answers null here, so the search
    // goes on to the GUI manager's list.
    OM->Set_Mode(3);
    // A race map without form 8000.
    struct AskedRace : zrRaceManager {
        // Mutable because the overridden getter is const and still has to leave a mark.
        mutable bool asked = false;
        zrIFormBase* Get_MapForm(int32_t) const override {
            asked = true;
            return nullptr;
        }
    };
    auto race = std::make_unique<AskedRace>();
    // Taken before the move: the object manager owns the race from then on, and this pointer is
    // only for reading the flag.
    const AskedRace* asked = race.get();
    OM->Replace_Manager(zrObjectManager::SLOT_Race, std::move(race));
    HookForm caller(9200);
    // The form is in the list but its panel was never built, so the play ends in one error line
    // naming the form, the direction and the mode. An id that no list knows, like 4242 below, ends
    // without a line.
    caller.Play(true, Common::ZR_FORM_STALL_MENU, false, true);
    EXPECT_TRUE(asked->asked);
    EXPECT_TRUE(Logged_Error("Get_FormPanel FormID=8000, True, mode=3"));

    Errors.clear();
    caller.Play(false, 4242, false, true);  // no such form anywhere: nothing
    EXPECT_TRUE(Errors.empty());
}

TEST_F(FormBaseTest, PlayOtherFormUsesTheCallersPanelAndRunsItsHook) {
    Build(
        "panel IT_09210\npanel IT_09220 active=false scale=0,0,0\n  +tweenScale from=0,0,0 to=1,1,1 "
        "duration=0.1\n");
    HookForm caller(9210), target(9220);
    caller.ReLoad();
    target.ReLoad();
    // The hook that runs belongs to the form being opened, not to the caller, as the two counters
    // show.
    caller.Play(true, &target, false);
    EXPECT_EQ(target.iVisible, 1);
    EXPECT_EQ(caller.iVisible, 0);
    H().advance(200);
    EXPECT_TRUE(target.Get_Active());  // the inactive target was activated first
    // A null target must simply return; the cast picks the overload that takes a form.
    caller.Play(true, static_cast<zrIFormBase*>(nullptr), false);
}

TEST_F(FormBaseTest, PlayTweenPlaysActiveTriggersAndLogsTheirCount) {
    Build(R"(panel IT_09230
  widget WI_09231
    +playTween target=../TR_09232 trigger=manual
    widget WI_09233
      +playTween target=../../TR_09232 trigger=manual
    widget WI_09234 active=false
      +playTween target=../../TR_09232 trigger=manual
  node TR_09232 scale=0,0,0
    +tweenScale from=0,0,0 to=1,1,1 duration=0.1
)");
    HookForm f(9230);
    f.ReLoad();
    // Three triggers sit at or below WI_09231, but the one on WI_09234 is inactive, so the logged
    // count is 2.
    f.Play_Tween("WI_09231");
    ASSERT_FALSE(Logs.empty());
    EXPECT_EQ(Logs.back(), "Play_Tween name=WI_09231 numChild=2");
    H().advance(200);
    EXPECT_EQ(f.Get_FormNode()->findChild("TR_09232")->localScale().x, 1.0f);

    size_t n = Logs.size();
    // An unknown name and an empty one both return before the log line.
    f.Play_Tween("nothing");
    f.Play_Tween("");
    EXPECT_EQ(Logs.size(), n);
}

TEST_F(FormBaseTest, DuplicateAndDelete) {
    Build("panel IT_09240\n  widget WI_09241P active=false scale=2,2,2\n    label LA_09241\n");
    HookForm f(9240);
    f.ReLoad();
    plat::Node* tpl = f._Find_Widget("WI_09241P")->node();
    // The copy keeps the template's parent and its inactive flag, so a caller has to activate the
    // row before it shows. Its scale is set to 1 whatever the template had (2 here), and its
    // children come along, which is why the label is found under it.
    plat::Node* row = zrIFormBase::Duplicate(tpl, 10, -40);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), tpl->parent());
    EXPECT_EQ(row->localScale().x, 1.0f);
    EXPECT_EQ(row->localPosition().y, -40.0f);
    EXPECT_FALSE(row->activeSelf());
    EXPECT_NE(f.Find_Label(9241, row), nullptr);
    EXPECT_EQ(zrIFormBase::Duplicate(nullptr, 0, 0), nullptr);

    f.Delete();
    EXPECT_EQ(f.Get_FormPanel(), nullptr);
    EXPECT_FALSE(f.Get_Active());
    // Lets the engine finish the destruction, so that the following ReLoad searches a scene
    // without the panel. The second Delete then runs on a form with nothing bound.
    H().frame();
    f.ReLoad();
    EXPECT_EQ(f.Get_FormPanel(), nullptr);  // the panel is gone for good
    f.Delete();
}

}  // namespace
