// Each side's excitement over a started match: the curves, the late-game
// overrides, the play-type-6 value, the decided game; and the scoring-run
// tracker fed basket by basket, against a model of the live runs.
#include "presentation/hud/team_excitement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "camera/core/camera_lens.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/hud/scoring_runs.h"
#include "presentation/replay/director_events.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "tests/support/match_fixture.h"
#include "tests/support/replay_fixture.h"

namespace team_excitement_test {

using match_fixture::SetClock;
using match_fixture::SetMargin;

// Puts known home and away teams behind the schedule services of a started match. The two index
// orders differ: excitement side 0 is the away side and side 1 the home side, while
// Player_GetTeamGameRecord(0) is the home side's record.
class Excitement : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    // The services are copied whole and only three entries replaced, so the others keep working
    // and TearDown can put the originals back.
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Copies()[0]; };
    s.get_away_game_team = [] { return &Copies()[1]; };
    RosterData_SetScheduleServices(&s);
    Start();
    GameMode_SetPlayType(0);
    Presentation_ResetExcitement();
    Presentation_ResetRunTracker();
  }
  void TearDown() override {
    Presentation_ClearExcitement();
    Presentation_ResetRunTracker();
    GameMode_SetPlayType(0);
    RosterData_SetScheduleServices(&saved_);
    Rules_ResetState();
    MATCH_TEST::TearDown();
  }
  // Function-local statics, because the service lambdas capture nothing and the addresses must
  // stay the same between calls. Copies()[0] is the home team and Copies()[1] the away team; the
  // teams are told apart by address, not content.
  static TEAMDATA* Copies() {
    static TEAMDATA copies[2] = {};
    return copies;
  }
  static void Frame() { Presentation_UpdateExcitement(1.0f / 60.0f); }
  SCHEDULE_SERVICES saved_ = {};
};

TEST(ExcitementCurves, TheMarginCurveBandsAndThePeriodCurvesRiseTowardsTheEnd) {
  struct CASE {
    int32_t margin;
    float value;
  };
  for (const CASE& c : {CASE{25, 0.4f}, CASE{20, 0.4f}, CASE{3, 1.0f}, CASE{2, 1.0f}, CASE{-3, 1.0f}, CASE{-13, 0.0f},
                        CASE{-22, -1.0f}, CASE{-30, -1.0f}})
    EXPECT_FLOAT_EQ(Presentation_EvaluateMarginCurve(c.margin), c.value) << c.margin;
  // Between the flat bands the curve is eased: a lead of 8 lies 12 of the 17 points from 20 down
  // to 3, and a deficit of 8 lies 5 of the 10 points from -3 to -13.
  EXPECT_FLOAT_EQ(Presentation_EvaluateMarginCurve(8), 0.4f + 0.6f * Camera_Ease(4, 12.0f / 17.0f));
  EXPECT_FLOAT_EQ(Presentation_EvaluateMarginCurve(-8), 1.0f - Camera_Ease(3, 0.5f));
  // From -13 (0.0) to -22 (-1.0) is nine points; -17 is four of them down, and -4/9 equals -0.5 +
  // 1/18.
  EXPECT_FLOAT_EQ(Presentation_EvaluateMarginCurve(-17), -0.5f + 1.0f / 18.0f);
  // The second argument is the part of the period still left, so 0 is its end. As it grows the
  // value may stay level but must not rise.
  for (int32_t curve = 0; curve < 5; ++curve) {
    float before = Presentation_EvaluatePeriodCurve(curve, 0.0f);
    for (float f = 0.05f; f <= 1.0f; f += 0.05f) {
      const float v = Presentation_EvaluatePeriodCurve(curve, f);
      EXPECT_LE(v, before) << curve << " at " << f;
      before = v;
    }
  }
  EXPECT_FLOAT_EQ(Presentation_EvaluatePeriodCurve(3, 0.0f), 1.0f) << "the last seconds of the fourth";
}

