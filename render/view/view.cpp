#include "render/view/view.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "render/command/module_data.h"
#include "render/command/writer_state.h"
#include "render/device/headless_device.h"

namespace view_local {

constexpr float kOrthoDepthScale = 0.999f;
constexpr float kOrthoDepthBias = 0.0001f;
constexpr float kTiny = 1e-8f;

// tan of a 16-bit angle, truncated to whole units, in single precision.
float TanAngle16(float angle) {
  const float radians = static_cast<float>(static_cast<int32_t>(angle)) * (6.2831855f / 65536.0f);
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  return s / c;
}

void TargetSize(const GFX_TEXTURE* target, float* width, float* height) {
  const GFX_TEXTURE* t = target ? target : Gfx_GetBackBuffer();
  *width = static_cast<float>(t->width);
  *height = static_cast<float>(t->height);
}

void Normalize(float v[3]) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length <= 0.0f) return;  // a zero vector stays zero
  for (int i = 0; i < 3; ++i) v[i] /= length;
}

void SetRow(KZMATRIX* m, int row, float x, float y, float z, float w) {
  m->m[row][0] = x;
  m->m[row][1] = y;
  m->m[row][2] = z;
  m->m[row][3] = w;
}

int32_t Truncate(float v) { return v > 0.0f ? static_cast<int32_t>(v) : 0; }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

void UpdateDeviceViewport(GFX_VIEW* v) {
  if (!(v->dirty & GFX_VIEW_DIRTY_DEVICE_VIEWPORT)) return;
  const GFX_VIEW_BOX& b = v->viewport_box;
  int32_t x0 = Truncate(b.first[0]), x1 = Truncate(b.second[0]);
  int32_t y0 = Truncate(b.first[1]), y1 = Truncate(b.second[1]);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  v->device_viewport.x = x0;
  v->device_viewport.y = y0;
  v->device_viewport.width = x1 == x0 ? 1 : x1 - x0;
  v->device_viewport.height = y1 == y0 ? 1 : y1 - y0;
  const float z0 = Clamp01(b.first[2]), z1 = Clamp01(b.second[2]);
  v->device_viewport.min_depth = z0 < z1 ? z0 : z1;
  v->device_viewport.max_depth = z0 < z1 ? z1 : z0;
  v->dirty &= static_cast<uint8_t>(~GFX_VIEW_DIRTY_DEVICE_VIEWPORT);
}

void BuildPerspective(GFX_VIEW* v) {
  const float L = v->clip_box.first[0], T = v->clip_box.first[1], N = v->clip_box.first[2];
  const float R = v->clip_box.second[0], B = v->clip_box.second[1], F = v->clip_box.second[2];
  const float x0 = v->viewport_box.first[0], y0 = v->viewport_box.first[1], z0 = v->viewport_box.first[2];
  const float x1 = v->viewport_box.second[0], y1 = v->viewport_box.second[1], z1 = v->viewport_box.second[2];
  const float sx = v->projection.m[0][0];
  const float sy = v->aspect_follow ? sx * std::fabs(R - L) / std::fabs(T - B) : v->projection.m[1][1];
  // The 1/width and 1/height terms move the image half a pixel up-left,
  // onto the device's pixel centres.
  const float a = (L + R) / (R - L) + 1.0f / (x1 - x0);
  const float b = (T + B) / (T - B) - 1.0f / (y1 - y0);
  const float c = (z1 * F - z0 * N) / (N - F);
  const float d = (z0 - z1) * F * N / (N - F);
  KZMATRIX& p = v->projection;
  SetRow(&p, 0, sx, 0, 0, 0);
  SetRow(&p, 1, 0, sy, 0, 0);
  SetRow(&p, 2, a, b, c, -1);
  SetRow(&p, 3, 0, 0, d, 0);
  KZMATRIX& i = v->inverse_projection;
  SetRow(&i, 0, 1.0f / sx, 0, 0, 0);
  SetRow(&i, 1, 0, 1.0f / sy, 0, 0);
  SetRow(&i, 2, 0, 0, 0, 1.0f / d);
  SetRow(&i, 3, a / sx, b / sy, -1, c / d);
}

