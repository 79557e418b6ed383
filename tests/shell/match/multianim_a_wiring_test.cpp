// The multi-actor code's reads of the ball and the rules in the program's
// own match: they answer what the ball and the rules hold, frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/team_tendency_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/ball/lane_count.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "shell/match/free_throw_meter.h"
#include "tests/shell/match/default_match.h"

namespace multianim_a_wiring_test {

class MULTIANIM_A_WIRING : public match_fixture::GAME_START_TEST {};

// Every live frame the holder, the ball's state, position and flags, the
// last passer, the lane test and option, the shot-state test and the
// possession's live time agree with the ball and the rules, and each is
// seen in a state that shows it (a held ball, a pass made, a ball in the
// lane, time run, a shot).
TEST_F(MULTIANIM_A_WIRING, TheMultiActorCodeReadsTheBallAndTheRulesAsTheyStand) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  int32_t live = 0, held = 0, passed = 0, in_lane = 0, timed = 0, mismatches = 0, shooting = 0;
  for (int32_t f = 0; f < 60 * 90; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    const GAME_BALL* b = Ball_GetCurrentBall();
    ASSERT_NE(b, nullptr);
    ++live;
    float p[4] = {};
    const bool agree = MultiAnim_BallHolder() == Rules_GetBallHolder() && MultiAnim_BallState() == b->state &&
                       MultiAnim_BallPosition(p) == 1 && p[0] == b->position[0] && p[2] == b->position[2] &&
                       MultiAnim_GetBallFlagWord() == b->flags &&
                       MultiAnim_GetBallLastPasser() == Rules_GetLastPasser() &&
                       MultiAnim_IsPointInLane(b->position, 0.0f) == Rules_IsPointInLane(b->position, 0.0f);
    mismatches += !agree || MultiAnim_GetLaneOption() != Rules_GetLaneCountOption();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0) continue;
      mismatches += MultiAnim_IsInShotState(a) != Rules_IsInShotState(a);
      shooting += MultiAnim_IsInShotState(a);
    }
    held += MultiAnim_BallHolder() != nullptr && MultiAnim_BallState() == 1;
    passed += MultiAnim_GetBallLastPasser() != nullptr;
    in_lane += MultiAnim_IsPointInLane(b->position, 0.0f);
    timed += MultiAnim_GetStateTenTime() > 0.0f;
    if (GAME_ACTOR* h = MultiAnim_BallHolder()) {
      float ahead[4] = {};
      MultiAnim_PredictActorPosition(h, 0.0f, ahead);
      EXPECT_FLOAT_EQ(ahead[0], Actor_GetPositionOrOrigin(h)[0]);
      EXPECT_FLOAT_EQ(ahead[2], Actor_GetPositionOrOrigin(h)[2]);
    }
  }
  ASSERT_GT(live, 0);
  EXPECT_EQ(mismatches, 0) << "of " << live << " live frames";
  EXPECT_GT(held, live / 4) << "the ball is held most of live play";
  EXPECT_GT(passed, 0) << "a pass names its passer";
  EXPECT_GT(in_lane, 0) << "the ball reaches the lane";
  EXPECT_GT(timed, live / 2) << "the possession's live time runs";
  EXPECT_GT(shooting, 0) << "players shoot";
}

