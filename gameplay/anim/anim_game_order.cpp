#include "gameplay/anim/anim_game_order.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/game_timer.h"

namespace anim_game_order_local {
constexpr uint32_t kLatchedButtons[2] = {1u << 0, 1u << 2};
constexpr float kLatchSeconds = 0.083333336f;  // 1/12 s
}  // namespace anim_game_order_local

void Anim_InitSignatureTables(KZHEAPINTERFACE*) {}
void Anim_AssignSignatureStyles() {}
void Anim_StartSecondCoachAnimations() {}
void Anim_StartCoachAnimations() {}
void Anim_StartCheerleaders() {}
void Anim_StartMascots() {}
void Anim_ResolveCameraOperatorAnimations() {}
void Anim_StartMopBoyIdle() {}
void Anim_StartSpectatorIdle() {}
void Anim_StartPracticeOption3() {}

void Anim_LatchButtons() {
  const float now = GameTimer_GetRootSeconds();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACTOR_CONTROLLER* c = p->controller;
    ANIM_STATE* s = p->anim_state;
    if (!c || !s) continue;
    for (int32_t i = 0; i < 2; ++i) {
      const uint32_t bit = anim_game_order_local::kLatchedButtons[i];
      float& latch = s->button_latch[i];
      if (c->buttons & bit) {
        if (latch <= 0.0f) latch = now;
      } else if (latch > 0.0f && now - latch < anim_game_order_local::kLatchSeconds) {
        // A latch time of 0 means no press: without the test every button
        // would read pressed during the first 1/12 s of a game.
        c->buttons |= bit;
      } else {
        latch = 0.0f;
      }
    }
  }
}

void Anim_UpdateAllChoices() {}
// The joint-height contact tests and the moving and idle timers of the
// pass belong to modules not built yet.
void Anim_StepAllActors() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->anim_state) continue;
    if (a->anim_state->pre_update_hook) a->anim_state->pre_update_hook(a);
    Anim_StepActor(a);
  }
}
