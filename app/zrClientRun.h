// One run of the client executable: the engine headless on the real clock at
// 30 frames per second, the game-server connection on the deployment's host,
// and an optional script of UI-driver lines, with the transcript on standard
// output (console lines go to standard error and zrLog.txt).
//
// Script lines: those of the UI driver (click NAME, type NAME TEXT, wait MS,
// screen, ...) plus "waitfor NAME [MS]" (frames until the node shows, 10 s by
// default) and "quit". Without --login the run is a player's: the start
// screens, the checks, terms and patching, then the login; --login starts at
// the login hand-over (connect and log in at once). The run ends at "quit",
// when the app quits, or after --seconds.
#pragma once

#include <string>

#include "app/zrClientOptions.h"

// Runs the client; returns the exit code (zrClientExit). stExeDir: the
// executable's folder (assets and documents are found from it).
int zrClient_Run(const zrClientOptions& o, const std::string& stExeDir);