TEST_F(Excitement, ATieLateInTheFourthWithTheHomeBallIsLevelThreeUntilTheOtherSideRaisesAnEvent) {
  SetClock(4, 10.0f);
  SetMargin(0);
  GameType_SetState(10);
  // Record 0 is the home side's, so the home side has the ball here.
  Rules_GetState()->offence = Player_GetTeamGameRecord(0);
  Frame();
  EXPECT_EQ(Presentation_GetExcitementLevel(0), 3);
  EXPECT_EQ(Presentation_GetExcitementLevel(1), 3);
  EXPECT_EQ(Presentation_GetExcitementFraction(1), 1.0f);
  // Row 0's own columns are the raising side's: raised for side 1 its flag
  // differs from side 0's, and the override drops to 2 for the event.
  Presentation_StartExcitementEvent(0, 1);
  // Read without a new Frame: the running event changes the level at the moment it is asked for.
  EXPECT_EQ(Presentation_GetExcitementLevel(0), 2);
  // Seven seconds of frames stay inside the event's 8 s; the two more below bring the total to
  // nine and pass its end.
  for (int32_t i = 0; i < 60 * 7; ++i) Frame();
  EXPECT_EQ(Presentation_GetExcitementLevel(1), 2) << "held while the event runs";
  for (int32_t i = 0; i < 60 * 2; ++i) Frame();
  EXPECT_EQ(Presentation_GetExcitementLevel(1), 3) << "back to 3 once it has run its 8 s";
  // The away side with the ball: no override, the sides' own levels.
  Rules_GetState()->offence = Player_GetTeamGameRecord(1);
  Frame();
  EXPECT_NE(Presentation_GetExcitementLevel(0), 3);
}

TEST_F(Excitement, ALeadOfNineWithNineteenSecondsLeftInStateNineIsLevelFive) {
  SetClock(4, 19.0f);
  SetMargin(-9);  // team one (the away side) by 9
  GameType_SetState(9);
  Frame();
  EXPECT_EQ(Presentation_GetExcitementLevel(0), 5);
  EXPECT_EQ(Presentation_GetExcitementLevel(1), 5);
  // Two seconds more on the clock with the same margin and state is enough to lose the override,
  // so each side is judged by itself again and the home side, nine behind, drops.
  SetClock(4, 21.0f);
  Frame();
  EXPECT_EQ(Presentation_GetExcitementLevel(1), 1) << "only under 20 s; the blown-out side sinks to level 1";
}

TEST_F(Excitement, PlayTypeSixTakesPointThreeForTimeAndMargin) {
  GameMode_SetPlayType(6);
  SetClock(2, 300.0f);
  SetMargin(15);
  Frame();
  // Time and margin both count as 0.3, so h is (0.24 + 0.06) * 0.9, about 0.27. Level 4 spans 0.2
  // to 0.5, which makes the fraction about 0.07 / 0.3 = 0.23. The comparison below is exact, so
  // the odd constant 0.19999999f and the order of the operations must be kept. A margin of 15
  // would otherwise set the sides apart.
  const float h = (0.3f * 0.8f + 0.3f * 0.19999999f) * 0.9f;
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(Presentation_GetExcitementLevel(side), 4);
    EXPECT_EQ(Presentation_GetExcitementFraction(side), (h - 0.2f) / (0.5f - 0.2f)) << side;
  }
}

TEST_F(Excitement, ADecidedGameGivesTheLeaderFiveAndTheOtherOne) {
  SetClock(4, 0.0f);
  Frame();
  // The columns are the home margin, then side 0 (away), then side 1 (home). At -6 the away side
  // leads and gets 5; a level score gives the 5 to the home side.
  for (const auto& [home_margin, away_level, home_level] :
       {std::tuple{-6, 5, 1}, std::tuple{6, 1, 5}, std::tuple{0, 1, 5}}) {
    SetMargin(home_margin);
    // Set after the last Frame and read at once, so the decided game has to take effect in the
    // getters, not in the update.
    Rules_GetGameFlow()->ending = 1;
    EXPECT_EQ(Presentation_GetExcitementLevel(0), away_level) << home_margin;
    EXPECT_EQ(Presentation_GetExcitementLevel(1), home_level) << home_margin;
    EXPECT_EQ(Presentation_GetExcitementFraction(0), 1.0f);
    Rules_GetGameFlow()->ending = 0;
  }
}

