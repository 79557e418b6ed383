/*
 * Renders a player model into a caller-supplied texture, framed by one row of a fixed preset
 * table. The capture reads the head bone's position, places a camera at preset offsets from it,
 * draws the model passes, then puts back the frame's targets and view. The player's height feeds
 * the field of view, so framing can vary with build. A separate helper orients a view from an
 * explicit up vector instead of a preset.
 */
#include "presentation/overlay/posed/portrait_capture.h"

#include <algorithm>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/services/small_math.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_model.h"
#include "render/resource/texture.h"
#include "render/view/view.h"

namespace portrait_capture_local {

// The poses are the default clip set's "portrait_pose0" .. "portrait_pose5".
const OVERLAY_PORTRAIT_PRESET kPresets[OVERLAY_PORTRAIT_PRESETS] = {
    {Util_HashNameConst("portrait_pose0"), 0, 1.564f, 1, 0.0f, {-150.0f, -60.0f, -350.0f}, {10.0f, -70.0f, 0.0f}, {3.5f, 3.5f}},
    {Util_HashNameConst("portrait_pose1"), 0, 0.798f, 1, 0.0f, {350.0f, -200.0f, 225.0f}, {-15.0f, -67.0f, 0.0f}, {4.5f, 4.5f}},
    {Util_HashNameConst("portrait_pose2"), 0, 0.389f, 1, 0.0f, {300.0f, 40.0f, -250.0f}, {0.0f, -50.0f, 0.0f}, {2.75f, 2.75f}},
    {Util_HashNameConst("portrait_pose3"), 0, 0.5f, 1, 0.0f, {-30.0f, -7.5f, 160.0f}, {0.04f, 3.0f, 0.0f}, {9.0f, 9.5f}},
    {Util_HashNameConst("portrait_pose4"), 0, 2.5f, 1, 0.0f, {-125.0f, -75.0f, 360.0f}, {0.34f, -75.0f, -6.6f}, {4.2f, 4.2f}},
    {Util_HashNameConst("portrait_pose5"), 0, 0.466f, 1, 0.0f, {300.0f, -70.0f, 0.0f}, {-120.0f, -50.0f, 28.0f}, {4.0f, 4.0f}},
};
// Every channel is zero, alpha included, so pixels the model doesn't cover stay fully zero in the
// target.
constexpr uint32_t kCaptureClear = 0x00000000u;
}  // namespace portrait_capture_local

// An out-of-range row, negative ones included, falls back to the OVERLAY_HEAD_PORTRAIT row. The
// reference points into a constant table, so callers may keep it.
const OVERLAY_PORTRAIT_PRESET& Overlay_GetPortraitPreset(int32_t row) {
  using portrait_capture_local::kPresets;
  return kPresets[row >= 0 && row < OVERLAY_PORTRAIT_PRESETS ? row : OVERLAY_HEAD_PORTRAIT];
}

// Interpolates linearly on height: 190.5 cm gives fov[1], and about 17.78 cm more (1 /
// 0.056242973) gives fov[0]. With the pair {9.0, 9.5}, 200 cm yields about 9.23, while anyone
// under 190.5 cm is held at 9.5. Equal pairs ignore height.
float Overlay_PortraitFieldOfView(const OVERLAY_PORTRAIT_PRESET& preset, float height_cm) {
  const float first = preset.fov[0], second = preset.fov[1];
  const float v = (first - second) * (height_cm - 190.5f) * 0.056242973f + second;
  // The pair may be in either order, and std::clamp needs its low bound first, hence the min and
  // max.
  return std::clamp(v, std::min(first, second), std::max(first, second));
}

void Overlay_SetUpPortraitCamera(GFX_VIEW* view, const OVERLAY_PORTRAIT_PRESET& preset, const KZVECTOR4& head,
                                 float height_cm, GFX_TEXTURE* target, int32_t width, int32_t height) {
  if (!view) return;
  Gfx_InitPerspectiveView(view, target);
  // Half-width follows the target's aspect against a fixed half-height of 240, so a 512x256 target
  // gives 480. A zero or negative height falls back to a square and avoids the division.
  const float half = height > 0 ? 240.0f * static_cast<float>(width) / static_cast<float>(height) : 240.0f;
  const GFX_VIEW_BOX clip{{-half, 240.0f, -4.0f, 0.0f}, {half, -240.0f, -10000.0f, 0.0f}};
  view->SetClipRect(&clip);
  view->SetXScale(1, Overlay_PortraitFieldOfView(preset, height_cm));
  // Both eye and target are offsets from the head, so the framing follows the model wherever it
  // stands.
  const KZVECTOR4 eye{head.x + preset.eye[0], head.y + preset.eye[1], head.z + preset.eye[2], 1.0f};
  const KZVECTOR4 at{head.x + preset.target[0], head.y + preset.target[1], head.z + preset.target[2], 1.0f};
  view->LookAt(&eye, &at);
}

