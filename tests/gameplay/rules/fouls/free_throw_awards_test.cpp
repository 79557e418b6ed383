// Free throws for a foul by situation, the technical's shooter, a trip
// cancelled, the interference touch and the feet out of bounds.
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/scoring_fixture.h"

namespace free_throw_awards_test {

using scoring_fixture::SCORING_TEST;

// Drives the free-throw rules through a started shot, checking the award itself, the hand-over
// that follows it, cancelling a trip, and the touch and bounds rulings made around a shot. The
// tests share the global rules, scoring and game state that the fixture prepares: each starts a
// shot first, then alters fouls, ball flags, game state or rule words and reads the outcome back
// from those globals. Settings made through other modules, such as the play type, are put back by
// the test that changes them.
class FREE_THROW_AWARDS : public SCORING_TEST {};

TEST_F(FREE_THROW_AWARDS, TheAwardFollowsTheFoulSituation) {
  struct CASE {
    const char* name;
    int32_t shooting, period_fouls, late_fouls, penalty_limit;
    uint32_t ball_flags;
    int32_t awarded, kind, shots;
  };
  for (const CASE& c : {
           // Ball flag 0x400 beside 0x200 makes this three shots instead of two. Without a
           // shooting foul the team counts decide: five period fouls reach a limit of 5 and give
           // kind 3, while the same five under a limit of 6 still give two shots, but as kind 2.
           CASE{"shooting foul on a non-holder, three in the air", 1, 0, 0, 5, 0x600u, 1, 1, 3},
           CASE{"shooting foul, a two", 1, 0, 0, 5, 0x200u, 1, 1, 2},
           CASE{"penalty by late fouls", 0, 0, 2, 5, 0u, 1, 3, 2},
           CASE{"penalty by period fouls", 0, 5, 0, 5, 0u, 1, 3, 2},
           CASE{"five fouls without the penalty test", 0, 5, 0, 6, 0u, 1, 2, 2},
           CASE{"four fouls", 0, 4, 0, 6, 0u, 0, 0, 0},
       }) {
    SCOPED_TRACE(c.name);
    GAME_BALL* ball = StartWithShot();
    ball->flags = c.ball_flags;
    Rules_GetScoringState()->penalty_foul_limit = c.penalty_limit;
    GAME_ACTOR* fouled = Slot(Home(), 2);
    GAME_ACTOR* fouler = Slot(Away(), 2);
    // The counts are set on the fouler's side, since it is that team's fouls that put the other on
    // the line.
    Away()->court_side->period_fouls = c.period_fouls;
    Away()->court_side->late_fouls = c.late_fouls;
    // Starts at -1 so that the check below proves the call wrote the shooting value back, which it
    // does even when nothing is awarded.
    int32_t out = -1;
    EXPECT_EQ(Rules_AwardFoulFreeThrows(fouled, fouler, 0, &out, c.shooting), c.awarded);
    EXPECT_EQ(out, c.shooting);
    const RULES_SCORING_STATE* s = Rules_GetScoringState();
    if (!c.awarded) {
      EXPECT_EQ(s->award.kind, 0);
      continue;
    }
    EXPECT_EQ(s->award.shooter, fouled);
    EXPECT_EQ(s->award.kind, c.kind);
    EXPECT_EQ(Rules_GetState()->free_throw_kind, c.kind);
    EXPECT_EQ(s->award.awarded, c.shots);
    EXPECT_EQ(s->award.left, c.shots);
    EXPECT_EQ(s->award.taken, 0);
  }
}

// The award starts the trip's hand-over; its wait is over while the ball
// is still on its way to the line: loose or dead, or held by another
// player on the court, not once the shooter has it or a shot is up.
TEST_F(FREE_THROW_AWARDS, TheAwardStartsAHandOverWhoseWaitLastsUntilTheShooterHasTheBall) {
  GAME_BALL* ball = StartWithShot();
  GAME_ACTOR* fouled = Slot(Home(), 2);
  GAME_ACTOR* fouler = Slot(Away(), 2);
  EXPECT_EQ(Rules_IsFreeThrowHandOverPending(), 0);
  EXPECT_EQ(Rules_IsFreeThrowWaitOver(), 0) << "no trip";
  ASSERT_EQ(Rules_AwardFoulFreeThrows(fouled, fouler, 0, nullptr, 1), 1);
  EXPECT_EQ(Rules_IsFreeThrowHandOverPending(), 1);
  EXPECT_EQ(Rules_GetScoringState()->trip_timer, 0.0f);
  struct CASE {
    int32_t state;
    GAME_ACTOR* holder;
    int32_t over;
  };
  // Ball state 3 is a shot in the air. State 1 is a held ball, where the answer turns on who the
  // holder is.
  for (const CASE& c : {CASE{0, nullptr, 1}, CASE{2, nullptr, 1}, CASE{7, nullptr, 1}, CASE{8, nullptr, 1},
                        CASE{3, nullptr, 0}, CASE{1, Slot(Away(), 1), 1}, CASE{1, fouled, 0}}) {
    ball->state = c.state;
    ball->holder = c.holder;
    EXPECT_EQ(Rules_IsFreeThrowWaitOver(), c.over) << "ball state " << c.state;
  }
  Rules_EndFreeThrowHandOver();
  EXPECT_EQ(Rules_IsFreeThrowWaitOver(), 0) << "the hand-over is over";
  ball->holder = nullptr;
}

TEST_F(FREE_THROW_AWARDS, PlayTypeFiveAwardsNothing) {
  StartWithShot();
  const int32_t type = GameMode_GetPlayType();
  GameMode_SetPlayType(5);
  // Late fouls and the shooting argument would each earn shots in ordinary play, so the 0 can come
  // only from the play type.
  Away()->court_side->late_fouls = 3;
  EXPECT_EQ(Rules_AwardFoulFreeThrows(Slot(Home(), 2), Slot(Away(), 2), 1, nullptr, 1), 0);
  EXPECT_EQ(Rules_GetScoringState()->award.kind, 0);
  // Restored before the next call, so that its refusal is due to the null player and not to play
  // type 5.
  GameMode_SetPlayType(type);
  EXPECT_EQ(Rules_AwardFoulFreeThrows(nullptr, Slot(Away(), 2), 1, nullptr, 1), 0) << "no fouled player";
}

TEST_F(FREE_THROW_AWARDS, TheTechnicalGoesToTheBestFreeThrowShooterTheFirstOnATie) {
  StartWithShot();
  Player_SetGameFlags(0, 1);
  // The second and fourth players tie at 88; the earlier one must win, so a later equal rating may
  // not replace the best found so far.
  const int32_t ratings[5] = {70, 88, 60, 88, 50};
  int32_t i = 0;
  // The index follows team order, so the team list may hold no more than five players or it would
  // run past the ratings.
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a), ++i)
    Player_GetActorGameState(a)->rating_cache[5] = ratings[i];
  ASSERT_EQ(Rules_AwardTechnicalFreeThrows(nullptr, Home(), 2), 1);
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  EXPECT_EQ(s->award.shooter, Actor_GetNextTeammate(Home()->first_player)) << "the second of team order";
  EXPECT_EQ(s->award.kind, 7);
  EXPECT_EQ(s->award.left, 2);
  EXPECT_EQ(Rules_AwardTechnicalFreeThrows(nullptr, nullptr, 2), 0);
  Player_SetGameFlags(0, 0);
}

