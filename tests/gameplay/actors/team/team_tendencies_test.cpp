#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/players/stoppage/dead_ball_sequence.h"
#include "tests/support/match_fixture.h"

namespace team_tendencies_test {

using match_fixture::MATCH_TEST;

struct COMBINATION_LOG {
  std::vector<std::vector<int32_t>> calls;
};
void Record(const int32_t* values, int32_t count, void* context) {
  static_cast<COMBINATION_LOG*>(context)->calls.emplace_back(values, values + count);
}

TEST(TeamTendencies, FiveOfFiveGiveEveryOrderingOnce) {
  COMBINATION_LOG log;
  int32_t values[5] = {};
  Actor_ForEachCombination(values, 5, 0, 1, 5, &log, &Record);
  ASSERT_EQ(log.calls.size(), 120u);
  std::set<std::vector<int32_t>> distinct(log.calls.begin(), log.calls.end());
  EXPECT_EQ(distinct.size(), 120u);
  for (const std::vector<int32_t>& c : distinct) {
    std::vector<int32_t> sorted = c;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  }
}

TEST(TeamTendencies, CombinationCountsByChoiceAndOrder) {
  struct CASE {
    int32_t count, from, to;
    size_t calls;
  };
  // C(n, k) x k!: two of three 6, one of four 4, three of five 60, more than the range 0.
  for (const CASE& c : {CASE{2, 1, 3, 6}, CASE{1, 1, 4, 4}, CASE{3, 1, 5, 60}, CASE{4, 1, 3, 0}}) {
    COMBINATION_LOG log;
    int32_t values[5] = {};
    Actor_ForEachCombination(values, c.count, 0, c.from, c.to, &log, &Record);
    EXPECT_EQ(log.calls.size(), c.calls) << c.count << " of " << c.from << ".." << c.to;
    std::set<std::vector<int32_t>> distinct(log.calls.begin(), log.calls.end());
    EXPECT_EQ(distinct.size(), c.calls);
  }
}

TEST(TeamTendencies, FirstMissingValue) {
  const int32_t all[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Actor_FindFirstMissingValue(0, all, all), 0);
  const int32_t other[5] = {1, 9, 3, 8, 5};
  EXPECT_EQ(Actor_FindFirstMissingValue(0, all, other), 1);
  EXPECT_EQ(Actor_FindFirstMissingValue(2, all, other), 3);
  EXPECT_EQ(Actor_FindFirstMissingValue(4, all, other), 0);
}

TEST(TeamTendencies, ResetSideRecordLeavesTheTwoMarks) {
  TeamCoachRecord r;
  std::memset(&r, 0x5a, sizeof r);
  Actor_ResetTeamSideRecord(&r);
  EXPECT_EQ(r.coach_value, 0.5f);
  EXPECT_EQ(r.interval_reference_time, -3.4028235e38f);
  EXPECT_EQ(r.flags, 0u);
  EXPECT_EQ(r.play, 0u);
  EXPECT_EQ(r.request_count, 0);
}

// Position p of the interleaved row (home even, away odd) holds p + 1.
int32_t TestByte(int32_t position) { return position + 1; }
const ACTOR_LINEUP_SERVICES kBytes = {&TestByte, nullptr, nullptr, nullptr, nullptr};

TEST(TeamTendencies, FillTakesTheSidesBytesInPairOrder) {
  Actor_SetLineupServices(&kBytes);
  ACTOR_TENDENCY_BLOCK* b = Actor_GetTendencyBlock();
  *b = ACTOR_TENDENCY_BLOCK{};
  b->sides[0].pairs[1].previous = 0.05f;
  Actor_FillTeamTendencies();
  const int32_t order[11] = {0, 6, 8, 2, 4, 26, 20, 22, 24, 12, 16};
  for (int32_t i = 0; i < 11; ++i) {
    EXPECT_FLOAT_EQ(b->sides[0].pairs[i].current, (order[i] + 1) * 0.01f) << i;
    EXPECT_FLOAT_EQ(b->sides[1].pairs[i].current, (order[i] + 2) * 0.01f) << i;
  }
  // Switch 1 is home, 0 away.
  EXPECT_FLOAT_EQ(Actor_GetTendencyChange(1, 1), 0.07f - 0.05f);
  EXPECT_FLOAT_EQ(Actor_GetTendencyChange(1, 0), 0.08f);
  EXPECT_EQ(Actor_GetTendencyChange(11, 1), 0.0f);
  Actor_SetLineupServices(nullptr);
  Actor_FillTeamTendencies();
  EXPECT_EQ(b->sides[1].pairs[10].current, 0.0f);
  *b = ACTOR_TENDENCY_BLOCK{};
}

TEST(TeamTendencies, HeaderStampMustLieBetweenZeroAndNow) {
  ACTOR_TENDENCY_BLOCK* b = Actor_GetTendencyBlock();
  GameTimer_SetRootSeconds(10.0f);
  for (const std::pair<float, int32_t>& c : {std::pair{0.0f, 0}, {5.0f, 1}, {10.0f, 0}, {-1.0f, 0}}) {
    b->header_time = c.first;
    EXPECT_EQ(Actor_IsTendencyStampPast(), c.second) << c.first;
  }
  b->header_time = 0.0f;
  GameTimer_SetRootSeconds(0.0f);
}

std::vector<std::pair<PLAYERDATA*, PLAYERDATA*>> posted;
void Post(PLAYERDATA* in, PLAYERDATA* out) { posted.emplace_back(in, out); }

TEST(TeamTendencies, LineupChangesPairLeaversWithEntrants) {
  PLAYERDATA* r = match_fixture::Rows().rows[0].data();
  ACTOR_LINEUP_SERVICES s{};
  s.post_substitution = &Post;
  Actor_SetLineupServices(&s);
  struct CASE {
    int32_t old_rows[5], new_rows[5];
    std::vector<std::pair<int32_t, int32_t>> expected;  // (in, out) rows
  };
  const CASE cases[] = {
      {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {}},
      // Same position: 6 for 2.
      {{0, 1, 2, 3, 4}, {0, 1, 6, 3, 4}, {{6, 2}}},
      // 1 leaves while its position's new player (3) stayed: the first later
      // entrant whose old player stayed (7 at position 3) takes its place.
      {{0, 1, 2, 3, 4}, {0, 3, 2, 7, 4}, {{7, 1}}},
      // Two leave at their own positions.
      {{0, 1, 2, 3, 4}, {8, 1, 2, 3, 9}, {{8, 0}, {9, 4}}},
      // 1 leaves, his position's new player (0) stayed and no later
      // position took an entrant: the entrant at an earlier position (5)
      // is still posted for him, so the change is not lost.
      {{0, 1, 2, 3, 4}, {5, 0, 2, 3, 4}, {{5, 1}}},
  };
  for (const CASE& c : cases) {
    posted.clear();
    ACTOR_LINEUP_ENTRY o[5], n[5];
    // Keys run backwards so that sorting by key reverses the handed order.
    for (int32_t i = 0; i < 5; ++i) {
      o[i] = {&r[c.old_rows[4 - i]], 4 - i};
      n[i] = {&r[c.new_rows[4 - i]], 4 - i};
    }
    Actor_PostLineupChanges(o, n);
    std::vector<std::pair<PLAYERDATA*, PLAYERDATA*>> expected;
    for (const auto& e : c.expected) expected.emplace_back(&r[e.first], &r[e.second]);
    EXPECT_EQ(posted, expected);
  }
  Actor_SetLineupServices(nullptr);
  posted.clear();
  ACTOR_LINEUP_ENTRY o[5] = {{&r[0], 0}, {&r[1], 1}, {&r[2], 2}, {&r[3], 3}, {&r[4], 4}};
  ACTOR_LINEUP_ENTRY n[5] = {{&r[5], 0}, {&r[1], 1}, {&r[2], 2}, {&r[3], 3}, {&r[4], 4}};
  Actor_PostLineupChanges(o, n);  // no listener: nothing heard, nothing breaks
  EXPECT_TRUE(posted.empty());
}

TEST(TeamTendencies, CompareByKeyAndKeyInPair) {
  ACTOR_LINEUP_ENTRY a{nullptr, 3}, b{nullptr, 7};
  EXPECT_EQ(Actor_CompareById(&a, &b), -1);
  EXPECT_EQ(Actor_CompareById(&b, &a), 1);
  EXPECT_EQ(Actor_CompareById(&a, &a), 0);
  EXPECT_EQ(Actor_CompareById(nullptr, &a), 0);
  PLAYERDATA* r = match_fixture::Rows().rows[0].data();
  const ACTOR_LINEUP_PAIR pair{&r[0], &r[1]};
  EXPECT_EQ(Actor_IsKeyInPair(&pair, &r[1]), 1);
  EXPECT_EQ(Actor_IsKeyInPair(&pair, &r[2]), 0);
  EXPECT_EQ(Actor_IsKeyInPair(nullptr, &r[0]), 0);
}

PLAYERDATA* planned_rows[2][5];
PLAYERDATA* Planned(int32_t side, int32_t slot) { return planned_rows[side][slot]; }

TEST_F(MATCH_TEST, PlannedLineupStampsOnlyChangedSides) {
  Start();
  GameType_SetRuleWord(4, 5);
  ACTOR_LINEUP_SERVICES s{};
  s.planned_player = &Planned;
  Actor_SetLineupServices(&s);
  std::memset(planned_rows, 0, sizeof planned_rows);
  Actor_SetLineupChangeTime(0, 1);
  Actor_SetLineupChangeTime(1, 1);
  Actor_ApplyPlannedLineup();
  EXPECT_EQ(Actor_HasLineupChangeTime(1), 0);
  EXPECT_EQ(Actor_HasLineupChangeTime(0), 0);
  const ACTOR_LINEUP_PAIR* pairs = Actor_GetLineupPairs();
  for (int32_t e = 0; e < 10; ++e) {
    ASSERT_NE(pairs[e].on_floor, nullptr) << e;
    EXPECT_EQ(pairs[e].on_floor, pairs[e].planned);
    EXPECT_EQ(match_fixture::RowSide(pairs[e].on_floor), e / 5);
  }
  // The home counterpart of an away player sits in the same slot.
  EXPECT_EQ(Actor_FindLineupCounterpart(pairs[7].on_floor, 0), pairs[2].on_floor);
  EXPECT_EQ(Actor_FindLineupCounterpart(pairs[1].planned, 1), pairs[6].planned);
  EXPECT_EQ(Actor_FindLineupCounterpart(&match_fixture::Rows().rows[0][11], 0), nullptr);

  // The screen plans a bench player into away slot 3: only away is stamped.
  planned_rows[1][3] = &match_fixture::Rows().rows[1][10];
  Actor_ApplyPlannedLineupSecond();
  EXPECT_EQ(pairs[8].planned, &match_fixture::Rows().rows[1][10]);
  EXPECT_EQ(Actor_HasLineupChangeTime(1), 0);
  EXPECT_EQ(Actor_HasLineupChangeTime(0), 1);
  // Planning the player already on the floor changes nothing.
  planned_rows[1][3] = nullptr;
  Actor_ApplyPlannedLineup();
  planned_rows[0][0] = pairs[0].on_floor;
  Actor_ApplyPlannedLineupSecond();
  EXPECT_EQ(Actor_HasLineupChangeTime(1), 0);
  EXPECT_EQ(Actor_HasLineupChangeTime(0), 0);
  Actor_SetLineupServices(nullptr);
}

TEST_F(MATCH_TEST, ListingFollowsThePlayersPerSide) {
  Start();
  GameType_SetRuleWord(4, 2);
  Actor_ListLineupPairs();
  const ACTOR_LINEUP_PAIR* pairs = Actor_GetLineupPairs();
  EXPECT_EQ(match_fixture::RowSide(pairs[0].on_floor), 0);
  EXPECT_EQ(match_fixture::RowSide(pairs[1].on_floor), 0);
  EXPECT_EQ(match_fixture::RowSide(pairs[2].on_floor), 1);
  EXPECT_EQ(match_fixture::RowSide(pairs[3].on_floor), 1);
  for (int32_t e = 4; e < 10; ++e) EXPECT_EQ(pairs[e].on_floor, nullptr) << e;
  EXPECT_EQ(Actor_IsOneOnOne(), 0);
  GameType_SetRuleWord(4, 1);
  EXPECT_EQ(Actor_IsOneOnOne(), 1);
}

TEST_F(MATCH_TEST, SideCountersClearTheirWordsOnly) {
  Start();
  static const int32_t plan[2] = {1, 0};
  static const ACTOR_LATE_PLAN_ENTRY entry = {1, 0.0f};
  for (int32_t side = 0; side < 2; ++side) {
    TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
    ASSERT_NE(r, nullptr);
    r->first_half_counter = r->play_clock = r->period_counter23 = r->word24 = 9;
    r->period_counters19_20[0] = r->period_counters19_20[1] = r->words21_22[0] = 9;
    for (int32_t& w : r->timeout_counters) w = 9;
    r->late_game_plan_entry = &entry;
    r->late_game_record = plan;
    r->coach_value = 9.0f;
  }
  Actor_ClearSideCounters();
  Actor_ClearPeriodSideCounters();
  for (int32_t side = 0; side < 2; ++side) {
    const TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
    EXPECT_EQ(r->first_half_counter, 0);
    EXPECT_EQ(r->late_game_plan_entry, nullptr);
    EXPECT_EQ(r->late_game_record, nullptr);
    EXPECT_EQ(r->period_counters19_20[0] + r->period_counters19_20[1] + r->period_counter23, 0);
    for (int32_t w : r->timeout_counters) EXPECT_EQ(w, 0);
    EXPECT_EQ(r->play_clock + r->words21_22[0] + r->word24, 27);
    EXPECT_EQ(r->coach_value, 9.0f);
  }
}

TEST_F(MATCH_TEST, SlotAndOrderCodes) {
  Start();
  GameType_SetRuleWord(4, 5);
  RULES_STATE* rules = Rules_GetState();
  // Every away slot held: a home player keeps its own slot's code.
  for (int32_t slot = 1; slot <= 5; ++slot) {
    const int32_t code[5] = {5, 6, 1, 7, 2};
    EXPECT_EQ(Actor_GetSlotCode(Slot(Home(), slot)), code[slot - 1]);
    EXPECT_EQ(Actor_GetSlotCode(Slot(Away(), slot)), code[slot - 1]);
  }
  // The away slot-2 player is the restart actor: not counted, code 0, and
  // home players take the free slot 2's code.
  rules->restart_actor = Slot(Away(), 2);
  EXPECT_EQ(Actor_GetSlotCode(Slot(Away(), 2)), 0);
  EXPECT_EQ(Actor_GetSlotCode(Slot(Home(), 4)), 6);
  EXPECT_EQ(Actor_GetSlotCode(Slot(Away(), 4)), 7);
  // Order codes: the defence (away) by P - s + 3; the others after D's slot
  // is skipped by P - 2 - s. D is away slot 2 (s 1).
  const int32_t table[9] = {1, 2, 4, 3, 5, 6, 7, 9, 8};
  EXPECT_EQ(Actor_GetOrderCode(Slot(Away(), 2)), 0);
  EXPECT_EQ(Actor_GetOrderCode(Slot(Away(), 1)), table[8]);
  EXPECT_EQ(Actor_GetOrderCode(Slot(Away(), 5)), table[4]);
  EXPECT_EQ(Actor_GetOrderCode(Slot(Home(), 1)), table[3]);  // s 0, not past D
  EXPECT_EQ(Actor_GetOrderCode(Slot(Home(), 3)), table[2]);  // s 2 -> 1
  EXPECT_EQ(Actor_GetOrderCode(Slot(Home(), 5)), table[0]);  // s 4 -> 3
  // While a dead-ball sequence runs toward an inbound, D's opponents (home)
  // compare in place of the defence.
  DEAD_BALL_SEQUENCE* seq = Rules_GetDeadBallSequence();
  seq->is_over = &Rules_DeadBallTimeUp;
  seq->on_end = &Rules_EndDeadBallForInbound;
  EXPECT_EQ(Actor_GetOrderCode(Slot(Home(), 1)), table[8]);
  EXPECT_EQ(Actor_GetOrderCode(Slot(Home(), 5)), table[4]);
  EXPECT_EQ(Actor_GetOrderCode(Slot(Away(), 1)), table[3]);  // s 0, not past D
  EXPECT_EQ(Actor_GetOrderCode(Slot(Away(), 3)), table[2]);  // s 2 -> 1
  Rules_ResetDeadBallSequence();
  rules->restart_actor = nullptr;
}

TEST_F(MATCH_TEST, SwappedStacksHoldAtMinusHundred) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  BEHAVIOR_STACK* sa = a->behavior_stack;
  BEHAVIOR_STACK* sb = b->behavior_stack;
  ASSERT_NE(sa, nullptr);
  ASSERT_NE(sb, nullptr);
  Actor_SwapBehaviorStacks(a, b);
  EXPECT_EQ(a->behavior_stack, sb);
  EXPECT_EQ(b->behavior_stack, sa);
  EXPECT_EQ(sa->event_time, -100.0f);
  EXPECT_EQ(sb->event_time, -100.0f);
  Actor_SwapBehaviorStacks(a, nullptr);
  EXPECT_EQ(a->behavior_stack, sb);
}

}  // namespace team_tendencies_test

