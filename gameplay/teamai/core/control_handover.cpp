#include "gameplay/teamai/core/control_handover.h"

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/control_assist.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/courteval/game_state/switch_requests.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_watch.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/players/order/control_focus.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/user_setup.h"

PLAYERDATA* TeamAI_FirstLockedPlayer[TEAMAI_CONTROL_USERS] = {};
GAME_ACTOR* TeamAI_LastSwitchTarget[2] = {};

namespace control_handover_local {

constexpr int32_t kBrokenPlay = 6;
constexpr int32_t kLiveState = 10;

TEAMAI_CONTROL_SERVICES services = {};

bool Human(const ACTOR_CONTROLLER* c) { return c && c->user_slot != -1; }
bool ValidUser(int32_t user) { return user >= 0 && user < TEAMAI_CONTROL_USERS; }

void NoteLastTarget(GAME_ACTOR* a) {
  if (a && a->team && (a->team->side_index == 0 || a->team->side_index == 1)) TeamAI_LastSwitchTarget[a->team->side_index] = a;
}

// Step 4 and 5 of the hand-over for one player.
void SettleControl(GAME_ACTOR* p) {
  ACTOR_CONTROLLER* c = p->controller;
  if (!Human(c)) {
    c->stick_magnitude = 0.0f;
    c->stick_angle = 0;
    c->buttons = 0;
    return;
  }
  c->buttons &= ~0x1000u;
  c->assist_flags &= ~(0x100000u | 0x8000u);
}

void FollowLock(GAME_ACTOR* p) {
  const int32_t user = p->controller->user_slot;
  if (!Human(p->controller) || !ValidUser(user) || GameMode_GetUserRole(user) == 0) return;
  GameMode_SetUserRole(user, Actor_GetCourtSlot(p));
  if (!TeamAI_FirstLockedPlayer[user]) TeamAI_FirstLockedPlayer[user] = Actor_GetPlayerRow(p);
}

}  // namespace control_handover_local

namespace CHL = control_handover_local;

void TeamAI_SetControlServices(const TEAMAI_CONTROL_SERVICES* services) {
  CHL::services = services ? *services : TEAMAI_CONTROL_SERVICES{};
}
const TEAMAI_CONTROL_SERVICES& TeamAI_GetControlServices() { return CHL::services; }

void TeamAI_ResetControlHandOver() {
  for (PLAYERDATA*& p : TeamAI_FirstLockedPlayer) p = nullptr;
  TeamAI_LastSwitchTarget[0] = TeamAI_LastSwitchTarget[1] = nullptr;
}

void TeamAI_HandOverControl(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (GameType_TestRuleBit(2, 10)) return;
  if (!a || !b || a == b || !a->controller || !b->controller) return;
  ACTOR_CONTROLLER* ca = a->controller;
  ACTOR_CONTROLLER* cb = b->controller;
  Controller_SwapUserInputs(ca, cb);
  // The control states change hands; each player keeps the move he requested.
  PLAYER_CONTROL_INPUT input_a, input_b;
  Player_SaveControlInput(ca, &input_a);
  Player_SaveControlInput(cb, &input_b);
  input_b.requested_move = input_a.requested_move;
  input_a.requested_move = cb->requested_move;
  Player_RestoreControlInput(ca, &input_b);
  Player_RestoreControlInput(cb, &input_a);
  const int32_t user_a = ca->user_slot;
  ca->user_slot = cb->user_slot;
  cb->user_slot = user_a;
  CHL::SettleControl(a);
  CHL::SettleControl(b);
  CHL::FollowLock(a);
  CHL::FollowLock(b);
  if (GameType_GetCurrentStateId() == CHL::kLiveState && CHL::Human(ca) && !CHL::Human(cb))
    TeamAI_OnPlayerReleasedToAI(b, a);
  if (CHL::services.record_game_event) CHL::services.record_game_event(TEAMAI_ONLINE_HAND_OVER, a, b);
  Player_NoteControlFocus(a, b);
  const float now = GameTimer_GetRootSeconds();
  for (GAME_ACTOR* p : {a, b}) {
    if (!CHL::Human(p->controller) || !p->anim_state) continue;
    p->anim_state->taken_over_time = now;
    p->anim_state->taken_over_values[0] = p->anim_state->taken_over_values[1] = 0;
  }
}

void TeamAI_HandOverAndReset(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (!a || !b) return;
  Actor_RefreshControlMode(a);
  TeamAI_HandOverControl(a, b);
  CHL::NoteLastTarget(a);
  Anim_ResetControlAssist(a, 1);
  Anim_ResetControlAssist(b, 0);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p != a) Actor_RefreshControlMode(p);
}

void TeamAI_SwitchUserToReceiver(GAME_ACTOR* receiver, GAME_ACTOR* candidate) {
  TeamAI_HandOverAndReset(receiver, candidate);
}

void TeamAI_GiveMatchedDefenderToUser(GAME_ACTOR* x) {
  const TEAM_GAME_RECORD* defence = x && x->team ? x->team->opponent : nullptr;
  if (!defence) return;
  GAME_ACTOR* d = defence->first_player;
  while (d && Actor_GetOpponent(d) != x) d = Actor_GetNextTeammate(d);
  if (!d || !d->controller || CHL::Human(d->controller)) return;
  GAME_ACTOR* h = defence->first_player;
  while (h && (h == d || !CHL::Human(h->controller) || !Actor_CanUserTakeControl(h->controller, d)))
    h = Actor_GetNextTeammate(h);
  if (!h) return;
  TeamAI_HandOverControl(d, h);
  CHL::NoteLastTarget(d);
  Anim_ResetControlAssist(h, 0);
  Anim_ResetControlAssist(d, 1);
}

void TeamAI_OnPlayerReleasedToAI(GAME_ACTOR* p, GAME_ACTOR* q) {
  if (!p || !q) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR *passer = nullptr, *receiver = nullptr;
  if (ball && ball->holder == q && ball->state_time == GameTimer_GetRootSeconds() && ball->receiver == p &&
      MultiAnim_GetPendingPass(&passer, &receiver) && passer == q && receiver == p) {
    Behavior_ClearStack(p);
    CourtEval_RollAfterPass(p);
    return;
  }
  const TeamCoachRecord* play = p->team ? p->team->control : nullptr;
  if (!play || play->phase != CHL::kBrokenPlay) return;
  // A drill that replaces the game logic keeps the stack, except drill 19.
  if (CourtEval_IsDrillFlag100Clear() && CourtEval_GetDrillOptionWord() != 19) return;
  Behavior_ClearStack(p);
}
