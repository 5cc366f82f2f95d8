// Message dispatch, fan-out order and pointer fan-out of the object manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "race/zrRaceManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

// Records what reaches it into a shared journal and takes what it is told to.
struct Recorder : zrIManager {
    std::string name;
    // Borrowed from the fixture and shared by all recorders, so the entries of different managers
    // stand in the order they were made.
    std::vector<std::string>* journal;
    // One list for each overload, so a message sent down the wrong one is not taken by accident.
    std::vector<uint16_t> takeText, takeBinary;
    bool takeDown = false, takeMove = false;
    // Optional hook that lets a test act from inside the fan-out, such as adding a manager or
    // throwing.
    std::function<void()> onUpdate;

    Recorder(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void Update() override {
        // Noted before the hook runs, so the entry is there even when the hook throws.
        journal->push_back(name + ":update");
        if (onUpdate) onUpdate();
    }
    bool On_RecvMsg(uint16_t usType, int32_t, uint16_t, const std::string*) override {
        // The entry is made before the decision, so a manager that declines still shows that it
        // was asked.
        journal->push_back(name + ":text" + std::to_string(usType));
        for (auto t : takeText)
            if (t == usType) return true;
        return false;
    }
    // The extra number, the byte pointer and the length select this overload; its entries say
    // "bin" where the text one says "text".
    bool On_RecvMsg(uint16_t usType, int32_t, uint16_t, uint16_t, const uint8_t*, uint16_t) override {
        journal->push_back(name + ":bin" + std::to_string(usType));
        for (auto t : takeBinary)
            if (t == usType) return true;
        return false;
    }
    bool On_MouseDown(float fx, float fy) override {
        journal->push_back(name + ":down " + Pos(fx, fy));
        return takeDown;
    }
    bool On_MouseMove(float fx, float fy) override {
        journal->push_back(name + ":move " + Pos(fx, fy));
        return takeMove;
    }
    // There is no result to return, so a manager cannot stop an up from reaching those after it.
    void On_MouseUp(float fx, float fy) override { journal->push_back(name + ":up " + Pos(fx, fy)); }
    // Casting to int keeps the six decimals that to_string gives a float out of the journal: 10.0
    // becomes "10".
    static std::string Pos(float x, float y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
};

// Runs an object manager directly, without booting a scene. Three recorders replace managers at
// the start, middle and end of the list, which is enough to see the order of a walk and where it
// stops; the other slots keep their own managers.
class ObjectManagerDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        zrObjectManager::Set_ThreadName("Main");
        // Set before the object manager is built, so errors from its construction would be
        // collected too.
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") errors.push_back(s);
        };
        om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(::testing::TempDir() + "zrLog_dispatch.txt");
        // Doubles at the first, a middle and the last place of the list.
        first = Put(zrObjectManager::SLOT_BG, "first");
        middle = Put(zrObjectManager::SLOT_Chat, "middle");
        last = Put(zrObjectManager::SLOT_Message, "last");
    }
    void TearDown() override {
        // The manager and its recorders go first, while the journal and the tap they may write to
        // still exist.
        om.reset();
        zrObjectManager::Tap = {};
    }
    // Hands ownership to the object manager and returns a pointer that stays usable while the
    // recorder keeps its slot.
    Recorder* Put(int slot, const char* name) {
        auto r = std::make_unique<Recorder>(name, &journal);
        Recorder* p = r.get();
        om->Replace_Manager(slot, std::move(r));
        return p;
    }
    std::vector<std::string> journal, errors;
    std::unique_ptr<zrObjectManager> om;
    Recorder *first = nullptr, *middle = nullptr, *last = nullptr;
};

TEST_F(ObjectManagerDispatch, ListHoldsEveryManagerInFixedOrder) {
    ASSERT_EQ(om->Get_ManagerCount(), size_t(zrObjectManager::SLOT_SlotCount));
    for (size_t i = 0; i < om->Get_ManagerCount(); ++i) EXPECT_NE(om->Get_Manager(i), nullptr) << i;
    // A second, untouched manager is needed because the fixture has already put a recorder in the
    // Message slot of om.
    zrObjectManager fresh;
    // The cast compares both sides as base pointers, which is the type the list holds.
    EXPECT_EQ(fresh.Get_Manager(zrObjectManager::SLOT_GUI), static_cast<zrIManager*>(fresh.Get_GUIManager()));
    EXPECT_EQ(fresh.Get_Manager(zrObjectManager::SLOT_Message),
              static_cast<zrIManager*>(fresh.Get_MessageManager()));
    EXPECT_EQ(fresh.Get_Manager(zrObjectManager::SLOT_CB), static_cast<zrIManager*>(fresh.Get_CBManager()));
    EXPECT_EQ(fresh.Get_Manager(zrObjectManager::SLOT_Race),
              static_cast<zrIManager*>(fresh.Get_RaceManager()));
}

