#include "gameplay/behavior/launchers/stand_spots.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/match_fixture.h"

namespace stand_spots_test {
namespace {

class StandSpots : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Util_GetGameRandomGenerator().Seed(11);
  }
  void TearDown() override {
    Behavior_SetModuleServices(nullptr);
    TeamAI_ResetSlotStates();
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* Coach() { return Actor_GetSideHead(ACTOR_KIND_COACH, 0); }
  static float X(const GAME_ACTOR* a) { return a->physics->position[0]; }
  static float Z(const GAME_ACTOR* a) { return a->physics->position[2]; }
};

TEST_F(StandSpots, TheSideSpotMovesOffTheHalfTheOffenceDoesNotAttack) {
  GAME_ACTOR* coach = Coach();
  ASSERT_NE(coach, nullptr);
  float plain[4], side[4];
  Player_GetStandTarget(coach, 0, plain);
  ASSERT_NE(plain[2], 0.0f);
  Rules_GetState()->offence = Home();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  for (int32_t state : {8, 3}) {
    GameType_SetState(state);
    Behavior_GetSideStandSpot(coach, side);
    EXPECT_EQ(side[2], plain[2]) << "state " << state << " keeps the spot";
  }
  GameType_SetState(GAME_STATE_LIVE);
  Behavior_GetSideStandSpot(coach, side);
  EXPECT_EQ(side[0], plain[0]);
  EXPECT_EQ(side[2], d * plain[2] < 0.0f ? std::copysign(609.6f, plain[2]) : plain[2]);
  // The other team on offence flips which half that is.
  Rules_GetState()->offence = Away();
  const float e = static_cast<float>(Actor_GetAttackDirection(Away()));
  Behavior_GetSideStandSpot(coach, side);
  EXPECT_EQ(side[2], e * plain[2] < 0.0f ? std::copysign(609.6f, plain[2]) : plain[2]);
  EXPECT_NE(d, e);
}

TEST_F(StandSpots, ThePlacementPutsTheActorOnItsStandSpotMovingAtOnce) {
  GAME_ACTOR* coach = Coach();
  float spot[4];
  Player_GetStandTarget(coach, 1, spot);
  Place(coach, spot[0] + 400.0f, spot[2] - 300.0f);
  COLLISION_BODY body{};
  body.kind_mask = 0xFFu;
  coach->body = &body;
  Behavior_PlaceAtStandSpot(coach);
  EXPECT_FLOAT_EQ(X(coach), spot[0]);
  EXPECT_FLOAT_EQ(Z(coach), spot[2]);
  EXPECT_EQ(coach->anim_state->behavior_hint, 1);
  // The move state's entry hands a standing actor on to locomotion.
  EXPECT_EQ(coach->anim_state->desc, &ANIM_STATE_LOCOMOTION);
  EXPECT_EQ(body.kind_mask, 0xFBu) << "bit 2 cleared";
  EXPECT_EQ(Behavior_IsPlacingAtStandSpot(), 0) << "only while it runs";
  coach->body = nullptr;
}

TEST_F(StandSpots, TheStandLineCountsFromTheAdjustedSpot) {
  GAME_ACTOR* coach = Coach();
  float spot[4];
  Player_GetStandTarget(coach, 2, spot);
  const float sx = spot[0], sz = spot[2];
  ASSERT_GT(std::fabs(sx), 200.0f);
  int32_t record[8] = {};
  // On the spot (coarse): never outside.
  Place(coach, sx, sz + 20.0f);
  EXPECT_EQ(Behavior_IsOutsideStandLine(coach, nullptr), 0);
  // 52 cm toward the centre line: off the spot and not beyond the line.
  Place(coach, sx * (1.0f - 52.0f / std::fabs(sx)), sz);
  EXPECT_EQ(Behavior_IsOutsideStandLine(coach, nullptr), 1);
  // A record of mode 3 keeps an actor within 91.44 of the spot inside.
  record[3] = 3;
  EXPECT_EQ(Behavior_IsOutsideStandLine(coach, record), 0);
  record[3] = 2;
  EXPECT_EQ(Behavior_IsOutsideStandLine(coach, record), 1);
  // Far toward the centre: outside whatever the record.
  record[3] = 3;
  Place(coach, 0.0f, sz);
  EXPECT_EQ(Behavior_IsOutsideStandLine(coach, record), 1);
  // Beyond the spot's |x|: not outside.
  Place(coach, sx * 1.1f, sz);
  EXPECT_EQ(Behavior_IsOutsideStandLine(coach, nullptr), 0);
}

TEST_F(StandSpots, AnActorWithoutStandPositionOrTeamIsPlacedAtTheDefaultSpot) {
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  ASSERT_EQ(referee->team, nullptr);
  Place(referee, -300.0f, 500.0f);
  Behavior_PlaceAtStandSpot(referee);
  EXPECT_FLOAT_EQ(X(referee), 822.96f);
  EXPECT_FLOAT_EQ(Z(referee), 0.0f);
}

TEST_F(StandSpots, ASpotIsTakenByAnotherActiveActorOnlyWithBothMarks) {
  GAME_ACTOR* me = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  COLLISION_BODY body{};
  other->body = &body;
  ASSERT_NE(other->anim_player, nullptr);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->physics) Place(a, 5000.0f, 5000.0f);
  Place(other, 100.0f, 0.0f);
  const float near[4] = {100.0f + 50.0f + 30.0f, 0.0f, 0.0f, 1.0f};
  const float far[4] = {100.0f + 50.0f + 31.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Behavior_IsSpotTakenByOther(me, near, 50.0f), 0) << "no marks";
  other->body->flags |= 1u;
  EXPECT_EQ(Behavior_IsSpotTakenByOther(me, near, 50.0f), 0) << "no heading mark";
  other->anim_player->clip_word |= 1u << 4;
  EXPECT_EQ(Behavior_IsSpotTakenByOther(me, near, 50.0f), 1);
  EXPECT_EQ(Behavior_IsSpotTakenByOther(me, far, 50.0f), 0);
  EXPECT_EQ(Behavior_IsSpotTakenByOther(other, near, 50.0f), 0) << "never by the actor itself";
  other->flags |= ACTOR_FLAG_SKIP;
  EXPECT_EQ(Behavior_IsSpotTakenByOther(me, near, 50.0f), 0) << "inactive";
  other->flags &= ~ACTOR_FLAG_SKIP;
  EXPECT_EQ(Behavior_IsSpotTakenByOther(me, nullptr, 50.0f), 0);
  other->body = nullptr;
}

