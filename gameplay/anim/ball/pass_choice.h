// The pass animation choice: every pass of an on-court player plays one row
// of the pass table, a table of 749 rows. The chooser turns the pass plan a
// pass start has prepared into a flag mask and wanted flags, asks the
// speed-and-angle picker for a row, relaxes the wanted flags step by step
// (then lowers the pass height) when nothing fits, falls back on the
// default row (row 0), and works out the end turn that leaves the passer
// facing the way the plan asks.
//
// The table is content: the program carries none of it. It is loaded at
// start-up from the table file the project's pass-table writer makes
// ("passtable.dat": magic, version, row count, then rows {index, fields}).
// A file is checked whole (magic, size, every row's index, windows, state
// code and spare word) before a row is stored; a damaged one is refused
// and the loaded table stays. Rows the file does not give stay empty (they
// fit no plan). Without a file every row is empty and every choice is the
// default row.
//
// The special multi-actor pass choice, the inbound side test and the pass
// start point belong to other modules and come through the service table;
// an empty entry answers as a world without them (no special choice, side
// 0, the start point at the release point).
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_BALL_POINT_RECORD;
struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr int32_t PASS_TABLE_ROWS = 749;
constexpr uint32_t PASS_TABLE_MAGIC = 0x5450534Bu;  // "KSPT" little-endian
constexpr uint32_t PASS_TABLE_VERSION = 1;
constexpr const char16_t* PASS_TABLE_FILE = u"DVD:passtable.dat";

// Row flags 1.
constexpr uint32_t PASS_ROW_MULTI_ACTOR = 1u << 0;
constexpr uint32_t PASS_ROW_ALT_FACING = 0x800u;
constexpr uint32_t PASS_ROW_NEAR_BASKET = 0x8000u;  // refused near the attacked basket
constexpr uint32_t PASS_ROW_HEIGHT_BITS = 0x380000u;

// The state a row's pass plays in, as the table file names it.
enum PASS_ROW_STATE : uint32_t {
  PASS_ROW_STATE_PASS = 0,      // the pass state of moves 1..6 and 8..16
  PASS_ROW_STATE_PASS_122 = 1,  // the pass state of move 122
  PASS_ROW_STATE_COUNT = 2,
};

// A row as the table file stores it (little-endian words).
struct PASS_TABLE_FILE_ROW {
  uint32_t index;  // 0..748
  uint32_t animation_hash;
  uint32_t mirrored_hash;  // ANIM_NO_ANIMATION_HASH: no mirrored variant
  int32_t direction_low, direction_high;  // degrees, -180..180
  int32_t row_turn;                       // degrees, 0 none
  float distance_low, distance_high;      // feet
  uint32_t spare;                         // 0
  uint32_t flags1, flags2;
  uint32_t state;  // PASS_ROW_STATE
};
static_assert(sizeof(PASS_TABLE_FILE_ROW) == 48, "twelve words");
constexpr uint32_t PASS_TABLE_HEADER_BYTES = 12;  // magic, version, count

// A row of the loaded table.
struct PASS_TABLE_ROW {
  ANIM_REF animation;  // a multi-actor clip with PASS_ROW_MULTI_ACTOR (the passer plays actor 0)
  ANIM_REF mirrored;
  int32_t direction_low, direction_high;
  int32_t row_turn;
  float distance_low, distance_high;
  uint32_t spare;
  uint32_t flags1, flags2;
  const ANIM_STATE_DESC* follow_state;  // null for an empty row
};
static_assert(offsetof(PASS_TABLE_ROW, mirrored) == offsetof(PASS_TABLE_ROW, animation) + sizeof(ANIM_REF),
              "the game-start pass reads a row's two references side by side");

