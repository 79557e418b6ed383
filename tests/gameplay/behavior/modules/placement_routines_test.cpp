/*
 * Checks where the placement routines send players and referees, and how they score the directions
 * of a fan. The fixture starts a match with home attacking +z and parks the actors at 5000, 5000,
 * so a test first places the actors it needs and fills the rules state, ball or block that the
 * routine reads. It then calls the routine and compares the result with a value worked out from
 * plain numbers. The fan tests build their input with Fan, and the repulsion routines add onto the
 * scores it holds, so a fan that is used twice needs its scores zeroed in between.
 */
#include "gameplay/behavior/modules/placement_routines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/direction_fan.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace placement_routines_test {
namespace {

class BehaviorPlacement : public match_fixture::MATCH_TEST {
 protected:
  // The parking comes last so that it overwrites the x and z the actors hold after the start.
  // Height is left alone, and an actor without physics is skipped. A test must place each actor
  // whose position matters to it.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    // Everybody far off the court unless a test places him.
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->physics) a->physics->position[0] = a->physics->position[2] = 5000.0f;
  }
  // The point is kept in the shared rules state, so it holds for later calls until the next
  // Restart.
  static void Restart(float x, float z) {
    float* r = Rules_GetState()->restart_point;
    r[0] = x, r[1] = 0.0f, r[2] = z, r[3] = 1.0f;
  }
};

TEST_F(BehaviorPlacement, TheJumpBallOffsetIsTheTableRowOfTheTeamsDirectionAndTheCentreLine) {
  GAME_ACTOR* home = Slot(Home(), 2);  // attacks +z: table A
  GAME_ACTOR* away = Slot(Away(), 2);  // attacks -z: table B
  ASSERT_GT(Actor_GetAttackDirection(Home()), 0);
  ASSERT_LT(Actor_GetAttackDirection(Away()), 0);
  // f is the second index of the offset tables: 0 while the restart point is within 30.48 of the
  // centre line on either side, the limit included, and 1 beyond it. So 30.48 still reads column 0
  // and 30.5 reads column 1.
  struct {
    float restart_z;
    int32_t f;
  } const lines[] = {{0.0f, 0}, {30.48f, 0}, {-30.48f, 0}, {30.5f, 1}, {-400.0f, 1}};
  for (const auto& line : lines) {
    Restart(10.0f, line.restart_z);
    for (int32_t slot = 0; slot < 5; ++slot) {
      // The nines show which elements were written: on success the routine must set elements 1 and
      // 3 to zero, not leave them.
      float out[4] = {9, 9, 9, 9};
      ASSERT_EQ(Behavior_GetJumpBallOffset(home, out, slot), 1);
      EXPECT_FLOAT_EQ(out[0], BEHAVIOR_JUMP_OFFSETS_A[slot][line.f][0]) << slot << " " << line.restart_z;
      EXPECT_FLOAT_EQ(out[2], BEHAVIOR_JUMP_OFFSETS_A[slot][line.f][1]);
      EXPECT_EQ(out[1], 0.0f);
      EXPECT_EQ(out[3], 0.0f);
      ASSERT_EQ(Behavior_GetJumpBallOffset(away, out, slot), 1);
      EXPECT_FLOAT_EQ(out[0], BEHAVIOR_JUMP_OFFSETS_B[slot][line.f][0]);
      EXPECT_FLOAT_EQ(out[2], BEHAVIOR_JUMP_OFFSETS_B[slot][line.f][1]);
    }
  }
  float out[4] = {9, 9, 9, 9};
  // Rows run from 0 to 4. Slot 5 is refused with 0, and the output keeps its 9.
  EXPECT_EQ(Behavior_GetJumpBallOffset(home, out, 5), 0);
  EXPECT_EQ(out[0], 9.0f);
  // The jumpers' offsets (and only theirs) are scaled by their model scale.
  Restart(0.0f, 0.0f);
  // The scale goes with the actor and not with the row asked for: this jumper stands in court slot
  // 2, yet row 4 comes out 1.25 times as large.
  home->scale = 1.25f;
  Rules_GetState()->jumpers[0] = home;
  ASSERT_EQ(Behavior_GetJumpBallOffset(home, out, 4), 1);
  EXPECT_FLOAT_EQ(out[0], 1.25f * BEHAVIOR_JUMP_OFFSETS_A[4][0][0]);
  EXPECT_FLOAT_EQ(out[2], 1.25f * BEHAVIOR_JUMP_OFFSETS_A[4][0][1]);
  Slot(Home(), 3)->scale = 1.25f;
  ASSERT_EQ(Behavior_GetJumpBallOffset(Slot(Home(), 3), out, 2), 1);
  EXPECT_FLOAT_EQ(out[0], BEHAVIOR_JUMP_OFFSETS_A[2][0][0]);
}

