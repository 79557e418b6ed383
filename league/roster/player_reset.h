// The reset of a PLAYERDATA row that is taken for a new player (a created
// player, a player received from outside, a draft prospect): the row keeps
// its identity (name storage, unique id, id key, slot, status code and head
// record), every other byte is cleared, and it gets the values of a fresh,
// average player with a random birth date in 1990 and a random college.
//
// Nothing happens for a null row or one inside the write-locked roster.
// Every store after the clear is guarded and marks the row. The names are
// written into the row's own storage by the in-place text rule, so a
// shorter or shared pool text is never overrun. Draws come from the game's
// generator in a fixed order: college picks, month, day, the 0..100 value,
// the 0..52 value. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

void RosterData_ResetPlayer(PLAYERDATA* player);
