// The career table file reader on hostile bytes: a whole file, or (offset,
// value) word pairs written over the default tables. Whatever is
// installed, every lookup must stay in its range: caps 25..99, finite
// multipliers 0..9, finite heights and factors, and a refused file must
// leave the tables that were there.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/career/career_tables.h"
#include "tests/fuzz/fuzz_patch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> base = [] {
    std::vector<uint8_t> bytes(sizeof(CAREER_TABLE_FILE));
    CAREER_TABLE_FILE t;
    GameMode_FillDefaultCareerTables(&t);
    t.caps[2][19] = 75;  // one value apart from the defaults, to see it kept
    std::memcpy(bytes.data(), &t, sizeof t);
    return bytes;
  }();
  if (GameMode_InstallCareerTables(base.data(), static_cast<uint32_t>(base.size())) != 1) std::abort();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (!GameMode_InstallCareerTables(candidate.data(), static_cast<uint32_t>(candidate.size())) &&
      GameMode_GetCapTableValue(2, 19) != 75)
    std::abort();
  for (int32_t f = -1; f <= CAREER_TABLE_FIELDS; ++f) {
    for (int32_t a = -1; a <= CAREER_TABLE_ARCHETYPES; ++a) {
      const int32_t cap = GameMode_GetCapTableValue(f, a);
      const float m = GameMode_GetCostMultiplier(f, a);
      if (cap < 25 || cap > 99 || !std::isfinite(m) || m < 0.0f || m > 9.0f) std::abort();
    }
  }
  for (int32_t p = 0; p < CAREER_TABLE_POSITIONS; ++p) {
    const CAREER_HEIGHT_ENTRY* row = GameMode_GetHeightRow(p);
    for (int32_t i = 0; i < CAREER_TABLE_HEIGHTS; ++i)
      if (!std::isfinite(row[i].height_cm) || !std::isfinite(row[i].factor)) std::abort();
  }
  if (GameMode_GetHeightRow(-1) || GameMode_GetHeightRow(CAREER_TABLE_POSITIONS)) std::abort();
  GameMode_IsListedStarPlayer(0);
  return 0;
}