TEST_F(BehaviorPlacement, TheLineUpSwapsTheJumperAndTheFifthSlotAndTheSideTestReadsTheOffset) {
  Restart(0.0f, 0.0f);
  // Slot counts from 1 and the table rows from 0. The jumper in court slot 2 therefore reads row
  // 4, the fifth row, and the player in court slot 5 reads row 1.
  GAME_ACTOR* jumper = Slot(Home(), 2);
  GAME_ACTOR* fifth = Slot(Home(), 5);
  Rules_GetState()->jumpers[0] = jumper;
  float spot[4];
  Behavior_GetJumpBallLineUpSpot(jumper, spot);
  EXPECT_FLOAT_EQ(spot[0], jumper->scale * BEHAVIOR_JUMP_OFFSETS_A[4][0][0]);
  Behavior_GetJumpBallLineUpSpot(fifth, spot);
  EXPECT_FLOAT_EQ(spot[0], BEHAVIOR_JUMP_OFFSETS_A[1][0][0]) << "the fifth takes the jumper's slot 2";
  EXPECT_FLOAT_EQ(spot[2], BEHAVIOR_JUMP_OFFSETS_A[1][0][1]);
  EXPECT_EQ(spot[3], 1.0f);
  // The jumper's side is his team's direction; others by their offset.
  EXPECT_EQ(Behavior_TestJumpBallSide(jumper), 0);
  // The away jumper attacks -z and gives 1, where the home jumper gave 0.
  Rules_GetState()->jumpers[1] = Slot(Away(), 5);
  EXPECT_EQ(Behavior_TestJumpBallSide(Slot(Away(), 5)), 1);
  for (int32_t slot = 1; slot <= 4; ++slot) {
    GAME_ACTOR* a = Slot(Home(), slot);
    if (a == jumper) continue;
    const float x = BEHAVIOR_JUMP_OFFSETS_A[slot - 1][0][0], z = BEHAVIOR_JUMP_OFFSETS_A[slot - 1][0][1];
    // The larger of the two distances decides which sign of the product counts. An offset of x
    // 100, z 300 has z larger and a positive product, which gives 0; x 300, z 100 has x larger and
    // gives 1.
    const int32_t expected = std::fabs(z) > std::fabs(x) ? (x * z < 0.0f) : (x * z > 0.0f);
    EXPECT_EQ(Behavior_TestJumpBallSide(a), expected) << slot;
  }
}