// A random walk that checks ranges only, not particular values. The fixed seed keeps the
// generator's sequence the same from run to run, and the fifth period takes the walk past the
// fourth.
TEST_F(Excitement, TheLevelStaysInRangeThroughAGameOfBasketsEventsAndClocks) {
  std::mt19937 random(7);
  int32_t home = 0;
  for (int32_t period = 1; period <= 5; ++period) {
    for (float clock = 720.0f; clock > 0.0f; clock -= 6.0f) {
      SetClock(period, clock);
      // Moves the home margin by -3 to +3 each step; it is not bounded, so large leads can build
      // up.
      home += static_cast<int32_t>(random() % 7) - 3;
      SetMargin(home);
      GameType_SetState(8 + static_cast<int32_t>(random() % 5));
      Rules_GetState()->offence = Player_GetTeamGameRecord(static_cast<int32_t>(random() % 2));
      if (random() % 10 == 0) Presentation_StartExcitementEvent(static_cast<int32_t>(random() % 7), random() % 2);
      Frame();
      for (int32_t side = 0; side < 2; ++side) {
        const int32_t level = Presentation_GetExcitementLevel(side);
        EXPECT_TRUE(level == 0 || level == 1 || (level >= 2 && level <= 6)) << level;
        const float f = Presentation_GetExcitementFraction(side);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
      }
    }
  }
}

// ------------------------------------------------------------ scoring runs

class Runs : public Excitement {
 protected:
  struct BASKET {
    int32_t team;  // 0 away, 1 home
    int32_t points;
  };
  // A basket: its points into the box score first (the rules count them
  // before the presentation hears), then the tracker, at event time t.
  void Score(const BASKET& b, float t) {
    // Points are kept as away, home, and the margin passed on is home minus away. The fixture is
    // built anew for each test, so both start at 0.
    score_[b.team] += b.points;
    SetMargin(score_[1] - score_[0]);
    Replay_SetEventClock(t);
    // The tracker gets no points argument. A single point is marked by the free-throw flag, a
    // three by the ball's 0x400 bit, and a two by neither.
    Rules_GetState()->free_throw_in_flight = b.points == 1 ? 1 : 0;
    ball_.flags = b.points == 3 ? 0x400u : 0u;
    // Baskets number the home side 1, but its game record is 0, hence the swap.
    Presentation_OnBasketForRuns(Player_GetTeamGameRecord(b.team == 1 ? 0 : 1), &ball_);
    // Cleared again so that the flag covers just this one call.
    Rules_GetState()->free_throw_in_flight = 0;
  }
  static std::string Sequence(const std::vector<BASKET>& baskets) {
    std::string s;
    for (const BASKET& b : baskets) s += std::to_string(b.team) + ":" + std::to_string(b.points) + " ";
    return s;
  }
  int32_t score_[2] = {};
  GAME_BALL ball_{};
};

// The home baskets fall at 11, 21, 31, 51, 61 and 71, with the away two at 41. Slot 2 lets the
// opponent have two points, so that basket does not end the run: 2 + 2 + 2 + 2 + 1 is 9 points
// from four baskets, and the last three makes 12 from five.
TEST_F(Runs, TwelveToTwoSitsInSlotTwoAndIsRecordedOnceItHasThreeBaskets) {
  SetClock(1, 700.0f);
  float t = 1.0f;
  for (int32_t i = 0; i < 3; ++i) Score({1, 2}, t += 10.0f);
  Score({0, 2}, t += 10.0f);
  Score({1, 2}, t += 10.0f);
  Score({1, 1}, t += 10.0f);  // a free throw: a point, not a basket
  // Held by reference, so the checks after the next basket see the tracker's updated values. The
  // first index is 1 for the home side.
  const PRESENTATION_LIVE_RUN& slot = Presentation_GetRunTracker()->live[1][2];
  EXPECT_EQ(slot.points, 9);
  EXPECT_EQ(slot.baskets, 4);
  Score({1, 3}, t += 10.0f);
  EXPECT_EQ(slot.points, 12);
  EXPECT_EQ(slot.baskets, 5);
  const PRESENTATION_BEST_RUN& best = Presentation_GetRunTracker()->best[1][2];
  EXPECT_EQ(best.points, 12);
  EXPECT_EQ(best.start, 11.0f);
  EXPECT_EQ(best.end, t);
  EXPECT_EQ(best.margin_at_start, 0);
  // The lead is the run's 12 points less the opponent's 2.
  EXPECT_EQ(best.lead, 10);

  PRESENTATION_CURRENT_RUN run{};
  ASSERT_EQ(Presentation_GetCurrentRun(&Copies()[0], &run), 1);
  EXPECT_EQ(run.slot, 2) << "12 - 2 beats slot 0's 6 - 0";
  EXPECT_EQ(run.points, 12);
  EXPECT_EQ(run.ongoing, 1);
  EXPECT_EQ(run.start_unit, 1);
  EXPECT_EQ(Presentation_IsTeamOnRun(&Copies()[0]), 1);
  EXPECT_EQ(Presentation_IsTeamOnRun(&Copies()[1]), 0);
  EXPECT_EQ(Presentation_GetCurrentRun(&Copies()[1], &run), 0);
  // A failed lookup overwrites the points with -1 instead of leaving the earlier 12 behind.
  EXPECT_EQ(run.points, -1);
  TEAMDATA stranger{};
  EXPECT_EQ(Presentation_GetCurrentRun(&stranger, &run), 0);
  // Long after it ended it is no longer current.
  Replay_SetEventClock(t + 1.5f * 720.0f + 1.0f);
  EXPECT_EQ(Presentation_IsTeamOnRun(&Copies()[0]), 0);
  EXPECT_EQ(Presentation_GetCurrentRun(&Copies()[0], &run), 0);
}

