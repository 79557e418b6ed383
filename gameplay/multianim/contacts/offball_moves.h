// Off-ball offence moves: in live play an attacker without the ball may
// play a single-actor move from constant tables that carries him from his
// spot toward a wanted court point, chosen by his court zone and the ball's.
// While it plays (the state 0x4c000000) he is steered onto the point,
// watches the holder and may drift sideways; the move unlocks itself once
// it has brought him where he should be.
//
// The tables (kinds 3, 6 and 7 with 24, 45 and 45 rows, the special table
// of 10) name no clips: the default clip set has none of these motions, so
// no default row is ever chosen. Tests install their own tables. The
// actor's move kind, the court zones and the drift test come through the
// multi-actor seams (empty: no kind, no zone, no drift). The start is the
// animation code's. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

extern const ANIM_STATE_DESC MULTIANIM_STATE_OFFBALL_MOVE;  // 0x4c000000

constexpr uint32_t OFFBALL_MOVE_NOT_TALL = 1u << 0;
constexpr uint32_t OFFBALL_MOVE_MIRRORED = 1u << 1;
constexpr uint32_t OFFBALL_MOVE_NOT_RESTRICTED = 1u << 2;
constexpr int32_t OFFBALL_MOVE_SPECIAL_KIND = 10;

struct MULTIANIM_OFFBALL_MOVE_ROW {
  ANIM_REF ref;           // resolved at load; none for the none hash
  int32_t kind;           // 3, 6, 7; 10 the special rows
  int32_t zone;           // the start's court zone 0..31
  uint32_t ball_zones;    // bit z: the ball in zone z
  uint32_t flags;
  int32_t start_angle;  // 0 none
  int32_t travel_angle;   // computed at load
  float travel[4];        // computed at load
};
struct MULTIANIM_OFFBALL_MOVE_TABLE {
  MULTIANIM_OFFBALL_MOVE_ROW* rows;
  int32_t count;
};
constexpr int32_t OFFBALL_MOVE_KINDS = 10;
// The table of a move kind 0..9 (empty for kinds without rows) and the
// special table.
MULTIANIM_OFFBALL_MOVE_TABLE MultiAnim_GetOffBallMoveTable(int32_t kind);
MULTIANIM_OFFBALL_MOVE_TABLE MultiAnim_GetSpecialMoveTable();
// Tests install theirs: ten by kind and the special one (null restores the
// defaults).
void MultiAnim_SetOffBallMoveTables(const MULTIANIM_OFFBALL_MOVE_TABLE* by_kind,
                                    const MULTIANIM_OFFBALL_MOVE_TABLE* special);

// The mirror pairs: a left zone's pair is zone + 1, a right zone's zone - 1.
constexpr uint32_t OFFBALL_LEFT_ZONES = 0xaa550u;
constexpr uint32_t OFFBALL_RIGHT_ZONES = 0x154aa0u;
int32_t MultiAnim_MirrorZone(int32_t zone);
uint32_t MultiAnim_MirrorZoneMask(uint32_t mask);

// Every table's clips; the first call of the process also measures each
// row's travel and mirrors the mirrored rows, then does the special table.
void MultiAnim_ResolveOffBallMoves();
// One table: clips, travel and mirroring.
void MultiAnim_ResolveMoveTable(int32_t count, MULTIANIM_OFFBALL_MOVE_ROW* rows);

// The start turn and the error from the wanted point (its fourth word 0.8 x
// the clip's length, which is also returned).
float MultiAnim_PlaceMoveStart(const MULTIANIM_OFFBALL_MOVE_ROW* row, const GAME_ACTOR* actor, const float point[4],
                               int32_t* out_turn, float out_error[4]);
// A row of the actor's kind (or the special table) fitting his zone and the
// ball's, turning under 100 degrees and within 60.96 cm of error a second;
// one of them at random. Null when none.
const MULTIANIM_OFFBALL_MOVE_ROW* MultiAnim_ChooseOffBallMove(GAME_ACTOR* actor, const float point[4], int32_t special,
                                                              int32_t restricted);

// The state's block.
struct MULTIANIM_OFFBALL_MOVE_WORDS {
  float timing[5];  // playback time, length, two curve values, output
  float wanted[4];
  float correction[4];
  float hold_deadline;
  int32_t hold;
  int32_t start_zone;
  int32_t start_facing;
};
int32_t MultiAnim_UpdateOffBallMove(GAME_ACTOR* actor);
void MultiAnim_FinishOffBallMove(GAME_ACTOR* actor, const ANIM_CLIP* ended);
int32_t MultiAnim_IsInOffBallMove(const GAME_ACTOR* actor);