// One message with its expected route. The error text is compared as a whole line, so a change to
// the log format shows up here.
struct DispatchCase {
    const char* label;
    bool binary;
    uint16_t type;
    const char* json;  // null: no payload
    int taker;         // 0 none, 1 first, 2 middle, 3 last
    std::vector<std::string> reached;
    const char* error;  // expected error line, null for none
};

// The walk ends at the first taker. If nobody takes a text message, the log shows its payload, or
// the two numbers when there is none; type 59 is left out for text but not for binary. Type 65000
// guards the unsigned printing, since as a signed 16-bit number it would read -536.
TEST_F(ObjectManagerDispatch, FirstTakerWinsAndUntakenMessagesAreLogged) {
    const std::vector<DispatchCase> cases = {
        {"middle takes text", false, 10, "{}", 2, {"first:text10", "middle:text10"}, nullptr},
        {"first takes text", false, 10, "{}", 1, {"first:text10"}, nullptr},
        {"untaken text with payload",
         false,
         10,
         "{\"a\":1}",
         0,
         {"first:text10", "middle:text10", "last:text10"},
         "On_RecvMsg1 error type=10 string={\"a\":1}"},
        // A type of its own: a second untaken 10 within the minute would be folded.
        {"untaken text without payload",
         false,
         12,
         nullptr,
         0,
         {"first:text12", "middle:text12", "last:text12"},
         "On_RecvMsg1 error type=12 da1=-5 usData=6"},
        {"untaken text of type 59 is silent",
         false,
         59,
         "{}",
         0,
         {"first:text59", "middle:text59", "last:text59"},
         nullptr},
        {"untaken binary of type 59 is logged",
         true,
         59,
         nullptr,
         0,
         {"first:bin59", "middle:bin59", "last:bin59"},
         "On_RecvMsg2 error type=59 length=3"},
        {"large type shows unsigned",
         false,
         65000,
         nullptr,
         0,
         {"first:text65000", "middle:text65000", "last:text65000"},
         "On_RecvMsg1 error type=65000 da1=-5 usData=6"},
        // Position packets pass the race-list manager only in the race mode.
        {"last takes binary",
         true,
         1012,
         nullptr,
         3,
         {"first:bin1012", "middle:bin1012", "last:bin1012"},
         nullptr},
    };
    const int32_t mode = om->Get_Mode();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the 1012 case runs in mode 3; every other case goes back to the mode the manager
        // started with.
        om->Set_Mode(c.binary && c.type == 1012 ? 3 : mode);
        journal.clear();
        errors.clear();
        // The recorders live through all cases, so what the last case armed must be cleared or it
        // would take this message too.
        for (auto* r : {first, middle, last}) r->takeText.clear(), r->takeBinary.clear();
        Recorder* taker = c.taker == 1 ? first : c.taker == 2 ? middle : c.taker == 3 ? last : nullptr;
        // Arms only the overload under test. If the message crossed to the other one, nobody would
        // take it there.
        if (taker) (c.binary ? taker->takeBinary : taker->takeText).push_back(c.type);
        const uint8_t data[3] = {1, 2, 3};
        bool taken;
        if (c.binary) {
            taken = om->On_RecvMsg(c.type, -5, 6, 7, data, 3);
        } else {
            // The string stays alive for the call. A null json passes a null pointer rather than
            // an empty string, which leads to the log line with the numbers.
            std::string s = c.json ? c.json : "";
            taken = om->On_RecvMsg(c.type, -5, 6, c.json ? &s : nullptr);
        }
        EXPECT_EQ(taken, taker != nullptr);
        EXPECT_EQ(journal, c.reached);  // binary never reaches the text overload and back
        if (c.error) {
            // Must be fatal, since the next line reads the first element.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
        } else {
            // The streamed element is evaluated only when the check fails, that is, when the list
            // is not empty.
            EXPECT_TRUE(errors.empty()) << errors[0];
        }
    }
}

