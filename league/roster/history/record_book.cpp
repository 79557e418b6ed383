#include "league/roster/history/record_book.h"

#include <cfloat>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/game_mode_news.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "league/roster/tracked_store.h"

namespace record_book_local {

constexpr RECORD_FIELD kFields[RECORDBOOK_FIELD_COUNT] = {
    {0, 0, 32, 0},   {4, 0, 32, 0},   {8, 0, 32, 0},  {12, 0, 5, 0},  {12, 5, 4, 0},  {12, 9, 12, 0},
    {12, 21, 3, 0},  {12, 24, 5, 0},  {12, 29, 1, 0}, {12, 30, 1, 0}, {12, 31, 1, 0},
};
static_assert(kFields[RECORDBOOK_MARK].bit == 31, "record-book mark");

// Season (scope 4) and career (scope 5) values are these stats of the
// player, by entry index.
constexpr int32_t kStatIds[RECORDBOOK_ROW_COUNT] = {55,  3,   7,   1,   108, 18,  16,  15,  174, 19, 114,
                                                    149, 150, 152, 121, 117, 123, 122, 125, 70,  17};

struct ROW {
  uint32_t label_hash;
  uint32_t unit_hash;
  float minimum4;  // season
  float minimum5;  // career
  int32_t always_offered;
};
constexpr uint32_t kTotal = Util_HashNameConst("RECORDBOOK_UNIT_TOTAL");
constexpr uint32_t kAverage = Util_HashNameConst("RECORDBOOK_UNIT_PER_GAME");
constexpr uint32_t kPercent = Util_HashNameConst("RECORDBOOK_UNIT_PERCENT");
#define KZ_LABEL(n) Util_HashNameConst("RECORDBOOK_LABEL_" #n)
constexpr ROW kRows[RECORDBOOK_ROW_COUNT] = {
    {KZ_LABEL(00), kTotal, 0, 0, 1},     {KZ_LABEL(01), kTotal, 0, 0, 1},     {KZ_LABEL(02), kTotal, 0, 0, 1},
    {KZ_LABEL(03), kTotal, 0, 0, 1},     {KZ_LABEL(04), kTotal, 0, 0, 1},     {KZ_LABEL(05), kTotal, 0, 0, 1},
    {KZ_LABEL(06), kTotal, 0, 0, 1},     {KZ_LABEL(07), kTotal, 0, 0, 1},     {KZ_LABEL(08), kTotal, 0, 0, 1},
    {KZ_LABEL(09), kTotal, 0, 0, 1},     {KZ_LABEL(10), kAverage, 50, 150, 0}, {KZ_LABEL(11), kPercent, 99, 495, 0},
    {KZ_LABEL(12), kPercent, 50, 250, 0}, {KZ_LABEL(13), kPercent, 99, 495, 0}, {KZ_LABEL(14), kAverage, 50, 150, 0},
    {KZ_LABEL(15), kAverage, 50, 150, 0}, {KZ_LABEL(16), kAverage, 50, 150, 0}, {KZ_LABEL(17), kPercent, 50, 150, 0},
    {KZ_LABEL(18), kAverage, 50, 150, 0}, {KZ_LABEL(19), kTotal, 0, 0, 1},     {KZ_LABEL(20), kTotal, 0, 0, 1},
};
#undef KZ_LABEL

// The stat whose value a row's minimum and announcement threshold test.
constexpr int32_t kQualifyingStats[RECORDBOOK_ROW_COUNT] = {0,  0, 0, 0, 0,  0,  0,  0,  0, 0, 70,
                                                            4, 8, 2, 70, 70, 70, 70, 70, 0, 0};
constexpr float kNever = FLT_MAX;
constexpr float kThresholds[RECORDBOOK_ROW_COUNT] = {50,     kNever, kNever, kNever, 21,     17,     8,
                                                     8,      kNever, kNever, kNever, kNever, kNever, kNever,
                                                     kNever, kNever, kNever, kNever, kNever, kNever, kNever};
constexpr int32_t kStatScopes[RECORDBOOK_SCOPE_COUNT] = {0, 0, 0, 0, 19, 24};
// Where each league scope's rows start, and how many entries a scope has.
constexpr int32_t kLeagueFirstRow[RECORDBOOK_SCOPE_COUNT] = {-1, -1, 0, 10, 20, 41};
constexpr int32_t kEntries[RECORDBOOK_SCOPE_COUNT] = {10, 10, 10, 10, 21, 21};

RECORDBOOK_SERVICES services = {};

float PlayerValue(const PLAYERDATA* player, int32_t stat, int32_t scope) {
  return services.get_player_value ? services.get_player_value(player, stat, scope, 0) : 0.0f;
}

int32_t ValidScope(int32_t scope) { return scope >= 0 && scope < RECORDBOOK_SCOPE_COUNT; }
int32_t ValidRow(int32_t row) { return row >= 0 && row < RECORDBOOK_ROW_COUNT; }

int32_t IsEmptyText(const KZPTR32<char16_t>& text) { return !text || text.get()[0] == 0; }

uint32_t Offset(const char16_t* text) { return KZPTR32<char16_t>(const_cast<char16_t*>(text)).offset; }

int32_t MilestoneCode(int32_t scope, int32_t entry) {
  if (scope == 0 || scope == 1) return entry == 0 ? 25 : entry == 4 ? 26 : entry == 5 ? 27 : 0;
  if (scope == 2 || scope == 3) return entry == 0 ? 15 : 0;
  return 0;
}

void Clear(const TEAMDATA* team, int32_t scope, int32_t entry) {
  RosterData_ClearRecordEntry(RosterData_GetRecordEntry(team, scope, entry));
}

// Team scopes: the slot's team, or every slot's for -1.
void ResetEntry(int32_t scope, int32_t entry, int32_t slot) {
  if (scope >= 2) {
    Clear(nullptr, scope, entry);
    return;
  }
  if (slot != -1) {
    Clear(GameMode_GetTeamBySlot(slot), scope, entry);
    return;
  }
  for (int32_t s = 0; s < RECORDBOOK_TEAM_SLOTS; ++s) Clear(GameMode_GetTeamBySlot(s), scope, entry);
}

}  // namespace record_book_local

