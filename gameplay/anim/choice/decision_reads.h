// What the behaviour decisions read of an actor's animation state: the kind
// of the dribble entry a handler in the dribble state plays and that kind's
// class bits (the dribble state's kind table: bit 0 for kinds 11 to 19,
// bit 2 for kind 8, bit 4 for kinds 13 and 14, bit 6 for kinds 20 to 22 and
// the others), and the float a state's value pointer references. No state
// sets a value pointer yet (its routines belong to modules not written), so
// every state value reads 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The kind 0..28 of the actor's dribble entry; -1 outside the dribble state
// or without an entry.
int32_t Anim_GetStanceKind(const GAME_ACTOR* actor);
// The class bits of the actor's dribble kind; 0 without one.
uint32_t Anim_GetStanceKindFlags(const GAME_ACTOR* actor);

// The float the state's value pointer references (the contact states
// define it over -1..1); 0 without one.
float Anim_GetStateValue(const GAME_ACTOR* actor);
