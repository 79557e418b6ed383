#include "league/roster/player_steps.h"

#include <cstring>
#include <initializer_list>

#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/record_copies.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/record_utils.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_strength.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/draft_class.h"
#include "league/roster/index_map.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"
#include "league/roster/roster_text.h"

namespace player_steps_local {

constexpr RECORD_FIELD kFlag10 = {32, 10, 1, 0};
constexpr RECORD_FIELD kFlag12 = {32, 12, 1, 0};
constexpr RECORD_FIELD kFlag156Bit8 = {156, 8, 1, 0};
constexpr RECORD_FIELD kTeamPlayerCount = {124, 8, 8, 0};  // byte +125
constexpr float kInch = 2.54f;
constexpr float kKilogram = 2.2f;

constexpr int32_t kComposite = -1;
constexpr int32_t kOverall = -2;
// The rating each grade column grades (a RATING_INDEX, or the composite
// and overall ratings).
constexpr int32_t kGradeRatings[ROSTER_GRADE_COLUMNS] = {
    33, 1, 2, 3, 4, 6, 7, kComposite, 14, 40, 41, 17, 15, 18, 20, 25, 26, 21, 22, 27, 29, 28, 30, kOverall,
};
static_assert(sizeof(kGradeRatings) / sizeof(kGradeRatings[0]) == ROSTER_GRADE_COLUMNS, "one rating per column");

int32_t ColumnRating(const PLAYERDATA* p, int32_t column) {
  const int32_t index = kGradeRatings[column];
  if (index == kComposite) return RosterRecord_GetCompositeRating(p);
  if (index == kOverall) return RosterRecord_GetOverallRating(p);
  return RosterRecord_GetRating(p, index);
}

// The texts of a stored player in list order, resolved from their
// self-relative references (absolute = field + stored - 1).
const char16_t* StoredText(const PLAYERDATA* record, uint32_t offset) {
  const uint8_t* field = reinterpret_cast<const uint8_t*>(record) + offset;
  uint32_t v;
  std::memcpy(&v, field, 4);
  if (!v) return nullptr;
  return reinterpret_cast<const char16_t*>(field + static_cast<int32_t>(v - 1));
}
constexpr uint16_t kTextOrder[3] = {0, 4, 236};

void Release(PLAYERDATA* p) {
  RosterRecord_StorePlayerField(p, PLAYERDATA_ACTIVE, 0);
  RosterRecord_StorePlayerField(p, kFlag10, 0);
  RosterRecord_StorePlayerField(p, kFlag156Bit8, 0);
  RosterData_ReleaseDirtyText(p->last_name.get());
  RosterData_ReleaseDirtyText(p->first_name.get());
}

int32_t (*const kRatingGetters[3])(const TEAMDATA*) = {RosterData_GetTeamRatingA, RosterData_GetTeamRatingB,
                                                       RosterData_GetTeamRatingC};
constexpr int32_t kMaxRankedTeams = 30;

constexpr uint32_t kTextTeamName = 0xb2562ea9u;
constexpr uint32_t kTextTeamCity = 0x52e62107u;
constexpr uint32_t kTextTeamShort = 0x68841d59u;
constexpr uint32_t kFormatArenaName = 0x0321259du;
constexpr int32_t kArenaNameCharacters = 34;

// Appends a record to a map entry unless it is there or the entry is full.
void AppendOnce(ROSTER_INDEX_MAP_ENTRY* e, const void* record) {
  if (!e->records) return;
  for (int32_t i = 0; i < e->used; ++i)
    if (e->records[i].get() == record) return;
  if (e->used >= e->capacity) return;
  e->records[e->used++] = static_cast<uint8_t*>(const_cast<void*>(record));
}

}  // namespace player_steps_local

void RosterData_IncreaseHeight(PLAYERDATA* player) {
  if (!player) return;
  const float step = GameMode_GetHeightUnit() <= 1 ? player_steps_local::kInch : 1.0f;
  RosterRecord_SetPlayerHeight(player, player->height_cm + step);
}
void RosterData_DecreaseHeight(PLAYERDATA* player) {
  if (!player) return;
  const float step = GameMode_GetHeightUnit() <= 1 ? player_steps_local::kInch : 1.0f;
  RosterRecord_SetPlayerHeight(player, player->height_cm - step);
}
void RosterData_IncreaseWeight(PLAYERDATA* player) {
  if (!player) return;
  const float step = GameMode_GetWeightUnit() == 1 ? player_steps_local::kKilogram : 1.0f;
  RosterRecord_SetPlayerWeight(player, player->weight_lb + step);
}
void RosterData_DecreaseWeight(PLAYERDATA* player) {
  if (!player) return;
  const float step = GameMode_GetWeightUnit() == 1 ? player_steps_local::kKilogram : 1.0f;
  RosterRecord_SetPlayerWeight(player, player->weight_lb - step);
}

