// The script's way into a race: a race file read into the race manager the
// way every subsystem enters a race, then the course load.
#pragma once

#include <cstdint>
#include <string>

class zrObjectManager;

// Text of a race file: {"cl_server": bool, "info": race-list header,
// "data": runners}. Puts the record, the spectator flag and the own slot into
// the race manager and loads the course of its map number. False, with the
// reason in why, when the text is no such object or no race manager runs.
// iAhead >= 0 moves the race's start second to the server's second + iAhead,
// so a server race opens with its wait countdown.
bool zrEnter_Race(zrObjectManager& om, const std::string& text, bool bView, std::string& why,
                  int32_t iAhead = -1);

// Leaves the race shown in the race mode the way the player's leave button
// does (the race map manager's Race_Exit): 908, then the interface and the
// race manager's Release. False, with the reason in why, when no race is shown.
bool zrLeave_Race(zrObjectManager& om, std::string& why);
