// The shot-history queries behind the rules' streaks and recent form (made
// shots in a row, makes among the last six from one range): a constant
// table of 99 rows, each two shot filters. A run walks the history's shot
// outcomes from the newest back, counts those its count filter takes and
// stops at the N-th that its stop filter takes. Rows 0..40 ask about one
// player (the shooter must be him unless the row names his side or the
// other), rows 41..98 about a club. Main thread only; nothing is kept
// between runs.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// One half of a query row. The player slot holds the player's window word;
// the club slot the club's side + 1 (1 home, 2 away; 0 none), since a team
// copy need not lie in the memory window.
struct PRESENTATION_SHOT_FILTER {
  uint8_t subject;     // 1: the shooter is the query's player; 0 any
  uint8_t side;        // 0 any; 1 the shooter's side is the club; 2 it is not
  uint8_t shot_class;  // 0 any; 1 kind 3; 2 kind 4; 3 kind 5 worth 2; 4 kind 5 worth 3
  uint8_t result;      // 0 any; 1 made; 2 missed
  uint8_t zone;        // 1: the shot's court zone must be 1
  uint8_t property;    // 0 none; 1 property 4; 2 property 3
  int8_t count;        // the match that ends the walk (the count filter's is 1)
  uint8_t reserved;
  uint32_t player;
  uint32_t club;
};
static_assert(sizeof(PRESENTATION_SHOT_FILTER) == 16, "a query row's half is 16 bytes");

struct PRESENTATION_EVENT_QUERY_ROW {
  PRESENTATION_SHOT_FILTER count;
  PRESENTATION_SHOT_FILTER stop;
};
static_assert(sizeof(PRESENTATION_EVENT_QUERY_ROW) == 32, "query rows are 32 bytes");

constexpr int32_t PRESENTATION_EVENT_QUERY_ROWS = 99;
constexpr int32_t PRESENTATION_FIRST_CLUB_QUERY = 41;

// Row n, null outside 0..98.
const PRESENTATION_EVENT_QUERY_ROW* Presentation_GetEventQueryRow(int32_t n);
// Runs row n on a copy with the player (null for a club row) and the club
// (the in-match team copy) in both filters' slots. 1 when the walk met
// its stop, with *count the shots counted (the stopping one too when the
// count filter takes it); 0 when the outcomes ran out first, the row is
// unknown or the club is null or neither side of the match (*count then
// holds what was counted, 0 for an unknown row or club).
int32_t ScriptBind_RunShotQuery(int32_t n, const PLAYERDATA* player, const TEAMDATA* club, int32_t* count);
