// The behaviour table reader on hostile bytes: a whole file, or (offset,
// value) word pairs written over the default one. A refused file must
// leave the tables that were there; whatever is installed, every point
// table must rise in x, every weight be finite and not negative, and every
// count stay within its table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/behavior/options/behavior_tables.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/behavior/behavior_table_writer.h"

namespace {

bool PointsSound(const BEHAVIOR_POINT_TABLE& t) {
  if (t.count < 0 || t.count > BEHAVIOR_TABLE_POINTS) return false;
  for (int32_t i = 0; i < 2 * t.count; ++i)
    if (!std::isfinite(t.points[i])) return false;
  for (int32_t i = 1; i < t.count; ++i)
    if (!(t.points[2 * i] > t.points[2 * i - 2])) return false;
  return true;
}

bool TablesSound(const BEHAVIOR_TABLES& t) {
  if (!PointsSound(t.drive_bias) || !PointsSound(t.slot1_kind4) || !PointsSound(t.slot1_other)) return false;
  for (float w : t.kind_weights)
    if (!std::isfinite(w) || w < 0.0f) return false;
  for (const BEHAVIOR_POST_MOVE_KIND& k : t.move_kinds)
    if (!std::isfinite(k.weight) || k.weight < 0.0f) return false;
  return t.spot_count >= 0 && t.spot_count <= BEHAVIOR_SPOT_ROWS;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = BehaviorTableWriter_Build();
  if (Behavior_InstallTables(base.data(), base.size()) != 1) std::abort();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  const BEHAVIOR_TABLES before = *Behavior_GetTables();
  if (!Behavior_InstallTables(candidate.data(), candidate.size()) &&
      std::memcmp(&before, Behavior_GetTables(), sizeof before) != 0)
    std::abort();
  if (!TablesSound(*Behavior_GetTables())) std::abort();
  return 0;
}
