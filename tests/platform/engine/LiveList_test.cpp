// The engine's list of live components (started, active and enabled): which
// components the OnFocus, FixedUpdate and Update passes reach, in creation
// order, as components are disabled, deactivated, destroyed, made and
// replaced with the scene, before and during a pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;

namespace {

// Records its calls, by its node's one-letter name, into the journal of the
// test that runs (also those made from a scene file).
class Rec : public Cloneable<Rec> {
public:
    static inline std::vector<std::string>* log = nullptr;
    std::function<void(Rec&)> onStart, onUpdate;  // run once, then dropped

    std::string kind() const override { return "rec"; }
    void Start() override {
        note('S');
        if (auto f = std::exchange(onStart, nullptr)) f(*this);
    }
    void OnFocus(bool) override { note('O'); }
    void FixedUpdate() override { note('F'); }
    void Update() override {
        note('U');
        if (auto f = std::exchange(onUpdate, nullptr)) f(*this);
    }
    void note(char what) {
        if (log) log->push_back(std::string(1, what) + name());
    }
};

// A component with neither FixedUpdate nor Update of its own: only OnFocus
// shows that it is live.
class Quiet : public Cloneable<Quiet> {
public:
    std::string kind() const override { return "quiet"; }
    void OnFocus(bool) override {
        if (Rec::log) Rec::log->push_back("O" + name());
    }
};

// An assets folder with one scene, "Next", of two recorders N and M.
Harness::Options options() {
    ComponentKinds::add<Rec>("rec");
    auto root = std::filesystem::temp_directory_path() / ("zr-live-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Next.scene") << "rec N\nrec M\n";
    Harness::Options o;
    o.assetsRoot = root.string();
    return o;
}

// Roots A, P (with child B), C and an inactive root X, made in that order;
// every component started by one frame. Each frame is one fixed step.
struct World {
    Harness h{options()};
    std::vector<std::string> log;
    std::vector<std::string> frames;
    Rec *a, *b, *c;
    Node *p, *x;

