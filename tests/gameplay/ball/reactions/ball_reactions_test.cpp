// The turns in place and closing steps that reactions start, in a started
// match with the default clip set loaded: the turn on the spot nearest the
// wanted turn plays locked in the turn-in-place state and ends on the
// heading; a step to the actor's own spot is such a turn, a point within a
// step's reach a closing step that ends there facing as asked; both are
// refused while the actor is locked unless forced.
#include "gameplay/ball/reactions/ball_reactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/travel_moves.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_reactions_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

constexpr float kFrame = 1.0f / 60.0f;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

class BALL_REACTIONS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  LOADED_CLIPS clips;

  // Live play with every player a user's standing still facing +z, spread
  // over the court, so that only what the test starts moves them.
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
      a->controller->user_slot = i;
      Place(a, -600.0f + 300.0f * static_cast<float>(i % 5), -900.0f + 600.0f * static_cast<float>(i / 5));
      Anim_TurnActorTo(a, 0);
      a->controller->stick_magnitude = 0.0f;
    }
    for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  }
  static GAME_ACTOR* Player(int32_t n) {
    GAME_ACTOR* a = Actor_GetFirstPlayer();
    for (int32_t i = 0; a && i < n; ++i) a = Actor_GetNextOfKind(a);
    return a;
  }
  static const ANIM_CLIP* Playing(const GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
  static bool Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) != 0; }
  static float Gap(const GAME_ACTOR* a, float x, float z) {
    return std::hypot(a->physics->position[0] - x, a->physics->position[2] - z);
  }
  static void Frames(int32_t n) {
    for (int32_t f = 0; f < n; ++f) Player_StepGameFrame(kFrame);
  }
  // Plays the turn out (at most 1.5 s); the facing it ended on, as the
  // locomotion that takes over may choose its own facing from there.
  static int32_t TurnOut(GAME_ACTOR* a) {
    int32_t facing = Anim_GetActorFacing(a);
    for (int32_t f = 0; f < 90 && a->anim_state->desc == &ANIM_STATE_TURN_IN_PLACE; ++f) {
      Player_StepGameFrame(kFrame);
      if (a->anim_state->desc == &ANIM_STATE_TURN_IN_PLACE) facing = Anim_GetActorFacing(a);
    }
    EXPECT_NE(a->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE) << "the turn is over";
    return facing;
  }
};

// Each turn plays the turn on the spot the standing row gives it, locked;
// a second call waits for it, a forced one starts it again; played out the
// actor faces the heading where he stood and is free again.
TEST_F(BALL_REACTIONS_MATCH, ATurnTowardAHeadingPlaysTheNearestTurnOnTheSpotAndEndsOnIt) {
  const struct {
    int32_t turn;
    uint32_t clip, or_clip;  // straight behind either half turn will do
  } cases[] = {{0x8000, ANIM_CLIP_TURN_R180, ANIM_CLIP_TURN_L180}, {0x6800, ANIM_CLIP_TURN_L180, 0},
               {0x4000, ANIM_CLIP_TURN_L90, 0},  {0x2000, ANIM_CLIP_TURN_L90, 0},
               {-0x4000, ANIM_CLIP_TURN_R90, 0}, {-0x7000, ANIM_CLIP_TURN_R180, 0}};
  int32_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turn);
    GAME_ACTOR* a = Player(n++);
    ASSERT_NE(a, nullptr);
    const float x = a->physics->position[0], z = a->physics->position[2];
    const int32_t heading = (Anim_GetActorFacing(a) + c.turn) & 0xFFFF;
    a->controller->stick_angle = heading;  // as the callers point it, the stick at rest
    ASSERT_EQ(Ball_TryTurnToward(a, nullptr, heading, 0), 1);
    EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE);
    EXPECT_FALSE(Locked(a)) << "a player on the court is free for his next move";
    EXPECT_TRUE(Playing(a) == LOADED_CLIPS::Clip(c.clip) ||
                (c.or_clip && Playing(a) == LOADED_CLIPS::Clip(c.or_clip)));
    Frames(6);
    const float time = a->anim_player->layer_a->time;
    EXPECT_EQ(Ball_TryTurnToward(a, nullptr, heading, 0), 0) << "refused while the turn plays";
    EXPECT_FLOAT_EQ(a->anim_player->layer_a->time, time);
    EXPECT_EQ(Ball_TryTurnToward(a, nullptr, heading, 1), 1) << "forced";
    EXPECT_LT(a->anim_player->layer_a->time, time);
    EXPECT_LT(std::abs(Short(TurnOut(a) - heading)), 1093);
    EXPECT_FALSE(Locked(a));
    EXPECT_LT(Gap(a, x, z), 25.0f) << "on the spot";
  }
}

