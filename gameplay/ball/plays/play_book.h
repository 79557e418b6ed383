// The play-book operations: the next fitting play of a team's play book,
// the list of plays called for a player by his preferred play categories,
// and storing a play into a play-book slot. A team's play book is the
// roster's play book whose id is the team key; its fifty slots hold play
// keys of the current play data (play_table.h). Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t PLAY_BOOK_SLOTS = 50;
constexpr int32_t PLAY_LIST_CAPACITY = 32;

// The player's four preferred play categories, in order: bits 25-28 of his
// first play-style word, then bits 0-3, 4-7 and 8-11 of the second.
void Ball_GetPreferredPlayCategories(const PLAYERDATA* player, int32_t out[4]);
// 1 when the player may run any play slot: bit 14 of his second play-style
// word, or no fixed position (position bits 8-10 are 0).
int32_t Ball_AcceptsAnyPlaySlot(const PLAYERDATA* player);
// The category mask of a preferred category 0..8 (0 for any other); for
// category 3 bit 0x10 with the first play attribute at 40 or more, bit 0x8
// with the second.
uint32_t Ball_GetCategoryMask(int32_t category, const PLAYERDATA* player);

// From the cursor (a slot 0..49) on: the first play of the team's book
// whose category bit is in the mask and that the category argument accepts
// (any with accept_any; else c = 0: the first featured slot is not the
// starting ball handler's, c > 0: the second is not, c < 0: any). The
// cursor moves past every slot looked at; 0 once it passes 49.
uint32_t Ball_NextPlayBookPlay(int32_t* cursor, int32_t team_key, uint32_t mask, int32_t category, int32_t accept_any);
// The plays called for the player (court slot 1..5), round robin over his
// four preferred categories, each handle given the court slot (bits 23-25
// for category 3, 20-22 otherwise); the count written (at most capacity).
int32_t Ball_BuildPlayerPlayList(uint32_t* out, int32_t capacity, int32_t team_key, const PLAYERDATA* player,
                                int32_t court_slot);
// Stores the handle's play key (0 for a handle that names no play of the
// data) into the slot of the team's play book through the roster's setter.
void Ball_SetPlayBookPlay(int32_t team_key, int32_t slot, uint32_t handle);
