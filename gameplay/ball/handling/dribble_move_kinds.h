// A ball carrier's dribble moves by kind: the ten handlers the locomotion
// step calls with the new move record filled (kind 0..9; 9 runs 7 with its
// last play flag 0), the common beginning that blends the move in and arms
// the contacts a defender's steal or body touch meets, and the protect
// change (leaving a protect row notices its end, entering it starts the
// solo post-up). The records, rows and the locomotion's answers are
// multianim/locomotion/dribble_moves.h's; the defender contact of the ball layer
// comes through BALL_DRIBBLE_MOVE_SEAMS (empty: none). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTIANIM_DRIBBLE_ROW;

constexpr float BALL_DRIBBLE_STEAL_REACH = 44.196f;  // x the model scale
constexpr float BALL_DRIBBLE_SHIELD_REACH = 106.68f;
constexpr float BALL_DRIBBLE_SPOT_REACH = 91.44f;

struct BALL_DRIBBLE_MOVE_SEAMS {
  // The defender contact of the ball actions (a second callback; nonzero
  // cancels the push).
  int32_t (*Ball_OnDefenderContact)(GAME_ACTOR* actor, GAME_ACTOR* other);
};
void Ball_SetDribbleMoveSeams(const BALL_DRIBBLE_MOVE_SEAMS* seams);  // copied; null: all empty
const BALL_DRIBBLE_MOVE_SEAMS& Ball_GetDribbleMoveSeams();

// Every handler: (actor, move flags) -> the flags passed through.
using BALL_DRIBBLE_HANDLER = uint32_t (*)(GAME_ACTOR* actor, uint32_t flags);
extern const BALL_DRIBBLE_HANDLER BALL_DRIBBLE_HANDLERS[10];
// The new record's handler (kinds outside 0..9 take none): its result.
uint32_t Ball_StartDribbleMove(GAME_ACTOR* actor, uint32_t flags);

uint32_t Ball_BeginDribbleMove(GAME_ACTOR* actor, uint32_t flags);
void Ball_CheckProtectChange(GAME_ACTOR* actor);
// 1 for a protect row (its flags & 0x70332 = 0x10332).
int32_t Ball_IsProtectRow(const MULTIANIM_DRIBBLE_ROW* row);

uint32_t Ball_StartDribbleKind0(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind1(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind2(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind3(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind4(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind5(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind6(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind7(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind8(GAME_ACTOR* actor, uint32_t flags);
uint32_t Ball_StartDribbleKind9(GAME_ACTOR* actor, uint32_t flags);
