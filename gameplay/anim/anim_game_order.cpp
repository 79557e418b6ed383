#include "gameplay/anim/anim_game_order.h"

void Anim_StartSecondCoachAnimations() {}
void Anim_StartCoachAnimations() {}
void Anim_ResolveCameraOperatorAnimations() {}
void Anim_StartMopBoyIdle() {}
void Anim_StartSpectatorIdle() {}
void Anim_StartPracticeOption3() {}

void Anim_UpdateAllChoices() {}
// The foot flags, the joint-height contact tests and the stick timers of
// the pass belong to modules not built yet. Until the on-court player pass
// steps the players (Anim_UpdateAllChoices steps none yet), this pass
// steps them too.
void Anim_StepAllActors() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->anim_state) continue;
    if (a->anim_state->pre_update_hook) a->anim_state->pre_update_hook(a);
    Anim_StepActor(a);
  }
}