namespace RBL = record_book_local;

RECORD_FIELD RosterData_GetRecordFieldInfo(int32_t field) {
  return RBL::kFields[field >= 0 && field < RECORDBOOK_FIELD_COUNT ? field : 0];
}

int32_t RosterData_GetRecordField(const RECORDDATA* record, int32_t field) {
  if (!record || field < 0 || field >= RECORDBOOK_FIELD_COUNT) return 0;
  return RosterRecord_ReadField(record, RBL::kFields[field]);
}

void RosterData_SetRecordField(RECORDDATA* record, int32_t field, int32_t value) {
  if (!record || field < 0 || field >= RECORDBOOK_FIELD_COUNT) return;
  RosterData_TrackedStore(TRACKED_RECORDS, record, RBL::kFields[field], value);
}

void RosterData_SetRecordText(RECORDDATA* record, int32_t text, const char16_t* value) {
  if (text == 0 || text == 1) RosterData_SetRecordField(record, RECORDBOOK_FIRST_TEXT + text, static_cast<int32_t>(RBL::Offset(value)));
}

void RosterData_SetRecordValue(RECORDDATA* record, float value) {
  int32_t bits;
  std::memcpy(&bits, &value, 4);
  RosterData_SetRecordField(record, RECORDBOOK_VALUE, bits);
}

int32_t RosterData_GetRecordStatId(int32_t entry) { return RBL::ValidRow(entry) ? RBL::kStatIds[entry] : 0; }
uint32_t RosterData_GetRecordKindNameText(int32_t entry) {
  return RBL::ValidRow(entry) ? RBL::kRows[entry].label_hash : 0;
}
uint32_t RosterData_GetRecordKindValueText(int32_t entry) {
  return RBL::ValidRow(entry) ? RBL::kRows[entry].unit_hash : 0;
}
float RosterData_GetRecordMinimum(int32_t row, int32_t scope) {
  if (!RBL::ValidRow(row)) return 0.0f;
  return scope == 4 ? RBL::kRows[row].minimum4 : scope == 5 ? RBL::kRows[row].minimum5 : 0.0f;
}
int32_t RosterData_IsRecordAlwaysOffered(int32_t row) { return RBL::ValidRow(row) ? RBL::kRows[row].always_offered : 0; }
int32_t RosterData_GetRecordStatScope(int32_t scope) { return RBL::ValidScope(scope) ? RBL::kStatScopes[scope] : 0; }

