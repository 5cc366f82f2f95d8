/*
 * Turns widget lookups that found nothing into test failures. The lookup audit is shared by the
 * whole process, so the fixture clears it before the test body and again when it reads the misses
 * at teardown. Scene text and files both go through Build_Doc, which puts their nodes into the
 * harness's engine, where the search for near names later looks.
 */
#include "tests/support/LookupAuditFixture.h"

#include "platform/engine/SceneFile.h"
#include "platform/ui/LookupAudit.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiLookup.h"

namespace plat::test {

namespace {

UiKind Kind_Named(const std::string& k) {
    // The scan ends at PlayTween, so a kind with a higher value would not be found and would fall
    // back to Transform.
    for (int i = 0; i <= static_cast<int>(UiKind::PlayTween); ++i)
        if (k == uiKindName(static_cast<UiKind>(i))) return static_cast<UiKind>(i);
    return UiKind::Transform;
}

// Builds a parsed scene as roots of the current scene; the first root, or
// nullptr with a test failure.
Node* Build_Doc(Engine& e, const SceneDoc& doc) {
    SceneError err;
    std::vector<Node*> built;
    if (!buildScene(e, doc, nullptr, false, built, err)) {
        ADD_FAILURE() << err.text();
        return nullptr;
    }
    // A document without roots gives nullptr with no test failure.
    return built.empty() ? nullptr : built.front();
}

}  // namespace

LookupAuditTest::LookupAuditTest() {
    // The audit is the process's: an earlier test's records (one with no audit
    // fixture, or a fixture whose SetUp skips this one's) are not this test's.
    LookupAudit::Instance().Clear();
    uiRegisterKinds();
    _H = std::make_unique<Harness>();
    _Driver = std::make_unique<UiDriver>(_H->engine());
    // Driver steps go through the harness, so each one also moves the virtual clock by a frame
    // length.
    _Driver->StepFrame = [this] { _H->frame(); };
}

LookupAuditTest::~LookupAuditTest() {
    // The entry sink is global, so one still set by the test is dropped here.
    uiSetEntrySink(nullptr);
}

void LookupAuditTest::SetUp() {
    // Drops misses recorded during construction, including that of derived fixtures.
    LookupAudit::Instance().Clear();
}

void LookupAuditTest::TearDown() {
    Check_Misses();
}

void LookupAuditTest::Check_Misses() {
    // The copy outlives the Clear below, and a test that calls this midway does not get the same
    // misses again at teardown.
    auto misses = LookupAudit::Instance().Misses();
    LookupAudit::Instance().Clear();
    for (const auto& m : misses) {
        // Matches by name alone, whatever the kind or scope. A declared miss that never happens is
        // no failure.
        if (_Allowed.count(m.name)) continue;
        auto near = nearestNames(m.name, uiNamesOfKind(E(), Kind_Named(m.kind)), 3);
        std::string list;
        for (auto& n : near) list += (list.empty() ? "" : ", ") + n;
        ADD_FAILURE() << "lookup missed: " << m.kind << " " << m.name << " in " << m.scope
                      << (m.caller.empty() ? "" : " by " + m.caller)
                      << (list.empty() ? std::string(" (no " + m.kind + " is loaded)")
                                       : " (nearest: " + list + ")");
    }
}

Node* LookupAuditTest::Build(const std::string& text) {
    SceneDoc doc;
    SceneError err;
    if (!parseScene(text, "inline", doc, err)) {
        ADD_FAILURE() << err.text();
        return nullptr;
    }
    return Build_Doc(E(), doc);
}

Node* LookupAuditTest::Load(const std::string& file) {
    SceneDoc doc;
    SceneError err;
    if (!loadSceneFile(repoRoot() + "/assets/ui-test/" + file, doc, err)) {
        ADD_FAILURE() << err.text();
        return nullptr;
    }
    return Build_Doc(E(), doc);
}

}  // namespace plat::test
