/*
 * Keeps its own copy of the main view and makes that copy current for drawing, then runs up to two
 * optional callbacks.
 */
#include "shell/main/run/frame_view.h"

#include "render/command/module_data.h"
#include "render/display/display.h"
#include "render/view/view.h"

namespace frame_view_local {
MAIN_FRAME_HOOK hook_a = nullptr;
MAIN_FRAME_HOOK hook_b = nullptr;
GFX_VIEW view;
int32_t view_taken = 0;
}  // namespace frame_view_local

namespace FVL = frame_view_local;

MAIN_FRAME_HOOK Main_GetFrameHookA() { return FVL::hook_a; }
MAIN_FRAME_HOOK Main_GetFrameHookB() { return FVL::hook_b; }
void Main_SetFrameHookA(MAIN_FRAME_HOOK hook) { FVL::hook_a = hook; }
void Main_SetFrameHookB(MAIN_FRAME_HOOK hook) { FVL::hook_b = hook; }

void Main_FlipViewBuffers() {
  FVL::view = *Gfx_GetMainView();
  FVL::view.Update();
  FVL::view_taken = 1;
}

void Main_PrepareFrameView(int32_t) {
  // Only the first call takes the copy by itself; later changes to the main view show up after
  // another Main_FlipViewBuffers.
  if (!FVL::view_taken) Main_FlipViewBuffers();
  Gfx_SetView(&FVL::view);
  // Either hook may be null.
  if (FVL::hook_a) FVL::hook_a();
  if (FVL::hook_b) FVL::hook_b();
}

void Main_ApplyViewParameters() {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (writer && view) view->UploadConstants(writer);
}

