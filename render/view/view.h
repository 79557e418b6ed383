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
struct GFX_COMMAND_WRITER;

// Two corners of four floats (w is never read).
struct GFX_VIEW_BOX {
  float first[4];
  float second[4];

  // Replaces the box by its sub-box: each new corner is first + (second -
  // first) x the fraction of its axis (x0, y0, z0 for the first corner,
  // x1, y1, z1 for the second). Cuts a tile out of a clip box.
  void Lerp(float x0, float x1, float y0, float y1, float z0, float z1);
};

// Planes 0 to 5 are top, bottom, left, right, near and far; the fifth
// (near) is lane 0 of the second group. Lanes 2 and 3 of the second group
// ("lanes 6 and 7") take part in no test: they keep the view-space side
// planes between builds, a pair (a, b) a row: top in the x row, bottom in
// y, left in z, right in d. A top or bottom plane through the eye has the
// view-space normal (0, a, b), a left or right one (a, 0, b); an
// orthographic view keeps its horizontal sign in lane 6 of the x row and
// its vertical sign in lane 6 of the z row.
struct GFX_FRUSTUM : KZFRUSTUM_PLANES {
  // 1 unless the sphere lies wholly outside one of planes 0 to 5.
  int TestSphere(const KZVECTOR4* centre, const float* radius) const {
    return Util_SphereInFrustum(this, centre, *radius);
  }
  // The side-plane pairs of a perspective projection from its inverse's
  // i00 and i11 (centred) and i30, i31 (off centre).
  void SetSidePlanes(float i00, float i11);
  void SetOffCentreSidePlanes(float i00, float i11, float i30, float i31);
  // The world-space planes of a camera frame (rows right, up, back, eye)
  // from the side pairs kept in `sides` (which may be this record) and
  // the depths; the pairs are put back into lanes 6 and 7.
  void BuildPerspective(const GFX_FRUSTUM* sides, const KZMATRIX* camera, float near_depth, float far_depth);
  void BuildOrtho(const GFX_FRUSTUM* sides, const KZMATRIX* camera, const GFX_VIEW_BOX* clip);
};
static_assert(sizeof(GFX_FRUSTUM) == 128, "eight planes, four lanes a row");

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

  // Setters. The scale setters mark 0x73, and only when the value or the
  // flag changes. SetYScale with follow_aspect stores the horizontal scale
  // that gives this vertical one over the current clip box.
  void SetXScale(int32_t follow_aspect, float scale);
  void SetYScale(int32_t follow_aspect, float scale);
  // Angles in 16-bit units (65536 a turn); the scale is 1 / tan(angle / 2),
  // the angle halved by integer division.
  void SetHorizontalFov(int32_t angle, int32_t follow_aspect);
  void SetVerticalFov(int32_t angle, int32_t follow_aspect);
  // Both mark 0xF3.
  void SetClipRect(const GFX_VIEW_BOX* box);
  void SetViewport(const GFX_VIEW_BOX* box);
  // Four directions and a point; stores right, up, minus forward and the
  // position.
  void SetOrientation(const KZVECTOR4* position, const KZVECTOR4* forward, const KZVECTOR4* up,
                      const KZVECTOR4* right);
  // Looking straight up or down leaves right and up zero.
  void LookAt(const KZVECTOR4* eye, const KZVECTOR4* target_point);

  // Readers bring what they read up to date first.
  // Any output may be null; forward is minus the back axis.
  void GetOrientation(KZVECTOR4* position, KZVECTOR4* forward, KZVECTOR4* up, KZVECTOR4* right);
  void GetDeviceViewport(GFX_DEVICE_VIEWPORT* out);
  // Rows right, minus up, forward and (0, 0, 0, 1): camera-facing sprites
  // scale the first two rows and add their position.
  void GetBillboardMatrix(KZMATRIX* out);
  // World point to target pixels: out = (x, y, clip depth, clip w). Points
  // behind the eye are not rejected (their w is negative); the eye itself
  // (|w| <= 1e-8) is pushed out by 1e8.
  void Project(const KZVECTOR4* point, KZVECTOR4* out);
  // Screen point (x, y, depth, w) back to the world: with use_w the point's
  // w is the clip w, otherwise it follows from the depth. Answers the w
  // used (at least 1e-8 from zero).
  float Unproject(const KZVECTOR4* screen, KZVECTOR4* out, int32_t use_w);
  // The world-space planes into `out` (the side planes first when stale).
  void BuildFrustum(GFX_FRUSTUM* out);

  // Each a no-op while its part is fresh. The pairs projection / inverse
  // and camera / view matrix rebuild a single stale member from the other.
  void UpdateProjection();
  void UpdateInverseProjection();
  void UpdateViewMatrix();
  void UpdateOrientation();  // the camera matrix
  void UpdateViewProjection();
  void UpdateSidePlanes();
  void UpdateFrustum();  // into the view's own frustum
  void UpdateDeviceViewport();
  // Brings every derived part up to date; the dirty byte ends 0.
  void Update();

  // Records the transposed matrices as shader constants of both banks:
  // view-projection at register 0, projection 4, inverse projection 8,
  // view matrix 12 (3 registers), camera matrix 15 (3), the eye at 18;
  // inside a pass block a view with a stereo separation or convergence
  // gives each eye its own registers 0 and 4.
  void UploadConstants(GFX_COMMAND_WRITER* writer);
  void ComputeStereoConstants(GFX_COMMAND_WRITER* writer);

  // Both members of the projection pair from the parameters.
  void BuildPerspectiveProjection();
  void BuildOrthoProjection();
};

