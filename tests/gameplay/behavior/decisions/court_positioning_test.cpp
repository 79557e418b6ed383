#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "engine/math/random.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "tests/support/match_fixture.h"

namespace court_positioning_test {

using draw_count::DrawsSince;
using match_fixture::MATCH_TEST;

float Planar(const float a[4], const float b[4]) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

class POSITIONING_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    // Everybody far away in the away corner unless a test places him.
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, -700.0f, -1300.0f);
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Behavior_SetModuleFlags(0);
    MultiAnim_SetDecisionServices(nullptr);
    MATCH_TEST::TearDown();
  }
  static void Human(GAME_ACTOR* a, int32_t slot) { a->controller->user_slot = slot; }
};

TEST_F(POSITIONING_TEST, StepTowardTargetStopsShortAndKeepsTheLimit) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  struct CASE {
    float bz;
    float moved;  // along +z
  };
  // 100 cm: closer than 152.4, the start stays; 400: stops 152.4 short;
  // 1000: the 304.8 limit.
  for (const CASE& c : {CASE{100.0f, 0.0f}, CASE{400.0f, 247.6f}, CASE{1000.0f, 304.8f}}) {
    Place(a, 0.0f, 0.0f);
    Place(b, 0.0f, c.bz);
    float out[4] = {};
    Behavior_StepTowardTarget(a, b, out, 0);
    EXPECT_NEAR(out[0], 0.0f, 1e-3f) << c.bz;
    EXPECT_NEAR(out[2], c.moved, 1e-3f) << c.bz;
  }
  // Around the basket: 40 degrees toward the actor's side, at least 815.34
  // from it, a step of at most 243.84.
  Place(a, 300.0f, 1000.0f);
  float out[4];
  Behavior_StepTowardTarget(a, nullptr, out, 1);
  const float start[4] = {300.0f, 0.0f, 1000.0f, 1.0f};
  const float around = std::atan2(300.0f, 1000.0f - 1274.445f) + 40.0f * 3.14159265f / 180.0f;
  const float t[4] = {815.34f * std::sin(around), 0.0f, 1274.445f + 815.34f * std::cos(around), 1.0f};
  const float k = 243.84f / Planar(t, start);
  EXPECT_NEAR(out[0], 300.0f + k * (t[0] - 300.0f), 0.5f);
  EXPECT_NEAR(out[2], 1000.0f + k * (t[2] - 1000.0f), 0.5f);
}

