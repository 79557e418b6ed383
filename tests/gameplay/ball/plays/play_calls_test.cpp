#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/plays/play_call_choice.h"
#include "gameplay/ball/plays/play_calls.h"
#include "gameplay/ball/plays/set_play_preview.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "league/roster/history/arena_records.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/play_table_rows.h"
#include "tools/play/play_data_writer.h"

namespace play_calls_test {

TEST(PlayPathSpline, RunsFromTheSecondPointToTheThird) {
  const struct {
    PLAY_WRITER_POINT p[4];
  } cases[] = {{{{0, 0}, {100, 200}, {300, -50}, {400, 0}}}, {{{-500, 900}, {-500, 900}, {0, 0}, {2047, -2048}}}};
  for (const auto& c : cases) {
    uint32_t w[4];
    for (int32_t i = 0; i < 4; ++i) w[i] = PlayWriter_Point(c.p[i].x, c.p[i].z);
    float at[4], tangent[4];
    Ball_EvalPathSpline(w, at, tangent, 0.0f);
    EXPECT_FLOAT_EQ(at[0], static_cast<float>(c.p[1].x));
    EXPECT_FLOAT_EQ(at[2], static_cast<float>(c.p[1].z));
    EXPECT_EQ(at[1], 0.0f);
    EXPECT_EQ(at[3], 1.0f);
    EXPECT_FLOAT_EQ(tangent[0], 0.5f * static_cast<float>(c.p[2].x - c.p[0].x));
    Ball_EvalPathSpline(w, at, tangent, 1.0f);
    EXPECT_FLOAT_EQ(at[0], static_cast<float>(c.p[2].x));
    EXPECT_FLOAT_EQ(at[2], static_cast<float>(c.p[2].z));
    EXPECT_FLOAT_EQ(tangent[2], 0.5f * static_cast<float>(c.p[3].z - c.p[1].z));
  }
}

namespace {

// A match whose home team (id 41) has the small roster's play book 41 over
// plays the test writes; the home players' preferred categories are the
// test's, restored after.
class PlayCalls : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    static const std::vector<uint8_t> blob = small_roster_fixture::BuildSmallRoster();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1);
    saved_ = match_fixture::Rows();
    Start();
    GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
    teams.home_team = [] { return &HomeRow(); };
    Player_SetMatchTeams(&teams);
    HomeRow() = TEAMDATA{};
    HomeRow().team_id = 41;
    Util_GetGameRandomGenerator().Seed(5);
  }
  void TearDown() override {
    match_fixture::Rows() = saved_;
    PlayTableRows_Set(nullptr, 0);
    RosterData_ClearWriteLocks();
    RosterData_Init();
    MATCH_TEST::TearDown();
  }
  static TEAMDATA& HomeRow() {
    static TEAMDATA row;
    return row;
  }
  static void Book(const std::vector<PLAY_WRITER_PLAY>& plays) {
    ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(plays)), nullptr) << Ball_GetPlayDataError();
    auto* book = static_cast<PLAYBOOKDATA*>(RosterData_FindPlaybookById(41, nullptr));
    ASSERT_NE(book, nullptr);
    for (int32_t s = 0; s < PLAY_BOOK_SLOTS; ++s) book->values[s] = 0;
    for (size_t i = 0; i < plays.size(); ++i) book->values[i] = static_cast<int32_t>(plays[i].key);
  }
  static void Prefer(GAME_ACTOR* a, const int32_t c[4]) {
    uint8_t* row = reinterpret_cast<uint8_t*>(Actor_GetPlayerRow(a));
    uint32_t first, second;
    std::memcpy(&first, row + 172, 4);
    std::memcpy(&second, row + 176, 4);
    first = (first & ~(0xFu << 25)) | static_cast<uint32_t>(c[0]) << 25;
    second &= ~0x4FFFu;  // the three nibbles and the any-slot bit
    for (int32_t n = 0; n < 3; ++n) second |= static_cast<uint32_t>(c[1 + n]) << (4 * n);
    std::memcpy(row + 172, &first, 4);
    std::memcpy(row + 176, &second, 4);
  }
  static PLAY_WRITER_PLAY Play(uint32_t key, int32_t category, int32_t first) {
    PLAY_WRITER_PLAY p;
    p.key = key;
    p.flags = PlayWriter_Flags(first, 2, 0, 0, category);
    PlayWriter_End(&p.words, 0.0f);
    return p;
  }
  static int32_t DrawsSince(const RANDOM_GENERATOR& before) {
    const uint64_t now = RANDOM_GENERATOR(Util_GetGameRandomGenerator()).Next();
    RANDOM_GENERATOR g = before;
    for (int32_t n = 0; n < 64; ++n, g.Next())
      if (RANDOM_GENERATOR(g).Next() == now) return n;
    return -1;
  }
  match_fixture::TEAM_ROWS saved_;
};

}  // namespace

