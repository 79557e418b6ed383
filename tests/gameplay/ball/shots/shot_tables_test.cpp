#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/shots/shot_tables.h"
#include "gameplay/players/court/player_queries.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/shot_table_writer.h"

namespace shot_tables_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

void SetWord(std::vector<uint8_t>* bytes, size_t word, uint32_t value) {
  std::memcpy(bytes->data() + 4 * word, &value, 4);
}
uint32_t Bits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}
constexpr size_t kHeadWords = sizeof(BALL_SHOT_TABLE_HEAD) / 4;
// The first row of the shipped file is the standard table's first (the
// contact table ships empty).
size_t FirstRowWord(int32_t n) { return kHeadWords + static_cast<size_t>(n); }

// Every damaged file is refused with a reason and the loaded tables stay.
TEST(ShotTables, ADamagedFileIsRefusedAndTheLoadedTablesStay) {
  const std::vector<uint8_t> good = ShotTableWriter_BuildDefault();
  ASSERT_EQ(Ball_InstallShotTables(good.data(), static_cast<uint32_t>(good.size())), 1);
  const int32_t standard = Ball_GetShotTableCount(BALL_SHOT_TABLE_STANDARD);
  ASSERT_GT(standard, 0);
  ASSERT_GT(Ball_GetShotTableCount(BALL_SHOT_TABLE_APPROACH), 0);
  struct CASE {
    const char* what;
    size_t word;  // SIZE_MAX: cut the file instead
    uint32_t value;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const CASE cases[] = {
      {"magic", 0, 0x12345678u},
      {"version", 1, 2u},
      {"too many rows", 3, static_cast<uint32_t>(BALL_SHOT_TABLE_ROWS + 1)},
      {"counts beyond the size", 4, 7u},
      {"a NaN distance", FirstRowWord(BALL_SHOT_ROW_NEAR), Bits(nan)},
      {"the far distance before the near", FirstRowWord(BALL_SHOT_ROW_FAR), Bits(10.0f)},
      {"a negative start time", FirstRowWord(BALL_SHOT_ROW_TIME), Bits(-1.0f)},
      {"an infinite start offset", FirstRowWord(BALL_SHOT_ROW_START_OFFSET),
       Bits(std::numeric_limits<float>::infinity())},
      {"a short file", SIZE_MAX, 0u},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    if (c.word == SIZE_MAX)
      bad.resize(bad.size() - 4);
    else
      SetWord(&bad, c.word, c.value);
    EXPECT_EQ(Ball_InstallShotTables(bad.data(), static_cast<uint32_t>(bad.size())), 0) << c.what;
    EXPECT_STRNE(Ball_GetShotTableError(), "") << c.what;
    EXPECT_EQ(Ball_GetShotTableCount(BALL_SHOT_TABLE_STANDARD), standard) << c.what;
  }
  EXPECT_EQ(Ball_InstallShotTables(good.data(), 4), 0);
  EXPECT_EQ(Ball_InstallShotTables(nullptr, 0), 0);
  Ball_ClearShotTables();
  EXPECT_EQ(Ball_GetShotTableCount(BALL_SHOT_TABLE_STANDARD), 0);
}

TEST(ShotTables, TheSideMaskSwapsTheLeftAndRightPairs) {
  EXPECT_EQ(Ball_SideMask(1, 0x101u, 0x202u), 2u);
  EXPECT_EQ(Ball_SideMask(2, 0x101u, 0x202u), 1u);
  EXPECT_EQ(Ball_SideMask(0x303, 0x101u, 0x202u), 0x303u);
  EXPECT_EQ(Ball_SideMask(2048, 0x101u, 0x202u), 2048u);
  EXPECT_EQ(Ball_SideMask(0xa080 | 0x1, 0xa080u, 0x14100u), 0x14100u | 0x1u);
}

// The shipped rows' shot factor by the finisher's rating (the chooser reads
// it linearly from rating 25 to 99): a lay-up is the surest shot after the
// dunk, the approach lay-up off the move a little less sure, and each is
// kept in its table's words (standard 12-13, approach 17-18).
TEST(ShotTables, TheShippedCloseShotsRankByTheirFactor) {
  const std::vector<uint8_t> table = ShotTableWriter_BuildDefault();
  ASSERT_EQ(Ball_InstallShotTables(table.data(), static_cast<uint32_t>(table.size())), 1);
  auto factor = [](int32_t kind, uint32_t clip, float rating) {
    const int32_t word = kind == BALL_SHOT_TABLE_STANDARD ? 12 : 17;
    for (int32_t i = 0; i < Ball_GetShotTableCount(kind); ++i) {
      const int32_t* row = Ball_GetShotTableRow(kind, i);
      if (static_cast<uint32_t>(row[BALL_SHOT_ROW_ANIMATION]) != clip) continue;
      float lo, hi;
      std::memcpy(&lo, &row[word], 4);
      std::memcpy(&hi, &row[word + 1], 4);
      return lo + (rating - 25.0f) * (hi - lo) / 74.0f;
    }
    return -1.0f;
  };
  struct CASE {
    float rating, dunk, layup, approach;
  };
  const CASE cases[] = {{25.0f, 0.85f, 0.75f, 0.7f}, {62.0f, 0.915f, 0.85f, 0.8f}, {99.0f, 0.98f, 0.95f, 0.9f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.rating);
    const float dunk = factor(BALL_SHOT_TABLE_STANDARD, ANIM_CLIP_SHOT_DUNK, c.rating);
    const float layup = factor(BALL_SHOT_TABLE_STANDARD, ANIM_CLIP_SHOT_LAYUP, c.rating);
    const float approach = factor(BALL_SHOT_TABLE_APPROACH, ANIM_CLIP_SHOT_LAYUP, c.rating);
    EXPECT_NEAR(dunk, c.dunk, 1e-5f);
    EXPECT_NEAR(layup, c.layup, 1e-5f);
    EXPECT_NEAR(approach, c.approach, 1e-5f);
    EXPECT_GT(dunk, layup);
    EXPECT_GT(layup, approach);
  }
  Ball_ClearShotTables();
}

// A holder of the home side, facing the basket his team attacks from a
// distance, with the shipped tables and the default clips.
class ShotTableMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    const std::vector<uint8_t> table = ShotTableWriter_BuildDefault();
    ASSERT_EQ(Ball_InstallShotTables(table.data(), static_cast<uint32_t>(table.size())), 1);
    int32_t i = 0;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d), ++i)
      Place(d, -600.0f + 50.0f * static_cast<float>(i), 0.0f);
  }
  void TearDown() override {
    Ball_ClearShotTables();
    MATCH_TEST::TearDown();
  }
  // At the distance straight out from the basket, turned from it by turn.
  void Stand(float distance, int32_t turn = 0) {
    const float d = static_cast<float>(Player_GetAttackDirection(shooter_));
    Place(shooter_, 0.0f, d * (1274.445f - distance));
    ANIM_STATE* s = shooter_->anim_state;
    s->state_flags |= ANIM_STATE_OWN_FACING;
    s->own_facing = static_cast<int32_t>(Util_Atan2Angle16(0.0f, d)) + turn;
  }
  // The clips the standard search answers over many draws.
  std::vector<const ANIM_CLIP*> StandardClips(uint32_t capability) {
    std::vector<const ANIM_CLIP*> seen;
    ANIM_SHOT_QUERY q{};
    EXPECT_EQ(Ball_BuildShotQuery(shooter_, 22, 0, capability, &q), 1);
    for (int32_t n = 0; n < 40; ++n) {
      ANIM_SHOT_SEARCH s{};
      if (!Ball_FindStandardShotRow(shooter_, &q, &s)) break;
      EXPECT_EQ(s.entry, s.animation);
      EXPECT_EQ(s.defender, nullptr) << "no defender in reach";
      bool known = false;
      for (const ANIM_CLIP* c : seen) known = known || c == s.entry;
      if (!known) seen.push_back(s.entry);
    }
    return seen;
  }
  GAME_ACTOR* shooter_ = nullptr;
};

