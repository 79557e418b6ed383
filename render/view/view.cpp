#include "render/view/view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/boot.h"
#include "engine/math/angle.h"
#include "gameplay/anim/services/small_math.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_state.h"
#include "render/device/headless_device.h"

namespace view_local {

constexpr float kTiny = 1e-8f;
constexpr uint8_t kScaleMarks = 0x73;
constexpr uint8_t kBoxMarks = 0xF3;
constexpr uint8_t kCameraMarks = 0x34;
constexpr uint8_t kViewMatrixMarks = 0x38;

void TargetSize(const GFX_TEXTURE* target, float* width, float* height) {
  const GFX_TEXTURE* t = target ? target : Gfx_GetBackBuffer();
  *width = static_cast<float>(t->width);
  *height = static_cast<float>(t->height);
}

void SetRow(KZMATRIX* m, int row, float x, float y, float z, float w) {
  m->m[row][0] = x;
  m->m[row][1] = y;
  m->m[row][2] = z;
  m->m[row][3] = w;
}

void SetIdentity(KZMATRIX* m) {
  std::memset(m, 0, sizeof(*m));
  for (int k = 0; k < 4; ++k) m->m[k][k] = 1.0f;
}

void Clear(GFX_VIEW* v, uint8_t bits) { v->dirty &= static_cast<uint8_t>(~bits); }

int32_t Truncate(float v) { return v > 0.0f ? static_cast<int32_t>(v) : 0; }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float Dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// 1 / sqrt(t^2 + 1): the length that makes (1, t) a unit pair.
float UnitScale(float t) {
  const float root = std::sqrt(t * t + 1.0f);
  return root == 0.0f ? 0.0f : 1.0f / root;
}

// Lanes 6 and 7: the second group's lanes 2 and 3 of each row.
float& Lane(GFX_FRUSTUM* f, int row, int lane) { return f->group[1][row][2 + lane]; }
float Lane(const GFX_FRUSTUM* f, int row, int lane) { return f->group[1][row][2 + lane]; }

void SetPlane(GFX_FRUSTUM* f, int plane, const float n[3], float d) {
  for (int row = 0; row < 3; ++row) f->group[plane / 4][row][plane % 4] = n[row];
  f->group[plane / 4][3][plane % 4] = d;
}

// n through p: d = -(n . p).
void SetPlaneThrough(GFX_FRUSTUM* f, int plane, const float n[3], const float p[3]) {
  SetPlane(f, plane, n, -Dot3(n, p));
}

// One member of the projection pair from the other, in the special forms
// of a perspective or orthographic projection (each the other's inverse).
void ProjectionFromInverse(GFX_VIEW* v) {
  const KZMATRIX& i = v->inverse_projection;
  KZMATRIX& p = v->projection;
  std::memset(&p, 0, sizeof(p));
  p.m[0][0] = 1.0f / i.m[0][0];
  p.m[1][1] = 1.0f / i.m[1][1];
  if (v->perspective) {
    p.m[3][2] = 1.0f / i.m[2][3];
    p.m[2][0] = i.m[3][0] * p.m[0][0];
    p.m[2][1] = i.m[3][1] * p.m[1][1];
    p.m[2][2] = i.m[3][3] * p.m[3][2];
    p.m[2][3] = -1.0f;
  } else {
    p.m[2][2] = 1.0f / i.m[2][2];
    for (int j = 0; j < 3; ++j) p.m[3][j] = -i.m[3][j] * p.m[j][j];
    p.m[3][3] = 1.0f;
  }
}

void InverseFromProjection(GFX_VIEW* v) {
  const KZMATRIX& p = v->projection;
  KZMATRIX& i = v->inverse_projection;
  std::memset(&i, 0, sizeof(i));
  i.m[0][0] = 1.0f / p.m[0][0];
  i.m[1][1] = 1.0f / p.m[1][1];
  if (v->perspective) {
    i.m[2][3] = 1.0f / p.m[3][2];
    i.m[3][0] = p.m[2][0] / p.m[0][0];
    i.m[3][1] = p.m[2][1] / p.m[1][1];
    i.m[3][2] = -1.0f;
    i.m[3][3] = p.m[2][2] / p.m[3][2];
  } else {
    i.m[2][2] = 1.0f / p.m[2][2];
    for (int j = 0; j < 3; ++j) i.m[3][j] = -p.m[3][j] / p.m[j][j];
    i.m[3][3] = 1.0f;
  }
}

// Both stale: both from the parameters; one stale: from the other.
void UpdateProjectionPair(GFX_VIEW* v) {
  const uint8_t both = GFX_VIEW_DIRTY_PROJECTION | GFX_VIEW_DIRTY_INVERSE_PROJECTION;
  const uint8_t stale = v->dirty & both;
  if (!stale) return;
  if (stale == both) {
    if (v->perspective)
      v->BuildPerspectiveProjection();
    else
      v->BuildOrthoProjection();
  } else if (stale == GFX_VIEW_DIRTY_PROJECTION) {
    ProjectionFromInverse(v);
  } else {
    InverseFromProjection(v);
  }
  Clear(v, both);
}

// The rigid inverse of the fresh member; with both stale the identity.
void UpdateCameraPair(GFX_VIEW* v) {
  const uint8_t both = GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_CAMERA_TO_WORLD;
  const uint8_t stale = v->dirty & both;
  if (!stale) return;
  if (stale == GFX_VIEW_DIRTY_WORLD_TO_VIEW) {
    Util_InvertRigidMatrix(&v->world_to_view, &v->camera_to_world);
  } else if (stale == GFX_VIEW_DIRTY_CAMERA_TO_WORLD) {
    Util_InvertRigidMatrix(&v->camera_to_world, &v->world_to_view);
  } else {
    SetIdentity(&v->world_to_view);
    SetIdentity(&v->camera_to_world);
  }
  Clear(v, both);
}

void InitView(GFX_VIEW* view, GFX_TEXTURE* target, int perspective) {
  std::memset(view, 0, sizeof(*view));
  float W, H;
  TargetSize(target, &W, &H);
  view->dirty = 0xFF;
  view->perspective = static_cast<uint8_t>(perspective);
  view->aspect_follow = 1;
  view->full_viewport = 1;
  view->target = target;
  view->viewport_box = GFX_VIEW_BOX{{0, 0, 0, 0}, {W, H, 1, 0}};
  view->clip_box = perspective ? GFX_VIEW_BOX{{-W / 2, H / 2, -32, 0}, {W / 2, -H / 2, -100000, 0}}
                               : GFX_VIEW_BOX{{-W / 2, H / 2, -0.95f, 0}, {W / 2, -H / 2, -1000, 0}};
}

// The static block serves when no other module published one first.
GFX_VIEW_MODULE_DATA own_block{0, {}, 0.999f, 0.0001f};
GFX_VIEW_MODULE_DATA* published = nullptr;

void BuildIdentityView(GFX_VIEW* v) {
  Gfx_InitScreenView(v, nullptr);
  const GFX_VIEW_BOX clip{{-1, 1, 1, 0}, {1, -1, 0, 0}};
  v->SetClipRect(&clip);
  SetIdentity(&v->world_to_view);
  v->dirty = static_cast<uint8_t>((v->dirty & ~GFX_VIEW_DIRTY_WORLD_TO_VIEW) | kViewMatrixMarks);
  SetIdentity(&v->projection);
  v->dirty = static_cast<uint8_t>((v->dirty & ~GFX_VIEW_DIRTY_PROJECTION) | 0x72);
  v->aspect_follow = 0;
}

}  // namespace view_local

