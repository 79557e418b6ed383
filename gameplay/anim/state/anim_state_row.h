// The words of an actor's animation state that the contact code reads beside
// its category: the state row's flag word, the movement mode of the state
// record and how long the state has run. The state descriptors carry no row
// flag word and these reads are not wired to the state records: every row's
// flags are 0, every record's mode is 0, and a state has run since the match
// started (the root game time).
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t ANIM_ROW_PUSH_STATE = 0x20u;  // a ball handler may push in it

uint32_t Anim_GetStateRowFlags(const GAME_ACTOR* actor);
int32_t Anim_GetMovementMode(const GAME_ACTOR* actor);
float Anim_GetStateRunTime(const GAME_ACTOR* actor);