// The live runs against a model: slot k of a team is its scoring since the
// earliest moment after which the opponent scored k points or fewer.
TEST_F(Runs, RandomisedBasketsKeepTheLiveSlotsOfTheModel) {
  SetClock(1, 700.0f);
  std::mt19937 random(11);
  for (int32_t game = 0; game < 20; ++game) {
    // Tracker and score must be cleared together; a score left over would give the new game a
    // wrong margin at its start.
    Presentation_ResetRunTracker();
    score_[0] = score_[1] = 0;
    std::vector<BASKET> baskets;
    float t = 0.0f;
    for (int32_t n = 0; n < 40; ++n) {
      // Members in braces are evaluated left to right, so the team is drawn before the points,
      // which run from 1 to 3.
      const BASKET b{static_cast<int32_t>(random() % 2), 1 + static_cast<int32_t>(random() % 3)};
      baskets.push_back(b);
      Score(b, t += 5.0f);
      for (int32_t team = 0; team < 2; ++team) {
        for (int32_t k = 0; k < PRESENTATION_RUN_SLOTS; ++k) {
          // The opponent's points after cut i (before basket i).
          int32_t cut = -1;
          // Finds the earliest cut after which the opponent has k points or fewer. For 1:2 0:3 1:2
          // and team 1, slot 2 must cut after the three and holds 2 points, while slot 3 keeps
          // everything and holds 4. The cut past the last basket leaves the opponent 0, so one is
          // found for every slot.
          for (size_t i = 0; i <= baskets.size() && cut < 0; ++i) {
            int32_t opponent = 0;
            for (size_t j = i; j < baskets.size(); ++j)
              if (baskets[j].team != team) opponent += baskets[j].points;
            if (opponent <= k) cut = static_cast<int32_t>(i);
          }
          int32_t points = 0, worth = 0;
          for (size_t j = cut < 0 ? baskets.size() : static_cast<size_t>(cut); j < baskets.size(); ++j) {
            if (baskets[j].team != team) continue;
            points += baskets[j].points;
            // Free throws add to the points but not to the basket count.
            worth += baskets[j].points > 1 ? 1 : 0;
          }
          const PRESENTATION_LIVE_RUN& live = Presentation_GetRunTracker()->live[team][k];
          ASSERT_EQ(live.points, points)
              << game << " " << n << " team " << team << " slot " << k << " " << Sequence(baskets);
          ASSERT_EQ(live.baskets, worth) << game << " " << n << " team " << team << " slot " << k;
        }
      }
      for (int32_t team = 0; team < 2; ++team)
        for (int32_t k = 0; k < PRESENTATION_RUN_SLOTS; ++k) {
          const PRESENTATION_BEST_RUN& best = Presentation_GetRunTracker()->best[team][k];
          // No points means that no run has been recorded for this slot yet, so the limits below
          // do not apply.
          if (best.points == 0) continue;
          EXPECT_GE(best.baskets, 3);
          // The slot number is the most the opponent may have scored, so even then the run is six
          // ahead: slot 2 needs at least 8 points.
          EXPECT_GE(best.points - k, 6);
          EXPECT_GT(best.lead, 0);
        }
    }
  }
}

}  // namespace team_excitement_test

// ------------------------------------------------------------ story tests

