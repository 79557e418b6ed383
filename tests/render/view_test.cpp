// Views: projection, device viewport, lazy updates, frustum planes, and the
// four-lane sphere test that culling uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>

#include "engine/core/boot.h"
#include "engine/math/angle.h"
#include "engine/math/frustum.h"
#include "render/view/view.h"

namespace view_test {

namespace {

// Planes 0-3 in group 0, 4 and 5 in lanes 0 and 1 of group 1.
KZFRUSTUM_PLANES Planes(const float (&p)[6][4]) {
  KZFRUSTUM_PLANES planes{};
  for (int i = 0; i < 6; ++i)
    for (int row = 0; row < 4; ++row) planes.group[i / 4][row][i % 4] = p[i][row];
  // Lanes 2 and 3 of the second group are never tested.
  for (int lane = 2; lane < 4; ++lane) planes.group[1][3][lane] = -1e30f;
  return planes;
}

TEST(SphereInFrustum, OutsideOnlyBeyondMinusTheRadius) {
  // The box |x|, |y|, |z| <= 10: top y, bottom y, left x, right x, near z, far z.
  const float box[6][4] = {{0, -1, 0, 10}, {0, 1, 0, 10}, {1, 0, 0, 10}, {-1, 0, 0, 10}, {0, 0, 1, 10}, {0, 0, -1, 10}};
  const KZFRUSTUM_PLANES planes = Planes(box);
  struct CASE {
    float x, y, z, r;
    int visible;
  } cases[] = {
      {0, 0, 0, 0, 1},      {0, 15, 0, 4, 0},     {0, 15, 0, 5, 1},  // exactly r beyond: still visible
      {0, -15, 0, 4, 0},    {-15, 0, 0, 4, 0},    {15, 0, 0, 4, 0},  {0, 0, -14.9f, 4.8f, 0},
      {0, 0, -14.9f, 5, 1}, {0, 0, 20, 9.9f, 0},  {0, 0, 20, 10, 1}, {30, 30, 30, 100, 1},
      {11, 0, 0, 0, 0},     {10, 10, 10, 0, 1},
  };
  for (const CASE& c : cases) {
    const KZVECTOR4 centre{c.x, c.y, c.z, 1};
    EXPECT_EQ(Util_SphereInFrustum(&planes, &centre, c.r), c.visible) << c.x << " " << c.y << " " << c.z << " r " << c.r;
  }
}

TEST(View, DeviceViewportFromTheViewportBox) {
  struct CASE {
    GFX_VIEW_BOX box;
    GFX_DEVICE_VIEWPORT expected;
  } cases[] = {
      {{{10.7f, 20, 0, 0}, {10.7f, 60, 1, 0}}, {10, 20, 1, 40, 0, 1}},
      {{{-5, -5, 0, 0}, {100, 50, 1, 0}}, {0, 0, 100, 50, 0, 1}},
      {{{100, 50, 0.8f, 0}, {20, 10, 0.2f, 0}}, {20, 10, 80, 40, 0.2f, 0.8f}},
      {{{0, 0, -1, 0}, {8, 8, 2, 0}}, {0, 0, 8, 8, 0, 1}},
  };
  for (const CASE& c : cases) {
    GFX_VIEW view;
    Gfx_InitScreenView(&view, nullptr);
    view.SetViewport(&c.box);
    EXPECT_EQ(view.full_viewport, 0);
    GFX_DEVICE_VIEWPORT got;
    view.GetDeviceViewport(&got);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_FLOAT_EQ(got.min_depth, c.expected.min_depth);
    EXPECT_FLOAT_EQ(got.max_depth, c.expected.max_depth);
  }
  GFX_VIEW view;
  Gfx_InitScreenView(&view, nullptr);
  const GFX_VIEW_BOX whole{{0, 0, 0, 0}, {1280, 720, 1, 0}}, half_depth{{0, 0, 0, 0}, {1280, 720, 0.5f, 0}};
  view.SetViewport(&whole);
  EXPECT_EQ(view.full_viewport, 1);
  view.SetViewport(&half_depth);
  EXPECT_EQ(view.full_viewport, 0);
}

TEST(View, PerspectiveDepthRangeAndLazyMarks) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  EXPECT_NEAR(view.projection.m[0][0], 1.7322f, 1e-3);
  view.Update();
  EXPECT_EQ(view.dirty, 0);
  // The near depth maps to 0, the far one to 1, and a point ahead lies in
  // the middle of the target.
  KZVECTOR4 out;
  const KZVECTOR4 near_point{0, 0, -32, 1}, far_point{0, 0, -100000, 1};
  view.Project(&near_point, &out);
  EXPECT_NEAR(out.z, 0.0f, 1e-5);
  EXPECT_NEAR(out.x, 639.5f, 1e-2);
  EXPECT_NEAR(out.y, 359.5f, 1e-2);
  view.Project(&far_point, &out);
  EXPECT_NEAR(out.z, 1.0f, 1e-5);
  // The eye itself has no depth: w is 0 and the coordinates are pushed far out.
  const KZVECTOR4 eye{0, 0, 0, 1};
  view.Project(&eye, &out);
  EXPECT_LE(std::fabs(out.w), 1e-8f);

