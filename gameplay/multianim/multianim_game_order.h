// What the game start and the per-frame gameplay step ask of the multi-actor
// animations before they exist. The records that callers read back are kept
// for real: the tuning data found at game start, the pairing reference (the
// actor the one-on-one swap retargets), the five-word press-break state and
// the multi-actor countdown. The module resets clear the multi-actor state
// that already exists (restart flag and ball prediction, the reaction
// requests, the players' two-actor partners); the per-frame pass frees the
// reaction-request pool, and every actor's previous physics position
// becomes its current one. No multi-actor play, practice drill or
// press-break camera exists yet, so the other calls do nothing. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The five words of the press-break state; the game start clears them and
// sets the first to 1.
struct MULTIANIM_PRESS_BREAK_STATE {
  int32_t words[5];
};
static_assert(sizeof(MULTIANIM_PRESS_BREAK_STATE) == 20, "the press-break state is five words");

// Game start.
// The data of the multi-actor tuning resource, null when the package holds
// none.
void MultiAnim_SetTuningData(const void* data);
const void* MultiAnim_GetTuningData();
void MultiAnim_ResetState();
void MultiAnim_ResetGameState();
void MultiAnim_ClearPairingReference();
void MultiAnim_SetPairingReference(GAME_ACTOR* actor);
GAME_ACTOR* MultiAnim_GetPairingReference();
void MultiAnim_ResetPressBreakState();
MULTIANIM_PRESS_BREAK_STATE* MultiAnim_GetPressBreakState();
void MultiAnim_StartPracticeOption1();
void MultiAnim_StartPracticeOption2();
void MultiAnim_StartPracticeOption4();
// Options 5, 6 and any other value.
void MultiAnim_StartPractice(int32_t option);

// Per frame.
void MultiAnim_SavePreviousPhysicsStates();
void MultiAnim_UpdateOffenceRequests();
void MultiAnim_UpdatePlayerStates();
void MultiAnim_UpdatePairing();
void MultiAnim_UpdatePressBreakCamera(float dt);
// The countdown moves down by dt in every frame; nothing stops it at 0.
void MultiAnim_StepCountdown(float dt);
void MultiAnim_SetCountdown(float seconds);
float MultiAnim_GetCountdown();
