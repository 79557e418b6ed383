#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/option_scorers.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/teamai/offence/slot_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "tests/support/match_fixture.h"
#include "tools/behavior/behavior_table_writer.h"

namespace option_choice_test {

using match_fixture::MATCH_TEST;
using court_turn::Turn;

constexpr float kBasket = 1274.445f;

// Home holds the ball in live play (points written for it attacking +z); the away side stands
// far back, upright (height 100) so the shot cones count it.
class OPTION_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Player_SetGameFlags(0, 1);  // ratings come from the game's cache
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Util_GetGameRandomGenerator().Seed(11);
    match_fixture::SetClock(2, 300.0f);
    Rules_GetState()->offence = Home();
    GameType_SetRuleWord(0, 1u);  // the shot clock counts
    TeamAI_ResetRecords();
    TeamAI_ResetSlotRecords();
    for (int32_t s = 1; s <= 5; ++s) {
      GAME_ACTOR* a = Slot(Away(), s);
      Place(a, -600.0f + 200.0f * static_cast<float>(s), -1200.0f);
      a->physics->position[1] = 100.0f;
      Place(Slot(Home(), s), -600.0f + 200.0f * static_cast<float>(s), 200.0f);
      for (int32_t r = 30; r <= 34; ++r) SetRating(Slot(Home(), s), r, 80);
    }
    handler = Slot(Home(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), handler);
    court_turn::TurnFacings();
  }
  void TearDown() override {
    Behavior_SetOptionSeams(nullptr);
    Rules_SetOptionStarters(nullptr);
    Behavior_ResetTables();
    TeamAI_ResetRecords();
    TeamAI_ResetSlotRecords();
    Ball_ResetCurrentBall();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // The pose moves with the player, so his feet stand where he does; the
  // point is written for home attacking +z.
  static void Place(GAME_ACTOR* a, float x, float z) {
    x *= Turn();
    z *= Turn();
    const float dx = x - a->physics->position[0], dz = z - a->physics->position[2];
    MATCH_TEST::Place(a, x, z);
    for (int32_t j = 0; a->pose && j < ACTOR_POSE_JOINTS; ++j) {
      a->pose[j].m[3][0] += dx;
      a->pose[j].m[3][2] += dz;
    }
  }
  static float Open(GAME_ACTOR* s, GAME_ACTOR* h) {
    BEHAVIOR_SHOT_CONTEXT c;
    Behavior_InitShotContext(&c, s);
    return Behavior_ScoreShotOpenness(s, h, &c);
  }
  GAME_ACTOR* handler = nullptr;
};

// ------------------------------------------------- shot evaluation

TEST_F(OPTION_TEST, AWideOpenShooterScoresOneThenFallsOffBeyondTwentySixFeet) {
  struct CASE {
    float distance, score;
  } cases[] = {{400.0f, 1.0f}, {792.0f, 1.0f}, {830.58f, 0.0f}, {1432.56f, -2.0f}, {2148.84f, -2.5f}};
  for (int32_t s = 1; s <= 5; ++s) Slot(Away(), s)->physics->position[1] = 0.0f;  // all on the floor
  for (const CASE& c : cases) {
    Place(handler, 0.0f, kBasket - c.distance);
    EXPECT_NEAR(Open(handler, handler), c.score, 1e-3f) << c.distance;
  }
}

// The clock's urgency reads the side's pace, its tempo setting: a quick
// side (70) grows less choosy with 15 s left, a slow one (20) keeps its
// choice; without a team the pace is 0.5.
TEST_F(OPTION_TEST, TheShotClocksUrgencyFollowsTheSidesTempo) {
  ACTOR_LINEUP_SERVICES lineup{};
  lineup.coaching_byte = [](int32_t position) { return position == 0 ? 70 : position == 1 ? 20 : 50; };
  Actor_SetLineupServices(&lineup);
  Rules_GetState()->shot_clock.value = 15.0f;
  struct CASE {
    GAME_ACTOR* shooter;
    float pace, urgency;
  } cases[] = {
      {Slot(Home(), 2), 0.7f, (15.0f - 11.6f) / (20.4f - 11.6f)},
      {Slot(Away(), 2), 0.2f, 1.0f},
      {nullptr, 0.5f, (15.0f - 10.0f) / (18.0f - 10.0f)},
  };
  for (const CASE& c : cases) {
    BEHAVIOR_SHOT_CONTEXT context;
    Behavior_InitShotContext(&context, c.shooter);
    EXPECT_FLOAT_EQ(context.time, 15.0f);
    EXPECT_NEAR(context.pace, c.pace, 1e-6f) << c.pace;
    EXPECT_NEAR(Behavior_GetShotContextUrgency(&context), c.urgency, 1e-5f) << c.pace;
  }
  Actor_SetLineupServices(nullptr);
}

TEST_F(OPTION_TEST, ZoneOpenDistancesAndRefusals) {
  EXPECT_FLOAT_EQ(Behavior_GetZoneOpenDistance(0, 99.0f, 1.0f), 152.4f);
  EXPECT_FLOAT_EQ(Behavior_GetZoneOpenDistance(0, 99.0f, 0.0f), 60.96f);
  EXPECT_FLOAT_EQ(Behavior_GetZoneOpenDistance(5, 50.0f, 0.5f), 0.0f);
  // A three-point plan refuses a shot inside the arc; the end-line plane caps
  // a shot from behind the backboard at -1.
  static const ACTOR_LATE_PLAN_ENTRY plan = {4, 0.0f};
  Player_GetTeamCoachRecord(0)->late_game_plan_entry = &plan;
  Place(handler, 0.0f, kBasket - 300.0f);
  EXPECT_FLOAT_EQ(Open(handler, handler), -1.0f);
  Player_GetTeamCoachRecord(0)->late_game_plan_entry = nullptr;
  Place(handler, 0.0f, 1356.36f);
  EXPECT_LE(Open(handler, handler), -1.0f + 1e-5f);
}