// No preferred category has a play: each of the four is tried once (4 + 3
// + 2 + 1 draws) and the call gives none.
TEST_F(PlayCalls, ACallWithoutPlaysTriesAllFourCategories) {
  Book({Play(10, 9, 1)});
  GAME_ACTOR* handler = Slot(Home(), 1);
  const int32_t c[4] = {1, 4, 5, 6};
  Prefer(handler, c);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Ball_CallPlayForPlayer(handler), 0u);
  EXPECT_EQ(DrawsSince(before), 10);
  // With a play of type 7's category (9) the call finds it.
  const int32_t seven[4] = {1, 7, 5, 6};
  Prefer(handler, seven);
  const uint32_t h = Ball_CallPlayForPlayer(handler);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(Ball_ResolvePlayHandle(h)->key, 10u);
  EXPECT_EQ((h >> 20) & 7u, static_cast<uint32_t>(Actor_GetCourtSlot(handler)));
  EXPECT_EQ((h >> 23) & 7u, 0u);
}

// Plays whose first featured slot is the player's position class form the
// 0.6 group: alone they are drawn uniformly; beside one 0.4 play they win
// 60 % of the calls.
TEST_F(PlayCalls, TheCategoryPickWeighsItsTwoGroups) {
  GAME_ACTOR* player = Slot(Home(), 2);
  const int32_t position = RosterRecord_GetPrimaryPosition(Actor_GetPlayerRow(player));
  const int32_t other = (position + 1) % 5;
  Book({Play(10, 1, position), Play(11, 1, position), Play(12, 1, position)});
  std::map<uint32_t, int32_t> seen;
  for (int32_t n = 0; n < 3000; ++n) ++seen[Ball_ResolvePlayHandle(Ball_PickCategoryPlay(1, Home(), player, nullptr, 0))->key];
  for (uint32_t k : {10u, 11u, 12u}) EXPECT_NEAR(seen[k], 1000, 100) << k;
  Book({Play(20, 1, other), Play(21, 1, position)});
  seen.clear();
  for (int32_t n = 0; n < 3000; ++n) ++seen[Ball_ResolvePlayHandle(Ball_PickCategoryPlay(1, Home(), player, nullptr, 0))->key];
  EXPECT_NEAR(seen[21], 1800, 120);
  // A team-mate's court slot goes into bits 23-25; a category outside the
  // book gives none.
  const uint32_t h = Ball_PickCategoryPlay(1, Home(), player, Slot(Home(), 4), 0);
  EXPECT_EQ((h >> 23) & 7u, 4u);
  EXPECT_EQ(Ball_PickCategoryPlay(3, Home(), player, nullptr, 0), 0u);
  EXPECT_EQ(Ball_PickCategoryPlay(1, Away(), Slot(Away(), 1), nullptr, 0), 0u) << "the away team has no book";
}

}  // namespace play_calls_test

namespace play_calls_test {

// The shipped plays in the home team's book: the handler's call picks one
// of them by his preferred play types (1, 6 and 7 call categories 1, 8, 9), and its diagram runs to its end; a second
// call and run from the same seed lands every marker on the same spot.
TEST_F(PlayCalls, AHandlerCallsAShippedPlayAndItsDiagramRunsToTheEnd) {
  Book(PlayWriter_DefaultPlays());
  GAME_ACTOR* handler = Slot(Home(), 1);
  const int32_t c[4] = {1, 6, 7, 0};
  Prefer(handler, c);
  float first[PLAY_SLOTS][4] = {};
  for (int32_t run = 0; run < 2; ++run) {
    Util_GetGameRandomGenerator().Seed(21);
    const uint32_t h = Ball_CallPlayForPlayer(handler);
    const PLAY_RECORD* r = Ball_ResolvePlayHandle(h);
    ASSERT_NE(r, nullptr);
    const int32_t category = Ball_PlayCategory(r);
    EXPECT_TRUE(category == 1 || category == 8 || category == 9) << "types 1, 6, 7: " << category;
    SetPlayPreview v;
    Ball_StartSetPlayPreview(&v, r);
    int32_t frames = 0;
    while (!v.finished && frames < 600) Ball_UpdateSetPlay(&v, 1.0f / 60.0f), ++frames;
    EXPECT_TRUE(v.finished) << std::hex << r->key;
    for (int32_t i = 0; i < PLAY_SLOTS; ++i)
      for (int32_t k = 0; k < 4; ++k) {
        if (run == 1) EXPECT_EQ(v.markers[i][k], first[i][k]) << i;
        first[i][k] = v.markers[i][k];
      }
  }
}

}  // namespace play_calls_test

