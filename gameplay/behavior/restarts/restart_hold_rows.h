// The behaviours that hold players through the jump ball, a presentation
// moment, the start of a scripted play and a dead ball, and the services
// the dead-ball and restart behaviours call: two phase steps of the
// dead-ball rows, the referees-in-place and restart-readiness tests of the
// referees' restart positioning, and the move of a spot off the court-side
// obstacles. The updates fill the catalogue's rows Behavior_StartPlayTransition,
// Behavior_HoldWithStateFlag, Behavior_TimedMove121, Behavior_TimedGroupMoment
// and Behavior_DeadBallLook (behavior_rows.h).
//
// The jump-ball attempt count is the restart record's (restart_record.h);
// bit 3 of ANIM_STATE flag word A is the jump-ball hold mark. Every wait is
// a test of one frame: the restart readiness goes ahead 15 s after its wait
// started whatever else holds it back. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t BEHAVIOR_JUMP_HOLD_MARK = 1u << 3;
constexpr int32_t BEHAVIOR_JUMP_LEVELS = 5;
// Seconds (lo, hi) before the tip jump by level 0..4.
extern const float BEHAVIOR_JUMP_REACTION_DELAYS[BEHAVIOR_JUMP_LEVELS][2];
constexpr float BEHAVIOR_RESTART_FALLBACK = 15.0f;
constexpr float BEHAVIOR_TRIO_DELAY = 3.0f;
constexpr float BEHAVIOR_TRIO_OBSTACLE_RADIUS = 304.8f;
constexpr int32_t BEHAVIOR_DEAD_BALL_TURN = 6372;  // 35 degrees
constexpr float BEHAVIOR_REFEREE_NEAR = 1432.56f;
constexpr float BEHAVIOR_REFEREE_NEAR_LIMIT = 457.2f;
constexpr float BEHAVIOR_REFEREE_FAR_LIMIT = 1066.8f;

int32_t Behavior_UpdateStartPlayTransition(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHoldWithStateFlag(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTimedMove121(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTimedGroupMoment(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallLook(GAME_ACTOR* actor, void* params);

// The level the tip jump's delay is read at: 1 with the local override
// and override bit 30, else the game's scale level held to 0..4.
int32_t Behavior_GetJumpLevel();

void Behavior_DeadBallTakeThenMove112(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t* phase, float* timer);
// 1 when it requested move 94 this call.
int32_t Behavior_DeadBallTurnMove94(GAME_ACTOR* actor, const float point[4], GAME_ACTOR* other, int32_t* phase,
                                    float* timer);
int32_t Behavior_AreRefereesInPlace(GAME_ACTOR* referee);
// The caller's block word 5 is its wait start.
int32_t Behavior_IsRestartReady(GAME_ACTOR* referee, void* params);
// Moves the point off every class-5 venue shape whose box the actor's
// collision square around it overlaps, in iteration order (each sees the
// point as the earlier ones left it): beyond a baseline along z to the
// box's near z edge, else along x to its near x edge (x = 0 stays).
void Behavior_MoveSpotOffObstacles(GAME_ACTOR* actor, float point[4]);

// The staged trio the post-game flow asks for: its spot, its three actors
// (the first the candidate) and its started flag.
struct BEHAVIOR_TRIO_REQUEST {
  float spot[4];
  GAME_ACTOR* actors[3];
  int32_t started;
};
BEHAVIOR_TRIO_REQUEST* Behavior_GetTrioRequest();
void Behavior_ResetTrioRequest();
