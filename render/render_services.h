// What rendering asks of the layers above it, handed down by the shell (tests
// set their own). An entry left null answers as a world without that layer:
// no input on any slot, no venue limits, configuration values 0, no match,
// stereo off at depth and convergence 0.5, no render-target pool ready.
#pragma once
#include <cstdint>

struct ORBIT_CAMERA;
struct GFX_TEXTURE;
struct GFX_VIEW;
struct STADIUMDATA;

// The two render-target pools of the game mode's data caches.
constexpr int32_t GFX_POOL_MATCH = 0;
constexpr int32_t GFX_POOL_FRONT_END = 1;

struct GFX_RENDER_SERVICES {
  // The slot's current button word (frame 0).
  uint32_t (*Online_GetInputWord7)(int32_t slot, int32_t frame);
  // The slot's word that enables the second stick when it is 3.
  int32_t (*Online_GetInputHeld)(int32_t slot, int32_t frame);
  // An analogue value of the slot: 14 and 15 the second stick, 16 the zoom trigger.
  float (*Online_GetInputAxis)(int32_t slot, int32_t frame, int32_t axis);
  // Lower the camera's target and eye heights in venues that cap them.
  void (*Venue_CapTargetHeight)(ORBIT_CAMERA* camera);
  void (*Venue_CapEyeHeight)(ORBIT_CAMERA* camera);
  // A value of the configuration file (key 4: the pacing's swap interval).
  int32_t (*Main_GetConfigValue)(int32_t key);
  // Non-zero while a match runs.
  int32_t (*Main_GetActiveMatch)();
  // The stereo display settings: mode 0..3, depth and convergence.
  int32_t (*GameMode_GetStereoMode)();
  float (*GameMode_GetStereoDepth)();
  float (*GameMode_GetStereoConvergence)();
  // A pool is ready while its cache runs (the match pool from match start to
  // end, the front-end pool while the front end runs).
  int32_t (*GameMode_IsCacheReady)(int32_t pool);
  // A render target in a free slot of the pool, of that format and size;
  // with explicit options its pixel memory comes from the pool's heap under
  // the tag. Null when no slot or memory is free or the pool is not ready.
  GFX_TEXTURE* (*GameMode_CreatePoolTarget)(int32_t pool, uint32_t format, uint32_t width, uint32_t height,
                                            int32_t explicit_options, uint32_t source_hash, uint32_t line);
  void (*GameMode_ReleasePoolTarget)(int32_t pool, GFX_TEXTURE* texture);
  // Full-screen effect frame
  // The easing weight of curve kind 0..5 at t (null: linear).
  float (*Camera_EvalBlendCurve)(int32_t kind, float t);
  // The focal length in millimetres of the view's field of view.
  float (*Camera_GetFocalLength)(const GFX_VIEW* view);
  // Lowers a configuration value (keys 7 and 8 when the device gave less).
  void (*Main_SetConfigValue)(int32_t key, int32_t value);
  int32_t (*Main_IsMatchUpdating)();
  // 1 when the match capture set its own target pair on every writer.
  int32_t (*Main_ApplyCaptureTargets)();
  int32_t (*Replay_IsReelMakerBusy)();
  int32_t (*Replay_IsInstantReplayActive)();
  int32_t (*Replay_IsReelInPhase6)();
  // The lens: its settings reset, the lens point {focus distance, in-focus
  // half range, blur scale} for the current view, the arena's switch.
  void (*Arena_InitCameraLens)();
  void (*Arena_ComputeLensFocus)(float point[3]);
  int32_t (*Arena_GetSharedWord)();
  int32_t (*Arena_IsAOAlternateLighting)();
  float (*Arena_GetAOLightFactor)();
  void (*Arena_DrawIntoAOTarget)();
  // The character shadows: a front-end setting (2 draws only the first
  // shadow light), and the venue test that skips the capsules when the
  // second venue record exists and the current venue is of kind 3 to 5.
  int32_t (*GameMode_GetMenuSetting)();
  STADIUMDATA* (*GameMode_GetVenue)();
  const STADIUMDATA* (*GameMode_GetSecondVenue)();
  int32_t (*Venue_IsKindThreeToFive)(const STADIUMDATA* venue);
  // The UI materials' display-height factor from the display's height.
  void (*GameText_UpdateDisplayHeightFactor)();
  // 1 when the processor has SSE2 (the cloth kernels' choice); null answers 0.
  int32_t (*Main_HasSse2)();
};

// Null clears the table. The table is copied.
void Gfx_SetRenderServices(const GFX_RENDER_SERVICES* services);
const GFX_RENDER_SERVICES& Gfx_GetRenderServices();
