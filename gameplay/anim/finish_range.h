// The animation choosers' answers to a ball handler: how close to the
// attacked basket the actor finishes at the rim, and whether an actor in a
// catch state may already act. The finishing clips and their tuning come
// with the choosers: until the two tuning distances are set both are 0 (no
// actor finishes by range), and no catch state lets an actor act.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The tuning distances: `big` for players of height at least 205.64 and
// weight at least 231, `normal` for the others.
void Anim_SetFinishRanges(float normal, float big);
// The actor's distance times its model scale when that is at most 1; 0
// for an actor without a player row.
float Anim_GetFinishRange(const GAME_ACTOR* actor);
int32_t Anim_CanCatchInState(const GAME_ACTOR* actor);
