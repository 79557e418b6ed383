// The ball module's side of the coached practice: the per-frame update of
// the practice sequence controller (the rules enter its states), the drill
// start the overlay asks for and the players' two sequence notices. The
// overlay's sequence screen is reached through a table the shell fills; a
// null entry does nothing, a null pause query answers "not paused".
// Main thread only.
#pragma once
#include <cstdint>

struct RULES_PRACTICE_SEQUENCE;

struct BALL_SEQUENCE_OVERLAY_SERVICES {
  void (*Overlay_RestartSequence)();
  int32_t (*Overlay_IsSequencePaused)();
  void (*Overlay_ContinueSequence)();
  void (*Overlay_ShowSequenceResult)();
  void (*Overlay_EndSequence)();
};
// The table is copied; null restores the empty one.
void Ball_SetSequenceOverlayServices(const BALL_SEQUENCE_OVERLAY_SERVICES* services);
const BALL_SEQUENCE_OVERLAY_SERVICES& Ball_GetSequenceOverlayServices();

// State 1 tidies the handler's hand bits; 3 and 4 wait for a player of the
// offence ready for the step, then hold in 5; 5 returns to the remembered
// state after 2 s; 6 steps the running drill; 7..9 hand over to the overlay
// after 5.5 s.
void Ball_UpdatePracticeSequence(RULES_PRACTICE_SEQUENCE* controller);
// The update, then every ball held by a skipped actor is released (state 8)
// and every user's on-court player keeps his stick (mode bit 0x800).
void Ball_UpdatePracticeSequenceAndBalls(RULES_PRACTICE_SEQUENCE* controller);
// The global controller enters state 6 with the lesson: its drill starts.
void Ball_SetPracticeSequenceState6(int32_t lesson);
void Ball_PracticeSequenceNotifyA(int32_t a, int32_t b);
// A practice situation's fresh start: the current ball released (state 8),
// every player's behaviour stack back to its base (a pinned top is pushed
// again) with the AI mark set, and 5 players not placed for both sides.
void Ball_PracticeResetStacks();
void Ball_PracticeSequenceNotifyB(int32_t a, int32_t b);
