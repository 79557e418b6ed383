// Views: projection, device viewport, lazy updates, frustum planes, and the
// four-lane sphere test that culling uses.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace

}  // namespace view_test
