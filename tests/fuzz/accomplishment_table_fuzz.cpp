// The accomplishment table reader on hostile bytes: a whole file, or
// (offset, value) word pairs written over a small valid table. A refused
// file must leave the table that was there; whatever is installed, every
// row must read a known kind and every rule must run on it without leaving
// a progress value that is not a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/state/league_header.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

std::vector<uint8_t> Base() {
  auto file = std::make_unique<ACCOMPLISHMENT_FILE>();
  std::memset(file.get(), 0, sizeof *file);
  file->magic = ACCOMPLISHMENT_FILE_MAGIC;
  file->version = ACCOMPLISHMENT_FILE_VERSION;
  file->rows = ACCOMPLISHMENT_ROWS;
  ACCOMPLISHMENT_FILE_ROW& goal = file->row[1];
  goal = {ACCOMPLISHMENT_KIND_STATS, 1, 0, 1, 50, 0x1234u, {}};
  ACCOMPLISHMENT_CONDITIONS c = {};
  c.main[0] = {55, ACCOMPLISHMENT_AT_LEAST, 5.0f};
  c.main[1] = {19, ACCOMPLISHMENT_LESS_THAN, 2.0f};
  std::memcpy(goal.condition, &c, sizeof c);
  ACCOMPLISHMENT_FILE_ROW& check = file->row[35];
  check = {ACCOMPLISHMENT_KIND_CALLBACK, 1, 0, 0, 0, 0, {}};
  ACCOMPLISHMENT_CALLBACK cb = {};
  cb.check = ACCOMPLISHMENT_CHECK_COUNTER;
  cb.event = 6;
  cb.threshold = 4.0f;
  cb.arg_count = 1;
  std::memcpy(check.condition, &cb, sizeof cb);
  std::vector<uint8_t> bytes(sizeof *file);
  std::memcpy(bytes.data(), file.get(), sizeof *file);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = Base();
  if (GameMode_InstallAccomplishmentTable(base.data(), static_cast<uint32_t>(base.size())) != 1) std::abort();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (!GameMode_InstallAccomplishmentTable(candidate.data(), static_cast<uint32_t>(candidate.size())) &&
      GameMode_GetAccomplishmentNameHash(1) != 0x1234u)
    std::abort();
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerStage(4);
  GameMode_ResetAccomplishments();
  for (int32_t row = -1; row <= ACCOMPLISHMENT_ROWS; ++row) {
    const int32_t kind = GameMode_GetAccomplishmentRow(row)->kind;
    if (kind < 0 || kind > ACCOMPLISHMENT_KIND_CALLBACK) std::abort();
    for (int32_t event = 0; event < 8; ++event) GameMode_NotifyAccomplishmentCallback(row, event);
    GameMode_UpdateAccomplishmentProgress(row);
    GameMode_CheckAccomplishment(row, 0);
    GameMode_AccomplishmentUsesRankedStat(GameMode_GetAccomplishmentConditions(row));
    GameMode_IsAccomplishmentTrackable(row);
  }
  for (const ACCOMPLISHMENT_PROGRESS& p : GameMode_GetAccomplishmentState()->row)
    if (std::isnan(p.ratio)) std::abort();
  GameMode_SetLeagueMode(0);
  GameMode_SetCareerStage(0);
  return 0;
}