TEST_F(BehaviorPlacement, SideAndGridSpots) {
  GAME_ACTOR* a = Slot(Home(), 1);
  // The actor's own x of 300 plays no part. For z0 = 1000 the step is 91.44 + 0.1 * 432.56 =
  // 134.696, so z is 865.304 and x is 944.88 - 865.304 = 79.576. A z0 of exactly 0 counts as the
  // negative side: z becomes 234.696 and x 1179.576.
  for (float z0 : {1000.0f, -500.0f, 0.0f, 1432.56f}) {
    Place(a, 300.0f, z0);
    float out[4];
    Behavior_GetSideSpot(a, out);
    const float s = z0 > 0.0f ? 1.0f : -1.0f;
    const float z = z0 - s * (91.44f + 0.1f * (1432.56f - std::fabs(z0)));
    EXPECT_FLOAT_EQ(out[2], z) << z0;
    EXPECT_FLOAT_EQ(out[0], 944.88f - s * z) << z0;
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[3], 1.0f);
  }
  const float origin[4] = {100.0f, 0.0f, -200.0f, 1.0f};
  float g[4];
  Behavior_GetGridSpot(7, origin, g, 1);
  EXPECT_FLOAT_EQ(g[0], 100.0f + 182.88f * 0.0f);   // 7 mod 5 - 2 = 0
  EXPECT_FLOAT_EQ(g[2], -200.0f + 182.88f * -1.0f);  // 7 / 5 - 2 = -1
  // With the last argument 0 the x starts from 640.08 instead of the origin's 100, giving 274.32,
  // while z still starts from the origin's -200 and gives 165.76.
  Behavior_GetGridSpot(10, origin, g, 0);
  EXPECT_FLOAT_EQ(g[0], 640.08f - 182.88f * 2.0f);
  EXPECT_FLOAT_EQ(g[2], -200.0f + 182.88f * 2.0f) << "offence attacks +z";
}

TEST_F(BehaviorPlacement, SteerSlotSpotsWithTheSideHysteresis) {
  GAME_ACTOR* ref = Slot(Away(), 3);
  BEHAVIOR_STEER_SLOT_BLOCK b{};
  b.reference = Actor_GetHandle(ref);
  b.side = 1.0f;
  b.slot = 3;
  // The rows are one continuous walk, because b.side carries over from row to row. Side 1 turns to
  // -1 once x is at or below -152.4, and turns back only when x is above 152.4: at exactly 152.4
  // it is still -1, at 200 it is 1.
  struct {
    float x;
    float side_after;
  } const walk[] = {{-100.0f, 1.0f}, {-152.4f, -1.0f}, {100.0f, -1.0f}, {152.4f, -1.0f}, {200.0f, 1.0f}};
  for (const auto& w : walk) {
    Place(ref, w.x, 300.0f);
    // Saved before the call because the call changes it. At x = -152.4 the side flips to -1 but
    // the spot is still at -213.36; the next row is the first to give +213.36.
    const float before = b.side;
    Behavior_GetSteerSlotSpot(&b);
    EXPECT_EQ(b.side, w.side_after) << w.x;
    EXPECT_FLOAT_EQ(b.spot[0], -213.36f * before) << "the spot uses the side before the renewal";
    EXPECT_FLOAT_EQ(b.spot[2], 1219.2f);
  }
  // Slot 0 on both branches, slots 1 and 2 by the reference's x; all held
  // to the court.
  b.side = 1.0f;
  b.slot = 0;
  Place(ref, 350.52f, 400.0f);
  Behavior_GetSteerSlotSpot(&b);
  EXPECT_NEAR(b.spot[0], -190.5f, 1e-3f);
  EXPECT_NEAR(b.spot[2], 400.0f - 152.4f, 1e-3f);
  b.side = 1.0f;
  // The second branch of slot 0 varies with the reference's x: 198.12 * 190.5 / 381 is 99.06, less
  // 579.12 gives -480.06. At x = 350.52 above, the result was -190.5.
  Place(ref, -190.5f, 400.0f);
  Behavior_GetSteerSlotSpot(&b);
  EXPECT_NEAR(b.spot[0], 198.12f * 190.5f / 381.0f - 579.12f, 1e-3f);
  b.slot = 1;
  Place(ref, 762.0f, 900.0f);
  Behavior_GetSteerSlotSpot(&b);
  EXPECT_NEAR(b.spot[0], 670.56f, 1e-3f) << "700 held to 670.56";
  EXPECT_NEAR(b.spot[2], 1341.12f, 1e-3f) << "900 + 1200 held";
  // Here only x meets a limit, since -900 + 1200 = 300 lies inside the court's range for z.
  b.slot = 2;
  Place(ref, -762.0f, -900.0f);
  Behavior_GetSteerSlotSpot(&b);
  EXPECT_NEAR(b.spot[0], -670.56f, 1e-3f);
  EXPECT_NEAR(b.spot[2], -900.0f + 1200.0f, 1e-3f);
  // Nothing without a reference, nor in game state 8 unless a pass is in
  // the air (ball state 5).
  b.slot = 3;
  // Slot 3 puts x at 213.36 to one side or the other, so a remaining 7 proves that nothing was
  // written.
  b.spot[0] = b.spot[2] = 7.0f;
  GameType_SetState(8);
  Behavior_GetSteerSlotSpot(&b);
  EXPECT_EQ(b.spot[0], 7.0f);
  Ball_GetCurrentBall()->state = 5;
  Behavior_GetSteerSlotSpot(&b);
  EXPECT_NE(b.spot[0], 7.0f);
  // Game state 8 and ball state 5 are still set, a pair that has just let a spot through, so only
  // the empty handle can stop this call.
  b.reference = 0;
  b.spot[0] = 7.0f;
  Behavior_GetSteerSlotSpot(&b);
  EXPECT_EQ(b.spot[0], 7.0f);
}

