#include "shell/main/run/render_services.h"

#include <cstring>

#include "camera/core/camera_lens.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/roster/history/arena_records.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/arena_lens.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/flow/global_lighting.h"
#include "render/render_services.h"
#include "render/view/orbit_camera.h"
#include "render/resource/texture.h"
#include "shell/config/config.h"
#include "shell/main/run/main_run.h"
#include "presentation/replay/instant_replay.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "ui/text/game_text_draw.h"
#include "presentation/replay/reel_session.h"

namespace render_services_local {

SHARED_RESOURCE_CACHE* Pool(int32_t pool) {
  return GameMode_GetSharedCache(pool == GFX_POOL_MATCH ? GAMEMODE_CACHE_MATCH : GAMEMODE_CACHE_FRONT_END);
}

int32_t IsCacheReady(int32_t pool) {
  if (pool != GFX_POOL_MATCH && pool != GFX_POOL_FRONT_END) return 0;
  return GameMode_IsResourceCacheStarted(Pool(pool));
}

// The cache's slot makes a one-level texture of the size over its heap's
// memory, the options' flag handed on as the texture kind word.
GFX_TEXTURE* CreatePoolTarget(int32_t pool, uint32_t format, uint32_t width, uint32_t height, int32_t explicit_options,
                              uint32_t source_hash, uint32_t line) {
  if (!IsCacheReady(pool)) return nullptr;
  return GameMode_CreateCacheTexture(Pool(pool), format, width, height, 1, explicit_options ? 1 : 0, source_hash, line);
}

void ReleasePoolTarget(int32_t pool, GFX_TEXTURE* texture) {
  if (pool != GFX_POOL_MATCH && pool != GFX_POOL_FRONT_END) return;
  GameMode_ReleaseCacheTexture(Pool(pool), texture);
}

// The venue clamps read a record of the target's four floats, then the
// eye's: its second float is the target height, its sixth the eye height.
void CapHeights(ORBIT_CAMERA* camera, void (*clamp)(float* record)) {
  float record[8];
  std::memcpy(record, camera->target, sizeof camera->target);
  std::memcpy(record + 4, camera->eye, sizeof camera->eye);
  clamp(record);
  camera->target[1] = record[1];
  camera->eye[1] = record[5];
}
void CapTargetHeight(ORBIT_CAMERA* camera) { CapHeights(camera, &Presentation_ClampEffectBaseForVenue); }
void CapEyeHeight(ORBIT_CAMERA* camera) { CapHeights(camera, &Presentation_ClampEffectPeakForVenue); }

}  // namespace render_services_local

void Main_InstallRenderServices() {
  static const GFX_RENDER_SERVICES services = {
      .Online_GetInputWord7 = Online_GetInputWord7,
      // The word compared with 3 is the slot's device kind: 3 is the
      // keyboard and mouse, whose mouse is the second stick.
      .Online_GetInputHeld = Online_GetInputDeviceKind,
      .Online_GetInputAxis = Online_GetInputAxis,
      // One venue caps the orbit camera's target height and, after the
      // pitch's swing is added, its eye height: the record's second and
      // sixth floats.
      .Venue_CapTargetHeight = render_services_local::CapTargetHeight,
      .Venue_CapEyeHeight = render_services_local::CapEyeHeight,
      .Main_GetConfigValue = Main_GetConfigValue,
      .Main_GetActiveMatch = Main_GetActiveMatch,
      .GameMode_GetStereoMode = GameMode_GetStereoMode,
      .GameMode_GetStereoDepth = GameMode_GetStereoDepth,
      .GameMode_GetStereoConvergence = GameMode_GetStereoConvergence,
      .GameMode_IsCacheReady = render_services_local::IsCacheReady,
      .GameMode_CreatePoolTarget = render_services_local::CreatePoolTarget,
      .GameMode_ReleasePoolTarget = render_services_local::ReleasePoolTarget,
      // Full-screen effect frame: the reel maker's session and the instant
      // replay are asked; the match capture's entry stays null.
      .Camera_EvalBlendCurve = Camera_Ease,
      .Camera_GetFocalLength = Camera_GetViewFocalLength,
      .Main_SetConfigValue = Main_SetConfigValue,
      .Main_IsMatchUpdating = Main_IsMatchUpdating,
      .Main_ApplyCaptureTargets = Main_ApplyCaptureTargets,
      .Replay_IsReelMakerBusy = Replay_IsReelMakerBusy,
      .Replay_IsInstantReplayActive = Replay_IsInstantReplayActive,
      .Replay_IsReelInPhase6 = nullptr,
      .Arena_InitCameraLens = Arena_InitCameraLens,
      .Arena_ComputeLensFocus = Arena_ComputeLensFocus,
      .Arena_GetSharedWord = Arena_IsDofEnabled,
      .Arena_IsAOAlternateLighting = Arena_IsAOAlternateLighting,
      .Arena_GetAOLightFactor = Arena_GetAOLightFactor,
      .Arena_DrawIntoAOTarget = Arena_DrawIntoAOTarget,
      // The character shadows: the front end's detail setting is the
      // league's player detail level (2 draws one light). The game mode
      // keeps no second venue record, so the capsules are never skipped.
      .GameMode_GetMenuSetting = GameMode_GetPlayerDetailLevel,
      .GameMode_GetVenue = GameMode_GetVenue,
      .GameMode_GetSecondVenue = nullptr,
      .Venue_IsKindThreeToFive = RosterData_IsArenaKind345,
      .GameText_UpdateDisplayHeightFactor = GameText_UpdateDisplayHeightFactor,
      .Main_HasSse2 = Main_HasSse2,
  };
  Gfx_SetRenderServices(&services);
}
