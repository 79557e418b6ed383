#include "league/game_mode/career/stat_sheet.h"

#include "engine/localize/localize.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"

namespace stat_sheet_local {

GAMEMODE_STAT_SHEET_SERVICES services = {};
int32_t update_rate = 60;

constexpr uint32_t kNumberText = 0x3E7D1E37u;
constexpr uint32_t kTeamNameText = 0x7F604D90u;
constexpr uint32_t kTeamIdText = 0x2689508Au;
constexpr uint32_t kLabelText = 0x0DE17737u;
constexpr int32_t kGamesStat = 70;

// What a token writes.
enum OUTPUT : int32_t { NUMBER, FRACTION, PER_GAME, TEAM_LABEL, GAMES };

struct TOKEN {
  uint32_t hash;
  OUTPUT output;
  int32_t stat;         // -1 none
  int32_t second_stat;  // added to stat before dividing; -1 none
};

constexpr TOKEN kTokens[] = {
    {0x16681DEFu, NUMBER, 114, -1},   {0x1BE7CD83u, FRACTION, 110, -1}, {0x629B191Cu, NUMBER, 117, -1},
    {0x6CFD5A26u, FRACTION, 112, -1}, {0x7E0165BAu, PER_GAME, 13, -1},  {0x85A9F8D4u, NUMBER, 123, -1},
    {0x9C6C26FCu, FRACTION, 109, -1}, {0xAEF75D23u, PER_GAME, 13, 14},  {0xBA4BBA9Du, TEAM_LABEL, -1, -1},
    {0xD2847313u, NUMBER, 122, -1},   {0xF46A500Du, GAMES, -1, -1},
};
static_assert(sizeof(kTokens) / sizeof(kTokens[0]) == 11, "eleven stat sheet tokens");

// Text ids of the row kinds beyond the two team kinds; 0 shows nothing.
constexpr uint32_t kRowKindTexts[] = {0, 0, 0xC95CB91Du, 0xBCD7D088u, 0xE9EC8479u, 0x02E3E727u};
constexpr int32_t kRowKindCount = static_cast<int32_t>(sizeof(kRowKindTexts) / sizeof(kRowKindTexts[0]));
static_assert(kRowKindCount == 6, "row kinds 0..5");

void Format(KZSTRINGBUFFER* pipe, uint32_t text, const void* value, FORMAT_ARG_WRITER writer) {
  FORMAT_ARGUMENT argument = {value, writer};
  FORMAT_ARGUMENT_LIST list = {0, 1, &argument};
  Util_GetLocalize().FormatString(pipe, text, &list);
}

void FormatNumber(KZSTRINGBUFFER* pipe, float value) { Format(pipe, kNumberText, &value, Util_WriteArgFloat); }

void FormatTeamLabel(KZSTRINGBUFFER* pipe, const GAMEMODE_STAT_SHEET_ROW* row) {
  if (row->kind == 0) {
    const TEAMDATA* team = RosterData_FindTeamById(row->team_id, nullptr);
    const char16_t* name = team && team->name.get() ? team->name.get() : u"";
    Format(pipe, kTeamNameText, &name, Util_WriteArgWideText);  // the writer takes the text's address
  } else if (row->kind == 1) {
    Format(pipe, kTeamIdText, &row->team_id, Util_WriteArgInt32);
  } else if (row->kind > 1 && row->kind < kRowKindCount && kRowKindTexts[row->kind] != 0) {
    Format(pipe, kLabelText, &kRowKindTexts[row->kind], KZLOCALIZE::WriteTextArgument);
  }
}

}  // namespace stat_sheet_local

void GameMode_SetStatSheetServices(const GAMEMODE_STAT_SHEET_SERVICES* services) {
  stat_sheet_local::services = services ? *services : GAMEMODE_STAT_SHEET_SERVICES{};
}
const GAMEMODE_STAT_SHEET_SERVICES& GameMode_GetStatSheetServices() { return stat_sheet_local::services; }

void GameMode_ResetUpdateRate() { stat_sheet_local::update_rate = 60; }

void GameMode_RefreshUpdateRate() {
  const auto& s = stat_sheet_local::services;
  stat_sheet_local::update_rate = s.is_half_rate && s.is_half_rate() ? 30 : 60;
}

int32_t GameMode_GetUpdateRate() { return stat_sheet_local::update_rate; }

int32_t GameMode_PostTimedMessage(uint8_t kind, uint8_t category, uint8_t slot, int32_t subject_id, uint8_t stat,
                                  uint8_t style, uint8_t value, uint8_t duration, int32_t flag) {
  const auto& s = stat_sheet_local::services;
  if (!s.is_notice_list_enabled || !s.is_notice_list_enabled() || !s.post_timed_notice) return 0;
  const int32_t subject_kind = s.subject_kind ? s.subject_kind(subject_id) : -1;
  auto* lookup = subject_kind < 2 ? s.subject_object : s.subject_value;
  void* subject = lookup ? lookup(subject_id) : nullptr;
  return s.post_timed_notice(kind, category, slot, subject, stat, style, static_cast<float>(value), duration, flag);
}

int32_t GameMode_ExpireTimedMessages(int32_t time) {
  const auto& s = stat_sheet_local::services;
  // Without the list nothing is queued: the answer of a disabled list.
  return s.expire_timed_notices ? s.expire_timed_notices(time, nullptr, 0x7FFFFFFF) : time;
}

float RosterData_GetRowStat(const GAMEMODE_STAT_SHEET_ROW* row, int32_t index) {
  if (!row) return 0.0f;
  if (row->season_line && RosterData_GetTeamSeasonLineTeamId(row->season_line) == row->team_id)
    return RosterData_GetStoredStatB(row->season_line, index);
  if (row->split && row->split->team && row->split->team->team_id == row->team_id)
    return RosterData_GetTeamSplitStat(row->split->team, row->split->row, row->split->column, index);
  return 0.0f;
}

int32_t GameMode_ExpandStatSheetToken(KZSTRINGBUFFER* pipe, const GAMEMODE_STAT_SHEET_ROW* row,
                                      const char16_t* token) {
  namespace L = stat_sheet_local;
  if (!pipe || !row || !token) return 0;
  const char16_t* cursor = token;
  const uint32_t hash = Util_ReadTokenNameHash(&cursor);
  const L::TOKEN* entry = nullptr;
  for (const L::TOKEN& t : L::kTokens)
    if (t.hash == hash) entry = &t;
  if (!entry) return 0;
  switch (entry->output) {
    case L::NUMBER: L::FormatNumber(pipe, RosterData_GetRowStat(row, entry->stat)); break;
    case L::FRACTION:
      if (L::services.format_fraction) L::services.format_fraction(pipe, RosterData_GetRowStat(row, entry->stat));
      break;
    case L::PER_GAME: {
      float total = RosterData_GetRowStat(row, entry->stat);
      if (entry->second_stat >= 0) total += RosterData_GetRowStat(row, entry->second_stat);
      const float games = RosterData_GetRowStat(row, L::kGamesStat);
      L::FormatNumber(pipe, games != 0.0f ? total / games : total);
      break;
    }
    case L::TEAM_LABEL: L::FormatTeamLabel(pipe, row); break;
    case L::GAMES: {
      const int32_t games = static_cast<int32_t>(RosterData_GetRowStat(row, L::kGamesStat));
      L::Format(pipe, L::kLabelText, &games, Util_WriteArgInt32);
      break;
    }
  }
  return 1;
}
