#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/ratings/overall_rating.h"
#include "tests/support/match_fixture.h"

namespace tendency_counters_test {
namespace {

TEST(TendencyCounters, ReachingTheTopHalvesTheWholeGroup) {
  uint8_t group[5] = {254, 100, 7, 0, 1};
  MultiAnim_CountSaturating(group, 5, 0);
  EXPECT_EQ(std::vector<int>(group, group + 5), (std::vector<int>{127, 50, 3, 0, 0}));
  MultiAnim_CountSaturating(group, 5, 5);  // out of range: nothing
  EXPECT_EQ(group[0], 127);
}

TEST(TendencyCounters, SpotPackingRoundsHalfAwayAndMirrorsWithTheDirection) {
  const struct {
    float x_cm, z_cm;
    int32_t direction;
    int8_t x, z;
  } cases[] = {
      {2.5f * 30.48f, -2.5f * 30.48f, 1, 3, -3},  {2.5f * 30.48f, -2.5f * 30.48f, -1, -3, 3},
      {2.4f * 30.48f, 10.0f * 30.48f, 1, 2, 10},  {2.4f * 30.48f, 10.0f * 30.48f, -1, -2, -10},
      {-0.49f * 30.48f, 0.0f, 1, 0, 0},
  };
  for (const auto& c : cases) {
    const float p[4] = {c.x_cm, 0.0f, c.z_cm, 1.0f};
    int8_t packed[2];
    MultiAnim_PackSpot(p, packed, c.direction);
    EXPECT_EQ(packed[0], c.x) << c.x_cm << " dir " << c.direction;
    EXPECT_EQ(packed[1], c.z) << c.z_cm << " dir " << c.direction;
  }
  const int8_t packed[2] = {3, -3};
  float back[4];
  MultiAnim_UnpackSpot(packed, back, -1);
  EXPECT_FLOAT_EQ(back[0], -3 * 30.48f);
  EXPECT_FLOAT_EQ(back[2], 3 * 30.48f);
  EXPECT_EQ(back[3], 1.0f);
}

TEST(TendencyCounters, PostSpotsInListOrder) {
  TENDENCY_SPOT_RECORD spots[8] = {};
  MultiAnim_FillPostSpots(spots, 8);
  const int8_t expected[6][2] = {{0, 15}, {22, 32}, {-22, 32}, {0, 28}, {8, 37}, {-8, 37}};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(spots[i].spot[0], expected[i][0]);
    EXPECT_EQ(spots[i].spot[1], expected[i][1]);
    EXPECT_EQ(spots[i].index, i);
  }
  EXPECT_EQ(spots[6].index, 0);  // past the list: untouched
}

float NextDraw() {
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  return Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
}

class TendencyCountersMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MultiAnim_ResetTendencyBlocks();
    home_ = Player_GetTeamGameRecord(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) MultiAnim_SetTendencyRecord(Player_GetTeamGameRecord(s), nullptr);
    MultiAnim_ResetTendencyBlocks();
    *MultiAnim_GetScoutingBlock(home_) = SCOUTING_BLOCK{};
    match_fixture::MATCH_TEST::TearDown();
  }
  TEAM_TENDENCY_RECORD* Record(int32_t kind) {
    record_.kind = kind;
    MultiAnim_SetTendencyRecord(home_, &record_);
    return &record_;
  }
  TEAM_GAME_RECORD* home_ = nullptr;
  TEAM_TENDENCY_RECORD record_{};
};

