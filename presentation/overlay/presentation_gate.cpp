/*
 * Answers the small yes-or-no questions other presentation parts ask, and fits, windows and
 * projects views for overlays. The queries read three sources: a service table that other code
 * fills in, the rule bits of a started game type, and user records. A service entry is tested for
 * null before it is called, so a query still answers with an empty table. The view helpers edit
 * copies of a view's boxes and hand them back through its setters.
 */
#include "presentation/overlay/presentation_gate.h"

#include <algorithm>
#include <cmath>

#include "camera/core/camera_system.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/telemetry.h"
#include "render/scene/materials/default_shader.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "ui/menu/user_slots.h"
#include "ui/scene/ui_primitives.h"
#include "script/bind/script_globals.h"

namespace presentation_gate_local {
OVERLAY_GATE_SERVICES services;
constexpr int32_t kRuleWord = 6;
constexpr int32_t kUsers = 10;
// The started test comes first, so the rule word is not read without a started game type, and each
// switch then reads as 0.
int32_t RuleBit(int32_t bit) { return GameType_IsStarted() && GameType_TestRuleBit(kRuleWord, bit) ? 1 : 0; }
}  // namespace presentation_gate_local

namespace PGL = presentation_gate_local;

OVERLAY_GATE_SERVICES& Overlay_GetGateServices() { return PGL::services; }

int32_t Overlay_IsPresentationBlocked() {
  // The front end's flag decides first; rule bit 0 is read only when that flag is off or has no
  // service.
  if (PGL::services.FrontEndPage_IsPresentationOff && PGL::services.FrontEndPage_IsPresentationOff()) return 1;
  return PGL::RuleBit(0);
}

int32_t Overlay_IsSubstitutionPanelOff() { return PGL::RuleBit(3); }

int32_t Overlay_CanPresentSchedule() { return RosterData_HasSchedule() && !Overlay_IsPresentationBlocked() ? 1 : 0; }

int32_t Overlay_SideHasFreeInputSlot(int32_t home) {
  const int32_t side = home ? 1 : 2;
  if (!PGL::services.Online_IsControllerSlotFree) return 0;
  for (int32_t user = 0; user < PGL::kUsers; ++user)
    if (GameMode_GetUserSide(user) == side && PGL::services.Online_IsControllerSlotFree(user)) return 1;
  return 0;
}

int32_t Overlay_WasInputBit2Pressed() {
  if (!PGL::services.Online_GetInputPressed) return 0;
  // Mask 4 is bit 2: a slot value of 6 (binary 110) answers 1, and 3 (binary 011) does not.
  for (int32_t slot = 0; slot < PGL::kUsers; ++slot)
    if (PGL::services.Online_GetInputPressed(slot) & 4u) return 1;
  return 0;
}

int32_t Overlay_GetLowestUserValue() {
  // Starting from the largest int32_t makes the first load replace it: loads 7 and 3 give 3, and
  // an empty list leaves it as it is.
  constexpr int32_t kNone = 2147483647;
  if (Overlay_IsPresentationBlocked() || !PGL::services.VelkoMenu_GetUserSlotLoad) return kNone;
  int32_t lowest = kNone;
  for (const USER_SLOT* slot = VelkoMenu_GetFirstUserSlot(); slot; slot = VelkoMenu_GetNextUserSlot(slot))
    lowest = std::min(lowest, PGL::services.VelkoMenu_GetUserSlotLoad(slot));
  return lowest;
}

float Overlay_GetTitleSafeFraction() { return 0.9f; }
float Overlay_GetNoValue() { return 3.4028235e38f; }

void Overlay_FitViewToAspect(GFX_VIEW* view, float width, float height) {
  // Both sizes are divisors below, directly or through their ratio, so zero and negative values
  // leave the view untouched.
  if (!view || width <= 0.0f || height <= 0.0f) return;
  GFX_VIEW_BOX clip = view->clip_box;
  const float clip_width = std::fabs(clip.second[0] - clip.first[0]);
  const float clip_height = std::fabs(clip.second[1] - clip.first[1]);
  if (clip_width > 0.0f && clip_height > 0.0f) {
    // Below 1 the clip is too tall for the target. A 1600x1200 clip for 16:9 gives r = 0.75, so
    // 150 comes off top and bottom and 1600x900 remains.
    const float r = (clip_width / clip_height) / (width / height);
    if (r < 1.0f) {
      const float in = (1.0f - r) * clip_height / 2.0f;
      // The box may run up or down; the sign makes both edges move inwards either way.
      const float dir = clip.second[1] >= clip.first[1] ? 1.0f : -1.0f;
      clip.first[1] += dir * in;
      clip.second[1] -= dir * in;
    } else {
      // Here the clip is too wide, or fits exactly and moves by 0. A 2000x1000 clip for a square
      // target gives r = 2 and loses 500 on each side.
      const float in = (1.0f - 1.0f / r) * clip_width / 2.0f;
      const float dir = clip.second[0] >= clip.first[0] ? 1.0f : -1.0f;
      clip.first[0] += dir * in;
      clip.second[0] -= dir * in;
    }
  }
  GFX_VIEW_BOX viewport = view->viewport_box;
  viewport.second[0] = width;
  viewport.second[1] = viewport.first[1] + height;
  view->SetClipRect(&clip);
  view->SetViewport(&viewport);
}