void GFX_VIEW_BOX::Lerp(float x0, float x1, float y0, float y1, float z0, float z1) {
  const float c[3] = {first[0], first[1], first[2]};
  const float e[3] = {second[0], second[1], second[2]};
  const float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
  for (int k = 0; k < 3; ++k) {
    first[k] = c[k] + (e[k] - c[k]) * lo[k];
    second[k] = c[k] + (e[k] - c[k]) * hi[k];
  }
}

void GFX_FRUSTUM::SetSidePlanes(float i00, float i11) {
  namespace L = view_local;
  const float ny = L::UnitScale(i11), nx = L::UnitScale(i00);
  const float pairs[4][2] = {{-ny, -i11 * ny}, {ny, -i11 * ny}, {nx, -i00 * nx}, {-nx, -i00 * nx}};
  for (int row = 0; row < 4; ++row)
    for (int lane = 0; lane < 2; ++lane) L::Lane(this, row, lane) = pairs[row][lane];
}

void GFX_FRUSTUM::SetOffCentreSidePlanes(float i00, float i11, float i30, float i31) {
  namespace L = view_local;
  const float t[4] = {-i11 - i31, -i11 + i31, -i00 + i30, -i00 - i30};
  const float sign[4] = {-1, 1, 1, -1};  // top, bottom, left, right
  for (int row = 0; row < 4; ++row) {
    const float n = L::UnitScale(t[row]);
    L::Lane(this, row, 0) = sign[row] * n;
    L::Lane(this, row, 1) = t[row] * n;
  }
}