TEST_F(POSITIONING_TEST, AtOrPastAPoint) {
  GAME_ACTOR* a = Slot(Home(), 1);
  const float point[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  const float from[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  struct CASE {
    float x, z;
    int32_t result;
  };
  for (const CASE& c : {CASE{0, 400, 1}, CASE{0, 300, 0}, CASE{200, 700, 1}, CASE{400, 450, 0}}) {
    Place(a, c.x, c.z);
    EXPECT_EQ(Behavior_IsAtOrPastPoint(point, a, from), c.result) << c.x << " " << c.z;
  }
}

TEST_F(POSITIONING_TEST, ScreenPointsAndSpots) {
  GAME_ACTOR* s = Slot(Home(), 4);
  Place(s, 0.0f, 0.0f);
  BEHAVIOR_SCREEN_RECORD r = {};
  Behavior_ComputeScreenPoints(&r, s);
  EXPECT_EQ(r.mode, 2);
  const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (const float* p : r.points) EXPECT_NEAR(Planar(p, origin), 152.4f, 1e-3f);
  // Side 0: 230 and 190 degrees off the way to the basket (+z).
  EXPECT_NEAR(r.points[0][2], 152.4f * std::cos(230.0f * 3.14159265f / 180.0f), 0.05f);
  EXPECT_NEAR(std::hypot(r.unit[0], r.unit[2]), 1.0f, 1e-5f);

  // The holder's use of this screen is refreshed only with the use mark.
  GAME_ACTOR* h = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  BEHAVIOR_ENTRY* e = Behavior_Push(h, &Behavior_UseScreen);
  BEHAVIOR_SCREEN_RECORD* u = Behavior_GetParams<BEHAVIOR_SCREEN_RECORD>(e);
  u->screener = s;
  Behavior_UpdateScreenPointsForHolder(s);
  EXPECT_EQ(u->mode, 0);
  const float target[4] = {100.0f, 0.0f, 0.0f, 1.0f};
  Behavior_SetScreenTarget(target, h, u, 0.5f);
  EXPECT_EQ(u->mark, 1);
  Behavior_UpdateScreenPointsForHolder(s);
  EXPECT_EQ(u->mode, 2);

  // Mode 1: behind the screener, at most 304.8 from the point.
  float spot[4];
  const float far[4] = {0.0f, 0.0f, 1000.0f, 1.0f};
  Behavior_ComputeScreenSpot(s, 0, far, spot, 1);
  EXPECT_NEAR(Planar(spot, far), 304.8f, 1e-2f);
  const float near[4] = {0.0f, 0.0f, -50.0f, 1.0f};
  Behavior_ComputeScreenSpot(s, 0, near, spot, 1);
  EXPECT_NEAR(spot[2], -106.68f, 1e-3f);
  // Without a screener the point itself.
  Behavior_ComputeScreenSpot(nullptr, 0, far, spot, 0);
  EXPECT_EQ(spot[2], 1000.0f);
  EXPECT_EQ(Behavior_IsBehindPoint(s, far, 0), 1);
  EXPECT_EQ(Behavior_IsBehindPoint(s, near, 0), 0);
}

TEST_F(POSITIONING_TEST, TheDefenceIsEngagedOnlyByItsHumanDefenders) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = 0.0f;
  ball->position[2] = -300.0f;  // the offence attacks +z: its back court
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, -600.0f);
  // A computer defender next to the ball counts for nothing.
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 0);
  Human(d, 0);
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 1);
  d->controller->assist_flags = 1;
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 0);
  d->controller->assist_flags = 0;
  // Level with the ball but far across: engaged while his stick rests.
  Place(d, 0.0f, -300.0f - 1000.0f);
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 0);
  Place(d, 740.0f, -1100.0f);
  ball->position[0] = -740.0f;
  ball->position[2] = -300.0f;
  d->controller->stick_magnitude = 0.9f;
  d->controller->stick_angle = 0;
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 0);  // running up the court
  d->controller->stick_angle = 0x8000;
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 1);  // toward his own end
  d->controller->stick_angle = 0;
  d->controller->stick_magnitude = 0.1f;
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 1);  // standing
  // The ball in the front court: never; the module flag: always.
  ball->position[2] = 300.0f;
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 0);
  EXPECT_EQ(Behavior_IsBreakOver(), 1);
  Behavior_SetModuleFlags(BEHAVIOR_MODULE_DEFENCE_ENGAGED);
  EXPECT_EQ(Behavior_IsDefenceEngaged(), 1);
  Human(d, -1);
}

TEST_F(POSITIONING_TEST, BreakNumbersCountTheHolder) {
  GAME_ACTOR* h = Slot(Home(), 1);
  Place(h, 0.0f, 0.0f);
  Place(Slot(Home(), 2), 300.0f, 300.0f);   // ahead
  Place(Slot(Home(), 3), 0.0f, -300.0f);    // behind
  Place(Slot(Away(), 1), -300.0f, 300.0f);  // ahead
  Place(Slot(Away(), 2), 0.0f, -200.0f);    // behind and farther from the basket
  int32_t a = -1, d = -1;
  Behavior_CountBreakNumbers(&a, &d);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(d, 0);  // nobody holds the ball
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Behavior_CountBreakNumbers(&a, &d);
  EXPECT_EQ(a, 2);
  // The three away players left in the far corner are beyond the holder too.
  EXPECT_EQ(d, 1);
}

TEST_F(POSITIONING_TEST, ApproachClasses) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 0.0f, 0.0f);
  const float ahead[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  struct CASE {
    float x, z;
    int32_t result;
  };
  for (const CASE& c : {CASE{0, 100, 1}, CASE{200, 150, 2}, CASE{0, 350, 0}, CASE{0, 250, 0}}) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_EQ(Behavior_ClassifyApproach(a, p, ahead), c.result) << c.x << " " << c.z;
  }
  Place(Slot(Away(), 3), 0.0f, 260.0f);
  const float crowded[4] = {0.0f, 0.0f, 250.0f, 1.0f};
  EXPECT_EQ(Behavior_ClassifyApproach(a, crowded, ahead), 3);
}

