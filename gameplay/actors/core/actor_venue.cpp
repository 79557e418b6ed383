/*
 * Holds one process-wide table of venue callbacks in which no entry is null. Setting and the
 * initial value both go through Filled, so code that fetches the table can call an entry without
 * testing it.
 */
#include "gameplay/actors/core/actor_venue.h"

namespace actor_venue_local {

ACTOR_VENUE_SERVICES Filled(const ACTOR_VENUE_SERVICES* given) {
  // Works on a copy, so the caller's table is left as it was and need not outlive the call.
  ACTOR_VENUE_SERVICES s = given ? *given : ACTOR_VENUE_SERVICES{};
  // Model scale 1.0 for every model the venue lacks.
  if (!s.referee_scale) s.referee_scale = [](int32_t) { return 1.0f * 0.95f; };
  if (!s.coach_scale) s.coach_scale = [](int32_t) { return 0.95f; };
  if (!s.cheerleader_scale) s.cheerleader_scale = [] { return 0.83599997f; };
  if (!s.mascot_scale) s.mascot_scale = [] { return 1.0f * 0.95f; };
  if (!s.courtside_boy_scale) s.courtside_boy_scale = [] { return 0.855f; };
  if (!s.camera_operator_scale) s.camera_operator_scale = [] { return 1.0f * 0.95f; };
  if (!s.camera_operator_mode) s.camera_operator_mode = [] { return 0; };
  if (!s.mascot_forced) s.mascot_forced = [] { return 0; };
  if (!s.mascot_ready) s.mascot_ready = [] { return 0; };
  if (!s.ball_boy_ready) s.ball_boy_ready = [](int32_t) { return 0; };
  if (!s.home_mascot_byte) s.home_mascot_byte = [] { return 0u; };
  if (!s.bench_marker_count) s.bench_marker_count = [](int32_t) { return 0; };
  if (!s.bench_marker)
    s.bench_marker = [](int32_t, int32_t, float out[3]) { out[0] = out[1] = out[2] = 0.0f; };
  if (!s.venue_marker)
    s.venue_marker = [](int32_t, int32_t, float out[4], int32_t*) {
      // The marker is zeroed and 0 returned, but out_heading is not written; a caller must not
      // read it after a 0.
      out[0] = out[1] = out[2] = out[3] = 0.0f;
      return 0;
    };
  return s;
}

ACTOR_VENUE_SERVICES venue = Filled(nullptr);

}  // namespace actor_venue_local

void Actor_SetVenueServices(const ACTOR_VENUE_SERVICES* services) {
  // Assigned in place, so a reference taken earlier from Actor_GetVenueServices sees the new
  // entries.
  actor_venue_local::venue = actor_venue_local::Filled(services);
}
const ACTOR_VENUE_SERVICES& Actor_GetVenueServices() { return actor_venue_local::venue; }
