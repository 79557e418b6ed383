#include "gameplay/multianim/core/path_clearance.h"

#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/passes/pass_strategy.h"

namespace path_clearance_test {

TEST(PathClearanceSegment, BlockedOnlyWhenTheWholeChordLiesOnTheSegment) {
  const float a[2] = {0.0f, 0.0f};
  const float d[2] = {100.0f, 0.0f};
  const struct {
    float px, pz;
    int32_t clear;
  } cases[] = {
      {50.0f, 0.0f, 0},   // chord 40..60
      {5.0f, 0.0f, 1},    // one crossing before the start
      {95.0f, 0.0f, 1},   // one crossing beyond the end
      {50.0f, 20.0f, 1},  // missed
      {50.0f, 10.0f, 0},  // touched: one root counts twice
  };
  for (const auto& c : cases) {
    const float p[2] = {c.px, c.pz};
    EXPECT_EQ(MultiAnim_IsSegmentClear(a, d, p, 10.0f), c.clear) << c.px << "," << c.pz;
  }
  const float none[2] = {0.0f, 0.0f};
  EXPECT_EQ(MultiAnim_IsSegmentClear(a, none, a, 10.0f), 1) << "a segment of length 0";
}

struct PathClearance : ::testing::Test {
  GAME_ACTOR* p[4] = {};
  void SetUp() override {
    Actor_ClearActorList();
    Player_AllocatePlayerActors(4, 0);
    Anim_AttachStates(0);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && i < 4; a = Actor_GetNextOfKind(a)) p[i++] = a;
    ASSERT_EQ(i, 4);
    for (int32_t k = 0; k < 4; ++k) Place(p[k], 1000.0f + 100.0f * k, 1000.0f);  // far away
  }
  void TearDown() override {
    Anim_ResetStatePools();
    Actor_ReleasePlayerActors();
    Actor_ClearActorList();
  }
  static void Place(GAME_ACTOR* a, float x, float z) {
    a->physics->position[0] = x;
    a->physics->position[2] = z;
    a->physics->velocity[0] = a->physics->velocity[2] = 0.0f;
    a->anim_state->speed_carry_weight = 0.0f;
  }
  MULTI_ANIM_PATH_CANDIDATE Pair() const {
    MULTI_ANIM_PATH_CANDIDATE c{};
    c.participant_count = 2;
    c.participants[0] = p[0];
    c.participants[1] = p[1];
    c.start_points[0][0] = 0.0f;
    c.start_points[1][0] = 200.0f;
    return c;
  }
};

TEST_F(PathClearance, OtherPlayersOnTheParticipantsPathsBlock) {
  MULTI_ANIM_PATH_CANDIDATE c = Pair();
  const MULTI_ANIM_UTIL base{};
  const OFFBALL_MULTI_ANIM_UTIL offball{};
  const INJURY_MULTI_ANIM_UTIL injury{};
  const PASS_MULTI_ANIM_UTIL pass{};
  EXPECT_EQ(base.ValidateAgainstActors(&c), 1);
  Place(p[2], 100.0f, 0.0f);  // on the path
  EXPECT_EQ(base.ValidateAgainstActors(&c), 0);
  EXPECT_EQ(offball.ValidateAgainstActors(&c), 0);
  EXPECT_EQ(injury.ValidateAgainstActors(&c), 0);
  c.animation_flags = MULTI_ANIM_NO_CLEARANCE;
  EXPECT_EQ(pass.ValidateAgainstActors(&c), 1) << "flagged: no test";
  c.animation_flags = 0;
  // A participant standing on the path is not another player.
  c.participants[1] = p[2];
  EXPECT_EQ(base.ValidateAgainstActors(&c), 1);
  c = Pair();
  // 40 cm aside is clear of 30.48; carried speed brings him 30 cm in.
  Place(p[2], 100.0f, 40.0f);
  EXPECT_EQ(base.ValidateAgainstActors(&c), 1);
  p[2]->physics->velocity[2] = -100.0f;
  EXPECT_EQ(base.ValidateAgainstActors(&c), 1) << "no speed carried";
  p[2]->anim_state->speed_carry_weight = 1.0f;
  EXPECT_EQ(base.ValidateAgainstActors(&c), 0);
  // One participant has no pair of points to test.
  c.participant_count = 1;
  Place(p[2], 0.0f, 0.0f);
  EXPECT_EQ(HANDOFF_MULTI_ANIM_UTIL{}.ValidateAgainstActors(&c), 1);
  // Three: the path between the first and the third counts too.
  c = Pair();
  c.participant_count = 3;
  c.participants[2] = p[3];
  c.start_points[1][0] = 0.0f;
  c.start_points[1][1] = 500.0f;
  c.start_points[2][0] = 200.0f;
  Place(p[2], 100.0f, 0.0f);
  EXPECT_EQ(base.ValidateAgainstActors(&c), 0);
}

TEST_F(PathClearance, GroupPathsSkipParticipantsAlreadyThere) {
  MULTI_ANIM_GROUP_PATH g{};
  g.count = 2;
  g.radius = 3.0f;
  Place(p[0], 0.0f, 0.0f);
  Place(p[1], 300.0f, 0.0f);
  g.entries[0] = {p[0], {100.0f, 0.0f, 0.0f, 1.0f}};
  g.entries[1] = {p[1], {314.0f, 0.0f, 0.0f, 1.0f}};  // 14 cm to go
  Place(p[2], 307.0f, 0.0f);  // would block the 14 cm path
  EXPECT_EQ(MultiAnim_IsGroupPathClear(&g), 1);
  g.entries[1].target[0] = 316.0f;
  EXPECT_EQ(MultiAnim_IsGroupPathClear(&g), 0);
  g.entries[1].target[0] = 314.0f;
  Place(p[2], 50.0f, 0.0f);
  EXPECT_EQ(MultiAnim_IsGroupPathClear(&g), 0);
  // Predicted 0.2 s ahead: 100 cm/s carries him 20 cm onto the path.
  Place(p[2], 50.0f, 20.0f);
  EXPECT_EQ(MultiAnim_IsGroupPathClear(&g), 1);
  p[2]->physics->velocity[2] = -100.0f;
  p[2]->anim_state->speed_carry_weight = 0.5f;
  EXPECT_EQ(MultiAnim_IsGroupPathClear(&g), 0);
  g.count = 1;
  Place(p[2], 1000.0f, 1000.0f);
  Place(p[1], 50.0f, 0.0f);  // a member outside the list counts as an other
  EXPECT_EQ(MultiAnim_IsGroupPathClear(&g), 0);
}

}  // namespace path_clearance_test