TEST_F(OPTION_TEST, AtTheRimAZeroRequirementScoresZeroAtItsMarkAndMinusOneBelow) {
  // Zone 5 needs no room at all (base 0): a defender on the handler gives
  // clearance 0, exactly the base, and scores 0 rather than dividing by 0.
  Place(handler, 0.0f, kBasket - 60.0f);
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, kBasket - 60.0f + 50.0f);  // inside the near cone's radius
  EXPECT_FLOAT_EQ(Behavior_MinDefenderClearance(handler, 0.0f, 1), 0.0f);
  EXPECT_FLOAT_EQ(Open(handler, handler), 0.0f);
  // A team-mate's pass term pushes the clearance below the base: -1.
  EXPECT_FLOAT_EQ(Open(handler, Slot(Home(), 2)), -1.0f);
}

TEST_F(OPTION_TEST, ConeClearanceInFrontAndBehind) {
  Place(handler, 0.0f, 0.0f);
  BEHAVIOR_SHOT_CONE cone;
  Behavior_BuildShotCone(&BEHAVIOR_SHOT_CONE_ROWS[0], handler, &cone);
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, 100.0f);
  EXPECT_NEAR(Behavior_GetConeClearance(d, &cone), 23.8f, 1e-3f);
  Place(d, 0.0f, -100.0f);
  EXPECT_NEAR(Behavior_GetConeClearance(d, &cone), 100.0f + 60.96f, 1e-3f);
  // The smallest over the defenders is not the nearest one's: far from the
  // basket the far cone (radius 121.92) counts, and one 100 behind loses to
  // one 130 in front; the rest stand far away.
  Place(Slot(Away(), 2), 0.0f, 130.0f);
  EXPECT_NEAR(Behavior_MinDefenderClearance(handler, 0.0f, 1), 130.0f - 121.92f, 1e-3f);
}

TEST_F(OPTION_TEST, PassTermsTakeTenToTwentyPercentOfTheLength) {
  // Nobody upright: only the pass term is left of FLT_MAX.
  for (int32_t s = 1; s <= 5; ++s) Slot(Away(), s)->physics->position[1] = 0.0f;
  struct CASE {
    float length, term;
  } cases[] = {{1000.0f, 0.1f * 1000.0f + 30.48f}, {2590.8f, 0.2f * 2590.8f + 30.48f}, {3000.0f, 630.48f}};
  // Against a length of 0, which already loses the 30.48, only k x length shows.
  for (const CASE& c : cases)
    EXPECT_FLOAT_EQ(FLT_MAX - Behavior_MinDefenderClearance(handler, c.length, 0), 0.0f) << "FLT_MAX absorbs it";
  // With a defender the subtraction shows.
  Slot(Away(), 1)->physics->position[1] = 100.0f;
  const float base = Behavior_MinDefenderClearance(handler, 0.0f, 0);
  for (const CASE& c : cases)
    EXPECT_NEAR(base - Behavior_MinDefenderClearance(handler, c.length, 0), c.term - 30.48f, 0.01f) << c.length;
}

TEST_F(OPTION_TEST, EndGamePlanShootsWithOneAndAHalfSecondsLeft) {
  Rules_GetState()->shot_clock.value = 1.5f;
  EXPECT_FLOAT_EQ(Behavior_ScoreEndGamePlan(handler), 100.0f);
  static const ACTOR_LATE_PLAN_ENTRY hold = {1, 0.0f};
  Player_GetTeamCoachRecord(0)->late_game_plan_entry = &hold;
  EXPECT_FLOAT_EQ(Behavior_ScoreEndGamePlan(handler), -100.0f);
}

TEST_F(OPTION_TEST, ATeamMateAboutToPassNamesHisTarget) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* q = Slot(Home(), 4);
  GAME_ACTOR* mate = nullptr;
  EXPECT_EQ(Behavior_IsTargetOfTeammate(a, &mate), 0);
  EXPECT_EQ(mate, nullptr);
  BEHAVIOR_ENTRY* e = Behavior_Push(q, &Behavior_PlayOption);
  ASSERT_NE(e, nullptr);
  Behavior_SetWord(e->params, 21, static_cast<int32_t>(Actor_GetHandle(Slot(Home(), 3))));
  EXPECT_EQ(Behavior_IsTargetOfTeammate(a, &mate), 0) << "his play option names another";
  Behavior_SetWord(e->params, 21, static_cast<int32_t>(Actor_GetHandle(a)));
  EXPECT_EQ(Behavior_IsTargetOfTeammate(a, &mate), 1);
  EXPECT_EQ(mate, q);
  Behavior_ClearStack(q);
}

// ------------------------------------------------- the chooser


