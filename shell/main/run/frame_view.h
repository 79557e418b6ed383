// The main view's frame set-up and the main frame's two hook words.
//
// The set-up takes the main view afresh into the frame's view record (its
// derived matrices and planes rebuilt), makes that record current on the
// frame's writer and records its constants there at once. The two hook
// words are callbacks the set-up runs once the view is current (A, then
// B); a caller that sets the view up for a draw of its own holds them off
// by clearing them around it. Main thread only.
#pragma once
#include <cstdint>

struct GFX_VIEW;

using MAIN_FRAME_HOOK = void (*)();

MAIN_FRAME_HOOK Main_GetFrameHookA();
MAIN_FRAME_HOOK Main_GetFrameHookB();
void Main_SetFrameHookA(MAIN_FRAME_HOOK hook);
void Main_SetFrameHookB(MAIN_FRAME_HOOK hook);

// The main view copied into the frame's view record, brought up to date.
void Main_FlipViewBuffers();
// The frame's view record made current (mode 0: as it stands); then the
// hooks.
void Main_PrepareFrameView(int32_t mode);
// The current view's matrices recorded as constants of the frame's writer
// now; nothing without a writer or a current view.
void Main_ApplyViewParameters();