// The list grows while it is being walked, so the walk has to look at its length again on each
// step; with a count taken beforehand, "ads" would miss this update.
TEST_F(ObjectManagerDispatch, ManagerAppendedDuringFanOutIsReached) {
    bool added = false;
    middle->onUpdate = [&] {
        // Limits the hook to one addition, however often Update runs.
        if (added) return;
        added = true;
        om->Add_Manager(std::make_unique<Recorder>("ads", &journal));
    };
    om->Update();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first:update", "middle:update", "last:update", "ads:update"}));
    EXPECT_EQ(om->Get_ManagerCount(), size_t(zrObjectManager::SLOT_SlotCount) + 1);

    // The appended manager takes part in dispatch from then on.
    journal.clear();
    // A new manager goes to the end of the list, behind the fixed slots. The cast holds because
    // the hook added a Recorder.
    auto* ads = static_cast<Recorder*>(om->Get_Manager(om->Get_ManagerCount() - 1));
    // Untaken text of type 59 leaves no log line, so the return value and the last journal entry
    // are what show that "ads" took it.
    ads->takeText = {59};
    std::string s = "{}";
    EXPECT_TRUE(om->On_RecvMsg(59, 0, 0, &s));
    EXPECT_EQ(journal.back(), "ads:text59");
}

// The exception is caught for each manager separately: "last" is still updated after "middle"
// throws, and the single error line carries the exception's text.
TEST_F(ObjectManagerDispatch, ThrowingManagerIsLoggedAndTheFanOutGoesOn) {
    middle->onUpdate = [] { throw std::runtime_error("boom"); };
    om->Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:update", "middle:update", "last:update"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Update error"), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// Heights are flipped against the screen, so y 150 becomes 200 - 150 = 50. A press does not store
// its position, so the first held frame still sends a move to 10,50 although the pointer has
// stayed put. After that a move is sent only on a change.
TEST_F(ObjectManagerDispatch, PointerDownMovesOnChangeAndOneUp) {
    // Engine y counts from the bottom of a 200-pixel screen; managers get it from the top.
    struct Frame {
        bool held, pressed, released;
        float x, y;
    };
    const std::vector<Frame> frames = {
        {false, false, false, 5, 5},     // idle: nothing
        {true, true, false, 10, 150},    // press -> down at (10, 50)
        {true, false, false, 10, 150},   // first held frame: the down left the stored position alone
        {true, false, false, 12, 140},   // moved -> move (12, 60)
        {true, false, false, 12, 140},   // still again: nothing
        {true, false, false, 13, 140},   // moved -> move (13, 60)
        {false, false, true, 13, 140},   // release -> one up
        {false, false, false, 13, 140},  // idle: nothing
    };
    // Shared by reference between the loop and the pointer source, so a frame reads the same
    // however often the source is asked during one Update.
    size_t i = 0;
    om->PointerSource = [&] {
        zrPointerState p;
        const Frame& f = frames[i];
        p.bHeld = f.held, p.bPressed = f.pressed, p.bReleased = f.released;
        p.fx = f.x, p.fy = f.y, p.fScreenHeight = 200;
        return p;
    };
    first->takeDown = true;   // the down stops at the first manager; moves and up still reach all
    middle->takeMove = true;  // moves stop at the middle one
    // Counts with the outer i; a new loop variable would leave the source stuck on the first
    // frame.
    for (i = 0; i < frames.size(); ++i) om->Update();
    std::vector<std::string> pointer;
    // Each Update also writes its own entries, which are filtered out to leave the pointer events.
    for (auto& e : journal)
        if (e.find(":update") == std::string::npos) pointer.push_back(e);
    // The down stops at the first recorder and moves stop at the middle one, so the last recorder
    // sees only the up. The release frame sends no extra move, as its position has not changed.
    EXPECT_EQ(pointer, (std::vector<std::string>{"first:down 10,50", "first:move 10,50", "middle:move 10,50",
                                                 "first:move 12,60", "middle:move 12,60", "first:move 13,60",
                                                 "middle:move 13,60", "first:up 13,60", "middle:up 13,60",
                                                 "last:up 13,60"}));
}

}  // namespace