TEST_F(FREE_THROW_AWARDS, ACancelledTripGivesTheCheckBallOrTheOpponentTheBall) {
  StartWithShot();
  GAME_ACTOR* player = Slot(Home(), 1);
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  // The fields are shooter, kind, shots awarded, shots left and shots taken: a trip of two with
  // none thrown yet.
  s->award = RULES_FREE_THROW_AWARD{player, 1, 2, 2, 0};
  Rules_CancelFreeThrows(player, 1);
  EXPECT_EQ(s->award.left, 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(Rules_GetState()->offence, Away());
  EXPECT_EQ(Rules_GetState()->defence, Home());
}

TEST_F(FREE_THROW_AWARDS, OnlyACountingShotInFlightCanBeGoaltended) {
  // Static because the lambda below captures nothing; it counts how often the geometry test is
  // reached.
  static int32_t geometry = 0;
  GAME_BALL* ball = StartWithShot();
  // Copies the current services so that replacing one hook leaves the others working.
  RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
  sv.Ball_IsGoaltendingTouch = [](GAME_BALL*, GAME_ACTOR*) {
    ++geometry;
    return int32_t{1};
  };
  Rules_SetScoringServices(&sv);
  GAME_ACTOR* d = Slot(Away(), 1);
  EXPECT_EQ(Rules_IsInterferenceTouch(ball, d), 1);
  ball->flags = 0;
  EXPECT_EQ(Rules_IsInterferenceTouch(ball, d), 0) << "not a counting shot";
  ball->flags = 0x200u;
  GameType_SetState(8);
  EXPECT_EQ(Rules_IsInterferenceTouch(ball, d), 0) << "dead ball";
  // Still 1 after three calls: the flag and dead-ball refusals come before the geometry test.
  EXPECT_EQ(geometry, 1);
  // Under the shooter's assist flag 0x4000 the ball's heading decides.
  GameType_SetState(10);
  ball->shooter->controller->assist_flags |= 0x4000u;
  // Signed distance along z from the ball to the attacked basket. With direction 1 and the ball at
  // z 1200 it is 74.445, so a velocity of dz heads for the basket and -dz leaves it.
  const float dz = static_cast<float>(Actor_GetAttackDirection(Home())) * 1274.445f - ball->position[2];
  ball->velocity[0] = 0.0f;
  ball->velocity[2] = dz;
  EXPECT_EQ(Rules_IsInterferenceTouch(ball, d), 1);
  ball->velocity[2] = -dz;
  EXPECT_EQ(Rules_IsInterferenceTouch(ball, d), 0) << "falling away";
  EXPECT_EQ(geometry, 1) << "the geometry test is not asked";
  ball->shooter->controller->assist_flags &= ~0x4000u;
}

TEST_F(FREE_THROW_AWARDS, FeetOutOfBoundsOnlyInLivePlayUnderTheBoundsRule) {
  StartWithShot();
  GAME_ACTOR* a = Slot(Home(), 3);
  // The limit in x is 767.08, margin included, so 770 is out and 766 further down is still in.
  Place(a, 770.0f, 0.0f);
  EXPECT_EQ(Rules_IsActorOutOfBounds(a), 0) << "rule bit 1 off";
  GameType_SetRuleWord(0, 1u << 1);
  EXPECT_EQ(Rules_IsActorOutOfBounds(a), 1);
  Place(a, 766.0f, 0.0f);
  EXPECT_EQ(Rules_IsActorOutOfBounds(a), 0) << "within the 5.08 margin";
  float x = 0.0f, z = 0.0f;
  Place(a, -800.0f, 1500.0f);
  // Returns 0 for feet that are out, yet fills in the overshoot past each limit, signed by side: x
  // is -32.92 and z is 62.36.
  EXPECT_EQ(Player_MeasureFeetOutOfBounds(a, RULES_BOUNDS_FOOT_MARGIN, &x, &z), 0);
  EXPECT_NEAR(x, -(800.0f - 767.08f), 0.01f);
  EXPECT_NEAR(z, 1500.0f - 1437.64f, 0.01f);
  // The player still stands out of bounds with the rule on, so only the change of state can turn
  // the answer to 0.
  GameType_SetState(8);
  EXPECT_EQ(Rules_IsActorOutOfBounds(a), 0);
  EXPECT_EQ(Rules_IsActorOutOfBounds(nullptr), 0);
}

}  // namespace free_throw_awards_test
