// The coach goal table reader on hostile bytes: a whole file, or (offset,
// value) word pairs written over a small valid table. A refused file must
// leave the tables that were there; whatever is installed, every value
// must read -1 or a point, every weight 0..100, goal picking must never
// draw a kind without weight and every target must be a whole number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "league/game_mode/career/career_goals.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

std::vector<uint8_t> Base() {
  auto file = std::make_unique<COACH_GOAL_TABLE_FILE>();
  GameMode_FillDefaultCoachGoalTables(file.get());
  const int8_t points[COACH_GOAL_BRACKETS] = {4, 6, 8, 11, 13};
  std::memcpy(file->values[COACH_GOAL_REACH][0][0], points, sizeof points);
  std::memcpy(file->values[COACH_GOAL_LIMIT][11][0], points, sizeof points);
  file->weights[COACH_GOAL_REACH][0][0] = 40;
  file->weights[COACH_GOAL_LIMIT][11][0] = 100;
  std::vector<uint8_t> bytes(sizeof *file);
  std::memcpy(bytes.data(), file.get(), sizeof *file);
  return bytes;
}

uint32_t draws = 0;
// A deterministic stand-in for the franchise engine's pick.
int32_t Pick(int32_t count, const int32_t* weights) {
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += weights[i];
  if (sum <= 0) return 0;
  int64_t r = static_cast<int64_t>((++draws * 2654435761u) % static_cast<uint64_t>(sum));
  for (int32_t j = 0; j < count - 1; ++j) {
    r -= weights[j];
    if (r < 0) return j;
  }
  return count - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = Base();
  if (GameMode_InstallCoachGoalTables(base.data(), static_cast<uint32_t>(base.size())) != 1) std::abort();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (!GameMode_InstallCoachGoalTables(candidate.data(), static_cast<uint32_t>(candidate.size())) &&
      GameMode_GetCoachGoalWeight(COACH_GOAL_LIMIT, 11, 0) != 100)
    std::abort();
  GAMEMODE_COACH_GOAL_SERVICES services = {};
  services.pick_weighted = Pick;
  GameMode_SetCoachGoalServices(&services);
  for (int32_t table = 0; table < 2; ++table)
    for (int32_t kind = 0; kind < COACH_GOAL_KINDS; ++kind)
      for (int32_t role = 0; role < COACH_GOAL_ROLES; ++role) {
        const int32_t w = GameMode_GetCoachGoalWeight(table, kind, role);
        if (w < 0 || w > COACH_GOAL_TOP_WEIGHT) std::abort();
        for (int32_t b = 0; b < COACH_GOAL_BRACKETS; ++b)
          if (GameMode_GetCoachGoalValue(table, kind, role, b) < COACH_GOAL_NO_VALUE) std::abort();
      }
  for (int32_t role = -1; role <= COACH_GOAL_ROLES; ++role) {
    for (float level : {0.0f, 0.35f, 0.5f, 0.8f, 1.0f}) {
      int32_t reach[COACH_GOAL_KINDS], limit[COACH_GOAL_KINDS];
      GameMode_GetCoachGoalWeights(COACH_GOAL_REACH, role, level, reach);
      GameMode_GetCoachGoalWeights(COACH_GOAL_LIMIT, role, level, limit);
      int64_t reach_sum = 0, limit_sum = 0;
      for (int32_t g = 0; g < COACH_GOAL_KINDS; ++g) reach_sum += reach[g], limit_sum += limit[g];
      CAREER_GOAL_RECORD first, second;
      GameMode_PickCoachGoals(role, role, level, 1.0f - level, 36, &first, &second);
      if (first.Kind < 0 || first.Kind >= COACH_GOAL_KINDS || second.Kind < 0 || second.Kind >= COACH_GOAL_KINDS)
        std::abort();
      if ((reach_sum > 0 && reach[first.Kind] == 0) || (limit_sum > 0 && limit[second.Kind] == 0)) std::abort();
      if (first.Target != std::floor(first.Target) || second.Target != std::floor(second.Target)) std::abort();
      if (first.Direction != 1 || second.Direction != 0 || first.Status || second.Status) std::abort();
    }
  }
  GameMode_SetCoachGoalServices(nullptr);
  return 0;
}
