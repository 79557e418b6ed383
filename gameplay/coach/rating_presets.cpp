#include "gameplay/coach/rating_presets.h"

#include <algorithm>
#include <cstdlib>

#include "league/records/field_access.h"
#include "league/records/overall_rating.h"

const RATING_PRESET_ROW RATING_PRESETS[RATING_PRESET_ROWS + 1] = {
    {21, 0, 0, 0, 0},   {21, 1, 12, 0, 0},  {13, 1, 12, 1, 21}, {14, 1, 19, 0, 0},  {4, 0, 0, 0, 0},
    {2, 1, 3, 1, 30},   {6, 1, 7, 1, 24},   {40, 1, 41, 1, 8},  {25, 1, 26, 1, 11}, {20, 1, 28, 0, 0},
    {18, 1, 28, 1, 31}, {31, 1, 34, 0, 0},  {17, 1, 28, 0, 0},  {31, 1, 18, 1, 20}, {15, 1, 29, 1, 30},
    {9, 1, 6, 1, 32},   {31, 1, 29, 1, 28}, {25, 1, 26, 1, 24}, {31, 1, 18, 1, 20}, {11, 1, 21, 1, 32},
    {34, 1, 17, 1, 18}, {-1, 0, 0, 0, 0},
};

namespace rating_presets_local {
const RATING_PRESET_ROW& Row(int32_t row) {
  return RATING_PRESETS[row >= 0 && row < RATING_PRESET_ROWS ? row : RATING_PRESET_ROWS];
}
}  // namespace rating_presets_local

int32_t GameType_GetRatingPresetA(int32_t row) { return rating_presets_local::Row(row).rating_a; }
int32_t GameType_GetRatingPresetHasB(int32_t row) { return rating_presets_local::Row(row).has_b; }
int32_t GameType_GetRatingPresetB(int32_t row) { return rating_presets_local::Row(row).rating_b; }
int32_t GameType_GetRatingPresetHasC(int32_t row) { return rating_presets_local::Row(row).has_c; }
int32_t GameType_GetRatingPresetC(int32_t row) { return rating_presets_local::Row(row).rating_c; }

int32_t GameType_GetUserSlotInRow(const SELECTION_ENTRY* row) {
  if (!row) return 0;
  int32_t first_list = 0;
  for (int32_t i = 0; i < SELECTION_ROW_LIMIT; ++i) {
    const SELECTION_ENTRY& e = row[i];
    if (e.position_key == -1) return 0;
    if (e.flags & SELECTION_FIRST_USER) return first_list;
    if (e.flags & SELECTION_FIRST_LIST) ++first_list;
  }
  return 0;
}

int32_t GameType_GetSelectionTime(int32_t kind) {
  if (kind == 0) return 0;
  return kind == 2 || kind == 3 ? 400 : 200;
}

float GameType_GetHalf() { return 0.5f; }

float GameType_GetRowAverageRating(const PLAYERDATA* player, const int32_t* row) {
  if (!player || !row) return 0.0f;
  float sum = 0.0f;
  int32_t n = 0;
  for (; n < RATING_ROW_MAX && row[n] != -1; ++n) sum += static_cast<float>(RosterRecord_GetFieldByIndex(player, row[n]));
  return n ? sum / static_cast<float>(n) : 0.0f;
}

namespace rating_presets_local {
bool Holds(PLAYERDATA* const* list, int32_t count, const PLAYERDATA* p) {
  for (int32_t i = 0; list && i < count; ++i)
    if (list[i] == p) return true;
  return false;
}
}  // namespace rating_presets_local

PLAYERDATA* GameType_PickForPosition(PLAYERDATA* const* candidates, int32_t count, PLAYERDATA* const* excluded_a,
                                     int32_t count_a, int32_t position, PLAYERDATA* const* excluded_b,
                                     int32_t count_b) {
  if (!candidates || count <= 0) return nullptr;
  struct PICK {
    PLAYERDATA* player;
    int32_t distance;
    int32_t overall;
  };
  PICK picks[SELECTION_CANDIDATES_MAX];
  int32_t n = 0;
  for (int32_t i = 0; i < count && n < SELECTION_CANDIDATES_MAX; ++i) {
    PLAYERDATA* p = candidates[i];
    if (!p || rating_presets_local::Holds(excluded_a, count_a, p) || rating_presets_local::Holds(excluded_b, count_b, p))
      continue;
    picks[n++] = {p, std::abs(RosterRecord_GetPrimaryPosition(p) - position), RosterRecord_GetOverallRating(p)};
  }
  if (n == 0) return candidates[0];
  std::stable_sort(picks, picks + n, [](const PICK& a, const PICK& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.overall > b.overall;
  });
  return picks[0].player;
}