    World() {
        Rec::log = &log;
        h.setFrameMicros(20000);
        a = add("A");
        p = h.engine().createNode("P");
        b = add("B", p);
        c = add("C");
        x = h.engine().createNode("X");
        x->setActive(false);
        h.frame();
        rec();
    }
    Rec* add(const std::string& name, Node* parent = nullptr) {
        Rec* r = h.engine().createNode(name, parent)->addComponent<Rec>();
        return r;
    }
    // One frame as "<OnFocus>/<FixedUpdate>|<Update> <live count after it>"
    // (the first part only when focus changed), each the names called in order.
    std::string rec() {
        std::string focus, fixed, update;
        for (auto& e : log) {
            if (e[0] == 'O') focus += e.substr(1);
            if (e[0] == 'F') fixed += e.substr(1);
            if (e[0] == 'U') update += e.substr(1);
        }
        log.clear();
        return (focus.empty() ? "" : focus + "/") + fixed + "|" + update + " " +
               std::to_string(h.engine().liveCount());
    }
    ~World() { Rec::log = nullptr; }
    void run() {
        h.frame();
        frames.push_back(rec());
    }
};

struct LiveCase {
    const char* name;
    std::function<void(World&)> act;
    std::vector<std::string> frames;
};

void PrintTo(const LiveCase& c, std::ostream* os) {
    *os << c.name;
}

class LiveList : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveList, PassesReachTheLiveComponentsInCreationOrder) {
    World w;
    GetParam().act(w);
    EXPECT_EQ(w.frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveList,
    ::testing::Values(LiveCase{"steady", [](World& w) { w.run(), w.run(); }, {"ABC|ABC 3", "ABC|ABC 3"}},
                      LiveCase{"component_disabled_then_enabled",
                               [](World& w) {
                                   w.b->setEnabled(false);
                                   w.run();
                                   w.b->setEnabled(true);
                                   w.run();
                               },
                               {"AC|AC 2", "ABC|ABC 3"}},
                      LiveCase{"reenabled_earlier_component_keeps_its_place",
                               [](World& w) {
                                   w.a->setEnabled(false);
                                   w.run();
                                   w.a->setEnabled(true);
                                   w.run();
                               },
                               {"BC|BC 2", "ABC|ABC 3"}},
                      LiveCase{"ancestor_deactivated_then_reactivated",
                               [](World& w) {
                                   w.p->setActive(false);
                                   w.run();
                                   w.p->setActive(true);
                                   w.run();
                               },
                               {"AC|AC 2", "ABC|ABC 3"}},
                      LiveCase{"moved_under_an_inactive_root_and_back",
                               [](World& w) {
                                   w.a->node()->setParent(w.x);
                                   w.run();
                                   w.a->node()->setParent(nullptr);
                                   w.run();
                               },
                               {"BC|BC 2", "ABC|ABC 3"}},
                      // Between two passes: A off and on keeps its place, C off and
                      // destroyed at once leaves, B off and on stays.
                      LiveCase{"off_and_on_and_destroyed_between_passes",
                               [](World& w) {
                                   w.a->setEnabled(false);
                                   w.c->setEnabled(false);
                                   w.a->setEnabled(true);
                                   w.h.engine().destroyImmediate(w.c);
                                   w.b->setEnabled(false);
                                   w.b->setEnabled(true);
                                   w.run(), w.run();
                               },
                               {"AB|AB 2", "AB|AB 2"}},
                      LiveCase{"focus_after_reenabling_in_reverse",
                               [](World& w) {
                                   w.c->setEnabled(false);
                                   w.a->setEnabled(false);
                                   w.run();
                                   w.c->setEnabled(true);
                                   w.a->setEnabled(true);
                                   w.h.engine().injectFocus(false);
                                   w.run();
                               },
                               {"B|B 1", "ABC/ABC|ABC 3"}},
                      LiveCase{"disabled_later_in_the_pass_is_skipped",
                               [](World& w) {
                                   w.a->onUpdate = [&w](Rec&) { w.c->setEnabled(false); };
                                   w.run(), w.run();
                               },
                               {"ABC|AB 2", "AB|AB 2"}},
                      LiveCase{"disabled_earlier_in_the_pass_kept_its_call",
                               [](World& w) {
                                   w.c->onUpdate = [&w](Rec&) { w.a->setEnabled(false); };
                                   w.run(), w.run();
                               },
                               {"ABC|ABC 2", "BC|BC 2"}},
                      LiveCase{"ancestor_deactivated_in_the_pass",
                               [](World& w) {
                                   w.a->onUpdate = [&w](Rec&) { w.p->setActive(false); };
                                   w.run(), w.run();
                               },
                               {"ABC|AC 2", "AC|AC 2"}},
                      LiveCase{"destroyed_in_the_pass_goes_at_the_frame_end",
                               [](World& w) {
                                   w.a->onUpdate = [&w](Rec&) { w.h.engine().destroy(w.c->node()); };
                                   w.run(), w.run();
                               },
                               {"ABC|ABC 2", "AB|AB 2"}},
                      LiveCase{"destroyed_at_once_in_the_pass",
                               [](World& w) {
                                   w.a->onUpdate = [&w](Rec&) {
                                       w.h.engine().destroyImmediate(w.p);
                                       w.h.engine().destroyImmediate(w.c);
                                   };
                                   w.run(), w.run();
                               },
                               {"ABC|A 1", "A|A 1"}},
                      LiveCase{"destroys_itself_at_once_in_the_pass",
                               [](World& w) {
                                   w.b->onUpdate = [&w](Rec& self) { w.h.engine().destroyImmediate(&self); };
                                   w.run(), w.run();
                               },
                               {"ABC|ABC 2", "AC|AC 2"}},
                      LiveCase{"enabled_in_the_pass_waits_for_the_next",
                               [](World& w) {
                                   w.b->setEnabled(false);
                                   w.run();
                                   w.a->onUpdate = [&w](Rec&) { w.b->setEnabled(true); };
                                   w.run(), w.run();
                               },
                               {"AC|AC 2", "AC|AC 3", "ABC|ABC 3"}},
                      LiveCase{"made_in_the_pass_starts_next_frame",
                               [](World& w) {
                                   w.b->onUpdate = [&w](Rec&) { w.add("D"); };
                                   w.run(), w.run(), w.run();
                               },
                               {"ABC|ABC 3", "ABC|ABCD 4", "ABCD|ABCD 4"}},
                      // Q (made after C) and a second one on B have no steps: the
                      // step passes leave them out, the live list and OnFocus keep them.
                      LiveCase{"components_without_steps_stay_live",
                               [](World& w) {
                                   auto* q = w.h.engine().createNode("Q")->addComponent<Quiet>();
                                   w.b->node()->addComponent<Quiet>();
                                   w.run(), w.run();
                                   w.h.engine().injectFocus(false);
                                   w.run();
                                   q->setEnabled(false);
                                   w.run();
                                   q->setEnabled(true);
                                   w.h.engine().injectFocus(true);
                                   w.run();
                               },
                               {"ABC|ABC 5", "ABC|ABC 5", "ABCQB/ABC|ABC 5", "ABC|ABC 4", "ABCQB/ABC|ABC 5"}},
                      LiveCase{"scene_replaced_keeps_the_persistent_one_first",
                               [](World& w) {
                                   w.a->node()->setPersistent(true);
                                   w.h.engine().loadScene("Next");
                                   w.run(), w.run(), w.run();
                               },
                               {"ABC|ABC 3", "A|ANM 3", "ANM|ANM 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Start reaches awake components in the order they woke: one enabled by an
// earlier Start in the same pass starts in it, one enabled by a later Start
// or made during the pass waits for the next frame.
TEST(LiveList, StartFollowsTheWakeOrder) {
    Harness h(options());
    std::vector<std::string> log;
    Rec::log = &log;
    auto add = [&](const char* name) { return h.engine().createNode(name)->addComponent<Rec>(); };
    Rec* early = add("E");
    Rec* x = add("X");
    Rec* late = add("L");
    Rec* z = add("Z");
    early->setEnabled(false);
    late->setEnabled(false);
    x->onStart = [&](Rec&) {
        late->setEnabled(true);
        add("W");
    };
    z->onStart = [&](Rec&) { early->setEnabled(true); };
    auto starts = [&] {
        std::string s;
        for (auto& e : log)
            if (e[0] == 'S') s += e.substr(1);
        log.clear();
        return s;
    };
    h.frame();
    EXPECT_EQ(starts(), "XLZ");
    h.frame();
    EXPECT_EQ(starts(), "EW");
    h.frame();
    EXPECT_EQ(starts(), "");
    Rec::log = nullptr;
}

}  // namespace
