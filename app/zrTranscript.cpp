/*
 * Turns the client's state into readable one-line events by comparing each frame with what was
 * last seen. Frame polls the managers and hands their forms to the _Watch methods, which say only
 * the differences, while Message and Log are fed single events from outside. Every event goes
 * through Say, which stores it under _SaidMu and prints it unless the transcript is quiet. Form
 * pointers kept between frames serve only as identities, so the names and texts needed later are
 * stored beside them.
 */
#include "app/zrTranscript.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Services.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "race/zrFormRaceResult.h"
#include "race/zrFormRaceStart.h"
#include "race/zrFormRaceViewer.h"
#include "race/zrMapManager.h"
#include "race/zrRaceClock.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "stable/zrCreateManager.h"
#include "startup/zrFormPatch.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartManager.h"
#include "ui/zrFormMessage1.h"
#include "ui/zrFormMessage2.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace {

// The start manager's forms watched on the start screens.
constexpr int32_t kStartForms[] = {0, 20500, 20400, 21300, 20600, 20900};

// Matches case-sensitively anywhere in the line: "ReConnect" counts, "Disconnected" does not, its
// c being small.
bool Is_Connection_Line(const std::string& s) {
    for (const char* k :
         {"Connect", "Close socket", "Socket error", "Receive error", "Flush error", "ReLogin"})
        if (s.find(k) != std::string::npos) return true;
    return false;
}

// Newlines become a visible \n so that a box text of several rows stays one transcript line; other
// characters pass unchanged.
std::string Quoted(const std::string& s) {
    std::string o = "\"";
    for (char c : s) o += c == '\n' ? std::string("\\n") : std::string(1, c);
    return o + "\"";
}

// The buttons a player sees under n: " [BU_20100]", with the label's text when it has one.
void Buttons(const plat::Node* n, std::string& out) {
    // A hidden node ends the walk for its whole subtree, so buttons under an inactive parent are
    // left out even when active themselves.
    if (!n->activeSelf()) return;
    if (auto* b = n->getComponent<plat::UiButton>()) {
        out += " [" + n->name();
        if (auto* l = n->getComponentInChildren<plat::UiLabel>(); l && !l->getPlainText().empty())
            out += " " + Quoted(l->getPlainText());
        // Being part of the text, this mark makes _Watch say the box again when a button is
        // switched on or off.
        if (!b->clickable || !b->enabled()) out += " disabled";
        out += "]";
    }
    for (size_t i = 0; i < n->childCount(); ++i) Buttons(n->child(i), out);
}

}  // namespace

void zrTranscript::Say(const std::string& line) const {
    {
        // The lock covers only the append and is released before printing, so lines from different
        // threads may be printed in another order than they are stored.
        std::lock_guard<std::mutex> hold(_SaidMu);
        _Said.push_back(line);
    }
    if (!_bQuiet) Say_Summary(line);
}

// Scans the whole history, quiet or not. A line shorter than the prefix does not match, and an
// empty prefix counts every line.
size_t zrTranscript::Said(const std::string& stPrefix) const {
    std::lock_guard<std::mutex> hold(_SaidMu);
    size_t n = 0;
    for (const std::string& l : _Said) n += l.compare(0, stPrefix.size(), stPrefix) == 0;
    return n;
}

void zrTranscript::Say_Summary(const std::string& line) const {
    std::printf("%s\n", line.c_str());
    // Flushed line by line so that a reader on a pipe sees each event at once.
    std::fflush(stdout);
}

std::string zrTranscript::Form_Name(const zrIFormBase& f) {
    const char* raw = typeid(f).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the std::free deleter. If it fails,
    // the raw mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    return std::to_string(f.Get_FormID()) + " " + (status == 0 && name ? name.get() : raw);
}

std::string zrTranscript::Mode_Name(int32_t iMode) {
    const char* name = iMode == 0    ? "start"
                       : iMode == 1  ? "creation"
                       : iMode == 2  ? "interface"
                       : iMode == 3  ? "race"
                       : iMode == 99 ? "loading"
                                     : "unknown";
    return std::to_string(iMode) + " " + name;
}

std::string zrTranscript::Place_Line(int32_t iRaceNo, int32_t iLoc, int32_t iPlace, int32_t iTime) {
    return "race " + std::to_string(iRaceNo) + ": gate " + std::to_string(iLoc) + " placed " +
           std::to_string(iPlace + 1) + " in " + zrRaceClock::Text(iTime);
}

std::string zrTranscript::Message_Line(bool bSent, uint16_t usType) {
    const char* name = Common::Get_MsgName(usType);
    return std::string(bSent ? "-> " : "<- ") + std::to_string(usType) + " " + (name ? name : "(unnamed)");
}

void zrTranscript::Message(bool bSent, uint16_t usType) {
    ++(bSent ? _iSent : _iReceived);
    Say(Message_Line(bSent, usType));
}

