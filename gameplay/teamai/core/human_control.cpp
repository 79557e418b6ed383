#include "gameplay/teamai/core/human_control.h"

#include "engine/input/actor_controller.h"
#include "engine/input/match_input.h"
#include "engine/input/user_input.h"
#include "engine/time/timer.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state_row.h"
#include "gameplay/anim/state/control_assist.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/game_state/switch_requests.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/multianim/passes/pass_watch.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/players/order/control_focus.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

int32_t TeamAI_BothSidesHuman = 0;

namespace human_control_local {

constexpr int32_t kLiveState = 10;
constexpr int32_t kInboundState = 8;
constexpr uint32_t kKeptButtons = 0xff901140u;
constexpr uint32_t kCameraHold = 0x10000u;
constexpr uint32_t kTeamInput = 0x20000u;
constexpr uint32_t kHumanAssist = 0x100000u;
constexpr uint32_t kNotAssist = 0x40u | 0x80u | kHumanAssist;
constexpr uint32_t kSwitchLocked = 0x1000u;
constexpr uint32_t kAssistButtons = 0x1c0u;

bool Human(const ACTOR_CONTROLLER* c) { return c && c->user_slot != -1; }
int32_t LockedSlot(const ACTOR_CONTROLLER* c) { return Human(c) ? GameMode_GetUserRole(c->user_slot) : 0; }

void SetMove(ACTOR_CONTROLLER* c, int32_t move) {
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
}

// Move 118 from a user who may not switch becomes 97.
void ApplySwitchLock(ACTOR_CONTROLLER* c) {
  if (c->requested_move != 118) return;
  if (LockedSlot(c) == 0 && !Controller_IsUserInputHeld(c->user_slot) && !(c->buttons & kSwitchLocked)) return;
  SetMove(c, 97);
  Actor_ApplyMoveLocks(c);
}

// A human keeps mode 6 only while the ball's deflection or its holder's
// paired state concerns him.
bool KeepsMode6(const GAME_ACTOR* p) {
  if (GameMode_IsLocalVariant2()) return false;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return false;
  if (ball->state == 5 && ball->receiver == p) return true;
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  if (!holder || !(Anim_GetStateRowFlags(holder) & 0x20000u)) return false;
  return holder == p || MultiAnim_GetPartnerActor(holder) == p;
}

// Steps 1 to 5 of the switch-request pass for one player.
void HandleSwitchRequest(GAME_ACTOR* p) {
  ACTOR_CONTROLLER* c = p->controller;
  if ((c->buttons & CONTROL_BUTTON_SWITCHED) || GameType_TestRuleBit(2, 10) ||
      CourtEval_IsDrillFlagSet(DRILL_FLAG_NO_PLAYER_SWITCH) || Player_IsPlayType4Variant1() ||
      GameMode_IsLocalVariant2())
    return;
  const bool human = Human(c);
  const bool may_switch = !(human && LockedSlot(c) != 0 && TeamAI_BothSidesHuman == 1);
  const int32_t move = c->requested_move;
  if (move >= 105 && move <= 109) {
    GAME_ACTOR* target = Player_FindBySlot(p->team, move - 104);
    const bool ok = target && target != p && !(target->flags & 0x3u) && target->controller &&
                    !Human(target->controller) && may_switch &&
                    !(target == Rules_GetBallHolder() && GameType_GetCurrentStateId() == kInboundState);
    if (!ok) {
      SetMove(c, 0);
      return;
    }
    if (human) MultiAnim_NoteUserSwitch(p);
    Anim_ResetControlAssist(p, 0);
    Anim_ResetControlAssist(target, 1);
    c->buttons &= ~0x80u;
    TeamAI_HandOverControl(target, p);
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) Actor_RefreshControlMode(q);
  } else if (move == 118 || move == 120) {
    if (LockedSlot(c) != 0) return;
    if (human) MultiAnim_NoteUserSwitch(p);
    CourtEval_SwitchByBallKind(p);
  } else if (move == 119 && may_switch) {
    if (human) MultiAnim_NoteUserSwitch(p);
    CourtEval_SwitchToBest(p);
  }
}

