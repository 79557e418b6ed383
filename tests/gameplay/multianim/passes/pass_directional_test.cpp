// The directional record choice of a pass's throw: the record tests, the
// turn, release and random tie-breaks, the relaxations, and the throw of a
// pass in a match frame over the static throw tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_directional.h"
#include "gameplay/multianim/passes/pass_static_records.h"
#include "gameplay/players/court/player_queries.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_resource_writer.h"
#include "tests/support/game_type_fixture.h"

namespace pass_directional_test {

PASS_ANIM_RECORD Any(int32_t lower = 0, int32_t upper = 0) {
  return PassTableResourceWriter_Record(0, 0, lower, upper, 0.0f, 100.0f);
}
int32_t Angle(int32_t degrees) { return MultiAnim_PassDegreesToAngle(degrees); }

PASS_DIRECTIONAL_QUERY Query(const std::vector<PASS_ANIM_RECORD>& records, int32_t degrees = 0, float cm = 300.0f) {
  PASS_DIRECTIONAL_QUERY q{};
  q.records = records.data();
  q.count = static_cast<int32_t>(records.size());
  q.rating = 50;
  q.angle = Angle(degrees);
  q.distance = cm;
  q.key = 0x1234u;
  return q;
}

TEST(PassDirectional, RecordTests) {
  PASS_ANIM_RECORD r = Any(60, 120);
  EXPECT_EQ(MultiAnim_DirectionalRecordMatches(&r, 90, 0, 0), 1);
  EXPECT_EQ(MultiAnim_DirectionalRecordMatches(&r, 130, 0, 0), 0);
  PASS_ANIM_RECORD all = Any(45, 45);
  EXPECT_EQ(MultiAnim_DirectionalRecordMatches(&all, -170, 0, 0), 1);
  all.mask = 0x10;
  EXPECT_EQ(MultiAnim_DirectionalRecordMatches(&all, 0, 0x10, 0), 0) << "flags & mask must equal the values";
  EXPECT_EQ(MultiAnim_DirectionalRecordMatches(&all, 0, 0x10, 0x10), 1);

  PASS_ANIM_RECORD turn = Any();
  turn.end_heading_switch = 180;
  EXPECT_EQ(MultiAnim_TurnDifference(&turn, -170), 10);
  turn.end_heading_switch = 30;
  EXPECT_EQ(MultiAnim_TurnDifference(&turn, -170), 200);
}

TEST(PassDirectional, SkipsByRatingDistanceAndKey) {
  struct CASE {
    const char* what;
    int32_t min_rating;
    float min_feet, max_feet;
    uint32_t key;
    float cm;
    int32_t chosen;
  };
  const CASE cases[] = {
      {"any player", 0, 0, 100, PASS_ANY_PLAYER_KEY, 300, 1},
      {"keyed to the caller", 0, 0, 100, 0x1234u, 300, 1},
      {"keyed to another player", 0, 0, 100, 0x4321u, 300, 0},
      {"rating above the passer's", 51, 0, 100, PASS_ANY_PLAYER_KEY, 300, 0},
      {"200 ft reads 100 ft", 0, 100, 100, PASS_ANY_PLAYER_KEY, 6096, 1},
      {"beyond the window", 0, 0, 5, PASS_ANY_PLAYER_KEY, 300, 0},
  };
  for (const CASE& c : cases) {
    std::vector<PASS_ANIM_RECORD> rs = {Any()};
    rs[0].min_rating = c.min_rating;
    rs[0].min_distance = c.min_feet;
    rs[0].max_distance = c.max_feet;
    rs[0].words_38[0] = c.key;
    const PASS_DIRECTIONAL_QUERY q = Query(rs, 0, c.cm);
    PASS_CHOICE out{};
    EXPECT_EQ(MultiAnim_ChooseDirectional(&q, &out), c.chosen) << c.what;
  }
}

TEST(PassDirectional, TurnThenReleaseThenDraw) {
  game_type_fixture::NORMAL_GAME game_type;
  Util_GetGameRandomGenerator().Seed(7);
  std::vector<PASS_ANIM_RECORD> rs = {Any(), Any(), Any()};
  rs[0].end_heading_switch = 40;  // the worst turn for a wanted 0
  rs[1].release_time = 0.5f;
  rs[2].release_time = 0.3f;  // the same turn, an earlier release: always
  PASS_DIRECTIONAL_QUERY q = Query(rs);
  PASS_CHOICE out{};
  for (int32_t i = 0; i < 20; ++i) {
    ASSERT_EQ(MultiAnim_ChooseDirectional(&q, &out), 1);
    EXPECT_EQ(out.record, &rs[2]);
  }
  // Equal turn and release: each about half the time, never the first in
  // strict play (game state 10, rating 70).
  rs[1].release_time = rs[2].release_time = 0.4f;
  int32_t second = 0;
  for (int32_t i = 0; i < 400; ++i) {
    ASSERT_EQ(MultiAnim_ChooseDirectional(&q, &out), 1);
    second += out.record == &rs[1] ? 1 : 0;
  }
  EXPECT_GT(second, 140);
  EXPECT_LT(second, 260);
  GameType_SetState(10);
  q.rating = 70;
  for (int32_t i = 0; i < 20; ++i) {
    ASSERT_EQ(MultiAnim_ChooseDirectional(&q, &out), 1);
    EXPECT_EQ(out.record, &rs[1]) << "strict: the first of equals";
  }
  GameType_ResetStates();
}

TEST(PassDirectional, MirroredSideOnlyWithTheSecondClip) {
  clip_fixture::WINDOW_CLIP window{clip_fixture::Plain(4)};
  ANIM_CLIP* clip = window.Clip();
  std::vector<PASS_ANIM_RECORD> rs = {Any(60, 120)};
  const PASS_DIRECTIONAL_QUERY q = Query(rs, -90);
  PASS_CHOICE out{};
  EXPECT_EQ(MultiAnim_ChooseDirectional(&q, &out), 0) << "-90 only fits mirrored";
  rs[0].animation_2.animation = clip;
  ASSERT_EQ(MultiAnim_ChooseDirectional(&q, &out), 1);
  EXPECT_EQ(out.mirrored, 1);
  // The mirrored words swap the hand bits: a record asking the first hand
  // takes a second-hand call only mirrored.
  rs[0] = Any();
  rs[0].animation_2.animation = clip;
  rs[0].mask = 1ull << 22;
  PASS_DIRECTIONAL_QUERY h = Query(rs);
  h.flags = h.values = 1ull << 23;
  ASSERT_EQ(MultiAnim_ChooseDirectional(&h, &out), 1);
  EXPECT_EQ(out.mirrored, 1);
}

TEST(PassDirectional, Relaxations) {
  // The low relaxation: bits 3 and 4 give 0x1E, refused with bit 1 too;
  // otherwise 0x1B.
  std::vector<PASS_ANIM_RECORD> rs = {Any()};
  rs[0].mask = 0x1F;
  rs[0].words_38[0] = PASS_ANY_PLAYER_KEY;
  PASS_DIRECTIONAL_QUERY q = Query(rs);
  PASS_CHOICE out{};
  PASS_SITUATION used{};
  q.flags = 0x18;
  q.values = 0x1E;
  EXPECT_EQ(MultiAnim_ChooseDirectionalRelaxLow(&q, &out, &used), 1);
  EXPECT_EQ(used.situation, 0x1Eu);
  q.flags = 0x1A;
  EXPECT_EQ(MultiAnim_ChooseDirectionalRelaxLow(&q, &out, &used), 0);
  q.flags = 0x01;
  q.values = 0x1B;
  EXPECT_EQ(MultiAnim_ChooseDirectionalRelaxLow(&q, &out, &used), 1);
  EXPECT_EQ(used.situation, 0x1Bu);

  // The tables drop value steps in order, accumulating, until one fits: a
  // record asking nothing takes the call once both value bits are gone.
  rs[0].mask = 0;
  q.flags = 0x10000 | 0x200 | 0x1;
  q.values = 0x10000 | 0x200;
  EXPECT_EQ(MultiAnim_ChooseDirectional(&q, &out), 0);
  ASSERT_EQ(MultiAnim_ChooseDirectionalRelaxTables(&q, &out, &used), 1);
  EXPECT_EQ(used.situation, 0x1u);
  EXPECT_EQ(used.required, 0u);
}

class PassThrow : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MultiAnim_ResolveStaticPassRecords();
    passer = Slot(Home(), 1);
    receiver = Slot(Home(), 2);
    Place(passer, 0.0f, 0.0f);
    Place(receiver, 0.0f, 400.0f);
  }
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* receiver = nullptr;
};