TEST_F(BehaviorPlacement, RefereeSpotsByRoleInTheJumpBallState14AndLivePlay) {
  GAME_ACTOR* refs[4] = {};
  // The referees are filed by kind_index, so the order of the list does not matter. The index must
  // stay below 4, and entry 0 is not used by the cases.
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
    refs[Actor_AsStaff(r)->kind_index] = r;
  ASSERT_TRUE(refs[1] && refs[2] && refs[3]);
  GAME_BALL* ball = Ball_GetCurrentBall();
  // In state 10 the ball drives the spots: its x of 700 is held to 670.56 for role 3, and its z of
  // -400 comes out as 182.88 for roles 1 and 2. State 7 reads the restart point instead, x 100 and
  // z 50, and the state 14 rows match neither point.
  ball->position[0] = 700.0f, ball->position[2] = -400.0f;
  Restart(100.0f, 50.0f);
  struct {
    int32_t state, role;
    float x, z;
  } const cases[] = {
      {7, 1, -822.96f, 50.0f},    {7, 2, 822.96f, 50.0f},     {7, 3, 100.0f, 1524.0f},
      {14, 1, -822.96f, 304.8f},  {14, 2, 822.96f, 670.56f},  {14, 3, 0.0f, 1524.0f},
      {10, 1, -822.96f, 182.88f}, {10, 2, 822.96f, 182.88f},  {10, 3, 670.56f, 1524.0f},
  };
  for (const auto& c : cases) {
    GameType_SetState(c.state);
    float out[4];
    Behavior_GetRefereeSpot(refs[c.role], out);
    EXPECT_NEAR(out[0], c.x, 1e-3f) << c.state << " role " << c.role;
    EXPECT_NEAR(out[2], c.z, 1e-3f) << c.state << " role " << c.role;
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[3], 1.0f);
  }
  // With the away team on offence the roles 2 and 3 change ends.
  Rules_GetState()->offence = Away();
  GameType_SetState(10);
  // This mirrors the earlier -400, because the away team attacks -z. Role 2 now takes the end line
  // that role 3 had, and role 3 the side line, with the signs of z reversed.
  ball->position[2] = 400.0f;
  float out[4];
  Behavior_GetRefereeSpot(refs[2], out);
  EXPECT_NEAR(out[0], 670.56f, 1e-3f) << "the ball's x held to the end line's range";
  EXPECT_NEAR(out[2], -1524.0f, 1e-3f);
  Behavior_GetRefereeSpot(refs[3], out);
  EXPECT_NEAR(out[0], 822.96f, 1e-3f);
  EXPECT_NEAR(out[2], -182.88f, 1e-3f);
}

