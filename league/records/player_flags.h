// Small operations on one player: the flag set F (30 bits of +300), the
// pair of bit sets A and B (A in bits 2..31 of +284, B in bits 0..29 of
// +288; an entry is off, in A only, or in A and B), the three shoe colours
// the player model paints, and the normalisation of the four attribute
// groups whose bytes are shares of 100 (group 1 RATING_INDEX 124..129, 2
// 130..139, 3 140..144, 4 145..148).
//
// A bit number is taken mod 32; bits 30 and 31 fall outside the 30-bit
// sets and change nothing. Every store runs the player write guard and
// sets the modified mark. Colours are 32-bit ARGB. Main thread only.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

struct PLAYERDATA;
struct UNIFORMDATA;

inline constexpr RECORD_FIELD PLAYERDATA_FLAG_SET = {300, 0, 30, 0};
inline constexpr RECORD_FIELD PLAYERDATA_PAIR_SET_A = {284, 2, 30, 0};
inline constexpr RECORD_FIELD PLAYERDATA_PAIR_SET_B = {288, 0, 30, 0};

constexpr int32_t ATTRIBUTE_GROUP_COUNT = 4;
// First RATING_INDEX and byte count of groups 1..4.
inline constexpr int32_t ATTRIBUTE_GROUPS[ATTRIBUTE_GROUP_COUNT][2] = {{124, 6}, {130, 10}, {140, 5}, {145, 4}};

void RosterRecord_SetPlayerFlag(PLAYERDATA* player, int32_t bit, int32_t on);

// state <= 0 clears A, above 0 sets A; 2 sets B, anything else clears B.
void RosterRecord_SetPlayerPairState(PLAYERDATA* player, int32_t bit, int32_t state);
void RosterRecord_ClearPlayerPairStates(PLAYERDATA* player);

// The uniform colours chosen by bits 21..23 (A) and 24..26 (B) of the
// uniform's word +52.
uint32_t RosterRecord_GetUniformColourA(const UNIFORMDATA* uniform);
uint32_t RosterRecord_GetUniformColourB(const UNIFORMDATA* uniform);

// Shoe colours for the uniform worn (null: the home custom colours).
uint32_t RosterRecord_GetShoeColour1(const PLAYERDATA* player, const UNIFORMDATA* uniform);
uint32_t RosterRecord_GetShoeColour2(const PLAYERDATA* player, const UNIFORMDATA* uniform);
uint32_t RosterRecord_GetShoeColour3(const PLAYERDATA* player, const UNIFORMDATA* uniform);

// The shoe kind (bits 12-14 of +152), the accessory code (bits 8-9 of
// +160: 0 none, 1 to 3) and the 16-bit head id (+58); 0 for no player.
int32_t RosterRecord_GetShoeKind(const PLAYERDATA* player);
int32_t RosterRecord_GetAccessoryCode(const PLAYERDATA* player);
int32_t RosterRecord_GetHeadId(const PLAYERDATA* player);

// Rescales each group so that its bytes add up to 100, rounding each share
// and giving the rest to the smallest (short) or taking it from the
// largest (over) byte; a group of zeros becomes equal shares. A row under
// the write lock is left as it is.
void RosterRecord_NormalizeAttributeGroups(PLAYERDATA* player);
