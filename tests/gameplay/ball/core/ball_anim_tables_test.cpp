#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/core/ball_anim_tables.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_anim_tables_test {

using default_clips_fixture::LOADED_CLIPS;

class BallAnimTables : public match_fixture::MATCH_TEST {};

TEST_F(BallAnimTables, TheGameStartResolvesTheJumpRowsFromTheDefaultSet) {
  {
    LOADED_CLIPS clips;
    Start();  // the gameplay initialiser resolves the ball module's tables
    const uint32_t names[BALL_JUMP_ROWS] = {ANIM_CLIP_REBOUND_JUMP, ANIM_CLIP_SHOT_JUMP};
    for (int32_t i = 0; i < BALL_JUMP_ROWS; ++i) {
      SCOPED_TRACE(i);
      const BALL_JUMP_ROW& r = Ball_GetJumpTable()[i];
      const ANIM_CLIP* clip = LOADED_CLIPS::Clip(names[i]);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(r.ref.animation.get(), clip);
      EXPECT_EQ(r.on_time, Anim_GetEventTime(clip, 41));
      EXPECT_GT(r.on_time, 0.0f) << "the set's jumps land with event 41";
      EXPECT_EQ(r.off_time, Anim_GetEventTime(clip, 38));
      EXPECT_EQ(r.land_height, Anim_SampleRootHeight(clip, r.on_time));
      EXPECT_EQ(r.length, clip->duration);
    }
  }
  // Without the package the rows hold nothing, derived values included.
  Ball_ResolveJumpTable(BALL_JUMP_ROWS, Ball_GetJumpTable());
  EXPECT_EQ(Ball_GetJumpTable()[0].ref.animation.get(), nullptr);
  EXPECT_EQ(Ball_GetJumpTable()[0].length, 0.0f);
}

TEST_F(BallAnimTables, TheGameStartResolvesTheCatchRowsFromTheDefaultSet) {
  {
    LOADED_CLIPS clips;
    Start();
    const ANIM_CLIP* clip = LOADED_CLIPS::Clip(ANIM_CLIP_CATCH);
    ASSERT_NE(clip, nullptr);
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    ASSERT_GT(d.dz, 1.0f) << "the set's catch steps forward";
    for (const int32_t short_table : {0, 1}) {
      SCOPED_TRACE(short_table);
      const BALL_CATCH_ROW& r = Ball_GetCatchRows(short_table)[0];
      EXPECT_EQ(r.ref.animation.get(), clip);
      EXPECT_NEAR(r.distance, std::hypot(d.dx, d.dz), 1e-4f);
      EXPECT_EQ(r.heading, static_cast<int32_t>(static_cast<uint16_t>(Util_Atan2Angle16(d.dx, d.dz))));
      EXPECT_EQ(r.catch_time, Anim_GetEventTime(clip, 105));
      EXPECT_EQ(r.kind24, (clip->word_c >> 24) & 1u);
      const BALL_CATCH_ROW& unnamed = Ball_GetCatchRows(short_table)[1];
      EXPECT_EQ(unnamed.ref.animation.get(), nullptr);
      EXPECT_EQ(unnamed.distance, 0.0f);
    }
  }
  Ball_ResolveCatchTables();
  EXPECT_EQ(Ball_GetCatchRows(0)[0].ref.animation.get(), nullptr) << "unloaded: nothing, derived values included";
  EXPECT_EQ(Ball_GetCatchRows(1)[0].distance, 0.0f);
}

TEST_F(BallAnimTables, TheGameStartResolvesBothSidesOfEveryPairedRow) {
  const int32_t counts[BALL_PAIR_TABLES] = {4, 13, 6, 18, 4, 11, 5, 9};
  for (int32_t t = 0; t < BALL_PAIR_TABLES; ++t) {
    int32_t n = -1;
    ASSERT_NE(Ball_GetPairedTable(t, &n), nullptr);
    EXPECT_EQ(n, counts[t]) << t;
  }
  int32_t n = -1;
  EXPECT_EQ(Ball_GetPairedTable(BALL_PAIR_TABLES, &n), nullptr);
  EXPECT_EQ(n, 0);
  // A name in the longest table's last row; the next table's first row
  // stays unnamed, so the tables do not overlap.
  BALL_PAIR_ROW& last = Ball_GetPairedTable(3, &n)[n - 1];
  BALL_PAIR_ROW& next = Ball_GetPairedTable(4, &n)[0];
  const BALL_PAIR_ROW saved = last;
  last = {{ANIM_CLIP_CATCH, {}}, {ANIM_CLIP_IDLE, {}}};
  {
    LOADED_CLIPS clips;
    Start();
    EXPECT_EQ(last.ref.animation.get(), LOADED_CLIPS::Clip(ANIM_CLIP_CATCH));
    EXPECT_EQ(last.mirrored.animation.get(), LOADED_CLIPS::Clip(ANIM_CLIP_IDLE));
    ASSERT_NE(last.mirrored.animation.get(), nullptr);
    EXPECT_EQ(next.ref.animation.get(), nullptr) << "an unnamed row stays empty";
    EXPECT_EQ(Anim_GetRefAnimation(&next.mirrored), nullptr);
  }
  last = saved;
  Ball_ResolvePairedTables();
  EXPECT_EQ(last.ref.animation.get(), nullptr);
}