TEST_F(OPTION_TEST, ChooserKeepsTheFirstBestAboveOneHundredth) {
  BEHAVIOR_OPTION_REQUEST request{};
  BEHAVIOR_OPTION_CONTEXT context;
  // Every score at most 0.01: none. Mask 0xfffffffd: only option 1 runs.
  request.excluded = 0xfffffffdu;
  Behavior_BuildOptionContext(&context, &request, handler, 0);
  Behavior_ChooseHandlerOption(&context, &request, handler);
  for (int32_t i = 2; i <= 11; ++i) EXPECT_EQ(context.scores[i], 0.0f) << i;
  EXPECT_NE(context.scores[1], 0.0f);
  EXPECT_EQ(context.chosen_option, context.scores[1] > 0.01f ? 1 : 0);
  // Every option excluded: every score 0, none chosen.
  request.excluded = 0xffffffffu;
  Behavior_ChooseHandlerOption(&context, &request, handler);
  for (float s : context.scores) EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(context.chosen_option, 0);
  // Outside live play nothing is chosen and nothing scored.
  GameType_SetState(8);
  request.excluded = 0;
  Behavior_ChooseHandlerOption(&context, &request, handler);
  EXPECT_EQ(context.chosen_option, 0);
  for (float s : context.scores) EXPECT_EQ(s, 0.0f);
  int32_t off = -1;
  Behavior_ChooseOffBallOption(&off, Slot(Home(), 2), 0);
  EXPECT_EQ(off, 0);
}

TEST_F(OPTION_TEST, EqualBestScoresKeepTheLowerOption) {
  // Options 1 (rule bit 10 with the busy flag) and 10 (category 0x14) both
  // score exactly 1.0.
  static const ANIM_STATE_DESC kCategory20{0x14000000u};
  handler->anim_state->desc = &kCategory20;
  handler->anim_state->flag_word1 = 0x40u;
  GameType_SetRuleWord(2, 1u << 10);
  BEHAVIOR_OPTION_REQUEST request{};
  request.excluded = ~((1u << 1) | (1u << 10));
  BEHAVIOR_OPTION_CONTEXT context;
  Behavior_BuildOptionContext(&context, &request, handler, 0);
  Behavior_ChooseHandlerOption(&context, &request, handler);
  EXPECT_FLOAT_EQ(context.scores[1], 1.0f);
  EXPECT_FLOAT_EQ(context.scores[10], 1.0f);
  EXPECT_EQ(context.chosen_option, 1);
  request.excluded |= 1u << 1;
  Behavior_ChooseHandlerOption(&context, &request, handler);
  EXPECT_EQ(context.chosen_option, 10);
  handler->anim_state->desc = nullptr;
  GameType_SetRuleWord(2, 0);
}

TEST_F(OPTION_TEST, TheBestPassTargetReadsTheMatesPassQualityAndTheNearestMatesTakeOffBallOptionFive) {
  // Slot 3's team-mate ahead of the handler is fairly open, a defender
  // beside the end of his lane; a defender stands in the lane to each of
  // the others.
  Place(handler, -400.0f, 200.0f);
  const float home[4][2] = {{-700.0f, 100.0f}, {-400.0f, 700.0f}, {200.0f, 150.0f}, {300.0f, 100.0f}};
  const float away[4][2] = {{-550.0f, 150.0f}, {-260.0f, 640.0f}, {-100.0f, 175.0f}, {-50.0f, 150.0f}};
  for (int32_t s = 2; s <= 5; ++s) {
    Place(Slot(Home(), s), home[s - 2][0], home[s - 2][1]);
    Place(Slot(Away(), s), away[s - 2][0], away[s - 2][1]);
  }
  const float open = CourtEval_ScorePassTarget(nullptr, handler, Slot(Home(), 3), 0x20100u);
  for (int32_t s : {2, 4, 5}) {
    const float covered = CourtEval_ScorePassTarget(nullptr, handler, Slot(Home(), s), 0x20100u);
    ASSERT_LT(covered, open) << "slot " << s;
  }
  static const ANIM_STATE_DESC kCategory31{0x31000000u};
  BEHAVIOR_OPTION_REQUEST request{};
  request.excluded = ~(1u << 7);
  BEHAVIOR_OPTION_CONTEXT context;
  Behavior_BuildOptionContext(&context, &request, handler, 0);
  Behavior_ChooseHandlerOption(&context, &request, handler);
  EXPECT_EQ(context.scores[7], -1.0f) << "outside categories 0x31 and 0x32";
  handler->anim_state->desc = &kCategory31;
  handler->behavior_stack->flags |= 1u << 4;
  Behavior_ChooseHandlerOption(&context, &request, handler);
  // The curve through (0, -1), (0.2, 0), (1, 1) at slot 3's quality.
  const TUNING_CURVE3 curve = {0.0f, 0.2f, 1.0f, -1.0f, 0.0f, 1.0f};
  EXPECT_FLOAT_EQ(context.scores[7], TeamAI_EvalCurve3(&curve, open));
  EXPECT_EQ(context.chosen_option, 7);
  EXPECT_EQ(context.chosen_actor, Slot(Home(), 3));
  handler->behavior_stack->flags &= ~(1u << 4);
  // Off the ball, the two team-mates nearest a holder in category 0x14.
  static const ANIM_STATE_DESC kCategory20{0x14000000u};
  handler->anim_state->desc = &kCategory20;
  int32_t off = -1;
  Behavior_ChooseOffBallOption(&off, Slot(Home(), 2), ~(1u << 5));
  EXPECT_EQ(off, 5);
  Behavior_ChooseOffBallOption(&off, Slot(Home(), 5), ~(1u << 5));
  EXPECT_EQ(off, 0) << "the farthest team-mate";
  handler->anim_state->desc = nullptr;
}

