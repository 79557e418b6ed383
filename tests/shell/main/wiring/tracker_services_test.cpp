// The situation trackers as the program hands them their world: the
// transition coordinator's run is the fast break they see, the break's
// numbers come from the players' places, the rules' situation ramp is the
// open-shot ramp, and a block jump reaches the block tracker.
#include <gtest/gtest.h>

#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/reactions/tracker_screens.h"
#include "gameplay/reactions/tracker_spacing.h"
#include "gameplay/rules/stats/shot_ramps.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/players/court/court_zones.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/rules/stats/player_channels.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "shell/main/wiring/tracker_services.h"
#include "tests/gameplay/reactions/tracker_fixture.h"

namespace tracker_services_test {

class TRACKER_SERVICES_MATCH : public tracker_fixture::TRACKER_TEST {
 protected:
  void SetUp() override {
    TRACKER_TEST::SetUp();
    Main_InstallTrackerServices();
    *Actor_GetTransitionCoordinator() = TransitionCoordinator{};
  }
  void TearDown() override {
    *Actor_GetTransitionCoordinator() = TransitionCoordinator{};
    CourtEval_GetTeamControl(Away())->current_scheme = 0;
    TeamAI_SetJumpBlockSeams(nullptr);
    Anim_SetBoxOutServices(nullptr);
    Ball_SetReactionServices(nullptr);
    TRACKER_TEST::TearDown();
  }
};

// The coordinator's run state, option and the slot's lane kind are the
// break's state, phase and role; the ramp is the rules' situation ramp and
// the shot-start player the shooter the rules recorded at the shot start.
TEST_F(TRACKER_SERVICES_MATCH, TheBreakIsTheTransitionCoordinatorsRun) {
  const TRACKER_SERVICES& sv = GameType_GetTrackerServices();
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  c->run_state = TRANSITION_HOLDING;
  c->option = 2;
  c->slots[3].lane_kind = TRANSITION_LANE_RIGHT;
  EXPECT_EQ(sv.CourtEval_GetFastBreakState(), 2);
  EXPECT_EQ(sv.CourtEval_GetFastBreakPhase(), 2);
  EXPECT_EQ(sv.CourtEval_GetFastBreakRole(H(3)), TRANSITION_LANE_RIGHT);
  for (const float v : {0.4f, 0.5f, 0.6f}) EXPECT_FLOAT_EQ(sv.Rules_GetShotRamp(2, v), Rules_GetSituationRamp(2, v)) << v;
  Rules_StatOnShotStart(H(4));
  EXPECT_EQ(sv.Rules_GetShotStartPlayer(), H(4));
  Rules_StatOnShotStart(nullptr);

  // Two attackers ahead of the holder's line with one defender back: one
  // over; the defending side has no break.
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  for (int32_t s = 1; s <= 5; ++s) {
    Place(H(s), -400.0f + 200.0f * static_cast<float>(s), d * -900.0f);
    Place(A(s), -400.0f + 200.0f * static_cast<float>(s), d * -1200.0f);
  }
  Place(H(1), 0.0f, d * 0.0f);
  Place(H(2), 100.0f, d * 300.0f);
  Place(A(1), 0.0f, d * 1000.0f);
  EXPECT_EQ(sv.TeamAI_GetBreakNumbers(Home()), 1);
  EXPECT_EQ(sv.TeamAI_GetBreakNumbers(Away()), 0);
}

// A running break with the defence in transition: the defender nearest the
// basket is the stopper after 2 s (channel 39), through the installed
// services alone.
TEST_F(TRACKER_SERVICES_MATCH, ARunningBreakCreditsItsStopper) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  CourtEval_GetTeamControl(Away())->current_scheme = 20;
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  c->run_state = TRANSITION_RUNNING;
  c->option = 3;
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  Place(H(1), 0.0f, d * 300.0f);
  Place(A(4), 0.0f, d * 1250.0f);
  NewPossession();
  Run(2.2f);
  EXPECT_EQ(Count(A(4), 39), 1);
  c->run_state = TRANSITION_IDLE;
  NewPossession();
  Run(2.2f);
  EXPECT_EQ(Count(A(4), 39), 1) << "no break, no stopper";
}