namespace play_calls_test {

// The throw-in's call reads the shared book (key 34, here book 40 under
// that id): the inbound kind by the spot (beyond the attacked baseline 2,
// else 1), the play by the team's play-call mode, the featured player's
// slot in bits 20-22, and never a play whose first featured slot is the
// handler's. In mode 0 the plays come in the list's weights.
TEST_F(PlayCalls, TheInboundCallTakesTheSharedBooksPlayOfTheModeAndTheSpot) {
  const auto shared = [](uint32_t key, int32_t variant, int32_t category, int32_t first) {
    PLAY_WRITER_PLAY p;
    p.key = key;
    p.flags = PlayWriter_Flags(first, 3, 2, variant, category);
    PlayWriter_End(&p.words, 0.0f);
    return p;
  };
  const std::vector<PLAY_WRITER_PLAY> plays = {shared(0x911, 1, 9, 1), shared(0x912, 2, 9, 1),
                                               shared(0x913, 1, 9, 2),  // first slot = the handler's
                                               shared(0xb11, 1, 11, 1), shared(0xa11, 1, 10, 1),
                                               shared(0x611, 1, 6, 1),  shared(0xc11, 1, 12, 1)};
  ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(plays)), nullptr) << Ball_GetPlayDataError();
  auto* book = static_cast<PLAYBOOKDATA*>(RosterData_FindPlaybookById(40, nullptr));
  ASSERT_NE(book, nullptr);
  book->id = 34;
  for (int32_t s = 0; s < PLAY_BOOK_SLOTS; ++s) book->values[s] = 0;
  for (size_t i = 0; i < plays.size(); ++i) book->values[i] = static_cast<int32_t>(plays[i].key);

  Player_SetGameFlags(0, 1);  // the ratings below are the game's
  std::vector<GAME_ACTOR*> team;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) team.push_back(a);
  ASSERT_GE(team.size(), 3u);
  for (GAME_ACTOR* a : team)
    for (int32_t index : {3, 5, 15, 20, 65}) Player_GetActorGameState(a)->rating_cache[index] = 50;
  Player_GetActorGameState(team[1])->rating_cache[65] = 90;  // the best kind 0
  const uint32_t best = static_cast<uint32_t>(Actor_GetCourtSlot(team[1]));
  ASSERT_NE(Home()->control, nullptr);
  ACTOR_LATE_PLAN_ENTRY plan{};
  Home()->control->late_game_plan_entry = &plan;
  const float dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  RULES_STATE* rs = Rules_GetState();
  const struct {
    int32_t mode;
    float along;  // the spot's z times the attack direction
    uint32_t key;  // 0 none
  } cases[] = {{1, 500.0f, 0xb11}, {2, 500.0f, 0x911}, {3, 1432.56f, 0x911},
               {5, 1500.0f, 0x912}, {4, 500.0f, 0},   {6, 500.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    plan.code = c.mode;
    rs->inbound_spot[2] = c.along * dir;
    for (int32_t n = 0; n < 8; ++n) {
      const uint32_t w = Ball_CallInboundPlay(Home());
      if (!c.key) {
        EXPECT_EQ(w, 0u);
        continue;
      }
      ASSERT_NE(Ball_ResolvePlayHandle(w), nullptr);
      EXPECT_EQ(Ball_ResolvePlayHandle(w)->key, c.key);
      EXPECT_EQ((w >> 20) & 7u, best);
    }
  }
  // Mode 0 without a good kind-1 player: plays 10 (the best kind-2
  // player) and 9 (the best kind-0 player) half and half; with one (rating
  // 15 and 5 at 90) also 12 at 0.1 and 6 at 0.3, both featuring him.
  plan.code = 0;
  rs->inbound_spot[2] = 0.0f;
  Player_GetActorGameState(team[2])->rating_cache[3] = 90;  // the best kind 2
  for (int32_t good = 0; good < 2; ++good) {
    SCOPED_TRACE(good);
    if (good) {
      Player_GetActorGameState(team[0])->rating_cache[15] = 90;
      Player_GetActorGameState(team[0])->rating_cache[5] = 90;
    }
    std::map<uint32_t, int32_t> seen;
    constexpr int32_t kCalls = 4000;
    for (int32_t n = 0; n < kCalls; ++n) {
      const uint32_t w = Ball_CallInboundPlay(Home());
      const PLAY_RECORD* r = Ball_ResolvePlayHandle(w);
      ASSERT_NE(r, nullptr);
      ++seen[r->key];
      const uint32_t slot = (w >> 20) & 7u;
      const GAME_ACTOR* featured = r->key == 0xa11 ? team[2] : r->key == 0x911 ? team[1] : team[0];
      EXPECT_EQ(slot, static_cast<uint32_t>(Actor_GetCourtSlot(featured))) << std::hex << r->key;
    }
    const float total = good ? 1.0f : 0.6f;
    EXPECT_NEAR(seen[0xa11], kCalls * 0.3f / total, 120.0f);
    EXPECT_NEAR(seen[0x911], kCalls * 0.3f / total, 120.0f);
    EXPECT_NEAR(seen[0xc11], good ? kCalls * 0.1f : 0.0f, 80.0f);
    EXPECT_NEAR(seen[0x611], good ? kCalls * 0.3f : 0.0f, 120.0f);
    EXPECT_EQ(seen[0x913], 0) << "the handler's own first slot is skipped";
  }
  Home()->control->late_game_plan_entry = nullptr;
  book->id = 40;
  EXPECT_EQ(Ball_CallInboundPlay(nullptr), 0u);
}

}  // namespace play_calls_test
