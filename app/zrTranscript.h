// What a person watching the client would want to read, one line each:
// screens by form number and class ("opened 1600 zrFormMainMap"), boxes with
// their text and buttons, messages sent and received by number and name
// ("-> 851 ZRC_CUP_LIST"), mode changes by name, connection events and error
// lines, the start timing game's tap and go signal, the rider's place and time
// once the race record holds them, the result rows as the result form shows
// them, the spectator's top five when they change, the rewarded-video
// service's calls ("ads: load UNIT", "ads: show"); and a closing summary of
// the run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class zrObjectManager;
class zrIFormBase;
class zrFormRaceResult;
class zrFormRaceStart;
class zrFormRaceViewer;

class zrTranscript {
public:
    // bQuiet: only the summary is printed.
    explicit zrTranscript(bool bQuiet) : _bQuiet(bQuiet) {}

    // Prints a line of the transcript (any thread), kept also when quiet.
    void Say(const std::string& line) const;
    // How many lines said so far begin with stPrefix (any thread).
    size_t Said(const std::string& stPrefix) const;
    // Notes what changed since the last frame (main thread).
    void Frame(zrObjectManager& om);
    // One message queued for the server (bSent) or dispatched from it (main thread).
    void Message(bool bSent, uint16_t usType);
    // One logged line (any thread): connection events and errors are shown.
    void Log(const char* type, const std::string& str);

    // The last line: frames, real seconds, messages each way, errors, and
    // how the script ended.
    std::string Summary(int64_t iFrames, double fSeconds, const std::string& stScript) const;
    // Prints the summary even when quiet.
    void Say_Summary(const std::string& line) const;

    size_t Get_Sent() const { return _iSent; }
    size_t Get_Received() const { return _iReceived; }
    size_t Get_Errors() const { return _iErrors.load(); }

    // "1600 zrFormMainMap": the form number and the form's class.
    static std::string Form_Name(const zrIFormBase& f);
    // "2 interface".
    static std::string Mode_Name(int32_t iMode);
    // "race 70001: gate 4 placed 5 in 00:13:44" (place 1-based; race clock as
    // minutes, seconds and hundredths).
    static std::string Place_Line(int32_t iRaceNo, int32_t iLoc, int32_t iPlace, int32_t iTime);
    // "-> 851 ZRC_CUP_LIST" or "<- 2 ZRS_CHAR_LOGIN".
    static std::string Message_Line(bool bSent, uint16_t usType);
    // "race start: tapped, gap 5, grade 30208 perfect".
    static std::string Start_Line(int32_t iGrade, float fGap);
    // "race result: 2. num_4 Horse 4 01:02:00 (own)".
    static std::string Result_Line(int32_t iPlace, const std::string& stBadge, const std::string& stName,
                                   const std::string& stTime, bool bOwn);
    // "race top five: 4 Horse 4, 5 Horse 5" (gate and name).
    static std::string Top_Line(const std::vector<std::pair<int32_t, std::string>>& Top);

private:
    struct Watched {
        const zrIFormBase* pForm = nullptr;  // compared only: the form may be gone by the next frame
        std::string stName;                  // Form_Name
        std::string stText;                  // the box text and buttons last shown
    };
    void _Watch(const std::vector<zrIFormBase*>& forms, zrObjectManager& om);
    std::string _Box(const zrIFormBase& f, zrObjectManager& om) const;
    // The start game's tap and go signal, once each per race.
    void _Watch_Start(const zrFormRaceStart* f);
    void _Place(zrObjectManager& om);
    // Each result row once as it first shows (again when it changes).
    void _Watch_Result(const zrFormRaceResult* f);
    // The spectator's top five when they change.
    void _Watch_Viewer(const zrFormRaceViewer* f, zrObjectManager& om);
    // The rewarded-video service's calls since the last frame.
    void _Watch_Ads();

    bool _bQuiet;
    int32_t _iMode = -1;
    std::vector<Watched> _Open;               // forms shown at the last frame
    const zrFormRaceStart* _Start = nullptr;  // compared only
    int32_t _iGrade = 0;
    bool _bGo = false;
    std::optional<int32_t> _PlacedNo;           // the race whose rider's place was printed
    const zrFormRaceResult* _Result = nullptr;  // compared only
    std::vector<std::string> _ResultRows;       // by place, as last printed
    const zrFormRaceViewer* _Viewer = nullptr;  // compared only
    std::vector<int32_t> _Top;
    size_t _iAdsCalls = 0;  // the service's calls already printed
    size_t _iSent = 0, _iReceived = 0;
    std::atomic<size_t> _iErrors{0};
    mutable std::mutex _SaidMu;
    mutable std::vector<std::string> _Said;  // every line said, under _SaidMu
};