TEST_F(BehaviorPlacement, TheLaneValueFallsWithDefendersOnIt) {
  const float p[4] = {0, 0, 0, 1}, q[4] = {0, 0, 1000, 1};
  // The lane is 1000 long. Each defender takes s / distance - 1 off a value of 1, limited to
  // between 0 and 1, where s is 76.2 plus 0.27 of the way along the lane.
  GAME_ACTOR* d[3] = {Slot(Away(), 1), Slot(Away(), 2), Slot(Away(), 3)};
  EXPECT_FLOAT_EQ(Behavior_GetPassValue(d, 0, p, q), 1.0f);
  Place(d[0], 0.0f, -50.0f);  // behind the passer
  EXPECT_FLOAT_EQ(Behavior_GetPassValue(d, 1, p, q), 1.0f);
  // At 500 along the lane s is 211.2. A defender exactly that far to the side gives s / distance -
  // 1 = 0 and costs nothing.
  Place(d[0], 76.2f + 0.27f * 500.0f, 500.0f);  // exactly s to the side
  EXPECT_NEAR(Behavior_GetPassValue(d, 1, p, q), 1.0f, 1e-5f);
  // The first stands on the lane and costs the full 1. For the second, s is 238.2 at a distance of
  // 10, far over the limit, so he costs 1 as well: 1 - 2 = -1.
  Place(d[0], 0.0f, 300.0f);
  Place(d[1], 10.0f, 600.0f);
  EXPECT_NEAR(Behavior_GetPassValue(d, 2, p, q), -1.0f, 1e-5f) << "two hard on the lane";
  EXPECT_LT(Behavior_GetPassValue(d, 2, p, q), 0.0f);
  // Beyond the target the distance to it counts.
  Place(d[2], 0.0f, 1100.0f);
  // 346.2 / 100 - 1 is 2.462, which is held to 1, so the expected value is 0.
  const float s = 76.2f + 0.27f * 1000.0f;
  EXPECT_NEAR(Behavior_GetPassValue(&d[2], 1, p, q), 1.0f - (s / 100.0f - 1.0f > 1.0f ? 1.0f : s / 100.0f - 1.0f),
              1e-4f);
}

// A fan from the origin toward +z; every index in use.
BEHAVIOR_DIRECTION_FAN Fan(float target_z, uint32_t class_word, uint32_t mask) {
  BEHAVIOR_DIRECTION_FAN f{};
  f.start[3] = 1.0f;
  f.target[2] = target_z, f.target[3] = 1.0f;
  f.unit[2] = 1.0f;
  f.distance = std::fabs(target_z);
  for (int32_t i = 0; i < BEHAVIOR_FAN_ENTRIES; ++i) {
    float sn, cs;
    Util_AngleSinCos(i * 1092 - 16380, &sn, &cs);
    f.entries[i].direction[0] = sn, f.entries[i].direction[2] = cs;
  }
  f.first = 0, f.last = BEHAVIOR_FAN_ENTRIES - 1;
  f.class_word = class_word;
  f.player_mask = mask;
  return f;
}
// The fan's player_mask has one bit for each pool index, so the index must be below 32.
uint32_t Bit(const GAME_ACTOR* a) { return 1u << Actor_AsPlayer(a)->pool_index; }

