// The obstacle-row table reader on hostile bytes: a whole file, or
// (offset, value) word pairs written over a valid one. A refused file must
// leave the rows that were there; whatever is installed, every row must
// read a finite place within reach and a blend-in of 0..5 s.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/anim/courtside/side_actor_probe.h"
#include "gameplay/players/clips/obstacle_fit.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

std::vector<uint8_t> BaseFile() {
  OBSTACLE_ROW_FILE file;
  std::memset(&file, 0, sizeof file);
  file.magic = OBSTACLE_ROW_FILE_MAGIC;
  file.version = OBSTACLE_ROW_FILE_VERSION;
  file.row_count = ANIM_OBSTACLE_ROWS;
  file.rows[0] = {0x11u, 0x12u, {20.0f, 90.0f}, 0.3f};
  std::vector<uint8_t> bytes(sizeof file);
  std::memcpy(bytes.data(), &file, sizeof file);
  return bytes;
}

bool RowSound(const PLAYER_OBSTACLE_ROW& r) {
  return std::isfinite(r.offset[0]) && std::isfinite(r.offset[1]) && std::fabs(r.offset[0]) <= 1000.0f &&
         std::fabs(r.offset[1]) <= 1000.0f && r.blend >= 0.0f && r.blend <= 5.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = BaseFile();
  if (Anim_InstallObstacleRows(base.data(), static_cast<uint32_t>(base.size())) != 1) std::abort();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (!Anim_InstallObstacleRows(candidate.data(), static_cast<uint32_t>(candidate.size())) &&
      OBSTACLE_ROWS_BENCH[0].offset[1] != 90.0f)
    std::abort();
  PLAYER_OBSTACLE_ROW* tables[] = {OBSTACLE_ROWS_BENCH, OBSTACLE_ROWS_K8_PLAYER, OBSTACLE_ROWS_K8,
                                   OBSTACLE_ROWS_K9,    OBSTACLE_ROWS_K11,       OBSTACLE_ROWS_K12};
  const int32_t counts[] = {2, 5, 4, 4, 2, 2};
  for (int32_t t = 0; t < 6; ++t)
    for (int32_t i = 0; i < counts[t]; ++i)
      if (!RowSound(tables[t][i])) std::abort();
  return 0;
}