void GFX_FRUSTUM::BuildPerspective(const GFX_FRUSTUM* sides, const KZMATRIX* camera, float near_depth,
                                   float far_depth) {
  namespace L = view_local;
  float pairs[4][2];
  for (int row = 0; row < 4; ++row)
    for (int lane = 0; lane < 2; ++lane) pairs[row][lane] = L::Lane(sides, row, lane);
  const float* right = camera->m[0];
  const float* up = camera->m[1];
  const float* back = camera->m[2];
  const float* eye = camera->m[3];
  for (int plane = 0; plane < 4; ++plane) {
    // Top and bottom turn about the right axis, left and right about up.
    const float a = pairs[plane][0], b = pairs[plane][1];
    const float view_normal[3] = {plane < 2 ? 0.0f : a, plane < 2 ? a : 0.0f, b};
    float n[3];
    for (int k = 0; k < 3; ++k) n[k] = view_normal[0] * right[k] + view_normal[1] * up[k] + view_normal[2] * back[k];
    L::SetPlaneThrough(this, plane, n, eye);
  }
  const float near_normal[3] = {-back[0], -back[1], -back[2]};
  const float near_point[3] = {eye[0] + near_depth * back[0], eye[1] + near_depth * back[1],
                               eye[2] + near_depth * back[2]};
  const float far_point[3] = {eye[0] + far_depth * back[0], eye[1] + far_depth * back[1], eye[2] + far_depth * back[2]};
  L::SetPlaneThrough(this, 4, near_normal, near_point);
  L::SetPlaneThrough(this, 5, back, far_point);
  for (int row = 0; row < 4; ++row)
    for (int lane = 0; lane < 2; ++lane) L::Lane(this, row, lane) = pairs[row][lane];
}

void GFX_FRUSTUM::BuildOrtho(const GFX_FRUSTUM* sides, const KZMATRIX* camera, const GFX_VIEW_BOX* clip) {
  namespace L = view_local;
  const float s0 = L::Lane(sides, 0, 0), s1 = L::Lane(sides, 2, 0);
  const float* right = camera->m[0];
  const float* up = camera->m[1];
  const float* back = camera->m[2];
  const float* eye = camera->m[3];
  float p0[3], p1[3];
  for (int k = 0; k < 3; ++k) {
    p0[k] = clip->first[0] * right[k] + clip->first[1] * up[k] + clip->first[2] * back[k] + eye[k];
    p1[k] = clip->second[0] * right[k] + clip->second[1] * up[k] + clip->second[2] * back[k] + eye[k];
  }
  float n[3];
  const auto plane = [&](int index, float scale, const float* axis, const float* point) {
    for (int k = 0; k < 3; ++k) n[k] = scale * axis[k];
    L::SetPlaneThrough(this, index, n, point);
  };
  plane(0, -s1, up, p0);
  plane(1, s1, up, p1);
  plane(2, s0, right, p0);
  plane(3, -s0, right, p1);
  plane(4, -1.0f, back, p0);
  plane(5, 1.0f, back, p1);
  // The signs go back as they were used: a mirrored clip box keeps its
  // planes through a rebuild that leaves the side planes fresh.
  const float kept[4] = {s0, -s0, s1, -s1};
  for (int row = 0; row < 4; ++row) {
    L::Lane(this, row, 0) = kept[row];
    L::Lane(this, row, 1) = 0.0f;
  }
}

void GFX_VIEW::SetXScale(int32_t follow_aspect, float scale) {
  const uint8_t flag = follow_aspect ? 1 : 0;
  if (projection.m[0][0] == scale && aspect_follow == flag) return;
  projection.m[0][0] = scale;
  aspect_follow = flag;
  dirty |= view_local::kScaleMarks;
}

void GFX_VIEW::SetYScale(int32_t follow_aspect, float scale) {
  if (follow_aspect) {
    const float sx = scale * std::fabs(clip_box.first[1] - clip_box.second[1]) /
                     std::fabs(clip_box.second[0] - clip_box.first[0]);
    if (projection.m[0][0] == sx && aspect_follow == 1) return;
    projection.m[0][0] = sx;
    aspect_follow = 1;
  } else {
    if (projection.m[1][1] == scale && aspect_follow == 0) return;
    projection.m[1][1] = scale;
    aspect_follow = 0;
  }
  dirty |= view_local::kScaleMarks;
}

