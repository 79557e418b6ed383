// The camera's numeric tools: angles and colours, easing, the three-value
// curve through its constrained spline, value modifiers, the hull and the
// facing difference.
#include <gtest/gtest.h>

#include "camera/core/camera_lens.h"
#include "camera/core/camera_math.h"
#include "camera/core/camera_services.h"
#include "engine/math/angle.h"
#include "engine/math/color.h"

namespace camera_math_test {

TEST(CameraAngles, DegreesRoundHalfAwayFromZeroAndColoursPackByChannel) {
  EXPECT_EQ(Util_DegreesToAngle16(90.0f), 16384);
  EXPECT_EQ(Util_DegreesToAngle16(-90.0f), -16384);
  EXPECT_EQ(Util_DegreesToAngle16(360.0f), 65536);
  EXPECT_EQ(Util_DegreesToAngle16(0.0027f), 0);
  EXPECT_EQ(Util_PackColorARGB(1.0f, 1.0f, 0.0f, 0.5f), 0xFFFF0080u);
  EXPECT_EQ(Util_PackColorARGB(1.5f, -0.2f, 0.0f, 0.0f), 0xFF000000u);
}

TEST(CameraEase, KindsAndTheirSingleForms) {
  EXPECT_EQ(Camera_Ease(5, 0.999f), 0.0f);
  EXPECT_EQ(Camera_Ease(5, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Camera_Ease(4, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Camera_Ease(4, 0.75f), 1.0f - 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(Camera_Ease(1, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Camera_Ease(2, 0.5f), Camera_EaseOut(0.5f));
  EXPECT_FLOAT_EQ(Camera_Ease(3, 0.25f), Camera_SmoothStep(0.25f));
  EXPECT_FLOAT_EQ(Camera_Ease(9, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Camera_FocalForWidth(360.0f, 1000.0f), 100.0f);
  EXPECT_FLOAT_EQ(Camera_ZoomForFocalLength(36.0f), 2.0f);
}

TEST(CameraCurve3, HalvesMeetAtTheCentreWithTheInnerSlope) {
  struct ROW {
    CAMERA_CURVE3 curve;
    float t, expected;
  };
  const ROW rows[] = {
      {{0, 1, 2}, 0.25f, 0.5f},   {{0, 1, 2}, 0.75f, 1.5f},   {{0, 1, 1}, 0.25f, 0.375f},
      {{0, 1, 1}, 0.5f, 1.0f},    {{0, 1, 1}, 0.9f, 1.0f},    {{0, 10, 0}, 0.25f, 6.25f},
      {{0, 10, 0}, 0.75f, 6.25f}, {{0, 10, 0}, 0.5f, 10.0f},  {{5, 5, 9}, 0.0f, 5.0f},
      {{5, 5, 9}, 0.3f, 5.0f},    {{5, 5, 9}, 0.49f, 5.0f},   {{5, 5, 9}, 1.0f, 9.0f},
  };
  for (const ROW& r : rows)
    EXPECT_NEAR(Camera_EvalCurve3(&r.curve, r.t), r.expected, 1e-4f)
        << r.curve.c0 << "," << r.curve.c1 << "," << r.curve.c2 << " at " << r.t;
}

TEST(CameraModifiers, InputsNormaliseAndOperationsWriteOneComponent) {
  const KZVECTOR4 at{10.5f, 0.0f, 0.0f, 1.0f};
  EXPECT_FLOAT_EQ(Camera_NormaliseInput(1, &at, 10.0f, 10.0f), 0.5f);
  EXPECT_FLOAT_EQ(Camera_NormaliseInput(0, &at, 50.0f, 60.0f), 1.0f);
  EXPECT_FLOAT_EQ(Camera_NormaliseInput(1, &at, 20.0f, 0.0f), 1.0f - 10.5f / 20.0f);
  EXPECT_FLOAT_EQ(Camera_NormaliseInput(4, &at, 1.0f, 2.0f), 0.0f);

  // x from 0 to 100 maps to a straight curve from 100 to 300.
  CameraValueModifier m{1, 0, 1, 0.0f, 100.0f, 0, 0.0f, 0.0f, 3, {100.0f, 200.0f, 300.0f}};
  const KZVECTOR4 input{50.0f, 7.0f, 8.0f, 1.0f};
  struct ROW {
    int32_t operation;
    float expected_y;
  };
  const ROW rows[] = {{0, 200.0f}, {1, 207.0f}, {2, 201.0f}, {3, 200.0f}, {4, 1.0f}, {5, 200.0f}};
  for (const ROW& r : rows) {
    m.operation = r.operation;
    KZVECTOR4 out{0.0f, 1.0f, 2.0f, 3.0f};
    Camera_ApplyValueModifier(&m, &input, &out);
    EXPECT_FLOAT_EQ(out.y, r.expected_y) << "operation " << r.operation;
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.z, 2.0f);
  }
  // Component 0 changes nothing, even enabled; disabled changes nothing.
  m.operation = 0;
  m.component = 0;
  KZVECTOR4 same{1.0f, 2.0f, 3.0f, 4.0f};
  Camera_ApplyValueModifier(&m, &input, &same);
  EXPECT_EQ(same.x, 1.0f);
  EXPECT_EQ(same.y, 2.0f);
  EXPECT_EQ(same.z, 3.0f);
  m.component = 4;
  m.enabled = 0;
  Camera_ApplyValueModifier(&m, &input, &same);
  EXPECT_EQ(same.z, 3.0f);
  // The scalar form reads back the written lane; input and output alike.
  m.enabled = 1;
  float s = 5.0f;
  Camera_ApplyValueModifierScalar(&m, &input, &s);
  EXPECT_FLOAT_EQ(s, 200.0f);
  KZVECTOR4 both = input;
  m.component = 1;
  m.operation = 1;
  Camera_ApplyValueModifier(&m, &both, &both);
  EXPECT_FLOAT_EQ(both.x, 250.0f);
}

TEST(CameraHull, PointsReorderIntoTheHullFromTheLeftmost) {
  float one[2] = {3.0f, 4.0f};
  EXPECT_EQ(Camera_ConvexHull2D(1, one), 1);
  EXPECT_EQ(one[0], 3.0f);
  float square[10] = {1.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
  ASSERT_EQ(Camera_ConvexHull2D(5, square), 4);
  EXPECT_EQ(square[0], 0.0f);
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(square[2 * i] == 0.5f && square[2 * i + 1] == 0.5f) << "the centre is not on the hull";
  // Clamp box: the maximum wins over a minimum above it.
  KZVECTOR4 p{5.0f, -5.0f, 0.0f, 1.0f};
  const CAMERA_CLAMP_BOX box{1, 0.0f, 1.0f, 0.0f, 1.0f, 2.0f, 1.0f};
  Camera_ClampPointToBox(&p, &box);
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(p.z, 1.0f);
}

TEST(CameraFacing, AnObjectFacingAwayGivesHalfATurn) {
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.Overlay_GetObjectPoint = [](const CAMERA_GAME_OBJECT*, int32_t, KZVECTOR4* out) { *out = {0, 0, 0, 1}; };
  // Heading 0 looks along +z; the point lies along -z.
  s.Overlay_GetObjectHeading = [](const CAMERA_GAME_OBJECT*) { return 0; };
  s.Overlay_GetPredictedObjectHeading = [](const CAMERA_GAME_OBJECT*, float) { return 16384; };
  Camera_SetServices(&s);
  const auto* object = reinterpret_cast<const CAMERA_GAME_OBJECT*>(&s);
  const KZVECTOR4 behind{0.0f, 0.0f, -100.0f, 1.0f};
  EXPECT_EQ(Camera_GetFacingDifference(object, &behind), 32768);
  EXPECT_EQ(Camera_GetFacingDifference(nullptr, &behind), 0);
  EXPECT_EQ(Camera_GetPredictedFacingDifference(object, &behind, 0.5f), 16384);
  EXPECT_EQ(Camera_GetPredictedFacingDifference(object, &behind, 0.0f), 0);
  const KZVECTOR4 a{0, 0, 0, 1}, b{100, 0, 0, 1};
  EXPECT_EQ(Camera_HeadingTo(&a, &b), 16384);
  Camera_SetServices(nullptr);
}

TEST(CameraHistory, EventTimesAreOffsetAndLimitedToTheHistory) {
  CAMERA_EVENT_HISTORY h{[](const CAMERA_EVENT_HISTORY*, int32_t e) { return e == 1 ? -2.0f : 5.0f; }, 6.0f};
  EXPECT_EQ(Camera_GetEventHistoryTime(nullptr, 0, 0.0f), -1.0f);
  EXPECT_EQ(Camera_GetEventHistoryTime(&h, -1, 0.0f), 0.0f);
  EXPECT_EQ(Camera_GetEventHistoryTime(&h, 1, 9.0f), -2.0f);
  EXPECT_EQ(Camera_GetEventHistoryTime(&h, 0, 3.0f), 6.0f);
  EXPECT_EQ(Camera_GetEventHistoryTime(&h, 0, -9.0f), 0.0f);
  EXPECT_EQ(Camera_GetEventHistoryTime(&h, 0, -1.0f), 4.0f);
}

}  // namespace camera_math_test
