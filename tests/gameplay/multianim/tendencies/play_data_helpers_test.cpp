#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/plays/play_calls.h"
#include "gameplay/ball/plays/play_table.h"
#include "tests/support/play_table_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/court_modes.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/tendencies/play_data_helpers.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/roster/history/arena_records.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/match_fixture.h"

namespace play_data_helpers_test {

uint32_t Point(int32_t x, int32_t z) {
  return (static_cast<uint32_t>(x) & 0xFFFu) << 8 | (static_cast<uint32_t>(z) & 0xFFFu) << 20;
}

// The spline the seams stand for: it hears the four control points and
// answers with the second one decoded and a unit tangent.
struct FAKE_SPLINE {
  static inline uint32_t heard[4] = {};
  static void Install() {
    MULTIANIM_SEAMS s{};
    s.Ball_EvalPathSpline = [](const uint32_t p[4], float pos[4], float tan[4], float) {
      std::memcpy(heard, p, sizeof heard);
      pos[0] = static_cast<float>(static_cast<int32_t>(p[1] << 12) >> 20);
      pos[1] = 0.0f;
      pos[2] = static_cast<float>(static_cast<int32_t>(p[1]) >> 20);
      pos[3] = 1.0f;
      tan[0] = tan[2] = 1.0f;
      tan[1] = tan[3] = 0.0f;
    };
    MultiAnim_SetSeams(&s);
  }
};

// The four control points by segment: the start point leads the first two
// segments, later ones slide along the path and stop at its last point.
TEST(PlayDataHelpers, APackedPathSamplesFourControlPointsAndScalesTheResult) {
  FAKE_SPLINE::Install();
  const uint32_t pts[3] = {Point(10, 20), Point(-30, 40), Point(50, -60)};
  const MULTIANIM_PACKED_PATH path{pts, 3, -5, 7, 2.0f, -1.0f};
  const uint32_t s = Point(-5, 7);
  const struct {
    int32_t segment;
    uint32_t want[4];
  } cases[] = {
      {0, {s, s, pts[0], pts[1]}},
      {1, {s, pts[0], pts[1], pts[2]}},
      {2, {pts[0], pts[1], pts[2], pts[2]}},
      {3, {pts[1], pts[2], pts[2], pts[2]}},
  };
  for (const auto& c : cases) {
    float pos[4], tan[4];
    MultiAnim_SamplePackedPath(pos, tan, &path, c.segment, 0.5f);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(FAKE_SPLINE::heard[k], c.want[k]) << c.segment << "/" << k;
    const int32_t x = static_cast<int32_t>(c.want[1] << 12) >> 20, z = static_cast<int32_t>(c.want[1]) >> 20;
    EXPECT_FLOAT_EQ(pos[0], 2.0f * static_cast<float>(x)) << "x times the x scale";
    EXPECT_FLOAT_EQ(pos[2], -1.0f * static_cast<float>(z)) << "z times the z scale";
    EXPECT_FLOAT_EQ(tan[0], 2.0f);
    EXPECT_FLOAT_EQ(tan[2], -1.0f);
  }
  // A path without points reads only its start point.
  const MULTIANIM_PACKED_PATH empty{nullptr, 5, -5, 7, 1.0f, 1.0f};
  float pos[4], tan[4];
  MultiAnim_SamplePackedPath(pos, tan, &empty, 4, 0.0f);
  for (uint32_t w : FAKE_SPLINE::heard) EXPECT_EQ(w, s);
  MultiAnim_SetSeams(nullptr);
  MultiAnim_SamplePackedPath(pos, tan, &path, 1, 0.5f);
  const uint32_t segment1[4] = {s, pts[0], pts[1], pts[2]};
  float want[4], want_tangent[4];
  Ball_EvalPathSpline(segment1, want, want_tangent, 0.5f);
  EXPECT_FLOAT_EQ(pos[0], 2.0f * want[0]) << "no stand-in: the ball code's spline";
  EXPECT_FLOAT_EQ(pos[2], -want[2]);
  EXPECT_FLOAT_EQ(tan[0], 2.0f * want_tangent[0]);
}

class PlayRows : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    rows_[0].flags = 0;
    rows_[1].flags = 0x200;
    rows_[2].flags = 0x400;
    for (int32_t i = 0; i < 3; ++i) rows_[i].key = 500 + i;
    installed_ = PlayTableRows_Set(rows_, 3);
  }
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    MATCH_TEST::TearDown();
  }
  static uint32_t RowId(uint32_t index) { return index << 4 | MULTIANIM_PLAY_ID_ROW; }
  PLAY_RECORD rows_[3] = {};
  PLAY_RECORD* installed_ = nullptr;
};

