// The camera module's scene-hook list: scenes of other modules (the clock
// glow on the baskets, the super-sim's live scene) that the camera renders
// once a frame after the world's draws and before the overlays, through the
// match camera's view. A hook is a callback with a priority (lower first,
// equal priorities in the order they were added); the callback asks the
// camera to render its scene with `Camera_RenderHookedScene`. Main thread
// only.
#pragma once
#include <cstdint>

struct GFX_VIEW;

using CAMERA_SCENE_CALLBACK = void (*)();
struct CAMERA_SCENE_HOOK {
  CAMERA_SCENE_CALLBACK callback;
  int32_t priority;
};
constexpr int32_t CAMERA_SCENE_HOOKS = 8;

// 1 when the callback is on the list (added, or there already); 0 when the
// list is full or the callback is null.
int32_t Camera_AddSceneHook(CAMERA_SCENE_CALLBACK callback, int32_t priority);
void Camera_RemoveSceneHook(CAMERA_SCENE_CALLBACK callback);
// 1 while the list has room for a hook.
int32_t Camera_HasSceneHooks();
int32_t Camera_IsSceneHooked(CAMERA_SCENE_CALLBACK callback);
int32_t Camera_CountSceneHooks();
// Runs every hook with the view (null: nothing runs); the current view is
// the one before the run afterwards.
void Camera_RunSceneHooks(const GFX_VIEW* view);
// Draws a hooked scene through the running hooks' view; outside a run
// through the current camera's view, and nothing without one.
void Camera_RenderHookedScene(void (*draw)());
// The view of the run in progress, null outside one.
const GFX_VIEW* Camera_GetSceneHookView();
void Camera_ClearSceneHooks();
