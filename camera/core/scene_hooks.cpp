/*
 * Keeps a small array of callbacks sorted by priority and calls them in that order, holding one
 * view for the length of the run. A callback that draws through Camera_RenderHookedScene picks
 * that view up from the list, so the view pointer is what links the two. The same pointer marks a
 * run as in progress.
 */
#include "camera/core/scene_hooks.h"

#include "camera/core/camera_system.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"

namespace scene_hooks_local {

struct LIST {
  CAMERA_SCENE_HOOK hooks[CAMERA_SCENE_HOOKS];
  int32_t count;
  const GFX_VIEW* view;  // while a run is in progress
};
LIST list;

int32_t Find(CAMERA_SCENE_CALLBACK callback) {
  for (int32_t i = 0; i < list.count; ++i)
    if (list.hooks[i].callback == callback) return i;
  return -1;
}

// Draws through the view and puts the frame's view back.
void DrawThrough(const GFX_VIEW* view, void (*draw)()) {
  GFX_VIEW saved;
  // The flag is kept beside the copy, so a frame that had no current view gets null back and not
  // the unfilled copy.
  const int32_t had = Gfx_CopyCurrentView(&saved);
  Gfx_SetView(view);
  draw();
  Gfx_SetView(had ? &saved : nullptr);
}

}  // namespace scene_hooks_local

namespace SHL = scene_hooks_local;

int32_t Camera_AddSceneHook(CAMERA_SCENE_CALLBACK callback, int32_t priority) {
  if (!callback) return 0;
  if (SHL::Find(callback) >= 0) return 1;
  if (SHL::list.count >= CAMERA_SCENE_HOOKS) return 0;
  int32_t at = SHL::list.count;
  // The strict comparison keeps equal priorities in order: adding 5 to 1, 5, 9 moves only the 9.
  while (at > 0 && SHL::list.hooks[at - 1].priority > priority) {
    SHL::list.hooks[at] = SHL::list.hooks[at - 1];
    --at;
  }
  SHL::list.hooks[at] = {callback, priority};
  ++SHL::list.count;
  return 1;
}

void Camera_RemoveSceneHook(CAMERA_SCENE_CALLBACK callback) {
  const int32_t at = SHL::Find(callback);
  if (at < 0) return;
  for (int32_t i = at; i + 1 < SHL::list.count; ++i) SHL::list.hooks[i] = SHL::list.hooks[i + 1];
  SHL::list.hooks[--SHL::list.count] = {};
}

int32_t Camera_HasSceneHooks() { return SHL::list.count < CAMERA_SCENE_HOOKS ? 1 : 0; }
int32_t Camera_IsSceneHooked(CAMERA_SCENE_CALLBACK callback) { return SHL::Find(callback) >= 0 ? 1 : 0; }
int32_t Camera_CountSceneHooks() { return SHL::list.count; }

void Camera_RunSceneHooks(const GFX_VIEW* view) {
  // A hook that starts a run from inside a run gets nothing, since the inner run would null the
  // view the outer one still needs.
  if (!view || SHL::list.view) return;
  SHL::list.view = view;
  // A hook may unhook itself while it runs: walk a copy.
  const SHL::LIST run = SHL::list;
  // Looking each callback up in the live list skips a hook that an earlier one removed; one added
  // meanwhile waits for the next run.
  for (int32_t i = 0; i < run.count; ++i)
    if (SHL::Find(run.hooks[i].callback) >= 0) run.hooks[i].callback();
  SHL::list.view = nullptr;
}

void Camera_RenderHookedScene(void (*draw)()) {
  if (!draw) return;
  const GFX_VIEW* view = SHL::list.view ? SHL::list.view : Camera_GetCurrentView();
  if (view) SHL::DrawThrough(view, draw);
}

const GFX_VIEW* Camera_GetSceneHookView() { return SHL::list.view; }
void Camera_ClearSceneHooks() { SHL::list = SHL::LIST{}; }
