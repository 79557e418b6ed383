// What the game start and the gameplay frame step ask of the ball module
// before ball physics and the ball's object lists exist. The ball records
// are real: Ball_AllocateBalls sets up the match's balls (the first ten
// static, the rest in one main-heap block), links them from the highest
// index down and makes the head current, so the ball list and the current
// ball read back what was allocated. The hold record keeps its words for the code
// that sets them. Everything else answers as a ball module with nothing
// in it: no ball moves, no object list holds an object, no play type sets
// anything up, no actor is teleported by it (the post-animation pass poses
// each actor and runs its foot corrections, see below), and the capture flag
// of a ball stays 0 until ball code sets it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_BALL;
struct GAME_ACTOR;

// A ball's number is its bit in an actor's move mask (bits 0..30), so a
// match has at most 31 balls.
constexpr int32_t BALL_STATIC_RECORDS = 10;
constexpr int32_t BALL_MAX_COUNT = 31;

// Sets up count balls (clamped to 1..31), numbered 0..count-1, each free
// and at rest, and links them from count-1 down to 0; the head (count-1)
// becomes current and every actor's ball. The heap block of a previous
// allocation is freed first. When the balls past the tenth get no heap
// block the count stays at ten and Ball_GetAllocationError says so (empty
// after a whole allocation).
void Ball_AllocateBalls(int32_t count);
const char* Ball_GetAllocationError();
// The heap the balls past the tenth come from (null: the main heap); a
// block keeps the heap it came from until it is freed.
class KZHEAPINTERFACE;
void Ball_SetBlockHeap(KZHEAPINTERFACE* heap);
GAME_BALL* Ball_GetFirstBall();  // the ball list head
int32_t Ball_GetBallCount();
// Shrinks the balls in play to the first count records: record count - 1
// is the head and the current ball (every actor's reference too); the
// records past it leave their holders (state 8) and are cleared. Nothing
// for a count below 1 or above the balls in play.
void Ball_SetBallCount(int32_t count);
// The gameplay reset's release: every held ball of the list leaves its
// holder (state 8, no catch or arrival pending), the balls past the tenth
// are freed and the list is the first static record alone, the current
// ball of every actor.
void Ball_ReleaseAll();

// The ball module's six-word hold record.
struct BALL_HOLD_RECORD {
  int32_t word0;
  float value1;
  int32_t word2;
  int32_t word3;
  int32_t word4;
  int32_t word5;
};
static_assert(sizeof(BALL_HOLD_RECORD) == 24, "ball hold record");
BALL_HOLD_RECORD* Ball_GetHoldRecord();
// {0, 0.0, 0, 0, 0, 1}.
void Ball_ResetHoldRecord();

// 1 when the ball's replay-capture flag is set; 0 for null.
int32_t Ball_IsCaptureFlagSet(const GAME_BALL* ball);
void Ball_SetCaptureFlag(GAME_BALL* ball, int32_t on);

// The game start (its placement is Ball_PlaceActorsAtGameStart,
// game_start_placement.h; its ball-module reset is Ball_ResetPhysics;
// practice option 0's balls Ball_SetUpPracticeBalls, practice_hooks.h).
void Ball_StartPlayType7();  // acts only in play type 7
// The ball's step of the replay guards; the ball keeps no replay of its
// own yet, so it does nothing.
void Ball_StepReplayGuard(float dt);
// The game start's pass (time 0): every actor of the all-actor list, its
// previous position taken as where the start placed it, through
// Ball_PostAnimateActor.
void Ball_PostAnimationPass();
// One actor's pass by the frame time: its velocity, (position - previous
// position) / max(frame time, 0.001), its pose block from its evaluated
// pose (Ball_EvaluateActorPose), then the corrections in their order:
// size correction, the limb blending when a slot is set, the contact
// response (the foot lock: bit 6 of the change mask when it moved the
// root, the pose moving with it), and the limb blending again when a slot
// is still set. A player the gameplay skips (ACTOR_FLAG_SKIP) gets only
// the limb blending. Returns the change mask: the slot bits of the limbs
// blended (limb_blend.h) and bit 6.
constexpr uint32_t BALL_POST_FOOT_LOCK = 1u << 6;
uint32_t Ball_PostAnimateActor(GAME_ACTOR* actor, float dt);
// The actor's pose block (world joint matrices) from the pose its
// animation player evaluated (both layers by their weights): the model
// frame turned by the actor's facing, scaled by its model scale, the
// pelvis at the physics position, whose height the clip's root track
// gives. 1 when posed; 0, the block left as it was, for an actor without
// a clip on its first layer or whose block is not the standard 21 joints
// (mop boys, spectators, the extra actors).
int32_t Ball_EvaluateActorPose(GAME_ACTOR* actor);
// Every actor of the all-actor list so, after the corrections of the
// post-animation pass moved their roots; a pose whose limbs the pass bent
// is kept while the actor's root matrix is the one it was bent at.
void Ball_EvaluateActorPoses();
// A: the carried objects (carried_objects.h); B: the driven objects'
// sampling, velocity estimate and shift; C: the driven balls
// (driven_objects.h).
void Ball_UpdatePropListA(float dt);
void Ball_UpdatePropListB(float dt);
void Ball_UpdatePropListC(float dt);

// The frame step. After the animations stepped: every actor whose physics
// record carries the teleport mark takes his place as his previous one
// (the frame's velocity and sweeps read no jump) and loses the mark.
void Ball_ApplyActorTeleports();
// The pose pass of the frame: every player of the all-actor list (his
// hand channels held while his hands are locked, Ball_PostAnimateActor,
// the catch reach of a receiver, the step detection), then the other
// actors (bench and court side) the same way without the contact
// response, the pose evaluation, then the three object lists by the frame
// time. A trace (tests) sees each step in that order.
enum BALL_POSE_PASS_STEP { BALL_POSE_PASS_PLAYER, BALL_POSE_PASS_OTHER, BALL_POSE_PASS_LIST_A, BALL_POSE_PASS_LIST_B,
                           BALL_POSE_PASS_LIST_C };
using BALL_POSE_PASS_TRACE = void (*)(BALL_POSE_PASS_STEP step, const GAME_ACTOR* actor);
void Ball_SetPosePassTrace(BALL_POSE_PASS_TRACE trace);  // null: none
void Ball_StepPlayerPoses(float dt);
// A receiver in a catch state reaches for his ball (every frame of the
// catch and at its catch event): a pass he takes is posted caught with its
// passer, and he then decides what to do with it. 1 when he took it.
int32_t Ball_ReachForCaughtPass(GAME_ACTOR* receiver);
// Ball_UpdateAll, every ball in 1/128 s sub-steps, is ball_frame.h's.
void Ball_RecordActorVelocities();