TEST_F(OPTION_TEST, ForwardPassStandsBackAfterAShotOrPassScoredAndBackcourtPassIsFiveHundredths) {
  BEHAVIOR_OPTION_CONTEXT context{};
  handler->anim_state->flag_word1 = 0x40u;
  handler->anim_state->last_move_choice_time = 0.0f;
  context.mates[0].mate = Slot(Home(), 2);
  context.mate_count = 1;
  context.scores[1] = 0.5f;
  EXPECT_FLOAT_EQ(Behavior_ScorePassToForwardReceiver(nullptr, &context, nullptr, handler), -1.0f);
  context.scores[1] = 0.0f;
  context.scores[3] = 0.2f;
  EXPECT_FLOAT_EQ(Behavior_ScorePassToForwardReceiver(nullptr, &context, nullptr, handler), -1.0f);
  context.scores[3] = 0.0f;
  GAME_ACTOR* named = nullptr;
  EXPECT_FLOAT_EQ(Behavior_ScorePassToForwardReceiver(&named, &context, nullptr, handler), 0.7f) << "6 s passed";
  EXPECT_EQ(named, Slot(Home(), 2));
  // Option 9: the handler in his back half, a team-mate over the line.
  GameType_SetRuleWord(0, 1u | (1u << 3));
  Place(handler, 0.0f, -300.0f);
  Place(Slot(Home(), 2), 0.0f, 100.0f);
  // Only as the backcourt count runs out: the rules' clock, not a constant.
  Rules_GetBackcourtClock()->value = 5.0f;
  EXPECT_FLOAT_EQ(Behavior_ScoreBackcourtAdvancePass(&named, &context, nullptr, handler), -1.0f) << "5 s left";
  Rules_GetBackcourtClock()->value = 1.0f;
  EXPECT_FLOAT_EQ(Behavior_ScoreBackcourtAdvancePass(&named, &context, nullptr, handler), 0.05f) << "1 s left";
  Place(Slot(Home(), 2), 0.0f, 50.0f);
  EXPECT_FLOAT_EQ(Behavior_ScoreBackcourtAdvancePass(&named, &context, nullptr, handler), -1.0f);
}

// ------------------------------------------------- option context

TEST_F(OPTION_TEST, ContextSkipsAMarkedMateForTenSecondsAndBiasesADesignatedPlayer) {
  GAME_ACTOR* m = Slot(Home(), 2);
  m->anim_state->pass_refused = 1;
  m->anim_state->pass_refused_time = 95.0f;
  BEHAVIOR_OPTION_REQUEST request{};
  request.excluded = 1u << 2;  // no drive
  BEHAVIOR_OPTION_CONTEXT context;
  Behavior_BuildOptionContext(&context, &request, handler, 0);
  EXPECT_EQ(context.mate_count, 3);
  EXPECT_EQ(context.lane_valid, 0);
  EXPECT_EQ(context.drive_allowed, 0);
  GameTimer_SetRootSeconds(106.0f);
  Behavior_BuildOptionContext(&context, &request, handler, 0);
  EXPECT_EQ(context.mate_count, 4);
  EXPECT_EQ(m->anim_state->pass_refused, 0);
  // A designated player of a kind-3 play.
  EXPECT_FLOAT_EQ(Behavior_GetShotBias(99.0f), 3.0f);
  EXPECT_FLOAT_EQ(Behavior_GetPassBias(99.0f), 1.45f);
}

TEST_F(OPTION_TEST, PostUpNeedsThreeSecondsAndTheRange) {
  Place(handler, 0.0f, kBasket - 300.0f);
  Rules_GetState()->shot_clock.value = 2.9f;
  EXPECT_FLOAT_EQ(Behavior_ScorePostUpOption(nullptr, nullptr, nullptr, handler), -1.0f);
  Rules_GetState()->shot_clock.value = 20.0f;
  Place(handler, 0.0f, kBasket - 430.0f);
  EXPECT_FLOAT_EQ(Behavior_ScorePostUpOption(nullptr, nullptr, nullptr, handler), -1.0f);
  // In range against his defender he scores; not within 2 s of his last
  // ball-handling clip change.
  Place(handler, 0.0f, kBasket - 290.0f);
  CourtEval_TakeAssignment(handler, Slot(Away(), 1));
  handler->anim_state->last_category11_time = 0.0f;
  GAME_ACTOR* defender = nullptr;
  EXPECT_GT(Behavior_ScorePostUpOption(&defender, nullptr, nullptr, handler), -1.0f);
  EXPECT_EQ(defender, Slot(Away(), 1));
  handler->anim_state->last_category11_time = 99.0f;
  EXPECT_FLOAT_EQ(Behavior_ScorePostUpOption(nullptr, nullptr, nullptr, handler), -1.0f);
}

TEST_F(OPTION_TEST, ShotScorerIsOneWithTheRuleBitAndANearMateIsNoPassTarget) {
  GameType_SetRuleWord(2, 1u << 10);
  handler->anim_state->flag_word1 = 0x40u;
  EXPECT_FLOAT_EQ(Behavior_ScoreShotOption(nullptr, nullptr, nullptr, handler), 1.0f);
  // Without the flag a one-on-one handler wide open beyond his finish range
  // does not shoot.
  handler->anim_state->flag_word1 = 0;
  EXPECT_EQ(Behavior_ScoreShotOption(nullptr, nullptr, nullptr, handler), -1.0f);
  GameType_SetRuleWord(2, 0);
  EXPECT_NE(Behavior_ScoreShotOption(nullptr, nullptr, nullptr, handler), -1.0f);
  BEHAVIOR_OPTION_CONTEXT context{};
  context.mates[0].mate = Slot(Home(), 2);
  context.mate_count = 1;
  Place(Slot(Home(), 2), -600.0f + 90.0f, 200.0f);
  Place(handler, -600.0f, 200.0f);
  GAME_ACTOR* named = nullptr;
  BEHAVIOR_OPTION_REQUEST request{};
  EXPECT_EQ(Behavior_ScorePassOption(&named, &context, &request, handler), -FLT_MAX);
  request.flags = BEHAVIOR_REQUEST_CLOSE_PASS;
  Behavior_ScorePassOption(&named, &context, &request, handler);
  EXPECT_EQ(named, Slot(Home(), 2));
}

