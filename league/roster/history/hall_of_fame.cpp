#include "league/roster/history/hall_of_fame.h"

#include "engine/resource/resource_handler.h"
#include "league/records/player_data.h"
#include "league/roster/head_data.h"
#include "league/roster/history/league_history.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "league/roster/tracked_store.h"

namespace hall_of_fame_local {

constexpr RECORD_FIELD kFields[HALLOFFAME_FIELD_COUNT] = {
    {0, 0, 32, 0},   {4, 0, 32, 0},   {8, 0, 16, 0},   {8, 16, 16, 0},  {12, 0, 15, 0},  {12, 15, 13, 0},
    {16, 0, 5, 0},   {16, 5, 13, 0},  {16, 18, 12, 0}, {20, 0, 7, 0},   {20, 7, 1, 0},   {20, 8, 1, 0},
    {20, 9, 5, 0},   {20, 14, 5, 0},  {20, 19, 5, 0},  {20, 24, 5, 0},  {24, 0, 5, 0},   {24, 5, 5, 0},
    {24, 10, 1, 0},  {24, 11, 3, 0},  {24, 14, 5, 0},  {24, 19, 5, 0},  {24, 24, 5, 0},  {28, 0, 5, 0},
    {28, 5, 4, 0},   {28, 9, 4, 0},   {28, 13, 16, 0}, {32, 0, 6, 0},   {32, 6, 3, 0},   {32, 9, 3, 0},
    {32, 12, 4, 0},  {32, 16, 3, 0},  {32, 19, 3, 0},  {32, 22, 5, 0},  {32, 27, 1, 0},  {32, 28, 1, 0},
    {36, 0, 32, 0},
};
static_assert(kFields[HALLOFFAME_MARK].bit == 28 && kFields[HALLOFFAME_HEAD].offset == 36, "hall-of-fame layout");

// Where an inducted field comes from.
enum SOURCE : uint8_t {
  FROM_TEXT,       // the player's text at +arg
  FROM_STAT,       // the career total of kind arg
  FROM_REBOUNDS,   // kinds 11 + 10
  FROM_FIELD,      // the player's field {arg, bit, width}
  FROM_FINALS,     // his category-0 history entries
  FROM_YEAR,       // the induction year's field
};
struct STEP {
  uint8_t field;
  uint8_t source;
  uint16_t arg;
  uint8_t bit;
  uint8_t width;
};
// The stores in the order the induction makes them.
constexpr STEP kSteps[] = {
    {HALLOFFAME_FIRST_TEXT, FROM_TEXT, 4, 0, 0},
    {HALLOFFAME_SECOND_TEXT, FROM_TEXT, 0, 0, 0},
    {HALLOFFAME_POINTS, FROM_STAT, 17, 0, 0},
    {HALLOFFAME_REBOUNDS, FROM_REBOUNDS, 0, 0, 0},
    {HALLOFFAME_KIND15, FROM_STAT, 15, 0, 0},
    {HALLOFFAME_KIND13, FROM_STAT, 13, 0, 0},
    {HALLOFFAME_KIND12, FROM_STAT, 12, 0, 0},
    {HALLOFFAME_KIND19, FROM_STAT, 19, 0, 0},
    {HALLOFFAME_GAMES, FROM_STAT, 0, 0, 0},
    {HALLOFFAME_KIND20, FROM_STAT, 20, 0, 0},
    {HALLOFFAME_KIND29, FROM_STAT, 29, 0, 0},
    {HALLOFFAME_KIND30, FROM_STAT, 30, 0, 0},
    {HALLOFFAME_KIND24, FROM_STAT, 24, 0, 0},
    {HALLOFFAME_KIND25, FROM_STAT, 25, 0, 0},
    {HALLOFFAME_KIND26, FROM_STAT, 26, 0, 0},
    {HALLOFFAME_KIND27, FROM_STAT, 27, 0, 0},
    {HALLOFFAME_KIND28, FROM_STAT, 28, 0, 0},
    {HALLOFFAME_KIND31, FROM_STAT, 31, 0, 0},
    {HALLOFFAME_POSITION, FROM_FIELD, 52, 8, 3},
    {HALLOFFAME_KIND32, FROM_STAT, 32, 0, 0},
    {HALLOFFAME_FINALS_AWARDS, FROM_FINALS, 0, 0, 0},
    {HALLOFFAME_KIND22, FROM_STAT, 22, 0, 0},
    {HALLOFFAME_KIND21, FROM_STAT, 21, 0, 0},
    {HALLOFFAME_YEAR, FROM_YEAR, 0, 0, 0},
    {HALLOFFAME_PLAYER_ID_WORD, FROM_FIELD, 28, 0, 16},
    {HALLOFFAME_APPEARANCE_28_5, FROM_FIELD, 156, 22, 4},
    {HALLOFFAME_APPEARANCE_28_9, FROM_FIELD, 160, 13, 4},
    {HALLOFFAME_HAIR_STYLE, FROM_FIELD, 156, 16, 6},
    {HALLOFFAME_APPEARANCE_32_6, FROM_FIELD, 156, 9, 3},
    {HALLOFFAME_APPEARANCE_32_9, FROM_FIELD, 156, 26, 3},
    {HALLOFFAME_APPEARANCE_32_12, FROM_FIELD, 160, 17, 4},
    {HALLOFFAME_APPEARANCE_32_16, FROM_FIELD, 156, 13, 3},
    {HALLOFFAME_APPEARANCE_32_19, FROM_FIELD, 160, 10, 3},
    {HALLOFFAME_APPEARANCE_32_22, FROM_FIELD, 160, 21, 5},
    {HALLOFFAME_APPEARANCE_32_27, FROM_FIELD, 156, 8, 1},
};
// Every field but the mark and the head is inducted.
static_assert(sizeof(kSteps) / sizeof(kSteps[0]) == HALLOFFAME_FIELD_COUNT - 2, "one step per inducted field");

int32_t Value(const STEP& s, const PLAYERDATA* p, int32_t year) {
  switch (s.source) {
    case FROM_TEXT:
      return static_cast<int32_t>(RosterRecord_ReadField(p, {s.arg, 0, 32, 0}));
    case FROM_STAT:
      return RosterData_GetPlayerSeasonStat(p, s.arg);
    case FROM_REBOUNDS:
      return RosterData_GetPlayerSeasonStat(p, 11) + RosterData_GetPlayerSeasonStat(p, 10);
    case FROM_FIELD:
      return RosterRecord_ReadField(p, {s.arg, s.bit, s.width, 0});
    case FROM_FINALS:
      return RosterData_CountLeagueHistoryOfPlayer(p->unique_id, 0);
    default:
      return RosterData_HallOfFameYearFromYear(year);
  }
}

}  // namespace hall_of_fame_local

