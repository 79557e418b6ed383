// What the scene and set-spot launchers ask of the multi-actor code: the
// entry of the scene table an actor's animation state selects, and the
// candidate a set-spot search finds for an actor. The multi-actor code
// keeps no scene tables and no set-spot candidates yet: no index selects a
// table and no search finds a candidate. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 and the entry [row][column] of the actor's scene table; 0 when its
// index selects none.
int32_t MultiAnim_GetActorSceneEntry(const GAME_ACTOR* actor, int32_t row, int32_t column, int32_t* entry);
// 1 with the spot and facing of the candidate's record and its four
// reference words; 0 when none is found.
int32_t MultiAnim_FindSetSpotCandidate(const GAME_ACTOR* actor, float spot[4], int32_t* facing, uint32_t words[4]);