TEST_F(OPTION_TEST, ADesignatedPlayerOfAKindThreePlayGetsTheTopBiasesAndAPostingEdgeScoresOne) {
  static ACTOR_LATE_GAME_RECORD play{};
  play.kind = 3;
  const void* saved = Home()->control->late_game_record;
  Home()->control->late_game_record = &play;
  Player_GetTeamCoachRecord(0)->designated = handler;
  BEHAVIOR_OPTION_REQUEST request{};
  BEHAVIOR_OPTION_CONTEXT context;
  Behavior_BuildOptionContext(&context, &request, handler, 0);
  EXPECT_FLOAT_EQ(context.shot_bias, 3.0f);
  EXPECT_FLOAT_EQ(context.pass_bias, 1.45f);
  // Posting (category 36) against a weaker defender: 1.0 in range.
  GAME_ACTOR* y = Slot(Away(), 1);
  for (int32_t r : {41, 27, 15}) SetRating(handler, r, 99);
  for (int32_t r : {41, 27, 19}) SetRating(y, r, 0);
  static const ANIM_STATE_DESC kPost{0x24000000u};
  handler->anim_state->desc = &kPost;
  Anim_PostWords(handler->anim_state)->post_opponent = y;
  handler->anim_state->last_category11_time = 0.0f;
  Place(handler, 0.0f, kBasket - 290.0f);  // 975.36 or more from centre
  EXPECT_FLOAT_EQ(Behavior_ScorePostUpOption(nullptr, &context, &request, handler), 1.0f);
  handler->anim_state->desc = nullptr;
  Player_GetTeamCoachRecord(0)->designated = nullptr;
  Home()->control->late_game_record = saved;
}

// ------------------------------------------------- decisions

TEST_F(OPTION_TEST, ShotDistancePostEdgeAndClockEnd) {
  Place(handler, 0.0f, kBasket - 400.0f);
  EXPECT_FLOAT_EQ(Behavior_PickShotDistance(handler), 400.0f);
  Place(handler, 0.0f, kBasket - 900.0f);
  for (int32_t i = 0; i < 20; ++i) {
    const float d = Behavior_PickShotDistance(handler);
    EXPECT_LE(d, 640.08f);
    EXPECT_GT(d, 457.2f);
  }
  // Rated range: 167.64 and the range itself pass.
  for (float d : {167.64f, Behavior_GetRatedRange(handler)}) {
    Place(handler, 0.0f, kBasket - d);
    EXPECT_EQ(Behavior_MayTakeShot(handler, nullptr), 1) << d;
  }
  // Post-up edge beyond 20: the last row, 10, 12 and 14 ft.
  GAME_ACTOR* y = Slot(Away(), 1);
  for (int32_t r : {41, 27, 15}) SetRating(handler, r, 99);
  for (int32_t r : {41, 27, 19}) SetRating(y, r, 0);
  Actor_GetPlayerRow(y)->height_cm = Actor_GetPlayerRow(handler)->height_cm;
  Actor_GetPlayerRow(y)->weight_lb = Actor_GetPlayerRow(handler)->weight_lb;
  struct CASE {
    float feet, value;
  } cases[] = {{10.0f, 1.0f}, {11.0f, 0.5f}, {13.0f, -0.5f}, {14.0f, -1.0f}};
  for (const CASE& c : cases) {
    Place(handler, 0.0f, kBasket - c.feet / 0.0328084f);
    EXPECT_NEAR(Behavior_PostUpAdvantage(handler, y), c.value, 1e-3f) << c.feet;
  }
  // Past the basket line the end of the clock is decision 1 before any roll.
  BEHAVIOR_CLOCK_END_RECORD record{};
  Place(handler, 0.0f, 1300.0f);
  Behavior_ClockEndStep(handler, &record, nullptr, 0.5f);
  EXPECT_EQ(record.decision, 1);
  EXPECT_EQ(handler->controller->requested_move, 53);
}

TEST_F(OPTION_TEST, MoveKindFourIsNeverUsedAndReactionCodesOutsideTheTableChangeNothing) {
  std::vector<uint8_t> file;
  const auto word = [&file](uint32_t w) {
    for (int32_t i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(w >> (8 * i)));
  };
  const auto flt = [&word](float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    word(w);
  };
  word(BEHAVIOR_TABLES_MAGIC);
  word(BEHAVIOR_TABLES_VERSION);
  word(0);
  word(8);
  for (int32_t i = 0; i < 8; ++i) flt(1.0f);
  word(0);
  word(0);
  word(10);
  for (int32_t i = 0; i < 10; ++i) {
    word(0xFu);
    flt(1.0f);
  }
  word(0);
  // The default set loads and reads back as written.
  const std::vector<uint8_t> shipped = BehaviorTableWriter_Build();
  ASSERT_EQ(Behavior_InstallTables(shipped.data(), shipped.size()), 1) << Behavior_GetTablesError();
  EXPECT_EQ(BehaviorTableWriter_Write(*Behavior_GetTables()), shipped);
  ASSERT_EQ(Behavior_InstallTables(file.data(), file.size()), 1) << Behavior_GetTablesError();
  Rules_ResetLaneTimers();  // as a jump ball leaves them: the lane counts at their start
  ASSERT_GE(Behavior_GetPlainTimeToAct(handler), 2.5f) << "the kind tests are reached";
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Behavior_MayUseMoveKind(handler, 4), 0);
  // A bad file is refused whole and the loaded tables stay.
  file[8] = 9;
  EXPECT_EQ(Behavior_InstallTables(file.data(), file.size()), 0);
  EXPECT_EQ(Behavior_GetMoveKindFlags(4), 0xFu);
  file.pop_back();
  EXPECT_EQ(Behavior_InstallTables(file.data(), file.size()), 0);

  handler->controller->requested_move = 7;
  for (int32_t code : {-1, 6, 100}) {
    EXPECT_EQ(Behavior_ApplyReactionCode(code, 0, handler), 0);
    EXPECT_EQ(handler->controller->requested_move, 7);
  }
  EXPECT_EQ(Behavior_ApplyReactionCode(4, 0, handler), 0);
  EXPECT_EQ(handler->controller->requested_move, 81);
  Rules_GetState()->shot_clock.value = 3.0f;
  EXPECT_EQ(Behavior_ChooseHandlerMove(6, handler), 20);
  EXPECT_EQ(Behavior_ChooseHandlerMove(7, handler), 20);
  Place(handler, 0.0f, 1100.0f);
  handler->physics->velocity[2] = -Turn();
  EXPECT_EQ(Behavior_ChooseHandlerMove(3, handler), 36) << "near the end line the choice is not random";
}

