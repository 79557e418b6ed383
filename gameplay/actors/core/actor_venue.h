// What the actor pools ask of the venue, the cameras and the game types
// above gameplay: model scales, which court-side models are ready, the home
// team's mascot byte and the bench seat markers. They are handed down at
// start-up (the shell) or by tests. A null entry answers as a venue without
// models: every model scale 1.0 (so the referee, mascot and camera operator
// scales 0.95), no coach record (0.95), cheerleaders 0.836, court-side boys
// 0.855, camera operators in mode 0, no mascot forced or ready, no ball boy
// ready, a mascot byte of 0, no bench seat markers and no court-side
// marker spots. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_VENUE_SERVICES {
  float (*referee_scale)(int32_t referee);  // referees 1..3
  float (*coach_scale)(int32_t coach_record);  // records 0..3
  float (*cheerleader_scale)();
  float (*mascot_scale)();
  float (*courtside_boy_scale)();
  float (*camera_operator_scale)();
  int32_t (*camera_operator_mode)();
  int32_t (*mascot_forced)();
  int32_t (*mascot_ready)();
  int32_t (*ball_boy_ready)(int32_t index);
  uint32_t (*home_mascot_byte)();
  // Up to 14 markers; writes (x, y, z) of marker n.
  int32_t (*bench_marker_count)(int32_t side);
  void (*bench_marker)(int32_t side, int32_t n, float out[3]);
  // The court-side marker of an actor kind (coaches, cheerleaders, camera
  // operators, the mascot, mop boys) and index: 1 with (x, y, z, w), w 1,
  // and the marker's facing; 0 and (0, 0, 0, 0) when the venue has none.
  int32_t (*venue_marker)(int32_t kind, int32_t index, float out[4], int32_t* out_heading);
};
// The table is copied; null restores the venue without models.
void Actor_SetVenueServices(const ACTOR_VENUE_SERVICES* services);

// Every entry set: those left null answer as the venue without models.
const ACTOR_VENUE_SERVICES& Actor_GetVenueServices();