// An inbound row (either of 0x600) only at a throw-in, any other row only
// outside it; a special id anywhere but a throw-in.
TEST_F(PlayRows, ARowIsUsableWhereItsInboundBitsMatchTheGameState) {
  const struct {
    uint32_t id;
    int32_t live, throw_in;
  } cases[] = {
      {0, 0, 0},         {RowId(0), 1, 0}, {RowId(1), 0, 1}, {RowId(2), 0, 1},
      {RowId(9), 0, 0},  // past the table
      {MULTIANIM_PLAY_ID_SPECIAL | 5u << 4, 1, 0},
      {2u | 1u << 4, 0, 0},  // another kind
  };
  for (const auto& c : cases) {
    GameType_SetState(GAME_STATE_LIVE);
    EXPECT_EQ(MultiAnim_IsPlayRowUsable(c.id), c.live) << std::hex << c.id;
    GameType_SetState(GAME_STATE_DEAD_BALL);
    EXPECT_EQ(MultiAnim_IsPlayRowUsable(c.id), c.throw_in) << std::hex << c.id;
  }
  EXPECT_EQ(MultiAnim_GetPlayRow(RowId(2)), &installed_[2]);
  EXPECT_EQ(MultiAnim_GetPlayRow(MULTIANIM_PLAY_ID_SPECIAL | 2u << 4), nullptr);
}

// The follow record takes the row's five start spots (signed 16-bit x and
// z halves) and begins at the first.
TEST_F(PlayRows, AFollowRecordStartsAtTheRowsFirstSpot) {
  for (int32_t i = 0; i < PLAY_SLOTS; ++i)
    rows_[0].spots[i][0] = static_cast<int16_t>(-100 * (i + 1)), rows_[0].spots[i][1] = static_cast<int16_t>(50 * i);
  rows_[0].flags = 3u << 6;
  MULTIANIM_PLAY_FOLLOW f;
  std::memset(&f, 0x7F, sizeof f);
  MultiAnim_InitPlayFollow(&f, &rows_[0]);
  EXPECT_EQ(f.play, &rows_[0]);
  EXPECT_EQ(f.active, 1);
  EXPECT_EQ(f.cleared[0] | f.cleared[1] | f.cleared[2], 0);
  EXPECT_EQ(f.state.ball_slot, 3);
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
    EXPECT_FLOAT_EQ(f.spots[i][0], -100.0f * static_cast<float>(i + 1)) << i;
    EXPECT_FLOAT_EQ(f.spots[i][2], 50.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(f.state.slots[i].role_state, 0);
  }
  EXPECT_EQ(f.spot_index, 0);
  EXPECT_EQ(f.last, -1);
  EXPECT_FLOAT_EQ(f.spot[0], -100.0f);
}

class PlayBookDraw : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    SMALL_ROSTER::TearDown();
  }
};

// Only slots whose key names a row are drawn, each about as often; a book
// naming none gives slot 0's row, which is none.
TEST_F(PlayBookDraw, OnlyExistingRowsAreDrawnAndNoneGivesSlotZeros) {
  PLAY_RECORD rows[3] = {};
  for (int32_t i = 0; i < 3; ++i) rows[i].key = 700 + i;
  const PLAY_RECORD* installed = PlayTableRows_Set(rows, 3);
  auto* book = Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 1);
  for (int32_t s = 0; s < MULTIANIM_PLAY_BOOK_SLOTS; ++s) book->values[s] = 9000 + s;
  EXPECT_EQ(MultiAnim_DrawPlayRow(41), nullptr) << "no existing row";
  book->values[4] = 700;
  book->values[20] = 702;
  book->values[49] = 701;
  Util_GetGameRandomGenerator().Seed(3);
  std::map<const PLAY_RECORD*, int32_t> seen;
  for (int32_t n = 0; n < 3000; ++n) ++seen[MultiAnim_DrawPlayRow(41)];
  ASSERT_EQ(seen.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(seen[&installed[i]], 1000, 120) << installed[i].key;
}

class TeammateDraws : public match_fixture::MATCH_TEST {
 protected:
  static void SetStyles(GAME_ACTOR* a, uint32_t first, uint32_t second) {
    auto* p = reinterpret_cast<uint8_t*>(Actor_GetPlayerRow(a));
    std::memcpy(p + 172, &first, 4);
    std::memcpy(p + 176, &second, 4);
  }
  // Draw counts by court slot over n draws.
  template <class DRAW>
  static std::map<int32_t, int32_t> Count(DRAW draw, int32_t n) {
    std::map<int32_t, int32_t> c;
    for (int32_t i = 0; i < n; ++i)
      if (GAME_ACTOR* m = draw()) ++c[Actor_GetCourtSlot(m)];
    return c;
  }
};