void Overlay_LookAtWithUp(GFX_VIEW* view, const float eye[3], const float target[3], const float up[3]) {
  if (!view) return;
  const KZVECTOR4 at{eye[0], eye[1], eye[2], 1.0f};
  const KZVECTOR4 ahead{target[0] - eye[0], target[1] - eye[1], target[2] - eye[2], 0.0f};
  const KZVECTOR4 f = Util_NormalizeVec4(&ahead);
  // Forward cross up gives the right axis. Normalizing it lets up be of any length or tilted
  // towards the view direction, but not parallel to it, where the product is zero.
  const KZVECTOR4 across{f.y * up[2] - f.z * up[1], f.z * up[0] - f.x * up[2], f.x * up[1] - f.y * up[0], 0.0f};
  const KZVECTOR4 r = Util_NormalizeVec4(&across);
  // Right and forward are perpendicular unit vectors, so this product is already unit length.
  const KZVECTOR4 u{r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x, 0.0f};
  view->SetOrientation(&at, &f, &u, &r);
}

int32_t Overlay_RunCaptureRender(MATCH_PLAYER* player, const PLAYERMODEL_DRAWREQUEST* request,
                                 const OVERLAY_PORTRAIT_PRESET& preset, GFX_TEXTURE* colour, GFX_TEXTURE* depth) {
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  // All checks come before any state changes, so returning 0 leaves the frame untouched. Depth is
  // optional and isn't tested here.
  if (!buffer || !writer || !player || !player->draw_node || !request || !request->pose ||
      !request->world_matrices || !colour)
    return 0;
  // The frame goes on with its own targets and camera afterwards.
  GFX_TEXTURE_STAGE_MODES modes[2];
  // Stage 0 holds the colour target and stage 4 the depth target; their modes are saved too, so
  // both can be restored exactly.
  GFX_TEXTURE* kept[2] = {Gfx_GetTextureStage(buffer, 0, &modes[0]), Gfx_GetTextureStage(buffer, 4, &modes[1])};
  GFX_VIEW kept_view;
  const int32_t had_view = Gfx_CopyCurrentView(&kept_view);

  Gfx_SetTextureStage(buffer, 0, colour, nullptr);
  Gfx_SetTextureStage(buffer, 4, depth, nullptr);
  // Depth is cleared only when a depth texture was given.
  Gfx_ClearColor(writer, depth ? 1 : 0, 1.0f, 0, depth ? 1 : 0, portrait_capture_local::kCaptureClear, 1);
  const KZMATRIX& bone = request->world_matrices[PLAYERMODEL_HEAD_BONE];
  // Row 3 of the bone matrix is its translation, giving the head's world position.
  const KZVECTOR4 head{bone.m[3][0], bone.m[3][1], bone.m[3][2], 1.0f};
  GFX_VIEW view;
  Overlay_SetUpPortraitCamera(&view, preset, head, player->row.height_cm, colour, static_cast<int32_t>(colour->width),
                              static_cast<int32_t>(colour->height));
  Gfx_SetView(&view);
  // Portraits and close-ups draw the highest floor model.
  PLAYERMODEL_DRAWREQUEST posed = *request;
  // The mode is changed on a copy, leaving the caller's request as it was.
  posed.mode = 4;
  PlayerModel_SetDrawRequest(player, &posed);
  for (int32_t pass : OVERLAY_PORTRAIT_PASSES) PlayerModel_DrawPass(pass);

  Gfx_SetTextureStage(buffer, 0, kept[0], &modes[0]);
  Gfx_SetTextureStage(buffer, 4, kept[1], &modes[1]);
  // If no view was current at the start, null is set rather than the unfilled kept_view.
  Gfx_SetView(had_view ? &kept_view : nullptr);
  return 1;
}