void zrTranscript::Log(const char* type, const std::string& str) {
    // Errors are tested first: an ERROR line containing "Socket error" is counted and said once as
    // an error, not again as a connection event. Lines that fit neither case are dropped.
    if (std::strcmp(type, "ERROR") == 0) {
        ++_iErrors;
        Say("error: " + str);
    } else if (Is_Connection_Line(str)) {
        Say("connection: " + str);
    }
}

// Returns what follows the form's name in a line, with its own leading space, or an empty string
// when the form is not a message box in use. The wait form gives its text without buttons.
std::string zrTranscript::_Box(const zrIFormBase& f, zrObjectManager& om) const {
    auto* msg = om.Get_MessageManager();
    if (!msg) return "";
    if (&f == msg->Get_FormWait()) return " " + Quoted(msg->Get_WaitText());
    const bool bAdvisor = &f == msg->Get_FormMessage2() && msg->Is_Message2();
    // The form must be one of the two message forms and its own message must be up.
    if (!bAdvisor && !(&f == msg->Get_FormMessage1() && msg->Is_Message1())) return "";
    std::string out = " " + Quoted(msg->Get_BoxText(bAdvisor));
    if (auto* n = f.Get_FormNode()) Buttons(n, out);
    return out;
}

// Compares the forms shown now with those of the last frame: closings are said first, then
// openings and changed box texts. A form should occur once in the list, since a repeat would be
// said as opened twice.
void zrTranscript::_Watch(const std::vector<zrIFormBase*>& forms, zrObjectManager& om) {
    std::vector<Watched> now;
    for (auto* f : forms)
        if (f && f->Get_FormPanel() && f->Get_Active()) now.push_back({f, Form_Name(*f), _Box(*f, om)});
    auto find = [](const std::vector<Watched>& in, const zrIFormBase* f) {
        for (const auto& w : in)
            if (w.pForm == f) return &w;
        return static_cast<const Watched*>(nullptr);
    };
    // Uses the stored name, because the form behind the pointer may already be destroyed.
    for (const auto& w : _Open)
        if (!find(now, w.pForm)) Say("closed " + w.stName);
    for (const auto& w : now) {
        const Watched* before = find(_Open, w.pForm);
        if (!before)
            Say("opened " + w.stName + w.stText);
        else if (before->stText != w.stText)
            Say("box " + w.stName + w.stText);
    }
    // Replaced only after both loops, which still need the previous frame's list.
    _Open = std::move(now);
}

void zrTranscript::_Place(zrObjectManager& om) {
    auto* race = om.Get_RaceManager();
    const zrRaceData* r = race ? race->Get_RaceData() : nullptr;
    // An empty _PlacedNo differs from any race number, so the search runs each frame until the
    // rider's place is found, then stops for that race.
    if (om.Get_Mode() != 3 || !r || _PlacedNo == r->Get_RaceNo() || race->Get_Viewer()) return;
    // The index is the zero-based place and ResLoc holds the gate that took it: with the rider at
    // gate 4 and ResLoc[4] == 4, a nonzero ResTime[4] is said as "placed 5".
    for (size_t p = 0; p < r->ResTime.size(); ++p)
        if (r->ResTime[p] != 0 && r->ResLoc[p] == race->Get_RaceLoc()) {
            _PlacedNo = r->Get_RaceNo();
            Say(Place_Line(r->Get_RaceNo(), race->Get_RaceLoc(), int32_t(p), r->ResTime[p]));
            return;
        }
}

void zrTranscript::Frame(zrObjectManager& om) {
    // Comes before _Place, which reads the _PlacedNo reset here. _iMode starts at -1, so the first
    // frame says mode 0 too.
    if (om.Get_Mode() != _iMode) {
        _iMode = om.Get_Mode();
        _PlacedNo.reset();  // each race is entered through a mode change
        Say("mode " + Mode_Name(_iMode));
    }
    _Place(om);
    std::vector<zrIFormBase*> forms;
    if (auto* sm = om.Get_StartManager())
        for (int32_t id : kStartForms) forms.push_back(sm->Get_Form(id));
    if (auto* pm = om.Get_PatchManager()) forms.push_back(pm->Get_Form());
    if (auto* cm = om.Get_CreateManager())
        forms.insert(forms.end(), cm->Get_FormList().begin(), cm->Get_FormList().end());
    if (auto* gui = om.Get_GUIManager())
        forms.insert(forms.end(), gui->Get_FormList().begin(), gui->Get_FormList().end());
    // These stay null without a map manager, and the watchers are still called with null so that
    // they forget the old race's form.
    const zrFormRaceStart* start = nullptr;
    const zrFormRaceResult* result = nullptr;
    const zrFormRaceViewer* viewer = nullptr;
    if (auto* race = om.Get_RaceManager())
        if (auto* mm = race->Get_MapManager()) {
            forms.insert(forms.end(), mm->Get_FormList().begin(), mm->Get_FormList().end());
            start = mm->Get_Form<zrFormRaceStart>();
            result = mm->Get_Form<zrFormRaceResult>();
            viewer = mm->Get_Form<zrFormRaceViewer>();
        }
    _Watch_Start(start);
    _Watch_Result(result);
    _Watch_Viewer(viewer, om);
    _Watch(forms, om);
    _Watch_Ads();
}