// ------------------------------------------------- scorer edges

TEST_F(OPTION_TEST, CloseRangeCapFollowsThePressureCurveAndADriveAtItsRequirementScoresTheBias) {
  for (int32_t s = 1; s <= 5; ++s) Slot(Away(), s)->physics->position[1] = 0.0f;  // a wide-open shot
  BEHAVIOR_OPTION_CONTEXT context{};
  // Attack rating 80 gives g = 2.75; at pressure g the curve {0, g, g | 1, 0,
  // -1} is 0, so the cap is 0 at 182.88 and reaches 1 by 213.36 (the shot
  // itself scores 1).
  context.pressure = 2.75f;
  SetRating(handler, 30, 80);
  Place(handler, 0.0f, kBasket - 182.88f);
  EXPECT_NEAR(Behavior_ScoreShotOption(nullptr, &context, nullptr, handler), 0.0f, 1e-4f) << "o = 0 at g";
  Place(handler, 0.0f, kBasket - 213.0f);
  EXPECT_NEAR(Behavior_ScoreShotOption(nullptr, &context, nullptr, handler), 1.0f, 0.02f);
  // The drive: with the blend openness at the requirement a, s = 0.
  context.drive_allowed = 1;
  context.pass_bias = 1.0f;
  context.pressure = 0.0f;
  SetRating(handler, 34, 50);
  Rules_GetState()->shot_clock.value = 20.0f;
  context.lane.blend_openness = 0.95f;  // a at 20 s, rating 50
  EXPECT_NEAR(Behavior_ScoreDriveOption(nullptr, &context, nullptr, handler), Behavior_GetDriveBias(handler), 1e-5f);
}

// The program counts a holder in a play step's pass wait as the set play's
// handler: open or not, he takes no shot from outside his finish range while
// more than 2 s remain, but he may finish close in or beat the clock.
TEST_F(OPTION_TEST, ASetPlaysHandlerWaitingForHisReceiversShootsOnlyInHisFinishRangeOrAtTheClock) {
  BEHAVIOR_OPTION_SEAMS seams{};
  seams.Behavior_IsRunningSetPlayHandler = &Behavior_IsPassOnTop;
  Behavior_SetOptionSeams(&seams);
  for (int32_t s = 1; s <= 5; ++s) Slot(Away(), s)->physics->position[1] = 0.0f;  // nobody guards him
  const float finish = Anim_GetFinishRange(handler);
  struct CASE {
    bool waiting;
    float distance, clock;
    bool refused;
  } cases[] = {
      {true, 600.0f, 10.0f, true},          {true, finish + 30.0f, 10.0f, true}, {true, 600.0f, 1.5f, false},
      {true, finish - 20.0f, 10.0f, false}, {false, 600.0f, 10.0f, false},
  };
  for (const CASE& c : cases) {
    Behavior_ClearStack(handler);
    if (c.waiting) ASSERT_NE(Behavior_PushPassToTargets(handler, nullptr, 0, 0), nullptr);
    Place(handler, 0.0f, kBasket - c.distance);
    Rules_GetState()->shot_clock.value = c.clock;
    BEHAVIOR_OPTION_CONTEXT context{};
    const float score = Behavior_ScoreShotOption(nullptr, &context, nullptr, handler);
    if (c.refused)
      EXPECT_FLOAT_EQ(score, -1.0f) << c.distance << " cm, " << c.clock << " s";
    else
      EXPECT_GT(score, 0.01f) << c.waiting << ", " << c.distance << " cm, " << c.clock << " s";
  }
  Behavior_ClearStack(handler);
}

TEST_F(OPTION_TEST, TheHandlerActionIsPushedOnceAndOnlyWithTheBall) {
  static const BEHAVIOR_DESC row = {[](GAME_ACTOR*, void*) { return 0; }, nullptr, 0, &row};
  BEHAVIOR_OPTION_SEAMS seams{};
  seams.handler_action_row = &row;
  Behavior_SetOptionSeams(&seams);
  GAME_ACTOR* other = Slot(Home(), 2);
  EXPECT_EQ(Behavior_StartHandlerAction(other, 0, 0), 0);
  EXPECT_EQ(Behavior_FindEntry(other, &row), nullptr);
  Behavior_ClearStack(handler);
  EXPECT_EQ(Behavior_StartHandlerAction(handler, BEHAVIOR_ACTION_NO_DRAW, 6), 1);
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(handler, &row);
  ASSERT_NE(e, nullptr);
  const BEHAVIOR_HANDLER_ACTION_WORDS* w = Behavior_GetParams<BEHAVIOR_HANDLER_ACTION_WORDS>(e);
  EXPECT_EQ(w->kind, 6);
  EXPECT_EQ(w->move, 35);
  EXPECT_EQ(w->hold, 1);
  EXPECT_EQ(w->decision, 1);
  const int32_t count = handler->behavior_stack->count;
  EXPECT_EQ(Behavior_StartHandlerAction(handler, 0, 3), 1) << "already there: success, nothing changes";
  EXPECT_EQ(handler->behavior_stack->count, count);
  EXPECT_EQ(w->kind, 6);
  Behavior_ClearStack(handler);
}

