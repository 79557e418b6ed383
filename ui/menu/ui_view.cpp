/*
 * Works out from the display settings whether the screen is portrait or widescreen and builds the
 * views that depend on it. Recompute fills two shared flags; later steps choose clip boxes, the
 * portrait band and the focal factor by them. Angles and camera zooms both go through the focal
 * getter and setter, so the widescreen factor is applied in one place. UI_CANVAS_VIEW puts the
 * canvas view in place for a scope and then restores what was current before.
 */
#include "ui/menu/ui_view.h"

#include <cmath>

#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/device_setup.h"
#include "render/view/view.h"
#include "ui/menu/ui_canvas_view.h"

namespace ui_view_local {

int32_t portrait = 0;
int32_t widescreen = 0;

constexpr double kTurn = 65536.0;
constexpr double kPi = 3.14159265358979323846;

// Portrait is settled first because it vetoes widescreen: 720 x 1280 with wide set gives 1 and 0.
// Without settings both are 0.
void Recompute() {
  const GFX_DISPLAY_MODE* d = Gfx_GetDisplaySettings();
  portrait = d && d->width < d->height ? 1 : 0;
  widescreen = d && d->wide && !portrait ? 1 : 0;
}

// The viewport's y range becomes a band of 0.75 x its width, centred.
void PortraitBand(GFX_VIEW* view) {
  // A box of x 0..720, y 0..1280 has centre 640 and half height 270, so y becomes 370..910.
  GFX_VIEW_BOX box = view->viewport_box;
  const float width = box.second[0] - box.first[0];
  const float centre = 0.5f * (box.first[1] + box.second[1]);
  const float half = 0.5f * 0.75f * width;
  box.first[1] = centre - half;
  box.second[1] = centre + half;
  view->SetViewport(&box);
}

// The first corner is top left with y up, so its y is the larger; components 2 and 3 keep the
// view's own values.
void CanvasClip(GFX_VIEW* view, int32_t wide) {
  GFX_VIEW_BOX clip = view->clip_box;
  clip.first[0] = wide ? -640.0f : -320.0f;
  clip.first[1] = wide ? 360.0f : 240.0f;
  clip.second[0] = wide ? 640.0f : 320.0f;
  clip.second[1] = wide ? -360.0f : -240.0f;
  view->SetClipRect(&clip);
}

}  // namespace ui_view_local

int32_t VelkoMenu_IsWidescreen() {
  ui_view_local::Recompute();
  return ui_view_local::widescreen;
}

void VelkoMenu_UpdateDisplayFlags() { ui_view_local::Recompute(); }

int32_t VelkoMenu_IsPortrait() { return ui_view_local::portrait; }

void VelkoMenu_GetCanvasHalfExtents(float* half_width, float* half_height) {
  const int32_t wide = ui_view_local::widescreen;
  if (half_width) *half_width = wide ? 640.0f : 320.0f;
  if (half_height) *half_height = wide ? 360.0f : 240.0f;
}

void VelkoMenu_SetupUiView(GFX_VIEW* view) {
  namespace L = ui_view_local;
  // Runs before the null test, so even a null view refreshes the flags.
  L::Recompute();
  if (!view) return;
  Gfx_InitScreenView(view, nullptr);
  L::CanvasClip(view, L::widescreen);
  if (view->dirty & GFX_VIEW_DIRTY_CAMERA_TO_WORLD) view->UpdateOrientation();
  // The canvas is centred on the origin with y up.
  view->camera_to_world = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // The matrix was written directly, so what derives from it must be marked stale here.
  view->dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
  if (L::portrait) L::PortraitBand(view);
}

