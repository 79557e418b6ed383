// The users' live counters, their listeners and the scoring runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/live_counters.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace live_counters_test {
namespace {

// Checks the rules' live counters, scoring runs, possession tracking and player status words by
// calling the rules functions and comparing what they return or store. Counter tests build a fake
// user, an actor wired to a controller with a chosen slot, and read the results back by slot.
// Possession tests swap some of the scoring services for ones that walk a made-up event list, set
// before each call. The rules keep their state between calls, so the fixtures reset it around each
// test, and the steps inside a test often build on each other.
struct USER {
  GAME_ACTOR actor{};
  ACTOR_CONTROLLER controller{};
  // The actor points at the controller inside this same object, so a copied USER would still point
  // at the original's controller. Build each one in place and keep it alive while the rules use
  // its actor.
  explicit USER(int32_t slot) {
    controller.user_slot = slot;
    actor.controller = &controller;
  }
};

// One listener call as received. The test's lambdas and its expected list fill it by position, so
// the field order matters.
struct HEARD {
  int32_t kind, slot, counter, amount;
};
// The listeners are lambdas without captures, so they need a list they can reach without holding a
// reference to it.
std::vector<HEARD>& Heard() {
  static std::vector<HEARD> heard;
  return heard;
}

class LiveCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    Rules_ResetLiveCounters();
    Heard().clear();
  }
  void TearDown() override { Rules_ResetLiveCounters(); }
};

TEST_F(LiveCounters, DerivedCountersUseFixedPointValues) {
  USER u(2);
  const struct {
    int32_t counter, amount;
  } adds[] = {{RULES_COUNTER_THREES_MADE, 3}, {RULES_COUNTER_TWOS_MADE, 4}, {RULES_COUNTER_FREE_THROWS_MADE, 5},
              {RULES_COUNTER_THREE_ATTEMPTS, 6}, {RULES_COUNTER_TWO_ATTEMPTS, 9}, {RULES_COUNTER_FREE_THROW_ATTEMPTS, 7},
              {RULES_COUNTER_DEFENSIVE_REBOUNDS, 2}, {RULES_COUNTER_OFFENSIVE_REBOUNDS, 1}};
  for (const auto& a : adds) Rules_AddPlayerGameStat(&u.actor, a.counter, a.amount);
  // Worked from the adds: points 3*3 + 4*2 + 5 = 22, rebounds 2 + 1 = 3, field goals 3 + 4 = 7 of
  // 6 + 9 = 15, so 8 missed, and free throws 7 - 5 = 2 missed. Only points reach ten, hence no
  // double double.
  const struct {
    int32_t counter, value;
  } reads[] = {{RULES_COUNTER_POINTS, 22},           {RULES_COUNTER_REBOUNDS, 3},
               {RULES_COUNTER_FIELD_GOALS_MADE, 7},  {RULES_COUNTER_FIELD_GOAL_ATTEMPTS, 15},
               {RULES_COUNTER_FIELD_GOALS_MISSED, 8}, {RULES_COUNTER_FREE_THROWS_MISSED, 2},
               {RULES_COUNTER_DOUBLE_DOUBLE, 0},     {26, 0}};
  for (const auto& r : reads) EXPECT_EQ(Rules_GetPlayerGameStat(2, r.counter), r.value) << r.counter;
  EXPECT_EQ(Rules_GetPlayerGameStat(3, RULES_COUNTER_POINTS), 0) << "another user's row";
}

// 10 points, 10 rebounds and 9 assists: a double double, no triple double;
// one more assist makes it a triple double.
TEST_F(LiveCounters, DoubleAndTripleDoubleCountCategoriesOfTen) {
  USER u(1);
  Rules_AddPlayerGameStat(&u.actor, RULES_COUNTER_TWOS_MADE, 5);
  Rules_AddPlayerGameStat(&u.actor, RULES_COUNTER_DEFENSIVE_REBOUNDS, 10);
  // Assists are added by slot, the other counters through the actor; both must land in the same
  // row for the categories to be counted together.
  Rules_AddUserAssists(1, 9);
  EXPECT_EQ(Rules_GetPlayerGameStat(1, RULES_COUNTER_DOUBLE_DOUBLE), 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(1, RULES_COUNTER_TRIPLE_DOUBLE), 0);
  Rules_AddUserAssists(1, 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(1, RULES_COUNTER_TRIPLE_DOUBLE), 1);
}

