/*
 * Checks the per-player game records that a match start builds from the roster rows: their
 * packing, ranks, readiness, projected starters, injuries, rating cache and model parts. A typical
 * test writes bit fields into the home rows, calls Start or Player_ResetGameState, and reads the
 * record with the same index. The rows, sliders and services are shared with other tests, so the
 * fixture restores them. Start comes first, and later resets recompute the records from whatever
 * the rows then hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/model_parts.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/teams/injury_types.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace game_state_test {

using match_fixture::kSideRows;

// A match whose home rows the test shapes; every row is restored after.
class GAME_STATE_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    // Copied before the injuries are cleared below, so the restored rows have their injuries back.
    saved_ = match_fixture::Rows();
    GameMode_SetPlayType(0);
    for (int32_t side = 0; side < 2; ++side)
      for (PLAYERDATA& p : match_fixture::Rows().rows[side]) p.word52 &= 0xFFFFFF00u;  // no injuries
  }
  void TearDown() override {
    GameMode_SetPlayType(0);
    GameMode_ResetSliders();
    // Tests hand in service structs that live on their own stack, so the pointers are dropped once
    // the test body has ended.
    Player_SetStateServices(nullptr);
    Player_SetModelServices(nullptr);
    MATCH_TEST::TearDown();
    match_fixture::Rows() = saved_;
  }
  static PLAYERDATA& Row(int32_t i) { return match_fixture::Rows().rows[0][i]; }
  // Home records come first and in roster order, so State(i) belongs to Row(i) for i below
  // kSideRows. The away team's begin at kSideRows.
  static PLAYER_GAME_STATE& State(int32_t i) { return Player_GetGameStates()[i]; }
  // Minutes take bits 17 to 23, so the value must stay within 0 to 127. It is not masked here, and
  // a larger one would spill into the bits above.
  static void SetMinutes(PLAYERDATA& p, uint32_t m) { p.word52 = (p.word52 & ~(0x7Fu << 17)) | (m << 17); }
  // The primary position takes bits 8 to 10 and the secondary bits 11 to 13. The one mask clears
  // both, so a call without a second argument also resets the secondary to 5.
  static void SetPosition(PLAYERDATA& p, uint32_t primary, uint32_t secondary = 5) {
    p.word52 = (p.word52 & ~(0x3Fu << 8)) | (primary << 8) | (secondary << 11);
  }
  // Minutes 40 - i and a falling rating 15: both ranks follow the roster.
  static void RankByRoster() {
    // Both values fall strictly, so there are no ties: row 0 gets 40 minutes and rating 200, row 1
    // gets 39 and 188.
    for (int32_t i = 0; i < kSideRows; ++i) {
      SetMinutes(Row(i), static_cast<uint32_t>(40 - i));
      Row(i).ratings[15] = static_cast<uint8_t>(200 - 12 * i);
      Row(i).word152 = 0;
    }
  }

 private:
  match_fixture::TEAM_ROWS saved_;
};

TEST_F(GAME_STATE_TEST, RecordsArePackedHomeFirstAndNamedByTheRowsWord12) {
  Start();
  ASSERT_EQ(Player_GetUsedStateCount(), 2 * kSideRows);
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) {
    PLAYER_GAME_STATE& s = State(i);
    if (i >= 2 * kSideRows) {
      EXPECT_EQ(s.player, nullptr) << i;
      EXPECT_EQ(s.rating_cache[0], -1) << "a free record keeps -1";
      continue;
    }
    // The division picks the side and the remainder the row: with 12 rows a side, record 13 is the
    // away team's row 1.
    PLAYERDATA* row = &match_fixture::Rows().rows[i / kSideRows][i % kSideRows];
    EXPECT_EQ(s.player, row) << i;
    EXPECT_EQ(row->reference48.get(), reinterpret_cast<uint8_t*>(&s)) << "a window offset to the record";
    EXPECT_EQ(Player_GetGameState(row), &s);
    EXPECT_EQ(s.form_level, 2);
    EXPECT_EQ(s.player_type, 6);
    EXPECT_EQ(s.energy, 1.0f);
    EXPECT_EQ(s.sprint_energy, 1.0f);
  }
  // On-court actors are marked and named; bench players are not on the court.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->game_flags & PLAYER_GAME_ON_COURT);
    EXPECT_EQ(s->actor, a);
  }
  // Row 11 is the last of the home roster, well past the five who start on the court.
  EXPECT_FALSE(Player_GetGameState(&Row(11))->game_flags & PLAYER_GAME_ON_COURT);
  EXPECT_EQ(Player_GetRefreshIndex(), 0);
}

TEST_F(GAME_STATE_TEST, RanksFollowTheRosterAtAllZeroMinutesAndTiesKeepTheEarlierPlayer) {
  // With everything equal the tie rule alone decides, so each rank must come out as the roster
  // index.
  for (int32_t i = 0; i < kSideRows; ++i) {
    SetMinutes(Row(i), 0);
    Row(i).ratings[15] = 100;
    Row(i).word152 = 0;
  }
  Start();
  for (int32_t i = 0; i < kSideRows; ++i) {
    EXPECT_EQ(State(i).minutes_rank, i) << i;
    EXPECT_EQ(State(i).rating_rank, i) << i;
  }
  // Only the first five rows change. The rest keep 0 minutes and rating 100, which places them
  // among the five by rating but behind them by minutes.
  const uint32_t minutes[5] = {10, 20, 20, 5, 30};
  const uint8_t rating[5] = {150, 90, 150, 200, 60};
  for (int32_t i = 0; i < 5; ++i) {
    SetMinutes(Row(i), minutes[i]);
    Row(i).ratings[15] = rating[i];
  }
  Player_ResetGameState();
  // By minutes, 30 leads, then the two 20s in roster order, then 10, then 5.
  const int32_t minutes_rank[6] = {3, 1, 2, 4, 0, 5};
  // The byte 200 ranks first and the two 150s follow. Rows 5 to 11, still at 100, take ranks 3 to
  // 9, which leaves 10 for the 90 and 11 for the 60.
  const int32_t rating_rank[6] = {1, 10, 2, 0, 11, 3};  // bytes read r / 3 + 25: 75 55 75 92 45 58
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(State(i).minutes_rank, minutes_rank[i]) << i;
    EXPECT_EQ(State(i).rating_rank, rating_rank[i]) << i;
  }
  EXPECT_EQ(State(kSideRows).minutes_rank, 0) << "the away team ranks on its own";
}

TEST_F(GAME_STATE_TEST, ReadinessByMinutesShareSlotAndOneDrawPerPlayer) {
  struct CASE {
    int32_t row;
    uint32_t minutes;
    float expected;  // before the draw
  };
  // F 0 and 1 clamp to 0.6 and 0.9; F 0.5 maps to 0.75; slots above 6 lose 0.05 each.
  const CASE cases[] = {{0, 0, 0.6f + 0.07f}, {1, 24, 0.75f + 0.07f}, {2, 48, 0.9f + 0.07f},
                        {6, 24, 0.75f + 0.07f}, {7, 24, 0.75f - 0.05f}, {11, 12, 0.6f - 0.25f}};
  for (const CASE& c : cases) SetMinutes(Row(c.row), c.minutes);
  Start();
  // A copy of the generator, taken after Start because Start draws as well. It lets the test
  // foresee the draws of the next reset without disturbing the real one.
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  const RANDOM_GENERATOR before = model;
  Player_ResetGameState();
  EXPECT_TRUE(generator_checks::AdvancedBy(before, Player_GetUsedStateCount()));
  float draws[kSideRows];
  // Turns a random fraction into a shift around zero: 0 gives -0.1, 0.5 gives 0 and 0.75 gives
  // 0.05. Home players draw first, so the first kSideRows draws are theirs.
  for (float& d : draws) d = (2.0f * Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) - 1.0f) * 0.1f;
  for (const CASE& c : cases) EXPECT_NEAR(State(c.row).readiness, c.expected + draws[c.row], 1e-6f) << c.row;
  // The period length sets the expected court time: length x F x 4.
  match_fixture::SetClock(1, 600.0f, 720.0f);
  Player_ResetGameState();
  // Row 1 still has 24 minutes, so F is 0.5 and the time left is 720 x 0.5 x 4 = 1440. Row 0 has
  // no minutes and gets none.
  EXPECT_FLOAT_EQ(State(1).play_time_left, 720.0f * 0.5f * 4.0f);
  EXPECT_EQ(State(0).play_time_left, 0.0f);
}

TEST_F(GAME_STATE_TEST, ProjectedStartersFillTheGuardAndBigSlotsThenTheList) {
  struct CASE {
    const char* name;
    int32_t guards[2];  // rows at position 0, -1 none
    int32_t bigs[2];    // rows at position 3 or 4
    int32_t starters[5];
  };
  // The best ranked guard and the best ranked big take a slot each, and the list fills the rest.
  // In the first row 7 takes the big slot and 9 is left out; in the second, guard 10 starts
  // although he ranks far down.
  const CASE cases[] = {
      {"no guard: four from the list plus the big", {-1, -1}, {7, 9}, {0, 1, 2, 3, 7}},
      {"a guard and a big: three from the list", {10, -1}, {7, -1}, {0, 1, 2, 7, 10}},
      {"the second guard goes on to the list", {1, 4}, {-1, -1}, {0, 1, 2, 3, 4}},
      {"no guard and no big: five from the list", {-1, -1}, {-1, -1}, {0, 1, 2, 3, 4}},
  };
  RankByRoster();
  Start();
  for (const CASE& c : cases) {
    // Position 2 counts as neither guard nor big. Resetting every row first keeps the previous
    // case's guards and bigs out of this one.
    for (int32_t i = 0; i < kSideRows; ++i) SetPosition(Row(i), 2);
    for (int32_t g : c.guards)
      if (g >= 0) SetPosition(Row(g), 0);
    // Row 9 gets position 4 and the others 3, so both positions that count as big are tried.
    for (int32_t b : c.bigs)
      if (b >= 0) SetPosition(Row(b), b == 9 ? 4 : 3);
    Player_ResetGameState();
    // Filled in roster order, so the starters in the table have to be listed in ascending order as
    // well.
    std::vector<int32_t> got;
    for (int32_t i = 0; i < kSideRows; ++i)
      if (State(i).projected_starter) got.push_back(i);
    EXPECT_EQ(got, std::vector<int32_t>(c.starters, c.starters + 5)) << c.name;
    int32_t away = 0;
    for (int32_t i = kSideRows; i < 2 * kSideRows; ++i) away += State(i).projected_starter;
    EXPECT_EQ(away, 5) << c.name;
  }
}

TEST_F(GAME_STATE_TEST, PlayTypes348HealAndOthersKeepTheInjury) {
  int32_t playing = 0, kept_out = 0;
  for (int32_t t = 1; t < INJURY_TYPE_COUNT; ++t) {
    // Looks up the first playable and the first unplayable type in the table instead of fixing
    // their numbers. The search begins at 1 because 0 stands for no injury.
    if (!playing && INJURY_TYPE_TABLE[t].playable) playing = t;
    if (!kept_out && !INJURY_TYPE_TABLE[t].playable) kept_out = t;
  }
  ASSERT_TRUE(playing && kept_out);
  struct CASE {
    int32_t play_type;
    int32_t state0, state1, availability1;
  };
  // A playable injury gives state 3 and leaves the player available; an unplayable one gives state
  // 4 and availability 2. The healing play types set all of these to 0.
  const CASE cases[] = {{0, 3, 4, 2}, {1, 3, 4, 2}, {3, 0, 0, 0}, {4, 0, 0, 0}, {8, 0, 0, 0}};
  Start();
  for (const CASE& c : cases) {
    // Written again for each case, because a healing play type clears the injury in the row
    // itself, not only in the record.
    Row(0).word52 = (Row(0).word52 & ~0xFFu) | static_cast<uint32_t>(playing);
    Row(1).word52 = (Row(1).word52 & ~0xFFu) | static_cast<uint32_t>(kept_out);
    GameMode_SetPlayType(c.play_type);
    Player_ResetGameState();
    const bool healed = c.state0 == 0;
    EXPECT_EQ(State(0).injury_state, c.state0) << c.play_type;
    EXPECT_EQ(State(1).injury_state, c.state1) << c.play_type;
    EXPECT_EQ(State(1).availability, c.availability1) << c.play_type;
    EXPECT_EQ(State(0).injury_type, healed ? 0 : playing) << c.play_type;
    EXPECT_EQ(State(0).availability, 0) << c.play_type;
    EXPECT_EQ(static_cast<int32_t>(Row(1).word52 & 0xFFu), healed ? 0 : kept_out) << "the row is healed";
  }
}

TEST_F(GAME_STATE_TEST, TheFrameRefreshClearsEntries0To64AndKeeps65To67) {
  Start();
  Player_SetGameFlags(0, 1);
  // 7 serves as a marker: an entry that still reads 7 afterwards was not touched by the refresh.
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
    for (int32_t& e : State(i).rating_cache) e = 7;
  Player_StepRatingCacheRefresh();
  for (int32_t e = 0; e < PLAYER_RATING_COUNT; ++e) EXPECT_EQ(State(0).rating_cache[e], e < 65 ? -1 : 7) << e;
  EXPECT_EQ(State(1).rating_cache[0], 7) << "one record a frame";
  EXPECT_EQ(Player_GetRefreshIndex(), 1);
  // One step has been taken already, so starting at 1 makes 40 in all and brings the index back to
  // record 0, the one the network check below looks at.
  for (int32_t n = 1; n < PLAYER_GAME_STATES; ++n) Player_StepRatingCacheRefresh();
  EXPECT_EQ(Player_GetRefreshIndex(), 0) << "wraps at 40";

  // In a network game the record is recomputed at once (21 and 23 fill on read).
  const PLAYER_STATE_SERVICES online = {[] { return 1; }};
  Player_SetStateServices(&online);
  Player_StepRatingCacheRefresh();
  for (int32_t e = 0; e < 65; ++e) {
    if (e == 21 || e == 23) continue;
    EXPECT_EQ(State(0).rating_cache[e], Player_GetRating(&State(0), e)) << e;
    EXPECT_GE(State(0).rating_cache[e], 0) << e;
  }
  EXPECT_EQ(State(0).rating_cache[21], -1);
}

TEST_F(GAME_STATE_TEST, RatingsReadDuringTheGameStartAreModified) {
  Start();
  GameMode_ResetSliders();
  GameMode_GetSliderBlock()->values[4][0] = 20.0f;  // home (computer) sliders
  // Read from the row before any slider applies, as the value to measure the modified rating
  // against.
  const int32_t base = Player_GetBaseRating(&Row(0), 7);
  Player_SetGameFlags(0, 0);
  Player_ResetGameState();
  EXPECT_EQ(State(0).rating_cache[7], -1) << "outside a game nothing is cached";
  Player_SetGameFlags(1, 0);
  Player_ResetGameState();
  // The slider shifts the rating by its value less 10, so 20 adds 10: a base of 70 becomes 80,
  // while 95 stops at 99.
  EXPECT_EQ(State(0).rating_cache[7], std::clamp(base - 10 + 20, 0, 99));
  EXPECT_NE(State(0).rating_cache[7], base);
  for (int32_t e = 0; e < PLAYER_RATING_COUNT; ++e)
    if (e != 21 && e != 23) {
      // The last away player's record is the last one in use, so filled entries here show that the
      // start reached the end of both teams.
      EXPECT_GE(State(2 * kSideRows - 1).rating_cache[e], 0) << e;
    }
}

// Outside input: a team walk past 20 players, or one that never ends,
// stops at the array.
TEST_F(GAME_STATE_TEST, LongAndEndlessRosterWalksStopAtTheArray) {
  // Static so that the lambdas below can use it without a capture, which they need to convert to
  // plain function pointers.
  static std::vector<PLAYERDATA> many;
  many.assign(25, Row(0));
  GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
  teams.home_first = [] { return &many[0]; };
  teams.home_next = [](const PLAYERDATA* p) -> PLAYERDATA* {
    const size_t i = static_cast<size_t>(p - many.data()) + 1;
    return i < many.size() ? &many[i] : nullptr;
  };
  // Returns the same row whatever it is asked, so the walk has no end of its own and only the
  // limit on records can stop it.
  teams.away_next = [](const PLAYERDATA*) { return &match_fixture::Rows().rows[1][0]; };  // a cycle
  Start();
  Player_SetMatchTeams(&teams);
  Player_ResetGameState();
  // Each side is cut to 20 records, which fills the array of 40. Record 19 is the last home player
  // kept out of 25, and the away team starts at 20.
  EXPECT_EQ(Player_GetUsedStateCount(), PLAYER_GAME_STATES);
  EXPECT_EQ(State(19).player, &many[19]);
  EXPECT_EQ(State(20).player, &match_fixture::Rows().rows[1][0]);
  int32_t starters = 0;
  for (int32_t i = 0; i < 20; ++i) starters += State(i).projected_starter;
  EXPECT_EQ(starters, 5);

  // The bind counts are cut to the pools: 10 on the court, 14 on the bench.
  Player_SetMatchTeams(nullptr);
  match_fixture::AllocateActors(counts_);
  // The arguments are court and bench for home, then for away. Home is served first: 8 of 10 on
  // the court leave 2, and 10 of 14 on the bench leave 4.
  Player_BindTeams(8, 10, 8, 10);
  int32_t court[2] = {0, 0}, bench[2] = {0, 0};
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) ++court[0];
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) ++court[1];
  for (GAME_ACTOR* a = Home()->first_bench; a; a = Actor_GetNextTeammate(a)) ++bench[0];
  for (GAME_ACTOR* a = Away()->first_bench; a; a = Actor_GetNextTeammate(a)) ++bench[1];
  EXPECT_EQ(court[0], 8);
  EXPECT_EQ(court[1], 2);
  EXPECT_EQ(bench[0], 10);
  EXPECT_EQ(bench[1], 4);
  match_fixture::AllocateActors(counts_);
  // Negative counts bind nobody, and they must not upset the away team that follows.
  Player_BindTeams(-3, -1, 5, 7);
  EXPECT_EQ(Home()->first_player, nullptr);
  EXPECT_NE(Away()->first_player, nullptr);
}

TEST_F(GAME_STATE_TEST, FatigueRateScaleFollowsThePeriodLength) {
  Start();
  // The scale is 1 up to 300 seconds and 0.48 from 720 on, with a straight line between: 510 lies
  // halfway, so 1 - 0.52 / 2 = 0.74.
  const float cases[][2] = {{100.0f, 1.0f}, {300.0f, 1.0f}, {510.0f, 0.74f}, {720.0f, 0.48f}, {900.0f, 0.48f}};
  for (const auto& c : cases) {
    match_fixture::SetClock(1, 100.0f, c[0]);
    Player_ResetGameState();
    EXPECT_NEAR(Player_GetFatigueRateScale(), c[1], 1e-6f) << c[0];
  }
}

namespace parts {
// Chosen so that padding is needed: the second part cannot start at 24, where the first ends, but
// has to move up to 32.
const uint32_t kSize[3] = {24, 100, 12};
const uint32_t kAlign[3] = {8, 16, 4};
}  // namespace parts

TEST_F(GAME_STATE_TEST, ModelPartsShareOneBlockLaidOutByAlignment) {
  PLAYER_MODEL_SERVICES models{};
  models.part_size = [](int32_t k) { return parts::kSize[k]; };
  models.part_alignment = [](int32_t k) { return parts::kAlign[k]; };
  models.create_part = [](int32_t k, void* place, const PLAYERDATA* p) -> void* {
    // Leaves the player's pointer in the part's memory as a mark, so the test can later tell for
    // whom a part was built. Even the smallest part, 12 bytes, has room for it.
    std::memcpy(place, &p, sizeof p);
    (void)k;
    return place;
  };
  models.height_scale = [](const PLAYERDATA* p) { return p->height_cm / 200.0f; };
  Player_SetModelServices(&models);
  Start();
  // 24 at 0, 100 at 32, 12 at 132: 144, a multiple of 16.
  ASSERT_EQ(Player_GetModelPartsStride(), 144u);
  uint8_t* block = static_cast<uint8_t*>(Player_GetModelPartsBlock());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  const uint32_t offsets[3] = {0, 32, 132};
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
    for (int32_t k = 0; k < 3; ++k) {
      if (i >= 2 * kSideRows) {
        EXPECT_EQ(State(i).model_parts[k], nullptr);
        continue;
      }
      EXPECT_EQ(State(i).model_parts[k], block + i * 144 + offsets[k]) << i << " " << k;
      const PLAYERDATA* built = nullptr;
      // Copied out with memcpy because the third part starts at 132, which is not a multiple of 8,
      // so a direct read of a pointer there could be misaligned.
      std::memcpy(&built, State(i).model_parts[k], sizeof built);
      EXPECT_EQ(built, State(i).player);
    }
  // Every actor was rebound and picked its player's parts and scale up.
  for (GAME_ACTOR* first : {Actor_GetFirstPlayer(), Actor_GetFirstBench()})
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a)) {
      PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
      ASSERT_NE(s, nullptr);
      // Court and bench actors keep their parts in different types, so the kind decides which view
      // of the actor is valid.
      void* const* held = a->kind == ACTOR_KIND_PLAYER ? Actor_AsPlayer(a)->model_parts : Actor_AsBench(a)->model_parts;
      for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(held[k], s->model_parts[k]);
      EXPECT_FLOAT_EQ(a->scale, s->player->height_cm / 200.0f);
      EXPECT_EQ(s->actor, a);
    }
  // A second start frees the first block; without models there is none.
  Player_SetModelServices(nullptr);
  Player_ResetGameState();
  EXPECT_EQ(Player_GetModelPartsBlock(), nullptr);
  EXPECT_EQ(State(0).model_parts[0], nullptr);
}

}  // namespace game_state_test