TEST_F(TendencyCountersMatch, MoveDrawSkipsGatedEntriesAndFallsBackTo23) {
  Util_GetGameRandomGenerator().Seed(85);
  GAME_ACTOR* player = home_->first_player;
  Player_GetActorGameState(player)->tendency_row = 2;
  float* w = MultiAnim_GetScoutingBlock(home_)->move_weights[2];
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(home_));
  const float dir = static_cast<float>(Actor_GetAttackDirection(home_));
  // Far from the basket: entry 0's whole share goes to the next allowed
  // entry, whose running sum reaches every draw.
  Place(player, basket[0], basket[2] - 600.0f * dir);
  w[0] = 1.0f;
  EXPECT_EQ(MultiAnim_DrawMoveId(player), 19);
  // Only the gated entry 8 weighs: no allowed entry reaches the draw.
  w[0] = 0.0f;
  w[8] = 1.0f;
  ASSERT_GT(NextDraw(), 0.0f);
  EXPECT_EQ(MultiAnim_DrawMoveId(player), TENDENCY_MOVE_NONE);
  // Within 243.84 entries 0 and 8 may be chosen, 3 and 4 not yet.
  Place(player, basket[0], basket[2] - 200.0f * dir);
  EXPECT_EQ(MultiAnim_DrawMoveId(player), 26);
  w[8] = 0.0f;
  w[3] = 1.0f;
  EXPECT_EQ(MultiAnim_DrawMoveId(player), 23);  // entry 5, the first allowed past 3 and 4
  Place(player, basket[0], basket[2] - 100.0f * dir);
  EXPECT_EQ(MultiAnim_DrawMoveId(player), 21);
  Player_GetActorGameState(player)->tendency_row = SCOUTING_MOVE_ROWS;
  EXPECT_EQ(MultiAnim_DrawMoveId(player), TENDENCY_MOVE_NONE);
}

TEST_F(TendencyCountersMatch, OnlyARecordingRecordCounts) {
  GAME_ACTOR* passer = home_->first_player;
  GAME_ACTOR* receiver = Actor_GetNextTeammate(passer);
  for (int32_t kind : {0, 2, 3}) {
    Record(kind);
    MultiAnim_CountGroup5(home_, 1);
    MultiAnim_CountGroup4(home_, 2, passer);
    MultiAnim_CountTeamEventA(home_);
    MultiAnim_RecordId(home_, 0x43);
    MultiAnim_RecordPassTarget(passer, receiver);
    const TENDENCY_TEAM_BLOCKS& b = *MultiAnim_GetTendencyBlocks(home_);
    EXPECT_EQ(b.working.group5[1], 0) << kind;
    EXPECT_EQ(b.working.group4[2], 0) << kind;
    EXPECT_EQ(b.events[0], 0.0f) << kind;
    EXPECT_EQ(b.working.ids[0].count, 0) << kind;
    EXPECT_EQ(b.working.pass_list_counts[0] + b.working.pass_list_counts[1], 0) << kind;
  }
  Record(TENDENCY_KIND_RECORD);
  MultiAnim_CountGroup5(home_, 1);
  MultiAnim_RecordId(home_, 0x43);
  MultiAnim_RecordId(home_, 0x43);
  MultiAnim_RecordPassTarget(passer, receiver);
  const TENDENCY_TEAM_BLOCKS& b = *MultiAnim_GetTendencyBlocks(home_);
  EXPECT_EQ(b.working.group5[1], 1);
  EXPECT_EQ(b.working.ids[0].id, 0x43);
  EXPECT_EQ(b.working.ids[0].count, 2);
  EXPECT_EQ(b.working.pass_list_counts[0] + b.working.pass_list_counts[1], 1);
  EXPECT_EQ(b.working.last_receiver, receiver);
}

TEST_F(TendencyCountersMatch, GroupsHalveAt255AndPassTargetsAt254) {
  Record(TENDENCY_KIND_RECORD);
  TENDENCY_WORKING_BLOCK& w = MultiAnim_GetTendencyBlocks(home_)->working;
  w.group5[3] = 254;
  w.group5[0] = 9;
  MultiAnim_CountGroup5(home_, 3);
  EXPECT_EQ(w.group5[3], 127);
  EXPECT_EQ(w.group5[0], 4);
  // The pass-target counters halve one short of the others.
  GAME_ACTOR* passer = home_->first_player;
  GAME_ACTOR* receiver = Actor_GetNextTeammate(passer);
  const int32_t overall = RosterRecord_GetOverallRating(Actor_GetPlayerRow(receiver));
  const int32_t bracket = overall >= 80 ? 0 : (overall < 60 ? 2 : 1);
  w.pass_targets[bracket] = 253;
  w.pass_targets[(bracket + 1) % 3] = 20;
  MultiAnim_RecordPassTarget(passer, receiver);
  EXPECT_EQ(w.pass_targets[bracket], 127);
  EXPECT_EQ(w.pass_targets[(bracket + 1) % 3], 10);
}

}  // namespace
}  // namespace tendency_counters_test
