#include "presentation/arena/arena_actors.h"

float Arena_GetCoachScale(int32_t) { return 0.95f; }
float Arena_GetCheerleaderScale() { return 0.83599997f; }
float Arena_GetCourtsideBoyScale() { return 0.855f; }
int32_t Arena_MascotForced() { return 0; }
uint32_t Arena_GetHomeMascotByte() { return 0; }
int32_t Arena_GetBenchMarkerCount(int32_t) { return 0; }
void Arena_GetBenchMarker(int32_t, int32_t, float out[3]) {
  if (out) out[0] = out[1] = out[2] = 0.0f;
}
int32_t Arena_GetVenueMarker(int32_t, int32_t, float out[4], int32_t*) {
  if (out) out[0] = out[1] = out[2] = out[3] = 0.0f;
  return 0;
}
