// Archetype attribute templates of generated players. Twelve groups of a
// new player's attributes come from the row of roster table 5 whose
// archetype number (PLAYERDATA +188 bits 0-4) matches the player's, the
// first such row, or the table's last row when none does. Each group is
// copied (bytes capped at 100) and then shuffled: T = 5..15 points are
// spread up over the group (a raise pass, a byte meeting 100 is held at
// 99) and taken back down (a lower pass, down to 0), so players of one
// archetype share the shape of these attributes without being identical.
//
// Draws come from the game's generator in a fixed order: per group one
// draw for T, then one draw per attribute per sweep, raise pass before
// lower pass, groups in table order. Every store goes through the player
// write guard with the modified mark; a refused store leaves the byte and
// the shuffle reads it unchanged.
//
// Hardened cases: a raise pass never leaves fewer than 0 points (a byte of
// 100 would otherwise use one point more than remain); a lower pass stops
// after a sweep that took nothing while every byte of the group reads 0
// (under the write lock such a group would never give its points back);
// an empty table 5 or a null player leaves everything unchanged and draws
// nothing. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

// A group: its attribute numbers NN (RATING_INDEX 57 + NN) in process order.
struct ARCHETYPE_GROUP {
  int32_t count;
  int32_t attributes[10];
};
constexpr int32_t ARCHETYPE_GROUP_COUNT = 12;
extern const ARCHETYPE_GROUP ARCHETYPE_GROUPS[ARCHETYPE_GROUP_COUNT];

// The template row for an archetype number (first match, else the last
// row); null when table 5 is empty.
const PLAYERDATA* RosterRecord_FindArchetypeTemplate(int32_t archetype);
void RosterRecord_ApplyArchetypeAttributes(PLAYERDATA* player);
