// The ball handler's drive choice at a shot start: a turn request, the far
// and medium ranges to the attacked basket, and a drive or stride move
// played instead of the shot. Its two flag words are the situation the
// shot style rows are matched by: the first the mask (bit 4 in stride,
// else bit 3, and bits 0, 1, 5, 6), the second the value (bit 0 turn, bit
// 1 a choice played, bit 6 far, else bit 5 medium). Main thread only.
//
// The animation layer answers the in-stride move test and plays a choice
// by number; which moves pass the test and which clip a choice resolves to
// are its data, so both are installed. Null: no move passes, no choice
// resolves (the handler shoots).
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

struct BALL_DRIVE_SEAMS {
  int32_t (*Anim_TestStrideMove)(GAME_ACTOR* actor, int32_t move);
  // The clip the choice played, or null when it does not resolve.
  const ANIM_CLIP* (*Anim_PlayDriveChoice)(GAME_ACTOR* actor, int32_t choice);
};
void Ball_SetDriveSeams(const BALL_DRIVE_SEAMS* seams);  // null: none
const BALL_DRIVE_SEAMS& Ball_GetDriveSeams();

constexpr uint32_t BALL_DRIVE_TURN = 1u << 0;
constexpr uint32_t BALL_DRIVE_CHOSEN = 1u << 1;
constexpr uint32_t BALL_DRIVE_MEDIUM = 1u << 5;
constexpr uint32_t BALL_DRIVE_FAR = 1u << 6;
constexpr uint32_t BALL_DRIVE_IN_STRIDE = 1u << 4;
constexpr uint32_t BALL_DRIVE_NOT_IN_STRIDE = 1u << 3;

// Choices: in stride, moves 36 and 38 -> 31, 40 -> 32, 41 -> 33; not in
// stride, move 35 between 304.8 and 1066.8 cm -> 30, or 18 when facing
// more than 120 degrees off the basket. Returns the choice played, 0 none;
// both flag words are written either way.
int32_t Ball_ChooseDriveMove(GAME_ACTOR* actor, uint32_t* out_flags, uint32_t* out_flags2);