TEST_F(POSITIONING_TEST, SidePoint) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 0.0f, 0.0f);
  // A point on the actor has no perpendicular: refused, unchanged.
  float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float q[4] = {100.0f, 0.0f, 300.0f, 1.0f};
  EXPECT_EQ(Behavior_ComputeSidePoint(a, p, q), 0);
  EXPECT_EQ(p[2], 0.0f);
  // The other point beyond the point and next to the line: refused.
  float p2[4] = {0.0f, 0.0f, 200.0f, 1.0f};
  const float on_line[4] = {30.0f, 0.0f, 400.0f, 1.0f};
  EXPECT_EQ(Behavior_ComputeSidePoint(a, p2, on_line), 0);
  // Otherwise beside the other point on its side, then 500 on.
  float p3[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  const float other[4] = {-50.0f, 0.0f, 300.0f, 1.0f};
  ASSERT_EQ(Behavior_ComputeSidePoint(a, p3, other), 1);
  EXPECT_LT(p3[0], -50.0f);
  // Outside the court's surround: refused.
  Place(a, 900.0f, 0.0f);
  float p4[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  EXPECT_EQ(Behavior_ComputeSidePoint(a, p4, other), 0);
}

TEST_F(POSITIONING_TEST, StateFacings) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0x1234;
  GameType_SetState(14);
  EXPECT_EQ(Behavior_GetStateFacing(a), 0);  // (0, 853.44) straight ahead
  GameType_SetState(18);
  EXPECT_EQ(Behavior_GetStateFacing(a), 0x1234);
  GameType_SetState(7);
  Rules_GetState()->inbound_spot[0] = 100.0f;
  Rules_GetState()->inbound_spot[2] = 0.0f;
  EXPECT_EQ(Behavior_GetStateFacing(a), 0x4000);
  GameType_SetState(10);
  GAME_ACTOR* b = Slot(Away(), 1);
  Place(b, -100.0f, 0.0f);
  a->assignment = b;
  EXPECT_EQ(Behavior_GetStateFacing(a), -0x4000);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(Behavior_GetStateFacing(a), 0x1234);  // with the ball: his own facing
  a->assignment = nullptr;
  Rules_GetState()->inbound_spot[0] = 0.0f;
}

TEST_F(POSITIONING_TEST, OpponentInTheLaneAhead) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 0.0f, 700.0f);
  EXPECT_EQ(Behavior_FindOpponentInLane(a), nullptr);
  GAME_ACTOR* near = Slot(Away(), 1);
  GAME_ACTOR* nearer = Slot(Away(), 2);
  Place(near, 120.0f, 950.0f);    // inside the widening corridor
  Place(nearer, 90.0f, 720.0f);   // beside the actor: outside the corridor
  EXPECT_EQ(Behavior_FindOpponentInLane(a), near);
  Place(nearer, 0.0f, 800.0f);
  EXPECT_EQ(Behavior_FindOpponentInLane(a), nearer);
  // Next to the basket there is no corridor.
  Place(a, 0.0f, 1200.0f);
  EXPECT_EQ(Behavior_FindOpponentInLane(a), nullptr);
}

TEST_F(POSITIONING_TEST, MayStepToAPoint) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 0.0f, 0.0f);
  const float point[4] = {0.0f, 0.0f, 300.0f, 1.0f};
  EXPECT_EQ(Behavior_MayStepToPoint(a, point), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  Place(b, 50.0f, 150.0f);  // nearer, within 30 degrees
  EXPECT_EQ(Behavior_MayStepToPoint(a, point), 0);
  Place(b, 200.0f, 150.0f);  // off to the side
  EXPECT_EQ(Behavior_MayStepToPoint(a, point), 1);
  a->anim_state->flag_word1 |= 0x20u;
  EXPECT_EQ(Behavior_MayStepToPoint(a, point), 0);
  a->anim_state->flag_word1 &= ~0x20u;
}

int32_t g_type = -1, g_code = -1;
void RecordReaction(GAME_ACTOR*, int32_t type, int32_t code) {
  g_type = type;
  g_code = code;
}

TEST_F(POSITIONING_TEST, BumpReactionDrawsOnceAndPicksBySide) {
  MULTIANIM_DECISION_SERVICES s = {};
  s.MultiAnim_RequestActionReaction = RecordReaction;
  MultiAnim_SetDecisionServices(&s);
  GAME_ACTOR* a = Slot(Home(), 1);
  a->physics->facing = 0;
  const int32_t rows[4][2] = {{16, 16}, {17, 17}, {18, 19}, {15, 15}};
  for (int32_t heading : {0x1000, -0x1000}) {
    RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    const uint32_t word = static_cast<uint32_t>(RANDOM_GENERATOR(before).Next());
    Behavior_StartBumpReaction(heading, 1, a, 0);
    EXPECT_EQ(DrawsSince(before), 1);
    const int32_t side = heading <= 0 ? 1 : 0;
    EXPECT_EQ(g_type, rows[word & 3u][side]);
    EXPECT_EQ(g_code, side ? 4 : 2);
  }
  // Other kinds, and the heavy set without the player flag, start nothing.
  g_type = -1;
  Behavior_StartBumpReaction(0, 2, a, 0);
  Behavior_StartBumpReaction(0, 1, a, 1);
  EXPECT_EQ(g_type, -1);
}

