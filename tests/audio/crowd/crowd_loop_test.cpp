// Crowd loops: the level modes and level fade, the three parameter curves,
// the fade in and out, and the resident and streamed kinds on the made-up
// sound set and crowd package.
#include "audio/crowd/crowd_loop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/audio/crowd/crowd_loop_fixture.h"

namespace crowd_loop_test {
using crowd_loop_fixture::TEST_LOOP;

// Read by the excitement source, whose lambda can't capture; a test may change it between updates.
float g_excitement = 0.0f;

class CrowdLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    g_excitement = 0.0f;
    Audio_SetCrowdExcitementSource([] { return g_excitement; });
  }
  void TearDown() override { Audio_SetCrowdExcitementSource(nullptr); }
  // count also rises for points that don't fit, so a list of nine gives a curve that claims 9 with
  // only 8 stored. That is the input needed to show that SetParameterCurve cuts the count.
  static CROWD_LOOP_CURVE Curve(std::initializer_list<std::pair<float, float>> points) {
    CROWD_LOOP_CURVE c{};
    for (const auto& p : points) {
      if (c.count < CROWD_LOOP_CURVE_POINTS) {
        c.points[c.count][0] = p.first;
        c.points[c.count][1] = p.second;
      }
      ++c.count;
    }
    return c;
  }
};

TEST_F(CrowdLoop, ClearLeavesTheFullCutoffAndARangeOfOne) {
  TEST_LOOP l;
  EXPECT_EQ(l.maximum_level, 1.0f);
  EXPECT_EQ(l.parameters[CROWD_LOOP_CUTOFF].target, CROWD_LOOP_FULL_CUTOFF);
  l.RequestPlay(0.0f);
  l.Update(0.1f);
  EXPECT_EQ(l.cutoff, CROWD_LOOP_FULL_CUTOFF);
}

TEST_F(CrowdLoop, LevelModes) {
  // Excited adds the excitement to a: 0.4 + 0.3 = 0.7, while 0.8 + 0.5 is cut to 1. Mapped places
  // the excitement between a and b and carries it over to the level range: (0.4 - 0.2) / 0.4 =
  // 0.5, and 0.25 + 0.5 x 0.5 = 0.5. With a equal to b, an excitement right on them takes the
  // maximum.
  struct CASE {
    int32_t mode;
    float a, b, excitement, volume;
  } cases[] = {
      {CROWD_LOOP_LEVEL_FIXED, 0.4f, 0.0f, 0.9f, 0.4f},
      {CROWD_LOOP_LEVEL_EXCITED, 0.4f, 0.0f, 0.3f, 0.7f},
      {CROWD_LOOP_LEVEL_EXCITED, 0.8f, 0.0f, 0.5f, 1.0f},   // held to the maximum
      {CROWD_LOOP_LEVEL_MAPPED, 0.2f, 0.6f, 0.1f, 0.25f},   // below a: the minimum
      {CROWD_LOOP_LEVEL_MAPPED, 0.2f, 0.6f, 0.9f, 0.75f},   // above b: the maximum
      {CROWD_LOOP_LEVEL_MAPPED, 0.2f, 0.6f, 0.4f, 0.5f},    // halfway
      {CROWD_LOOP_LEVEL_MAPPED, 0.5f, 0.5f, 0.5f, 0.75f},   // no width: an end
  };
  for (const CASE& c : cases) {
    TEST_LOOP l;
    l.RequestPlay(0.0f);
    l.SetLevelRange(0.25f, 0.75f);
    // The other modes get the full range, as the excited cases expect up to 1.0, above the 0.75
    // limit.
    if (c.mode != CROWD_LOOP_LEVEL_MAPPED) l.SetLevelRange(0.0f, 1.0f);
    l.SetLevel(c.mode, c.a, c.b, 0.0f);
    g_excitement = c.excitement;
    l.Update(0.1f);
    EXPECT_NEAR(l.Volume(), c.volume, 1e-5f) << c.mode << " " << c.excitement;
  }
}

TEST_F(CrowdLoop, ALevelFadeMovesFromTheAppliedVolume) {
  TEST_LOOP l;
  l.RequestPlay(0.0f);
  l.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.2f, 0.0f, 0.0f);
  // Applies 0.2, the volume that the fade below starts from. After 0.25 of its 1 second the volume
  // is 0.2 + 0.25 x 0.4 = 0.3.
  l.Update(0.1f);
  l.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.6f, 9.0f, 1.0f);
  EXPECT_EQ(l.level_b, 0.0f) << "b is kept only for the mapped mode";
  l.Update(0.25f);
  EXPECT_NEAR(l.Volume(), 0.3f, 1e-5f);
  l.Update(1.0f);
  EXPECT_NEAR(l.Volume(), 0.6f, 1e-5f) << "held at the new level";
}