void BuildOrtho(GFX_VIEW* v) {
  UpdateDeviceViewport(v);
  const float L = v->clip_box.first[0], T = v->clip_box.first[1], N = v->clip_box.first[2];
  const float R = v->clip_box.second[0], B = v->clip_box.second[1], F = v->clip_box.second[2];
  const float x0 = v->viewport_box.first[0], y0 = v->viewport_box.first[1], z0 = v->viewport_box.first[2];
  const float x1 = v->viewport_box.second[0], y1 = v->viewport_box.second[1], z1 = v->viewport_box.second[2];
  const float W = static_cast<float>(v->device_viewport.width);
  const float H = static_cast<float>(v->device_viewport.height);
  const float X = static_cast<float>(v->device_viewport.x);
  const float Y = static_cast<float>(v->device_viewport.y);
  const float kx = (x1 - x0) / (R - L);
  const float ky = (y1 - y0) / (B - T);
  const float za = z0 * kOrthoDepthScale + kOrthoDepthBias;
  const float zb = z1 * kOrthoDepthScale + kOrthoDepthBias;
  const float kz = (zb - za) / (F - N);
  const float tx = x0 - kx * L - 0.5f;
  const float ty = y0 - ky * T - 0.5f;
  const float tz = za - kz * N;
  KZMATRIX& p = v->projection;
  SetRow(&p, 0, 2.0f * kx / W, 0, 0, 0);
  SetRow(&p, 1, 0, -2.0f * ky / H, 0, 0);
  SetRow(&p, 2, 0, 0, kz, 0);
  SetRow(&p, 3, (tx - X) * 2.0f / W - 1.0f, (ty - Y) * (-2.0f / H) + 1.0f, tz, 1);
  KZMATRIX& i = v->inverse_projection;
  SetRow(&i, 0, 1.0f / p.m[0][0], 0, 0, 0);
  SetRow(&i, 1, 0, 1.0f / p.m[1][1], 0, 0);
  SetRow(&i, 2, 0, 0, 1.0f / p.m[2][2], 0);
  SetRow(&i, 3, p.m[3][0] / p.m[0][0], p.m[3][1] / p.m[1][1], p.m[3][2] / p.m[2][2], 1);
}

// One member of the pair from the other, in the special forms above.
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
    for (int j = 0; j < 3; ++j) p.m[3][j] = i.m[3][j] * p.m[j][j];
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
    for (int j = 0; j < 3; ++j) i.m[3][j] = p.m[3][j] / p.m[j][j];
    i.m[3][3] = 1.0f;
  }
}

void UpdateProjection(GFX_VIEW* v) {
  const uint8_t both = GFX_VIEW_DIRTY_PROJECTION | GFX_VIEW_DIRTY_INVERSE_PROJECTION;
  const uint8_t stale = v->dirty & both;
  if (!stale) return;
  if (stale == both) {
    if (v->perspective)
      BuildPerspective(v);
    else
      BuildOrtho(v);
  } else if (stale == GFX_VIEW_DIRTY_PROJECTION) {
    ProjectionFromInverse(v);
  } else {
    InverseFromProjection(v);
  }
  v->dirty &= static_cast<uint8_t>(~both);
}

void UpdateCameraAndViewMatrices(GFX_VIEW* v) {
  const uint8_t both = GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_CAMERA_TO_WORLD;
  const uint8_t stale = v->dirty & both;
  if (!stale) return;
  if (stale == GFX_VIEW_DIRTY_WORLD_TO_VIEW) {
    Util_InvertRigidMatrix(&v->world_to_view, &v->camera_to_world);
  } else if (stale == GFX_VIEW_DIRTY_CAMERA_TO_WORLD) {
    Util_InvertRigidMatrix(&v->camera_to_world, &v->world_to_view);
  } else {
    KZMATRIX identity{};
    for (int k = 0; k < 4; ++k) identity.m[k][k] = 1.0f;
    v->world_to_view = v->camera_to_world = identity;
  }
  v->dirty &= static_cast<uint8_t>(~both);
}

