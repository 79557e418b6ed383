// The venue's court-side models as the actor pools ask for them, before
// the arena loads any: every model scale is 1.0 (so the referee and mascot
// scales are 0.95 of it), there is no coach record (0.95), cheerleaders
// stand at 0.836 and the court-side boys at 0.855; no mascot is forced or
// ready, no ball boy is ready, the home mascot byte is 0 and no bench seat
// marker exists. Main thread only.
#pragma once
#include <cstdint>

float Arena_GetRefereeScale();
float Arena_GetCoachScale(int32_t coach_record);  // records 0..3
float Arena_GetCheerleaderScale();
float Arena_GetMascotScale();
float Arena_GetCourtsideBoyScale();
int32_t Arena_MascotForced();
int32_t Arena_IsMascotReady();
int32_t Arena_IsBallBoyReady(int32_t index);
uint32_t Arena_GetHomeMascotByte();
int32_t Arena_GetBenchMarkerCount(int32_t side);
void Arena_GetBenchMarker(int32_t side, int32_t n, float out[3]);
// The arena shows both teams' coaching staff: no staff model is loaded
// yet, so it shows none (0).
int32_t Arena_TeamsHaveCoaches();
// The arena's capture of the current ball; no arena scene takes it yet.
void Arena_CaptureBallState();