  view.SetXScale(1, view.projection.m[0][0]);
  EXPECT_EQ(view.dirty, 0);  // nothing changed
  view.SetXScale(0, view.projection.m[0][0]);
  EXPECT_EQ(view.dirty, 0x73);
}

TEST(View, FrustumPlanesAreRebuiltWhenMarkedStale) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  view.UpdateFrustum();
  EXPECT_EQ(view.dirty & GFX_VIEW_DIRTY_FRUSTUM, 0);
  const KZVECTOR4 ahead{0, 0, -100, 1}, behind{0, 0, 100, 1}, aside{1000, 0, -100, 1};
  EXPECT_EQ(Util_SphereInFrustum(&view.frustum, &ahead, 1), 1);
  EXPECT_EQ(Util_SphereInFrustum(&view.frustum, &behind, 1), 0);
  EXPECT_EQ(Util_SphereInFrustum(&view.frustum, &aside, 1), 0);
  // The near plane (the fifth) passes 32 units ahead of the eye.
  EXPECT_NEAR(view.frustum.group[1][2][0], -1.0f, 1e-5);
  EXPECT_NEAR(view.frustum.group[1][3][0], -32.0f, 1e-2);
  // Turning the camera marks the planes stale; they follow once updated.
  const KZVECTOR4 eye{0, 0, 0, 1}, back{0, 0, 1, 1};
  view.LookAt(&eye, &back);
  EXPECT_NE(view.dirty & GFX_VIEW_DIRTY_FRUSTUM, 0);
  view.UpdateFrustum();
  EXPECT_EQ(Util_SphereInFrustum(&view.frustum, &behind, 1), 1);
  EXPECT_EQ(Util_SphereInFrustum(&view.frustum, &ahead, 1), 0);
}


// Draws of a seeded generator: floats in [lo, hi).
struct DRAWS {
  std::mt19937 generator;
  explicit DRAWS(uint32_t seed) : generator(seed) {}
  float In(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f); }
};

// A perspective view at a random eye looking at a random point.
GFX_VIEW RandomPerspectiveView(DRAWS& d) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{d.In(-500, 500), d.In(50, 400), d.In(-500, 500), 1};
  const KZVECTOR4 at{d.In(-500, 500), d.In(-20, 20), d.In(-500, 500), 1};
  view.LookAt(&eye, &at);
  view.SetHorizontalFov(static_cast<int32_t>(d.In(4000, 20000)), 1);
  return view;
}

// A point in front of the view: through a random pixel at a random depth.
KZVECTOR4 PointInFront(GFX_VIEW& view, DRAWS& d, float depth) {
  KZVECTOR4 right, up, forward, eye;
  view.GetOrientation(&eye, &forward, &up, &right);
  const float x = d.In(-1, 1) * depth, y = d.In(-0.6f, 0.6f) * depth;
  return KZVECTOR4{eye.x + depth * forward.x + x * right.x + y * up.x,
                   eye.y + depth * forward.y + x * right.y + y * up.y,
                   eye.z + depth * forward.z + x * right.z + y * up.z, 1};
}

