#include "presentation/arena/arena_actors.h"

namespace arena_actors_local {
// No model is loaded, so each model has the standard size.
constexpr float kModelScale = 1.0f;
}  // namespace arena_actors_local

float Arena_GetRefereeScale() { return arena_actors_local::kModelScale * 0.95f; }
float Arena_GetCoachScale(int32_t) { return 0.95f; }
float Arena_GetCheerleaderScale() { return 0.83599997f; }
float Arena_GetMascotScale() { return arena_actors_local::kModelScale * 0.95f; }
float Arena_GetCourtsideBoyScale() { return 0.855f; }
int32_t Arena_MascotForced() { return 0; }
int32_t Arena_IsMascotReady() { return 0; }
int32_t Arena_IsBallBoyReady(int32_t) { return 0; }
uint32_t Arena_GetHomeMascotByte() { return 0; }
int32_t Arena_GetBenchMarkerCount(int32_t) { return 0; }
void Arena_GetBenchMarker(int32_t, int32_t, float out[3]) {
  if (out) out[0] = out[1] = out[2] = 0.0f;
}
int32_t Arena_TeamsHaveCoaches() { return 0; }
void Arena_CaptureBallState() {}
