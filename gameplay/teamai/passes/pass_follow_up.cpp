#include "gameplay/teamai/passes/pass_follow_up.h"

#include <cfloat>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/scene_drill_rows.h"
#include "gameplay/courteval/offence/play_script.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace pass_follow_up_local {

constexpr float kAtSpotSquared = 14864.486f;  // 121.92 cm

TEAMAI_PASS_FOLLOW_UP_SERVICES services = {};

int32_t Allocate(GAME_ACTOR* a, uint32_t mask) {
  return services.allocate_spot && mask ? services.allocate_spot(a, mask) : -1;
}
uint32_t Bit(int32_t spot) { return spot >= 0 && spot < 32 ? 1u << spot : 0u; }

bool Point(GAME_ACTOR* a, int32_t spot, float out[4]) {
  if (!services.spot_point || spot < 0) return false;
  services.spot_point(a, spot, out);
  return true;
}

float DistanceSquared(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}

void BreakAndRelocate(GAME_ACTOR* q) {
  if (services.broken_play_switch) services.broken_play_switch(q);
  Behavior_ClearStack(q);
  if (services.push_relocation) services.push_relocation(q);
}

// Actions 2, 4 and 5: the play hold set, the play-step globals cleared and
// the two-man call for the receiver and the passer.
void Call(GAME_ACTOR* p, GAME_ACTOR* q, int32_t kind, bool backup) {
  if (backup && services.back_up_play_state) services.back_up_play_state(q);
  if (q->team && q->team->control) q->team->control->play_hold = 1;
  if (services.clear_play_step_globals) services.clear_play_step_globals();
  CourtEval_CallTwoManPlay(kind, q, p);
}

void CutToNewSpot(GAME_ACTOR* q, uint32_t mask) {
  const int32_t spot = Allocate(q, mask & TEAMAI_CUT_SPOT_MASK);
  float point[4];
  if (!Point(q, spot, point)) return;
  if (services.broken_play_switch) services.broken_play_switch(q);
  Behavior_ClearStack(q);
  if (services.push_move_to_spot) services.push_move_to_spot(q, spot, point);
  GAME_ACTOR* nearest = nullptr;
  float best = FLT_MAX;
  for (GAME_ACTOR* m = q->team ? q->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    if (m == q || !m->physics) continue;
    const float d = DistanceSquared(m->physics->position, point);
    if (d < best) {
      best = d;
      nearest = m;
    }
  }
  if (nearest && nearest != Rules_GetBallHolder()) {
    Behavior_ClearStack(nearest);
    if (services.push_relocation) services.push_relocation(nearest);
  }
}

}  // namespace pass_follow_up_local

namespace PFL = pass_follow_up_local;

void TeamAI_SetPassFollowUpServices(const TEAMAI_PASS_FOLLOW_UP_SERVICES* services) {
  PFL::services = services ? *services : TEAMAI_PASS_FOLLOW_UP_SERVICES{};
}
const TEAMAI_PASS_FOLLOW_UP_SERVICES& TeamAI_GetPassFollowUpServices() { return PFL::services; }

void TeamAI_RunPassFollowUp(GAME_ACTOR* p, GAME_ACTOR* q, int32_t action) {
  if (!q || action < 0 || action > 5) return;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && q == Rules_GetState()->inbounder) return;
  uint32_t mask = TEAMAI_FULL_SPOT_MASK;
  if (p) mask &= ~PFL::Bit(PFL::Allocate(p, mask));
  const int32_t q_spot = PFL::Allocate(q, mask);
  float point[4];
  if (q->physics && PFL::Point(q, q_spot, point) && PFL::DistanceSquared(q->physics->position, point) <= PFL::kAtSpotSquared)
    mask &= ~PFL::Bit(q_spot);
  switch (action) {
    case 0:
      PFL::CutToNewSpot(q, mask);
      break;
    case 1:
      Behavior_StartGroupGather(q, 0);
      break;
    case 2:
      PFL::Call(p, q, 3, false);
      break;
    case 3:
      PFL::BreakAndRelocate(q);
      break;
    case 4:
      PFL::Call(p, q, 4, true);
      break;
    case 5:
      PFL::Call(p, q, 1, true);
      break;
    default:
      break;
  }
}