// Asked for no kind, the handler's action takes the attack kind: near the
// basket with his way clear a finish (a lay-up, 4, or above the rim, 5,
// with their moves), with the kind bit (no finish) or far out a shot of
// kind 1 or 2.
TEST_F(OPTION_TEST, AHandlersActionOfNoGivenKindTakesTheAttackKind) {
  static const BEHAVIOR_DESC row = {[](GAME_ACTOR*, void*) { return 0; }, nullptr, 0, &row};
  BEHAVIOR_OPTION_SEAMS seams{};
  seams.handler_action_row = &row;
  Behavior_SetOptionSeams(&seams);
  struct CASE {
    float distance;
    uint32_t bits;
    bool finish;
  } cases[] = {{300.0f, 0u, true}, {300.0f, BEHAVIOR_ACTION_KIND_BIT, false}, {800.0f, 0u, false}};
  for (const CASE& c : cases) {
    Behavior_ClearStack(handler);
    Place(handler, 0.0f, kBasket - c.distance);
    ASSERT_EQ(Behavior_StartHandlerAction(handler, c.bits | BEHAVIOR_ACTION_NO_DRAW, 0), 1);
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(handler, &row);
    ASSERT_NE(e, nullptr);
    const BEHAVIOR_HANDLER_ACTION_WORDS* w = Behavior_GetParams<BEHAVIOR_HANDLER_ACTION_WORDS>(e);
    if (c.finish) {
      EXPECT_TRUE(w->kind == 4 || w->kind == 5) << w->kind;
      EXPECT_GE(w->move, 22) << w->kind;
      EXPECT_LE(w->move, 34) << w->kind;
    } else {
      EXPECT_TRUE(w->kind == 1 || w->kind == 2) << c.distance << " " << c.bits << ": " << w->kind;
    }
  }
  Behavior_ClearStack(handler);
}

TEST_F(OPTION_TEST, APostedMateOnTheFarSideIsNeverFedAndABlockerInFrontClosesThePath) {
  GAME_ACTOR* c = Slot(Home(), 2);
  GAME_ACTOR* y = Slot(Away(), 2);
  Place(handler, 300.0f, kBasket - 800.0f);
  Ball_GetCurrentBall()->position[0] = Turn() * 300.0f;  // the ball off the long axis
  Place(c, -200.0f, kBasket - 150.0f);
  static const ANIM_STATE_DESC kPost{0x24000000u};
  c->anim_state->desc = &kPost;
  Anim_PostWords(c->anim_state)->post_opponent = y;
  BEHAVIOR_OPTION_CONTEXT context{};
  context.mates[0].mate = c;
  context.mate_count = 1;
  context.mates[0].situation.option_count = 1;
  context.mates[0].situation.options[0].openness = 1.0f;
  GAME_ACTOR* named = nullptr;
  EXPECT_FLOAT_EQ(Behavior_HandlerOption5Score(&named, &context, nullptr, handler), -1.0f) << "x -200 against 300";
  Place(c, 50.0f, kBasket - 150.0f);  // five feet out: the edge table gives him 1
  EXPECT_FLOAT_EQ(Behavior_HandlerOption5Score(&named, &context, nullptr, handler), 1.0f);
  EXPECT_EQ(named, c) << "within 60.96 of the long axis he may be fed";
  c->anim_state->desc = nullptr;
  // The path: a defender 200 ahead toward the basket closes it within 365.76.
  Place(handler, 0.0f, kBasket - 600.0f);
  EXPECT_EQ(Behavior_IsPathToBasketClear(handler, 365.76f), 1);
  Place(y, 0.0f, kBasket - 400.0f);
  EXPECT_EQ(Behavior_IsPathToBasketClear(handler, 365.76f), 0);
  EXPECT_EQ(Behavior_IsPathToBasketClear(handler, 150.0f), 1) << "beyond the range";
}

// ------------------------------------------------- a possession

