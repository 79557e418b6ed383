#include "gameplay/courteval/game_state/switch_requests.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/control_assist.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/core/human_control.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/game_settings.h"

namespace switch_requests_local {

COURTEVAL_SWITCH_SERVICES services = {};

constexpr uint32_t kHumanAssist = 0x100000u;
constexpr uint32_t kLostButton = 0x80u;
constexpr uint32_t kClearedAnimFlags = 0x76008u;
constexpr int32_t kLocalVariantKind = 8;
constexpr int32_t kBestKind = 3;
// Moves 105..108 by the requester's court slot: his team-mates in slot
// order (made up; the design leaves the table's rows open).
constexpr int32_t kPositionTable[6][4] = {
    {0, 0, 0, 0}, {2, 3, 4, 5}, {1, 3, 4, 5}, {1, 2, 4, 5}, {1, 2, 3, 5}, {1, 2, 3, 4},
};

bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1; }

void ClearPending(GAME_ACTOR* a) {
  if (services.clear_pending_input) services.clear_pending_input(a);
}

GAME_ACTOR* Ask(GAME_ACTOR* (*search)(GAME_ACTOR*), GAME_ACTOR* a) { return search ? search(a) : nullptr; }

void GiveTo(GAME_ACTOR* target, GAME_ACTOR* a) {
  if (!target) return;
  if (a->controller) a->controller->buttons |= CONTROL_BUTTON_SWITCHED;
  TeamAI_HandOverControl(target, a);
}

// A short-range kind: the ball side names the team-mate.
bool BallSideKind(int32_t k) { return k == 0 || k == 2 || k == 4 || k == 7 || k == 8; }

}  // namespace switch_requests_local

namespace SRL = switch_requests_local;

void CourtEval_SetSwitchServices(const COURTEVAL_SWITCH_SERVICES* services) {
  SRL::services = services ? *services : COURTEVAL_SWITCH_SERVICES{};
}
const COURTEVAL_SWITCH_SERVICES& CourtEval_GetSwitchServices() { return SRL::services; }

int32_t CourtEval_GetAssistedSwitchSlot(int32_t court_slot, int32_t move) {
  if (court_slot < 1 || court_slot > 5 || move < 105 || move > 108) return 0;
  return SRL::kPositionTable[court_slot][move - 105];
}

int32_t CourtEval_HandleSwitchRequest(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c || (c->assist_flags & SRL::kHumanAssist)) return 0;
  if (GameType_TestRuleBit(2, 10) || CourtEval_IsDrillFlagSet(DRILL_FLAG_NO_PLAYER_SWITCH) ||
      Player_IsPlayType4Variant1() || GameMode_IsLocalVariant2())
    return COURTEVAL_SWITCH_REFUSED;
  const int32_t move = c->requested_move;
  if (move >= 105 && move <= 109) {
    const bool assisted = move <= 108 && SRL::Human(a) && SRL::services.is_assisted_switch &&
                          SRL::services.is_assisted_switch(c->user_slot);
    const int32_t slot = assisted ? CourtEval_GetAssistedSwitchSlot(Actor_GetCourtSlot(a), move) : move - 104;
    GAME_ACTOR* t = slot ? Player_FindBySlot(a->team, slot) : nullptr;
    const bool ok = t && t != a && !(t->flags & 0x3u) && t->controller && !SRL::Human(t) &&
                    !(t == Rules_GetBallHolder() && GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL);
    if (!ok) {
      c->requested_move = 0;
      if (c->on_move_changed) c->on_move_changed(c, 0);
      return 0;
    }
    SRL::ClearPending(a);
    Anim_ResetControlAssist(a, 0);
    Anim_ResetControlAssist(t, 1);
    c->buttons &= ~SRL::kLostButton;
    TeamAI_HandOverControl(t, a);
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) Actor_RefreshControlMode(q);
  } else if (move == 118 || move == 120) {
    SRL::ClearPending(a);
    CourtEval_SwitchByBallKind(a);
  } else if (move == 119) {
    SRL::ClearPending(a);
    CourtEval_SwitchToBest(a);
  } else {
    return CourtEval_GetMoveAnswer(move);
  }
  return 0;
}

int32_t CourtEval_GetMoveAnswer(int32_t move) {
  const ANIM_STATE_DESC* state = Anim_GetMoveState(move);
  return state ? static_cast<int32_t>(state->id) : 0;
}

void CourtEval_SwitchToBest(GAME_ACTOR* a) {
  if (!a) return;
  GAME_ACTOR* q = SRL::Ask(SRL::services.best_candidate, a);
  if (!q) return;
  if (q->anim_state) q->anim_state->flag_word1 &= ~SRL::kClearedAnimFlags;
  if (!q->controller) return;
  SRL::GiveTo(q, a);
  // Both assist blocks start afresh; the player the user takes keeps the
  // restart mark as in a slot switch.
  Anim_ResetControlAssist(q, 1);
  Anim_ResetControlAssist(a, 0);
}

void CourtEval_RefreshControl() {
  GAME_ACTOR* local = SRL::services.local_user_actor ? SRL::services.local_user_actor() : nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (SRL::Human(p) && p != local) TeamAI_RefreshUserPlayers();
}

void CourtEval_SwitchByBallKind(GAME_ACTOR* a) {
  if (!a) return;
  const RULES_STATE* rules = Rules_GetState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t k = GameMode_IsLocalVariant2() ? SRL::kLocalVariantKind : ball ? ball->kind : 0;
  const bool defence = a->team && a->team == rules->defence;
  GAME_ACTOR* target = nullptr;
  if (rules->restart_count_left > 0 && defence) {
    target = Actor_FindNearestTeammateInCone(a, a, 0);
  } else if (k == SRL::kBestKind) {
    CourtEval_SwitchToBest(a);
    return;
  } else if (defence) {
    target = SRL::Ask(SRL::services.defence_candidate, a);
    if (!target) {
      CourtEval_SwitchToBest(a);
      return;
    }
  } else if (!SRL::BallSideKind(k)) {
    target = Actor_FindNearestTeammateInCone(a, a, 0);
    if (target && target == rules->inbounder && GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL)
      target = Actor_FindNearestTeammateInCone(target, target, 0);
  } else {
    target = SRL::Ask(SRL::services.ball_side_teammate, a);
  }
  SRL::GiveTo(target, a);
}