namespace team_excitement_test {

// Plays a match whose home team is a made-up TEAMDATA listing the fixture's own player rows.
// Box-score entries made through the actors therefore count for that team's players, and a story's
// player can be checked by row address.
class Stories : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    StartReplayMatch();
    Rules_StartBoxScores();
    team_ = static_cast<TEAMDATA*>(Window_AllocPages(sizeof(TEAMDATA), 1));
    ASSERT_NE(team_, nullptr);
    *team_ = TEAMDATA{};
    for (int32_t i = 0; i < match_fixture::kSideRows; ++i) team_->players[i] = &replay_fixture::Rows().rows[0][i];
    team_->player_count = match_fixture::kSideRows;
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return team_; };
    RosterData_SetScheduleServices(&s);
  }
  void TearDown() override {
    // The services go back first, because the replaced home-team getter returns team_, which is
    // freed next.
    RosterData_SetScheduleServices(&saved_);
    Window_FreePages(team_, sizeof(TEAMDATA));
    team_ = nullptr;
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  // The home actor holding list place i (0-4 start, 5 on the bench).
  static GAME_ACTOR* Player(int32_t i) {
    const PLAYERDATA* row = &replay_fixture::Rows().rows[0][i];
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (Actor_GetPlayerRow(a) == row) return a;
    for (GAME_ACTOR* a = Home()->first_bench; a; a = Actor_GetNextTeammate(a))
      if (Actor_GetPlayerRow(a) == row) return a;
    ADD_FAILURE() << "no actor holds place " << i;
    return nullptr;
  }
  static void Baskets(int32_t i, int32_t made) {
    for (int32_t k = 0; k < made; ++k) Rules_RecordFieldGoal(Player(i), nullptr);
  }
  static void Turnovers(int32_t i, int32_t n) {
    for (int32_t k = 0; k < n; ++k) Rules_RecordTurnover(Player(i));
  }
  // Static because the home-team lambda captures nothing and can only reach the team this way.
  static TEAMDATA* team_;
  SCHEDULE_SERVICES saved_ = {};
};
TEAMDATA* Stories::team_ = nullptr;

TEST_F(Stories, AGoToScorerAndABenchScorerAreTheFirstInListOrderWithinTheirTurnoverLimits) {
  const PLAYERDATA* player = nullptr;
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 4, &player), 0) << "no points yet";
  // Ten baskets in all make 20 points. Place 0 comes first in the list, but his 6 points are too
  // few for story 4, so place 2 with half the points is named; story 3 names place 6 with a fifth
  // of them.
  Baskets(2, 5);  // 10 of 20
  Baskets(0, 3);
  Baskets(6, 2);  // a bench player: 4 of 20
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 4, &player), 1);
  EXPECT_EQ(player, &replay_fixture::Rows().rows[0][2]);
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 3, &player), 1);
  EXPECT_EQ(player, &replay_fixture::Rows().rows[0][6]);
  Turnovers(2, 7);
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 4, &player), 0) << "7 turnovers";
  // A story that fails clears the player named by the call before.
  EXPECT_EQ(player, nullptr);
  Turnovers(6, 6);
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 3, &player), 0) << "6 turnovers off the bench";
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 0, &player), 0);
  EXPECT_EQ(Presentation_TestStoryOfTeam(nullptr, 4, &player), 0);
  EXPECT_EQ(Presentation_TestTeamStory(4), 0) << "the subject team, the home team of a level game, has none either";
}

// Each step changes one condition: a second bench scorer, then the share of rebounds, then the
// share of points. The null last argument shows that the player is optional.
TEST_F(Stories, BenchProductionNeedsTwoBenchScorersOfEightAndTheirShare) {
  Baskets(0, 5);  // starters 10
  Baskets(5, 4);  // bench 8
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 2, nullptr), 0) << "one bench player of eight";
  Baskets(7, 4);  // bench 16 of 26: 0.62
  // With three rebounds, all by a starter, the bench has none; its single one below makes a
  // quarter, which is enough.
  for (int32_t k = 0; k < 3; ++k) Rules_RecordDefensiveRebound(Player(1));
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 2, nullptr), 0) << "none of the rebounds off the bench";
  Rules_RecordDefensiveRebound(Player(8));
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 2, nullptr), 1) << "one of four";
  Baskets(0, 8);  // starters 26 of 42: the bench 0.38
  EXPECT_EQ(Presentation_TestStoryOfTeam(team_, 2, nullptr), 0);
}

}  // namespace team_excitement_test