// Two listeners hear every change (computer players too, with slot -1); a
// third is refused. A subtraction beyond the counter is heard but changes
// nothing; a clear is heard with amount 0.
TEST_F(LiveCounters, ListenersHearEveryChangeAndAThirdIsRefused) {
  auto first = [](int32_t k, int32_t s, int32_t c, int32_t a, GAME_ACTOR*) { Heard().push_back({k, s, c, a}); };
  // Adding 10 to the kind tells the second listener's entries from the first's in the shared list.
  auto second = [](int32_t k, int32_t s, int32_t c, int32_t a, GAME_ACTOR*) { Heard().push_back({k + 10, s, c, a}); };
  auto third = [](int32_t, int32_t, int32_t, int32_t, GAME_ACTOR*) { ADD_FAILURE() << "a third listener heard"; };
  // Registering returns 1 when the listener is taken and 0 when it is refused.
  EXPECT_EQ(Rules_RegisterCounterListener(first), 1);
  EXPECT_EQ(Rules_RegisterCounterListener(second), 1);
  EXPECT_EQ(Rules_RegisterCounterListener(third), 0);
  USER u(4), computer(-1);
  Rules_AddPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS, 2);
  Rules_SubtractPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS, 3);
  EXPECT_EQ(Rules_GetPlayerGameStat(4, RULES_COUNTER_BLOCKS), 2) << "more than it holds: unchanged";
  Rules_SubtractPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS, 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(4, RULES_COUNTER_BLOCKS), 1);
  Rules_ClearPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS);
  EXPECT_EQ(Rules_GetPlayerGameStat(4, RULES_COUNTER_BLOCKS), 0);
  // Slot -1 must reach the listeners but never serve as a row index, so the loop below looks for a
  // stray steal in each user row.
  Rules_AddPlayerGameStat(&computer.actor, RULES_COUNTER_STEALS, 1);
  for (int32_t slot = 0; slot < RULES_USER_COUNTER_ROWS; ++slot)
    EXPECT_EQ(Rules_GetPlayerGameStat(slot, RULES_COUNTER_STEALS), 0) << "a computer player has no row";
  // Each change gives two entries, first listener then second. Kinds 1, 2 and 3 are add, subtract
  // and clear; counter 3 is blocks and 4 is steals. The refused subtraction still reports its full
  // amount of 3, and five changes make ten entries.
  const std::vector<HEARD> want = {{1, 4, 3, 2}, {11, 4, 3, 2}, {2, 4, 3, 3}, {12, 4, 3, 3}, {2, 4, 3, 1},
                                   {12, 4, 3, 1}, {3, 4, 3, 0}, {13, 4, 3, 0}, {1, -1, 4, 1}, {11, -1, 4, 1}};
  // A size mismatch must end the test here, since the loop indexes both lists by the expected
  // size.
  ASSERT_EQ(Heard().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(Heard()[i].kind, want[i].kind) << i;
    EXPECT_EQ(Heard()[i].slot, want[i].slot) << i;
    EXPECT_EQ(Heard()[i].counter, want[i].counter) << i;
    EXPECT_EQ(Heard()[i].amount, want[i].amount) << i;
  }
}

// An assisting control flag takes the player out of the users' counters.
TEST_F(LiveCounters, AControlFlagMakesThePlayerEarnNothing) {
  USER u(0);
  // Either flag is enough by itself. Slot 0 is a real user, so the -1 can't be confused with it.
  for (uint32_t flag : {0x8000u, 0x200000u}) {
    u.controller.assist_flags = flag;
    EXPECT_EQ(Rules_GetControllingUserSlot(&u.actor), -1) << flag;
  }
  u.controller.assist_flags = 0;
  EXPECT_EQ(Rules_GetControllingUserSlot(&u.actor), 0);
}

