// The defence's small questions about an actor's marks: how many of the
// eight frames of its contact history touched a set of players, which
// player it touched most, its slot's pressure value, and the guard spot
// the guard movement stored for its court slot.
//
// The eight player masks are the actor's body's contact history (bit n of
// a frame's 64-bit mask: the actor of id n, which for an on-court player is
// his pool index). Nothing is kept. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t ACTOR_MARK_MASKS = 8;
constexpr int32_t ACTOR_CROWDED_MARKS = 4;
constexpr uint32_t ACTOR_ALL_PLAYER_BITS = 0x3FFu;

// The player's bit in the masks (his pool index); 0 for anybody else.
uint64_t Actor_GetMarkBit(const GAME_ACTOR* player);
// The number of the eight masks that hold any of the bits; 0 for an actor
// without a body.
int32_t Actor_CountMarkMasks(const GAME_ACTOR* actor, uint64_t bits, int32_t unused);
// The other on-court player whose bit is in most of the masks (the earlier
// in list order on a tie) and his count; null and 0 when every count is 0.
GAME_ACTOR* Actor_FindMostMarkedPlayer(const GAME_ACTOR* actor, int32_t* out_count);
// The pressure value of the actor's court slot in its side's control
// record; under rule bit 10 of word 2 0 for everybody but the ball holder.
float Actor_GetSlotPressure(const GAME_ACTOR* actor);
// The order of two defenders by their ball pressure (their slot's pressure):
// above 0 when a goes after b (b presses harder, or a is null), below 0
// when before; nulls last.
int Actor_CompareBallPressure(const GAME_ACTOR* a, const GAME_ACTOR* b);
// 1 and the spot the guard movement stored for the actor's court slot at
// most max_age seconds ago; otherwise 0 and the actor's position kept
// within x +-731.52 and z +-1402.08 ((0, 0, 0, 1) for a null actor).
int32_t Actor_GetRecentGuardSpot(const GAME_ACTOR* actor, float out[4], float max_age);