TEST_F(BehaviorPlacement, RepulsionWeighsNearActorsInTheDirectionsThatPointAtThem) {
  GAME_ACTOR* self = Slot(Home(), 1);
  GAME_ACTOR* o = Slot(Away(), 1);
  Place(self, 0.0f, 0.0f);
  Place(o, 0.0f, 60.0f);
  BEHAVIOR_DIRECTION_FAN f = Fan(1000.0f, BEHAVIOR_FAN_PLAYERS_REPEL, Bit(o));
  Behavior_AddRepulsion(&f, self);
  EXPECT_NEAR(f.entries[BEHAVIOR_FAN_CENTRE].value, -1.0f, 1e-3f) << "76.2 cm or nearer weighs -1";
  EXPECT_NEAR(f.entries[BEHAVIOR_FAN_CENTRE].score, -1.0f, 1e-3f);
  EXPECT_NEAR(f.entries[0].value, 0.0f, 1e-6f) << "a direction at right angles";
  // Farther than 609.6, or than the start-to-target distance, adds nothing;
  // so does an actor whose class or pool bit the fan leaves out.
  for (const auto& c : {std::pair<float, float>{700.0f, 1000.0f}, {250.0f, 200.0f}}) {
    // The first pair is past 609.6. The second, at 250, is inside that range but farther than the
    // 200 to the target.
    Place(o, 0.0f, c.first);
    BEHAVIOR_DIRECTION_FAN g = Fan(c.second, BEHAVIOR_FAN_PLAYERS_REPEL, Bit(o));
    Behavior_AddRepulsion(&g, self);
    for (const BEHAVIOR_FAN_ENTRY& e : g.entries) EXPECT_EQ(e.score, 0.0f) << c.first;
  }
  Place(o, 0.0f, 60.0f);
  BEHAVIOR_DIRECTION_FAN masked = Fan(1000.0f, BEHAVIOR_FAN_PLAYERS_REPEL, 0u);
  Behavior_AddRepulsion(&masked, self);
  EXPECT_EQ(masked.entries[BEHAVIOR_FAN_CENTRE].score, 0.0f);
  // The mask lets every player through, so only the class word can keep him out.
  BEHAVIOR_DIRECTION_FAN others = Fan(1000.0f, BEHAVIOR_FAN_OTHERS_REPEL, ~0u);
  Behavior_AddRepulsion(&others, self);
  EXPECT_EQ(others.entries[BEHAVIOR_FAN_CENTRE].score, 0.0f) << "players are not of the other class";
  // Three on top of each other lower a score by 2 at most.
  Place(Slot(Away(), 2), 0.0f, 50.0f);
  Place(Slot(Away(), 3), 0.0f, 40.0f);
  // All three stand within 76.2 and weigh -1 each. value keeps the whole sum of -3, while score
  // takes no more than -2 of it.
  BEHAVIOR_DIRECTION_FAN crowd =
      Fan(1000.0f, BEHAVIOR_FAN_PLAYERS_REPEL, Bit(o) | Bit(Slot(Away(), 2)) | Bit(Slot(Away(), 3)));
  Behavior_AddRepulsion(&crowd, self);
  EXPECT_NEAR(crowd.entries[BEHAVIOR_FAN_CENTRE].value, -3.0f, 1e-3f);
  EXPECT_NEAR(crowd.entries[BEHAVIOR_FAN_CENTRE].score, -2.0f, 1e-3f);
}

