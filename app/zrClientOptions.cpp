/*
 * Turns the command line into a zrClientOptions record, writes the help text and finds the folders
 * a run starts from. The parser walks argv once against a table of flags and a table of text
 * options, and uses the clock and server readers below to refuse a bad value before the client
 * starts. The run then goes from the executable's folder to a list of candidate places and takes
 * the first that holds the first scene. Failures come back as false, -1 or an empty string.
 */
#include "app/zrClientOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/ui/UiDriver.h"

namespace fs = std::filesystem;

namespace {

// The first scene; a folder holding it is an assets folder.
constexpr const char* kFirstScene = "scenes/Start.scene";

}  // namespace

// The usage text prints these rows, but the script loop in app/zrClientRun.cpp compares the verb
// names itself, so a new verb needs a row here and a branch there.
const std::vector<zrClientVerb>& zrClient_Verbs() {
    static const std::vector<zrClientVerb> kVerbs = {
        {"waitfor", "waitfor NAME [MS]", "until the widget shows (10000 ms by default)"},
        {"waitgone", "waitgone NAME [MS]", "until the widget no longer shows (10000 ms by default)"},
        {"waitsaid", "waitsaid MS TEXT", "until a new transcript line begins with TEXT"},
        {"race", "race FILE [view] [ahead S]",
         "enters a race from a race file (its start S s after the server's)"},
        {"leave", "leave", "leaves the race shown"},
        {"quit", "quit", "quits the client"},
    };
    return kVerbs;
}

// The defaults and the frame rate in this text are typed by hand: 30 seconds is fSeconds in the
// header, and 30 frames per second is frameLen in zrClient_Run. Change them together.
std::string zrClient_Usage() {
    std::string s =
        "usage: zrclient [options]\n"
        "Runs the client headless at 30 frames per second and prints a transcript.\n"
        "  --assets DIR        the assets folder (default: beside the executable, else its source tree)\n"
        "  --documents DIR     the documents folder (default: play-data beside the executable)\n"
        "  --deploy FILE       deployment file laid over the assets' config/deploy.json\n"
        "  --script FILE       script lines run in order, one verb each (below; blank and # lines\n"
        "                      are skipped); the run ends at the script's last line\n"
        "  --server HOST:PORT  game server until the server list names one\n"
        "  --login             start at the login hand-over instead of the start screens\n"
        "  --seconds N         end the run after N real seconds, waits included (default 30)\n"
        "  --local-time HH:MM[:SS]  the device's time zone is set so that its local clock reads\n"
        "                      that time at the start (default UTC)\n"
        "  --audit             record every widget lookup and list the misses at the end\n"
        "  --quiet             print only the summary line\n"
        "  --help              print this text\n"
        "  --list-forms        print every form of the catalogue (\"1600 zrFormMainMap\") and exit\n"
        "  --list-handled      print every server message type the client takes (\"2 ZRS_CHAR_LOGIN\")\n"
        "                      and exit\n"
        "script verbs:\n";
    // Pads the form to 28 characters so that the explanations line up: "waitfor NAME [MS]" has 17
    // and gets 11 spaces. A form of 28 or more gets one space, as the unsigned subtraction would
    // wrap round.
    auto verb = [&s](const std::string& form, const std::string& what) {
        s += "    " + form;
        if (!what.empty()) s += std::string(form.size() < 28 ? 28 - form.size() : 1, ' ') + what;
        s += "\n";
    };
    for (const auto& v : plat::UiDriver::Verbs()) verb(v.form, v.what);
    for (const auto& v : zrClient_Verbs()) verb(v.form, v.what);
    return s +
           "NAME: a node's name (its first active one), a path \"IT_00200/BU_00201\" from one, or\n"
           "  NAME#N, the N-th active node of that name from 1 in the order made (a list's rows top down)\n"
           "exit: 0 the run and its script reached their end, 1 a script line failed or the run\n"
           "ended first, 2 bad command line, unreadable file or no assets, 3 the client did not start,\n"
           "128 + N stopped by signal N (SIGINT, SIGTERM), after its summary line\n";
}

// The length test comes first because two() reads fixed places without a bounds check. A part that
// is not two digits becomes -1 and fails the range test. "09:05:30" gives 9 * 3600 + 5 * 60 + 30 =
// 32730; "9:05" has four characters and gives -1.
int zrClient_Day_Second(const std::string& s) {
    if (s.size() != 5 && s.size() != 8) return -1;
    auto two = [&s](size_t at) {
        const bool digits = std::isdigit(static_cast<unsigned char>(s[at])) &&
                            std::isdigit(static_cast<unsigned char>(s[at + 1]));
        return digits ? (s[at] - '0') * 10 + (s[at + 1] - '0') : -1;
    };
    const int h = two(0), m = two(3), sec = s.size() == 8 ? two(6) : 0;
    if (s[2] != ':' || (s.size() == 8 && s[5] != ':')) return -1;
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return -1;
    return h * 3600 + m * 60 + sec;
}

int zrClient_Utc_Offset(int iDaySecond, int64_t iNow) {
    constexpr int64_t kDay = 86400;
    // The inner remainder can be negative, so a day is added and the remainder taken again to land
    // in 0..86399. To read 23:00 (82800) at 01:00 UTC (3600) the difference is 79200, above half a
    // day, so the result is -7200, two hours west.
    int64_t off = ((int64_t(iDaySecond) - iNow) % kDay + kDay) % kDay;
    if (off > kDay / 2) off -= kDay;
    return int(off);
}

