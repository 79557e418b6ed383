// The player behaviours' share of loose balls and dead-ball hand-overs:
// the loose-ball chase (pushed by the rules' chase of a loose ball), its
// intercept solver, the carry row that brings the ball to a free-throw
// shooter, handing the ball over, the crash step after a loose ball, and
// the small steps of the practice and shadow behaviours.
//
// The chase (BEHAVIOR_CHASE_LOOSE_BALL) runs each frame to the point where
// the chaser first reaches the ball, gathers it when it can, sprints after
// a far ball in live play, and ends once a player holds the ball (unless
// it is flagged as coming loose from its holder). Outside live play a
// chaser that gains less than 60.96 cm on the ball in 2 s, while the ball
// lies off the court or the give-up time has passed, is handed it. No dive
// animation exists, so no chaser dives; the ball's out-of-bounds mark
// (ball flag 0x800000) is only read. A hand-over moves the ball to the
// receiver; the crash step pushes the crashing rebound run. The follow and
// move steps steer at full speed toward the target. No contact drill
// exists yet, so its step does nothing. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_BALL;

// Row flag bit 1, kept by the chase and the practice rebounder.
constexpr uint32_t BEHAVIOR_ROW_LOOSE_BALL = 1u << 1;

extern const BEHAVIOR_DESC BEHAVIOR_CHASE_LOOSE_BALL;
struct BEHAVIOR_CHASE_PARAMS {
  float point[4];  // the intercept point (at the push: the ball predicted)
  BEHAVIOR_BALL_REF ball;
  int32_t mode;  // 2, 4 or 5 as the caller names it
  int32_t words6_7[2];
  float next_progress;  // game time of the next progress check
  float best;           // the best distance to the ball so far
  float give_up;        // game time; 0 before the first run
  float contest_check;  // game time the contest window was first seen
};
static_assert(offsetof(BEHAVIOR_CHASE_PARAMS, ball) == 4 * 4 && offsetof(BEHAVIOR_CHASE_PARAMS, next_progress) == 8 * 4 &&
                  offsetof(BEHAVIOR_CHASE_PARAMS, contest_check) == 11 * 4,
              "words 0-3, 4, 8-11");
constexpr float BEHAVIOR_CHASE_PROGRESS = 60.96f;  // cm to gain ...
constexpr float BEHAVIOR_CHASE_PROGRESS_TIME = 2.0f;  // ... in this many seconds
int32_t Behavior_UpdateChaseLooseBall(GAME_ACTOR* actor, void* params);

extern const BEHAVIOR_DESC Behavior_CarryBall;
struct BEHAVIOR_CARRY_PARAMS {
  BEHAVIOR_ACTOR_REF target;  // the team-mate who takes the ball
  BEHAVIOR_BALL_REF ball;
  int32_t words[2];    // cleared at the push
};

// Where and when a chaser first reaches the ball, running at 541.79 cm/s
// (squared 293536.38) against the ball's planar flight: the smallest
// non-negative root of (s² - |v|²) t² + 2 ((c - a)·v) t - |c - a|² = 0
// (a ball exactly as fast as the chaser leaves the linear equation and its
// one root); no root, half a second of straight flight ahead. Beyond 1 s,
// one second of straight flight; otherwise the prediction t ahead. For an
// on-court player a point above his reach (height + 30.48, - 30.48 in a
// contest window) becomes the point where the ball falls to it, or his own
// position at time 0 when it never does. Mode 1 (players) in live play
// under rule bit 1 of word 0, after the other side's player last held the
// ball: a point off the court is pulled 121.92 inside, one within 60.96 of
// the lines 60.96 inside. Mode 0 for other actors. Writes nothing for a
// missing chaser or ball.
constexpr float BEHAVIOR_CHASER_SPEED_SQ = 293536.38f;
void Behavior_ComputeBallIntercept(float out_point[4], float* out_time, const GAME_ACTOR* chaser,
                                   const GAME_BALL* ball, int32_t mode);

// 1 when the free-throw shooter can take the ball: he exists and holds none.
int32_t Behavior_CanShooterReceive(const GAME_ACTOR* shooter);
// Hands the current ball the actor holds to the receiver through the rules
// (the catch bookkeeping runs); nothing when the actor holds none or the
// receiver is null.
void Behavior_GiveBall(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t word, int32_t flag);
// Pushes the crashing rebound run unless the actor's stack already holds a
// rebound role from the shot: the rebound run (crashing or getting back),
// the default rebound or a safety spot.
void Behavior_PushCrash(GAME_ACTOR* actor);

// The exits of the free-throw spot and the shooter's room; nothing is left
// to undo yet.
void Behavior_FreeThrowExit(GAME_ACTOR* actor, void* params);
void Behavior_RoomExit(GAME_ACTOR* actor, void* params);

// The follow behaviour: the actor keeps within reach of its target (the
// follow step steers him while he is farther); it ends when the target is
// gone. Its time is the game time it was pushed.
extern const BEHAVIOR_DESC Behavior_FollowActor;
struct BEHAVIOR_FOLLOW_PARAMS {
  BEHAVIOR_ACTOR_REF target;
  float time;
  uint8_t cleared[28];
};
constexpr float BEHAVIOR_FOLLOW_REACH = 182.88f;
int32_t Behavior_UpdateFollowActor(GAME_ACTOR* actor, void* params);
// The new entry, or null (full stack, null actor).
BEHAVIOR_ENTRY* Behavior_PushFollow(GAME_ACTOR* actor, GAME_ACTOR* target, float time);

void Behavior_RunDrillContactStep(GAME_ACTOR* actor, GAME_ACTOR* target);
void Behavior_RunFollowStep(GAME_ACTOR* actor, GAME_ACTOR* target);
void Behavior_MoveToActor(GAME_ACTOR* actor, GAME_ACTOR* target);