// The pass plan's words that the choice reads and writes (32-bit words of
// the plan a pass start fills; a pointer takes two).
constexpr uint32_t PASS_PLAN_ALT_FACING = 1u << 9;  // flag word 1 bits
constexpr uint32_t PASS_PLAN_INBOUND = 1u << 8;
constexpr uint32_t PASS_PLAN_PREFER_0x1000 = 1u << 7;
constexpr uint32_t PASS_PLAN_SPECIAL = 1u << 2;
struct PASS_PLAN_OPTION {
  int32_t words[3];
  int32_t style;  // 0..4
};
struct PASS_PLAN {
  PASS_PLAN_OPTION options[8];  // words 0..31
  int32_t words32[17];
  int32_t option;  // word 49
  int32_t word50;
  int32_t kind;  // word 51: 0..2
  int32_t word52;
  int32_t direction_mode;  // word 53: 0 none, 1 by the passer's motion, 2 fixed
  int32_t words54[2];
  GAME_ACTOR* receiver;  // words 56, 57
  int32_t height;        // word 58: 0..3
  int32_t word59;        // cleared when the height is lowered from 3
  int32_t zone;          // word 60: 0..4
  int32_t words61[3];
  float target[4];   // words 64..67
  float release[4];  // words 68..71
  int32_t words72[9];
  int32_t facing;          // word 81: the facing reference (16-bit)
  int32_t alt_facing;      // word 82
  int32_t orientation;     // word 83: 0 the end heading, 1 toward the basket, 2 toward the target
  int32_t wanted_turn;     // word 84: 0 none (and no end turn)
  int32_t words85[7];
  uint32_t flags2;  // word 92
  uint32_t flags1;  // word 93
};
static_assert(offsetof(PASS_PLAN, option) == 49 * 4 && offsetof(PASS_PLAN, kind) == 51 * 4 &&
                  offsetof(PASS_PLAN, direction_mode) == 53 * 4 && offsetof(PASS_PLAN, receiver) == 56 * 4 &&
                  offsetof(PASS_PLAN, height) == 58 * 4 && offsetof(PASS_PLAN, zone) == 60 * 4 &&
                  offsetof(PASS_PLAN, target) == 64 * 4 && offsetof(PASS_PLAN, release) == 68 * 4 &&
                  offsetof(PASS_PLAN, facing) == 81 * 4 && offsetof(PASS_PLAN, wanted_turn) == 84 * 4 &&
                  offsetof(PASS_PLAN, flags2) == 92 * 4 && offsetof(PASS_PLAN, flags1) == 93 * 4,
              "pass plan words");

struct PASS_ROW_CHOICE {
  const PASS_TABLE_ROW* row;
  int32_t mirrored;
  int32_t turn_offset;  // signed 16-bit angle
};

struct PASS_CHOICE_SERVICES {
  // The special pass of two on-court players; non-zero when it made the choice.
  int32_t (*try_special_pass_choice)(GAME_ACTOR* passer, PASS_ROW_CHOICE* result, GAME_ACTOR* receiver,
                                     PASS_PLAN* plan);
  // The side test of an inbound pass (non-zero wants flag bit 10); null: 0.
  int32_t (*test_inbound_pass_side)();
  // The point from which the row's animation brings the ball to the release
  // point; null: the release point itself.
  void (*get_pass_start_point)(const PASS_PLAN* plan, const PASS_ROW_CHOICE* choice, const GAME_ACTOR* passer,
                               float out[4]);
  // The angle from a point to the attacked basket; null: the geometric one.
  int32_t (*get_angle_to_basket_from)(const float point[4]);
};
void Anim_SetPassChoiceServices(const PASS_CHOICE_SERVICES* services);  // null: none
const PASS_CHOICE_SERVICES& Anim_GetPassChoiceServices();

// 1 when the bytes are a whole table file and its rows now the loaded
// table; 0 with the reason in Anim_GetPassTableError and the table kept.
int32_t Anim_LoadPassTableBlob(const uint8_t* bytes, uint32_t size);
// The same from a file; a missing or unreadable file keeps the table.
int32_t Anim_LoadPassTableFile(const char16_t* path);
const char* Anim_GetPassTableError();
// Every row empty (the table without a file).
void Anim_ClearPassTable();
// The rows keep their names but forget the clips they resolved (their
// package is unloaded).
void Anim_ForgetPassTableClips();
// Null outside 0..748.
PASS_TABLE_ROW* Anim_GetPassTableRow(int32_t index);
// The clip a row's pass plays on the passer (the passer's channel of a
// multi-actor row), as written or mirrored; null when it is not loaded.
const ANIM_CLIP* Anim_GetPassRowClip(const PASS_TABLE_ROW* row, int32_t mirrored);
// The rows' derived values (release time and ball point), computed at game
// start over these 749 references (each row's first, the mirrored one
// beside it) once they are installed as the ball-hand pass rows.
ANIM_REF* const* Anim_GetPassTableRefs();
ANIM_BALL_POINT_RECORD* Anim_GetPassBallPoints();

// Lowers the wanted height one step (3 to 2, 2 to 1, 1 to 0); from 3 it
// also clears word 59, bit 3 of flag word 2 and bit 0 of flag word 1.
// 0 when the height was already 0.
int32_t Anim_LowerPassHeight(PASS_PLAN* plan);

// Fills the choice; never fails (the default row is the last resort).
void Anim_ChoosePassAnimation(GAME_ACTOR* passer, PASS_ROW_CHOICE* result, PASS_PLAN* plan);
