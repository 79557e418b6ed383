#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/roster/head_data.h"
#include "render/model/model.h"
#include "render/playermodel/floor_inputs.h"
#include "render/playermodel/head_morphs.h"

namespace head_inputs_test {

// A float block over hand-made entries: names in order, values preset.
struct BLOCK {
  std::vector<GFX_MODEL_MORPH> entries;
  std::vector<float> values;
  PLAYERMODEL_FLOAT_BLOCK Get() {
    return {static_cast<uint32_t>(entries.size()), entries.data(), values.data()};
  }
};
BLOCK MakeBlock(std::initializer_list<uint32_t> names, float preset) {
  BLOCK b;
  for (uint32_t n : names) {
    GFX_MODEL_MORPH m{};
    m.name_hash = n;
    b.entries.push_back(m);
    b.values.push_back(preset);
  }
  return b;
}

TEST(HeadMorphs, BytesBecomeWeightsOfTheirNamedEntriesOnly) {
  // Entries in an order of their own, one name twice, one unknown name.
  BLOCK b = MakeBlock({0x12345678u, PLAYERMODEL_HEAD_MORPH_HASHES[97], PLAYERMODEL_HEAD_MORPH_HASHES[0],
                       PLAYERMODEL_HEAD_MORPH_HASHES[50], PLAYERMODEL_HEAD_MORPH_HASHES[0]},
                      -7.0f);
  HEADDATA head{};
  head.morph[0] = 255;
  head.morph[50] = 128;
  head.morph[97] = 0;
  const PLAYERMODEL_FLOAT_BLOCK block = b.Get();
  PlayerModel_ApplyHeadMorphs(&block, &head);
  EXPECT_EQ(b.values[0], -7.0f);  // no morph carries this name
  EXPECT_EQ(b.values[1], 0.0f);
  EXPECT_EQ(b.values[2], 1.0f);   // exactly 1 in single precision
  EXPECT_EQ(b.values[3], 128.0f * 0.003921569f);
  EXPECT_EQ(b.values[4], -7.0f);  // the second entry of a name gets nothing
}

TEST(HeadMorphs, ABlockWithoutTheNamesOrWithoutARecordIsLeftAsItIs) {
  BLOCK b = MakeBlock({1, 2, 3}, 0.5f);
  HEADDATA head;
  std::memset(head.morph, 200, sizeof head.morph);
  const PLAYERMODEL_FLOAT_BLOCK block = b.Get();
  PlayerModel_ApplyHeadMorphs(&block, &head);
  PlayerModel_ApplyHeadMorphs(&block, nullptr);
  PlayerModel_ApplyHeadMorphs(nullptr, &head);
  EXPECT_EQ(b.values, (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

TEST(HeadMorphs, SetFloatParameterAnswersTheFirstIndexOrMinusOne) {
  BLOCK b = MakeBlock({0xa, 0x02879ee9u, 0x02879ee9u}, 0.0f);
  const PLAYERMODEL_FLOAT_BLOCK block = b.Get();
  EXPECT_EQ(PlayerModel_SetFloatParameter(&block, 0x02879ee9u, 0.25f), 1);
  EXPECT_EQ(PlayerModel_SetFloatParameter(&block, 0xbu, 3.0f), -1);
  EXPECT_EQ(b.values, (std::vector<float>{0.0f, 0.25f, 0.0f}));
  const PLAYERMODEL_FLOAT_BLOCK empty{0, nullptr, nullptr};
  EXPECT_EQ(PlayerModel_SetFloatParameter(&empty, 0xa, 1.0f), -1);
}

// Channels the expression record overwrites, with b's index (-1: set to 0).
struct OVERWRITE {
  int channel, index;
};
std::vector<OVERWRITE> ExpressionMap() {
  std::vector<OVERWRITE> m = {{76, -1}, {77, 0}, {78, -1}, {375, 1}, {376, 2}, {252, -1}, {253, 3},
                              {254, -1}, {384, 4}, {385, 5}, {400, 11}, {405, 12}, {406, 13}, {393, 14},
                              {409, 27}, {410, 28}, {412, 29}, {414, 30}};
  const int triples[][3] = {{92, 108, 6}, {124, 220, 7}, {140, 188, 8}, {156, 236, 9}, {172, 204, 10}};
  for (const auto& t : triples)
    for (int base : {t[0], t[1]}) m.insert(m.end(), {{base, -1}, {base + 1, t[2]}, {base + 2, -1}});
  const int pairs[][3] = {{377, 380, 15}, {378, 381, 16}, {379, 382, 17}, {387, 388, 18}, {389, 390, 19},
                          {391, 392, 20}, {394, 395, 21}, {396, 397, 22}, {398, 399, 23}, {401, 402, 24},
                          {403, 404, 25}, {407, 408, 26}};
  for (const auto& p : pairs) m.insert(m.end(), {{p[0], p[2]}, {p[1], p[2]}});
  return m;
}

// What a channel holds without a face source or expression: three identity
// rows, (0, 0, 0, 1), twenty identity matrices, 372 = 1, the rest 0.
float RestValue(int i) {
  if (i < 12) return i % 5 == 0 ? 1.0f : 0.0f;
  if (i == 15 || i == 372) return 1.0f;
  if (i >= 48 && i < 368) return (i - 48) % 16 % 5 == 0 ? 1.0f : 0.0f;
  return 0.0f;
}

TEST(FloorChannels, TheExpressionMapOverwritesItsChannelsAndLeavesTheRestAtRest) {
  float b[PLAYERMODEL_EXPRESSION_COUNT];
  for (int i = 0; i < PLAYERMODEL_EXPRESSION_COUNT; ++i) b[i] = static_cast<float>(i + 1);
  std::vector<float> channels(PLAYERMODEL_CHANNEL_COUNT, 0.0f);
  PlayerModel_FillChannelBlock(channels.data(), nullptr, b, 1, 2.0f);
  std::vector<float> expected(PLAYERMODEL_CHANNEL_COUNT);
  for (int i = 0; i < PLAYERMODEL_CHANNEL_COUNT; ++i) expected[i] = RestValue(i);
  for (const OVERWRITE& o : ExpressionMap()) expected[o.channel] = o.index < 0 ? 0.0f : b[o.index];
  for (int i = 0; i < PLAYERMODEL_CHANNEL_COUNT; ++i) EXPECT_EQ(channels[i], expected[i]) << "channel " << i;
  EXPECT_EQ(ExpressionMap().size(), 72u);

  // Without the flag, or without a record, the expression writes nothing.
  std::vector<float> plain(PLAYERMODEL_CHANNEL_COUNT, 0.0f);
  PlayerModel_FillChannelBlock(plain.data(), nullptr, b, 0, 2.0f);
  for (int i = 0; i < PLAYERMODEL_CHANNEL_COUNT; ++i) EXPECT_EQ(plain[i], RestValue(i)) << i;
  PlayerModel_FillChannelBlock(plain.data(), nullptr, nullptr, 1, 2.0f);
  for (int i = 0; i < PLAYERMODEL_CHANNEL_COUNT; ++i) EXPECT_EQ(plain[i], RestValue(i)) << i;
}

TEST(FloorChannels, AFaceSourceGivesItsPoseOverTheScaleAndItsFloatsFiveAndSix) {
  const float a[9] = {2.0f, 4.0f, -6.0f, 0.5f, 9.0f, 0.75f, -3.0f, 9.0f, 9.0f};
  std::vector<float> channels(PLAYERMODEL_CHANNEL_COUNT, 0.0f);
  PlayerModel_FillChannelBlock(channels.data(), a, nullptr, 1, 2.0f);
  EXPECT_EQ(std::vector<float>(channels.begin() + 12, channels.begin() + 16),
            (std::vector<float>{1.0f, 2.0f, -3.0f, 0.5f}));
  EXPECT_EQ(channels[368], 0.75f);
  EXPECT_EQ(channels[369], 0.75f);
  EXPECT_EQ(channels[370], -3.0f);
  EXPECT_EQ(channels[372], 0.0f);  // 368 above 0
  const float closed[9] = {0, 0, 0, 0, 0, -0.5f, 0, 0, 0};
  PlayerModel_FillChannelBlock(channels.data(), closed, nullptr, 0, 1.0f);
  EXPECT_EQ(channels[372], 1.0f);
}

TEST(FloorChannels, LowDetailHeadParametersFollowTheSignOfB3) {
  float b[PLAYERMODEL_EXPRESSION_COUNT] = {};
  b[9] = 0.3f;
  b[19] = 0.5f;
  b[20] = 0.7f;
  b[23] = 0.25f;
  struct CASE {
    float b3, p0, p5;
  };
  for (const CASE c : {CASE{-0.5f, -0.5f * -0.4f, 0.0f}, CASE{0.5f, 0.0f, 1.5f}, CASE{0.0f, 0.0f, 0.0f}}) {
    b[3] = c.b3;
    float p[16];
    std::fill(p, p + 16, -9.0f);
    PlayerModel_WriteLowDetailHead(p, b);
    EXPECT_EQ(p[0], c.p0) << c.b3;
    EXPECT_EQ(p[5], c.p5) << c.b3;
    EXPECT_EQ(p[10], 0.7f);
    EXPECT_EQ(p[13], 0.3f);
    EXPECT_EQ(p[14], (0.25f + 0.5f) * 1.3f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 15}) EXPECT_EQ(p[i], -9.0f) << i;
  }
}

TEST(FloorHeading, TheHeadBoneFacingGivesTheTurnFractions) {
  // The bone's third row along -x: angle 0.
  KZMATRIX bone{{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {5, 6, 7, 1}}};
  struct CASE {
    int32_t play_type;
    float h0;
  };
  for (const CASE c : {CASE{0, 0.4f}, CASE{5, 0.0f}, CASE{4, 0.0f}, CASE{6, 0.0f}, CASE{7, 0.4f}}) {
    float h[4];
    PlayerModel_ComputeHeadHeading(&bone, c.play_type, h);
    EXPECT_FLOAT_EQ(h[0], c.h0) << c.play_type;
    EXPECT_FLOAT_EQ(h[1], 0.4f);
    EXPECT_FLOAT_EQ(h[2], 0.1f);
    EXPECT_FLOAT_EQ(h[3], 10.0f);
  }
  // A quarter turn each way, with a vertical part removed first: facing +z
  // -z is a quarter turn, +z (whose cross with -x points down) three quarters.
  float h[4];
  bone.m[2][0] = 0.0f, bone.m[2][1] = 3.0f, bone.m[2][2] = -1.0f;
  PlayerModel_ComputeHeadHeading(&bone, 0, h);
  EXPECT_NEAR(h[1], 0.25f + 0.4f, 1e-4f);
  bone.m[2][2] = 1.0f;
  PlayerModel_ComputeHeadHeading(&bone, 0, h);
  EXPECT_NEAR(h[1], 0.75f + 0.4f - 1.0f, 1e-4f);
}

}  // namespace head_inputs_test