int32_t RosterData_IsPlayerFlag10(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, player_steps_local::kFlag10) : 0;
}
void RosterData_SetPlayerFlag10(PLAYERDATA* player, int32_t value) {
  if (player) RosterRecord_StorePlayerField(player, player_steps_local::kFlag10, value);
}
int32_t RosterData_IsPlayerInUse(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, PLAYERDATA_ACTIVE) : 0;
}
void RosterData_SetPlayerInUse(PLAYERDATA* player, int32_t value) {
  if (player) RosterRecord_StorePlayerField(player, PLAYERDATA_ACTIVE, value);
}
int32_t RosterData_IsPlayerFlag12(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, player_steps_local::kFlag12) : 0;
}

int32_t RosterData_GetThreshold(const void* row, int32_t column) {
  if (!row || column < 0 || column >= ROSTER_GRADE_COLUMNS) return 0;
  return static_cast<const uint8_t*>(row)[column];
}

int32_t RosterData_GetRatingGrade(const PLAYERDATA* player, int32_t column) {
  if (!player || column < 0 || column >= ROSTER_GRADE_COLUMNS) return 0;
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  const void* rows[5];
  for (int32_t level = 0; level < 5; ++level) {
    rows[level] = RosterRecord_GetPlayerRatingRecord(position, level);
    if (!rows[level]) return 0;
  }
  const float d = RosterData_GetThreshold(rows[0], column) < RosterData_GetThreshold(rows[4], column) ? -1.0f : 1.0f;
  const float v = static_cast<float>(player_steps_local::ColumnRating(player, column));
  for (int32_t level = 0; level < 5; ++level)
    if (v * d >= static_cast<float>(RosterData_GetThreshold(rows[level], column)) * d) return level;
  return 0;
}

int32_t RosterData_CountPlayerTexts(const PLAYERDATA* record) {
  if (!record) return 0;
  return (record->text236 ? 1 : 0) + (record->first_name ? 1 : 0) + (record->last_name ? 1 : 0);
}

int32_t RosterData_ListUnknownPlayerTexts(const PLAYERDATA* record, const char16_t** out_list) {
  namespace L = player_steps_local;
  if (!record) return 0;
  int32_t n = 0;
  for (uint16_t offset : L::kTextOrder) {
    const char16_t* text = L::StoredText(record, offset);
    if (!text || RosterData_FindNameText(text)) continue;
    if (out_list) out_list[n] = text;
    ++n;
  }
  return n;
}

int32_t RosterData_CountUnknownPlayerTexts(const PLAYERDATA* record) {
  return RosterData_ListUnknownPlayerTexts(record, nullptr);
}

void RosterData_StoreCreatedPlayer(DRAFT_PROSPECT* out, const PLAYERDATA* player) {
  if (!out || !player || RosterRecord_ReadField(player, PLAYERDATA_SLOT_KIND) != 1) return;
  // The created player goes out through the same stored form as a
  // prospect: a record view of the row with its head beside it.
  DRAFT_PROSPECT view;
  std::memcpy(&view.row, player, sizeof(PLAYERDATA));
  RosterData_StoreDraftProspect(out, &view);
}

void RosterData_ReleaseCreatedPlayer(PLAYERDATA* player) {
  if (player) player_steps_local::Release(player);
}

void RosterData_ReleaseTeamPlayers(TEAMDATA* team) {
  if (!team) return;
  const int32_t n = team->player_count < 20 ? team->player_count : 20;
  for (int32_t i = 0; i < n; ++i)
    if (PLAYERDATA* p = team->players[i].get()) player_steps_local::Release(p);
  RosterRecord_StoreTeamField(team, player_steps_local::kTeamPlayerCount, 0);
}

// The team's overall, offence and defence ratings, in that order.
int32_t RosterData_GetTeamRatingA(const TEAMDATA* team) { return team ? RosterRecord_GetTeamOverallRating(team) : 0; }
int32_t RosterData_GetTeamRatingB(const TEAMDATA* team) { return team ? RosterRecord_GetTeamOffenseRating(team) : 0; }
int32_t RosterData_GetTeamRatingC(const TEAMDATA* team) { return team ? RosterRecord_GetTeamDefenseRating(team) : 0; }