namespace team_tendencies_test {

int32_t active = 0;
int32_t flag_words[2] = {};
TEST_F(MATCH_TEST, ScreenRefreshNeedsAnActiveMatch) {
  Start();
  ACTOR_LINEUP_SERVICES s{};
  s.coaching_byte = &TestByte;
  s.match_active = [] { return active; };
  s.side_data_flag = [](int32_t side) { return flag_words[side]; };
  Actor_SetLineupServices(&s);
  ACTOR_TENDENCY_BLOCK* b = Actor_GetTendencyBlock();
  *b = ACTOR_TENDENCY_BLOCK{};
  Actor_RefreshTendenciesFromScreen();
  EXPECT_EQ(b->sides[0].pairs[0].current, 0.0f);
  active = 1;
  flag_words[1] = 1;  // the defence (away) has its flag set
  Actor_RefreshTendenciesFromScreen();
  EXPECT_FLOAT_EQ(b->sides[0].pairs[0].current, 0.01f);
  EXPECT_EQ(b->spare_row[2], 0);
  flag_words[1] = 0;
  Actor_RefreshTendenciesFromScreen();
  EXPECT_EQ(b->spare_row[2], 1);
  active = 0;
  Actor_SetLineupServices(nullptr);
  *b = ACTOR_TENDENCY_BLOCK{};
}

}  // namespace team_tendencies_test
