// The move-target adjustment: a raw move target of a player P (relative to
// a reference player V, usually the ball handler) becomes the point P
// really runs to, with the run speed: the turn class of the run, the speed
// ratio and run speed from P's current speed, a lead so that a pass from V
// meets P, the clearance from V, the approach to the basket and out of the
// three-point band, the court and back-court limits, the cap of one
// decision and the shortening in front of a defender in the path. Planar
// (x, z) court points in cm; headings are 16-bit. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MOVE_DECISION;

// 0 below 0x3000, 1 below 0x5000, 2 below 0x7000, else 3 (absolute value).
int32_t TeamAI_GetTurnClass(int32_t heading_difference);

// 1 with out set; 0 when the move is refused.
int32_t TeamAI_AdjustMoveTarget(const float target[4], float out[4], GAME_ACTOR* reference, GAME_ACTOR* player,
                                MOVE_DECISION* decision, int32_t direct, int32_t drive, int32_t approach,
                                int32_t check);
// Where a pass from the passer position, at the pass speed of its distance
// (the kind-0 table, or its fast twin), meets a runner from start with the
// velocity after the lead time: at most 8 bisections of the ball speed;
// returns the number run. out starts as start.
int32_t TeamAI_SolveLeadPassIntercept(const float start[4], const float velocity[4], float out[4],
                                      const float passer[4], float lead, int32_t fast);
// Pushes the point out to 121.92 cm from V (between 0.1 and 121.92).
void TeamAI_KeepClearOfReference(const GAME_ACTOR* reference, float point[4]);
void TeamAI_ShapeBasketApproach(const GAME_ACTOR* player, float out[4], MOVE_DECISION* decision,
                                const float point[4], int32_t approach);
// out := the point; 1 when it was moved out of the band about the
// three-point line (inner margin, outer margin, corner margin).
int32_t TeamAI_PushOutsideThreeLine(float out[4], const float point[4], float inner, float outer, float corner);
int32_t TeamAI_MayUseBackCourt(const GAME_ACTOR* reference);
void TeamAI_ClampTargetToCourt(const float start[4], float point[4], int32_t back_court);
int32_t TeamAI_CheckPathBlockers(float target[4], const float start[4], GAME_ACTOR* reference, GAME_ACTOR* player,
                                 MOVE_DECISION* decision, int32_t back_court, int32_t approach);
int32_t TeamAI_FindPathBlocker(const GAME_ACTOR* reference, const float target[4], int32_t* found, float* distance,
                               const float start[4]);
int32_t TeamAI_IsMovingToward(const GAME_ACTOR* opponent, const float point[4]);
float TeamAI_GetRunRateFactor(const GAME_ACTOR* player, float turn_speed, int32_t turn_class);
// The meeting time of a t² + b t + c = 0 (Util_SolveQuadratic): the smaller
// non-negative root, the larger when the smaller is negative; -1 without one.
float TeamAI_SolveMeetingTime(float a, float b, float c);