RECORDDATA* RosterData_GetRecordEntry(const TEAMDATA* team, int32_t scope, int32_t entry) {
  if (!RBL::ValidScope(scope) || entry < 0 || entry >= RBL::kEntries[scope]) return nullptr;
  if (scope == 0) return team ? team->season_records[entry].get() : nullptr;
  if (scope == 1) return team ? team->playoff_records[entry].get() : nullptr;
  return static_cast<RECORDDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_RECORDS, RBL::kLeagueFirstRow[scope] + entry));
}

int32_t RosterData_MeetsRecordMinimum(const RECORDDATA* record, const PLAYERDATA* player) {
  if (!record) return 0;
  const int32_t scope = RosterData_GetRecordField(record, RECORDBOOK_SCOPE);
  const int32_t row = RosterData_GetRecordField(record, RECORDBOOK_STAT_ROW);
  if (!RBL::ValidRow(row) || !RBL::ValidScope(scope)) return 0;
  if (scope < 4) return 1;
  const float value = RBL::PlayerValue(player, RBL::kQualifyingStats[row], RBL::kStatScopes[scope]);
  return value >= RosterData_GetRecordMinimum(row, scope) ? 1 : 0;
}

int32_t RosterData_PassesAnnounceThreshold(const RECORDDATA* record, const PLAYERDATA* player) {
  if (!record) return 0;
  const int32_t scope = RosterData_GetRecordField(record, RECORDBOOK_SCOPE);
  const int32_t row = RosterData_GetRecordField(record, RECORDBOOK_STAT_ROW);
  if (!RBL::ValidRow(row) || !RBL::ValidScope(scope)) return 0;
  if (!RosterData_GetRecordField(record, RECORDBOOK_DEFAULT)) return 1;
  if (scope >= 4) return 0;
  const float value = RBL::PlayerValue(player, RBL::kQualifyingStats[row], 0);
  const float threshold = RBL::kThresholds[row];
  if (RosterData_GetRecordField(record, RECORDBOOK_LOWER_IS_BETTER)) return value <= threshold ? 1 : 0;
  return value >= threshold ? 1 : 0;
}

int32_t RosterData_TryRecordEntry(int32_t scope, const PLAYERDATA* player, int32_t entry, const TEAMDATA* team,
                                  uint32_t date, float value) {
  if (!player || !RBL::ValidScope(scope)) return 0;
  if (value == 0.0f && RBL::kStatScopes[scope] != 0 && RBL::ValidRow(entry))
    value = RBL::PlayerValue(player, RBL::kStatIds[entry], RBL::kStatScopes[scope]);
  RECORDDATA* r = RosterData_GetRecordEntry(team, scope, entry);
  if (!r) return 0;
  const float best = r->value;
  if (!RosterData_GetRecordField(r, RECORDBOOK_LOWER_IS_BETTER)) {
    if (!(value > best)) return 0;
  } else if (!(best > value)) {
    // An empty record (no value, no holder) is taken by any value.
    if (!(best == 0.0f && RBL::IsEmptyText(r->first_text) && RBL::IsEmptyText(r->second_text))) return 0;
  }
  if (!RosterData_MeetsRecordMinimum(r, player)) return 0;
  if (RosterData_PassesAnnounceThreshold(r, player)) GameMode_ReportRecordBroken(entry, scope, player, team, date, value);
  if (GameMode_GetCareerStage() == 4 && GameMode_IsCareerPlayer(player)) {
    const int32_t code = RBL::MilestoneCode(scope, entry);
    if (code) GameMode_AddCareerMilestone(GameMode_GetLeagueDate(), code);
  }
  RosterData_SetRecordValue(r, value);
  if (!RBL::IsEmptyText(player->last_name)) {
    RosterData_SetRecordText(r, 0, player->last_name.get());
    RosterData_SetRecordText(r, 1, player->first_name.get());
  } else {
    RosterData_SetRecordText(r, 0, player->first_name.get());
    RosterData_SetRecordText(r, 1, player->last_name.get());
  }
  RosterData_SetRecordField(r, RECORDBOOK_DAY, RosterData_GetDateDay(date));
  RosterData_SetRecordField(r, RECORDBOOK_MONTH, RosterData_GetDateMonth(date) + 1);
  RosterData_SetRecordField(r, RECORDBOOK_YEAR, RosterData_GetDateYear(date));
  if (GameMode_GetLeagueMode() == 3 && player == GameMode_GetCareerPlayer() && RBL::services.log_career_event) {
    RBL::services.log_career_event(date, scope < 2 ? 31 : 32, scope, RosterData_GetRecordField(r, RECORDBOOK_STAT_ROW),
                                   GameMode_GetTeamSlot(player->team.get()), date);
  }
  return 1;
}