void GFX_VIEW::SetHorizontalFov(int32_t angle, int32_t follow_aspect) {
  SetXScale(follow_aspect, 1.0f / Util_TanAngle16(static_cast<float>(angle / 2)));
}

void GFX_VIEW::SetVerticalFov(int32_t angle, int32_t follow_aspect) {
  SetYScale(follow_aspect, 1.0f / Util_TanAngle16(static_cast<float>(angle / 2)));
}

void GFX_VIEW::SetClipRect(const GFX_VIEW_BOX* box) {
  clip_box = *box;
  dirty |= view_local::kBoxMarks;
}

void GFX_VIEW::SetViewport(const GFX_VIEW_BOX* box) {
  viewport_box = *box;
  float W, H;
  view_local::TargetSize(target, &W, &H);
  full_viewport = box->first[0] == 0.0f && box->first[1] == 0.0f && box->first[2] == 0.0f &&
                  box->second[0] == W && box->second[1] == H && box->second[2] == 1.0f;
  dirty |= view_local::kBoxMarks;
}

void GFX_VIEW::SetOrientation(const KZVECTOR4* position, const KZVECTOR4* forward, const KZVECTOR4* up,
                              const KZVECTOR4* right) {
  view_local::SetRow(&camera_to_world, 0, right->x, right->y, right->z, 0);
  view_local::SetRow(&camera_to_world, 1, up->x, up->y, up->z, 0);
  view_local::SetRow(&camera_to_world, 2, -forward->x, -forward->y, -forward->z, 0);
  view_local::SetRow(&camera_to_world, 3, position->x, position->y, position->z, 1);
  dirty = static_cast<uint8_t>((dirty & ~GFX_VIEW_DIRTY_CAMERA_TO_WORLD) | view_local::kCameraMarks);
}

void GFX_VIEW::LookAt(const KZVECTOR4* eye, const KZVECTOR4* target_point) {
  const KZVECTOR4 ahead{target_point->x - eye->x, target_point->y - eye->y, target_point->z - eye->z, 0};
  const KZVECTOR4 f = Util_NormalizeVec4(&ahead);
  const KZVECTOR4 across{-f.z, 0.0f, f.x, 0.0f};  // forward x (0, 1, 0)
  const KZVECTOR4 r = Util_NormalizeVec4(&across);
  const KZVECTOR4 u{r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x, 0};
  const KZVECTOR4 position{eye->x, eye->y, eye->z, 1};
  SetOrientation(&position, &f, &u, &r);
}

void GFX_VIEW::GetOrientation(KZVECTOR4* position, KZVECTOR4* forward, KZVECTOR4* up, KZVECTOR4* right) {
  UpdateOrientation();
  const KZMATRIX& c = camera_to_world;
  if (right) *right = KZVECTOR4{c.m[0][0], c.m[0][1], c.m[0][2], c.m[0][3]};
  if (up) *up = KZVECTOR4{c.m[1][0], c.m[1][1], c.m[1][2], c.m[1][3]};
  if (forward) *forward = KZVECTOR4{-c.m[2][0], -c.m[2][1], -c.m[2][2], 0.0f};
  if (position) *position = KZVECTOR4{c.m[3][0], c.m[3][1], c.m[3][2], c.m[3][3]};
}

void GFX_VIEW::GetDeviceViewport(GFX_DEVICE_VIEWPORT* out) {
  UpdateDeviceViewport();
  *out = device_viewport;
}

void GFX_VIEW::GetBillboardMatrix(KZMATRIX* out) {
  UpdateOrientation();
  static constexpr float kSign[3] = {1.0f, -1.0f, -1.0f};  // right, minus up, minus back
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) out->m[i][j] = j < 3 ? kSign[i] * camera_to_world.m[i][j] : 0.0f;
  view_local::SetRow(out, 3, 0, 0, 0, 1);
}

