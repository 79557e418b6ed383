#include "gameplay/teamai/gaze/look_requests.h"

#include <cstdlib>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/players/events/expression_mode.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "engine/input/actor_controller.h"

namespace look_requests_local {
constexpr int32_t kLive = 10;
constexpr float kHalfLine = 60.96f;
constexpr uint32_t kReleasedButton = 0x20u;
constexpr uint32_t kListFollowUp = 0x20u;  // of the state's flag word
constexpr uint32_t kHandsA = 0x380u, kHandsB = 0x70u;
TEAMAI_LOOK_SEAMS seams{};

void Link(GAME_ACTOR* a, const GAZE_MODE* mode, GAME_ACTOR* target, float duration) {
  if (!a || !a->gaze) return;
  TeamAI_SetGazeMode(a, mode);
  a->gaze->linked_actor = target == a ? nullptr : target;
  if (duration > 0.0f) a->gaze->mode_time = GameTimer_GetRootSeconds() + duration;
}

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
}  // namespace look_requests_local

namespace LRL = look_requests_local;

void TeamAI_LookAtActor(GAME_ACTOR* a, GAME_ACTOR* t) { LRL::Link(a, &GAZE_LINKED_ACTOR, t, 0.0f); }

void TeamAI_LookAtBallHolderOrAhead(GAME_ACTOR* a, float duration) {
  if (!a || !a->physics) return;
  GAME_ACTOR* pick = nullptr;
  for (GAME_ACTOR* x = Actor_GetFirstPlayer(); x && !pick; x = Actor_GetNextOfKind(x)) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->holder == x) pick = x;
  }
  if (!pick) {
    int32_t best = 0x8000;
    const int32_t facing = Anim_GetActorFacing(a);
    for (GAME_ACTOR* x = Actor_GetFirstPlayer(); x; x = Actor_GetNextOfKind(x)) {
      if (!x->physics) continue;
      const int32_t diff = std::abs(static_cast<int16_t>(Player_GetAngleTo(a, x) - facing));
      if (diff < best) best = diff, pick = x;
    }
  }
  LRL::Link(a, &GAZE_LINKED_ACTOR_STATE18, pick, duration);
}

void TeamAI_LookAtMatchup(GAME_ACTOR* a, float duration) {
  if (!a) return;
  GAME_ACTOR* t = nullptr;
  const RULES_STATE* rules = Rules_GetState();
  if (a->kind == ACTOR_KIND_PLAYER && a->team) {
    if (a->team == rules->defence) {
      t = Actor_GetOpponent(a);
    } else if (a->team->opponent) {
      for (GAME_ACTOR* d = a->team->opponent->first_player; d && !t; d = Actor_GetNextTeammate(d))
        if (Actor_GetOpponent(d) == a) t = d;
    }
  }
  LRL::Link(a, &GAZE_LINKED_ACTOR, t, duration);
}

void TeamAI_SetAllGazeToAssignmentPoint() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    GAZE_RECORD* g = a->gaze;
    if (!g) continue;
    if (g->mode && g->mode->exit) g->mode->exit(a);
    g->mode_time = 0.0f;
    g->return_mode = g->mode && (g->mode->flags & GAZE_MODE_RESUMABLE) ? g->mode : &GAZE_OFFENCE;
    g->mode = &GAZE_ASSIGNMENT_POINT;
    if (GAZE_ASSIGNMENT_POINT.enter) GAZE_ASSIGNMENT_POINT.enter(a);
    if (g->mode != &GAZE_ASSIGNMENT_POINT) TeamAI_Blink(a);
  }
}

void TeamAI_GlanceAfterContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t allow) {
  if (!a || !b || a->kind != ACTOR_KIND_PLAYER || b->kind != ACTOR_KIND_PLAYER || !a->physics || !b->physics) return;
  if (GameType_GetCurrentStateId() != LRL::kLive) return;
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  const float d = static_cast<float>(Actor_GetAttackDirection(o));
  const bool inside = a->physics->position[2] * d >= LRL::kHalfLine && b->physics->position[2] * d >= LRL::kHalfLine;
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  if (inside && allow && s && Player_GetRating(s, 10) >= 0) {
    const bool fast_break = a->team && a->team->control && a->team->control->phase == TEAM_COACH_PHASE_FAST_BREAK;
    if (fast_break || LRL::Random() < 0.5f) {
      const int32_t base = Anim_GetActorFacing(a) + (d > 0.0f ? 0 : -0x8000);
      const int16_t side = static_cast<int16_t>(base - Player_GetAngleTo(a, b));
      TeamAI_SetGazeMode(a, side < 0 ? &GAZE_GLANCE_SIDE2 : &GAZE_GLANCE_SIDE1);
    }
  }
  TeamAI_SetGazeMode(b, &GAZE_ASSIGNMENT_HEAD);
}