float Distance(const KZVECTOR4& a, const KZVECTOR4& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST(View, ScaleAndFieldOfViewSettersMarkOnlyWhatChanges) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  view.Update();
  const float sx = view.projection.m[0][0];
  // The horizontal field of view halves its angle toward zero: 10923 and
  // 10922 both give the default 1 / tan(5461).
  view.SetHorizontalFov(10923, 1);
  EXPECT_EQ(view.dirty, 0) << "the same scale and flag mark nothing";
  EXPECT_EQ(view.projection.m[0][0], sx);
  view.SetHorizontalFov(10922, 0);
  EXPECT_EQ(view.dirty, 0x73) << "only the flag changed";

  // A vertical scale that follows the aspect stores the horizontal scale
  // that gives it; the built projection then carries it in [1][1].
  // The clip box is the back buffer's, whatever size an earlier test left.
  view.Update();
  const float aspect = (view.clip_box.first[1] - view.clip_box.second[1]) /
                       (view.clip_box.second[0] - view.clip_box.first[0]);
  view.SetYScale(1, 2.0f);
  EXPECT_EQ(view.aspect_follow, 1);
  EXPECT_FLOAT_EQ(view.projection.m[0][0], 2.0f * aspect);
  view.Update();
  EXPECT_FLOAT_EQ(view.projection.m[1][1], 2.0f);
  view.SetYScale(1, 2.0f);
  EXPECT_EQ(view.dirty, 0);
  // Without it the vertical scale is its own parameter.
  view.SetYScale(0, 3.0f);
  EXPECT_EQ(view.dirty, 0x73);
  view.Update();
  EXPECT_EQ(view.projection.m[1][1], 3.0f);
  EXPECT_FLOAT_EQ(view.projection.m[0][0], 2.0f * aspect);
  view.SetVerticalFov(-10923, 0);  // -5461 after the halving
  EXPECT_EQ(view.projection.m[1][1], 1.0f / Util_TanAngle16(-5461.0f));
  EXPECT_LT(view.projection.m[1][1], 0.0f);
}

TEST(View, ASingleStaleMemberIsRebuiltFromTheFreshOne) {
  GFX_VIEW perspective, ortho;
  Gfx_InitPerspectiveView(&perspective, nullptr);
  Gfx_InitScreenView(&ortho, nullptr);
  const KZVECTOR4 eye{100, 200, 300, 1}, at{-50, 10, 20, 1};
  for (GFX_VIEW* view : {&perspective, &ortho}) {
    SCOPED_TRACE(view->perspective ? "perspective" : "orthographic");
    view->LookAt(&eye, &at);
    view->Update();
    const GFX_VIEW built = *view;
    // Projection from the inverse, the inverse from the projection, the
    // camera from the view matrix and the view matrix from the camera.
    struct CASE {
      KZMATRIX GFX_VIEW::*member;
      uint8_t bit;
    } cases[] = {{&GFX_VIEW::projection, GFX_VIEW_DIRTY_PROJECTION},
                 {&GFX_VIEW::inverse_projection, GFX_VIEW_DIRTY_INVERSE_PROJECTION},
                 {&GFX_VIEW::camera_to_world, GFX_VIEW_DIRTY_CAMERA_TO_WORLD},
                 {&GFX_VIEW::world_to_view, GFX_VIEW_DIRTY_WORLD_TO_VIEW}};
    for (const CASE& c : cases) {
      std::memset(&(view->*c.member), 0x7f, sizeof(KZMATRIX));
      view->dirty = c.bit;
      view->Update();
      EXPECT_EQ(view->dirty, 0);
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
          EXPECT_NEAR((view->*c.member).m[i][j], (built.*c.member).m[i][j],
                      1e-4f * (1.0f + std::fabs((built.*c.member).m[i][j])))
              << "bit " << int(c.bit) << " [" << i << "][" << j << "]";
    }
  }
}