void RosterData_OfferGameRecords(const PLAYERDATA* player, const TEAMDATA* team, int32_t playoffs,
                                 const float values[RECORDBOOK_GAME_ENTRIES], uint32_t date) {
  if (!values) return;
  const int32_t team_scope = playoffs ? 1 : 0;
  const int32_t league_scope = playoffs ? 3 : 2;
  for (int32_t i = 0; i < RECORDBOOK_GAME_ENTRIES; ++i) {
    RosterData_TryRecordEntry(team_scope, player, i, team, date, values[i]);
    RosterData_TryRecordEntry(league_scope, player, i, team, date, values[i]);
  }
}

void RosterData_OfferSeasonRecords(const PLAYERDATA* player, const TEAMDATA* team, int32_t all_rows, uint32_t date) {
  for (int32_t i = 0; i < RECORDBOOK_ROW_COUNT; ++i)
    if (all_rows || RBL::kRows[i].always_offered) RosterData_TryRecordEntry(4, player, i, team, date, 0.0f);
}

void RosterData_OfferCareerRecords(const PLAYERDATA* player, const TEAMDATA* team, int32_t all_rows, uint32_t date) {
  for (int32_t i = 0; i < RECORDBOOK_ROW_COUNT; ++i)
    if (all_rows || RBL::kRows[i].always_offered) RosterData_TryRecordEntry(5, player, i, team, date, 0.0f);
}

void RosterData_ClearRecordEntry(RECORDDATA* record) {
  if (!record) return;
  RosterData_SetRecordValue(record, 0.0f);
  RosterData_SetRecordField(record, RECORDBOOK_YEAR, 0);
  RosterData_SetRecordField(record, RECORDBOOK_MONTH, 0);
  RosterData_SetRecordField(record, RECORDBOOK_DAY, 0);
  const char16_t* empty = RosterData_GetEmptyText();
  RosterData_SetRecordText(record, 1, empty);
  RosterData_SetRecordText(record, 0, empty);
  if (!RosterData_IsWriteLocked()) RosterData_SetRecordField(record, RECORDBOOK_DEFAULT, 1);
}

void RosterData_ResetRecordEntry(int32_t scope, int32_t entry, int32_t team_slot) {
  if (RBL::ValidScope(scope)) RBL::ResetEntry(scope, entry, team_slot);
}

void RosterData_ResetRecordScope(int32_t scope, int32_t team_slot) {
  if (!RBL::ValidScope(scope)) return;
  for (int32_t i = 0; i < RBL::kEntries[scope]; ++i) RBL::ResetEntry(scope, i, team_slot);
}

void RosterData_ResetLeagueRecords() {
  for (int32_t scope = 2; scope < RECORDBOOK_SCOPE_COUNT; ++scope) RosterData_ResetRecordScope(scope, -1);
}

void RosterData_ResetTeamRecords(int32_t team_slot) {
  RosterData_ResetRecordScope(0, team_slot);
  RosterData_ResetRecordScope(1, team_slot);
}

int32_t RosterData_CopyRecordEntry(RECORDDATA* destination, const RECORDDATA* source, const ROSTER_INDEX_MAP* map,
                                   ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  RosterData_SetRecordText(destination, 0, RosterData_AddPoolText(destination_blob, source->first_text.get()));
  RosterData_SetRecordText(destination, 1, RosterData_AddPoolText(destination_blob, source->second_text.get()));
  for (int32_t f = RECORDBOOK_VALUE; f < RECORDBOOK_FIELD_COUNT; ++f)
    RosterData_SetRecordField(destination, f, RosterRecord_ReadField(source, RBL::kFields[f]));
  return 1;
}

void RosterData_SetRecordBookServices(const RECORDBOOK_SERVICES* services) {
  RBL::services = services ? *services : RECORDBOOK_SERVICES{};
}
const RECORDBOOK_SERVICES& RosterData_GetRecordBookServices() { return RBL::services; }