TEST_F(StandSpots, TheMarkStartsStopAtTheirRowsOnTheStack) {
  GAME_ACTOR* a = Slot(Away(), 1);
  GAME_ACTOR* player = Slot(Home(), 1);
  auto fresh = [a] { Behavior_ClearStack(a); };
  fresh();
  EXPECT_EQ(Behavior_MayStartMarkCurve(a), 1);
  EXPECT_EQ(Behavior_MayStartMarkBySlot(a, player), 1);
  EXPECT_EQ(Behavior_MayStartMarkMatched(a), 1);

  // The curve start: help on the ball anywhere, closing on the driver on
  // top, the ball take anywhere.
  for (const BEHAVIOR_DESC* row : {&BEHAVIOR_HELP_ON_BALL, &BEHAVIOR_SHADOW_PLAYER}) {
    fresh();
    Behavior_Push(a, row);
    Behavior_Push(a, &BEHAVIOR_GUARD_MAN);
    EXPECT_EQ(Behavior_MayStartMarkCurve(a), 0);
    EXPECT_EQ(Behavior_MayStartMarkMatched(a), 0) << "the matched start needs the curve start";
  }
  fresh();
  Behavior_Push(a, &BEHAVIOR_CLOSE_ON_DRIVER);
  EXPECT_EQ(Behavior_MayStartMarkCurve(a), 0);
  Behavior_Push(a, &BEHAVIOR_GUARD_MAN);
  EXPECT_EQ(Behavior_MayStartMarkCurve(a), 1) << "only on top";
  EXPECT_EQ(Behavior_MayStartMarkBySlot(a, player), 1);

  // The slot start: the three help rows anywhere.
  for (const BEHAVIOR_DESC* row : {&BEHAVIOR_HELP_BEHIND, &BEHAVIOR_HELP_ON_BALL, &BEHAVIOR_HELP_ROTATE}) {
    fresh();
    Behavior_Push(a, row);
    Behavior_Push(a, &BEHAVIOR_GUARD_MAN);
    EXPECT_EQ(Behavior_MayStartMarkBySlot(a, player), 0);
  }
  // The matched start also stops at rotation and help from behind.
  for (const BEHAVIOR_DESC* row : {&BEHAVIOR_HELP_BEHIND, &BEHAVIOR_HELP_ROTATE}) {
    fresh();
    Behavior_Push(a, row);
    EXPECT_EQ(Behavior_MayStartMarkCurve(a), 1);
    EXPECT_EQ(Behavior_MayStartMarkMatched(a), 0);
  }
  // The slot start also stops for a player whose match setting word 4 is 1
  // and while the help record's mode is 3.
  fresh();
  BEHAVIOR_MODULE_SERVICES s{};
  s.Main_GetGamePlayerExtra = [](int32_t, int32_t) -> const int32_t* {
    static const int32_t extra[6] = {0, 0, 0, 0, 1, 0};
    return extra;
  };
  Behavior_SetModuleServices(&s);
  EXPECT_EQ(Behavior_MayStartMarkBySlot(a, player), 0);
  EXPECT_EQ(Behavior_MayStartMarkBySlot(a, nullptr), 1) << "no player, no setting";
  Behavior_SetModuleServices(nullptr);
  TeamAI_GetHelpRecord()->mode = 3;
  EXPECT_EQ(Behavior_MayStartMarkBySlot(a, player), 0);
  TeamAI_GetHelpRecord()->mode = 0;
  Behavior_Push(a, &BEHAVIOR_SHADOW_PLAYER);
  EXPECT_EQ(Behavior_MayStartMarkBySlot(a, player), 0);
}