void GFX_VIEW::Project(const KZVECTOR4* point, KZVECTOR4* out) {
  UpdateViewProjection();
  UpdateDeviceViewport();
  const KZMATRIX& m = view_projection;
  float clip[4];
  for (int j = 0; j < 4; ++j)
    clip[j] = point->x * m.m[0][j] + point->y * m.m[1][j] + point->z * m.m[2][j] + m.m[3][j];
  const float w = clip[3];
  const float r = std::fabs(w) <= view_local::kTiny ? (w < 0.0f ? -1e8f : 1e8f) : 1.0f / w;
  const GFX_DEVICE_VIEWPORT& vp = device_viewport;
  out->x = (clip[0] * r + 1.0f) * 0.5f * static_cast<float>(vp.width) + static_cast<float>(vp.x);
  out->y = (1.0f - clip[1] * r) * 0.5f * static_cast<float>(vp.height) + static_cast<float>(vp.y);
  out->z = clip[2] * r;
  out->w = w;
}

float GFX_VIEW::Unproject(const KZVECTOR4* screen, KZVECTOR4* out, int32_t use_w) {
  namespace L = view_local;
  UpdateInverseProjection();
  UpdateDeviceViewport();
  UpdateOrientation();
  const KZMATRIX& i = inverse_projection;
  float s = 1.0f;
  if (perspective) {
    if (use_w) {
      s = screen->w;
    } else {
      const float q = i.m[2][3] * screen->z + i.m[3][3];
      s = std::fabs(q) <= L::kTiny ? (q < 0.0f ? -1e8f : 1e8f) : 1.0f / q;
    }
  }
  const GFX_DEVICE_VIEWPORT& vp = device_viewport;
  const float nx = (screen->x - static_cast<float>(vp.x)) * 2.0f / static_cast<float>(vp.width) - 1.0f;
  const float ny = -((screen->y - static_cast<float>(vp.y)) * 2.0f / static_cast<float>(vp.height) - 1.0f);
  const float s1 = std::fabs(s) <= L::kTiny ? (s < 0.0f ? -L::kTiny : L::kTiny) : s;
  const float clip[4] = {nx * s1, ny * s1, screen->z * s1, s};
  float v[3];
  for (int j = 0; j < 3; ++j)
    v[j] = clip[0] * i.m[0][j] + clip[1] * i.m[1][j] + clip[2] * i.m[2][j] + clip[3] * i.m[3][j];
  const KZMATRIX& c = camera_to_world;
  float o[4];
  for (int k = 0; k < 4; ++k) o[k] = v[0] * c.m[0][k] + v[1] * c.m[1][k] + v[2] * c.m[2][k] + c.m[3][k];
  *out = KZVECTOR4{o[0], o[1], o[2], o[3]};
  return s1;
}

void GFX_VIEW::BuildFrustum(GFX_FRUSTUM* out) {
  if (dirty & GFX_VIEW_DIRTY_SIDE_PLANES) UpdateSidePlanes();
  UpdateOrientation();
  if (perspective)
    out->BuildPerspective(&frustum, &camera_to_world, clip_box.first[2], clip_box.second[2]);
  else
    out->BuildOrtho(&frustum, &camera_to_world, &clip_box);
}

void GFX_VIEW::UpdateProjection() {
  if (dirty & GFX_VIEW_DIRTY_PROJECTION) view_local::UpdateProjectionPair(this);
}

void GFX_VIEW::UpdateInverseProjection() {
  if (dirty & GFX_VIEW_DIRTY_INVERSE_PROJECTION) view_local::UpdateProjectionPair(this);
}

void GFX_VIEW::UpdateViewMatrix() {
  if (dirty & GFX_VIEW_DIRTY_WORLD_TO_VIEW) view_local::UpdateCameraPair(this);
}

void GFX_VIEW::UpdateOrientation() {
  if (dirty & GFX_VIEW_DIRTY_CAMERA_TO_WORLD) view_local::UpdateCameraPair(this);
}

void GFX_VIEW::UpdateViewProjection() {
  if (!(dirty & GFX_VIEW_DIRTY_VIEW_PROJECTION)) return;
  UpdateProjection();
  UpdateViewMatrix();
  // The full product: the engine's affine product keeps the last column
  // (0, 0, 0, 1), and the projection carries -z into w there.
  Util_MultiplyMatrices(&view_projection, &world_to_view, &projection);
  view_local::Clear(this, GFX_VIEW_DIRTY_VIEW_PROJECTION);
}

