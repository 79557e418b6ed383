// The performance scale, the channel zones, the awards and their weight
// table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"

namespace player_channels_test {

TEST(PlayerChannels, PointsMapOntoTheScoreAroundSeventyFive) {
  const struct {
    float points, score;
  } cases[] = {{0.0f, 75.0f}, {5.0f, 80.0f}, {15.0f, 87.5f}, {20.0f, 90.0f}, {-20.0f, 60.0f}, {-25.0f, 57.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Rules_MapChannelPointsToScore(c.points), c.score) << c.points;
  EXPECT_FLOAT_EQ(Rules_GetMinimumPerformanceScore(), 57.5f);
}

TEST(PlayerChannels, TheGradeFractionIsTheShareOfTheScoresBand) {
  const struct {
    float score, fraction;
  } cases[] = {{61.5f, 0.5f}, {63.0f, 0.0f}, {65.0f, 0.5f}, {96.0f, 0.75f}, {98.5f, 0.5f}, {100.0f, 1.0f},
               {57.5f, 0.0f}, {120.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Rules_GetGradeFraction(c.score), c.fraction) << c.score;
  EXPECT_EQ(Rules_GetRatingGrade(59.9f), 1);
  EXPECT_EQ(Rules_GetRatingGrade(97.0f), 13);
}

// The baseline strip, both corners and the ellipse, by the attack
// direction; past the ellipse's rim and the corners' outer side, none.
TEST(PlayerChannels, TheZonesHoldTheBaselineTheCornersAndTheEllipse) {
  Rules_ResetChannelZones();
  const struct {
    int32_t direction;
    float x, z;
    int32_t in;
  } cases[] = {{1, 0.0f, 1400.0f, 1},      {-1, 0.0f, -1400.0f, 1},  {1, 0.0f, -1400.0f, 0},
               {1, -700.0f, 1250.0f, 1},   {1, 700.0f, 1250.0f, 1},  {1, 0.0f, 1099.12f - 213.0f, 1},
               {1, 150.0f, 1099.12f - 150.0f, 1}, {1, 160.0f, 1099.12f - 160.0f, 0},
               {1, 808.0f, 1335.405f, 0},   {1, 400.0f, 900.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(Rules_IsInChannelZone(c.direction, c.x, c.z), c.in) << c.x << " " << c.z;
}

namespace {

// Weight w on every channel of type 1, and the block's head.
// offset: where the rows start; the block stores it self-relative (from
// the field at 4, plus one).
std::vector<uint8_t> Weights(float w, uint32_t offset = 8, uint32_t declared = 8 + RULES_CHANNEL_WEIGHTS_BYTES) {
  std::vector<uint8_t> out(8 + RULES_CHANNEL_WEIGHTS_BYTES, 0);
  const uint32_t field = offset - 3u;
  std::memcpy(out.data(), &declared, 4);
  std::memcpy(out.data() + 4, &field, 4);
  for (int32_t c = 0; c < RULES_CHANNELS; ++c) std::memcpy(out.data() + 8 + 4 * (RULES_CHANNELS + c), &w, 4);
  return out;
}

class ChannelAwards : public ::testing::Test {
 protected:
  void SetUp() override {
    Rules_StartPlayerChannels();
    weights_ = Weights(2.0f);
    ASSERT_EQ(Rules_SetChannelWeights(weights_.data(), static_cast<uint32_t>(weights_.size())), 1);
    for (int32_t& t : Rules_GetPlayerChannelState()->player_type) t = 1;
    GameTimer_SetRootSeconds(50.0f);
  }
  void TearDown() override {
    Rules_StartPlayerChannels();
    Rules_SetChannelWeights(nullptr, 0);
    GameMode_SetLeagueMode(0);
    GameMode_SetCareerOption(0);
    GameTimer_SetRootSeconds(0.0f);
  }
  static float Score(int32_t user) { return Rules_GetPlayerChannelState()->running_score[user]; }
  std::vector<uint8_t> weights_;
};

}  // namespace

// A size under 10112, a size past the bytes and rows outside the block
// leave no table: every weight reads 0 and no award is made.
TEST_F(ChannelAwards, ABadWeightTableLeavesNoTable) {
  const struct {
    uint32_t offset, declared, size;
  } cases[] = {{8, 10111, 8 + RULES_CHANNEL_WEIGHTS_BYTES},
               {8, 8 + RULES_CHANNEL_WEIGHTS_BYTES + 4, 8 + RULES_CHANNEL_WEIGHTS_BYTES},
               {12, 8 + RULES_CHANNEL_WEIGHTS_BYTES, 8 + RULES_CHANNEL_WEIGHTS_BYTES},
               {0xFFFFFFF0u, 8 + RULES_CHANNEL_WEIGHTS_BYTES, 8 + RULES_CHANNEL_WEIGHTS_BYTES},
               {8, 8 + RULES_CHANNEL_WEIGHTS_BYTES, 7}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = Weights(2.0f, c.offset, c.declared);
    EXPECT_EQ(Rules_SetChannelWeights(bytes.data(), c.size), 0) << c.offset << " " << c.declared;
    EXPECT_STRNE(Rules_GetChannelWeightsError(), "");
    EXPECT_EQ(Rules_GetChannelWeight(1, 47), 0.0f);
    Rules_AwardPlayerChannel(0, 47, 0, 1.0f);
    EXPECT_EQ(Score(0), 0.0f);
  }
  EXPECT_EQ(Rules_SetChannelWeights(weights_.data(), static_cast<uint32_t>(weights_.size())), 1);
  EXPECT_EQ(Rules_GetChannelWeight(1, 47), 2.0f);
  EXPECT_EQ(Rules_GetChannelWeight(0, 47), 0.0f) << "row 0 is no type";
}

// The strength is clamped to 0..1 (a negative one is dropped); flags bit 0
// adds a quarter; the score's floor is -25, which a withdrawal may pass.
TEST_F(ChannelAwards, AwardsAreWeightedClampedAndFloored) {
  const struct {
    float strength;
    uint32_t flags;
    float points;
  } cases[] = {{2.0f, 0, 2.0f}, {0.5f, 0, 1.0f}, {-1.0f, 0, 0.0f}, {1.0f, 1, 2.5f}};
  for (const auto& c : cases) {
    Rules_GetPlayerChannelState()->running_score[3] = 0.0f;
    Rules_AwardPlayerChannel(3, 47, c.flags, c.strength);
    EXPECT_FLOAT_EQ(Score(3), c.points) << c.strength;
  }
  Rules_GetPlayerChannelState()->running_score[1] = -24.0f;
  Rules_AddPlayerChannelPoints(1, 50, 0, -3.0f);
  EXPECT_FLOAT_EQ(Score(1), -25.0f);
  Rules_WithdrawChannelPoints(1, 50, 2.0f);
  EXPECT_FLOAT_EQ(Score(1), -27.0f) << "a withdrawal has no floor";
  EXPECT_EQ(Rules_GetChannelEntry(1, 50, nullptr, nullptr, nullptr), 0) << "count back at 0: untouched";
  Rules_GetPlayerChannelState()->running_score[2] = 20.0f;
  EXPECT_FLOAT_EQ(Rules_GetPlayerPerformanceScore(2), 90.0f);
  Rules_GetPlayerChannelState()->running_score[2] = -20.0f;
  EXPECT_FLOAT_EQ(Rules_GetPlayerPerformanceScore(2), 60.0f);
  EXPECT_FLOAT_EQ(Rules_GetPlayerPerformanceScore(10), 75.0f) << "outside the users";
}

// Channel 6 twice within 6 s counts once; the held channels wait for their
// trackers.
TEST_F(ChannelAwards, ChannelSixIsThrottledAndHeldChannelsWait) {
  Rules_AwardPlayerChannel(0, 6, 0, 1.0f);
  GameTimer_SetRootSeconds(55.0f);
  Rules_AwardPlayerChannel(0, 6, 0, 1.0f);
  int32_t count = 0;
  EXPECT_EQ(Rules_GetChannelEntry(0, 6, nullptr, &count, nullptr), 1);
  EXPECT_EQ(count, 1);
  GameTimer_SetRootSeconds(56.5f);
  Rules_AwardPlayerChannel(0, 6, 0, 1.0f);
  Rules_GetChannelEntry(0, 6, nullptr, &count, nullptr);
  EXPECT_EQ(count, 2);
  for (int32_t held : {17, 20, 52, 53, 68}) Rules_AwardPlayerChannel(0, held, 0, 1.0f);
  Rules_AwardPlayerChannel(0, 40, 0x40, 1.0f);
  EXPECT_FLOAT_EQ(Score(0), 4.0f) << "only the two channel-6 awards";
}

// Under the career option every award lands on user 0, whoever controls
// the player; a computer player earns nothing.
TEST_F(ChannelAwards, CareerAwardsGoToUserZero) {
  GAME_ACTOR actor{};
  ACTOR_CONTROLLER controller{};
  actor.controller = &controller;
  controller.user_slot = 4;
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerOption(1);
  EXPECT_EQ(Rules_AwardChannelToActorUser(&actor, 47, 0, 1.0f), 0);
  EXPECT_FLOAT_EQ(Score(0), 2.0f);
  EXPECT_FLOAT_EQ(Score(4), 0.0f);
  controller.user_slot = -1;
  Rules_AwardChannelToActorUser(&actor, 47, 0, 1.0f);
  EXPECT_FLOAT_EQ(Score(0), 2.0f);
}

// A dive for a loose ball earns its user channel 32 at full strength, by
// the dive's own award and by the dive event of the ball credits alike.
TEST_F(ChannelAwards, ADiveEarnsItsUserChannel32) {
  GAME_ACTOR actor{};
  ACTOR_CONTROLLER controller{};
  actor.controller = &controller;
  controller.user_slot = 2;
  Rules_AwardDiveChannel(&actor);
  int32_t count = 0;
  ASSERT_EQ(Rules_GetChannelEntry(2, 32, nullptr, &count, nullptr), 1);
  EXPECT_EQ(count, 1);
  EXPECT_FLOAT_EQ(Score(2), 2.0f);
  Rules_OnRulesChannelEvent(RULES_CHANNEL_DIVE, &actor, nullptr, 0);
  Rules_GetChannelEntry(2, 32, nullptr, &count, nullptr);
  EXPECT_EQ(count, 2);
  Rules_AwardDiveChannel(nullptr);  // no diver: nothing
  EXPECT_FLOAT_EQ(Score(2), 4.0f);
}

// Five displays at once; a sixth pushes the oldest out. The first counts
// down alone, then the next moves up.
TEST_F(ChannelAwards, ASixthDisplayPushesTheOldestOut) {
  for (int32_t ch = 1; ch <= 6; ++ch) Rules_AddPlayerChannelPoints(0, ch, 0, 1.0f);
  const RULES_CHANNEL_DISPLAY* ring = Rules_GetPlayerChannelState()->displays[0];
  for (int32_t i = 0; i < RULES_CHANNEL_DISPLAYS; ++i) EXPECT_EQ(ring[i].channel, i + 2) << i;
  Rules_StepChannelDisplays(1.0f);
  EXPECT_EQ(ring[0].channel, 2);
  EXPECT_FLOAT_EQ(ring[1].time_left, RULES_CHANNEL_DISPLAY_TIME);
  Rules_StepChannelDisplays(1.0f);
  EXPECT_EQ(ring[0].channel, 3) << "shown one after another";
  EXPECT_FLOAT_EQ(ring[RULES_CHANNEL_DISPLAYS - 1].time_left, 0.0f);
}

// Each named withdrawal takes back its own channel: the score and the
// channel's sum lose the points, and the display shows them negated
// (channel 40's with the held flag).
TEST_F(ChannelAwards, EachNamedWithdrawalTakesBackItsChannel) {
  const struct {
    void (*withdraw)(int32_t, float);
    int32_t channel;
  } cases[] = {{Rules_WithdrawChannelPoints17, 17}, {Rules_WithdrawChannelPoints20, 20},
               {Rules_WithdrawChannelPoints40, 40}, {Rules_WithdrawChannelPoints52, 52},
               {Rules_WithdrawChannelPoints53, 53}, {Rules_WithdrawChannelPoints68, 68}};
  for (const auto& c : cases) {
    Rules_StartPlayerChannels();
    Rules_AddPlayerChannelPoints(2, c.channel, 0, 3.0f);
    Rules_AddPlayerChannelPoints(2, c.channel, 0, 1.0f);
    c.withdraw(2, 1.5f);
    float sum = 0.0f;
    int32_t count = 0;
    EXPECT_EQ(Rules_GetChannelEntry(2, c.channel, &sum, &count, nullptr), 1) << c.channel;
    EXPECT_FLOAT_EQ(sum, 2.5f) << c.channel;
    EXPECT_EQ(count, 1) << c.channel;
    EXPECT_FLOAT_EQ(Score(2), 2.5f) << c.channel;
    const RULES_CHANNEL_DISPLAY& shown = Rules_GetPlayerChannelState()->displays[2][2];
    EXPECT_EQ(shown.channel, c.channel);
    EXPECT_FLOAT_EQ(shown.points, -1.5f);
    EXPECT_EQ(shown.flags, c.channel == 40 ? 0x40u : 0u) << c.channel;
  }
  Rules_WithdrawChannelPoints17(RULES_CHANNEL_USERS, 1.0f);  // outside the users: nothing
}

// Each channel has its label; channel 40's flags pick one of its own by the
// first mask set.
TEST_F(ChannelAwards, LabelsByChannelAndChannel40sFlags) {
  const RULES_CHANNEL_DISPLAY plain{1.0f, 40, 0, 1.0f};
  const RULES_CHANNEL_DISPLAY late{1.0f, 40, 1024u | 8192u | 1u, 1.0f};
  const RULES_CHANNEL_DISPLAY late_only{1.0f, 40, 1024u, 1.0f};
  const RULES_CHANNEL_DISPLAY other{1.0f, 41, 1024u, 1.0f};
  EXPECT_NE(Rules_GetChannelLabelHash(&plain), 0u);
  EXPECT_NE(Rules_GetChannelLabelHash(&late), Rules_GetChannelLabelHash(&plain));
  EXPECT_EQ(Rules_GetChannelLabelHash(&late), Rules_GetChannelLabelHash(&late_only)) << "the first mask set";
  EXPECT_NE(Rules_GetChannelLabelHash(&other), Rules_GetChannelLabelHash(&plain));
  EXPECT_EQ(Rules_GetChannelLabelHash(nullptr), 0u);
}

// The channel snapshot round trips byte for byte.
TEST_F(ChannelAwards, TheChannelSnapshotRoundTrips) {
  Rules_AddPlayerChannelPoints(2, 12, 0, 1.5f);
  Rules_AddPlayerChannelPoints(7, 78, 0, -0.5f);
  RULES_CHANNEL_SNAPSHOT snap{};
  Rules_SaveLoadPlayerChannels(&snap, 0);
  const PlayerChannelState before = *Rules_GetPlayerChannelState();
  Rules_ResetChannels();
  Rules_SaveLoadPlayerChannels(&snap, 1);
  const PlayerChannelState* after = Rules_GetPlayerChannelState();
  EXPECT_EQ(std::memcmp(after->running_score, before.running_score, sizeof before.running_score), 0);
  EXPECT_EQ(std::memcmp(after->entries, before.entries, sizeof before.entries), 0);
  EXPECT_EQ(after->user_count, before.user_count);
  RULES_CHANNEL_SNAPSHOT again{};
  Rules_SaveLoadPlayerChannels(&again, 0);
  EXPECT_EQ(std::memcmp(&snap, &again, sizeof snap), 0);
}

}  // namespace player_channels_test
