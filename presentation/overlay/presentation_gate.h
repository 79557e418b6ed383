// The presentation gate and the small queries many presentation parts
// share: whether the broadcast presentation runs at all (the in-game pages'
// no-presentation flag, or a started game type whose rule word 6 has bit
// 0), the substitution panel switch (bit 3), a few user and input tests,
// and helpers that fit and place views for overlays. Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;
struct GFX_VIEW;
struct KZVECTOR4;
struct USER_SLOT;

// What the gate asks of the front end and the online input table; a null
// entry answers 0 (no flag, no free slot, nothing pressed).
struct OVERLAY_GATE_SERVICES {
  int32_t (*FrontEndPage_IsPresentationOff)() = nullptr;
  int32_t (*Online_IsControllerSlotFree)(int32_t slot) = nullptr;
  uint32_t (*Online_GetInputPressed)(int32_t slot) = nullptr;
  // The sum of the record's two load counters.
  int32_t (*VelkoMenu_GetUserSlotLoad)(const USER_SLOT* record) = nullptr;
};
OVERLAY_GATE_SERVICES& Overlay_GetGateServices();

int32_t Overlay_IsPresentationBlocked();
int32_t Overlay_IsSubstitutionPanelOff();
int32_t Overlay_CanPresentSchedule();
// 1 when a user set-up on that side (home flag non-zero: home, else away)
// has an unused slot in the synchronised input table.
int32_t Overlay_SideHasFreeInputSlot(int32_t home);
// 1 when any of the ten controller slots pressed bit 2 this frame.
int32_t Overlay_WasInputBit2Pressed();
// 2147483647 when the presentation is blocked or no user slot is active
// (or no load is known); else the smallest load of the active user slots.
int32_t Overlay_GetLowestUserValue();
// 1 when overlay element 0x07afdd23 exists and is visible (the presentation
// script's test).
int32_t Overlay_IsElement07afdd23Shown();
float Overlay_GetTitleSafeFraction();
float Overlay_GetNoValue();

// Shrinks the clip rectangle to the aspect of width x height (top and
// bottom, or left and right, inwards alike) and sizes the viewport to
// width x height from its top-left corner.
void Overlay_FitViewToAspect(GFX_VIEW* view, float width, float height);
// The viewport becomes a window of scale times its size centred at (x, y)
// in -1..1 (y up), kept inside the viewport.
void Overlay_SetViewportWindow(GFX_VIEW* view, float x, float y, float scale);
// 1 when the point projects behind the eye or outside the view's
// viewport (strictly); the owner's view when given, else the camera's.
int32_t Overlay_IsPointOffView(GFX_VIEW* owner_view, const KZVECTOR4* point);
// Projects the point with the camera's view and maps it from that view's
// pixels into the overlay view's viewport (the current view when none is
// given); out's z and w become 1. Answers the projected depth; without a
// camera view, out is (0, 0, 1, 1) and the depth 0.
float Overlay_ProjectToView(const KZVECTOR4* point, KZVECTOR4* out, const GFX_VIEW* overlay_view = nullptr);
// One strip over the whole view (-1, -1) to (1, 1) at z 100 in the colour,
// u 0..1 left to right, v 1 at the bottom to 0 at the top, drawn under the
// identity view with the default shader of the texture.
void Overlay_DrawFullViewQuad(GFX_TEXTURE* texture, uint32_t colour, float depth_value);

// Start-up: the rule system's script variables to their defaults, then the
// telemetry's state and buffer.
void Overlay_InitPresentationModule();
