// The player search: every listed player of the league's member teams
// (division 0..5 or team group 4) and then every free agent that matches
// two optional name prefixes and a list of criteria, in league slot order,
// roster order, then free-agent list order.
//
// A criterion is a triple (kind, low, high): a kind of 0 or more is a
// rating index whose value must lie in low..high; -1 position, -2 age,
// -3 years in the league, -4 this year's salary, -5 overall rating, -6 the
// team group of his team (-1 without one); -14..-7 are the special tests
// below, and an unknown kind reads -2. Prefix 1 is tested against the
// second name field, prefix 2 against the first, over the prefix's length
// with a-z folded to upper case; a null or empty prefix matches.
//
// Team lists are walked to at most 20 players whatever the count byte
// says, and the result stops at GAMEMODE_SEARCH_CAPACITY entries (the most
// that 82 league slots and a full free-agent list can hold). Pure reads;
// main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t GAMEMODE_SEARCH_CAPACITY = 82 * 20 + 1000;

// What the search asks of the franchise engine: in league mode 1 the
// rating of a player as the user's franchise sees it. A null entry answers
// the unscouted search rating.
struct GAMEMODE_SEARCH_SERVICES {
  int32_t (*get_scouted_rating)(const PLAYERDATA* player);
};
// Null clears the table.
void GameMode_SetSearchServices(const GAMEMODE_SEARCH_SERVICES* services);
const GAMEMODE_SEARCH_SERVICES& GameMode_GetSearchServices();

// out_list holds GAMEMODE_SEARCH_CAPACITY pointers. Answers the count.
int32_t GameMode_CollectFilteredPlayers(PLAYERDATA** out_list, const char16_t* prefix1, const char16_t* prefix2,
                                        int32_t n, const int32_t* kinds, const int32_t* lows, const int32_t* highs);
int32_t GameMode_PlayerMatchesSearch(const PLAYERDATA* player, const char16_t* prefix1, const char16_t* prefix2,
                                     int32_t n, const int32_t* kinds, const int32_t* lows, const int32_t* highs);
int32_t GameMode_PlayerPassesCriterion(const PLAYERDATA* player, int32_t kind, int32_t low, int32_t high);
// Kinds -14..-7; 0 for any other kind.
//   -14 low is a level 0..12 the search rating reaches
//   -13 skill level of row high (0..7) at least low
//   -12 low -1, or +116 bits 19-21 at most low
//   -11 low <= height (cm) <= high
//   -10 flag filter low, -9 status filter low
//   -8  low 4 any, 0..3 +52 bits 15-16 equal low
//   -7  position filter low
int32_t GameMode_MatchesSpecialCriterion(const PLAYERDATA* player, int32_t kind, int32_t low, int32_t high);
// 0 all, 1 pos 0, 2 pos 1, 3 pos 0-1, 4 pos 1-2, 5 pos 2, 6 pos 2-3, 7 pos 3,
// 8 pos 3-4, 9 pos 4; a stored position of 5..7 passes filter 0 only.
int32_t GameMode_MatchesPositionFilter(const PLAYERDATA* player, int32_t filter);
// On +288 bits 30-31 (s): 0 any, 1 s = 0, 2 s = 1 or 2; others fail.
int32_t GameMode_MatchesStatusFilter(const PLAYERDATA* player, int32_t filter);
// On +208 bit 29: 0 any, 1 set, 2 clear; others fail.
int32_t GameMode_MatchesFlagFilter(int32_t filter, const PLAYERDATA* player);
// Levels 0..12 need 0, 55, 58, 61, 64, 67, 71, 74, 79, 86, 89, 93, 97;
// other levels fail.
int32_t GameMode_MatchesOverallLevel(const PLAYERDATA* player, int32_t level);