// In the frames of live play a defender told of a pass turns to face where
// it comes from: the pass's record is his, and his turn ends on the passer.
TEST_F(BALL_REACTIONS_MATCH, ADefenderToldOfAPassTurnsToFaceWhereItComesFrom) {
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* receiver = Slot(Home(), 2);
  GAME_ACTOR* d = Slot(Away(), 3);
  ASSERT_TRUE(passer && receiver && d);
  Place(passer, 0.0f, 300.0f);
  Place(receiver, 400.0f, 900.0f);
  Place(d, 250.0f, 600.0f);
  Anim_TurnActorTo(d, 0);  // his back to the passer
  const float* from = passer->physics->position;
  const float dx = from[0] - d->physics->position[0], dz = from[2] - d->physics->position[2];
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  d->controller->stick_angle = toward;
  const float vector[4] = {400.0f, 0.0f, 600.0f, 0.0f};
  const float target[4] = {400.0f, 0.0f, 900.0f, 1.0f};
  ASSERT_EQ(Ball_QueueInterceptReaction(d, passer, receiver, vector, from, target, 700.0f, 0), 1);
  EXPECT_EQ(d->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE);
  EXPECT_LT(std::abs(Short(TurnOut(d) - toward)), 1093);
}

// A turn the standing idle takes itself starts nothing, nor does one for
// the ball holder or for an actor locked in another state.
TEST_F(BALL_REACTIONS_MATCH, NoTurnStartsForASmallTurnTheHolderOrALockedActor) {
  GAME_ACTOR* a = Player(0);
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  EXPECT_EQ(Ball_TryTurnToward(a, nullptr, 0x0800, 0), 0);
  EXPECT_EQ(Ball_TryTurnToward(a, nullptr, -0x0800, 0), 0);
  EXPECT_EQ(a->anim_state->desc, before);
  GAME_ACTOR* holder = Player(1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  EXPECT_EQ(Ball_TryTurnToward(holder, nullptr, 0x8000, 0), 0);
  EXPECT_NE(holder->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE);
  GAME_ACTOR* locked = Player(2);
  locked->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_TryTurnToward(locked, nullptr, 0x8000, 0), 0);
  EXPECT_EQ(Actor_StepToPoint(locked, locked->physics->position, 0x8000, 0), 0);
  EXPECT_NE(locked->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE);
  EXPECT_EQ(Actor_StepToPoint(locked, locked->physics->position, 0x8000, 1), 1) << "forced";
  EXPECT_EQ(locked->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE);
  EXPECT_EQ(Ball_TryTurnToward(nullptr, nullptr, 0, 1), 0);
  EXPECT_EQ(Actor_StepToPoint(a, nullptr, 0, 1), 0);
}

// The step to the actor's own spot turns him there toward the facing; an
// actor off the court (a bench player) is locked in the turn to its end.
TEST_F(BALL_REACTIONS_MATCH, AStepToTheActorsOwnSpotIsATurnInPlaceTowardTheFacing) {
  GAME_ACTOR* a = Actor_GetFirstBench();
  ASSERT_NE(a, nullptr);
  Place(a, 0.0f, 200.0f);
  const float x = a->physics->position[0], z = a->physics->position[2];
  const float own[4] = {x + 5.0f, 0.0f, z, 1.0f};
  const int32_t facing = (Anim_GetActorFacing(a) - 0x4000) & 0xFFFF;
  ASSERT_NE(Actor_StepToPoint(a, own, facing, 0), 0);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE);
  EXPECT_TRUE(Locked(a));
  EXPECT_EQ(Playing(a), LOADED_CLIPS::Clip(ANIM_CLIP_TURN_R90));
  EXPECT_EQ(Actor_StepToPoint(a, own, 0xC000, 0), 0) << "locked in the turn";
  EXPECT_LT(std::abs(Short(TurnOut(a) - facing)), 1093);
  EXPECT_FALSE(Locked(a));
  EXPECT_LT(Gap(a, x, z), 25.0f);
}

