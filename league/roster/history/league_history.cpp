#include "league/roster/history/league_history.h"

#include <cstring>

#include "engine/resource/resource_handler.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "league/roster/tracked_store.h"

namespace league_history_local {

constexpr RECORD_FIELD kFields[LEAGUEHISTORY_FIELD_COUNT] = {
    {0, 0, 32, 0},  {4, 0, 32, 0},   {8, 0, 32, 0},   {12, 0, 32, 0},  {16, 0, 32, 0},
    {20, 0, 32, 0}, {24, 0, 8, 0},   {24, 8, 8, 0},   {24, 16, 16, 1}, {28, 0, 32, 0},
    {32, 0, 11, 1}, {32, 11, 5, 0},  {32, 16, 15, 0}, {32, 31, 1, 0},
};
static_assert(kFields[LEAGUEHISTORY_MARK].offset == 32 && kFields[LEAGUEHISTORY_MARK].bit == 31, "history mark");

constexpr float kPositionGroups[5] = {1.0f, 1.0f, 2.0f, 2.0f, 3.0f};

struct SUMMARY {
  int32_t count[LEAGUEHISTORY_CATEGORY_COUNT] = {};
  int32_t highest[LEAGUEHISTORY_CATEGORY_COUNT] = {};
  int32_t lowest[LEAGUEHISTORY_CATEGORY_COUNT] = {};
  int32_t first[LEAGUEHISTORY_CATEGORY_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t cursor = 0;
};
SUMMARY summary;

int32_t RowCount() { return RosterData_GetTableCount(ROSTER_TABLE_HISTORY); }
LEAGUEHISTORYDATA* Row(int32_t i) {
  return static_cast<LEAGUEHISTORYDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HISTORY, i));
}
int32_t Season(const LEAGUEHISTORYDATA* r) { return RosterRecord_ReadField(r, kFields[LEAGUEHISTORY_SEASON]); }
int32_t Category(const LEAGUEHISTORYDATA* r) { return RosterRecord_ReadField(r, kFields[LEAGUEHISTORY_CATEGORY]); }
int32_t ValidCategory(int32_t k) { return k >= 0 && k < LEAGUEHISTORY_CATEGORY_COUNT; }
int32_t SameId(const LEAGUEHISTORYDATA* r, int32_t id) {
  return static_cast<uint16_t>(r->player_id) == static_cast<uint16_t>(id);
}

int32_t Bits(float v) {
  int32_t bits;
  std::memcpy(&bits, &v, 4);
  return bits;
}
// Towards zero; a value no int holds (or not a number) is 0, so that no
// conversion is undefined.
int32_t Truncate(float v) {
  return v > -2147483648.0f && v < 2147483648.0f ? static_cast<int32_t>(v) : 0;
}

LEAGUEHISTORYDATA* FreeRow() {
  const int32_t rows = RowCount();
  for (int32_t i = 0; i < rows; ++i) {
    LEAGUEHISTORYDATA* r = Row(i);
    if (Season(r) == 0) return r;
  }
  return nullptr;
}

struct ENTRY {
  uint32_t texts[LEAGUEHISTORY_TEXT_COUNT];
  int32_t first_id;
  int32_t second_id;
  int32_t player_id;
};

void StoreEntry(LEAGUEHISTORYDATA* r, const ENTRY& e, int32_t category, int32_t season, float first_value,
                float second_value) {
  for (int32_t t = 0; t < LEAGUEHISTORY_TEXT_COUNT; ++t)
    RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_FIRST_TEAM_NAME + t, static_cast<int32_t>(e.texts[t]));
  RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_FIRST_TEAM_ID, e.first_id);
  RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_SECOND_TEAM_ID, e.second_id);
  RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_PLAYER_ID, e.player_id);
  RosterData_SetLeagueHistoryFirstValue(r, first_value);
  RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_SECOND_VALUE, Truncate(second_value));
  RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_SEASON, season);
  RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_CATEGORY, category);
}

void TeamPart(ENTRY* e, int32_t first_text, const TEAMDATA* team, int32_t* id) {
  e->texts[first_text] = team ? team->name.offset : 0;
  e->texts[first_text + 1] = team ? team->text88.offset : 0;
  *id = team ? team->team_id & 0xFF : 0;
}

}  // namespace league_history_local

namespace LHL = league_history_local;