// The standard table: a dunk only for a capable shooter and only at its
// distances, the lay-up from where its run-up reaches the rim (a close-shot
// holder's range, 366 cm, among them), nothing beyond it; the approach
// table's lay-up reaches farther. Every lay-up row takes at most an eighth
// of a turn between the shooter's facing and the basket. Closer in no
// lay-up is chosen: its run-up would let the ball go under the ring, where
// no flight goes in, or behind the backboard.
TEST_F(ShotTableMatch, TheSearchesAnswerByDistanceCapabilityAndTurn) {
  LOADED_CLIPS clips;
  Util_GetGameRandomGenerator().Seed(5);
  const ANIM_CLIP* layup = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_LAYUP);
  const ANIM_CLIP* dunk = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_DUNK);
  const ANIM_CLIP* drive = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_DUNK_DRIVE);
  ASSERT_TRUE(layup && dunk && drive);
  struct CASE {
    float distance;
    int32_t turn;
    uint32_t capability;
    std::vector<const ANIM_CLIP*> standard;  // in any order
    bool approach;
  } const cases[] = {
      {340.0f, 0, 1u, {dunk, layup}, true},   {340.0f, 0, 0u, {layup}, true},
      {300.0f, 0, 1u, {dunk}, false},         {420.0f, 0, 1u, {drive}, false},
      {366.0f, 0, 0u, {layup}, true},         {388.0f, 0, 0u, {}, true},
      {320.0f, 0, 0u, {}, false},             {250.0f, 0, 1u, {}, false},
      {150.0f, 0, 1u, {}, false},             {60.0f, 0, 1u, {}, false},
      {460.0f, 0, 1u, {}, false},             {500.0f, 0, 1u, {}, false},
      {366.0f, 0x1800, 1u, {layup}, true},    {366.0f, 0x2000, 1u, {layup}, true},
      {366.0f, -0x2000, 0u, {layup}, true},
      // Turned wider the run-up carries the ball past the basket's side:
      // no lay-up row takes it.
      {366.0f, 0x2400, 1u, {}, false},        {366.0f, 0x4000, 1u, {}, false},
      {366.0f, 0x5000, 1u, {}, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " cm, turn " << c.turn << ", capability " << c.capability);
    Stand(c.distance, c.turn);
    const std::vector<const ANIM_CLIP*> seen = StandardClips(c.capability);
    EXPECT_EQ(seen.size(), c.standard.size());
    for (const ANIM_CLIP* want : c.standard) {
      bool found = false;
      for (const ANIM_CLIP* got : seen) found = found || got == want;
      EXPECT_TRUE(found);
    }
    ANIM_SHOT_SEARCH s{};
    EXPECT_EQ(Ball_FindApproachShotRow(shooter_, &s), c.approach ? 1 : 0);
    if (c.approach) EXPECT_EQ(s.animation, layup);
  }
  // The contact table ships empty.
  Stand(360.0f);
  ANIM_SHOT_QUERY q{};
  ASSERT_EQ(Ball_BuildShotQuery(shooter_, 22, 0, 1u, &q), 1);
  ANIM_SHOT_SEARCH s{};
  EXPECT_EQ(Ball_FindContactShotRow(shooter_, &q, &s), 0);
}

