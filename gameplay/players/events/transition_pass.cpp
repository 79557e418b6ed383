#include "gameplay/players/events/transition_pass.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"

namespace transition_pass_local {

constexpr float kMinimumDistance = 365.76f;
constexpr float kFarCut = 1371.6f;
constexpr float kFarCutMargin = -243.84f;
constexpr float kClearChance = 0.85f;
constexpr float kMiddleBonus = 0.1f;
constexpr float kWideBonus = 0.25f;
constexpr float kBallStateWait = 3.5f;
constexpr uint32_t kSituationMask = 0x20180u;
constexpr uint32_t kBusyBit = 1u << 5;  // flag word A

int32_t Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }
bool Computer(const GAME_ACTOR* a) { return !a->controller || a->controller->user_slot < 0; }

}  // namespace transition_pass_local

int32_t Player_ChooseTransitionPass(GAME_ACTOR* passer) {
  namespace L = transition_pass_local;
  if (!passer || !passer->physics || !passer->team || !Behavior_CanPassNow(passer)) return PLAYER_PASS_NOT_NOW;
  TEAM_GAME_RECORD* team = passer->team;
  const TransitionCoordinator& c = *Actor_GetTransitionCoordinator();
  const float direction = static_cast<float>(Actor_GetAttackDirection(team));

  GAME_ACTOR* middle = nullptr;
  for (int32_t k = 1; k <= 5 && !middle; ++k)
    if (c.slots[k].lane_kind == TRANSITION_LANE_MIDDLE) middle = Player_FindBySlot(team, k);

  const float* a = passer->physics->position;
  float best_value = -3.4028235e38f;
  GAME_ACTOR* best = nullptr;
  int32_t clear_chance = 0;
  for (int32_t order = 1; order <= 3; ++order) {
    for (int32_t k = 1; k <= 5; ++k) {
      if (c.slots[k].pass_order != order) continue;
      GAME_ACTOR* p = Player_FindBySlot(team, k);
      if (!p || p == passer || !p->physics) continue;
      const float* q = p->physics->position;
      if (p != middle && (!Behavior_CanReceiveAdvance(p) || Player_GetDistanceTo(passer, p) < L::kMinimumDistance ||
                          (q[2] - a[2]) * direction < 0.0f))
        continue;
      if (Behavior_IsExcludedReceiver(0, p)) continue;
      MOVE_DECISION record;
      float v = CourtEval_ScorePassTarget(&record, passer, p, 0u);
      if (Player_GetDistanceToPoint(passer, record.target_point) > L::kFarCut &&
          !Player_IsInsideCourt(record.target_point, L::kFarCutMargin))
        continue;
      if (v > L::kClearChance) clear_chance = 1;
      if (p == middle) v += L::kMiddleBonus;
      if (L::Sign(q[0]) == L::Sign(a[0]) && std::fabs(q[0]) > std::fabs(a[0])) v += L::kWideBonus;
      if (v > best_value) {
        best_value = v;
        best = p;
      }
    }
  }

  if (GameType_GetDrillActor(team) || !best) return PLAYER_PASS_NO_TARGET;
  if (best == passer || (best->flags & 3u)) return PLAYER_PASS_NOT_NOW;
  const ACTOR_CONTROLLER* control = passer->controller;
  if ((L::Computer(passer) || control->assist_flags != 0) && Actor_IsPassRefused(best)) return PLAYER_PASS_NOT_NOW;
  const ANIM_STATE* s = best->anim_state;
  if (s && (s->state_flags & 1u) && !MultiAnim_IsLockOverridable(s) && !(s->flag_word2 & 6u))
    return PLAYER_PASS_NOT_NOW;
  if (MultiAnim_IsPassLaneBlocked(passer, best) || !MultiAnim_CanPassTo(passer, best)) return PLAYER_PASS_NOT_NOW;
  if (!clear_chance) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const bool waited = ball && GameTimer_GetRootSeconds() > ball->state_time + L::kBallStateWait;
    const bool busy = passer->anim_state && (passer->anim_state->flag_word1 & L::kBusyBit);
    if (!waited || busy) return PLAYER_PASS_NOT_NOW;
  }

  MOVE_DECISION record{};
  CourtEval_BuildSituationFlags(&record, passer, best, L::kSituationMask);
  const MOVE_OPTION* e = MoveDecision_GetCurrentOption(&record);
  Behavior_RequestPass(passer, best, e && e->openness > L::kClearChance ? 1 : 0);
  return PLAYER_PASS_REQUESTED;
}

int32_t Player_CanStartContactMove(GAME_ACTOR* actor, GAME_ACTOR* const* other) {
  if (!actor || !actor->controller) return 0;
  const bool computer = transition_pass_local::Computer(actor);
  if (actor->controller->requested_move != PLAYER_CONTACT_MOVE) return 0;
  if (other && *other && computer && MultiAnim_TestActorStateCategory(Anim_GetStateCategory(*other))) return 0;
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == 0x29 || category == 0x2A || MultiAnim_IsState01DReady(actor->anim_state)) return 0;
  return 1;
}