RECORD_FIELD RosterData_GetLeagueHistoryFieldInfo(int32_t field) {
  return LHL::kFields[field >= 0 && field < LEAGUEHISTORY_FIELD_COUNT ? field : 0];
}

int32_t RosterData_GetLeagueHistoryField(const LEAGUEHISTORYDATA* record, int32_t field) {
  if (!record || field < 0 || field >= LEAGUEHISTORY_FIELD_COUNT) return 0;
  return RosterRecord_ReadField(record, LHL::kFields[field]);
}

void RosterData_SetLeagueHistoryField(LEAGUEHISTORYDATA* record, int32_t field, int32_t value) {
  if (!record || field < 0 || field >= LEAGUEHISTORY_FIELD_COUNT) return;
  RosterData_TrackedStore(TRACKED_LEAGUE_HISTORY, record, LHL::kFields[field], value);
}

void RosterData_SetLeagueHistoryText(LEAGUEHISTORYDATA* record, int32_t text, const char16_t* value) {
  if (text < 0 || text >= LEAGUEHISTORY_TEXT_COUNT) return;
  RosterData_SetLeagueHistoryField(record, LEAGUEHISTORY_FIRST_TEAM_NAME + text,
                                   static_cast<int32_t>(KZPTR32<char16_t>(const_cast<char16_t*>(value)).offset));
}

void RosterData_SetLeagueHistoryFirstValue(LEAGUEHISTORYDATA* record, float value) {
  RosterData_SetLeagueHistoryField(record, LEAGUEHISTORY_FIRST_VALUE, LHL::Bits(value));
}

float RosterData_GetLeagueHistoryFirstValue(const LEAGUEHISTORYDATA* record) { return record ? record->first_value : 0.0f; }

void RosterData_FixLeagueHistoryPointers(LEAGUEHISTORYDATA* record) {
  if (!record) return;
  for (int32_t t = 0; t < LEAGUEHISTORY_TEXT_COUNT; ++t)
    Util_FixUpSelfRelative(reinterpret_cast<uint32_t*>(record) + t);
}

void RosterData_UnfixLeagueHistoryPointers(LEAGUEHISTORYDATA* record) {
  if (!record) return;
  for (int32_t t = 0; t < LEAGUEHISTORY_TEXT_COUNT; ++t)
    Util_UndoSelfRelative(reinterpret_cast<uint32_t*>(record) + t);
}

LEAGUEHISTORYDATA* RosterData_AddLeagueHistoryEntry(int32_t category, int32_t season, const TEAMDATA* first_team,
                                                    const TEAMDATA* second_team, float first_value, float second_value,
                                                    const PLAYERDATA* player) {
  LEAGUEHISTORYDATA* r = LHL::FreeRow();
  if (!r) return nullptr;
  LHL::ENTRY e = {};
  LHL::TeamPart(&e, 0, first_team, &e.first_id);
  LHL::TeamPart(&e, 2, second_team, &e.second_id);
  if (player) {
    e.texts[4] = player->last_name.offset;
    e.texts[5] = player->first_name.offset;
    e.player_id = static_cast<int16_t>(player->unique_id);
    const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
    if (category >= 12 && category <= 18 && position < 5) first_value = LHL::kPositionGroups[position];
  }
  LHL::StoreEntry(r, e, category, season, first_value, second_value);
  return r;
}

LEAGUEHISTORYDATA* RosterData_AddLeagueHistoryPersonEntry(int32_t category, int32_t season, const TEAMDATA* first_team,
                                                          const TEAMDATA* second_team, float first_value,
                                                          float second_value, const KZPTR32<char16_t>* names) {
  LEAGUEHISTORYDATA* r = LHL::FreeRow();
  if (!r) return nullptr;
  LHL::ENTRY e = {};
  LHL::TeamPart(&e, 0, first_team, &e.first_id);
  LHL::TeamPart(&e, 2, second_team, &e.second_id);
  if (names) {
    e.texts[4] = names[0].offset;
    e.texts[5] = names[1].offset;
  }
  LHL::StoreEntry(r, e, category, season, first_value, second_value);
  return r;
}

