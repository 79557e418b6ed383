// A ball through the hoop: the points, the throw-in beside the lane, the
// late-game hooks, the and-one, three shots to make two, make-it-take-it
// and the buzzer-shot review.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/players/order/game_state.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/scoring_fixture.h"

namespace made_basket_test {

using scoring_fixture::HasHook;
using scoring_fixture::SCORING_TEST;

class MADE_BASKET : public SCORING_TEST {};

TEST_F(MADE_BASKET, ACountingTwoScoresAndTheTeamScoredOnInboundsBesideTheLane) {
  GAME_BALL* ball = StartWithShot(0.0f, 1200.0f);
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(Points(0), 2);
  EXPECT_EQ(Points(1), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  RULES_STATE* r = Rules_GetState();
  EXPECT_EQ(r->inbound_team, Away());
  // x 0 goes to the left of the lane, behind the given side's end line.
  EXPECT_FLOAT_EQ(r->inbound_spot[0], -335.28f);
  EXPECT_FLOAT_EQ(r->inbound_spot[2], 1537.56f);
  EXPECT_EQ(ball->flags & 0x600u, 0u) << "the counting and three flags are spent";
  EXPECT_EQ(Rules_GetScoringState()->basket_scored, 1);
  EXPECT_EQ(Rules_GetScoringState()->last_points, 2);
  EXPECT_EQ(r->made_basket, 1) << "a throw-in after a score: taken from where the players stand";
}

// The career hears a made two or three with the period and the game clock,
// then its in-game goals; the presentation's scoring run hears the scoring
// team with the ball.
struct CAREER_HEARD {
  GAME_ACTOR* shooter = nullptr;
  int32_t twos = 0, threes = 0, goals = 0, period = 0;
  float clock = 0.0f;
  TEAM_GAME_RECORD* run_team = nullptr;
  GAME_BALL* run_ball = nullptr;
};
CAREER_HEARD g_career;
TEST_F(MADE_BASKET, TheCareerAndTheScoringRunHearEachMadeFieldGoal) {
  for (const bool three : {false, true}) {
    GAME_BALL* ball = StartWithShot(0.0f, 1200.0f, three);
    g_career = CAREER_HEARD{};
    RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
    sv.Career_OnFieldGoalMade = [](GAME_ACTOR* a, int32_t period, float clock) {
      ++g_career.twos, g_career.shooter = a, g_career.period = period, g_career.clock = clock;
    };
    sv.Career_OnThreePointerMade = [](GAME_ACTOR* a, int32_t period, float clock) {
      ++g_career.threes, g_career.shooter = a, g_career.period = period, g_career.clock = clock;
    };
    sv.Career_UpdateGameGoals = [] { ++g_career.goals; };
    sv.Presentation_UpdateScoringRun = [](TEAM_GAME_RECORD* team, GAME_BALL* b) {
      g_career.run_team = team, g_career.run_ball = b;
    };
    Rules_SetScoringServices(&sv);
    Rules_OnBallThroughHoop(ball, 1);
    SCOPED_TRACE(three);
    EXPECT_EQ(g_career.twos, three ? 0 : 1);
    EXPECT_EQ(g_career.threes, three ? 1 : 0);
    EXPECT_EQ(g_career.shooter, Slot(Home(), 1));
    EXPECT_EQ(g_career.period, 2);
    EXPECT_FLOAT_EQ(g_career.clock, 400.0f);
    EXPECT_EQ(g_career.goals, 1);
    EXPECT_EQ(g_career.run_team, Home());
    EXPECT_EQ(g_career.run_ball, ball);
  }
  // A basket that does not count reaches none of them.
  GAME_BALL* ball = StartWithShot();
  ball->flags = 0;
  g_career = CAREER_HEARD{};
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(g_career.twos + g_career.threes + g_career.goals, 0);
}

TEST_F(MADE_BASKET, TheSpotKeepsBesideTheLaneAndInsideTheCorner) {
  for (const auto& c : {std::pair<float, float>{0.0f, -335.28f}, {700.0f, 670.56f}, {-400.0f, -400.0f}}) {
    GAME_BALL* ball = StartWithShot(c.first, -1200.0f);
    Rules_OnBallThroughHoop(ball, 0);
    EXPECT_FLOAT_EQ(Rules_GetState()->inbound_spot[0], c.second) << c.first;
    EXPECT_FLOAT_EQ(Rules_GetState()->inbound_spot[2], -1537.56f) << "side 0: the ball's own end";
    // The team scored on, behind the end line of its back court: it may run the line.
    EXPECT_EQ(Rules_GetState()->run_baseline_allowed, 1) << c.first;
  }
}

TEST_F(MADE_BASKET, ANonCountingBasketScoresNothingAndAThreeScoresThree) {
  GAME_BALL* ball = StartWithShot();
  ball->flags = 0;
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(Points(0), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  ball = StartWithShot(0.0f, 1200.0f, true);
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(Points(0), 3);
}

TEST_F(MADE_BASKET, TheLateCloseBasketUsesHooksOneAndTwo) {
  // Hooks by period, clock and the margin after the basket.
  struct CASE {
    int32_t period;
    float clock;
    int32_t margin, free_throw, first;
  };
  for (const CASE& c : {CASE{4, 119.0f, 2, 0, 1}, CASE{3, 119.0f, 2, 0, 3}, CASE{4, 121.0f, 2, 0, 3},
                        CASE{5, 10.0f, 1, 0, 1}, CASE{2, 10.0f, 3, 0, 3}, CASE{4, 10.0f, 2, 1, 5}}) {
    int32_t hooks[2];
    Rules_GetBasketHooks(c.period, c.clock, c.margin, c.free_throw, hooks);
    EXPECT_EQ(hooks[0], c.first) << c.period << " " << c.clock;
    EXPECT_EQ(hooks[1], c.first + 1);
  }
  // In a match: the two at 119 s of period 4 that puts home 2 up.
  for (int32_t period : {4, 3}) {
    GAME_BALL* ball = StartWithShot();
    scoring_fixture::Log() = scoring_fixture::SCORING_LOG{};
    match_fixture::SetClock(period, 119.0f);
    Rules_OnBallThroughHoop(ball, 1);
    const int32_t first = period == 4 ? 1 : 3;
    EXPECT_TRUE(HasHook(1, first + 1)) << period;
    EXPECT_FALSE(HasHook(1, (period == 4 ? 3 : 1) + 1)) << period;
  }
}

TEST_F(MADE_BASKET, TheAndOneBecomesOneShotOrAThrowInUnderRuleBit17) {
  for (const bool throw_in : {false, true}) {
    GAME_BALL* ball = StartWithShot(0.0f, 1200.0f, true);
    GameType_SetRuleWord(2, throw_in ? 1u << 17 : 0u);
    RULES_SCORING_STATE* s = Rules_GetScoringState();
    s->award = RULES_FREE_THROW_AWARD{ball->shooter, 1, 3, 3, 0};
    Rules_OnBallThroughHoop(ball, 1);
    EXPECT_EQ(Points(0), 3);
    if (throw_in) {
      EXPECT_EQ(s->award.left, 0);
      EXPECT_EQ(GameType_GetCurrentStateId(), 8);
      EXPECT_EQ(Rules_GetState()->offence, Away()) << "the opponent takes the ball";
    } else {
      EXPECT_EQ(s->award.shooter, ball->shooter);
      EXPECT_EQ(s->award.kind, 1);
      EXPECT_EQ(s->award.awarded, 1);
      EXPECT_EQ(s->award.left, 1);
      EXPECT_EQ(s->award.taken, 0);
    }
  }
}

// With the celebrations on, an and-one's scorer celebrates when the low
// two bits of his stored rating 23 (the rating scheme's, shoe bonus
// applied) are not both clear.
TEST_F(MADE_BASKET, TheAndOneCelebrationFollowsTheStoredRating23) {
  static int32_t reactions = 0;
  static int32_t celebrating = 0;
  auto and_one = [&](int32_t rating, int32_t on) {
    GAME_BALL* ball = StartWithShot(0.0f, 1200.0f, true);
    PLAYER_GAME_STATE* gs = Player_GetActorGameState(ball->shooter);
    RosterRecord_SetRating(gs->player, 23, rating);
    reactions = 0;
    celebrating = on;
    RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
    sv.GameMode_IsCelebrationOn = [] { return celebrating; };
    sv.Behavior_StartPositiveReaction = [](GAME_ACTOR*) { ++reactions; };
    Rules_SetScoringServices(&sv);
    Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{ball->shooter, 1, 3, 3, 0};
    Rules_OnBallThroughHoop(ball, 1);
    return std::make_pair(reactions, RosterRecord_GetRating23(gs->player) & 3);
  };
  for (const int32_t rating : {60, 61, 62, 64}) {
    const auto off = and_one(rating, 0);
    const auto on = and_one(rating, 1);
    EXPECT_EQ(on.first - off.first, on.second != 0 ? 1 : 0) << rating;
  }
}

TEST_F(MADE_BASKET, ThreeToMakeTwoEndsOnTheSecondMake) {
  GAME_BALL* ball = StartWithShot();
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  GAME_ACTOR* shooter = ball->shooter;
  // A field goal while such an award is pending turns it into two to make one.
  s->award = RULES_FREE_THROW_AWARD{shooter, 8, 3, 3, 0};
  Rules_SetFreeThrowKind(8);
  Rules_OnBasketMade(shooter, ball, 1.0f);
  EXPECT_EQ(s->award.kind, 9);
  EXPECT_EQ(s->award.left, 2);
  EXPECT_EQ(Points(0), 2);
  // The trip itself: the shot's release lowers the shots left; each make is
  // told to the presentation as the trip's made throw.
  static std::vector<GAME_ACTOR*> made;
  made.clear();
  RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
  sv.Presentation_PostFreeThrowMadeEvent = [](GAME_ACTOR* a) { made.push_back(a); };
  Rules_SetScoringServices(&sv);
  match_fixture::ClearTeamBoxes();
  s->award = RULES_FREE_THROW_AWARD{shooter, 8, 3, 3, 0};
  Rules_SetFreeThrowKind(8);
  Rules_GetState()->free_throw_in_flight = 1;
  GameType_SetState(14);
  for (int32_t make = 1; make <= 2; ++make) {
    --s->award.left;
    ball->flags = 0x200u;
    ball->state = 3;
    Rules_OnBallThroughHoop(ball, 1);
    EXPECT_EQ(s->award.taken, make);
  }
  EXPECT_EQ(made, (std::vector<GAME_ACTOR*>{shooter, shooter}));
  EXPECT_EQ(s->award.left, 0) << "a shot was left, the award ended";
  EXPECT_EQ(Points(0), 2);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8) << "the team scored on inbounds";
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
}

TEST_F(MADE_BASKET, MakeItTakeItChangesPossessionTwice) {
  static int32_t changes = 0;
  changes = 0;
  GAME_BALL* ball = StartWithShot();
  GameType_SetRuleWord(2, 1u << 5);
  RULES_SCORING_SERVICES s = *Rules_GetScoringServices();
  s.GameMode_IsWinnersBallOn = [] { return int32_t{1}; };
  Rules_SetScoringServices(&s);
  Rules_SetPossessionChangeTrace([](const char*) { ++changes; });
  Rules_OnBallThroughHoop(ball, 1);
  Rules_SetPossessionChangeTrace(nullptr);
  EXPECT_EQ(Rules_GetState()->offence, Home());
  EXPECT_EQ(Rules_GetState()->inbound_team, Home()) << "the scorer keeps the ball";
  const int32_t per_change = changes / 2;
  EXPECT_GT(per_change, 0);
  EXPECT_EQ(changes, 2 * per_change);
}

TEST_F(MADE_BASKET, ABuzzerShotBasketOnlyEntersTheReview) {
  GAME_BALL* ball = StartWithShot();
  Rules_GetScoringState()->buzzer_shot_pending = 1;
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(GameType_GetCurrentStateId(), 13);
  EXPECT_EQ(Points(0), 0);
  EXPECT_EQ(ball->flags & 0x200u, 0x200u);
  // The shot-clock buzzer reviews only while the game clock runs.
  ball = StartWithShot();
  Rules_GetScoringState()->shot_clock_buzzer = 1;
  match_fixture::SetClock(2, 0.0f);
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(Points(0), 2);
  EXPECT_EQ(Rules_GetScoringState()->shot_clock_buzzer, 0);
}

// Once the clock has run out (state 11, the watch started at 100 s) only a
// shot released by the frame it ran out scores, and no restart follows;
// once the period or the game is over (state 12) nothing scores.
TEST_F(MADE_BASKET, AfterTheClockRunsOutOnlyAShotReleasedBeforeItScores) {
  struct CASE {
    int32_t state;
    float released;
    int32_t points;
  } const cases[] = {{11, 99.5f, 2}, {11, 100.0f, 2}, {11, 100.05f, 0}, {12, 99.5f, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.released);
    GAME_BALL* ball = StartWithShot();
    match_fixture::SetClock(4, 0.0f);
    Rules_StartBuzzerShotWatch();
    ball->release_time = c.released;
    GameTimer_SetRootSeconds(101.0f);
    GameType_SetState(c.state);
    Rules_OnBallThroughHoop(ball, 1);
    EXPECT_EQ(Points(0), c.points);
    EXPECT_EQ(GameType_GetCurrentStateId(), c.state);
  }
}

TEST_F(MADE_BASKET, AMadeFreeThrowEndsTheTripWithABaselineThrowIn) {
  GAME_BALL* ball = StartWithShot();
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->award = RULES_FREE_THROW_AWARD{ball->shooter, 1, 2, 1, 0};
  Rules_SetFreeThrowKind(1);
  Rules_GetState()->free_throw_in_flight = 1;
  GameType_SetState(14);
  Rules_OnBallThroughHoop(ball, 1);  // the first of two
  EXPECT_EQ(Points(0), 1);
  EXPECT_EQ(Rules_GetState()->restart_pending, 1) << "mid trip";
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  s->award.left = 0;
  ball->flags = 0x200u;
  GAME_ACTOR* other = Slot(Away(), 3);
  other->controller->assist_flags = 0xffffffffu;
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(other->controller->assist_flags, 1u << 21) << "only bit 21 is kept after the trip";
  EXPECT_EQ(Points(0), 2);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(Rules_GetState()->free_throw_kind, 0);
  EXPECT_EQ(Rules_GetState()->made_basket, 1);
  EXPECT_EQ(Rules_GetState()->run_baseline_allowed, 1);
  EXPECT_EQ(s->scoring_play_ended, 1);
}

TEST_F(MADE_BASKET, WhenEveryShotEndsThePossessionTheNextThrowInIsRecorded) {
  for (const bool made : {true, false}) {
    GAME_BALL* ball = StartWithShot();
    RULES_SCORING_STATE* s = Rules_GetScoringState();
    s->possession_ends = 1;
    Rules_GetState()->offence = Away();  // the flag makes the shooter's side the offence first
    Rules_GetState()->defence = Home();
    if (made) {
      Rules_OnBallThroughHoop(ball, 1);
    } else {
      Rules_OnShotEnded(ball, 1);
    }
    EXPECT_EQ(s->possession_ends, 0);
    EXPECT_EQ(Points(0), 0) << "the possession's end takes the basket";
    EXPECT_EQ(Rules_GetState()->offence, made ? Home() : Away()) << made;
    EXPECT_EQ(s->next_throw_in_team, made ? Away() : Home());
    EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  }
}

}  // namespace made_basket_test
