// The court evaluation's routines that lower tables reach through the
// program's own services: a missed one-and-one free throw puts the ball in
// play through the restart, which frees every on-court player of his
// dead-ball marks.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "tests/shell/match/default_match.h"

namespace courteval_gaps_match_test {
namespace {

class COURTEVAL_GAPS_MATCH : public match_fixture::GAME_START_TEST {};

// The last throw of a one-and-one misses: live play resumes for the
// rebound, and the restart clears the on-court players' dead-ball actor
// flag (bit 3) that the bare state change would leave set.
TEST_F(COURTEVAL_GAPS_MATCH, AMissedOneAndOneRestartsLivePlay) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 120; ++f) default_match::DEFAULT_MATCH::Step();
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  GAME_ACTOR* shooter = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !shooter; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0 && a->team == Rules_GetState()->offence) shooter = a;
  ASSERT_NE(shooter, nullptr);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0) a->flags |= 0x8u;
  GameType_SetState(16);
  RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  award.shooter = shooter;
  award.kind = 2;
  award.left = 0;
  Rules_GetState()->free_throw_in_flight = 1;
  ball->shooter = shooter;
  ball->rim_contacts = 1;  // off the rim: no violation
  Rules_OnShotEnded(ball, 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0) EXPECT_EQ(a->flags & 0x8u, 0u) << "court slot " << Actor_GetCourtSlot(a);
  Rules_GetState()->free_throw_in_flight = 0;
  award = RULES_FREE_THROW_AWARD{};
}

}  // namespace
}  // namespace courteval_gaps_match_test
