/*
 * Reads the behaviour tables from a little-endian byte stream, keeps one installed set in static
 * storage and answers lookups from it. Loading runs from the file to a byte buffer, through the
 * parser into a scratch set, and replaces the installed set only after the whole stream has
 * passed. A failed load therefore leaves the earlier tables in use and only sets the error text.
 * Lookups check their kind or point count first and fall back to a neutral value.
 */
#include "gameplay/behavior/options/behavior_tables.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/file/file_system.h"
#include "engine/math/point_table.h"

namespace behavior_tables_local {

BEHAVIOR_TABLES tables = {};
// Points at string literals only, so a pointer handed out stays valid after a later load changes
// the error.
const char* error = "";

struct READER {
  const uint8_t* p;
  size_t left;
  // The word is built byte by byte, so the result depends neither on the host's byte order nor on
  // the alignment of p. A short read leaves the reader where it was.
  bool Word(uint32_t* out) {
    if (left < 4) return false;
    *out = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
    p += 4;
    left -= 4;
    return true;
  }
  // The bits are copied rather than converted. A value that is not finite fails, though its four
  // bytes are already consumed.
  bool Float(float* out) {
    uint32_t w;
    if (!Word(&w)) return false;
    std::memcpy(out, &w, sizeof w);
    return std::isfinite(*out);
  }
};

const char* ReadPoints(READER& r, BEHAVIOR_POINT_TABLE* t) {
  uint32_t n;
  if (!r.Word(&n)) return "behaviour tables: the file is cut short";
  // Checked before the loop because the count sets how far it writes: 8 points fill the 16 floats
  // of the array exactly.
  if (n > static_cast<uint32_t>(BEHAVIOR_TABLE_POINTS)) return "behaviour tables: too many points";
  t->count = static_cast<int32_t>(n);
  for (uint32_t i = 0; i < n; ++i) {
    if (!r.Float(&t->points[2 * i]) || !r.Float(&t->points[2 * i + 1]))
      return "behaviour tables: a point is cut short or not finite";
    // The rise must be strict: x values of 10, 20, 20 are refused at the third point. The first
    // point has nothing before it to compare with.
    if (i > 0 && !(t->points[2 * i] > t->points[2 * i - 2])) return "behaviour tables: point x does not rise";
  }
  return nullptr;
}

// Reads the sections in their fixed file order and stops at the first fault, returning its text,
// or null on success. By then out may be partly filled, so the caller must pass a scratch set and
// drop it on failure.
const char* Parse(const uint8_t* bytes, size_t size, BEHAVIOR_TABLES* out) {
  READER r{bytes, size};
  uint32_t magic, version, n;
  if (!r.Word(&magic) || magic != BEHAVIOR_TABLES_MAGIC) return "behaviour tables: not a behaviour table file";
  if (!r.Word(&version) || version != BEHAVIOR_TABLES_VERSION) return "behaviour tables: unknown version";
  if (const char* why = ReadPoints(r, &out->drive_bias)) return why;
  if (!r.Word(&n) || n != static_cast<uint32_t>(BEHAVIOR_PLAY_KINDS)) return "behaviour tables: kind weight count";
  for (float& w : out->kind_weights)
    if (!r.Float(&w) || w < 0.0f) return "behaviour tables: a kind weight is bad";
  if (const char* why = ReadPoints(r, &out->slot1_kind4)) return why;
  if (const char* why = ReadPoints(r, &out->slot1_other)) return why;
  if (!r.Word(&n) || n != static_cast<uint32_t>(BEHAVIOR_MOVE_KINDS)) return "behaviour tables: move kind count";
  for (BEHAVIOR_POST_MOVE_KIND& k : out->move_kinds)
    if (!r.Word(&k.flags) || !r.Float(&k.weight) || k.weight < 0.0f) return "behaviour tables: a move kind is bad";
  if (!r.Word(&n) || n > static_cast<uint32_t>(BEHAVIOR_SPOT_ROWS)) return "behaviour tables: spot row count";
  // Rows past this count keep the zeros of the caller's cleared set, so readers must stop at
  // spot_count.
  out->spot_count = static_cast<int32_t>(n);
  for (uint32_t i = 0; i < n; ++i)
    if (!r.Float(&out->spots[i].x) || !r.Float(&out->spots[i].z)) return "behaviour tables: a spot row is bad";
  if (r.left != 0) return "behaviour tables: bytes after the last section";
  return nullptr;
}

}  // namespace behavior_tables_local

namespace BTL = behavior_tables_local;

// The address stays the same for the whole run, but an install or a reset changes the contents
// behind it.
const BEHAVIOR_TABLES* Behavior_GetTables() { return &BTL::tables; }

int32_t Behavior_InstallTables(const void* bytes, size_t size) {
  if (!bytes) {
    BTL::error = "behaviour tables: no bytes";
    return 0;
  }
  // Parsing into a cleared local keeps a half-read file out of the live tables; the assignment
  // below is the single point of change.
  BEHAVIOR_TABLES parsed = {};
  if (const char* why = BTL::Parse(static_cast<const uint8_t*>(bytes), size, &parsed)) {
    BTL::error = why;
    return 0;
  }
  BTL::tables = parsed;
  BTL::error = "";
  return 1;
}

int32_t Behavior_LoadTablesFile() {
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, BEHAVIOR_TABLES_FILE)) {
    BTL::error = "behaviour tables: behaviortables.dat not found";
    return 0;
  }
  constexpr uint32_t kLargest = 4096;
  // The size is bounded before the buffer is allocated. A file with every section full takes 848
  // bytes, well below the limit.
  if (info.size == 0 || info.size > kLargest) {
    BTL::error = "behaviour tables: wrong file size";
    return 0;
  }
  auto bytes = std::make_unique<uint8_t[]>(info.size);
  if (!files.LoadFile(BEHAVIOR_TABLES_FILE, bytes.get(), 0, info.size)) {
    BTL::error = "behaviour tables: behaviortables.dat cannot be read";
    return 0;
  }
  return Behavior_InstallTables(bytes.get(), info.size);
}

const char* Behavior_GetTablesError() { return BTL::error; }

void Behavior_ResetTables() {
  BTL::tables = BEHAVIOR_TABLES{};
  BTL::error = "";
}

float Behavior_GetDriveBiasValue(float rating, int32_t play_kind) {
  const BEHAVIOR_POINT_TABLE& t = BTL::tables.drive_bias;
  // A play kind outside 0..7 gets weight 0, which makes the whole bias 0 whatever the rating.
  const float w = play_kind >= 0 && play_kind < BEHAVIOR_PLAY_KINDS ? BTL::tables.kind_weights[play_kind] : 0.0f;
  return Util_EvalPointTable(t.points, t.count, rating) * w;
}

float Behavior_GetSlotOneDriveFactor(float time_left, int32_t play_kind) {
  const BEHAVIOR_POINT_TABLE& t = play_kind == 4 ? BTL::tables.slot1_kind4 : BTL::tables.slot1_other;
  // With no points the factor is 1, so a caller that multiplies by it keeps its rating unchanged.
  return t.count > 0 ? Util_EvalPointTable(t.points, t.count, time_left) : 1.0f;
}

uint32_t Behavior_GetMoveKindFlags(int32_t kind) {
  return kind >= 0 && kind < BEHAVIOR_MOVE_KINDS ? BTL::tables.move_kinds[kind].flags : 0u;
}
float Behavior_GetMoveKindWeight(int32_t kind) {
  return kind >= 0 && kind < BEHAVIOR_MOVE_KINDS ? BTL::tables.move_kinds[kind].weight : 0.0f;
}
