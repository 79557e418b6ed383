#include "gameplay/multianim/passes/pass_static_records.h"

#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/passes/pass_directional.h"
#include "league/game_mode/settings/game_settings.h"

namespace pass_static_records_local {

PASS_ANIM_RECORD throw_a[38], throw_b[27], inbound_throw[10], close_pair[2], play_type_6[8], event_pass[15],
    baseline[1];
PASS_ANIM_RECORD* const kArrays[PASS_STATIC_ARRAYS] = {throw_a,    throw_b,     inbound_throw, close_pair,
                                                       play_type_6, event_pass, baseline};

// A record of a default clip for any player: its whole-circle window (equal
// bounds) and distance window in feet.
PASS_ANIM_RECORD Named(uint32_t clip, float max_feet) {
  PASS_ANIM_RECORD r{};
  r.animation.name_hash = clip;
  r.max_distance = max_feet;
  r.words_38[0] = PASS_ANY_PLAYER_KEY;
  return r;
}

void Fill() {
  for (int32_t a = 0; a < PASS_STATIC_ARRAYS; ++a)
    for (int32_t i = 0; i < PASS_STATIC_COUNTS[a]; ++i) kArrays[a][i] = PASS_ANIM_RECORD{};
  throw_a[0] = Named(ANIM_CLIP_PASS_CHEST, 100.0f);
  throw_a[1] = Named(ANIM_CLIP_PASS_BOUNCE, 30.0f);
  throw_b[0] = Named(ANIM_CLIP_PASS_CHEST, 100.0f);
  inbound_throw[0] = Named(ANIM_CLIP_PASS_INBOUND, 100.0f);
  close_pair[0] = Named(ANIM_CLIP_PASS_CHEST, 100.0f);
  close_pair[1] = Named(ANIM_CLIP_PASS_BOUNCE, 100.0f);
  event_pass[0] = Named(ANIM_CLIP_PASS_CHEST, 100.0f);
  baseline[0] = Named(ANIM_CLIP_PASS_INBOUND, 100.0f);
}

}  // namespace pass_static_records_local

namespace PSRL = pass_static_records_local;

PASS_ANIM_RECORD* MultiAnim_GetStaticPassRecords(int32_t array, int32_t* count) {
  const bool ok = array >= 0 && array < PASS_STATIC_ARRAYS;
  if (count) *count = ok ? PASS_STATIC_COUNTS[array] : 0;
  return ok ? PSRL::kArrays[array] : nullptr;
}

void MultiAnim_ResolveStaticPassRecords() {
  PSRL::Fill();
  for (int32_t a = 0; a < PASS_STATIC_ARRAYS; ++a) {
    if (a == PASS_STATIC_PLAY_TYPE_6 && GameMode_GetPlayType() != 6) continue;
    MultiAnim_ResolvePassRecords(PSRL::kArrays[a], PASS_STATIC_COUNTS[a]);
  }
}