TEST_F(StandSpots, TheSidelineStartRollsAtTheStaffValueUnlessTheSeatWalkIsOnTop) {
  GAME_ACTOR* coach = Coach();
  const float p = TeamAI_EvalCurve3(&BEHAVIOR_SIDELINE_CURVE, static_cast<float>(Behavior_GetStaffValue(coach)));
  int32_t yes = 0;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    const float draw = Behavior_Roll();
    Util_GetGameRandomGenerator().Seed(seed);
    const int32_t rolled = Behavior_RollSidelineStart(coach);
    EXPECT_EQ(rolled, draw < p ? 1 : 0) << seed;
    yes += rolled;
  }
  if (p > 0.0f && p < 1.0f) EXPECT_GT(yes, 0);
  Behavior_Push(coach, &Behavior_GoToSidelineSeat);
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_EQ(Behavior_RollSidelineStart(coach), 0);
  }
}

TEST_F(StandSpots, TheSlideFollowsTheMarkedRunnerAcrossTheFacing) {
  GAME_ACTOR* a = Slot(Away(), 1);
  GAME_ACTOR* runner = Slot(Home(), 1);
  Anim_TurnActorTo(a, 0);
  a->anim_state->carry_value = 1.0f;  // committed outside the action state
  runner->physics->velocity[0] = 300.0f;
  runner->physics->velocity[2] = 300.0f;
  const int32_t run = static_cast<int32_t>(Util_Atan2Angle16(300.0f, 300.0f));
  int32_t block[16] = {};
  block[1] = static_cast<int32_t>(Behavior_ActorWord(runner));
  block[8] = 1;
  a->controller->stick_magnitude = 0.8f;
  a->controller->stick_angle = (run + 0x800) & 0xFFFF;
  ASSERT_EQ(Behavior_SlideWithMarkedRun(a, block), 1);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.3f);
  const int32_t facing = Anim_GetActorFacing(a);
  const int32_t side = static_cast<int16_t>(static_cast<uint16_t>(run - facing)) > 0 ? 0x4000 : 0xC000;
  EXPECT_EQ(a->controller->stick_angle, (facing + side) & 0xFFFF) << "a quarter turn toward the run";

  // The stick away from the run: no slide; a weak stick is dropped.
  a->controller->stick_magnitude = 0.5f;
  a->controller->stick_angle = (run + 0x8000) & 0xFFFF;
  EXPECT_EQ(Behavior_SlideWithMarkedRun(a, block), 0);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
  a->controller->stick_magnitude = 0.7f;
  EXPECT_EQ(Behavior_SlideWithMarkedRun(a, block), 0);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.7f) << "a firm stick stays";
  // The slide switched off, or not committed: nothing.
  a->controller->stick_angle = run;
  block[8] = 0;
  EXPECT_EQ(Behavior_SlideWithMarkedRun(a, block), 0);
  block[8] = 1;
  a->anim_state->carry_value = 0.0f;
  EXPECT_EQ(Behavior_SlideWithMarkedRun(a, block), 0);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.7f);
}

TEST_F(StandSpots, ASlideInTheActionStateRewritesTheActionFlags) {
  GAME_ACTOR* a = Slot(Away(), 1);
  GAME_ACTOR* runner = Slot(Home(), 1);
  runner->physics->velocity[0] = 0.0f;
  runner->physics->velocity[2] = 300.0f;
  const int32_t run = static_cast<int32_t>(Util_Atan2Angle16(0.0f, 300.0f));
  int32_t block[16] = {};
  block[1] = static_cast<int32_t>(Behavior_ActorWord(runner));
  block[8] = 1;
  // An action without a primary record and a small open value is committed.
  a->anim_state->desc = &ANIM_STATE_ACTION;
  LOCOMOTION_BLOCK* w = MultiAnim_LocomotionBlock(a->anim_state);
  *w = LOCOMOTION_BLOCK{};
  struct CASE {
    uint32_t before, after;
  };
  const uint32_t mode = (1u << 20) | (1u << 21);
  const CASE cases[] = {
      {0u, 1u << 16},                                    // bit 16 in any case
      {(1u << 24) | mode, 1u << 16},                     // bit 24: the mode goes
      {(1u << 24) | mode | (1u << 18), mode | 1u << 16},  // a keep bit keeps the mode
      {mode, mode | 1u << 16},                           // without bit 24 nothing else changes
  };
  for (const CASE& c : cases) {
    w->active.flags = c.before;
    a->controller->stick_magnitude = 0.9f;
    a->controller->stick_angle = run;
    ASSERT_EQ(Behavior_SlideWithMarkedRun(a, block), 1) << std::hex << c.before;
    EXPECT_EQ(w->active.flags, c.after) << std::hex << c.before;
  }
  a->anim_state->desc = &ANIM_STATE_MOVE;
}


}  // namespace
}  // namespace stand_spots_test