void Overlay_SetViewportWindow(GFX_VIEW* view, float x, float y, float scale) {
  if (!view) return;
  GFX_VIEW_BOX box = view->viewport_box;
  const float w = std::fabs(box.second[0] - box.first[0]);
  const float h = std::fabs(box.second[1] - box.first[1]);
  const float hw = w * scale / 2.0f, hh = h * scale / 2.0f;
  // Clamped so the window stays inside; a window wider than the viewport is centred.
  const float cx = hw * 2.0f >= w ? w / 2.0f : std::clamp(x * w / 2.0f + w / 2.0f, hw, w - hw);
  // std::clamp needs its low bound not above its high one, hence the size test first. With h =
  // 500, scale 0.5 and y = 1, the centre 0 is clamped to 125.
  const float cy = hh * 2.0f >= h ? h / 2.0f : std::clamp(h / 2.0f - y * h / 2.0f, hh, h - hh);
  box.first[0] = cx - hw;
  box.first[1] = cy - hh;
  box.second[0] = cx + hw;
  box.second[1] = cy + hh;
  view->SetViewport(&box);
}

int32_t Overlay_IsPointOffView(GFX_VIEW* owner_view, const KZVECTOR4* point) {
  GFX_VIEW* view = owner_view ? owner_view : Camera_GetCurrentView();
  if (!view || !point) return 1;
  KZVECTOR4 p{};
  view->Project(point, &p);
  // Written as a negated test so that a NaN w counts as off view too.
  if (!(p.w > 0.0f)) return 1;
  // The projection is in target pixels, so the rectangle it is held against is the viewport's.
  const GFX_VIEW_BOX& clip = view->viewport_box;
  // Either corner may hold the smaller value, so the edges are sorted before the comparison.
  const float left = std::min(clip.first[0], clip.second[0]), right = std::max(clip.first[0], clip.second[0]);
  const float top = std::min(clip.first[1], clip.second[1]), bottom = std::max(clip.first[1], clip.second[1]);
  return p.x < left || p.x > right || p.y < top || p.y > bottom ? 1 : 0;
}

float Overlay_ProjectToView(const KZVECTOR4* point, KZVECTOR4* out, const GFX_VIEW* overlay_view) {
  if (!out) return 0.0f;
  *out = KZVECTOR4{0.0f, 0.0f, 1.0f, 1.0f};
  GFX_VIEW* camera = Camera_GetCurrentView();
  if (!camera || !point) return 0.0f;
  KZVECTOR4 p{};
  camera->Project(point, &p);
  const GFX_VIEW_BOX& from = camera->viewport_box;
  const float width = std::fabs(from.second[0] - from.first[0]);
  const float height = std::fabs(from.second[1] - from.first[1]);
  const GFX_VIEW* to = overlay_view ? overlay_view : Gfx_GetCurrentView();
  const GFX_VIEW_BOX& box = to ? to->viewport_box : from;
  // The position is scaled by the ratio of the two widths: x 960 in a 1920 wide view lands at 640
  // in a 1280 wide one, both starting at 0. A camera view of no width passes the pixel through
  // instead of dividing by zero.
  out->x = width > 0.0f ? box.first[0] + (box.second[0] - box.first[0]) * p.x / width : p.x;
  out->y = height > 0.0f ? box.first[1] + (box.second[1] - box.first[1]) * p.y / height : p.y;
  return p.z;
}

void Overlay_DrawFullViewQuad(GFX_TEXTURE* texture, uint32_t colour, float) {
  const GFX_PLAIN_VERTEX strip[4] = {{-1.0f, -1.0f, 100.0f, colour, 0.0f, 1.0f},
                                     {1.0f, -1.0f, 100.0f, colour, 1.0f, 1.0f},
                                     {-1.0f, 1.0f, 100.0f, colour, 0.0f, 0.0f},
                                     {1.0f, 1.0f, 100.0f, colour, 1.0f, 0.0f}};
  GFX_VIEW saved;
  // The current view is copied before the identity view replaces it, and put back only when there
  // was one to copy.
  const int32_t had = Gfx_CopyCurrentView(&saved);
  Gfx_SetView(Gfx_GetIdentityView());
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, strip, 4, texture, nullptr);
  if (had) Gfx_SetView(&saved);
}

void Overlay_InitPresentationModule() {
  Script_InitGlobals();
  Overlay_InitTelemetry();
}

int32_t Overlay_IsElement07afdd23Shown() { return Overlay_IsElement07afdd23Visible(); }
