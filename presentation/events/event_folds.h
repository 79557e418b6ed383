// Sums over the newest director events of one id: a fold walks the
// history from the newest event of the id to the oldest, adds what its map
// callback answers for each, and ends at the event on which its stop
// callback answers nonzero (that event is summed too). Three stop tests
// come with it: a plain countdown, a countdown over one side's events, and
// the shot filter over shot outcomes that the shot-history query rows are
// made of. Main thread only; nothing is kept between folds.
#pragma once
#include <cstdint>

struct DIRECTOR_EVENT;

using PRESENTATION_FOLD_MAP = int32_t (*)(const DIRECTOR_EVENT* node, void* data);
using PRESENTATION_FOLD_STOP = int32_t (*)(const DIRECTOR_EVENT* node, void* data);

// The sum of the map's answers. *found (when given) is 1 when the stop
// test fired, 0 when the history ran out first (the sum then covers every
// event of the id). A null map adds nothing; a null stop never fires.
int32_t Presentation_FoldDirectorEvents(int32_t id, PRESENTATION_FOLD_MAP map, void* map_data,
                                        PRESENTATION_FOLD_STOP stop, void* stop_data, int32_t* found);

// Decrements *count (a signed 32-bit count) and answers 1 once it is 0 or
// less.
int32_t Presentation_StopAfterCount(const DIRECTOR_EVENT* node, void* count);

// A countdown over one side's events: the player names the side.
struct PRESENTATION_TEAM_COUNTDOWN {
  int8_t count;
  uint8_t reserved[3];
  uint32_t player;  // window word of the player's in-match row
};
static_assert(sizeof(PRESENTATION_TEAM_COUNTDOWN) == 8, "a count byte, then the player word");
// Answers 0 without counting an event whose player (the first word of its
// part 0) is not of the record's player's side, or is unknown (no part 0,
// no player); otherwise decrements the count and answers 1 once it is 0 or
// less.
int32_t Presentation_StopAfterTeamCount(const DIRECTOR_EVENT* node, void* countdown);

// The shot filter: the tests a shot outcome must pass, each mode 0 for
// any. The player slot holds the player's window word; the team slot the
// team's side + 1 (1 home, 2 away; 0 none), since an in-match team copy
// need not lie in the memory window. 16 bytes: half a query row.
struct PRESENTATION_SHOT_FILTER {
  int8_t shooter_mode;  // 1: the shooter is the record's player
  int8_t team_mode;     // 1: the shooter's side is the record's team; 2: it is not
  int8_t shot_class;    // 1 category 3; 2 category 4; 3 category 5 worth 2; 4 category 5 worth 3
  int8_t outcome;       // 1 made; 2 missed
  int8_t zone_mode;     // 1: the spot, mirrored to the attacked basket, is in court zone 1
  int8_t distance;      // 1 distance class 4; 2 distance class 3
  int8_t countdown;     // decremented by each outcome that passes every test
  int8_t reserved;
  uint32_t player;
  uint32_t team;
};
static_assert(sizeof(PRESENTATION_SHOT_FILTER) == 16, "a query row's half is 16 bytes");

// 1 when the shot outcome passes every test and the countdown, decremented,
// is 0 or less; 0 otherwise (a failing test leaves the countdown). An
// outcome without its part 0 reads as a missed shot of category 0 and
// distance class 0 by no shooter, whose side is no team.
int32_t Presentation_MatchShotOutcome(const DIRECTOR_EVENT* node, void* filter);