void RosterData_RankTeams(ROSTER_TEAM_RANK* entries, int32_t n) {
  namespace L = player_steps_local;
  if (!entries || n <= 0) return;
  if (n > L::kMaxRankedTeams) n = L::kMaxRankedTeams;
  for (int32_t i = 0; i < n; ++i) {
    if (!entries[i].team) return;
    for (int32_t k = 0; k < 3; ++k) entries[i].values[k] = L::kRatingGetters[k](entries[i].team);
  }
  RosterData_RankRatedTeams(entries, n);
}

void RosterData_RankRatedTeams(ROSTER_TEAM_RANK* entries, int32_t n) {
  namespace L = player_steps_local;
  if (!entries || n <= 0) return;
  if (n > L::kMaxRankedTeams) n = L::kMaxRankedTeams;
  for (int32_t i = 0; i < n; ++i)
    if (!entries[i].team) return;
  int32_t ranks[L::kMaxRankedTeams][3];
  for (int32_t i = 0; i < n; ++i) {
    const ROSTER_TEAM_RANK& e = entries[i];
    const int32_t sum = e.values[0] + e.values[1] + e.values[2];
    for (int32_t k = 0; k < 3; ++k) {
      int32_t rank = 0;
      for (int32_t j = 0; j < n; ++j) {
        if (j == i) continue;
        const ROSTER_TEAM_RANK& o = entries[j];
        const int32_t other_sum = o.values[0] + o.values[1] + o.values[2];
        if (o.values[k] > e.values[k] || (o.values[k] == e.values[k] && other_sum > sum) ||
            (o.values[k] == e.values[k] && other_sum == sum && o.team->team_id < e.team->team_id))
          ++rank;
      }
      ranks[i][k] = rank;
    }
  }
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = 0; k < 3; ++k) entries[i].values[k] = ranks[i][k];
}

int32_t RosterData_GetSelectedListValue(void* menu_process) {
  if (!menu_process) return 0;
  const auto& s = RosterData_GetOperationServices();
  return s.get_selected_list_value ? s.get_selected_list_value(menu_process) : 0;
}

void RosterData_ResetCustomTeam(TEAMDATA* team) {
  namespace L = player_steps_local;
  if (!team) return;
  KZLOCALIZE& localize = Util_GetLocalize();
  const char16_t* a = localize.FindString(L::kTextTeamName);
  const char16_t* c = localize.FindString(L::kTextTeamCity);
  const char16_t* d = localize.FindString(L::kTextTeamShort);
  RosterRecord_SetTeamNameTexts(team, c, d, a, a, d);
  if (STADIUMDATA* arena = team->arena.get()) {
    char16_t first[L::kArenaNameCharacters] = {};
    char16_t second[L::kArenaNameCharacters] = {};
    for (char16_t* buffer : {first, second}) {
      KZSTRINGBUFFER pipe(buffer, L::kArenaNameCharacters);
      FORMAT_ARGUMENT argument = {&c, Util_WriteArgWideText};
      FORMAT_ARGUMENT_LIST list = {0, 1, &argument};
      localize.FormatString(&pipe, L::kFormatArenaName, &list);
    }
    RosterData_SetArenaNames(arena, first, second, a);
  }
  RosterRecord_StoreTeamField(team, L::kTeamPlayerCount, 0);
  for (const KZPTR32<COACHDATA>& reference : team->staff) {
    COACHDATA* staff = reference.get();
    if (!staff || RosterRecord_ReadField(staff, COACHDATA_ROLE) != 0) continue;
    const ROSTERDATA_OPERATION_SERVICES& s = RosterData_GetOperationServices();
    const char16_t* last = s.random_last_name ? s.random_last_name(0) : nullptr;
    const char16_t* first = s.random_first_name ? s.random_first_name(0) : nullptr;
    if (last && first) RosterRecord_SetStaffNameTexts(staff, first, last);
    break;
  }
}

void RosterData_MapAddStaff(ROSTER_INDEX_MAP* map, const COACHDATA* staff) {
  namespace L = player_steps_local;
  if (!map || !staff) return;
  ROSTER_INDEX_MAP_ENTRY& people = map->entries[ROSTER_TABLE_STAFF];
  for (int32_t i = 0; i < people.used; ++i)
    if (people.records[i].get() == reinterpret_cast<const uint8_t*>(staff)) return;
  if (people.used >= people.capacity || !people.records) return;
  people.records[people.used++] = reinterpret_cast<uint8_t*>(const_cast<COACHDATA*>(staff));
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_STAFF_STATS);
  for (int16_t slot : staff->stat_slots) {
    if (slot == -1) continue;
    const void* row = slot >= 0 && slot < rows ? RosterData_GetTableRecord(ROSTER_TABLE_STAFF_STATS, slot) : nullptr;
    L::AppendOnce(&map->entries[ROSTER_TABLE_STAFF_STATS], row);
  }
}