void UpdatePlayer(GAME_ACTOR* p, uint32_t ball_buttons, bool camera_hold) {
  ACTOR_CONTROLLER* c = p->controller;
  c->buttons = (c->buttons & kKeptButtons) | ball_buttons;
  if (GameType_GetCurrentStateId() == kLiveState) c->assist_flags &= ~0x2u;
  if (camera_hold) {
    if (!(c->assist_flags & kCameraHold)) {
      c->assist_flags |= kCameraHold;
      c->buttons = 0;
      c->stick_magnitude = 0.0f;
    }
  } else {
    c->assist_flags &= ~kCameraHold;
  }
  const int32_t team = p->team ? p->team->side_index : -1;
  if (Player_GetTeamInputFlag(team)) c->assist_flags |= kTeamInput;
  else c->assist_flags &= ~kTeamInput;
  if (c->mode == 6 && (!Human(c) || !KeepsMode6(p))) {
    Actor_RefreshControlMode(p);
    Controller_ClearUserInputWord2(c);
  }
  if (!Human(c)) return;
  if (c->assist_flags & ~kNotAssist) {
    // The computer plays him: the user's input counts only for switching
    // (and, with the team input flag, for moves 100 and 124).
    PLAYER_CONTROL_INPUT before;
    Player_SaveControlInput(c, &before);
    if (c->mode == 0) Actor_RefreshControlMode(p);
    Controller_RunUserControl(c->user_slot);
    Actor_ApplyMoveLocks(c);
    ApplySwitchLock(c);
    HandleSwitchRequest(p);
    c->buttons &= ~CONTROL_BUTTON_SWITCHED;
    const int32_t move = c->requested_move;
    const bool keep = (move >= 105 && move <= 109) || ((c->assist_flags & kTeamInput) && (move == 100 || move == 124));
    if (!keep) {
      const uint32_t pressed = c->buttons & kAssistButtons;
      Player_RestoreControlInput(c, &before);
      c->buttons = (c->buttons & ~kAssistButtons) | pressed;
    }
  } else {
    if (c->mode == 0) Actor_RefreshControlMode(p);
    Controller_RunUserControl(c->user_slot);
    Actor_SteerStickAtBoundary(p);
    Actor_ApplyMoveLocks(c);
    ApplySwitchLock(c);
    if ((c->assist_flags & kHumanAssist) && c->requested_move) {
      c->assist_flags &= ~kHumanAssist;
      Anim_ResetControlAssist(p, 0);
    }
  }
}

}  // namespace human_control_local

namespace HCL = human_control_local;

uint32_t TeamAI_GetBallStateButtons() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || GameMode_IsLocalVariant2()) return 0;
  const int32_t s = ball->state;
  uint32_t bits = 0;
  if (s == 2 || s == 7 || s == 8) bits |= CONTROL_BUTTON_BALL_CATCHABLE;
  if ((s == 2 || s == 3 || s == 4 || s == 7 || s == 8 || s == 9) && !(ball->flags & 1u)) bits |= CONTROL_BUTTON_BALL_UNHELD;
  return bits;
}

void TeamAI_UpdateHumanControl() {
  const uint32_t ball_buttons = TeamAI_GetBallStateButtons();
  int32_t humans[2] = {0, 0};
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!p->controller) continue;
    p->controller->requested_move = 0;
    if (HCL::Human(p->controller) && p->team && (p->team->side_index == 0 || p->team->side_index == 1))
      ++humans[p->team->side_index];
  }
  TeamAI_BothSidesHuman = humans[0] >= 1 && humans[1] >= 1 && humans[0] + humans[1] >= 3 ? 1 : 0;
  const TEAMAI_CONTROL_SERVICES& sv = TeamAI_GetControlServices();
  const bool camera_hold = GameType_GetCurrentStateId() == HCL::kInboundState &&
                           !(sv.is_gameplay_camera_active && sv.is_gameplay_camera_active());
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!p->controller) continue;
    HCL::UpdatePlayer(p, ball_buttons, camera_hold);
    p->controller->buttons &= ~(CONTROL_BUTTON_BALL_CATCHABLE | CONTROL_BUTTON_BALL_UNHELD);
  }
}

void TeamAI_ProcessSwitchRequests() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!p->controller) continue;
    HCL::HandleSwitchRequest(p);
    p->controller->buttons &= ~CONTROL_BUTTON_SWITCHED;
  }
}

void TeamAI_StepActorPresentation(float dt, float raw_frame_time) {
  const TEAMAI_CONTROL_SERVICES& sv = TeamAI_GetControlServices();
  // The counter's ticks per second, as the platform clock gives them.
  const int64_t frequency = static_cast<int64_t>(Util_TimerFrequency);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    const int32_t k = a->kind;
    if (k != ACTOR_KIND_PLAYER && k != ACTOR_KIND_BENCH && k != ACTOR_KIND_COACH && k != ACTOR_KIND_SECOND_COACH &&
        k != ACTOR_KIND_GAME_TYPE_B)
      continue;
    if (TeamAI_GetExpressionRecord(a)) TeamAI_StepActorExpression(a, dt);
    void* object = sv.fixed_rate_object ? sv.fixed_rate_object(a) : nullptr;
    if (object && !(sv.is_fixed_rate_paused && sv.is_fixed_rate_paused(object)) && sv.advance_fixed_rate)
      sv.advance_fixed_rate(object, static_cast<int64_t>(static_cast<double>(frequency) * raw_frame_time));
  }
}
