// The search and the start of a mid-air body contact between two players:
// the contact kind's candidate list (the collision candidates of the
// animation reference tables, prepared at game start) searched with the
// first player in role 1 and the second in role 2, the two contact flag
// words as the request's mask and value; the best match is started on both
// in the body-contact state from a cleared block. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTI_ANIM_MATCH;
struct MULTI_ANIM_UTIL;

// The best score of kind 0..4's list (the float maximum when nothing fits
// or the list is empty) and its match in out.
float MultiAnim_SearchBodyContact(MULTI_ANIM_UTIL* util, int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b, uint32_t first,
                                  uint32_t second, MULTI_ANIM_MATCH* out);
// 1 when every participant of the match entered the body-contact state and
// plays its part.
int32_t MultiAnim_StartBodyContact(MULTI_ANIM_UTIL* util, int32_t kind, const MULTI_ANIM_MATCH* match, GAME_ACTOR* a,
                                   GAME_ACTOR* b);