TEST_F(BehaviorPlacement, TheTeamMateTermIsBoundedAndLeftOutForTheBallHolder) {
  GAME_ACTOR* self = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  Place(self, 0.0f, 0.0f);
  Place(mate, 0.0f, 100.0f);
  // Target 731.52 away: the term's clamp is 1; mate at 100 cm: its weight
  // is (1 - 609.6 / 121.92) / 4 = -1 in the direction straight at him.
  BEHAVIOR_DIRECTION_FAN f = Fan(731.52f, BEHAVIOR_FAN_PLAYERS_REPEL | BEHAVIOR_FAN_MATES, Bit(mate));
  Behavior_AddRepulsion(&f, self);
  // This is the plain repulsion without the mate term: 0 at 609.6 and -1 at 76.2. At 100 it is
  // -5.096 / 7, about -0.728, so with the mate term the score is about -1.728.
  const float w = (1.0f - 609.6f / 100.0f) / 7.0f;
  EXPECT_NEAR(f.entries[BEHAVIOR_FAN_CENTRE].score, w + -1.0f, 1e-3f);
  Rules_GiveBallToActor(Ball_GetCurrentBall(), self);
  ASSERT_TRUE(Rules_ActorHasBall(self));
  BEHAVIOR_DIRECTION_FAN held = Fan(731.52f, BEHAVIOR_FAN_PLAYERS_REPEL | BEHAVIOR_FAN_MATES, Bit(mate));
  Behavior_AddRepulsion(&held, self);
  EXPECT_NEAR(held.entries[BEHAVIOR_FAN_CENTRE].score, w, 1e-3f);
  // Within 365.76 of the target the term is nothing.
  Ball_GetCurrentBall()->holder = nullptr;
  // The holder was cleared first, so the missing term can only come from the short distance of
  // 300. The call passes no actor and must still add the plain weight.
  BEHAVIOR_DIRECTION_FAN near = Fan(300.0f, BEHAVIOR_FAN_PLAYERS_REPEL | BEHAVIOR_FAN_MATES, Bit(mate));
  Behavior_AddRepulsion(&near, nullptr);
  EXPECT_NEAR(near.entries[BEHAVIOR_FAN_CENTRE].score, w, 1e-3f);
}

TEST_F(BehaviorPlacement, TheWallsRepelAndTheHalfLineBindsTheBallHolderInTheBackcourt) {
  GAME_ACTOR* self = Slot(Home(), 1);
  // Start 60.96 from the +x wall, target inside: weight -1 x 3 along +x.
  BEHAVIOR_DIRECTION_FAN f = Fan(0.0f, 0u, 0u);
  // At 60.96 from the wall at 762 the weight is 2/3 - 101.6 / 60.96 = -1; it would reach 0 at
  // 152.4. Times 3, and with the direction almost along +x, the score is close to -3.
  f.start[0] = 762.0f - 60.96f;
  f.target[0] = 0.0f;
  Behavior_AddWallRepulsion(self, &f);
  const int32_t toward_x = 30;  // about +84 degrees: mostly along +x
  const float px = f.entries[toward_x].direction[0];
  EXPECT_NEAR(f.entries[toward_x].score, px * (2.0f / 3.0f - 101.6f / 60.96f) * 3.0f, 1e-4f);
  EXPECT_EQ(f.entries[0].score, 0.0f) << "pointing away";
  // A target within 60.96 of that wall switches it off.
  BEHAVIOR_DIRECTION_FAN off = Fan(0.0f, 0u, 0u);
  // The start is 62 from the wall, near enough to be repelled, but the target is only 52 from it.
  off.start[0] = 700.0f, off.target[0] = 710.0f;
  Behavior_AddWallRepulsion(self, &off);
  EXPECT_EQ(off.entries[toward_x].score, 0.0f);
  // The ball holder while the backcourt word is 0: the home team attacks
  // +z, so the wall behind him (normal -z) moves to the half line.
  BEHAVIOR_DIRECTION_FAN back = Fan(500.0f, BEHAVIOR_FAN_MATES, 0u);
  // The start is 60.96 in front of the half line at z = 0, which gives the weight -1 again. This
  // wall counts 6 times instead of 3, so the flipped centre entry, pointing at -z, scores -6.
  back.start[2] = 60.96f;
  back.target[2] = 500.0f;
  Rules_GiveBallToActor(Ball_GetCurrentBall(), self);
  Rules_GetState()->defence_touched_ball = 0;
  // Flip the fan to point backwards so that its directions meet the wall.
  for (BEHAVIOR_FAN_ENTRY& e : back.entries) e.direction[2] = -e.direction[2];
  Behavior_AddWallRepulsion(self, &back);
  EXPECT_NEAR(back.entries[BEHAVIOR_FAN_CENTRE].score, (2.0f / 3.0f - 101.6f / 60.96f) * 6.0f, 1e-4f);
  Rules_GetState()->defence_touched_ball = 1;
  BEHAVIOR_DIRECTION_FAN free_back = back;
  // The copy keeps the flipped directions but also the old scores, and these must go because the
  // routine adds to them.
  for (BEHAVIOR_FAN_ENTRY& e : free_back.entries) e.score = 0.0f;
  Behavior_AddWallRepulsion(self, &free_back);
  EXPECT_EQ(free_back.entries[BEHAVIOR_FAN_CENTRE].score, 0.0f) << "the end wall is far";
}

