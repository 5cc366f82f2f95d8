// Small steps the competitions and standings forms and managers share; each
// does nothing without a running interface or message manager.
#pragma once

#include <cstdint>

namespace zrCompetitionsSteps {

// Sends refresh code iCode with iValue to every form of the interface.
void Broadcast(int32_t iCode, int32_t iValue = 0);
// Opens / closes the wait box (message 103 unless told).
void Show_Wait(int32_t iCode = 103);
void Close_Wait();

}  // namespace zrCompetitionsSteps