// For a 1280 x 720 back buffer the eye sits at (640, 360) with y pointing down; a viewport corner
// (0, 0) becomes clip (-640, 360).
void VelkoMenu_SetupPixelView(GFX_VIEW* view, GFX_VIEW* source) {
  if (!view) return;
  Gfx_InitScreenView(view, nullptr);
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  const float hw = back ? 0.5f * back->width : 0.0f, hh = back ? 0.5f * back->height : 0.0f;
  const KZVECTOR4 position{hw, hh, -1, 1}, forward{0, 0, 1, 0}, up{0, -1, 0, 0}, right{1, 0, 0, 0};
  view->SetOrientation(&position, &forward, &up, &right);
  if (!source) return;
  const GFX_VIEW_BOX vp = source->viewport_box;
  view->SetViewport(&vp);
  GFX_VIEW_BOX clip{};
  clip.first[0] = vp.first[0] - hw;
  clip.first[1] = hh - vp.first[1];
  clip.first[2] = -(vp.first[2] + 1.0f);
  clip.first[3] = 1.0f;
  clip.second[0] = vp.second[0] - hw;
  clip.second[1] = hh - vp.second[1];
  clip.second[2] = -(vp.second[2] + 1.0f);
  clip.second[3] = 1.0f;
  view->SetClipRect(&clip);
}

void VelkoMenu_ApplyViewAspect(GFX_VIEW* view) {
  namespace L = ui_view_local;
  if (!view) return;
  Gfx_InitPerspectiveView(view, nullptr);
  // Read before the clip changes and set again last, so the widescreen factor goes onto the
  // original value.
  const float focal = view->projection.m[0][0];
  GFX_VIEW_BOX clip = view->clip_box;
  if (L::portrait) {
    clip.first[0] = -320.0f;
    clip.first[1] = 240.0f;
    clip.second[0] = 320.0f;
    clip.second[1] = -240.0f;
    L::PortraitBand(view);
  }
  const GFX_DISPLAY_MODE* d = Gfx_GetDisplaySettings();
  const int32_t mode = d ? d->kind : 2;
  const float factor = mode == 0 ? 1.1f : mode == 1 ? 0.91525424f : 1.0f;
  clip.first[1] *= factor;
  clip.second[1] *= factor;
  view->SetClipRect(&clip);
  VelkoMenu_SetViewFocal(view, focal);
}

// Undoes the setter's 0.75: a raw 1.5 reads as 2 in widescreen.
float VelkoMenu_GetViewFocal(GFX_VIEW* view) {
  if (!view) return 0.0f;
  const float f = view->projection.m[0][0];
  return VelkoMenu_IsWidescreen() ? f * 1.3333334f : f;
}

void VelkoMenu_SetViewFocal(GFX_VIEW* view, float focal) {
  if (!view) return;
  view->SetXScale(1, VelkoMenu_IsWidescreen() ? focal * 0.75f : focal);
}

// Focal 1 gives atan 1, an eighth of a turn, doubled to 16384. A zero focal, as from a null view,
// gives 0.
int32_t VelkoMenu_GetViewAngle(GFX_VIEW* view) {
  const float f = VelkoMenu_GetViewFocal(view);
  if (!(f != 0.0f)) return 0;
  const double half = std::atan(1.0 / f);
  return static_cast<int32_t>(2.0 * half * ui_view_local::kTurn / (2.0 * ui_view_local::kPi));
}

void VelkoMenu_SetViewAngle(GFX_VIEW* view, int32_t angle) {
  const int32_t half = angle / 2;
  const double t = std::tan(half * 2.0 * ui_view_local::kPi / ui_view_local::kTurn);
  // Angles 0 and 1 halve to 0, whose tangent has no reciprocal; the view then keeps its focal.
  if (t != 0.0) VelkoMenu_SetViewFocal(view, static_cast<float>(1.0 / t));
}

int32_t VelkoMenu_SetViewFromCamera(const float (*transform)[4], float zoom, GFX_VIEW* view) {
  if (!transform || !view) return 1;
  // The copied matrix is now the valid one, so a pending rebuild must not replace it.
  view->dirty &= static_cast<uint8_t>(~GFX_VIEW_DIRTY_CAMERA_TO_WORLD);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) view->camera_to_world.m[r][c] = transform[r][c];
  view->dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
  // A zoom of 15 gives focal 1.
  VelkoMenu_SetViewFocal(view, zoom * 0.06666667f);
  return 1;
}

UI_CANVAS_VIEW::UI_CANVAS_VIEW() {
  had_ = Gfx_CopyCurrentView(&kept_);
  alignas(16) GFX_VIEW canvas;
  VelkoMenu_SetupUiView(&canvas);
  Gfx_SetView(&canvas);
}

UI_CANVAS_VIEW::~UI_CANVAS_VIEW() { Gfx_SetView(had_ ? &kept_ : nullptr); }