// The block jump's effects tell the block tracker: a jump with no shot
// coming is marked and charged at the next frame (channel 5).
TEST_F(TRACKER_SERVICES_MATCH, ABlockJumpReachesTheBlockTracker) {
  match_fixture::SetClock(1, 600.0f);
  Run(2.0f);
  TeamAI_BeginJumpBlockEffects(A(2), 0);
  EXPECT_EQ(Count(A(2), 4), 1) << "the jump-block attempt's channel";
  EXPECT_EQ(GameType_IsBlockJumpMarked(2), 1);
  Run(tracker_fixture::kFrame);
  EXPECT_EQ(Count(A(2), 5), 1);
}

// A box-out that finishes holding tells the box-out tracker: the defender
// is credited at the next defensive rebound (channel 72).
TEST_F(TRACKER_SERVICES_MATCH, AFinishedBoxOutIsCreditedAtTheRebound) {
  GAME_ACTOR* defender = A(3);
  GAME_ACTOR* attacker = H(3);
  for (GAME_ACTOR* a : {defender, attacker}) {
    saved_.emplace_back(a, a->anim_state->desc);
    a->anim_state->desc = &ANIM_STATE_BOX_OUT;
    *Anim_BoxOutWords(a->anim_state) = ANIM_BOX_OUT_WORDS{};
  }
  Anim_BoxOutWords(defender->anim_state)->partner = attacker;
  Anim_BoxOutWords(defender->anim_state)->side = 1;
  Anim_BoxOutWords(attacker->anim_state)->partner = defender;
  Anim_FinishBoxOut(defender, nullptr);
  EXPECT_EQ(Count(defender, 72), 0) << "credited at the rebound";
  GameType_OnBoxOutRebound(A(1));
  EXPECT_EQ(Count(defender, 72), 1);
}

// The history's searches: a foul of a kind in this possession (naming
// the player when one is asked), and the turnover before this possession's
// play start, found only while no other play start lies between.
TEST_F(TRACKER_SERVICES_MATCH, HistorySearchesFoulsAndTheConvertedTurnover) {
  const TRACKER_SERVICES& sv = GameType_GetTrackerServices();
  Replay_ResetHistory();
  Presentation_PostPossessionInfoEvent();
  Presentation_PostTurnoverEvent(H(2), 1);
  Presentation_PostPossessionInfoEvent();  // the other side's possession
  Presentation_PostFoulEvent(25, A(3), H(1), 0, 0);
  EXPECT_EQ(sv.Replay_PossessionHasFoul(25, A(3)), 1);
  EXPECT_EQ(sv.Replay_PossessionHasFoul(25, H(1)), 1) << "the fouled player is named too";
  EXPECT_EQ(sv.Replay_PossessionHasFoul(25, A(4)), 0);
  EXPECT_EQ(sv.Replay_PossessionHasFoul(25, nullptr), 1);
  EXPECT_EQ(sv.Replay_PossessionHasFoul(11, nullptr), 0);
  int32_t found = -1;
  EXPECT_EQ(sv.Replay_FindConvertedTurnover(&found), nullptr);
  EXPECT_EQ(found, 0) << "no shot start yet";
  Presentation_PostShootEvent(A(1));
  EXPECT_EQ(sv.Replay_FindConvertedTurnover(&found), H(2));
  EXPECT_EQ(found, 1);

  Presentation_PostPossessionInfoEvent();  // a possession without a turnover before it
  EXPECT_EQ(sv.Replay_PossessionHasFoul(25, nullptr), 0) << "the foul was the last possession's";
  Presentation_PostShootEvent(H(1));
  EXPECT_EQ(sv.Replay_FindConvertedTurnover(&found), nullptr);
  EXPECT_EQ(found, 0);
}