// In the frames of a stoppage, a player facing a point behind him (the
// gathering round an injured player) turns there on the spot and his turn
// ends facing it.
TEST_F(BALL_REACTIONS_MATCH, APlayerFacingAPointBehindHimTurnsThereOnTheSpot) {
  GAME_ACTOR* a = Slot(Away(), 2);
  ASSERT_NE(a, nullptr);
  a->controller->user_slot = -1;
  const float x = a->physics->position[0], z = a->physics->position[2];
  GameType_SetState(16);
  Behavior_ClearStack(a);
  BEHAVIOR_ENTRY* e = Behavior_Push(a, &Behavior_FacePoint);
  auto* w = Behavior_GetParams<BEHAVIOR_FACE_POINT_PARAMS>(e);
  const int32_t toward = (Anim_GetActorFacing(a) + 0x7000) & 0xFFFF;
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(toward, &sn, &cs);
  const float behind[4] = {x + 400.0f * sn, 0.0f, z + 400.0f * cs, 1.0f};
  for (int32_t k = 0; k < 4; ++k) w->point[k] = behind[k];
  for (int32_t f = 0; f < 10 && a->anim_state->desc != &ANIM_STATE_TURN_IN_PLACE; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(a->anim_state->desc, &ANIM_STATE_TURN_IN_PLACE) << "the turn on the spot started";
  EXPECT_LE(std::abs(Short(TurnOut(a) - toward)), 0x444);
  EXPECT_LT(Gap(a, x, z), 25.0f) << "on the spot";
}

// A point within a step's reach (30 cm to the walk's cycle) is a closing
// step in the move-to-point state for an actor out of the players'
// locomotion (a bench player here): it plays the closing step, a second
// call waits for it, and it ends facing as asked, whichever way the point
// lies. A point nearer than a step and farther than his own spot starts
// nothing.
TEST_F(BALL_REACTIONS_MATCH, APointWithinReachIsAClosingStepThatEndsFacingAsAsked) {
  const struct {
    float dx, dz;
    int32_t facing;
  } cases[] = {{0.0f, 60.0f, 0x1000}, {40.0f, 0.0f, 0x4000}, {-30.0f, -60.0f, 0x8000}, {0.0f, 100.0f, -0x2000}};
  GAME_ACTOR* a = Actor_GetFirstBench();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    ASSERT_NE(a, nullptr);
    Place(a, -300.0f * c.dx / 40.0f, 200.0f);
    const float point[4] = {a->physics->position[0] + c.dx, 0.0f, a->physics->position[2] + c.dz, 1.0f};
    ASSERT_NE(Actor_StepToPoint(a, point, c.facing, 0), 0);
    EXPECT_EQ(a->anim_state->desc, &BALL_STATE_MOVE_TO_POINT);
    EXPECT_EQ(Playing(a), LOADED_CLIPS::Clip(ANIM_CLIP_STEP_CLOSE));
    Frames(3);
    EXPECT_EQ(Actor_StepToPoint(a, point, c.facing, 0), 0) << "the step plays";
    Frames(60);
    EXPECT_NE(Anim_GetStateCategory(a), 0x3e) << "the step is over";
    EXPECT_LT(std::abs(Short(Anim_GetActorFacing(a) - c.facing)), 1093) << Anim_GetActorFacing(a);
    a = Actor_GetNextOfKind(a);
  }
  ASSERT_NE(a, nullptr);
  const float near[4] = {a->physics->position[0] + 22.0f, 0.0f, a->physics->position[2], 1.0f};
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  EXPECT_EQ(Actor_StepToPoint(a, near, 0, 0), 0);
  EXPECT_EQ(a->anim_state->desc, before);
}

// The shipped event-mark rows and turn-to-the-basket pairs name clips of the
// default set; in the match's frames a player's turn toward a point a step
// away plays the closing step with the run ratio of its travel, and a
// computer player's turn to the basket plays one of the turns on the spot.
TEST_F(BALL_REACTIONS_MATCH, TheShippedTurnRowsPlayTheirClipsInTheMatchsFrames) {
  ANIM_REF_TABLES* t = Anim_GetRefTables();
  ASSERT_GT(t->event_rows.count, 0);
  for (int32_t i = 0; i < t->event_rows.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(Anim_GetRefAnimation(&t->event_rows.rows[i].ref), nullptr);
  }
  GAME_ACTOR* a = Player(0);
  ASSERT_NE(a, nullptr);
  const float* p = a->physics->position;
  const float point[4] = {p[0], 0.0f, p[2] + 55.0f, 1.0f};
  const float target[4] = {p[0], 0.0f, p[2] + 300.0f, 1.0f};
  ASSERT_EQ(Anim_StartTurnToPoint(a, target, point, 0, 1), 1);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_TURN_TO_POINT);
  EXPECT_EQ(Playing(a), LOADED_CLIPS::Clip(ANIM_CLIP_STEP_CLOSE));
  const float far[4] = {p[0], 0.0f, p[2] + 5000.0f, 1.0f};
  EXPECT_EQ(Anim_StartTurnToPoint(Player(1), target, far, 0, 1), 0) << "no row travels that far";
  Frames(60);

  GAME_ACTOR* b = Player(2);
  ASSERT_NE(b, nullptr);
  b->controller->user_slot = -1;
  ASSERT_EQ(Ball_StartTurnToBasket(b), 1);
  EXPECT_EQ(b->anim_state->desc, &BALL_STATE_TURN_TO_BASKET);
  const ANIM_CLIP* c = Playing(b);
  EXPECT_TRUE(c == LOADED_CLIPS::Clip(ANIM_CLIP_TURN_L90) || c == LOADED_CLIPS::Clip(ANIM_CLIP_TURN_R90) ||
              c == LOADED_CLIPS::Clip(ANIM_CLIP_TURN_L180) || c == LOADED_CLIPS::Clip(ANIM_CLIP_TURN_R180));
  Frames(90);
  EXPECT_NE(b->anim_state->desc, &BALL_STATE_TURN_TO_BASKET) << "the turn ends with its clip";
}

}  // namespace
}  // namespace ball_reactions_test