bool zrClient_Split_Server(const std::string& s, std::string& stHost, int& iPort) {
    const auto colon = s.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string port = s.substr(colon + 1);
    char* end = nullptr;
    // strtol leaves end at the first character it could not use, so "80x" is refused by *end and
    // an overlong number by the range. An empty port is tested first because end is still null
    // then. The outputs are written after the checks, so a caller's defaults survive a failure.
    const long v = port.empty() ? 0 : std::strtol(port.c_str(), &end, 10);
    if (port.empty() || *end || v < 1 || v > 65535) return false;
    stHost = s.substr(0, colon);
    iPort = int(v);
    return true;
}

// The last of a repeated option counts. On a failure o keeps what was read up to there.
bool zrClient_Parse(int argc, const char* const* argv, zrClientOptions& o, std::string& stError) {
    struct Text {
        const char* name;
        std::string zrClientOptions::*field;
    };
    static const Text kText[] = {{"--assets", &zrClientOptions::stAssets},
                                 {"--documents", &zrClientOptions::stDocuments},
                                 {"--deploy", &zrClientOptions::stDeploy},
                                 {"--script", &zrClientOptions::stScript},
                                 {"--server", &zrClientOptions::stServer}};
    struct Flag {
        const char* name;
        bool zrClientOptions::*field;
    };
    static const Flag kFlags[] = {
        {"--login", &zrClientOptions::bLogin},          {"--audit", &zrClientOptions::bAudit},
        {"--quiet", &zrClientOptions::bQuiet},          {"--help", &zrClientOptions::bHelp},
        {"--list-forms", &zrClientOptions::bListForms}, {"--list-handled", &zrClientOptions::bListHandled}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        bool bDone = false;
        for (const auto& f : kFlags)
            if (a == f.name) o.*f.field = bDone = true;
        if (bDone) continue;
        const bool bValued =
            a == "--seconds" || a == "--local-time" ||
            std::any_of(std::begin(kText), std::end(kText), [&](const Text& t) { return a == t.name; });
        if (!bValued) {
            stError = "unknown option " + a;
            return false;
        }
        if (i + 1 >= argc || !*argv[i + 1]) {
            stError = "option " + a + " needs a value";
            return false;
        }
        const std::string v = argv[++i];
        for (const auto& t : kText)
            if (a == t.name) o.*t.field = v;
        if (a == "--seconds") {
            char* end = nullptr;
            o.fSeconds = std::strtod(v.c_str(), &end);
            // The comparison is negated so that NaN, for which it is false, is refused as well.
            if (*end || !(o.fSeconds > 0) || o.fSeconds > 1e6) {
                stError = "--seconds " + v + ": not a number of seconds above 0 and at most 1000000";
                return false;
            }
        }
        if (a == "--local-time" && (o.iLocalTime = zrClient_Day_Second(v)) < 0) {
            stError = "--local-time " + v + ": not HH:MM or HH:MM:SS";
            return false;
        }
        // The parts are dropped: this only tests the value, and zrClient_Run splits the stored
        // text again.
        std::string host;
        int port = 0;
        if (a == "--server" && !zrClient_Split_Server(v, host, port)) {
            stError = "--server " + v + ": not HOST:PORT";
            return false;
        }
    }
    return true;
}

std::vector<std::string> zrClient_Assets_Candidates(const std::string& stGiven, const std::string& stExeDir) {
    if (!stGiven.empty()) return {stGiven};
    std::vector<std::string> out;
    if (const char* root = std::getenv("ZR_ROOT"); root && *root)
        out.push_back((fs::path(root) / "assets").string());
    // With the executable in /opt/zr/bin this adds /opt/zr/bin/assets, then /opt/zr/assets.
    if (!stExeDir.empty()) {
        const fs::path exe(stExeDir);
        out.push_back((exe / "assets").string());
        out.push_back((exe.parent_path() / "assets").string());
    }
#ifdef ZR_SOURCE_DIR
    out.push_back((fs::path(ZR_SOURCE_DIR) / "assets").string());
#endif
    return out;
}

std::string zrClient_Find_Assets(const std::vector<std::string>& candidates, std::string& stError) {
    std::string looked;
    for (const auto& c : candidates) {
        std::error_code ec;
        const fs::path dir = fs::absolute(c, ec).lexically_normal();
        // A path with a trailing slash has an empty filename, so the slash is cut:
        // "/opt/zr/assets/" becomes "/opt/zr/assets", and the name test below can work.
        const fs::path shown = dir.has_filename() ? dir : dir.parent_path();
        looked += (looked.empty() ? "" : ", ") + shown.string();
        if (!fs::is_regular_file(shown / kFirstScene, ec)) continue;
        // The game's tables are read from <root>/assets, so the folder keeps that name.
        if (shown.filename() != "assets") {
            stError = "the assets folder " + shown.string() + " must be named assets";
            return "";
        }
        return shown.string();
    }
    stError = "no assets folder (one holding " + std::string(kFirstScene) + ") in " +
              (looked.empty() ? std::string("no place") : looked);
    return "";
}

std::string zrClient_Exe_Dir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A bare name without a slash was found through PATH, and taking it from the current folder
    // could point elsewhere, so ec stays set and the result is empty. The candidates then leave
    // out the executable's folders.
    if (ec && argv0 && std::string(argv0).find('/') != std::string::npos) exe = fs::absolute(argv0, ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().lexically_normal().string();
}
