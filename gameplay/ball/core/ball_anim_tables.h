// The ball module's animation tables resolved at gameplay initialisation,
// with the values derived once from each animation: the paired reference
// tables (no row names an animation of the default clip set), the jump table (the
// default clip set's rebound jump and jump shot), the catch rows (the first
// of each table the default set's catch; the rest name no animation yet)
// and the ball-event list. A row named 0 or with the no-animation hash has
// no animation and is not looked up again. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

// A reference with its mirrored twin; both resolve by the plain rule.
struct BALL_PAIR_ROW {
  ANIM_REF ref;
  ANIM_REF mirrored;
};
// The situation, reach and turn starts' eight tables of 4, 13, 6, 18, 4,
// 11, 5 and 9 rows.
constexpr int32_t BALL_PAIR_TABLES = 8;
// Table index 0..7 and its row count; null (count 0) past the last.
BALL_PAIR_ROW* Ball_GetPairedTable(int32_t index, int32_t* out_count);
void Ball_ResolvePairRows(int32_t count, BALL_PAIR_ROW* rows);
void Ball_ResolvePairedTables();

// The two pairs Ball_PickPairByGameState draws from (no pair names an
// animation of the default clip set): pair 1 in game states 3 and 11, else
// pair 0.
ANIM_REF* Ball_GetGameStatePair(int32_t pair);  // two references; null past pair 1
// One animation of the game state's pair by a random bit of the game's
// draws, resolved on use; null when it names none or is not loaded.
ANIM_CLIP* Ball_PickPairByGameState();

struct BALL_JUMP_ROW {
  ANIM_REF ref;
  float off_time;     // event 38; the lowest float without one
  float on_time;      // event 41; the lowest float without one
  float land_height;  // the root height at the event-41 time (0 without it)
  float length;       // seconds
};

constexpr int32_t BALL_JUMP_ROWS = 2;
BALL_JUMP_ROW* Ball_GetJumpTable();

// Resolves the rows by the plain rule and derives their event times,
// landing height and length; a row left unresolved keeps zero values.
void Ball_ResolveJumpTable(int32_t count, BALL_JUMP_ROW* rows);

struct BALL_CATCH_ROW {
  ANIM_REF ref;
  int32_t heading;   // 16-bit angle of the root displacement over the whole animation
  float distance;    // its planar length, cm
  float catch_time;  // event 105; the lowest float without one
  int32_t kind24;    // the clip's flag bit 24
};

constexpr int32_t BALL_CATCH_ROWS_LONG = 12;
constexpr int32_t BALL_CATCH_ROWS_SHORT = 8;
// The 12-row table, or the 8-row one when short is set.
BALL_CATCH_ROW* Ball_GetCatchRows(int32_t short_table);
// Resolves the rows by the plain rule and derives their values; a row left
// unresolved keeps zero values.
void Ball_ResolveCatchRows(int32_t count, BALL_CATCH_ROW* rows);
// Both catch tables and the module's two single catch references.
void Ball_ResolveCatchTables();

// The ball-in-hand code's event list: values of types 14 and 20 are scaled,
// types 13 and 19 are kept as they are; the first four entries of types 13
// or 14 and the first four of types 19 or 20 are indexed (-1 past the
// last found).
struct BALL_EVENT_ENTRY {
  float value;
  int32_t type;
};
constexpr int32_t BALL_EVENT_ENTRIES = 100;
struct BALL_EVENT_LIST {
  BALL_EVENT_ENTRY entries[BALL_EVENT_ENTRIES];
  int32_t first_a[4];  // types 13 or 14
  int32_t first_b[4];  // types 19 or 20
};
void Ball_PrepareBallEventList(const BALL_EVENT_ENTRY* source, float scale, BALL_EVENT_LIST* out);
const BALL_EVENT_LIST* Ball_GetBallEventList();
// The ball-in-hand code's 16-word rows: two animations, the code's own
// words, and the first animation's root at its event 44 relative to its
// start (x, height, z, w 1; {0, 0, 0, 1} and heading 0 without the event).
struct BALL_EVENT_ROW {
  ANIM_REF first;
  ANIM_REF second;
  int32_t words[7];
  float root_transform[4];
  int32_t root_heading;  // 16-bit
};
static_assert(sizeof(BALL_EVENT_ROW) == 64, "sixteen words");
void Ball_ResolveBallEventRows(int32_t count, BALL_EVENT_ROW* rows);
// The event-44 values from the row's resolved first animation.
void Ball_DeriveBallEventRow(BALL_EVENT_ROW* row);
// The module's rows (none ship: no shipped clip is one of these moves) and
// its one reference (the none hash).
BALL_EVENT_ROW* Ball_GetBallEventRows(int32_t* count);
ANIM_REF* Ball_GetBallEventReference();
// The module's reference, the constant list copied and scaled by the ball
// scale, then the 16-word rows.
void Ball_ResolveBallEventTables();
