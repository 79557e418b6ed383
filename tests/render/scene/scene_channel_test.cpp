#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "render/scene/scene_channel.h"
#include "tests/render/scene/scene_fixture.h"

namespace {

using scene_fixture::BOUND_SCENE;
using scene_fixture::H;

using scene_fixture::Constant;
using scene_fixture::Curve;

// A scene of one value channel with its own storage of `bytes`.
scene_writer::SCENE OneChannel(uint32_t value_kind, std::vector<scene_writer::COMPONENT> components, size_t bytes,
                               uint32_t initial = 0, uint32_t sub_target = 0) {
  scene_writer::SCENE s;
  s.end_time = 10.0f;
  scene_writer::CHANNEL c;
  c.key1 = H(u"value");
  c.target_kind = 15;
  c.value_kind = value_kind;
  c.components = std::move(components);
  c.value.assign(bytes, 0);
  std::memcpy(c.value.data(), &initial, 4);
  c.sub_target = sub_target;
  s.channels.push_back(c);
  return s;
}

template <typename T>
T* Value(const BOUND_SCENE& s) {
  return Gfx_ScenePtr<T>(s->Channels()[0].target);
}

TEST(SceneChannels, CurvesHoldTheirEndsAndLoopOverTheirKeys) {
  BOUND_SCENE plain(OneChannel(0, {Curve({1.0f, 3.0f}, {0, 0, 2, 5})}, 4));
  ASSERT_EQ(plain.bound, 1);
  struct CASE {
    float time, value;
  };
  for (const CASE& c : {CASE{0.0f, 5.0f}, CASE{-2.0f, 5.0f}, CASE{2.0f, 7.0f}, CASE{5.0f, 9.0f}, CASE{3.0f, 9.0f}}) {
    plain->EvaluateAt(c.time);
    EXPECT_EQ(*Value<float>(plain), c.value) << c.time;
  }
  // Keys 1 and 3, looping: time 4 and time 0 both give the value at 2.
  BOUND_SCENE looping(OneChannel(0, {Curve({1.0f, 3.0f}, {0, 0, 1, 0}, 1)}, 4));
  ASSERT_EQ(looping.bound, 1);
  looping->EvaluateAt(2.0f);
  const float at2 = *Value<float>(looping);
  EXPECT_EQ(at2, 1.0f);
  for (float t : {4.0f, 0.0f}) {
    looping->EvaluateAt(t);
    EXPECT_EQ(*Value<float>(looping), at2) << t;
  }
  // Several segments: the cursor follows increasing and decreasing times.
  BOUND_SCENE steps(OneChannel(0, {Curve({0.0f, 1.0f, 2.0f, 3.0f}, {0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30})}, 4));
  for (const CASE& c : {CASE{0.5f, 10.0f}, CASE{2.5f, 30.0f}, CASE{1.5f, 20.0f}, CASE{0.0f, 10.0f}, CASE{1.0f, 20.0f}}) {
    steps->EvaluateAt(c.time);
    EXPECT_EQ(*Value<float>(steps), c.value) << c.time;
  }
}

TEST(SceneChannels, TransformLookAtColourAndVisibilityKinds) {
  // Translation only: identity rotation, unit scale.
  BOUND_SCENE moved(OneChannel(1, {Constant(1), Constant(2), Constant(3)}, 64));
  ASSERT_EQ(moved.bound, 1);
  const KZMATRIX want{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}};
  EXPECT_EQ(0, std::memcmp(Value<KZMATRIX>(moved), &want, 64));

  // A quarter turn about y with scale 2 on x.
  std::vector<scene_writer::COMPONENT> turn(9);
  turn[3] = Constant(2);
  turn[7] = Constant(16384);
  BOUND_SCENE turned(OneChannel(1, turn, 64));
  const KZMATRIX* m = Value<KZMATRIX>(turned);
  EXPECT_NEAR(m->m[0][2], -2.0f, 1e-6f);  // row 0 = (cz cy, sz cy, -sy) times scale x
  EXPECT_NEAR(m->m[2][0], 1.0f, 1e-6f);

  // Look-at without up components: the up point is 100 above the eye.
  std::vector<scene_writer::COMPONENT> look(9);
  look[0] = Constant(0);
  look[1] = Constant(5);
  look[6] = Constant(0);
  look[7] = Constant(5);
  look[8] = Constant(-10);
  BOUND_SCENE looking(OneChannel(2, look, 64));
  const KZMATRIX* l = Value<KZMATRIX>(looking);
  const KZMATRIX frame{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 5, 0, 1}}};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(l->m[r][k], frame.m[r][k]) << r << k;  // -0 equals 0

  // Alpha only keeps red, green and blue.
  std::vector<scene_writer::COMPONENT> alpha(4);
  alpha[3] = Constant(1.0f);
  BOUND_SCENE colour(OneChannel(3, alpha, 4, 0x80112233u));
  EXPECT_EQ(*Value<uint32_t>(colour), 0xff112233u);

  // Visibility from 0.4 to 0.6: the bit is set once crossing 0.5, other
  // bits untouched.
  BOUND_SCENE visible(OneChannel(5, {Curve({0.0f, 1.0f}, {0, 0, 0.2f, 0.4f})}, 4, 0x11u, 0x4u));
  ASSERT_EQ(visible.bound, 1);
  EXPECT_EQ(*Value<uint32_t>(visible), 0x11u);
  for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
    visible->EvaluateAt(t);
    EXPECT_EQ(*Value<uint32_t>(visible), t < 0.5f ? 0x11u : 0x15u) << t;
  }
}

TEST(SceneChannels, EndTimesComeFromTheLastKeysOfCurves) {
  BOUND_SCENE constants(OneChannel(0, {Constant(1), Constant(2)}, 8));
  ASSERT_EQ(constants.bound, 1);
  EXPECT_EQ(Gfx_ChannelEndTime(&constants->Channels()[0]), 3.4028235e38f);
  BOUND_SCENE curves(OneChannel(0, {Curve({0.0f, 2.0f}, {0, 0, 0, 1}), Constant(1), Curve({1.0f, 4.5f}, {0, 0, 0, 1})}, 12));
  EXPECT_EQ(Gfx_ChannelEndTime(&curves->Channels()[0]), 4.5f);
  // Time keys order like the floats.
  EXPECT_LT(Gfx_TimeKey(-2.0f), Gfx_TimeKey(-1.0f));
  EXPECT_LT(Gfx_TimeKey(-1.0f), Gfx_TimeKey(0.0f));
  EXPECT_LT(Gfx_TimeKey(0.5f), Gfx_TimeKey(1.0f));
}

}  // namespace