// Weights 0.4, 0.3, 0.2 and 0.1 by where category 2 stands; a team-mate
// without it is never drawn, the player himself never.
TEST_F(TeammateDraws, PassTargetsAreDrawnByTheirPlayCategories) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 1);
  SetStyles(player, 2u << 25, 0);
  SetStyles(Slot(Home(), 2), 2u << 25, 0);  // 0.4
  SetStyles(Slot(Home(), 3), 1u << 25, 0x002);  // 0.3
  SetStyles(Slot(Home(), 4), 0, 0x020);  // 0.2
  SetStyles(Slot(Home(), 5), 0, 0x333);  // none
  Util_GetGameRandomGenerator().Seed(11);
  const auto c = Count([&] { return MultiAnim_DrawPassTargetByRole(player); }, 9000);
  EXPECT_EQ(c.count(1), 0u);
  EXPECT_EQ(c.count(5), 0u);
  EXPECT_NEAR(c.at(2), 4000, 250);
  EXPECT_NEAR(c.at(3), 3000, 250);
  EXPECT_NEAR(c.at(4), 2000, 250);

  // Category 3 with the attribute shares: type 3 weighs by the third.
  for (int32_t s = 2; s <= 5; ++s) SetStyles(Slot(Home(), s), 3u << 25, 0);
  const int32_t attrs[4][4] = {{50, 50, 100, 0}, {50, 50, 0, 0}, {30, 30, 30, 100}, {0, 0, 0, 0}};
  for (int32_t s = 2; s <= 5; ++s)
    for (int32_t k = 0; k < 4; ++k) RosterRecord_SetAttribute(Actor_GetPlayerRow(Slot(Home(), s)), 1 + k, attrs[s - 2][k]);
  const auto t3 = Count([&] { return MultiAnim_DrawPassTargetByType(player, 3); }, 2000);
  EXPECT_EQ(t3.size(), 1u) << "only slot 2 has a third share";
  EXPECT_EQ(t3.count(2), 1u);
  const auto t4 = Count([&] { return MultiAnim_DrawPassTargetByType(player, 4); }, 2000);
  EXPECT_EQ(t4.size(), 1u) << "ratings below 40 count 0: slot 4's share is whole";
  EXPECT_EQ(t4.count(4), 1u);
  const auto t2 = Count([&] { return MultiAnim_DrawPassTargetByType(player, 2); }, 4000);
  EXPECT_EQ(t2.count(4) + t2.count(5), 0u);
  EXPECT_NEAR(t2.at(2), 4000 / 3, 150) << "a half share against a whole one";
}

// The stamp counts only while nothing holds play and outside state 12.
TEST_F(TeammateDraws, TheStampPassesOnlyInFreePlay) {
  Start();
  GameTimer_SetRootSeconds(50.0f);
  MultiAnim_StartGameState();
  MULTIANIM_PLAY_WORDS* w = MultiAnim_GetPlayWords();
  EXPECT_EQ(w->flag_a + w->flag_b, 2);
  EXPECT_EQ(w->count, MULTIANIM_PLAY_WORDS_COUNT);
  EXPECT_EQ(MultiAnim_GetCourtMode(), 4);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_StartGameClock();
  w->stamp = 49.0f;
  EXPECT_EQ(MultiAnim_IsStampPassed(), 1);
  w->stamp = 50.0f;
  EXPECT_EQ(MultiAnim_IsStampPassed(), 0) << "not earlier";
  w->stamp = 10.0f;
  Rules_StopGameClock();
  EXPECT_EQ(MultiAnim_IsStampPassed(), 0) << "the rules hold";
  Rules_StartGameClock();
  GameType_SetState(12);
  EXPECT_EQ(MultiAnim_IsStampPassed(), 0);
  MultiAnim_RestartGameState();
  EXPECT_EQ(w->flag_a + w->flag_b + w->count, 0);
  EXPECT_EQ(MultiAnim_GetCourtModeState()->active, 0);
}

class PlayWordsInAGame : public match_fixture::GAME_START_TEST {};

// The game start sets the words and court mode 4; in live frames the stamp
// passes once the gameplay time is beyond it, and a throw-in hold of the
// clocks stops it.
TEST_F(PlayWordsInAGame, TheGameStartSetsTheWordsAndTheStampPassesInLiveFrames) {
  StartLiveGame(7);
  MULTIANIM_PLAY_WORDS* w = MultiAnim_GetPlayWords();
  EXPECT_EQ(w->flag_a, 1);
  EXPECT_EQ(w->flag_b, 1);
  EXPECT_EQ(w->count, MULTIANIM_PLAY_WORDS_COUNT);
  EXPECT_EQ(MultiAnim_GetCourtMode(), 4);
  w->stamp = GameTimer_GetRootSeconds() + 0.05f;
  EXPECT_EQ(MultiAnim_IsStampPassed(), 0);
  for (int32_t f = 0; f < 6; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(MultiAnim_IsStampPassed(), 1);
  Rules_StopGameClock();
  EXPECT_EQ(MultiAnim_IsStampPassed(), 0);
  Rules_StartGameClock();
  MultiAnim_RestartGameState();
}

}  // namespace play_data_helpers_test
