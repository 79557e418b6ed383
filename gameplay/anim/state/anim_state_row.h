// The words of an actor's animation state that the contact code reads beside
// its category: the state row's flag word, the movement mode of the state
// record and how long the state has run. State descriptors carry no row
// flag word and no state routine writes the movement mode (the state record
// is zero-filled at game start), so every row's flags and every record's
// mode read 0; the run time is the record's time in state.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t ANIM_ROW_PUSH_STATE = 0x20u;  // a ball handler may push in it

uint32_t Anim_GetStateRowFlags(const GAME_ACTOR* actor);
int32_t Anim_GetMovementMode(const GAME_ACTOR* actor);
// Seconds since the current state was entered; 0 without a state record.
float Anim_GetStateRunTime(const GAME_ACTOR* actor);
