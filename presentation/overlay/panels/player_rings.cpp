/*
 * Rebuilds a small fixed array of floor rings on each update and draws it from the same state.
 * Overlay_FindPlayerRingModel resets that state and stores the model; the update fills in rings
 * whether or not a model was found, while the draw needs both a model and the draw service. The
 * draw repeats the last update's rings.
 */
#include "presentation/overlay/panels/player_rings.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/rules/state/rules_state.h"

namespace player_rings_local {

constexpr uint32_t kModelType = 0xE26C9B5Du;
constexpr uint32_t kOpaque = 0xFF000000u;

PLAYER_RING_SERVICES services;
struct STATE {
  void* model;
  PLAYER_RING rings[PLAYER_RINGS];
  int32_t count;
};
STATE state;

}  // namespace player_rings_local

namespace PRL = player_rings_local;

PLAYER_RING_SERVICES& Overlay_GetPlayerRingServices() { return PRL::services; }

void Overlay_FindPlayerRingModel() {
  PRL::state = PRL::STATE{};
  if (PRL::services.Resource_FindModel)
    PRL::state.model = PRL::services.Resource_FindModel(PLAYER_RING_CONTEXT, PLAYER_RING_MODEL, PRL::kModelType);
}

void Overlay_ClearPlayerRings() { PRL::state = PRL::STATE{}; }

void Overlay_UpdatePlayerRings(float) {
  PRL::STATE& s = PRL::state;
  // Cleared before the early return, so without an offence or the HUD test no ring stays from the
  // last update.
  s.count = 0;
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules ? rules->offence : nullptr;
  if (!offence || !PRL::services.Hud_IsPlayerShown) return;
  for (const GAME_ACTOR* a = offence->first_player; a && s.count < PLAYER_RINGS;
       a = static_cast<const PLAYER_ACTOR*>(a)->next_teammate) {
    if (!PRL::services.Hud_IsPlayerShown(a)) continue;
    PLAYER_RING& r = s.rings[s.count++];
    const float* p = Actor_GetPositionOrOrigin(a);
    r.player = a;
    r.position[0] = p[0];
    r.position[1] = 0.0f;  // on the floor
    r.position[2] = p[2];
    for (int32_t i = 0; i < 3; ++i) r.offset[i] = r.position[i] * PLAYER_RING_OFFSET_SCALE;
    const uint32_t colour = PRL::services.Overlay_GetPlayerColour ? PRL::services.Overlay_GetPlayerColour(a) : 0u;
    // Alpha is forced to full: 0x00FF8040 becomes 0xFFFF8040, and without the colour service the
    // ring is opaque black.
    r.colour = colour | PRL::kOpaque;
  }
}

void Overlay_DrawPlayerRings() {
  const PRL::STATE& s = PRL::state;
  if (!s.model || !PRL::services.Model_Draw) return;
  for (int32_t i = 0; i < s.count; ++i)
    PRL::services.Model_Draw(s.model, s.rings[i].position, s.rings[i].offset, s.rings[i].colour,
                             PLAYER_RING_COLOUR_A, PLAYER_RING_COLOUR_B);
}

int32_t Overlay_CountPlayerRings() { return PRL::state.count; }
const PLAYER_RING* Overlay_GetPlayerRing(int32_t index) {
  // Entries past the count may hold an earlier update's player, so they are not handed out.
  return index >= 0 && index < PRL::state.count ? &PRL::state.rings[index] : nullptr;
}