TEST_F(OPTION_TEST, ARecordedPossessionChoosesFrameByFrame) {
  // A defender in the lane to slot 3's team-mate steps 40 cm out of it
  // each frame; the others are guarded where they stand.
  static int32_t frame;
  static int32_t started, receiver_slot;
  started = receiver_slot = 0;
  RULES_OPTION_STARTERS starters{};
  starters.start_pass = [](int32_t option, GAME_ACTOR*, GAME_ACTOR* r) {
    started = option;
    receiver_slot = Actor_GetCourtSlot(r);
  };
  Rules_SetOptionStarters(&starters);
  // Upright defenders close around the handler far out: the shot is poor.
  Place(handler, 0.0f, kBasket - 750.0f);
  Place(Slot(Away(), 1), 0.0f, kBasket - 700.0f);
  Place(Slot(Home(), 3), 0.0f, kBasket - 400.0f);
  struct ROW {
    int32_t option;
    float shot, pass, quality;
  };
  std::vector<ROW> rows;
  for (int32_t s : {2, 4, 5})
    Place(Slot(Away(), s), Turn() * Slot(Home(), s)->physics->position[0], Turn() * Slot(Home(), s)->physics->position[2] + 30.0f);
  for (frame = 0; frame < 8 && !started; ++frame) {
    Place(Slot(Away(), 3), 40.0f * static_cast<float>(frame), kBasket - 550.0f);
    BEHAVIOR_OPTION_REQUEST request{};
    request.excluded = ~((1u << 1) | (1u << 3));
    BEHAVIOR_OPTION_CONTEXT context;
    Behavior_BuildOptionContext(&context, &request, handler, 0);
    Behavior_ChooseHandlerOption(&context, &request, handler);
    rows.push_back({context.chosen_option, context.scores[1], context.scores[3],
                    CourtEval_ScorePassTarget(nullptr, handler, Slot(Home(), 3), 0x20100u)});
    if (context.chosen_option) Rules_StartOption(context.chosen_option, handler, context.chosen_actor);
  }
  ASSERT_FALSE(rows.empty());
  // Slot 3 grows more open; no option is taken until the pass beats the
  // poor shot by more than the chooser's hundredth.
  for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_LE(rows[i].quality, rows[i + 1].quality) << i;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_EQ(rows[i].option, 0) << i;
    EXPECT_LE(std::max(rows[i].pass, rows[i].shot), 0.01f) << i;
  }
  EXPECT_LT(rows.front().quality, rows.back().quality);
  EXPECT_EQ(started, 3);
  EXPECT_EQ(receiver_slot, 3);
  const ROW& last = rows.back();
  EXPECT_EQ(last.option, 3);
  EXPECT_GT(last.pass, last.shot);
}

TEST_F(OPTION_TEST, TheReceiverOfAnOptionThreePassTakesTheBallHandlerRowOnHisCatch) {
  static const BEHAVIOR_DESC handle = {[](GAME_ACTOR*, void*) { return 0; }, nullptr, 0, &handle};
  static int32_t passes;
  passes = 0;
  RULES_OPTION_STARTERS starters{};
  starters.start_pass = [](int32_t, GAME_ACTOR*, GAME_ACTOR*) { ++passes; };
  starters.handle_ball_row = &handle;
  Rules_SetOptionStarters(&starters);
  GAME_ACTOR* mate = Slot(Home(), 3);
  Behavior_Push(mate, &Behavior_RunLane);
  ASSERT_EQ(Rules_StartOption(3, handler, mate), 1);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Rules_GetPendingHandler(), mate);
  EXPECT_EQ(Behavior_GetTop(mate)->row, &Behavior_RunLane) << "nothing changes before the catch";
  Rules_RecordNewHolder(mate);
  EXPECT_EQ(Rules_GetPendingHandler(), nullptr);
  ASSERT_EQ(mate->behavior_stack->count, 1);
  EXPECT_EQ(Behavior_GetTop(mate)->row, &handle);
  // Caught by someone else, the pass hands nothing over; a reset forgets it.
  GAME_ACTOR* thief = Slot(Away(), 2);
  const int32_t count = thief->behavior_stack->count;
  Rules_StartOption(3, handler, mate);
  Rules_RecordNewHolder(thief);
  EXPECT_EQ(Rules_GetPendingHandler(), nullptr);
  EXPECT_EQ(thief->behavior_stack->count, count);
  Rules_StartOption(3, handler, mate);
  Rules_ResetPendingHandler();
  EXPECT_EQ(Rules_GetPendingHandler(), nullptr);
  Behavior_ClearStack(mate);
}

TEST_F(OPTION_TEST, ALaneRunnerShootsOnTheFirstFrameHisShotIsOpenEnough) {
  // The per-frame control pass runs the lane row, whose runner decides with
  // the option choice (shot, best pass target, backcourt pass, option 10).
  static const BEHAVIOR_DESC action = {[](GAME_ACTOR*, void*) { return 0; }, nullptr, 0, &action};
  BEHAVIOR_OPTION_SEAMS seams{};
  seams.handler_action_row = &action;
  Behavior_SetOptionSeams(&seams);
  // 500 from the basket with an upright defender 20 in front, who backs
  // off 12 a frame.
  Place(handler, 0.0f, kBasket - 500.0f);
  GAME_ACTOR* d = Slot(Away(), 1);
  Behavior_ClearStack(handler);
  Behavior_Push(handler, &Behavior_RunLane);
  struct ROW {
    float open;
    bool shot;
  };
  std::vector<ROW> rows;
  for (int32_t frame = 0; frame < 40; ++frame) {
    Place(d, 0.0f, kBasket - 480.0f + 12.0f * static_cast<float>(frame));
    const float open = Open(handler, handler);
    GameTimer_StepRoot(1.0f / 60.0f);
    Actor_UpdateAllControl(-1);
    rows.push_back({open, Behavior_IsTopRow(handler, &action) != 0});
    if (rows.back().shot) break;
  }
  ASSERT_TRUE(rows.back().shot) << "no shot in " << rows.size() << " frames";
  ASSERT_GT(rows.size(), 2u) << "the first frames are too tight to shoot";
  EXPECT_LT(rows.front().open, 0.0f);
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_LE(rows[i].open, rows[i + 1].open) << i;
    EXPECT_LE(rows[i].open, BEHAVIOR_OPTION_THRESHOLD) << "open enough but no shot at frame " << i;
  }
  EXPECT_GT(rows.back().open, BEHAVIOR_OPTION_THRESHOLD);
  EXPECT_EQ(handler->behavior_stack->count, 1) << "the choice cleared the lane row";
  Behavior_ClearStack(handler);
}

}  // namespace option_choice_test