void UpdateViewProjection(GFX_VIEW* v) {
  if (!(v->dirty & GFX_VIEW_DIRTY_VIEW_PROJECTION)) return;
  UpdateProjection(v);
  UpdateCameraAndViewMatrices(v);
  // The projection is not affine (its last column carries -z into w).
  Util_MultiplyMatrices(&v->view_projection, &v->world_to_view, &v->projection);
  v->dirty &= static_cast<uint8_t>(~GFX_VIEW_DIRTY_VIEW_PROJECTION);
}

// World-space planes taken from the view-projection: with clip = p × M a
// point is inside when -w <= x <= w, -w <= y <= w and 0 <= z <= w, so each
// plane is a sum or difference of columns of M, scaled to a unit normal.
void BuildFrustum(GFX_VIEW* v) {
  UpdateViewProjection(v);
  const KZMATRIX& m = v->view_projection;
  // {column, sign, with w}: top, bottom, left, right, near, far.
  static constexpr int kPlanes[6][3] = {{1, -1, 1}, {1, 1, 1}, {0, 1, 1}, {0, -1, 1}, {2, 1, 0}, {2, -1, 1}};
  std::memset(&v->frustum, 0, sizeof(v->frustum));
  for (int plane = 0; plane < 6; ++plane) {
    const int column = kPlanes[plane][0];
    const float sign = static_cast<float>(kPlanes[plane][1]);
    float c[4];
    for (int row = 0; row < 4; ++row) c[row] = sign * m.m[row][column] + (kPlanes[plane][2] ? m.m[row][3] : 0.0f);
    const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const float scale = length > 0.0f ? 1.0f / length : 1.0f;
    for (int row = 0; row < 4; ++row) v->frustum.group[plane / 4][row][plane % 4] = c[row] * scale;
  }
  v->dirty &= static_cast<uint8_t>(~(GFX_VIEW_DIRTY_FRUSTUM | GFX_VIEW_DIRTY_SIDE_PLANES));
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

}  // namespace view_local

void GFX_VIEW::SetXScale(int32_t follow_aspect, float scale) {
  const uint8_t flag = follow_aspect ? 1 : 0;
  if (projection.m[0][0] == scale && aspect_follow == flag) return;
  projection.m[0][0] = scale;
  aspect_follow = flag;
  dirty |= 0x73;
}

void GFX_VIEW::SetClipRect(const GFX_VIEW_BOX* box) {
  clip_box = *box;
  dirty |= 0xF3;
}

void GFX_VIEW::SetViewport(const GFX_VIEW_BOX* box) {
  viewport_box = *box;
  float W, H;
  view_local::TargetSize(target, &W, &H);
  full_viewport = box->first[0] == 0.0f && box->first[1] == 0.0f && box->first[2] == 0.0f &&
                  box->second[0] == W && box->second[1] == H && box->second[2] == 1.0f;
  dirty |= 0xF3;
}

void GFX_VIEW::SetOrientation(const KZVECTOR4* position, const KZVECTOR4* forward, const KZVECTOR4* up,
                              const KZVECTOR4* right) {
  view_local::SetRow(&camera_to_world, 0, right->x, right->y, right->z, 0);
  view_local::SetRow(&camera_to_world, 1, up->x, up->y, up->z, 0);
  view_local::SetRow(&camera_to_world, 2, -forward->x, -forward->y, -forward->z, 0);
  view_local::SetRow(&camera_to_world, 3, position->x, position->y, position->z, 1);
  dirty = static_cast<uint8_t>((dirty & ~GFX_VIEW_DIRTY_CAMERA_TO_WORLD) | 0x34);
}