// Home 5, away 2, home 3: home's values 3, 3, then 8 from index 2 on;
// away's 0, 0, 0, then 2 from index 3 on.
TEST_F(LiveCounters, ScoringRunsCountPointsWhileTheOtherSideScoredAtMostN) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  // After home's 5 and away's 2, home holds 0 at indexes 0 and 1, because 2 is more than those
  // allow, and 5 from index 2 on. Home's 3 then gives 3, 3, 8 and so on, and wipes away's 2 at
  // indexes 0 to 2.
  Rules_AddScoringRun(home, 5);
  Rules_AddScoringRun(away, 2);
  Rules_AddScoringRun(home, 3);
  Rules_AddScoringRun(away, 0);  // no points: nothing
  const int32_t want_home[] = {3, 3, 8, 8, 8, 8, 8, 8, 8, 8};
  const int32_t want_away[] = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2};
  for (int32_t n = 0; n < RULES_SCORING_RUN_VALUES; ++n) {
    EXPECT_EQ(Rules_GetScoringRunValues(0)[n], want_home[n]) << n;
    EXPECT_EQ(Rules_GetScoringRunValues(1)[n], want_away[n]) << n;
  }
  // Starting from -1 shows that the calls really write their outputs.
  int32_t points = -1, index = -1;
  EXPECT_EQ(Rules_GetBestRun8(home, &points, &index, nullptr), 0) << "8 at index 2 needs 10";
  // The current run is the value at index 0, home's points since away last scored, not the larger
  // 8 further on.
  Rules_GetRunNow(home, &points, nullptr);
  EXPECT_EQ(points, 3);
}

// Index n qualifies with at least 8 + n points, and the highest value wins. With 9, 9, 9 indexes 0
// and 1 both qualify and the lower one is kept; with 9, 9, 12 index 2 passes its 10 and wins.
TEST_F(LiveCounters, TheBestRunNeedsEightPlusItsIndex) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const struct {
    int32_t values[3];
    int32_t points, index;
  } cases[] = {{{7, 7, 7}, 0, 0}, {{8, 8, 8}, 8, 0}, {{9, 9, 12}, 12, 2}, {{9, 9, 9}, 9, 0}};
  for (const auto& c : cases) {
    Rules_ResetLiveCounters();
    // The returned pointer is the rules' own storage, so the values can be set directly without
    // playing out a run.
    int32_t* v = Rules_GetScoringRunValues(0);
    for (int32_t n = 0; n < 3; ++n) v[n] = c.values[n];
    // The time encodes the index, so a start taken from the wrong one would show. When no run
    // qualifies, points and index are 0 and the start still comes from index 0.
    Rules_GetScoringRunStartTimes(0)[c.index] = 40.0f + static_cast<float>(c.index);
    int32_t points = -1, index = -1;
    float start = -1.0f;
    Rules_GetBestRun8(home, &points, &index, &start);
    EXPECT_EQ(points, c.points) << c.values[0];
    EXPECT_EQ(index, c.index) << c.values[0];
    EXPECT_EQ(start, 40.0f + static_cast<float>(c.index));
  }
}

// A made-up director-event history, newest last, handed to the rules
// through the scoring services' walk.
struct EVENT {
  int32_t id;
  float time;
  // Read only for free throw events; a basket is known by its id and leaves this at 0.
  int32_t made;
};
// The rules receive these numbers unchanged through Replay_GetEventId, so they must equal the ids
// the rules look for.
enum : int32_t { MADE = 3, SHOT = 6, INBOUND = 21, FT1 = 23, FT2 = 24, CHANGE = 33, PERIOD = 50 };
// Event handles are addresses inside this vector, so it must not change while the rules are
// walking it.
std::vector<EVENT>& History() {
  static std::vector<EVENT> events;
  return events;
}
float& HistoryClock() {
  static float clock = 0.0f;
  return clock;
}
// The handle is really an EVENT address. A service that receives one must turn it back with Of,
// because reading it as a DIRECTOR_EVENT would see the wrong layout.
const DIRECTOR_EVENT* Node(size_t i) { return reinterpret_cast<const DIRECTOR_EVENT*>(&History()[i]); }
const EVENT& Of(const DIRECTOR_EVENT* n) { return *reinterpret_cast<const EVENT*>(n); }

class PossessionHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = *Rules_GetScoringServices();
    // Starting from a full copy leaves the services not replaced below as they were.
    RULES_SCORING_SERVICES sv = saved_;
    sv.Replay_GetNewestEvent = []() { return History().empty() ? nullptr : Node(History().size() - 1); };
    sv.Replay_GetOlderEvent = [](const DIRECTOR_EVENT* n) {
      // The distance from the vector's start gives the event's position; position 0 is the oldest
      // event and ends the walk with null.
      const size_t i = static_cast<size_t>(&Of(n) - History().data());
      return i == 0 ? nullptr : Node(i - 1);
    };
    sv.Replay_GetEventId = [](const DIRECTOR_EVENT* n) { return Of(n).id; };
    sv.Replay_GetEventGameTime = [](const DIRECTOR_EVENT* n) { return Of(n).time; };
    sv.Replay_IsFreeThrowEventMade = [](const DIRECTOR_EVENT* n) { return Of(n).made; };
    sv.Replay_GetEventClock = []() { return HistoryClock(); };
    Rules_SetScoringServices(&sv);
    History().clear();
    HistoryClock() = 0.0f;
    Rules_ClearTeamSummary(Rules_GetTeamSummary(0));
    GameMode_SetPlayType(0);
  }
  void TearDown() override {
    Rules_SetScoringServices(&saved_);
    History().clear();
    Rules_ClearTeamSummary(Rules_GetTeamSummary(0));
    GameMode_SetPlayType(0);
    // The streak test leaves the option at 4, so it is put back for later tests.
    GameMode_SetPlayTypeOption(0);
  }
  RULES_SCORING_SERVICES saved_{};
};

// The inbound is used only if a basket lies between the two latest changes: change 4, basket 8,
// inbound 9, change 10 starts at 9. Move the basket to 2, before the earlier change, and the start
// is 10. The period start bounds the walk, so a change at 3 is ignored when the period began at 5.
TEST_F(PossessionHistory, ThePossessionStartsAtTheLatestChangeOrTheInboundAfterABasket) {
  const struct {
    const char* what;
    std::vector<EVENT> events;
    float start;
  } cases[] = {
      {"no history", {}, 0.0f},
      {"the period start alone", {{PERIOD, 5.0f, 0}}, 5.0f},
      {"a change older than the period start", {{CHANGE, 3.0f, 0}, {PERIOD, 5.0f, 0}}, 5.0f},
      {"the latest change", {{CHANGE, 4.0f, 0}, {CHANGE, 10.0f, 0}}, 10.0f},
      {"a basket between the changes: the inbound",
       {{CHANGE, 4.0f, 0}, {MADE, 8.0f, 0}, {INBOUND, 9.0f, 0}, {CHANGE, 10.0f, 0}}, 9.0f},
      {"a basket but no inbound", {{CHANGE, 4.0f, 0}, {MADE, 8.0f, 0}, {CHANGE, 10.0f, 0}}, 10.0f},
      {"the basket before the earlier change", {{MADE, 2.0f, 0}, {CHANGE, 4.0f, 0}, {INBOUND, 9.0f, 0}, {CHANGE, 10.0f, 0}},
       10.0f},
      {"a first change after a basket", {{MADE, 2.0f, 0}, {INBOUND, 3.0f, 0}, {CHANGE, 10.0f, 0}}, 10.0f},
  };
  for (const auto& c : cases) {
    History() = c.events;
    EXPECT_FLOAT_EQ(Rules_GetPossessionStartTime(), c.start) << c.what;
  }
}

// A make 0.005 after the change still counts as at the change and is rejected, so the comparison
// has a small margin. In the last case a miss at 12 is newer than a make at 11, and the search
// must go on past the miss to find it.
TEST_F(PossessionHistory, AFreeThrowCountsOnlyWhenMadeAfterThePossessionStart) {
  const struct {
    const char* what;
    std::vector<EVENT> events;
    int32_t found;
  } cases[] = {
      {"none", {{CHANGE, 10.0f, 0}}, 0},
      {"the first made", {{CHANGE, 10.0f, 0}, {FT1, 12.0f, 1}}, 1},
      {"the first missed, no second", {{CHANGE, 10.0f, 0}, {FT1, 12.0f, 0}}, 0},
      {"the second made", {{CHANGE, 10.0f, 0}, {FT1, 12.0f, 0}, {FT2, 12.0f, 1}}, 1},
      {"made at the change itself", {{CHANGE, 10.0f, 0}, {FT1, 10.005f, 1}}, 0},
      {"made in the possession before", {{FT1, 6.0f, 1}, {CHANGE, 10.0f, 0}}, 0},
      {"an older miss behind a newer make", {{CHANGE, 10.0f, 0}, {FT1, 11.0f, 1}, {FT1, 12.0f, 0}}, 1},
  };
  for (const auto& c : cases) {
    History() = c.events;
    EXPECT_EQ(Rules_HasFreeThrowInPossession(), c.found) << c.what;
  }
}