void RosterData_ClearLeagueHistoryPlayer(int32_t player_id) {
  const int32_t rows = LHL::RowCount();
  for (int32_t i = 0; i < rows; ++i) {
    LEAGUEHISTORYDATA* r = LHL::Row(i);
    if (LHL::SameId(r, player_id)) RosterData_SetLeagueHistoryField(r, LEAGUEHISTORY_PLAYER_ID, -1);
  }
}

int32_t RosterData_CountLeagueHistoryOfPlayer(int32_t player_id, int32_t category) {
  const int32_t rows = LHL::RowCount();
  int32_t n = 0;
  for (int32_t i = 0; i < rows; ++i) {
    const LEAGUEHISTORYDATA* r = LHL::Row(i);
    if (LHL::SameId(r, player_id) && LHL::Category(r) == category) ++n;
  }
  return n;
}

int32_t RosterData_ListLeagueHistoryOfPlayer(int32_t player_id, LEAGUEHISTORYDATA** out, int32_t capacity) {
  if (!out) return 0;
  const int32_t rows = LHL::RowCount();
  int32_t n = 0;
  for (int32_t i = 0; i < rows && n < capacity; ++i) {
    LEAGUEHISTORYDATA* r = LHL::Row(i);
    if (LHL::SameId(r, player_id)) out[n++] = r;
  }
  return n;
}

void RosterData_RebuildHistorySummary() {
  LHL::SUMMARY& s = LHL::summary;
  s = LHL::SUMMARY{};
  const int32_t rows = LHL::RowCount();
  for (int32_t i = 0; i < rows; ++i) {
    const LEAGUEHISTORYDATA* r = LHL::Row(i);
    const int32_t season = LHL::Season(r);
    const int32_t k = LHL::Category(r);
    if (season == 0 || !LHL::ValidCategory(k)) continue;
    // The first season of a category is its lowest as well as its highest.
    if (s.count[k] == 0) s.lowest[k] = season;
    if (season > s.highest[k]) s.highest[k] = season;
    if (season < s.lowest[k]) s.lowest[k] = season;
    ++s.count[k];
    if (s.first[k] == -1) s.first[k] = i;
  }
}

int32_t RosterData_GetHistoryEntryCount(int32_t category) {
  return LHL::ValidCategory(category) ? LHL::summary.count[category] : 0;
}
int32_t RosterData_GetHistoryLastSeason(int32_t category) {
  return LHL::ValidCategory(category) ? LHL::summary.highest[category] : 0;
}
int32_t RosterData_GetHistoryFirstSeason(int32_t category) {
  return LHL::ValidCategory(category) ? LHL::summary.lowest[category] : 0;
}
int32_t RosterData_GetHistoryFirstIndex(int32_t category) {
  return LHL::ValidCategory(category) ? LHL::summary.first[category] : -1;
}

LEAGUEHISTORYDATA* RosterData_NextLeagueHistoryEntry(int32_t category, int32_t continue_walk) {
  if (!LHL::ValidCategory(category) || LHL::summary.first[category] == -1) return nullptr;
  if (!continue_walk) LHL::summary.cursor = 0;
  const int32_t rows = LHL::RowCount();
  for (int32_t i = LHL::summary.cursor; i < rows; ++i) {
    LEAGUEHISTORYDATA* r = LHL::Row(i);
    if (LHL::Season(r) == 0 || LHL::Category(r) != category) continue;
    LHL::summary.cursor = i + 1;
    return r;
  }
  LHL::summary.cursor = rows;
  return nullptr;
}

int32_t RosterData_GetHistoryCategoryOfPage(int32_t page) { return page + 1; }
int32_t RosterData_GetHistorySelectionCategoryOfPage(int32_t page) { return page + 7; }

int32_t RosterData_CopyLeagueHistoryEntry(LEAGUEHISTORYDATA* destination, const LEAGUEHISTORYDATA* source,
                                          const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  const KZPTR32<char16_t>* texts = &source->first_team_name;
  for (int32_t t = 0; t < LEAGUEHISTORY_TEXT_COUNT; ++t)
    RosterData_SetLeagueHistoryText(destination, t, RosterData_AddPoolText(destination_blob, texts[t].get()));
  for (int32_t f = LEAGUEHISTORY_SECOND_TEAM_ID; f < LEAGUEHISTORY_FIELD_COUNT; ++f)
    RosterData_SetLeagueHistoryField(destination, f, RosterRecord_ReadField(source, LHL::kFields[f]));
  return 1;
}