// The query: no shot for the modifier 18 or a move outside 17..41; the
// distance and turn to the basket; the contact bit and mask bit 19 for a
// defender within 121.92 cm.
TEST_F(ShotTableMatch, TheQueryCarriesDistanceTurnAndDefenderContact) {
  Stand(300.0f, 0x1000);
  ANIM_SHOT_QUERY q{};
  for (int32_t move : {16, 18, 42}) EXPECT_EQ(Ball_BuildShotQuery(shooter_, move, 0, 0u, &q), 0) << move;
  ASSERT_EQ(Ball_BuildShotQuery(shooter_, 23, 5, 1u, &q), 1);
  EXPECT_NEAR(q.distance, 300.0f, 0.5f);
  EXPECT_NEAR(std::abs(q.angle), 0x1000, 2);
  EXPECT_EQ(q.move, 23);
  EXPECT_EQ(q.argument, 5);
  EXPECT_EQ(q.capability, 1u);
  EXPECT_EQ(q.flags & 0x1f000u, 0u);
  EXPECT_EQ(q.masks[0], 0x303u);
  const float* p = shooter_->physics->position;
  GAME_ACTOR* d = Slot(Away(), 1);
  for (const auto& [gap, contact] : {std::pair{110.0f, true}, {130.0f, false}}) {
    Place(d, p[0] + gap, p[2]);
    ASSERT_EQ(Ball_BuildShotQuery(shooter_, 23, 0, 0u, &q), 1);
    EXPECT_EQ((q.flags & BALL_SHOT_QUERY_CONTACT) != 0, contact) << gap;
    EXPECT_EQ((q.masks[0] & (1u << 19)) != 0, contact) << gap;
  }
}

