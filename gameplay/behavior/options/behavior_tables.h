// The behaviour tables the content carries ("behaviortables.dat"): the
// drive bias over rating 34 with its weight per play kind, the court-slot-1
// drive rating factors over the time left (one table for play kind 4, one
// for the others), the post move kinds' flags and weights, and the set-play
// spot rows. Until a file is installed every table is empty: no drive bias
// (0), no slot-1 factor (1), no move kind may be used and no spot row.
//
// File: little-endian; "KZBT", version 1, then five sections, each a
// count word followed by its rows: bias points {rating, value} (at most 8),
// kind weights (8 floats, count 8), slot-1 kind-4 points and slot-1 other
// points {time, factor} (at most 8 each), move kinds {flags, weight}
// (count 10) and spot rows {x, z} (at most 64), with no bytes after the
// last. A file with a bad magic, version, count, size or value (a weight
// below 0, a point table whose x does not rise, a value that is not
// finite) is refused whole with the loader's error and the tables kept.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t BEHAVIOR_TABLES_MAGIC = 0x54425A4Bu;  // "KZBT"
constexpr uint32_t BEHAVIOR_TABLES_VERSION = 1;
constexpr int32_t BEHAVIOR_TABLE_POINTS = 8;
constexpr int32_t BEHAVIOR_PLAY_KINDS = 8;
constexpr int32_t BEHAVIOR_MOVE_KINDS = 10;
constexpr int32_t BEHAVIOR_SPOT_ROWS = 64;
constexpr const char16_t* BEHAVIOR_TABLES_FILE = u"DVD:behaviortables.dat";

struct BEHAVIOR_POINT_TABLE {
  float points[2 * BEHAVIOR_TABLE_POINTS];
  int32_t count;
};
struct BEHAVIOR_POST_MOVE_KIND {
  uint32_t flags;
  float weight;
};
struct BEHAVIOR_SPOT_ROW {
  float x, z;
};
struct BEHAVIOR_TABLES {
  BEHAVIOR_POINT_TABLE drive_bias;
  float kind_weights[BEHAVIOR_PLAY_KINDS];
  BEHAVIOR_POINT_TABLE slot1_kind4;
  BEHAVIOR_POINT_TABLE slot1_other;
  BEHAVIOR_POST_MOVE_KIND move_kinds[BEHAVIOR_MOVE_KINDS];
  BEHAVIOR_SPOT_ROW spots[BEHAVIOR_SPOT_ROWS];
  int32_t spot_count;
};

const BEHAVIOR_TABLES* Behavior_GetTables();
// Checks the whole file before it changes anything: 1, or 0 with the error.
int32_t Behavior_InstallTables(const void* bytes, size_t size);
// Reads BEHAVIOR_TABLES_FILE through the file system and installs it.
int32_t Behavior_LoadTablesFile();
const char* Behavior_GetTablesError();
// Back to the empty tables.
void Behavior_ResetTables();

// The drive bias point table at rating 34, times the weight of the play kind.
float Behavior_GetDriveBiasValue(float rating, int32_t play_kind);
// The slot-1 drive rating factor at the time left; 1 without a table.
float Behavior_GetSlotOneDriveFactor(float time_left, int32_t play_kind);
// 0 for a kind outside 0..9.
uint32_t Behavior_GetMoveKindFlags(int32_t kind);
float Behavior_GetMoveKindWeight(int32_t kind);
