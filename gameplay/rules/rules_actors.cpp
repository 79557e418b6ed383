/*
 * Hands the next actor id back unchanged, so numbering continues.
 */
#include "gameplay/rules/rules_actors.h"

int32_t Rules_AllocateKind13Actors(int32_t, int32_t next_id) { return next_id; }
void Rules_FreeKind13Block() {}
