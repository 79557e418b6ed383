#include "gameplay/ball/contact/ball_ai_routines.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/rules/court/attack_phase.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_ai_routines_local {
BALL_AI_ROUTINE_SEAMS seams = {};
struct CONTEST_KIND {
  int32_t kind;
  float value;
  float seconds;
};
constexpr CONTEST_KIND kKinds[] = {{2, 0.5f, 1.0f}, {3, 0.5f, 0.25f}, {5, 0.65f, 0.8f}, {7, 0.5f, 0.3f}};
}  // namespace ball_ai_routines_local

namespace BARL = ball_ai_routines_local;

void Ball_SetAiRoutineSeams(const BALL_AI_ROUTINE_SEAMS* seams) { BARL::seams = seams ? *seams : BALL_AI_ROUTINE_SEAMS{}; }
const BALL_AI_ROUTINE_SEAMS& Ball_GetAiRoutineSeams() { return BARL::seams; }

void Ball_StartShotContest(GAME_ACTOR* actor, int32_t kind, int32_t slot) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (!ai) return;
  const float now = GameTimer_GetRootSeconds();
  if (kind == 1) {
    ai->contest_value = std::fmax(ai->contest_value, 0.0f);
    float seconds = BALL_CONTEST_BONUS_TIME;
    if (BARL::seams.contest_slot && BARL::seams.contest_slot(actor, slot, &seconds)) {
      ai->contest_value += BALL_CONTEST_BONUS;
      ai->contest_until = now + seconds;
    }
  }
  for (const BARL::CONTEST_KIND& k : BARL::kKinds)
    if (k.kind == kind) {
      ai->contest_value = k.value;
      ai->contest_until = now + k.seconds;
    }
  ai->contest_kind = kind;
  if (BARL::seams.TeamAI_OnShotContest) BARL::seams.TeamAI_OnShotContest(actor, kind);
}

int32_t Ball_PlayBumpReaction(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t angle) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  const int32_t c = Anim_GetStateCategory(actor);
  if ((c >= 0x2c && c <= 0x2e) || c == 0x38 || c == 0x39) return 0;
  const float* v = actor->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (speed > BALL_BUMP_REACTION_SPEED * actor->scale) return 0;
  Anim_ResetBlendChannel(&actor->physics->blend_channel);
  if (actor->controller) actor->controller->requested_move = actor->controller->move_arg = 0;
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  // Without an installed bump state the ball layer's own takes the turn.
  uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memset(block, 0x4e, sizeof(block));
  const BALL_BUMP_PARAMS p = {(actor->physics->facing - angle) & 0xffff, 0, 0.0f, 0};
  std::memcpy(block, &p, sizeof(p));
  MultiAnim_SwitchAnimState(actor, s.bump_state ? s.bump_state : &BALL_BUMP_STATE, block);
  if (s.Actor_PlayVibration) {
    s.Actor_PlayVibration(actor, 1);
    if (other) s.Actor_PlayVibration(other, 1);
  }
  return 1;
}

int32_t Ball_ReactToLooseBall(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !ball) return 0;
  if (Rules_IsHalfCourtGame() && ball->state == 5 && ball->receiver == actor) return 0;
  const BALL_AI_ROUTINE_SEAMS& s = ball_ai_routines_local::seams;
  const BEHAVIOR_DESC* idle = s.Behavior_GetIdleRow ? s.Behavior_GetIdleRow(actor) : nullptr;
  if (idle && s.loose_ball_watcher && !Behavior_IsTopRow(actor, s.loose_ball_watcher)) Behavior_Push(actor, idle);
  if (GameMode_IsLocalVariant2()) return 0;
  if (ball->state != 0 && ball->state != 2 && ball->state != 7) return 0;
  return Rules_TryChaseLooseBall(actor, ball, 5);
}