void GFX_VIEW::UpdateSidePlanes() {
  if (!(dirty & GFX_VIEW_DIRTY_SIDE_PLANES)) return;
  UpdateInverseProjection();
  const KZMATRIX& i = inverse_projection;
  if (!perspective) {
    const float s0 = i.m[0][0] >= 0.0f ? 1.0f : -1.0f;
    const float s1 = i.m[1][1] >= 0.0f ? 1.0f : -1.0f;
    const float signs[4] = {s0, -s0, s1, -s1};
    for (int row = 0; row < 4; ++row) {
      view_local::Lane(&frustum, row, 0) = signs[row];
      view_local::Lane(&frustum, row, 1) = 0.0f;
    }
  } else if (i.m[3][0] == 0.0f && i.m[3][1] == 0.0f) {
    frustum.SetSidePlanes(i.m[0][0], i.m[1][1]);
  } else {
    frustum.SetOffCentreSidePlanes(i.m[0][0], i.m[1][1], i.m[3][0], i.m[3][1]);
  }
  view_local::Clear(this, GFX_VIEW_DIRTY_SIDE_PLANES);
}

void GFX_VIEW::UpdateFrustum() {
  if (!(dirty & GFX_VIEW_DIRTY_FRUSTUM)) return;
  BuildFrustum(&frustum);
  view_local::Clear(this, GFX_VIEW_DIRTY_FRUSTUM);
}

void GFX_VIEW::UpdateDeviceViewport() {
  if (!(dirty & GFX_VIEW_DIRTY_DEVICE_VIEWPORT)) return;
  namespace L = view_local;
  const GFX_VIEW_BOX& b = viewport_box;
  int32_t x0 = L::Truncate(b.first[0]), x1 = L::Truncate(b.second[0]);
  int32_t y0 = L::Truncate(b.first[1]), y1 = L::Truncate(b.second[1]);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  device_viewport.x = x0;
  device_viewport.y = y0;
  device_viewport.width = x1 == x0 ? 1 : x1 - x0;
  device_viewport.height = y1 == y0 ? 1 : y1 - y0;
  const float z0 = L::Clamp01(b.first[2]), z1 = L::Clamp01(b.second[2]);
  device_viewport.min_depth = z0 < z1 ? z0 : z1;
  device_viewport.max_depth = z0 < z1 ? z1 : z0;
  L::Clear(this, GFX_VIEW_DIRTY_DEVICE_VIEWPORT);
}

void GFX_VIEW::Update() {
  UpdateViewProjection();
  UpdateProjection();
  UpdateInverseProjection();
  UpdateOrientation();
  UpdateViewMatrix();
  UpdateFrustum();
  UpdateDeviceViewport();
}

void GFX_VIEW::BuildPerspectiveProjection() {
  const float L = clip_box.first[0], T = clip_box.first[1], N = clip_box.first[2];
  const float R = clip_box.second[0], B = clip_box.second[1], F = clip_box.second[2];
  const float x0 = viewport_box.first[0], y0 = viewport_box.first[1], z0 = viewport_box.first[2];
  const float x1 = viewport_box.second[0], y1 = viewport_box.second[1], z1 = viewport_box.second[2];
  const float sx = projection.m[0][0];
  const float sy = aspect_follow ? sx * std::fabs(R - L) / std::fabs(T - B) : projection.m[1][1];
  // The 1/width and 1/height terms move the image half a pixel up-left,
  // onto the device's pixel centres.
  const float a = (L + R) / (R - L) + 1.0f / (x1 - x0);
  const float b = (T + B) / (T - B) - 1.0f / (y1 - y0);
  const float c = (z1 * F - z0 * N) / (N - F);
  const float d = (z0 - z1) * F * N / (N - F);
  KZMATRIX& p = projection;
  view_local::SetRow(&p, 0, sx, 0, 0, 0);
  view_local::SetRow(&p, 1, 0, sy, 0, 0);
  view_local::SetRow(&p, 2, a, b, c, -1);
  view_local::SetRow(&p, 3, 0, 0, d, 0);
  KZMATRIX& i = inverse_projection;
  view_local::SetRow(&i, 0, 1.0f / sx, 0, 0, 0);
  view_local::SetRow(&i, 1, 0, 1.0f / sy, 0, 0);
  view_local::SetRow(&i, 2, 0, 0, 0, 1.0f / d);
  view_local::SetRow(&i, 3, a / sx, b / sy, -1, c / d);
}

