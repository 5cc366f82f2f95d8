// The client executable's command line and where it finds its assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct zrClientOptions {
    std::string stAssets;     // the assets folder; empty: looked for (Assets_Candidates)
    std::string stDocuments;  // empty: "play-data" beside the executable
    std::string stDeploy;     // deployment file; empty: the assets' config/deploy.json
    std::string stScript;     // UI-driver script; empty: none
    std::string stServer;     // "HOST:PORT"; empty: the deployment's game server
    bool bLogin = false;      // start at the login hand-over
    bool bAudit = false;      // record widget lookups and list the misses at the end
    bool bQuiet = false;      // only the summary line
    bool bHelp = false;
    bool bListForms = false;    // print the catalogue's forms and exit
    bool bListHandled = false;  // print the server's message types and exit
    double fSeconds = 30;       // real seconds before the run ends
    int iLocalTime = -1;        // second of the day the device's local clock reads at the start; -1: UTC
};

// Exit codes of the executable.
enum zrClientExit : int {
    ZR_EXIT_OK = 0,        // the run (and its script) reached its end
    ZR_EXIT_SCRIPT = 1,    // a script line failed, or the run ended before the script did
    ZR_EXIT_USAGE = 2,     // bad command line, a named file unreadable, no assets
    ZR_EXIT_START = 3,     // the client could not start (first scene, entry component)
    ZR_EXIT_SIGNAL = 128,  // plus the signal's number: stopped by SIGINT or SIGTERM
};

// The script verbs the client reads itself, beside the UI driver's.
struct zrClientVerb {
    const char* name;
    const char* form;  // "waitfor NAME [MS]"
    const char* what;  // one line
};
const std::vector<zrClientVerb>& zrClient_Verbs();

// Every option, one line each, every script verb, and the exit codes.
std::string zrClient_Usage();

// Reads argv[1..argc). False with the reason in stError on an unknown option,
// a missing or bad value.
bool zrClient_Parse(int argc, const char* const* argv, zrClientOptions& o, std::string& stError);

// The second of the day of "HH:MM" or "HH:MM:SS" (24-hour), -1 when it is none.
int zrClient_Day_Second(const std::string& s);

// The device's time zone (seconds east of UTC, within half a day either way) whose local
// clock reads iDaySecond at the epoch second iNow.
int zrClient_Utc_Offset(int iDaySecond, int64_t iNow);

// Splits "HOST:PORT"; false when there is no port in 1..65535.
bool zrClient_Split_Server(const std::string& s, std::string& stHost, int& iPort);

// Where the assets folder is looked for, in order: --assets alone when given;
// else $ZR_ROOT/assets when set, "assets" beside the executable and beside
// its folder, and the source tree the executable was built from.
std::vector<std::string> zrClient_Assets_Candidates(const std::string& stGiven, const std::string& stExeDir);

// The first candidate holding the first scene, or "" with the error naming
// every place looked in.
std::string zrClient_Find_Assets(const std::vector<std::string>& candidates, std::string& stError);

// The folder of the running executable (argv0 when /proc has none).
std::string zrClient_Exe_Dir(const char* argv0);
