// The rules module's exit and finish operations of nine animation states:
// where an actor leaves a scripted, contact or restart situation, its
// collision, script, replay and channel bookkeeping goes back to plain
// play. The members share their steps: R restore the model scale and the
// collision radii, C cut the contact chain and reset the collision flags
// and contact words, S stop the named script, P pin the behaviour stack's
// top, X the common exit, Q(n) report the replay capture record of channel
// n by the actor's capture kind (the animation exits' Anim_CloseCaptureRecord:
// on-court player 1, bench 2, kind 4 -> 3, 7 -> 4, 6 -> 5, others nothing).
// Restoring the contact state is the animation code's
// Anim_RestoreContactState. Services not in the program come through
// RULES_STATE_EXIT_SEAMS (null: nothing, a null query 0). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct RULES_STATE_EXIT_SEAMS {
  void (*MultiAnim_RemoveFromChain)(int32_t group, GAME_ACTOR* actor);
  void (*Script_SetGlobalNumber)(int32_t index, float value);
  void (*ScriptBind_RaiseGameEventEx)(int32_t id, GAME_ACTOR* actor);
  void (*Rules_AwardChannelToActorUser)(int32_t channel, GAME_ACTOR* actor);
  void (*Player_ResetPendingEvents)();
  // The pair's animations switched with the defence's member first.
  void (*Anim_SwitchPairAnimations)(GAME_ACTOR* defence, GAME_ACTOR* offence);
  // The seconds the current offence has had the ball in live play.
  float (*Rules_GetOffenceLivePossessionTime)();
};
void Rules_SetStateExitSeams(const RULES_STATE_EXIT_SEAMS* seams);  // copied; null: all empty
const RULES_STATE_EXIT_SEAMS& Rules_GetStateExitSeams();

// R and C alone.
void Rules_RestoreCollision(GAME_ACTOR* actor);
void Rules_ClearContact(GAME_ACTOR* actor);

void Rules_OnExitStateCat77(GAME_ACTOR* actor);
void Rules_OnExitStateCat0(GAME_ACTOR* actor);
void Rules_OnExitStateCat1(GAME_ACTOR* actor);
void Rules_OnExitStateCat65(GAME_ACTOR* actor);
void Rules_OnFinishStateCat1(GAME_ACTOR* actor);
void Rules_OnExitStateCat1B(GAME_ACTOR* actor);
void Rules_OnExitStateCat46(GAME_ACTOR* actor);
void Rules_OnExitStateCat46B(GAME_ACTOR* actor);
void Rules_OnExitStateCat53(GAME_ACTOR* actor);