TEST_F(BallAnimTables, TheGameStatePairIsDrawnByTheGamesRandomBit) {
  const uint32_t names[2][2] = {{ANIM_CLIP_CATCH, ANIM_CLIP_IDLE}, {ANIM_CLIP_REBOUND_JUMP, ANIM_CLIP_SHOT_JUMP}};
  {
    LOADED_CLIPS clips;
    Start();
    for (int32_t p = 0; p < 2; ++p)
      for (int32_t i = 0; i < 2; ++i) Ball_GetGameStatePair(p)[i] = {names[p][i], {}};
    struct CASE {
      int32_t state, pair;
    };
    for (const CASE c : {CASE{10, 0}, CASE{3, 1}, CASE{11, 1}, CASE{4, 0}, CASE{12, 0}}) {
      SCOPED_TRACE(c.state);
      GameType_SetState(c.state);
      Util_GetGameRandomGenerator().Seed(77);
      RANDOM_GENERATOR twin;
      twin.Seed(77);
      int32_t seen[2] = {};
      for (int32_t draw = 0; draw < 16; ++draw) {
        const uint32_t bit = twin.Next() & 1u;
        EXPECT_EQ(Ball_PickPairByGameState(), LOADED_CLIPS::Clip(names[c.pair][bit]));
        ++seen[bit];
      }
      EXPECT_GT(seen[0] * seen[1], 0) << "both animations of the pair come up";
    }
  }
  for (int32_t p = 0; p < 2; ++p)
    for (int32_t i = 0; i < 2; ++i) Ball_GetGameStatePair(p)[i] = {ANIM_NO_ANIMATION_HASH, {}};
  EXPECT_EQ(Ball_GetGameStatePair(2), nullptr);
  EXPECT_EQ(Ball_PickPairByGameState(), nullptr) << "an unnamed pair gives none";
}

TEST(BallAnimTablesRows, BallEventTypesAreIndexedAndOnlySomeScaled) {
  BALL_EVENT_ENTRY source[BALL_EVENT_ENTRIES] = {};
  const struct {
    int32_t at, type;
    float value, kept;
  } cases[] = {{2, 13, 10.0f, 10.0f}, {3, 14, 10.0f, 5.0f}, {5, 19, 8.0f, 8.0f}, {7, 20, 8.0f, 4.0f},
               {8, 12, 6.0f, 6.0f},   {9, 14, 2.0f, 1.0f},  {10, 13, 2.0f, 2.0f}, {11, 14, 2.0f, 1.0f}};
  for (const auto& c : cases) source[c.at] = {c.value, c.type};
  BALL_EVENT_LIST list{};
  Ball_PrepareBallEventList(source, 0.5f, &list);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(list.entries[c.at].type, c.type);
    EXPECT_EQ(list.entries[c.at].value, c.kept);
  }
  // The first four of types 13/14 (index 11 is a fifth); types 19/20 have two.
  const int32_t a[4] = {2, 3, 9, 10}, b[4] = {5, 7, -1, -1};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list.first_a[i], a[i]);
    EXPECT_EQ(list.first_b[i], b[i]);
  }
}

TEST(BallAnimTablesRows, UnnamedRowsResolveToNothingAndStayUnlooked) {
  BALL_JUMP_ROW rows[2] = {{{ANIM_NO_ANIMATION_HASH, {}}, 1, 1, 1, 1}, {{0, {}}, 1, 1, 1, 1}};
  Ball_ResolveJumpTable(2, rows);
  for (BALL_JUMP_ROW& r : rows) {
    EXPECT_EQ(r.ref.animation.get(), nullptr);
    EXPECT_EQ(r.on_time, 0.0f);
    EXPECT_EQ(r.length, 0.0f);
    EXPECT_EQ(Anim_GetRefAnimation(&r.ref), nullptr) << "no look-up on use either";
  }
  BALL_CATCH_ROW catches[1] = {{{ANIM_NO_ANIMATION_HASH, {}}, 5, 5, 5, 1}};
  Ball_ResolveCatchRows(1, catches);
  EXPECT_EQ(catches[0].ref.animation.get(), nullptr);
  EXPECT_EQ(catches[0].distance, 0.0f);
  EXPECT_EQ(catches[0].kind24, 0);
}

TEST(BallAnimTablesRows, BallEventRowsTakeTheRootAtEvent44) {
  // One second, the root 8 cm a key along x and 2 cm up, turning 64 units
  // a key; event 44 at 0.5 s.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) {
    d.root_keys[k].x = 8.0f * static_cast<float>(k);
    d.root_keys[k].y = 100.0f + 2.0f * static_cast<float>(k);
    d.root_keys[k].heading = 64 * static_cast<int32_t>(k);
  }
  d.events = {{44, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP with(d);
  d.events = {{43, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP without(d);
  BALL_EVENT_ROW row{};
  row.first.animation = with.Clip();
  Ball_DeriveBallEventRow(&row);
  EXPECT_NEAR(row.root_transform[0], 120.0f, 1e-3f);
  EXPECT_NEAR(row.root_transform[1], 130.0f, 1e-3f);
  EXPECT_EQ(row.root_transform[3], 1.0f);
  EXPECT_EQ(row.root_heading, 15 * 64);
  row.first.animation = without.Clip();
  Ball_DeriveBallEventRow(&row);
  EXPECT_EQ(row.root_transform[0], 0.0f) << "no event 44: no transform";
  EXPECT_EQ(row.root_heading, 0);
  // Unnamed rows stay empty and are never looked up.
  BALL_EVENT_ROW rows[2] = {};
  rows[1].first.name_hash = ANIM_NO_ANIMATION_HASH;
  Ball_ResolveBallEventRows(2, rows);
  EXPECT_EQ(rows[1].first.animation.get(), nullptr);
  EXPECT_EQ(rows[1].root_transform[3], 1.0f);
}

}  // namespace ball_anim_tables_test