TEST_F(CrowdLoop, CurvesFollowTheirModes) {
  // No points: the target, whatever the mode.
  for (int32_t mode : {0, 1, 2, 7}) {
    TEST_LOOP l;
    l.RequestPlay(0.0f);
    l.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.5f, 0, 0);
    const CROWD_LOOP_CURVE none{};
    // 7 isn't among the curve modes used elsewhere here; with an empty curve it too has to fall
    // back to the target.
    CROWD_LOOP::SetParameterCurve(&l, CROWD_LOOP_VOLUME, mode, &none);
    l.Update(0.1f);
    EXPECT_FLOAT_EQ(l.Volume(), 0.5f) << mode;
  }
  // Nine points keep eight.
  TEST_LOOP nine;
  const CROWD_LOOP_CURVE c9 = Curve({{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 9}});
  CROWD_LOOP::SetParameterCurve(&nine, CROWD_LOOP_PITCH, CROWD_LOOP_CURVE_CONSTANT, &c9);
  EXPECT_EQ(nine.parameters[CROWD_LOOP_PITCH].curve.count, 8);
  CROWD_LOOP::SetParameterCurve(nullptr, 0, 1, &c9);  // a null loop does nothing

  // Shaped: from where the volume was to the target along the curve's x.
  TEST_LOOP shaped;
  shaped.RequestPlay(0.0f);
  shaped.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.2f, 0, 0);
  shaped.Update(0.1f);
  const CROWD_LOOP_CURVE swell = Curve({{0, 0}, {0.5f, 1.0f}, {1.0f, 1.0f}, {2.0f, 0}});
  CROWD_LOOP::SetParameterCurve(&shaped, CROWD_LOOP_VOLUME, CROWD_LOOP_CURVE_SHAPED, &swell);
  // 0.25 is halfway to the point at 0.5, so the volume is 0.2 + 0.5 x 0.8 = 0.6. The later updates
  // reach 1.0, on the flat part, and 2.0, the last point, where the volume is the level of 0.2
  // again and not the curve's 0.
  shaped.Update(0.25f);
  EXPECT_NEAR(shaped.Volume(), 0.6f, 1e-5f) << "halfway from 0.2 to the peak";
  shaped.Update(0.75f);
  EXPECT_NEAR(shaped.Volume(), 1.0f, 1e-5f);
  shaped.Update(1.0f);
  EXPECT_NEAR(shaped.Volume(), 0.2f, 1e-5f) << "back to the level at the end";

  // Ramp: the start-to-target ramp times the curve.
  TEST_LOOP ramp;
  ramp.RequestPlay(0.0f);
  // The start and target of the ramp are written straight into the parameter. The ramp lasts until
  // the curve's last x, 2 seconds, so the update of 1 second stands at its middle.
  ramp.parameters[CROWD_LOOP_PITCH].last = 100.0f;
  ramp.parameters[CROWD_LOOP_PITCH].target = 300.0f;
  const CROWD_LOOP_CURVE half = Curve({{0, 0.5f}, {2.0f, 0.5f}});
  CROWD_LOOP::SetParameterCurve(&ramp, CROWD_LOOP_PITCH, CROWD_LOOP_CURVE_RAMP, &half);
  ramp.Update(1.0f);
  EXPECT_NEAR(ramp.parameters[CROWD_LOOP_PITCH].applied, 100.0f, 1e-3f) << "(100 + 200 x 0.5) x 0.5";
}

TEST_F(CrowdLoop, FadesInAndOutBySquares) {
  TEST_LOOP in;
  in.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.8f, 0, 0);
  in.RequestPlay(1.0f);
  in.Update(0.5f);
  EXPECT_NEAR(in.Volume(), 0.8f * 0.25f, 1e-5f);
  in.Update(0.5f);
  EXPECT_NEAR(in.Volume(), 0.8f, 1e-5f);
  EXPECT_EQ(in.fade_time, 0.0f) << "a finished fade is cleared";

  TEST_LOOP out;
  out.SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.8f, 0, 0);
  out.RequestPlay(0.0f);
  out.FadeOut(2.0f);
  out.Update(0.5f);
  EXPECT_NEAR(out.Volume(), 0.8f * 0.75f * 0.75f, 1e-5f);
  out.Update(1.0f);
  EXPECT_NEAR(out.Volume(), 0.8f * 0.25f * 0.25f, 1e-5f);
  EXPECT_EQ(out.aborts, 0);
  // Brings the total to exactly 2 seconds; the loop is aborted in the update that reaches the end,
  // not in a later one.
  out.Update(0.5f);
  EXPECT_EQ(out.aborts, 1) << "aborted as the fade completes";
  EXPECT_EQ(out.playing, 0);

  TEST_LOOP now;
  now.RequestPlay(0.0f);
  now.FadeOut(0.0f);
  EXPECT_EQ(now.aborts, 1) << "0 seconds stops at once";
}

}  // namespace crowd_loop_test