// The match's event-subject word is 1 from a free throw's start (the
// free-throw state, the shooter holding the ball) until that shooter's shot
// hits the rim, and agrees with the match's subject every frame. A free
// throw that drops through without touching the rim makes its scorer the
// subject, so the word then holds until the next shot hits the rim.
// The seeds play on until one's game has a free throw that set the word
// and a shot that cleared it; every frame played keeps the rules.
TEST_F(MULTIANIM_A_WIRING, AFreeThrowSetsTheMatchEventSubjectUntilItsShotHitsTheRim) {
  constexpr int32_t kFreeThrowState = 14;
  int32_t sets = 0, clears = 0, mismatches = 0;
  const auto play = [&](uint32_t seed) {
    default_match::DEFAULT_MATCH match;
    default_match::DEFAULT_MATCH::Start(seed);
    int32_t previous = 0, previous_ball = 0;
    const GAME_ACTOR* shooter = nullptr;
    const GAME_ACTOR* previous_shooter = nullptr;
    bool dropped_clean = false;
    for (int32_t f = 0; f < 60 * 60 * 12 && clears < 3; ++f) {
      default_match::DEFAULT_MATCH::Step();
      const int32_t word = MultiAnim_GetMatchEventSubject();
      mismatches += word != (Main_GetMatchEventSubject() != nullptr ? 1 : 0);
      const GAME_BALL* b = Ball_GetCurrentBall();
      SCOPED_TRACE(f);
      if (word && !previous) {
        ++sets;
        EXPECT_EQ(GameType_GetCurrentStateId(), kFreeThrowState);
        EXPECT_EQ(b->state, 1);
        ASSERT_NE(b->holder, nullptr);
        shooter = b->holder;
        dropped_clean = false;
      }
      if (word && b->state == 9 && b->shooter == shooter) dropped_clean = true;  // through the hoop, rim untouched
      if (!word && previous) {
        ++clears;
        // In flight, over (4) when it ends in the frame it hits the rim, or
        // through the hoop (9) when it drops in off the rim within that frame
        // (the ball steps 1/128 s at a time); or, flying from the shooter
        // the frame before, already handed back for the next throw when the
        // rules took the ended throw on within the frame.
        const bool flew = previous_ball == 3 && previous_shooter == shooter;
        EXPECT_TRUE(b->state == 3 || b->state == 4 || b->state == 9 || flew) << "the shot is in flight: " << b->state;
        if (!dropped_clean) EXPECT_EQ(b->shooter, shooter);
      }
      previous = word;
      previous_ball = b->state;
      previous_shooter = b->shooter;
    }
  };
  std::string tried;
  for (const uint32_t seed : {2u, 7u, 1u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    sets = clears = 0;
    play(seed);
    if (HasFatalFailure()) return;
    if (sets >= 1 && clears >= 1) break;
    tried += " " + std::to_string(seed);
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GE(sets, 1) << "no free throw in the seeds' games:" << tried;
  EXPECT_GE(clears, 1);
}

// In a match the scouting block's own spots are the team's tendency
// clusters: none before the team's own spots are clustered, then their
// centres, the nearest of which a spot falls to.
TEST_F(MULTIANIM_A_WIRING, TheScoutingOwnSpotsAreTheTeamsTendencyClusters) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 60 * 5; ++f) default_match::DEFAULT_MATCH::Step();
  TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(0);
  ASSERT_NE(team, nullptr);
  BALL_TENDENCY_BLOCK* block = Ball_GetTendencyBlock(team);
  int8_t centres[16][2] = {};
  ASSERT_EQ(MultiAnim_GetOwnSpotClusters(team, centres), Ball_GetClusterCount(block->own_word));
  const int32_t kept_word = block->own_word;
  TEAMAI_CLUSTER kept[3];
  std::memcpy(kept, block->own_clusters, sizeof kept);
  block->own_word = BALL_CLUSTER_FINISHED | (3 << 4);
  const int8_t at[3][2] = {{-12, 20}, {0, 8}, {15, 22}};
  for (int32_t i = 0; i < 3; ++i) {
    block->own_clusters[i].centre_x = at[i][0];
    block->own_clusters[i].centre_z = at[i][1];
  }
  ASSERT_EQ(MultiAnim_GetOwnSpotClusters(team, centres), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(centres[i][0], at[i][0]) << i;
    EXPECT_EQ(centres[i][1], at[i][1]) << i;
  }
  const int8_t spot[2] = {12, 18};
  float distance = 0.0f;
  EXPECT_EQ(MultiAnim_FindNearestOwnSpot(team, spot, &distance), 2);
  EXPECT_NEAR(distance, 5.0f * 30.48f, 0.01f);
  block->own_word = kept_word;
  std::memcpy(block->own_clusters, kept, sizeof kept);
}

// A defender who knocks a pass away in a match is kept as its deflector:
// his team-mate who then takes the ball credits the steal to him, while an
// attacker who takes it back is credited himself.
TEST_F(MULTIANIM_A_WIRING, ADeflectedPassCreditsTheStealToTheDeflector) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_BALL* b = nullptr;
  for (int32_t f = 0; f < 60 * 240; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball->state == 5 && ball->receiver &&
        Rules_GetBallLossPlayer() && Rules_GetBallLossPlayer()->team == Rules_GetState()->offence) {
      b = ball;
      break;
    }
  }
  ASSERT_NE(b, nullptr) << "a pass flies in live play";
  GAME_ACTOR* passer = Rules_GetBallLossPlayer();
  GAME_ACTOR* defender = nullptr;
  GAME_ACTOR* mate = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) <= 0 || a->team != Rules_GetState()->defence) continue;
    if (!defender) {
      defender = a;
    } else if (!mate) {
      mate = a;
    }
  }
  ASSERT_TRUE(defender && mate && defender != mate);
  ASSERT_EQ(Rules_GetStealCredit(mate), mate) << "nobody has deflected yet";
  const float v[4] = {150.0f, 250.0f, -100.0f, 0.0f};
  MultiAnim_DeflectBall(defender, b, v);
  EXPECT_EQ(Rules_GetStealCredit(mate), defender);
  EXPECT_EQ(Rules_GetStealCredit(defender), defender);
  EXPECT_EQ(Rules_GetStealCredit(passer), passer);
}

// The end of a stoppage starts the play transition the dead-ball flow runs.
TEST_F(MULTIANIM_A_WIRING, TheStoppagesPlayTransitionIsTheDeadBallFlows) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 60; ++f) default_match::DEFAULT_MATCH::Step();
  static int32_t started = 0;
  started = 0;
  const PLAYER_DEAD_BALL_SERVICES kept = *Player_GetDeadBallServices();
  PLAYER_DEAD_BALL_SERVICES counting = kept;
  counting.start_play_transition = [] { ++started; };
  Player_SetDeadBallServices(&counting);
  MultiAnim_StartPlayTransition();
  Player_SetDeadBallServices(&kept);
  EXPECT_EQ(started, 1);
}

}  // namespace multianim_a_wiring_test
