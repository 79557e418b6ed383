// The practice overlay's sequence screen as far as the practice sequence
// drives it: its screen state, its advance flag (the screen moves on at its
// next update) and the pause word of its practice-sequence record. No
// screen is drawn: a step only moves the state on by one. Main thread only.
#pragma once
#include <cstdint>

struct OVERLAY_SEQUENCE_SCREEN {
  int32_t state;
  int32_t advance;
  int32_t paused;
};
OVERLAY_SEQUENCE_SCREEN* Overlay_GetSequenceScreen();
void Overlay_ResetSequenceScreen();

// The screen's step: the next state, the advance flag spent.
void Overlay_StepSequence();
// The step, only in screen state 8.
void Overlay_ContinueSequence();
// The advance flag, only in screen state 10.
void Overlay_EndSequence();
// The advance flag, only in screen states 4 and 5.
void Overlay_ShowSequenceResult();
// The step at once.
void Overlay_RestartSequence();
int32_t Overlay_IsSequencePaused();
