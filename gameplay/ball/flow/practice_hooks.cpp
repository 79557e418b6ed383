#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/ball/flow/practice_hooks.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace practice_hooks_local {

BALL_PRACTICE_STATE state = {{BALL_PRACTICE_TIMER_IDLE, BALL_PRACTICE_TIMER_IDLE, BALL_PRACTICE_TIMER_IDLE,
                              BALL_PRACTICE_TIMER_IDLE, BALL_PRACTICE_TIMER_IDLE},
                             0};
constexpr int32_t kDropped = 7;
constexpr int32_t kReleased = 8;
constexpr int32_t kTeamPlayers = 5;

bool Inactive(const GAME_ACTOR* a) { return a && (a->flags & ACTOR_FLAG_SKIP); }
bool IsUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1; }
template <typename F>
void ForBalls(F f) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) f(b);
}
void ReleaseInactiveHolders(int32_t release_state) {
  ForBalls([release_state](GAME_BALL* b) {
    if (Inactive(b->holder)) Ball_ReleaseFromHolder(b, release_state);
  });
}
int32_t NotInPlay(const TEAM_GAME_RECORD* team) {
  int32_t active = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->team == team && !Inactive(a)) ++active;
  return active >= kTeamPlayers ? 0 : kTeamPlayers - active;
}

}  // namespace practice_hooks_local

namespace PHL = practice_hooks_local;

BALL_PRACTICE_STATE* Ball_GetPracticeState() { return &PHL::state; }

void Ball_PublishTeamRecords() {
  GameMode_SetHomeVacantPlaces(PHL::NotInPlay(Player_GetTeamGameRecord(0)));
  GameMode_SetAwayVacantPlaces(PHL::NotInPlay(Player_GetTeamGameRecord(1)));
}

void Ball_SetUpPracticeBalls() {
  for (float& t : PHL::state.timers) t = BALL_PRACTICE_TIMER_IDLE;
  PHL::state.hold = 1;
  Ball_PublishTeamRecords();
  PHL::ForBalls([](GAME_BALL* b) {
    if (b->holder && !PHL::IsUser(b->holder)) Ball_ReleaseFromHolder(b, PHL::kDropped);
  });
  // The free balls by index.
  GAME_BALL* balls[BALL_MAX_COUNT] = {};
  PHL::ForBalls([&balls](GAME_BALL* b) {
    if (b->index >= 0 && b->index < BALL_MAX_COUNT) balls[b->index] = b;
  });
  int32_t next = 0;
  const auto free_ball = [&balls, &next]() -> GAME_BALL* {
    while (next < BALL_MAX_COUNT && (!balls[next] || balls[next]->holder)) ++next;
    return next < BALL_MAX_COUNT ? balls[next++] : nullptr;
  };
  GAME_BALL* first = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!PHL::IsUser(a) || Actor_IsHoldingBall(a)) continue;
    GAME_BALL* b = free_ball();
    if (!b) break;
    Rules_GiveBallToActor(b, a);
    if (!first) {
      first = b;
      if (a->team && Rules_GetState()->offence != a->team) Rules_ChangePossession();
    }
  }
  // The balls nobody got wait on the side line, the first level with the
  // offence's free-throw area and each next one 152.4 cm further.
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  GAME_BALL* current = Ball_GetCurrentBall();
  int32_t k = 0;
  for (GAME_BALL* b = free_ball(); b; b = free_ball(), ++k) {
    Ball_SetCurrentBall(b);
    const float spot[4] = {BALL_PRACTICE_RACK_X, Ball_GetRadius(),
                           d * (BALL_PRACTICE_RACK_Z + BALL_PRACTICE_RACK_STEP * static_cast<float>(k)), 1.0f};
    Ball_PlaceLooseAt(spot);
  }
  // The first user's ball is the one in play.
  Ball_SetCurrentBall(first ? first : current);
}

void Ball_PracticeFreeShoot() {
  Ball_PublishTeamRecords();
  PHL::ReleaseInactiveHolders(PHL::kReleased);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->ai_record) a->ai_record->ai_flags |= BALL_PRACTICE_AI_FLAG;
  const float now = GameTimer_GetRootSeconds();
  PHL::ForBalls([now](GAME_BALL* b) {
    if (b->index < 0 || b->index >= BALL_PRACTICE_BALLS) return;
    float& timer = PHL::state.timers[b->index];
    ACTOR_CONTROLLER* c = b->holder ? b->holder->controller : nullptr;
    if (!b->holder) {
      timer = BALL_PRACTICE_TIMER_IDLE;
      return;
    }
    Ball_SetCurrentBall(b);
    if (!c || !(c->assist_flags & BALL_PRACTICE_HOLD_FLAG) || (c->assist_flags & BALL_PRACTICE_KEEP_FLAG)) {
      timer = BALL_PRACTICE_TIMER_IDLE;
      return;
    }
    if (timer < 0.0f) {
      timer = now;
    } else if (now - timer >= BALL_PRACTICE_HOLD_SECONDS) {
      c->assist_flags &= ~BALL_PRACTICE_HOLD_FLAG;
      timer = BALL_PRACTICE_TIMER_IDLE;
    }
  });
}

void Ball_PracticeClearCourt() {
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!PHL::Inactive(a) || !a->physics || a->kind != ACTOR_KIND_PLAYER) continue;
    const float dx = BALL_PRACTICE_AWAY - a->physics->position[0];
    const float dz = d * BALL_PRACTICE_AWAY - a->physics->position[2];
    if (dx == 0.0f && dz == 0.0f) continue;
    Actor_WarpBy(a, dx, dz);
  }
  PHL::ReleaseInactiveHolders(PHL::kDropped);
}

void Ball_PracticeDropBalls() {
  Ball_PublishTeamRecords();
  PHL::ReleaseInactiveHolders(PHL::kDropped);
}

void Ball_PracticeActorGate(GAME_ACTOR* actor, int32_t argument) {
  if (!actor) return;
  const int32_t option = GameMode_GetPlayTypeOption();
  bool open = GameMode_GetPlayType() == 3 && (option == 1 || option == 2 || option == 4);
  if (!open) {
    const GAME_BALL* ball = Ball_GetActorBall(actor);
    const int32_t category = Anim_GetStateCategory(actor);
    open = ball && ((ball->flags & BALL_PRACTICE_COUNTING_FLAG) || category == 10 || category == 11);
  }
  if (open) Player_DispatchEventHook(actor, BALL_PRACTICE_GATE_EVENT, argument);
}