void GFX_VIEW::BuildOrthoProjection() {
  UpdateDeviceViewport();
  const GFX_VIEW_MODULE_DATA* module = Gfx_GetViewModuleData();
  const float k = module->ortho_depth_scale, e = module->ortho_depth_bias;
  const float L = clip_box.first[0], T = clip_box.first[1], N = clip_box.first[2];
  const float R = clip_box.second[0], B = clip_box.second[1], F = clip_box.second[2];
  const float x0 = viewport_box.first[0], y0 = viewport_box.first[1], z0 = viewport_box.first[2];
  const float x1 = viewport_box.second[0], y1 = viewport_box.second[1], z1 = viewport_box.second[2];
  const float W = static_cast<float>(device_viewport.width);
  const float H = static_cast<float>(device_viewport.height);
  const float X = static_cast<float>(device_viewport.x);
  const float Y = static_cast<float>(device_viewport.y);
  const float kx = (x1 - x0) / (R - L);
  const float ky = (y1 - y0) / (B - T);
  const float za = z0 * k + e;
  const float zb = z1 * k + e;
  const float kz = (zb - za) / (F - N);
  const float tx = x0 - kx * L - 0.5f;
  const float ty = y0 - ky * T - 0.5f;
  const float tz = za - kz * N;
  KZMATRIX& p = projection;
  view_local::SetRow(&p, 0, 2.0f * kx / W, 0, 0, 0);
  view_local::SetRow(&p, 1, 0, -2.0f * ky / H, 0, 0);
  view_local::SetRow(&p, 2, 0, 0, kz, 0);
  view_local::SetRow(&p, 3, (tx - X) * 2.0f / W - 1.0f, (ty - Y) * (-2.0f / H) + 1.0f, tz, 1);
  KZMATRIX& i = inverse_projection;
  view_local::SetRow(&i, 0, 1.0f / p.m[0][0], 0, 0, 0);
  view_local::SetRow(&i, 1, 0, 1.0f / p.m[1][1], 0, 0);
  view_local::SetRow(&i, 2, 0, 0, 1.0f / p.m[2][2], 0);
  // The true inverse: the translation divided by the scales and negated.
  view_local::SetRow(&i, 3, -p.m[3][0] / p.m[0][0], -p.m[3][1] / p.m[1][1], -p.m[3][2] / p.m[2][2], 1);
}

void GFX_VIEW::UploadConstants(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  UpdateViewProjection();
  UpdateProjection();
  UpdateInverseProjection();
  Gfx_SetViewProjectionConstants(writer, view_projection.m);
  Gfx_SetProjectionConstants(writer, projection.m);
  Gfx_SetInverseProjectionConstants(writer, inverse_projection.m);
  UpdateOrientation();
  UpdateViewMatrix();
  Gfx_SetCameraToWorldConstants(writer, camera_to_world.m);
  Gfx_SetWorldToViewConstants(writer, world_to_view.m);
  Gfx_SetConstant18(writer, camera_to_world.m[3]);
  if (writer->in_pass_block && (stereo_separation != 0.0f || stereo_convergence != 0.0f))
    ComputeStereoConstants(writer);
}

void GFX_VIEW::ComputeStereoConstants(GFX_COMMAND_WRITER* writer) {
  const float* recorded_projection = Gfx_GetVertexConstantAddress(writer, 4);
  const float* recorded_view_projection = Gfx_GetVertexConstantAddress(writer, 0);
  const float* view_columns[3] = {Gfx_GetVertexConstantAddress(writer, 12), Gfx_GetVertexConstantAddress(writer, 13),
                                  Gfx_GetVertexConstantAddress(writer, 14)};
  if (!recorded_projection || !recorded_view_projection || !view_columns[0]) return;
  // Copied: recording the variants changes the registers read here.
  float eye_projection[2][4], eye_view_projection[2][4];  // [0] pass mask 2, [1] pass mask 1
  const float sep = stereo_separation, conv = stereo_convergence;
  const float* P = recorded_projection;
  if (perspective) {
    for (int e = 0; e < 2; ++e) {
      const float sign = e == 0 ? -1.0f : 1.0f;
      float* q = eye_projection[e];
      q[0] = P[0];
      q[1] = P[1];
      q[2] = P[2] + sign * sep;
      q[3] = P[3] + sign * P[0] * conv;
      // The view-projection's first column: the view matrix times q.
      for (int i = 0; i < 4; ++i)
        eye_view_projection[e][i] =
            view_columns[0][i] * q[0] + view_columns[1][i] * q[1] + view_columns[2][i] * q[2] + (i == 3 ? q[3] : 0.0f);
    }
  } else {
    const float delta = conv * inverse_projection.m[0][0] + sep;
    for (int e = 0; e < 2; ++e) {
      const float shift = e == 0 ? delta : -delta;
      for (int i = 0; i < 4; ++i) {
        eye_projection[e][i] = P[i];
        eye_view_projection[e][i] = recorded_view_projection[i];
      }
      eye_projection[e][3] += shift;
      eye_view_projection[e][3] += shift;
    }
  }
  const int32_t kept = writer->pass_mask;
  static constexpr int32_t kMasks[2] = {2, 1};
  for (int e = 0; e < 2; ++e) {
    Gfx_SetPassMask(writer, kMasks[e]);
    Gfx_SetSharedConstant(writer, 4, eye_projection[e]);
    Gfx_SetSharedConstant(writer, 0, eye_view_projection[e]);
  }
  Gfx_SetPassMask(writer, kept);
}