TEST_F(BehaviorPlacement, SmallSpotsAndTests) {
  GAME_ACTOR* a = Slot(Home(), 1);
  float rim[4];
  Behavior_GetRimSpot(a, rim);
  EXPECT_FLOAT_EQ(rim[0], 243.84f);
  EXPECT_FLOAT_EQ(rim[2], 1524.0f);
  // Holding the ball moves the spot nearer the middle and 91.44 short of the line at 1524.
  Rules_GiveBallToActor(Ball_GetCurrentBall(), a);
  Behavior_GetRimSpot(a, rim);
  EXPECT_FLOAT_EQ(rim[0], 60.96f);
  EXPECT_FLOAT_EQ(rim[2], 1432.56f);
  // 500 from the basket is inside the arc's 784.86, so the point moves 284.86 back toward the half
  // line.
  float p[4] = {0.0f, 0.0f, ACTOR_BASKET_Z - 500.0f, 1.0f};
  Behavior_PushOutOfArc(p);
  EXPECT_NEAR(p[2], ACTOR_BASKET_Z - 784.86f, 1e-3f);
  float q[4] = {0.0f, 0.0f, -(ACTOR_BASKET_Z - 500.0f), 1.0f};
  Behavior_PushOutOfArc(q);
  EXPECT_FLOAT_EQ(q[2], -(ACTOR_BASKET_Z - 500.0f)) << "the other half stays";
  Place(a, 900.0f, 0.0f);
  // The side sets the range for ClampX: 152.4 to 670.56 for 1, so 900 and 20 end at its two
  // limits. With -1 the same 20 goes to -152.4. The setting outlives these calls, which is why it
  // is put back to 0 below.
  Behavior_SetLineUpSideX(1.0f);
  EXPECT_FLOAT_EQ(Behavior_ClampX(a), 670.56f);
  Place(a, 20.0f, 0.0f);
  EXPECT_FLOAT_EQ(Behavior_ClampX(a), 152.4f);
  Behavior_SetLineUpSideX(-1.0f);
  EXPECT_FLOAT_EQ(Behavior_ClampX(a), -152.4f);
  Behavior_SetLineUpSideX(0.0f);
  a->physics->facing = 1000;
  // The limit is inclusive: 2730 off the facing passes, 2731 does not.
  EXPECT_EQ(Behavior_IsFacingWithin(a, 1000 + 2730), 1);
  EXPECT_EQ(Behavior_IsFacingWithin(a, 1000 - 2731), 0);
  BEHAVIOR_ROUTE_RECORD route{};
  route.kind = 3;
  route.walk = 1;
  Behavior_HeadForRouteEndSpot(&route);
  EXPECT_EQ(route.done, 2);
  EXPECT_EQ(route.walk, 0);
  EXPECT_EQ(route.p3[0], 730.0f);
  EXPECT_EQ(route.p3[2], 1272.0f);
  float court[4];
  // With direction -1 a kind 3 route has its z negated and keeps x, while kind 2 has its x
  // negated.
  Behavior_RouteFramePointToCourt(route.p3, 3, -1, court);
  EXPECT_EQ(court[0], 730.0f);
  EXPECT_EQ(court[2], -1272.0f);
  Behavior_RouteFramePointToCourt(route.p3, 2, -1, court);
  EXPECT_EQ(court[0], -730.0f);
}

}  // namespace
}  // namespace placement_routines_test