void zrTranscript::_Watch_Ads() {
    const auto& calls = plat::Services::get().ads.calls();
    // The index persists between frames, so each call is said once; this relies on the service's
    // list only growing.
    for (; _iAdsCalls < calls.size(); ++_iAdsCalls) {
        const auto& c = calls[_iAdsCalls];
        Say("ads: " + c.op + (c.detail.empty() ? "" : " " + c.detail));
    }
}

std::string zrTranscript::Start_Line(int32_t iGrade, float fGap) {
    const char* name = iGrade == 30208   ? "perfect"
                       : iGrade == 30209 ? "good"
                       : iGrade == 30210 ? "fair"
                                         : "late";
    // The gap is cut toward zero, so 5.9 reads as 5.
    return "race start: tapped, gap " + std::to_string(int32_t(fGap)) + ", grade " + std::to_string(iGrade) +
           " " + name;
}

void zrTranscript::_Watch_Start(const zrFormRaceStart* f) {
    if (f != _Start) {
        // A new race's start form: nothing seen of it yet.
        _Start = f;
        _iGrade = 0;
        _bGo = false;
    }
    if (!f) return;
    // The grade is handled before the go signal, so a tap first seen in the same frame as the go
    // is not reported as "never tapped". Grade 0 means no tap yet and is stored without a line.
    if (f->Get_Grade() != _iGrade) {
        _iGrade = f->Get_Grade();
        if (_iGrade != 0) Say(Start_Line(_iGrade, f->Get_Gap()));
    }
    if (f->Get_Go() != _bGo) {
        _bGo = f->Get_Go();
        if (_bGo) Say(_iGrade ? "race start: go" : "race start: go, never tapped");
    }
}

std::string zrTranscript::Result_Line(int32_t iPlace, const std::string& stBadge, const std::string& stName,
                                      const std::string& stTime, bool bOwn) {
    return "race result: " + std::to_string(iPlace + 1) + ". " + stBadge +
           (stName.empty() ? "" : " " + stName) + " " + stTime + (bOwn ? " (own)" : "");
}

std::string zrTranscript::Top_Line(const std::vector<std::pair<int32_t, std::string>>& Top) {
    std::string out = "race top five:";
    // Numbers are printed as given; _Watch_Viewer has already made them one-based.
    for (size_t k = 0; k < Top.size(); ++k)
        out += (k ? ", " : " ") + std::to_string(Top[k].first) +
               (Top[k].second.empty() ? "" : " " + Top[k].second);
    return out;
}

void zrTranscript::_Watch_Result(const zrFormRaceResult* f) {
    if (f != _Result) {
        _Result = f;
        _ResultRows.clear();
    }
    if (!f) return;
    for (const auto& row : f->Get_Rows()) {
        const std::string line = Result_Line(row.iPlace, row.stBadge, row.stName, row.stTime, row.bOwn);
        // Rows may arrive in any order: place 4 on an empty list makes five slots, and the blank
        // ones differ from any built line, so their rows are still said later. Places must not be
        // negative, as they become indexes.
        if (_ResultRows.size() <= size_t(row.iPlace)) _ResultRows.resize(size_t(row.iPlace) + 1);
        if (_ResultRows[size_t(row.iPlace)] == line) continue;
        _ResultRows[size_t(row.iPlace)] = line;
        Say(line);
    }
}

void zrTranscript::_Watch_Viewer(const zrFormRaceViewer* f, zrObjectManager& om) {
    if (f != _Viewer) {
        _Viewer = f;
        _Top.clear();
    }
    if (!f || f->Get_Top() == _Top) return;
    _Top = f->Get_Top();
    // An emptied list is remembered but not said, so the same five coming back afterwards are said
    // again.
    if (_Top.empty()) return;
    auto* race = om.Get_RaceManager();
    const zrRaceData* d = race ? race->Get_RaceData() : nullptr;
    std::vector<std::pair<int32_t, std::string>> top;
    // Entries are zero-based, so 3 is shown as 4. Without race data, or with an index out of
    // range, the name stays empty and Top_Line prints the number alone.
    for (int32_t s : _Top)
        top.push_back({s + 1, d && s >= 0 && s < zrRaceData::MAX ? d->HorseData[size_t(s)].stHorseName : ""});
    Say(Top_Line(top));
}

std::string zrTranscript::Summary(int64_t iFrames, double fSeconds, const std::string& stScript) const {
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f", fSeconds);
    return "summary: " + std::to_string(iFrames) + " frames, " + secs + " s, messages " +
           std::to_string(_iSent) + " sent " + std::to_string(_iReceived) + " received, " +
           std::to_string(_iErrors.load()) + " errors, " + stScript;
}
