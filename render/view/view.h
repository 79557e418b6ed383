// Views: where a pass looks and where it draws.
//
// A GFX_VIEW holds the camera frame, the projection, the clip box, the
// viewport on its target and what is derived from them (view matrix,
// view-projection, world-space frustum planes, device viewport). Derived
// parts are kept lazily: every setter marks what it makes stale in the
// dirty byte and each part is rebuilt when it is read. Matrices are row
// vectors (translation in row 3); view space looks down -z with +x right
// and +y up.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/frustum.h"
#include "engine/math/matrix.h"

struct GFX_TEXTURE;

// Planes 0 to 5 are top, bottom, left, right, near and far; the fifth
// (near) is lane 0 of the second group.
using GFX_FRUSTUM = KZFRUSTUM_PLANES;

// Two corners of four floats (w is never read).
struct GFX_VIEW_BOX {
  float first[4];
  float second[4];
};

// The integer viewport handed to the device; six words, which are also the
// clip state a command writer keeps.
struct GFX_DEVICE_VIEWPORT {
  int32_t x, y, width, height;
  float min_depth, max_depth;
};
static_assert(sizeof(GFX_DEVICE_VIEWPORT) == 24, "six words");

// Dirty bits: set = stale.
constexpr uint8_t GFX_VIEW_DIRTY_PROJECTION = 0x01;
constexpr uint8_t GFX_VIEW_DIRTY_INVERSE_PROJECTION = 0x02;
constexpr uint8_t GFX_VIEW_DIRTY_WORLD_TO_VIEW = 0x04;
constexpr uint8_t GFX_VIEW_DIRTY_CAMERA_TO_WORLD = 0x08;
constexpr uint8_t GFX_VIEW_DIRTY_VIEW_PROJECTION = 0x10;
constexpr uint8_t GFX_VIEW_DIRTY_FRUSTUM = 0x20;
constexpr uint8_t GFX_VIEW_DIRTY_SIDE_PLANES = 0x40;
constexpr uint8_t GFX_VIEW_DIRTY_DEVICE_VIEWPORT = 0x80;

struct alignas(16) GFX_VIEW {
  KZMATRIX projection;  // [0][0] is the horizontal scale parameter
  KZMATRIX inverse_projection;
  KZMATRIX camera_to_world;  // rows: right, up, back (minus forward), eye
  KZMATRIX world_to_view;
  KZMATRIX view_projection;
  GFX_FRUSTUM frustum;  // world space
  GFX_DEVICE_VIEWPORT device_viewport;
  uint8_t perspective;    // 1 perspective, 0 orthographic
  uint8_t aspect_follow;  // the vertical scale follows the clip box's aspect
  uint8_t full_viewport;  // the viewport covers the whole target, depth 0..1
  uint8_t dirty;
  float stereo_separation;
  float stereo_convergence;
  uint32_t draw_flags;  // or-ed into the flags of every scene part drawn through the view
  GFX_TEXTURE* target;  // null: the back buffer
  GFX_VIEW_BOX clip_box;      // (left, top, near), (right, bottom, far); depths negative
  GFX_VIEW_BOX viewport_box;  // target pixels and depth range

  // Marks 0x73 when the scale or the flag changes.
  void SetXScale(int32_t follow_aspect, float scale);
  // Both mark 0xF3.
  void SetClipRect(const GFX_VIEW_BOX* box);
  void SetViewport(const GFX_VIEW_BOX* box);
  // Four directions and a point; stores right, up, minus forward and the
  // position.
  void SetOrientation(const KZVECTOR4* position, const KZVECTOR4* forward, const KZVECTOR4* up,
                      const KZVECTOR4* right);
  // Looking straight up or down leaves right and up zero.
  void LookAt(const KZVECTOR4* eye, const KZVECTOR4* target_point);
  // Brings every derived part up to date; the dirty byte ends 0.
  void Update();
  // World point to target pixels: out = (x, y, clip depth, clip w). Points
  // behind the eye are not rejected (their w is negative).
  void Project(const KZVECTOR4* point, KZVECTOR4* out);
  void GetDeviceViewport(GFX_DEVICE_VIEWPORT* out);
};

// Both fill the whole view first; W x H is the target's size (the back
// buffer's for a null target). A screen view spans target pixels with y
// down; a perspective view sees 60 degrees across from the origin toward -z.
void Gfx_InitScreenView(GFX_VIEW* view, GFX_TEXTURE* target);
void Gfx_InitPerspectiveView(GFX_VIEW* view, GFX_TEXTURE* target);
// Recomputes the frustum planes when they are marked stale.
void Gfx_UpdateViewPlanes(GFX_VIEW* view);

// Makes the view current on the current command writer (brought up to date
// first, then copied: later changes to the caller's record do not reach
// the frame); null leaves the frame without a current view.
void Gfx_SetView(const GFX_VIEW* view);
// The current writer's copy of the current view; null when none is set.
GFX_VIEW* Gfx_GetCurrentView();
// The view under which clip-space positions pass unchanged (every matrix
// the identity); full-screen passes make it current.
const GFX_VIEW* Gfx_GetIdentityView();
// The tangent of a 16-bit angle (65536 a turn), truncated to whole units.
float Util_TanAngle16(float angle);
// The camera orientation as rotation rows (right, up negated, forward) with
// a zero translation.
void Gfx_GetViewAxes(const GFX_VIEW* view, float out[4][4]);