// Unproject undoes Project: with the projected w, and with w taken from the
// depth, for perspective views at random eyes, and for a screen view.
TEST(View, UnprojectOfProjectGivesThePointBack) {
  DRAWS d(135);
  for (int trial = 0; trial < 200; ++trial) {
    GFX_VIEW view = RandomPerspectiveView(d);
    const KZVECTOR4 p = PointInFront(view, d, d.In(40, 5000));
    KZVECTOR4 screen, back;
    view.Project(&p, &screen);
    ASSERT_GT(screen.w, 0.0f);
    EXPECT_EQ(view.Unproject(&screen, &back, 1), screen.w);
    EXPECT_LT(Distance(back, p), 1e-3f * (1.0f + screen.w)) << trial;
    EXPECT_EQ(back.w, 1.0f);
    view.Unproject(&screen, &back, 0);
    EXPECT_LT(Distance(back, p), 2e-2f * (1.0f + screen.w)) << "w from the depth, " << trial;
  }
  GFX_VIEW screen_view;
  Gfx_InitScreenView(&screen_view, nullptr);
  for (int trial = 0; trial < 50; ++trial) {
    const KZVECTOR4 p{d.In(0, 1280), d.In(0, 720), d.In(-900, -1), 1};
    KZVECTOR4 screen, back;
    screen_view.Project(&p, &screen);
    EXPECT_NEAR(screen.x, p.x - 0.5f, 1e-3f) << "target pixels, half a pixel up-left";
    EXPECT_NEAR(screen.y, p.y - 0.5f, 1e-3f);
    EXPECT_EQ(screen_view.Unproject(&screen, &back, 0), 1.0f);
    EXPECT_LT(Distance(back, p), 1e-2f) << trial;
  }
}

TEST(View, TheEyeAndPointsBehindItProjectAsTheyFall) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0, 0, 0, 1}, aside{10, 5, 0, 1}, behind{10, 5, 100, 1}, ahead{10, 5, -100, 1};
  KZVECTOR4 out, mirrored;
  view.Project(&eye, &out);
  EXPECT_LE(std::fabs(out.w), 1e-8f);
  // Beside the eye (w 0) the coordinates are scaled by 1e8.
  view.Project(&aside, &out);
  EXPECT_LE(std::fabs(out.w), 1e-8f);
  EXPECT_GT(out.x, 1e8f);
  EXPECT_LT(out.y, -1e8f);
  view.Project(&behind, &out);
  view.Project(&ahead, &mirrored);
  EXPECT_LT(out.w, 0.0f);
  EXPECT_NEAR(out.x - 639.5f, -(mirrored.x - 639.5f), 1e-2f) << "mirrored";
  // Unproject keeps a zero w 1e-8 from zero.
  const KZVECTOR4 flat{640, 360, 0.5f, 0};
  KZVECTOR4 back;
  EXPECT_EQ(view.Unproject(&flat, &back, 1), 1e-8f);
}