// A screener stands in a screen zone by the channel zones toward the
// offence's basket; a shooter with a forced grade is in the forced-shot
// state.
TEST_F(TRACKER_SERVICES_MATCH, ScreenZonesAndTheForcedShot) {
  const TRACKER_SERVICES& sv = GameType_GetTrackerServices();
  Rules_ResetChannelZones();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  struct CASE {
    float x, z;
    int32_t in;
  };
  for (const CASE& c : {CASE{0.0f, 1099.12f, 1}, {-670.56f, 1335.405f, 1}, {0.0f, 700.0f, 0}, {0.0f, -1099.12f, 0}}) {
    Place(H(4), c.x, d * c.z);
    EXPECT_EQ(sv.Rules_IsInScreenZone(H(4)), c.in) << c.x << " " << c.z;
  }
  BALL_ACTION_WORDS* w = Ball_GetActionWords(H(2));
  ASSERT_NE(w, nullptr);
  w->forced_grade = 0;
  EXPECT_EQ(sv.Rules_IsForcedShot(H(2)), 0);
  w->forced_grade = 1;
  EXPECT_EQ(sv.Rules_IsForcedShot(H(2)), 1);
  w->forced_grade = 0;
}

// The reaction rows set a player's AI target in his AI record; the
// pressure tracker reads the holder's.
TEST_F(TRACKER_SERVICES_MATCH, TheAiTargetIsTheAiRecords) {
  const TRACKER_SERVICES& sv = GameType_GetTrackerServices();
  ActorAiRecord* attached = H(1)->ai_record;
  ActorReactionRecord* reaction = H(1)->reaction_record;
  Actor_SetAiRecords(H(1), nullptr, reaction);
  Behavior_SetAiTarget(H(1), H(3), 1);  // no record: nothing kept
  EXPECT_EQ(sv.Actor_GetAiTargetPlayer(H(1)), nullptr);
  ActorAiRecord record{};
  Actor_SetAiRecords(H(1), &record, reaction);
  EXPECT_EQ(sv.Actor_GetAiTargetPlayer(H(1)), nullptr);
  Behavior_SetAiTarget(H(1), H(3), 1);
  EXPECT_EQ(sv.Actor_GetAiTargetPlayer(H(1)), H(3));
  EXPECT_EQ(record.ai_target_value, 1);
  Actor_SetAiRecords(H(1), attached, reaction);
}

// A zone defender's help zone is the court zone of his coverage record's
// spot (its base type with the base flag), outer half-axes grown by a
// quarter, turned half a turn on a reversed court end; doubling, no spot
// or man coverage have none.
TEST_F(TRACKER_SERVICES_MATCH, HelpZonesAreTheZoneDefendersCourtZones) {
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(A(2));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(r, nullptr);
  const DEFENCE_COVERAGE saved = *block;
  Player_InitCourtZones();
  block->variant = 1;
  struct CASE {
    int32_t spot, base, reversed, zone;  // zone -1: none
  };
  for (const CASE& c : {CASE{5, 0, 0, 5}, {5, 1, 0, 1}, {47, 1, 0, 44}, {47, 0, 1, 47}, {71, 0, 0, 71},
                        {DEFENDER_SPOT_DOUBLING, 0, 0, -1}, {DEFENDER_SPOT_NONE, 0, 0, -1}}) {
    SCOPED_TRACE(testing::Message() << c.spot << " " << c.base << " " << c.reversed);
    r->spot_id = c.spot;
    r->area.reversed = c.reversed;
    float centre[2] = {}, half[2] = {};
    ASSERT_EQ(GameType_GetHelpZone(A(2), centre, half, c.base), c.zone >= 0 ? 1 : 0);
    if (c.zone < 0) continue;
    PLAYER_COURT_ZONE z;
    ASSERT_EQ(Player_GetCourtZone(&z, c.zone), 1);
    const float sign = c.reversed ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(centre[0], sign * z.centre_x);
    EXPECT_FLOAT_EQ(centre[1], sign * z.centre_z);
    EXPECT_FLOAT_EQ(half[0], 1.25f * z.outer_half_width);
    EXPECT_FLOAT_EQ(half[1], 1.25f * z.outer_half_depth);
  }
  r->spot_id = 5;
  float centre[2] = {}, half[2] = {};
  EXPECT_EQ(GameType_GetHelpZone(H(2), centre, half, 0), 0) << "the offence has no help zone";
  block->variant = 0;
  EXPECT_EQ(GameType_GetHelpZone(A(2), centre, half, 0), 0) << "man coverage";
  *block = saved;
}

}  // namespace tracker_services_test