TEST_F(POSITIONING_TEST, PlayOptionTests) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* t = Slot(Home(), 1);
  Place(a, 0.0f, 0.0f);
  Place(t, 0.0f, 600.0f);
  BEHAVIOR_PLAY_OPTION_BLOCK b = {};
  b.target = t;
  b.start_time = GameTimer_GetRootSeconds();
  EXPECT_EQ(Behavior_PlayOptionExpired(&b, a), 0);
  b.start_time -= 4.5f;
  EXPECT_EQ(Behavior_PlayOptionExpired(&b, a), 1);
  b.start_time += 3.5f;  // 1 s in
  b.kind = 1;
  EXPECT_EQ(Behavior_PlayOptionExpired(&b, a), 0);
  b.kind = 6;
  EXPECT_EQ(Behavior_PlayOptionExpired(&b, a), 1);
  b.kind = 0;
  // The target holding the ball with the actor far behind him ends it.
  Ball_SetHolder(Ball_GetCurrentBall(), t);
  EXPECT_EQ(Behavior_PlayOptionExpired(&b, a), 1);
  EXPECT_EQ(Behavior_PlayOptionReady(&b), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  // Ready: the target near the second point; the kind-6 refusal.
  b.second_point[2] = 700.0f;
  EXPECT_EQ(Behavior_PlayOptionReady(&b), 1);
  b.second_point[2] = 1300.0f;
  b.kind = 6;
  EXPECT_EQ(Behavior_PlayOptionReady(&b), 0);
  // In place: near the point, and the target not ahead along the heading.
  b.point[2] = 100.0f;
  b.heading = 0;
  EXPECT_EQ(Behavior_PlayOptionInPlace(&b, a), 1);  // no second actor
  GAME_ACTOR* s = Slot(Home(), 3);
  b.second = s;
  EXPECT_EQ(Behavior_PlayOptionInPlace(&b, a), 0);  // the second far away, the target 500 ahead
  Place(s, 100.0f, 0.0f);
  EXPECT_EQ(Behavior_PlayOptionInPlace(&b, a), 1);
  b.point[2] = 400.0f;
  EXPECT_EQ(Behavior_PlayOptionInPlace(&b, a), 0);
}

}  // namespace court_positioning_test