int32_t TeamAI_ReturnToTeamGaze(GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!a || (ball && ball->holder == a) || a->kind != ACTOR_KIND_PLAYER) return 0;
  TeamAI_SetGazeMode(a, a->team && a->team == Rules_GetState()->offence ? &GAZE_OFFENCE : &GAZE_DEFENCE);
  return 1;
}

int32_t TeamAI_IsGlancing(const GAME_ACTOR* a) {
  const GAZE_RECORD* g = a ? a->gaze : nullptr;
  return g && (g->mode == &GAZE_GLANCE_SIDE1 || g->mode == &GAZE_GLANCE_SIDE2) ? 1 : 0;
}

void TeamAI_SetLookSeams(const TEAMAI_LOOK_SEAMS* seams) { LRL::seams = seams ? *seams : TEAMAI_LOOK_SEAMS{}; }
const TEAMAI_LOOK_SEAMS& TeamAI_GetLookSeams() { return LRL::seams; }

void TeamAI_ExitBehaviourRestoreInput(GAME_ACTOR* a) {
  if (!a) return;
  ACTOR_CONTROLLER* c = a->controller;
  if (c && (c->buttons & LRL::kReleasedButton)) {
    c->buttons &= ~LRL::kReleasedButton;
    c->stick_magnitude = 0.0f;
  }
  if (a->anim_state) a->anim_state->behavior_hint = 0;
  if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH || a->kind == ACTOR_KIND_SECOND_COACH)
    LRL::Link(a, &GAZE_LINKED_ACTOR, nullptr, 0.0f);
  if (a->kind == ACTOR_KIND_CHEERLEADER) Anim_CloseCaptureRecord(a, 0);
  Player_ChooseExpressionMode(a, 1);
  if (c && a->behavior_stack && a->behavior_stack->saved_control)
    Player_SaveControlInput(c, a->behavior_stack->saved_control);
}

void TeamAI_ReleaseExpressionHold(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
  if (r) r->hold_until = 0.0f;
  Player_ChooseExpressionMode(a, 0);
  Anim_CloseCaptureRecord(a, EXPRESSION_CAPTURE_CHANNEL);
}

void TeamAI_ToggleHolderMood(GAME_ACTOR* a) {
  if (!a || !Rules_FindBallInList(a, nullptr)) return;
  EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
  const uint32_t flags = a->anim_player ? a->anim_player->clip_word : 0u;
  // Each hand group sets the phase flag (word 0 of the record's two) to its
  // value; only a change shows the mood again.
  int32_t phase = -1;
  if (flags & LRL::kHandsA) phase = 0;
  else if (flags & LRL::kHandsB) phase = 1;
  if (phase < 0) {
    Player_ChooseExpressionMode(a, 0);
    return;
  }
  if (!r) return;
  if (r->phase_flags[0] != phase) {
    r->phase_flags[0] = phase;
    TeamAI_SwitchExpression(EXPR_MOOD, a);
  } else {
    r->snapshot = a->anim_state ? a->anim_state->desc : nullptr;
  }
}

void TeamAI_PlayListExpression(GAME_ACTOR* a) {
  if (!a) return;
  if (a->anim_state && (a->anim_state->flag_word & LRL::kListFollowUp) && LRL::seams.Anim_RunFollowUp)
    LRL::seams.Anim_RunFollowUp(a);
  if (LRL::seams.Rules_RunActorHook) LRL::seams.Rules_RunActorHook(a);
  TeamAI_SwitchExpression(EXPR_LIST, a);
  if (LRL::seams.Behavior_RunFollowUp) LRL::seams.Behavior_RunFollowUp(a);
}