namespace HFL = hall_of_fame_local;

RECORD_FIELD RosterData_GetHallOfFameFieldInfo(int32_t field) {
  return HFL::kFields[field >= 0 && field < HALLOFFAME_FIELD_COUNT ? field : 0];
}

int32_t RosterData_GetHallOfFameField(const HALLOFFAMEDATA* record, int32_t field) {
  if (!record || field < 0 || field >= HALLOFFAME_FIELD_COUNT) return 0;
  return RosterRecord_ReadField(record, HFL::kFields[field]);
}

void RosterData_SetHallOfFameField(HALLOFFAMEDATA* record, int32_t field, int32_t value) {
  if (!record || field < 0 || field >= HALLOFFAME_FIELD_COUNT) return;
  RosterData_TrackedStore(TRACKED_HALL_OF_FAME, record, HFL::kFields[field], value);
}

int32_t RosterData_HallOfFameYearFromYear(int32_t year) { return year - 1950; }
int32_t RosterData_YearFromHallOfFameYear(int32_t value) { return value + 1950; }

void RosterData_FixHallOfFamePointers(HALLOFFAMEDATA* record) {
  if (!record) return;
  Util_FixUpSelfRelative(&record->first_text.offset);
  Util_FixUpSelfRelative(&record->second_text.offset);
  Util_FixUpSelfRelative(&record->head.offset);
}

void RosterData_UnfixHallOfFamePointers(HALLOFFAMEDATA* record) {
  if (!record) return;
  Util_UndoSelfRelative(&record->first_text.offset);
  Util_UndoSelfRelative(&record->second_text.offset);
  Util_UndoSelfRelative(&record->head.offset);
}

HALLOFFAMEDATA* RosterData_InductHallOfFame(int32_t year, const PLAYERDATA* player) {
  if (!player) return nullptr;
  HALLOFFAMEDATA* r = nullptr;
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_HALL_OF_FAME);
  for (int32_t i = 0; i < rows && !r; ++i) {
    HALLOFFAMEDATA* candidate = static_cast<HALLOFFAMEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HALL_OF_FAME, i));
    if (RosterData_GetHallOfFameField(candidate, HALLOFFAME_YEAR) == 0) r = candidate;
  }
  if (!r) return nullptr;
  int32_t values[sizeof(HFL::kSteps) / sizeof(HFL::kSteps[0])];
  int32_t n = 0;
  for (const HFL::STEP& s : HFL::kSteps) values[n++] = HFL::Value(s, player, year);
  n = 0;
  for (const HFL::STEP& s : HFL::kSteps) RosterData_SetHallOfFameField(r, s.field, values[n++]);
  HEADDATA* blank = RosterData_FindBlankHead();
  if (blank) {
    RosterData_CopyHeadValues(blank, player->head.get());
    RosterData_SetHallOfFameField(r, HALLOFFAME_HEAD, static_cast<int32_t>(KZPTR32<HEADDATA>(blank).offset));
  }
  return r;
}

int32_t RosterData_CopyHallOfFameEntry(HALLOFFAMEDATA* destination, const HALLOFFAMEDATA* source,
                                       const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  const char16_t* first = RosterData_AddPoolText(destination_blob, source->first_text.get());
  const char16_t* second = RosterData_AddPoolText(destination_blob, source->second_text.get());
  RosterData_SetHallOfFameField(destination, HALLOFFAME_FIRST_TEXT,
                                static_cast<int32_t>(KZPTR32<char16_t>(const_cast<char16_t*>(first)).offset));
  RosterData_SetHallOfFameField(destination, HALLOFFAME_SECOND_TEXT,
                                static_cast<int32_t>(KZPTR32<char16_t>(const_cast<char16_t*>(second)).offset));
  for (int32_t f = HALLOFFAME_POINTS; f < HALLOFFAME_HEAD; ++f)
    RosterData_SetHallOfFameField(destination, f, RosterRecord_ReadField(source, HFL::kFields[f]));
  void* head = RosterData_TranslateThroughMap(source->head.get(), map, destination_blob);
  RosterData_SetHallOfFameField(destination, HALLOFFAME_HEAD,
                                static_cast<int32_t>(KZPTR32<HEADDATA>(static_cast<HEADDATA*>(head)).offset));
  return 1;
}