void Gfx_InitScreenView(GFX_VIEW* view, GFX_TEXTURE* target) {
  view_local::InitView(view, target, 0);
  const float W = view->viewport_box.second[0], H = view->viewport_box.second[1];
  view_local::SetRow(&view->camera_to_world, 0, 1, 0, 0, 0);
  view_local::SetRow(&view->camera_to_world, 1, 0, -1, 0, 0);
  view_local::SetRow(&view->camera_to_world, 2, 0, 0, -1, 0);
  view_local::SetRow(&view->camera_to_world, 3, W / 2, H / 2, 0, 1);
  view->dirty = static_cast<uint8_t>((view->dirty & ~GFX_VIEW_DIRTY_CAMERA_TO_WORLD) | view_local::kCameraMarks);
}

void Gfx_InitPerspectiveView(GFX_VIEW* view, GFX_TEXTURE* target) {
  view_local::InitView(view, target, 1);
  view->SetXScale(1, 1.0f / Util_TanAngle16(5461.0f));
  const KZVECTOR4 eye{0, 0, 0, 1}, ahead{0, 0, -1, 1};
  view->LookAt(&eye, &ahead);
}

GFX_VIEW_MODULE_DATA* Gfx_GetViewModuleData() {
  namespace L = view_local;
  if (L::published) return L::published;
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  void* found = boot ? Util_FindBootEntry(boot, GFX_VIEW_MODULE_HASH) : nullptr;
  if (found) {
    L::published = static_cast<GFX_VIEW_MODULE_DATA*>(found);
  } else {
    L::published = &L::own_block;
    if (boot) Util_SetBootEntry(boot, GFX_VIEW_MODULE_HASH, L::published);
  }
  return L::published;
}

void Gfx_InitIdentityView() {
  GFX_VIEW_MODULE_DATA* m = Gfx_GetViewModuleData();
  if (m->reference_count++ == 0) view_local::BuildIdentityView(&m->identity_view);
}

void Gfx_InitViewModule() { Gfx_InitIdentityView(); }

const GFX_VIEW* Gfx_GetIdentityView() {
  GFX_VIEW_MODULE_DATA* m = Gfx_GetViewModuleData();
  if (m->reference_count == 0) Gfx_InitViewModule();
  return &m->identity_view;
}

float Gfx_GetDepthBiasBase() { return 1.0005f; }
float Gfx_GetDepthBiasScale() { return 1.0f; }

int32_t Gfx_SetViewDepthBias(GFX_VIEW* view, float bias) {
  if (!view) return 0;
  const float depth = std::clamp(1.0f - bias, 0.0f, 1.0f);
  if (view->viewport_box.first[2] == depth && view->viewport_box.second[2] == depth) return 0;
  GFX_VIEW_BOX box = view->viewport_box;
  box.first[2] = box.second[2] = depth;
  view->SetViewport(&box);
  return 1;
}

void Gfx_SetView(const GFX_VIEW* view) { Gfx_SetCurrentView(Gfx_GetCommandWriter(), view); }

void Gfx_ApplyViewEntry(GFX_COMMAND_WRITER* writer, void* argument) {
  GFX_VIEW* view = static_cast<GFX_VIEW*>(argument);
  if (!writer || !view) return;
  view->UploadConstants(writer);
  Gfx_SetRenderState(writer, GFX_RS_SLOT_CLIPPING, view->perspective ? 1u : 0u, 1);
}

GFX_VIEW* Gfx_GetCurrentView() {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  return writer && writer->view_set ? &writer->view : nullptr;
}