// Each search names the opponent within the contact reach as the shot's
// contest defender (none beyond it), and the chosen shot keeps him: the
// shooting state's defender word, and his scripted reaction to the shot,
// which ends at his next update.
TEST_F(ShotTableMatch, TheSearchesNameTheDefenderInReachAndTheChosenShotKeepsHim) {
  LOADED_CLIPS clips;
  Util_GetGameRandomGenerator().Seed(9);
  Stand(360.0f);
  const float* p = shooter_->physics->position;
  GAME_ACTOR* d = Slot(Away(), 1);
  ASSERT_NE(d, nullptr);
  for (const auto& [gap, in_reach] : {std::pair{60.0f, true}, {115.0f, true}, {130.0f, false}}) {
    SCOPED_TRACE(gap);
    Place(d, p[0] + gap, p[2]);
    GAME_ACTOR* want = in_reach ? d : nullptr;
    ANIM_SHOT_QUERY q{};
    ASSERT_EQ(Ball_BuildShotQuery(shooter_, 22, 0, 0u, &q), 1);
    ANIM_SHOT_SEARCH s{};
    ASSERT_EQ(Ball_FindStandardShotRow(shooter_, &q, &s), 1);
    EXPECT_EQ(s.defender, want);
    s = {};
    ASSERT_EQ(Ball_FindApproachShotRow(shooter_, &s), 1);
    EXPECT_EQ(s.defender, want);
    uint32_t f1 = 0, f2 = 0;
    Ball_AttachToActor(Ball_GetCurrentBall(), shooter_);
    *Anim_ShotWords(shooter_->anim_state) = ANIM_SHOT_WORDS{};
    ASSERT_EQ(Anim_ChooseStandardShot(shooter_, &q, &f1, &f2), 1);
    EXPECT_EQ(Anim_ShotWords(shooter_->anim_state)->defender, want);
    EXPECT_EQ(d->anim_state->desc == &ANIM_STATE_HOLD, in_reach) << "the defender's scripted reaction";
    if (in_reach) {
      // No slot clip to play: his next update lets him go.
      Anim_UpdateHold(d);
      EXPECT_NE(d->anim_state->desc, &ANIM_STATE_HOLD);
    }
  }
}

// A close-range lay-up releases with the chance of its chooser's words:
// the shot factor (against no defender) as the release quality, the
// row's option word as the shot flags and the untimed release's quality
// input (0, as a computer's jump shot's). The ball's view of the same block
// read the chooser's defender word as its quality weight (0: every lay-up
// launched at chance 0) and the state switch's fill as its other words.
TEST_F(ShotTableMatch, ACloseRangeReleaseTakesItsChoosersShotFactor) {
  Stand(200.0f);
  Player_SetGameFlags(0, 1);
  PLAYER_GAME_STATE* st = Player_GetActorGameState(shooter_);
  ASSERT_NE(st, nullptr);
  for (int32_t& r : st->rating_cache) r = 75;
  ANIM_STATE* s = shooter_->anim_state;
  s->desc = &StateMoves17;
  std::memset(Anim_ShotWords(s), 0x4e, sizeof(ANIM_SHOT_WORDS));  // the state switch's fill
  *Anim_ShotWords(s) = ANIM_SHOT_WORDS{};  // the shot start's clean words
  Anim_ShotWords(s)->quality = 0.9f;
  Ball_AttachToActor(Ball_GetCurrentBall(), shooter_);
  const float q = Anim_GetReleaseQuality(shooter_);
  EXPECT_FLOAT_EQ(q, 0.9f);
  // Untimed (0): a clean release, not the hardest one (1).
  const float expected = TeamAI_GetShotChanceByFlags(nullptr, shooter_, 0u, q, 1.0f, 0.0f);
  ASSERT_GT(expected, TeamAI_GetShotChanceByFlags(nullptr, shooter_, 0u, q, 1.0f, 1.0f));
  Ball_ReleaseShotAtEvent(shooter_, 0);
  EXPECT_EQ(Ball_GetCurrentBall()->state, 3);
  float chance = -1.0f;
  Ball_GetLastLaunchRole(nullptr, nullptr, nullptr, &chance);
  EXPECT_FLOAT_EQ(chance, expected);
  Player_SetGameFlags(0, 0);
}

}  // namespace
}  // namespace shot_tables_test