// A basket or a made free throw counts a scoring possession, a possession
// without one a stop; each sets the other streak back to 0; a short one
// without a shot counts nothing.
TEST_F(PossessionHistory, PossessionsCountScoringAndStopStreaks) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const RULES_TEAM_SUMMARY* sum = Rules_GetTeamSummary(0);
  // The steps share one summary, so their order matters. The clock minus the possession start
  // gives the length: 41.5 - 40 = 1.5 without a shot leaves 2 and 0 alone, while 61 - 60 = 1 with
  // a shot raises the stops to 2. The basket at 38 belongs to the possession before 40 and doesn't
  // prevent a stop.
  const struct {
    const char* what;
    std::vector<EVENT> events;
    float clock;
    // Passed to the count; with 0 a made free throw is not considered, so the same history turns
    // from a score into a stop.
    int32_t free_throw;
    int32_t scoring, stop;  // after the step
  } steps[] = {
      {"a basket", {{CHANGE, 10.0f, 0}, {SHOT, 15.0f, 0}, {MADE, 16.0f, 0}}, 16.0f, 1, 1, 0},
      {"another", {{CHANGE, 20.0f, 0}, {MADE, 30.0f, 0}}, 30.0f, 1, 2, 0},
      {"a short one without a shot", {{CHANGE, 40.0f, 0}}, 41.5f, 1, 2, 0},
      {"a stop", {{MADE, 38.0f, 0}, {CHANGE, 40.0f, 0}}, 50.0f, 1, 0, 1},
      {"a short one with a shot", {{CHANGE, 60.0f, 0}, {SHOT, 60.5f, 0}}, 61.0f, 1, 0, 2},
      {"a made free throw", {{CHANGE, 70.0f, 0}, {FT1, 75.0f, 1}}, 75.0f, 1, 1, 0},
      {"the same without the flag", {{CHANGE, 70.0f, 0}, {FT1, 75.0f, 1}}, 75.0f, 0, 0, 1},
  };
  for (const auto& s : steps) {
    History() = s.events;
    HistoryClock() = s.clock;
    Rules_CountPossessionStreaks(home, s.free_throw);
    EXPECT_EQ(sum->scoring_streak, s.scoring) << s.what;
    EXPECT_EQ(sum->stop_streak, s.stop) << s.what;
  }
  // Practice play type 3 counts only with options 1, 2 and 4.
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(3);
  // History and clock are still those of the last step, which counts as a stop without the flag,
  // so each call that is let through adds exactly one.
  Rules_CountPossessionStreaks(home, 0);
  EXPECT_EQ(sum->stop_streak, 1) << "option 3";
  GameMode_SetPlayTypeOption(4);
  Rules_CountPossessionStreaks(home, 0);
  EXPECT_EQ(sum->stop_streak, 2) << "option 4";
  // A record that is neither team's has no summary.
  TEAM_GAME_RECORD stranger{};
  Rules_CountPossessionStreaks(&stranger, 0);
  EXPECT_EQ(sum->stop_streak, 2);
}

// The game start's per-player reset gives every match player the status
// word 2; a later reset brings a changed word back and clears its float.
class STATUS_WORDS : public match_fixture::GAME_START_TEST {};

TEST_F(STATUS_WORDS, TheGameStartGivesEveryPlayerTheDefaultWord) {
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  // A value other than the default shows that the game start wrote the word, not that it was
  // already there.
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) states[i].status_word = 7;
  Player_StartGame(1);
  // Counting the players keeps the loop from passing when the walk finds nobody.
  int32_t players = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Rules_GetPlayerStatusWord(s->player), RULES_STATUS_WORD_DEFAULT);
    ++players;
  }
  EXPECT_EQ(players, 10);
  PLAYER_GAME_STATE* first = Player_GetActorGameState(Actor_GetFirstPlayer());
  first->status_word = 5;
  first->status_value = 1.5f;
  EXPECT_EQ(Rules_GetPlayerStatusWord(first->player), 5);
  Rules_ResetPlayerStatusWords();
  EXPECT_EQ(Rules_GetPlayerStatusWord(first->player), RULES_STATUS_WORD_DEFAULT);
  EXPECT_EQ(first->status_value, 0.0f);
  // A null player reads as the default word.
  EXPECT_EQ(Rules_GetPlayerStatusWord(nullptr), RULES_STATUS_WORD_DEFAULT);
}

}  // namespace
}  // namespace live_counters_test
