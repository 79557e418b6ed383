/*
 * Gives dives that failed earlier another try on later calls, using retry slots fetched from the
 * animation module, and then handles fresh dive requests. The other entry points in it are empty
 * or return 0.
 */
#include "gameplay/ball/ball_frame_checks.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/ball/game_ball.h"
#include "league/game_mode/settings/game_settings.h"

void Ball_UpdateCatchWindows() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ANIM_PAIR_RETRY_SLOT* slots = Anim_GetPairRetrySlots();
  if (!ball || ball->holder || GameMode_IsLocalVariant2()) {
    for (int32_t i = 0; i < ANIM_PAIR_RETRY_SLOTS; ++i) slots[i] = ANIM_PAIR_RETRY_SLOT{};
    return;
  }
  for (int32_t i = 0; i < ANIM_PAIR_RETRY_SLOTS; ++i) {
    GAME_ACTOR* actor = slots[i].actor;
    if (!actor) continue;
    // The deadline is copied before the try and written back after a failure, so a try that
    // rewrites the slot cannot lengthen its window.
    const float deadline = slots[i].deadline;
    // At exactly the deadline the slot still gets an ordinary try, because the comparison is
    // strict.
    if (GameTimer_GetRoot()->timer.value > deadline) {
      // The window has closed: one last try that clamps the slide.
      Anim_TryDiveForBall(actor, ball, 1);
      slots[i] = ANIM_PAIR_RETRY_SLOT{};
    } else if (Anim_TryDiveForBall(actor, ball, 0)) {
      slots[i] = ANIM_PAIR_RETRY_SLOT{};
    } else {
      slots[i].deadline = deadline;
    }
  }
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->requested_move == 117) Anim_TryDiveForBall(a, ball, 0);
}
void Ball_CheckPassInterception() {}
void TeamAI_AssistHumanDefenders() {}
int32_t Ball_PassesHandOverCheck(const GAME_BALL*) { return 0; }
