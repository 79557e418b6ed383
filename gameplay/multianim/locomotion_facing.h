// The locomotion state's facing functions of this subsystem (one per facing
// mode of the facing table) and the off-ball defender's help weight. Each
// facing function answers a 16-bit angle and first marks both turn sides
// (active flags 0x4 | 0x8) and forgets the remembered sides (0x20, 0x40).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t MultiAnim_FaceMatchup(GAME_ACTOR* actor);        // mode 2
int32_t MultiAnim_FaceStickOrMove(GAME_ACTOR* actor);    // modes 3 and 14
int32_t MultiAnim_FaceDesired(GAME_ACTOR* actor);        // mode 11
int32_t MultiAnim_KeepFacing(GAME_ACTOR* actor);         // mode 16

// 1 when an actor that is not an on-court player may face its assignment
// (mode 1): it carries no ball and, in game state 10, stands outside the
// court beyond 243.84 cm on the attacked half.
int32_t MultiAnim_FacesCourtFreely(const GAME_ACTOR* actor);

// How far the off-ball defender a turns from the ball toward his man m
// (0..0.5): by m's distance to the attacked basket, less while a stands
// behind m on the ball line or off the man-basket side.
float MultiAnim_GetHelpWeight(const GAME_ACTOR* a, const GAME_ACTOR* m, const GAME_ACTOR* ball);
