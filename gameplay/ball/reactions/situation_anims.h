// The ball module's situation animations: the 50-row situation table
// filtered by a 20-bit situation word and court zones, the direction
// turns, the mask mirror rule, the referees' end-line zone and angle, and
// the random pick among fitting rows (the k-th fitting candidate replaces
// the choice with chance 1/k). The rows keep their kinds and masks; the
// default clip set has none of these moves, so every row names no
// animation until a table is installed. Main thread only; draws from the
// game's generator.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;
struct ANIM_CLIP;

constexpr int32_t BALL_SITUATION_ROWS = 50;
constexpr int32_t BALL_SITUATION_DIRECTION_ROWS = 10;

struct BALL_SITUATION_ROW {
  ANIM_REF animation;
  ANIM_REF mirrored;  // the no-animation hash when there is no mirrored form
  int32_t kind;       // 0..25
  uint32_t mask;      // the situation bits the row may not meet
};

struct BALL_SITUATION_PICK {
  const ANIM_CLIP* animation;
  int32_t mirrored;
  int32_t heading;     // 16-bit: the end-line angle
  float event_time;    // -1
  const ANIM_CLIP* direction;  // the turn the mask asks for, or null
  int32_t direction_heading;
  float direction_event_time;  // event 14 of the turn; -1 without turn bits
};

// Swaps the pairs (1, 2), (4, 5), (8, 9), (11, 12) and (18, 19).
uint32_t Ball_MirrorSituationMask(uint32_t mask);
// (a & ~low & ~high) | ((a & low) << 1) | ((a >> 1) & (high >> 1)).
uint32_t Ball_SwapPairBits(uint32_t a, uint32_t low, uint32_t high);

// A referee in the end-line zone by his side and the offence's attack
// direction; 0 for any other actor or none.
int32_t Ball_IsInEndLineZone(const GAME_ACTOR* actor);
// The angle of (0, -z) in the end-line zone, else of (-x, 0).
int32_t Ball_GetEndLineAngle(const GAME_ACTOR* actor);
// 1 when the mask has no zone bits (6..9) or has the actor's zone bit.
int32_t Ball_MaskFitsZone(const GAME_ACTOR* actor, int32_t kind, uint32_t mask);
// 1 and the turn (none without turn bits 0..5) written, or 0.
int32_t Ball_PickDirectionAnimation(GAME_ACTOR* actor, uint32_t mask, BALL_SITUATION_PICK* out);
uint32_t Ball_BuildSituationWord(GAME_ACTOR* actor, const float target[4]);
// 1 with the pick written, else 0 and a cleared pick.
int32_t Ball_PickSituationAnimation(GAME_ACTOR* actor, const float target[4], int32_t kind,
                                    BALL_SITUATION_PICK* out);
// As the pick, against a given situation word and row table.
int32_t Ball_PickSituationRow(GAME_ACTOR* actor, uint32_t word, int32_t kind, const BALL_SITUATION_ROW* rows,
                              int32_t count, BALL_SITUATION_PICK* out);

// The module's tables; installing copies the rows, null restores the shipped ones.
BALL_SITUATION_ROW* Ball_GetSituationRows();
void Ball_SetSituationRows(const BALL_SITUATION_ROW* rows);
ANIM_REF* Ball_GetDirectionRows();
void Ball_SetDirectionRows(const ANIM_REF* rows);