namespace court_positioning_test {

// Spot 1 for a shooter whose team attacks toward -z is mirrored, its
// long-axis facing turned by 0x8000; index 0 adds the hand depth (0
// without a clip); without a shooter the direction is +1.
TEST_F(POSITIONING_TEST, FreeThrowSpotsFollowTheShootersDirection) {
  RULES_STATE* rules = Rules_GetState();
  rules->restart_actor = Slot(Away(), 1);
  float out[4];
  int32_t facing = -1;
  EXPECT_EQ(Behavior_GetFreeThrowSpot(nullptr, 1, out, &facing), -1);
  EXPECT_NEAR(out[0], -280.416f, 1e-3f);
  EXPECT_NEAR(out[2], -1136.9f, 1e-3f);
  EXPECT_EQ(facing, (0xC000 + 0x8000) & 0xFFFF) << "(-x, 0) is 0xC000, turned";
  EXPECT_EQ(Behavior_GetFreeThrowSpot(Slot(Home(), 1), 0, out, &facing), -1);
  EXPECT_NEAR(out[2], -853.44f, 1e-3f);
  EXPECT_EQ(Behavior_GetFreeThrowSpot(nullptr, 10, out, &facing), 0) << "no such spot";
  rules->restart_actor = nullptr;
  EXPECT_EQ(Behavior_GetFreeThrowSpot(nullptr, 3, out, &facing), 1);
  EXPECT_EQ(facing, static_cast<int32_t>(Util_Atan2Angle16(-213.36f, 1274.445f - 396.24f)) & 0xFFFF);
  Behavior_GetFreeThrowShooterSpot(out, nullptr);
  EXPECT_NEAR(out[2], 853.44f, 1e-3f);
}

// Two draws, a spot 6 to 20 feet away inside the court; a slot-1 trailer
// stays behind the ball; the slot spots keep to their tighter box.
TEST_F(POSITIONING_TEST, TransitionSpotsDrawTwiceAndStayOnTheCourt) {
  GAME_ACTOR* a = Slot(Home(), 3);
  for (const float x : {0.0f, 650.0f, -650.0f}) {
    Place(a, x, -1300.0f);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    float out[4];
    Behavior_ComputeTransitionSpot(a, out);
    EXPECT_EQ(DrawsSince(before), 2);
    EXPECT_LE(std::fabs(out[0]), 670.56f);
    EXPECT_LE(std::fabs(out[2]), 1341.12f);
    const float d = Planar(out, a->physics->position);
    EXPECT_GE(d, 6 * 30.48f - 100.0f) << "at most the clamp shortens it";
    EXPECT_LE(d, 20 * 30.48f + 1e-2f);
  }
  GAME_ACTOR* trailer = Slot(Home(), 1);
  Place(trailer, 100.0f, 0.0f);
  Ball_GetCurrentBall()->position[0] = 0.0f;
  Ball_GetCurrentBall()->position[2] = 200.0f;
  for (int32_t i = 0; i < 8; ++i) {
    float out[4];
    Behavior_ComputeSlotTransitionSpot(trailer, out);
    EXPECT_LT(out[2], 200.0f) << "behind the ball";
    EXPECT_LE(std::fabs(out[0]), 609.6f);
    Behavior_ComputeSlotTransitionSpot(Slot(Home(), 2), out);
    EXPECT_GE(std::fabs(out[0]), 152.4f);
    EXPECT_LE(std::fabs(out[2]), 1280.16f);
  }
}

// Opponents 0.2 s ahead within 487.68, in team order, at most five, with
// their heading relative to the way to the basket.
TEST_F(POSITIONING_TEST, NearbyOpponentsLookAheadAndSkipTheExcluded) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, -100.0f, 0.0f);
  GAME_ACTOR* ahead = Slot(Away(), 1);
  GAME_ACTOR* coming = Slot(Away(), 2);
  GAME_ACTOR* excluded = Slot(Away(), 3);
  Place(ahead, -100.0f, 300.0f);
  Place(coming, -100.0f, -600.0f);
  coming->physics->velocity[2] = 1000.0f;  // at -400 in 0.2 s
  Place(excluded, -50.0f, 0.0f);
  BEHAVIOR_NEARBY_OPPONENTS list{};
  Behavior_CollectNearbyOpponents(a, excluded, &list);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.entries[0].player, ahead);
  EXPECT_NEAR(list.entries[0].distance, 300.0f, 1e-2f);
  EXPECT_EQ(list.entries[1].player, coming);
  EXPECT_NEAR(list.entries[1].distance, 400.0f, 1e-2f);
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(100.0f, 1274.445f));
  EXPECT_EQ(list.entries[0].heading, static_cast<int16_t>(0 - to_basket)) << "side 0 at negative x";
}

// Shooting categories give 5; otherwise by the end-game plan's kind and
// the slot record's two words, and 8 s on the clock.
TEST_F(POSITIONING_TEST, EndGameShotModes) {
  GAME_ACTOR* a = Slot(Home(), 2);
  ACTOR_LATE_PLAN_ENTRY plan{};
  Player_GetTeamCoachRecord(0)->late_game_plan_entry = &plan;
  OFFENCE_SLOT_RECORD* slot = TeamAI_GetSlotRecord(a);
  ASSERT_NE(slot, nullptr);
  slot->targets[0] = 1;
  slot->targets[1] = 0;
  struct CASE {
    int32_t kind, expected;
  };
  for (const CASE& c : {CASE{1, 0}, CASE{4, 4}, CASE{5, 1}, CASE{2, 0}}) {
    plan.code = c.kind;
    EXPECT_EQ(Behavior_GetEndGameShotMode(a), c.expected) << c.kind;
  }
  match_fixture::SetClock(4, 5.0f);
  slot->targets[1] = 1;
  EXPECT_EQ(Behavior_GetEndGameShotMode(a), 2) << "8 s or less: 1 + the second word";
  match_fixture::SetClock(0, 0.0f, 0.0f);
  slot->targets[1] = 0;
  a->anim_state->flag_word1 |= 1u << 6;
  plan.code = 4;
  EXPECT_EQ(Behavior_GetEndGameShotMode(a), 3) << "the flags count only while bit 6 is clear";
  a->anim_state->flag_word1 &= ~(1u << 6);
  Player_GetTeamCoachRecord(0)->late_game_plan_entry = nullptr;
  slot->targets[0] = 0;
}

}  // namespace court_positioning_test
