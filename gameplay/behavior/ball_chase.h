// The player behaviours' share of loose balls and dead-ball hand-overs
// before the player AI exists: the chase row (pushed by the rules' chase
// of a loose ball), the carry row that brings the ball to a free-throw
// shooter, handing the ball over, the crash step after a loose ball, and
// the small steps of the practice and shadow behaviours.
//
// What is kept for real: a pushed row keeps its parameters; the chase runs
// at full speed toward its point and ends once a player holds the ball
// (unless the ball is flagged as coming loose from its holder); a
// hand-over moves the ball to the receiver; the crash step pushes the
// crashing rebound run. The follow and move steps steer at full speed
// toward the target. No contact drill, rebound positioning or box-out
// exists yet, so those steps release the stick. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

struct GAME_BALL;

// Row flag bit 1, kept by the chase and the practice rebounder.
constexpr uint32_t BEHAVIOR_ROW_LOOSE_BALL = 1u << 1;

extern const BEHAVIOR_DESC Behavior_ChaseLooseBall;
struct BEHAVIOR_CHASE_PARAMS {
  BEHAVIOR_BALL_REF ball;
  int32_t mode;      // 2, 4 or 5 as the caller names it
  float point[4];    // the ball's predicted point when the chase started
};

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
// Pushes the crashing rebound run unless the actor's stack already holds it.
void Behavior_PushCrash(GAME_ACTOR* actor);

// The exits of the free-throw spot and the shooter's room; nothing is left
// to undo yet.
void Behavior_FreeThrowExit(GAME_ACTOR* actor, void* params);
void Behavior_RoomExit(GAME_ACTOR* actor, void* params);

void Behavior_RunDrillContactStep(GAME_ACTOR* actor, GAME_ACTOR* target);
void Behavior_RunFollowStep(GAME_ACTOR* actor, GAME_ACTOR* target);
void Behavior_MoveToActor(GAME_ACTOR* actor, GAME_ACTOR* target);
void Behavior_RunReboundPositionStep(GAME_ACTOR* actor);
void Behavior_RunBoxOutStep(GAME_ACTOR* actor);
