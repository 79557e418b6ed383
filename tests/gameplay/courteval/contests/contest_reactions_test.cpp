#include "gameplay/courteval/contests/contest_reactions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/gametype/drills/drill_record.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace contest_reactions_test {
namespace {

std::vector<std::pair<GAME_ACTOR*, COURTEVAL_PAIR_REACTION>> g_pairs;
std::vector<float> g_weights;
int32_t g_allows = 1;
int32_t g_refreshed = 0;

class CONTEST_REACTION_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_pairs.clear();
    g_weights.clear();
    g_allows = 1;
    g_refreshed = 0;
    COURTEVAL_REACTION_SERVICES s{};
    s.Behavior_PushPairReaction = [](GAME_ACTOR* a, const COURTEVAL_PAIR_REACTION* w) { g_pairs.emplace_back(a, *w); };
    s.MultiAnim_AllowsControlReaction = [](GAME_ACTOR*) { return g_allows; };
    s.Anim_SteerToPoint = [](GAME_ACTOR*, const float*, float weight) { g_weights.push_back(weight); };
    s.Actor_RefreshCollisionRadii = [](GAME_ACTOR*) { ++g_refreshed; };
    CourtEval_SetReactionServices(&s);
    COURTEVAL_REACTION_SETS sets{};
    for (int32_t i = 0; i < COURTEVAL_REACTION_CLIPS; ++i) sets.single[i] = sets.control[i] = ANIM_CLIP_IDLE;
    CourtEval_SetReactionSets(&sets);
    Util_GetGameRandomGenerator().Seed(8);
  }
  void TearDown() override {
    CourtEval_SetReactionServices(nullptr);
    CourtEval_SetReactionSets(nullptr);
    GameType_SetDrillStepRecord(nullptr);
    CourtEval_ResetDrillValues();
    MATCH_TEST::TearDown();
  }
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(CONTEST_REACTION_TEST, PairReactionMirrorsThePointsForThePartner) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  const float p[4] = {1, 0, 1, 1}, q[4] = {2, 0, 2, 1}, r[4] = {3, 0, 3, 1};
  CourtEval_StartPairReaction(a, 7, p, q, r, 2, 3, 4, b);
  ASSERT_EQ(g_pairs.size(), 2u);
  EXPECT_EQ(g_pairs[0].first, a);
  EXPECT_EQ(g_pairs[0].second.partner, b);
  EXPECT_EQ(g_pairs[0].second.points[0][0], 1.0f);
  EXPECT_EQ(g_pairs[0].second.points[2][0], 3.0f);
  EXPECT_EQ(g_pairs[0].second.value, 7);
  EXPECT_EQ(g_pairs[1].first, b);
  EXPECT_EQ(g_pairs[1].second.partner, a);
  EXPECT_EQ(g_pairs[1].second.points[0][0], 3.0f);
  EXPECT_EQ(g_pairs[1].second.points[1][0], 2.0f);
  EXPECT_EQ(g_pairs[1].second.points[2][0], 1.0f);
  CourtEval_StartPairReaction(a, 7, p, q, r, 2, 3, 4, nullptr);
  EXPECT_EQ(g_pairs.size(), 3u);
}

TEST_F(CONTEST_REACTION_TEST, ControlReactionOnlyForTheBenchMovesAndTheTest) {
  GAME_ACTOR* a = Slot(Home(), 2);
  struct CASE {
    int32_t move, allows, played;
  };
  for (const CASE& c : {CASE{144, 1, 1}, CASE{145, 1, 1}, CASE{143, 1, 0}, CASE{144, 0, 0}}) {
    a->controller->requested_move = c.move;
    g_allows = c.allows;
    EXPECT_EQ(CourtEval_PlayControlReaction(a), c.played) << c.move << " " << c.allows;
  }
  EXPECT_EQ(a->anim_player->layer_a->clip, Anim_FindClip(0, ANIM_CLIP_IDLE));
  EXPECT_GE(a->anim_player->layer_a->rate, 0.85f);
  EXPECT_LE(a->anim_player->layer_a->rate, 1.15f);
  // An empty slot plays nothing.
  CourtEval_SetReactionSets(nullptr);
  a->controller->requested_move = 144;
  g_allows = 1;
  EXPECT_EQ(CourtEval_PlayControlReaction(a), 0);
}

TEST_F(CONTEST_REACTION_TEST, RandomReactionEntersTheReactionStateOnce) {
  GAME_ACTOR* a = Slot(Home(), 3);
  CourtEval_PlayRandomReaction(a, 1);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_REACTION);
  EXPECT_EQ(a->anim_player->layer_a->clip, Anim_FindClip(0, ANIM_CLIP_IDLE));
  EXPECT_TRUE(a->anim_state->state_flags & ANIM_STATE_OWN_FACING);
}

TEST_F(CONTEST_REACTION_TEST, DrillPointPullsNearActorsByDistance) {
  static const GAMETYPE_DRILL_STEP steps[1] = {{1, 0, 0, {100.0f, 0.0f, 200.0f, 1.0f}}};
  GAMETYPE_DRILL_RECORD record{};
  record.step = 0;
  record.step_count = 1;
  record.steps = steps;
  GameType_SetDrillStepRecord(&record);
  GAME_ACTOR* a = Slot(Home(), 1);
  // The side flag 0 moves the point 10.16 cm toward -z: (100, 189.84).
  for (const float dz : {0.0f, 10.0f, 30.0f, 31.0f}) {
    g_weights.clear();
    Place(a, 100.0f, 189.84f + dz);
    CourtEval_SteerToDrillPoint(a);
    if (dz > 30.48f) {
      EXPECT_TRUE(g_weights.empty());
      continue;
    }
    ASSERT_EQ(g_weights.size(), 1u) << dz;
    const float want = std::fmax(0.0f, std::fmin(1.0f, 1.3333334f - 0.04374453f * dz));
    EXPECT_NEAR(g_weights[0], want, 1e-3f) << dz;
  }
  CourtEval_RefreshContestRadii(a);
  EXPECT_EQ(g_refreshed, 1);
}

}  // namespace
}  // namespace contest_reactions_test