// Both fill the whole view first; W x H is the target's size (the back
// buffer's for a null target). A screen view spans target pixels with y
// down; a perspective view sees 60 degrees across from the origin toward -z.
void Gfx_InitScreenView(GFX_VIEW* view, GFX_TEXTURE* target);
void Gfx_InitPerspectiveView(GFX_VIEW* view, GFX_TEXTURE* target);

// The view module's block, shared through the boot block's table under
// GFX_VIEW_MODULE_HASH: the identity view and the orthographic depth range.
constexpr uint32_t GFX_VIEW_MODULE_HASH = 0x9d6af1f6u;
struct GFX_VIEW_MODULE_DATA {
  int32_t reference_count;
  GFX_VIEW identity_view;
  float ortho_depth_scale;  // 0.999
  float ortho_depth_bias;   // 0.0001
};
// Finds or publishes the block, then takes a reference on the identity
// view (built on the first only).
void Gfx_InitViewModule();
void Gfx_InitIdentityView();
GFX_VIEW_MODULE_DATA* Gfx_GetViewModuleData();
// The view under which clip-space positions pass unchanged; full-screen
// passes make it current. The module starts on the first call if nothing
// started it.
const GFX_VIEW* Gfx_GetIdentityView();

// The two depth-bias values of icon drawing: a 2-D view's icons marking a
// point of the world whose projected depth is d get the depth bias
// A - B x d, which lays the view's whole depth range at the device depth
// 1 - bias: just in front of the point (A is 1 and a pull of 0.0005 towards
// the eye, B 1), so an icon sorts with the world where it stands and its
// own player never hides it.
float Gfx_GetDepthBiasBase();
float Gfx_GetDepthBiasScale();
// Lays the view's depth range at 1 - bias (clamped to 0..1); 1 when that
// changed the view.
int32_t Gfx_SetViewDepthBias(GFX_VIEW* view, float bias);

// Makes the view current on the current command writer (brought up to date
// first, then copied: later changes to the caller's record do not reach
// the frame); null leaves the frame without a current view.
void Gfx_SetView(const GFX_VIEW* view);
// The lazy entry of the writer's current view: its constants, then the
// clipping state (slot 39) on for perspective views, off for orthographic.
void Gfx_ApplyViewEntry(GFX_COMMAND_WRITER* writer, void* view);
// The current writer's copy of the current view; null when none is set.
GFX_VIEW* Gfx_GetCurrentView();
