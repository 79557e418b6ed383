#include "gameplay/actors/defence/actor_marks.h"

#include <algorithm>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"

namespace actor_marks_local {

constexpr float kSpotX = 731.52f;
constexpr float kSpotZ = 1402.08f;

uint64_t Mask(const BODY_HISTORY_ENTRY& e) { return static_cast<uint64_t>(e.word) | (static_cast<uint64_t>(e.flags) << 32); }

}  // namespace actor_marks_local

namespace AML = actor_marks_local;

uint64_t Actor_GetMarkBit(const GAME_ACTOR* player) {
  const PLAYER_ACTOR* pa = Actor_AsPlayer(player);
  return pa && pa->pool_index >= 0 && pa->pool_index < 64 ? 1ull << pa->pool_index : 0;
}

int32_t Actor_CountMarkMasks(const GAME_ACTOR* actor, uint64_t bits, int32_t) {
  if (!actor || !actor->body || !bits) return 0;
  int32_t n = 0;
  for (const BODY_HISTORY_ENTRY& e : actor->body->history)
    if (AML::Mask(e) & bits) ++n;
  return n;
}

GAME_ACTOR* Actor_FindMostMarkedPlayer(const GAME_ACTOR* actor, int32_t* out_count) {
  GAME_ACTOR* best = nullptr;
  int32_t most = 0;
  if (actor && actor->body)
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (p == actor) continue;
      const int32_t n = Actor_CountMarkMasks(actor, Actor_GetMarkBit(p), 0);
      if (n > most) {
        most = n;
        best = p;
      }
    }
  if (out_count) *out_count = most;
  return best;
}

float Actor_GetSlotPressure(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  if (GameType_TestRuleBit(2, 10) && Ball_GetCurrentBall()->holder != actor) return 0.0f;
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(actor->team);
  const int32_t slot = Actor_GetCourtSlot(actor);
  return c && slot >= 1 && slot <= 5 ? c->slot_pressure[slot] : 0.0f;
}

int Actor_CompareBallPressure(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
  const float pa = Actor_GetSlotPressure(a), pb = Actor_GetSlotPressure(b);
  return pa < pb ? 1 : pa > pb ? -1 : 0;
}

int32_t Actor_GetRecentGuardSpot(const GAME_ACTOR* actor, float out[4], float max_age) {
  if (!out) return 0;
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!actor) return 0;
  const COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(actor));
  if (s && GameTimer_GetRootSeconds() - s->spot_time <= max_age) {
    std::copy(s->spot, s->spot + 4, out);
    return 1;
  }
  if (actor->physics) {
    out[0] = std::clamp(actor->physics->position[0], -AML::kSpotX, AML::kSpotX);
    out[2] = std::clamp(actor->physics->position[2], -AML::kSpotZ, AML::kSpotZ);
  }
  return 0;
}