void GFX_VIEW::LookAt(const KZVECTOR4* eye, const KZVECTOR4* target_point) {
  float f[3] = {target_point->x - eye->x, target_point->y - eye->y, target_point->z - eye->z};
  view_local::Normalize(f);
  float r[3] = {-f[2], 0.0f, f[0]};  // forward × (0, 1, 0)
  view_local::Normalize(r);
  const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
  const KZVECTOR4 position{eye->x, eye->y, eye->z, 1}, forward{f[0], f[1], f[2], 0};
  const KZVECTOR4 up{u[0], u[1], u[2], 0}, right{r[0], r[1], r[2], 0};
  SetOrientation(&position, &forward, &up, &right);
}

void GFX_VIEW::Update() {
  view_local::UpdateViewProjection(this);
  view_local::UpdateProjection(this);
  view_local::UpdateCameraAndViewMatrices(this);
  if (dirty & (GFX_VIEW_DIRTY_FRUSTUM | GFX_VIEW_DIRTY_SIDE_PLANES)) view_local::BuildFrustum(this);
  view_local::UpdateDeviceViewport(this);
}

void GFX_VIEW::Project(const KZVECTOR4* point, KZVECTOR4* out) {
  view_local::UpdateViewProjection(this);
  view_local::UpdateDeviceViewport(this);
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

void GFX_VIEW::GetDeviceViewport(GFX_DEVICE_VIEWPORT* out) {
  view_local::UpdateDeviceViewport(this);
  *out = device_viewport;
}

void Gfx_InitScreenView(GFX_VIEW* view, GFX_TEXTURE* target) {
  view_local::InitView(view, target, 0);
  const float W = view->viewport_box.second[0], H = view->viewport_box.second[1];
  view_local::SetRow(&view->camera_to_world, 0, 1, 0, 0, 0);
  view_local::SetRow(&view->camera_to_world, 1, 0, -1, 0, 0);
  view_local::SetRow(&view->camera_to_world, 2, 0, 0, -1, 0);
  view_local::SetRow(&view->camera_to_world, 3, W / 2, H / 2, 0, 1);
  view->dirty = static_cast<uint8_t>((view->dirty & ~GFX_VIEW_DIRTY_CAMERA_TO_WORLD) | 0x34);
}

void Gfx_InitPerspectiveView(GFX_VIEW* view, GFX_TEXTURE* target) {
  view_local::InitView(view, target, 1);
  view->SetXScale(1, 1.0f / view_local::TanAngle16(5461.0f));
  const KZVECTOR4 eye{0, 0, 0, 1}, ahead{0, 0, -1, 1};
  view->LookAt(&eye, &ahead);
}

void Gfx_UpdateViewPlanes(GFX_VIEW* view) {
  if (view->dirty & GFX_VIEW_DIRTY_FRUSTUM) view_local::BuildFrustum(view);
}

void Gfx_SetView(const GFX_VIEW* view) { Gfx_SetWriterView(Gfx_GetCommandWriter(), view); }

const GFX_VIEW* Gfx_GetIdentityView() {
  static const GFX_VIEW identity = [] {
    GFX_VIEW view;
    view_local::InitView(&view, nullptr, 0);
    for (KZMATRIX* m : {&view.projection, &view.inverse_projection, &view.camera_to_world, &view.world_to_view,
                        &view.view_projection})
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m->m[r][c] = r == c ? 1.0f : 0.0f;
    // The matrices are the identity by construction; only the planes and the
    // viewport follow from them.
    view.dirty = GFX_VIEW_DIRTY_FRUSTUM | GFX_VIEW_DIRTY_SIDE_PLANES | GFX_VIEW_DIRTY_DEVICE_VIEWPORT;
    view.Update();
    return view;
  }();
  return &identity;
}

float Util_TanAngle16(float angle) { return view_local::TanAngle16(angle); }

GFX_VIEW* Gfx_GetCurrentView() {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  return writer && writer->view_set ? &writer->view : nullptr;
}

void Gfx_GetViewAxes(const GFX_VIEW* view, float out[4][4]) {
  static constexpr float kSign[3] = {1.0f, -1.0f, -1.0f};  // right, minus up, minus back
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = j < 3 ? kSign[i] * view->camera_to_world.m[i][j] : 0.0f;
  out[3][0] = out[3][1] = out[3][2] = 0.0f;
  out[3][3] = 1.0f;
}