// The six planes agree with the projection: a point is inside all of them
// exactly when it projects into the target and the depth range, for
// perspective views (off centre by the half pixel, and a tile cut out of
// the clip box) and orthographic ones.
TEST(View, TheFrustumHoldsWhatProjectsIntoTheTarget) {
  DRAWS d(7);
  int inside = 0, outside = 0;
  for (int trial = 0; trial < 60; ++trial) {
    GFX_VIEW view;
    if (trial % 3 == 2) {
      Gfx_InitScreenView(&view, nullptr);
    } else {
      view = RandomPerspectiveView(d);
    }
    if (trial % 3 == 1) {
      GFX_VIEW_BOX tile = view.clip_box;
      tile.Lerp(0.25f, 0.5f, 0.0f, 0.5f, 0.0f, 1.0f);
      view.SetClipRect(&tile);
    }
    view.Update();
    for (int k = 0; k < 200; ++k) {
      KZVECTOR4 p = trial % 3 == 2 ? KZVECTOR4{d.In(-300, 1600), d.In(-300, 1000), d.In(-1100, 100), 1}
                                   : PointInFront(view, d, d.In(-100, 3000));
      p.x += d.In(-400, 400);
      KZVECTOR4 s;
      view.Project(&p, &s);
      if (s.w <= 0.0f) continue;
      const GFX_DEVICE_VIEWPORT& vp = view.device_viewport;
      // Clip-space margins, so that rounding at a plane cannot decide.
      const float nx = (s.x - vp.x) * 2.0f / vp.width - 1.0f, ny = 1.0f - (s.y - vp.y) * 2.0f / vp.height;
      const float margin = std::fmin(std::fmin(1.0f - std::fabs(nx), 1.0f - std::fabs(ny)),
                                     std::fmin(s.z, 1.0f - s.z));
      if (std::fabs(margin) < 1e-3f) continue;
      const float zero = 0.0f;
      const int expected = margin > 0.0f;
      EXPECT_EQ(view.frustum.TestSphere(&p, &zero), expected) << trial << " " << nx << " " << ny << " " << s.z;
      (expected ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_GT(outside, 1000);
}

// The sphere test against a plain loop over the six planes, on random
// spheres around random views; lanes 6 and 7 never take part.
TEST(View, TestSphereAgreesWithASixPlaneLoop) {
  DRAWS d(11);
  for (int trial = 0; trial < 40; ++trial) {
    GFX_VIEW view = RandomPerspectiveView(d);
    view.UpdateFrustum();
    const GFX_FRUSTUM& f = view.frustum;
    for (int k = 0; k < 500; ++k) {
      const KZVECTOR4 c{d.In(-3000, 3000), d.In(-3000, 3000), d.In(-3000, 3000), 1};
      const float r = d.In(0, 800);
      int loop = 1;
      for (int plane = 0; plane < 6; ++plane) {
        const int g = plane / 4, lane = plane % 4;
        const float distance = f.group[g][0][lane] * c.x + f.group[g][1][lane] * c.y + f.group[g][2][lane] * c.z +
                               f.group[g][3][lane];
        if (distance < -r) loop = 0;
      }
      EXPECT_EQ(f.TestSphere(&c, &r), loop) << trial << " " << k;
    }
  }
  // A sphere exactly its radius beyond the far plane is still visible.
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  view.UpdateFrustum();
  const float r = 1000.0f, less = 999.0f;
  const KZVECTOR4 beyond{0, 0, -101000, 1};
  EXPECT_EQ(view.frustum.TestSphere(&beyond, &r), 1);
  EXPECT_EQ(view.frustum.TestSphere(&beyond, &less), 0);
}

// The side planes are rebuilt only with the projection; a rebuild after a
// turn alone reuses the kept parameters, which must stay those of the view
// (an orthographic view with a mirrored clip box keeps its signs).
TEST(View, ARebuildAfterATurnKeepsTheSidePlanes) {
  for (const int mirrored : {0, 1}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    GFX_VIEW view, fresh;
    Gfx_InitScreenView(&view, nullptr);
    if (mirrored) {
      GFX_VIEW_BOX box = view.clip_box;
      std::swap(box.first[0], box.second[0]);
      view.SetClipRect(&box);
    }
    view.Update();
    EXPECT_EQ(view.frustum.group[1][0][2], mirrored ? -1.0f : 1.0f) << "the horizontal sign";
    const KZVECTOR4 eye{5, 6, 7, 1}, at{5, 6, -100, 1};
    view.LookAt(&eye, &at);
    EXPECT_EQ(view.dirty & GFX_VIEW_DIRTY_SIDE_PLANES, 0);
    view.UpdateFrustum();
    fresh = view;
    fresh.dirty |= GFX_VIEW_DIRTY_SIDE_PLANES | GFX_VIEW_DIRTY_FRUSTUM;
    fresh.UpdateFrustum();
    EXPECT_EQ(std::memcmp(&view.frustum, &fresh.frustum, sizeof(GFX_FRUSTUM)), 0);
    const KZVECTOR4 centre{5, 6, -50, 1};
    const float r = 1.0f;
    EXPECT_EQ(view.frustum.TestSphere(&centre, &r), 1);
  }
}

TEST(View, OrientationReadersAndLookingStraightUp) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{1, 2, 3, 1}, at{1, 2, -7, 1}, above{1, 50, 3, 1};
  view.LookAt(&eye, &at);
  KZVECTOR4 position, forward;
  view.GetOrientation(&position, &forward, nullptr, nullptr);
  EXPECT_EQ(position.x, 1.0f);
  EXPECT_EQ(position.z, 3.0f);
  EXPECT_EQ(forward.z, -1.0f);
  KZMATRIX billboard;
  view.GetBillboardMatrix(&billboard);
  const float expected[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(billboard.m[i][j] + 0.0f, expected[i][j]) << i << j;
  // Straight up: right and up come out zero.
  view.LookAt(&eye, &above);
  KZVECTOR4 up, right;
  view.GetOrientation(nullptr, &forward, &up, &right);
  EXPECT_EQ(forward.y, 1.0f);
  for (const KZVECTOR4& v : {up, right}) EXPECT_EQ(v.x * v.x + v.y * v.y + v.z * v.z, 0.0f);
  // The camera matrix comes back from a written view matrix.
  GFX_VIEW written;
  Gfx_InitPerspectiveView(&written, nullptr);
  written.LookAt(&eye, &at);
  written.Update();
  written.world_to_view.m[3][0] -= 4.0f;  // moved 4 along +x
  written.dirty = static_cast<uint8_t>((written.dirty & ~GFX_VIEW_DIRTY_WORLD_TO_VIEW) | 0x38);
  written.GetOrientation(&position, nullptr, nullptr, nullptr);
  EXPECT_FLOAT_EQ(position.x, 5.0f);
}

TEST(View, BoxLerpCutsATile) {
  GFX_VIEW_BOX box{{-640, 360, -32, 7}, {640, -360, -1000, 7}};
  box.Lerp(0.5f, 1.0f, 0.25f, 0.5f, 0.0f, 1.0f);
  const float first[3] = {0, 180, -32}, second[3] = {640, 0, -1000};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(box.first[k], first[k]);
    EXPECT_EQ(box.second[k], second[k]);
  }
}

// The identity view lives in the view module's block, shared under its
// hash; it is built on the first reference only and passes clip-space
// positions unchanged.
TEST(View, TheIdentityViewIsTheModuleBlocksAndBuiltOnce) {
  Gfx_InitViewModule();
  GFX_VIEW_MODULE_DATA* m = Gfx_GetViewModuleData();
  EXPECT_EQ(Util_FindBootEntry(Util_GetBootModuleData(), 0x9d6af1f6u), m);
  EXPECT_EQ(m->ortho_depth_scale, 0.999f);
  EXPECT_EQ(m->ortho_depth_bias, 0.0001f);
  EXPECT_EQ(Gfx_GetIdentityView(), &m->identity_view);
  const int32_t references = m->reference_count;
  m->identity_view.draw_flags = 77;
  Gfx_InitIdentityView();
  EXPECT_EQ(m->reference_count, references + 1);
  EXPECT_EQ(m->identity_view.draw_flags, 77u) << "not built again";
  m->identity_view.draw_flags = 0;
  GFX_VIEW view = *Gfx_GetIdentityView();
  EXPECT_EQ(view.aspect_follow, 0);
  view.Update();
  for (const KZMATRIX* matrix : {&view.view_projection, &view.projection, &view.inverse_projection,
                                 &view.world_to_view, &view.camera_to_world})
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(matrix->m[i][j], i == j ? 1.0f : 0.0f);
  // Its frustum is the clip-space box: -1..1 across and up, 0..1 deep.
  const float zero = 0.0f;
  const KZVECTOR4 in{0.9f, -0.9f, 0.5f, 1}, deep{0, 0, 1.1f, 1}, wide{1.1f, 0, 0.5f, 1};
  EXPECT_EQ(view.frustum.TestSphere(&in, &zero), 1);
  EXPECT_EQ(view.frustum.TestSphere(&deep, &zero), 0);
  EXPECT_EQ(view.frustum.TestSphere(&wide, &zero), 0);
}

TEST(TanAngle16, TruncatesTheAngleAndWorksInSinglePrecision) {
  struct CASE {
    float angle;
    float whole;
  } cases[] = {{5461.9f, 5461}, {-5461.9f, -5461}, {0.5f, 0}, {16383.99f, 16383}, {1e30f, 1e30f}};
  for (const CASE& c : cases) {
    const float radians = c.whole * KZANGLE_TO_RADIANS;
    EXPECT_EQ(Util_TanAngle16(c.angle), std::sin(radians) / std::cos(radians)) << c.angle;
  }
  EXPECT_NEAR(1.0f / Util_TanAngle16(5461.0f), 1.7322f, 1e-4f);  // 60 degrees across
}

}  // namespace

}  // namespace view_test
