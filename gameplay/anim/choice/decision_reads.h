// What the behaviour decisions read of an actor's animation state: the
// stance kinds of the stance state (a flag word per kind 0..28: bit 0 for
// kinds 11 to 19, bit 2 for kind 8, bit 6 for kinds 20 to 22) and the kind
// of the stance row it plays, and the float a state's value pointer
// references. The stance state keeps no row and no state sets a value
// pointer yet (their routines belong to modules not written), so no actor
// has a stance kind and every state value reads 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t ANIM_STANCE_KINDS = 29;
extern const uint32_t ANIM_STANCE_KIND_FLAGS[ANIM_STANCE_KINDS];
// The kind of the actor's stance row; -1 outside the stance state or
// without a row.
int32_t Anim_GetStanceKind(const GAME_ACTOR* actor);
// The flag word of the actor's stance kind; 0 without one.
uint32_t Anim_GetStanceKindFlags(const GAME_ACTOR* actor);

// The float the state's value pointer references (the contact states
// define it over -1..1); 0 without one.
float Anim_GetStateValue(const GAME_ACTOR* actor);
