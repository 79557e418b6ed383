// The behaviours around dead and loose balls (taking a free-throw spot,
// bringing the ball to the shooter, going to a loose ball, balancing the
// floor, shadowing the user's player, giving the shooter room, staying in
// the frontcourt), the four simple movers of practice and one-team game
// types, and the per-frame pass that sends computer-controlled players
// after a loose ball.
//
// Each update takes the actor and its entry's parameter block and returns
// a stack code: 0 stay, 1 pop, 2 run the new top again after a push, 3 pop
// and run the new top again. The input clear and the reaction check are
// the offence behaviours' (the clear takes button bits 0..2, 4 and 5 and
// the stick magnitude of a computer-controlled or assisted actor; a fired
// reaction returns 2). A chase is the rules' loose-ball chase with the
// mode named. Ball states: 0 dead, 1 held, 2 flying to a catcher, 3 shot,
// 4 after a shot, 5 naming a target, 7 loose, 8 released by a behaviour.
//
// Positions are centimetres, headings 16-bit angles, times the root
// timer's seconds. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_BALL;

// ------------------------------------------------- rows

extern const BEHAVIOR_DESC Behavior_TakeFreeThrowSpot;
extern const BEHAVIOR_DESC Behavior_BringBallToShooter;
extern const BEHAVIOR_DESC Behavior_GoToLooseBall;     // no reactions while pushed
extern const BEHAVIOR_DESC Behavior_BalanceFloor;
extern const BEHAVIOR_DESC Behavior_ShadowUserPlayer;  // no reactions while pushed
extern const BEHAVIOR_DESC Behavior_GiveShooterRoom;
extern const BEHAVIOR_DESC Behavior_StayInFrontcourt;
extern const BEHAVIOR_DESC Behavior_PracticeWander;
extern const BEHAVIOR_DESC Behavior_PracticeCentre;
extern const BEHAVIOR_DESC Behavior_PracticeHold;
extern const BEHAVIOR_DESC Behavior_PracticeRebound;  // row flag bit 1

// ------------------------------------------------- parameter blocks

constexpr int32_t LOOSE_BALL_FREE_THROW_STATE = 14;
constexpr float LOOSE_BALL_SPOT_REACHED = 76.2f;
constexpr float LOOSE_BALL_SPOT_SLOW = 152.4f;
constexpr int32_t LOOSE_BALL_TURN_START = 8192;
constexpr int32_t LOOSE_BALL_TURN_DONE = 1093;  // 6 degrees

struct BEHAVIOR_FREE_THROW_SPOT_PARAMS {
  float spot[4];
  float heading[4];  // the stored heading vector (x, z) the player ends facing
  int32_t reached;
  int32_t turn_requested;
  BEHAVIOR_BALL_REF ball;  // none: the current ball
};

// The bring-ball, loose-ball, balance, room, centre and rebound rows read
// no parameters.

struct BEHAVIOR_SHADOW_USER_PARAMS {
  int32_t follow;  // a pending follow word; 0 and 1 mean none
};

constexpr uint32_t LOOSE_BALL_FRONTCOURT_STAY = 1u << 0;    // no move toward the frontcourt
constexpr uint32_t LOOSE_BALL_FRONTCOURT_NO_DRILL = 1u << 1;  // no chase in a drill game
struct BEHAVIOR_FRONTCOURT_PARAMS {
  uint32_t flags;
  float side;  // +1 or -1 while the target is in the lane; 0 when forgotten
};

struct BEHAVIOR_PRACTICE_WANDER_PARAMS {
  float home[4];
  float target[4];
  float hold_time;  // game time at which the holder passes; 0 none
};

struct BEHAVIOR_PRACTICE_HOLD_PARAMS {
  float hold_time;  // game time after which the holder moves; 0 none
};

static_assert(sizeof(BEHAVIOR_FREE_THROW_SPOT_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_SHADOW_USER_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_FRONTCOURT_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_PRACTICE_WANDER_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_PRACTICE_HOLD_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");

// ------------------------------------------------- update routines

int32_t Actor_UpdateFreeThrowSpot(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateBringBall(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateGoToLooseBall(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateBalanceFloor(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateShadowUser(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateGiveShooterRoom(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateStayInFrontcourt(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdatePracticeWander(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdatePracticeCentre(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdatePracticeHold(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdatePracticeRebound(GAME_ACTOR* actor, void* params);

// The floor-balancing spot of an attacker away from the holder: the point
// 723.9 from the attacked basket toward the holder, mirrored across the
// lane (or pushed out to 571.5 on its side) once the holder is 304.8 or
// more from the basket; x within +-746.76, the depth toward the attacked
// basket within 0..975.36, height 0.
void Actor_FindBalanceFloorSpot(float out[4], const GAME_ACTOR* actor, const GAME_ACTOR* holder);

// ------------------------------------------------- the loose-ball pass

constexpr int32_t LOOSE_BALL_SCALE_LEVELS = 5;
// The wait after the ball went loose, by the game's scale level 0..4.
extern const float Actor_LooseBallDelays[LOOSE_BALL_SCALE_LEVELS];

// Sends computer-controlled (or assisted) players after a loose ball once
// it has been loose for the scale level's delay, giving them the crash
// step; every member of an active contest group chases; a held ball
// flagged loose sends the holder's matched opponent. The result of the
// last chase tried, 0 when none.
int32_t Actor_ReactToLooseBall();