TEST_F(PassThrow, ThrowTablesAndTheFirstRecordFallBack) {
  const float target[4] = {0.0f, 0.0f, 400.0f, 1.0f};
  PASS_CHOICE out{};
  int32_t count = 0;
  PASS_ANIM_RECORD* b = MultiAnim_GetStaticPassRecords(PASS_STATIC_THROW_B, &count);
  EXPECT_EQ(count, 27);
  ASSERT_EQ(MultiAnim_ChoosePassThrow(&out, passer, target, 0, 0), 1);
  EXPECT_EQ(out.record, &b[0]) << "table B first";
  PASS_ANIM_RECORD* a = MultiAnim_GetStaticPassRecords(PASS_STATIC_THROW_A, &count);
  EXPECT_EQ(count, 38);
  ASSERT_EQ(MultiAnim_ChoosePassThrow(&out, passer, target, 1u << 6, 0), 1);
  EXPECT_TRUE(out.record >= a && out.record < a + count) << "bit 6: table A alone";
  const float from[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(MultiAnim_ChooseInboundThrow(&out, passer, target, from, 0), 1);
}

TEST_F(PassThrow, ThrowAnimationTurnsByTheEndHeading) {
  MOVE_DECISION d{};
  d.option_count = 2;
  d.options[1].actor = receiver;
  d.option_index = 1;
  d.target_point[2] = 400.0f;
  std::vector<PASS_ANIM_RECORD> rs = {Any()};
  rs[0].mask = PASS_MASK_END_HEADING;
  rs[0].end_heading = 0x1000;
  PASS_CHOICE out{};
  // The fallback situation sets bits the record does not ask for; only the
  // table relaxation or the first-record fall-back can take it.
  ASSERT_EQ(MultiAnim_ChooseThrowAnimation(&out, passer, receiver, &d, 0x3000, rs.data(), 1), 1);
  EXPECT_EQ(out.record, &rs[0]);
  EXPECT_EQ(out.turn, 0x2000);
  EXPECT_EQ(MultiAnim_ChooseThrowAnimation(&out, passer, receiver, &d, 0, nullptr, 0), 0);
}

}  // namespace pass_directional_test
