#include "frontend/pages/stat_splits_menu.h"

#include <string_view>
#include <type_traits>

#include "engine/localize/localize.h"
#include "engine/text/pipe.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "stats/ids/stat_ids.h"
#include "ui/menu/roster_texts.h"
#include "ui/menu/text_value.h"
#include "ui/text/game_text_parameters.h"

const STAT_SPLIT_LAYOUT_ROW STAT_SPLIT_LAYOUT[STATSPLITS_KINDS] = {
    {2, 0}, {3, 0}, {1, 1}, {0, 1}, {4, 1}, {5, 0}, {10, 0}, {9, 0}, {8, 0}, {6, 0}, {7, 0},
};

const STAT_SPLIT_TEXT_ROW STAT_SPLIT_TEXT[STATSPLITS_KINDS] = {
    {0xb8e37191u, 0x1851d920u}, {0x9df3d7f1u, 0x87e7856bu}, {0, 0xed41bc39u}, {0, 0x51763657u},
    {0, 0x4bb3181bu},           {0, 0xc5a3db5au},           {0, 0xb1c767d5u}, {0, 0xeff65d43u},
    {0, 0xde2c88e0u},           {0, 0x87bea5c1u},           {0, 0xa448fb0fu},
};

const STAT_SPLIT_COLUMN STAT_SPLIT_PLAYER_COLUMNS[STATSPLITS_PLAYER_COLUMNS] = {
    {0, Stats_SplitsGetCell},  {70, Stats_SplitsGetCell}, {71, Stats_SplitsGetCell}, {55, Stats_SplitsGetCell},
    {3, Stats_SplitsGetCell},  {4, Stats_SplitsGetCell},  {7, Stats_SplitsGetCell},  {8, Stats_SplitsGetCell},
    {1, Stats_SplitsGetCell},  {2, Stats_SplitsGetCell},  {14, Stats_SplitsGetCell}, {13, Stats_SplitsGetCell},
    {17, Stats_SplitsGetCell}, {16, Stats_SplitsGetCell}, {15, Stats_SplitsGetCell}, {18, Stats_SplitsGetCell},
    {19, Stats_SplitsGetCell}, {74, Stats_SplitsGetCell}, {75, Stats_SplitsGetCell},
};
const STAT_SPLIT_COLUMN STAT_SPLIT_TEAM_COLUMNS[STATSPLITS_TEAM_COLUMNS] = {
    {55, Stats_SplitsGetCell}, {76, Stats_SplitsGetCell}, {3, Stats_SplitsGetCell},  {4, Stats_SplitsGetCell},
    {7, Stats_SplitsGetCell},  {8, Stats_SplitsGetCell},  {1, Stats_SplitsGetCell},  {2, Stats_SplitsGetCell},
    {13, Stats_SplitsGetCell}, {14, Stats_SplitsGetCell}, {16, Stats_SplitsGetCell}, {15, Stats_SplitsGetCell},
    {18, Stats_SplitsGetCell}, {17, Stats_SplitsGetCell},
};

namespace stat_splits_menu_local {

STATSPLITS_SERVICES services = {};
STAT_SPLITS_STATE state = {};
STATSPLITSMENU_PARAMETER_HANDLER handler;

constexpr uint32_t kTokenTitle = 0x01a25b14u;
constexpr uint32_t kTokenMode = 0x54bc9cf7u;
constexpr uint32_t kTokenLabel = 0x5d627f44u;
constexpr uint32_t kTokenValue = 0x766f2c31u;
constexpr uint32_t kTextTitle = 0xa92ebfa8u;
constexpr uint32_t kTextTeamMode = 0x58bca629u;
constexpr uint32_t kTextPlayerMode = 0x82bb9a52u;
constexpr uint32_t kTextCellValue = 0xf8ad1bd0u;

int32_t InMatch() { return services.active_match && services.active_match() ? 1 : 0; }

// Teams whose type bits (the top six of the flag word) are set are special
// teams the page steps over.
bool IsSpecialTeam(const TEAMDATA* team) { return !team || (team->word496 >> 26) != 0; }

const TEAMDATA* CurrentTeam() {
  if (InMatch()) {
    auto side = state.team_index == 0 ? services.home_team : services.away_team;
    return side ? side() : nullptr;
  }
  return RosterData_GetTeam(state.team_index);
}

void Append(const SPLIT_PLAYER_LINE* player, const SPLIT_TEAM_LINE* team, int32_t kind, int32_t index) {
  if (state.row_count < STATSPLITS_MAX_ROWS) state.rows[state.row_count++] = {player, team, kind, index};
}

// The record's split lines in the layout's group order, each group after
// its separator rows (at most one while the table is empty).
template <typename BLOCK, typename LINE>
void BuildRows(BLOCK* record, LINE* (*line_at)(BLOCK*, int32_t, int32_t)) {
  state.row_count = 0;
  if (!record) return;
  for (const STAT_SPLIT_LAYOUT_ROW& group : STAT_SPLIT_LAYOUT) {
    const int32_t separators = state.row_count == 0 && group.separator > 1 ? 1 : group.separator;
    for (int32_t s = 0; s < separators; ++s) Append(nullptr, nullptr, group.kind, 0);
    for (int32_t index = 0; index < SPLIT_COLUMNS && state.row_count < STATSPLITS_MAX_ROWS; ++index) {
      const LINE* line = line_at(record, group.kind, index);
      if (!line) continue;
      if constexpr (std::is_same_v<LINE, SPLIT_TEAM_LINE>)
        Append(nullptr, line, group.kind, index);
      else
        Append(line, nullptr, group.kind, index);
    }
  }
}

// A text with one wide-text argument.
void WriteWithText(KZSTRINGBUFFER* pipe, uint32_t text_id, TEXT_VALUE* value) {
  char16_t buffer[128];
  KZSTRINGBUFFER local(buffer, 128);
  TEXT_VALUE::Write(value, &local);
  TEXT_VALUE::Release(value);
  std::u16string_view written(local.WideBuffer(), static_cast<size_t>(local.Length()));
  char16_t copy[128] = {};
  written.copy(copy, 127);
  const char16_t* text = copy;
  FORMAT_ARGUMENT entry = {&text, Util_WriteArgWideText};
  FORMAT_ARGUMENT_LIST list = {0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, text_id, &list);
}

void WriteLabel(KZSTRINGBUFFER* pipe, const STATSPLITSMENU_PARAMETER_HANDLER& handler) {
  const int32_t kind = handler.split_kind;
  if (kind < 0 || kind >= STATSPLITS_KINDS) return;
  if (kind == 0) {
    TEXT_VALUE name = RosterRecord_GetTeamNameText(RosterData_FindTeamById(handler.split_index, nullptr));
    return WriteWithText(pipe, STAT_SPLIT_TEXT[0].label, &name);
  }
  if (kind == 1) {
    TEXT_VALUE month;
    RosterData_GetMonthNameText(&month, handler.split_index);
    return WriteWithText(pipe, STAT_SPLIT_TEXT[1].label, &month);
  }
  Util_GetLocalize().FormatString(pipe, STAT_SPLIT_TEXT[kind].label, nullptr);
}

void WriteValue(KZSTRINGBUFFER* pipe, const STATSPLITSMENU_PARAMETER_HANDLER& handler) {
  float v;
  if (handler.player_record)
    v = RosterData_GetStoredStatC(handler.player_record, handler.column_stat);
  else if (handler.team_record)
    v = RosterData_GetStoredStatD(handler.team_record, handler.column_stat);
  else
    return;
  const int32_t i = Stats_SaturateToInt(v);
  FORMAT_ARGUMENT entry = {&i, Util_WriteArgInt32};
  FORMAT_ARGUMENT_LIST list = {0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, kTextCellValue, &list);
}

void BuildCurrent() {
  if (state.mode == 1)
    Stats_SplitsBuildTeamRows(state.team);
  else
    Stats_SplitsBuildPlayerRows(state.player);
}

// The team step: home and away in a match, else the roster's team table
// wrapping past special teams (a table of special teams only stays put).
void StepTeam(int32_t step) {
  if (InMatch()) {
    state.team_index ^= 1;
  } else {
    const int32_t n = RosterData_GetTeamCount();
    if (n <= 0) return;
    int32_t i = ((state.team_index % n) + n) % n;
    for (int32_t tries = 0; tries < n; ++tries) {
      i = ((i + step) % n + n) % n;
      if (!IsSpecialTeam(RosterData_GetTeam(i))) break;
    }
    state.team_index = i;
  }
  state.team = CurrentTeam();
  if (state.mode == 1)
    Stats_SplitsBuildTeamRows(state.team);
  else
    Stats_SplitsBuildPlayerRows(state.team ? RosterRecord_GetFirstPlayer(state.team) : nullptr);
}

// The player before the current one in the team's list, the last when he
// is the first (or not listed).
const PLAYERDATA* PreviousPlayer(const TEAMDATA* team, const PLAYERDATA* player) {
  const PLAYERDATA* previous = nullptr;
  const PLAYERDATA* last = nullptr;
  for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p)) {
    if (p == player && previous) return previous;
    previous = last = p;
  }
  return last;
}

}  // namespace stat_splits_menu_local
namespace SSM = stat_splits_menu_local;

intptr_t STATSPLITSMENU_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                 const char16_t** cursor) {
  if (cursor && *cursor) WriteToken(pipe, Util_ReadTokenNameHash(cursor));
  return 0;
}

void STATSPLITSMENU_PARAMETER_HANDLER::WriteToken(KZSTRINGBUFFER* pipe, uint32_t token) const {
  switch (token) {
    case SSM::kTokenTitle:
      return Util_GetLocalize().FormatString(pipe, SSM::kTextTitle, nullptr);
    case SSM::kTokenMode:
      return Util_GetLocalize().FormatString(pipe, SSM::state.mode == 1 ? SSM::kTextTeamMode : SSM::kTextPlayerMode,
                                             nullptr);
    case SSM::kTokenLabel:
      return SSM::WriteLabel(pipe, *this);
    case SSM::kTokenValue:
      return SSM::WriteValue(pipe, *this);
    default:
      return;
  }
}

STATSPLITSMENU_PARAMETER_HANDLER* Stats_SplitsGetParameterHandler() { return &SSM::handler; }
const STAT_SPLITS_STATE& Stats_SplitsGetState() { return SSM::state; }
void Stats_SplitsSetServices(const STATSPLITS_SERVICES* services) {
  SSM::services = services ? *services : STATSPLITS_SERVICES{};
}

void Stats_SplitsBuildPlayerRows(const PLAYERDATA* player) {
  SSM::state.player = player;
  SSM::state.mode = 0;
  SSM::state.player_record = player ? RosterData_FindPlayerSplits(player) : nullptr;
  SSM::BuildRows(SSM::state.player_record, &RosterData_GetPlayerSplitLineAt);
}

void Stats_SplitsBuildTeamRows(const TEAMDATA* team) {
  SSM::state.team = team;
  SSM::state.mode = 1;
  SSM::state.team_record = team ? RosterData_FindTeamSplits(team) : nullptr;
  SSM::BuildRows(SSM::state.team_record, &RosterData_GetTeamSplitLineAt);
}

uint32_t Stats_SplitsGetCell(int32_t column_stat, int32_t row) {
  STATSPLITSMENU_PARAMETER_HANDLER& h = SSM::handler;
  h.column_stat = column_stat;
  if (row < 0 || row >= SSM::state.row_count) return 0;
  const STAT_SPLIT_ROW& r = SSM::state.rows[row];
  if (r.player || r.team) {
    h.player_record = r.player;
    h.team_record = r.team;
    h.split_kind = r.kind;
    h.split_index = r.index;
    return column_stat == 0 ? h.label_text : h.value_text;
  }
  // A separator: the label column shows the next group's header.
  if (column_stat != 0 || row + 1 >= SSM::state.row_count) return 0;
  const int32_t next = SSM::state.rows[row + 1].kind;
  return next >= 0 && next < STATSPLITS_KINDS ? STAT_SPLIT_TEXT[next].header : 0;
}

int32_t Stats_SplitsGetRowCount() { return SSM::state.row_count; }

void Stats_SplitsActivate(MENU_PROCESS*) {
  SSM::state = {};
  if (!SSM::handler.IsLinked()) SSM::handler.LinkFront(GameText_GetParameterList());
  SSM::state.team = SSM::CurrentTeam();
  Stats_SplitsBuildTeamRows(SSM::state.team);
}

void Stats_SplitsDeactivate(MENU_PROCESS*) {
  SSM::handler.Unlink();
  SSM::state = {};
}

void Stats_SplitsAcquireSchedule(MENU_PROCESS*) {
  if (RosterData_HasSchedule()) return;
  SCHEDULE* schedule = SSM::services.season_schedule ? SSM::services.season_schedule() : nullptr;
  if (!schedule) return;
  RosterData_SetSchedule(schedule);
  SSM::state.owns_schedule = 1;
}

void Stats_SplitsReleaseSchedule(MENU_PROCESS*) {
  if (!SSM::state.owns_schedule) return;
  RosterData_ClearSchedule(RosterData_GetSchedule());
  SSM::state.owns_schedule = 0;
}

void Stats_SplitsRefresh(MENU_PROCESS*) { SSM::BuildCurrent(); }

void Stats_SplitsToggleMode(MENU_PROCESS*) {
  if (SSM::state.mode == 1) {
    Stats_SplitsBuildPlayerRows(SSM::state.team ? RosterRecord_GetFirstPlayer(SSM::state.team) : nullptr);
  } else {
    SSM::state.team_index = 0;
    SSM::state.team = SSM::CurrentTeam();
    Stats_SplitsBuildTeamRows(SSM::state.team);
  }
}

void Stats_SplitsNextTeam(MENU_PROCESS*) { SSM::StepTeam(1); }
void Stats_SplitsPreviousTeam(MENU_PROCESS*) { SSM::StepTeam(-1); }

void Stats_SplitsNextEntry(MENU_PROCESS* process) {
  if (SSM::state.mode == 1) return Stats_SplitsNextTeam(process);
  const TEAMDATA* team = SSM::state.team;
  if (!team) return;
  PLAYERDATA* next = SSM::state.player ? RosterRecord_GetNextPlayer(team, SSM::state.player) : nullptr;
  Stats_SplitsBuildPlayerRows(next ? next : RosterRecord_GetFirstPlayer(team));
}

void Stats_SplitsPreviousPlayer(MENU_PROCESS*) {
  if (!SSM::state.team) return;
  Stats_SplitsBuildPlayerRows(SSM::PreviousPlayer(SSM::state.team, SSM::state.player));
}

void Stats_SplitsPreviousEntry(MENU_PROCESS* process) {
  if (SSM::state.mode == 1) return Stats_SplitsPreviousTeam(process);
  Stats_SplitsPreviousPlayer(process);
}

const MENU_EVENT Stats_SplitsMenuEvents[] = {
    {1, MENU_CALLS<&Stats_SplitsActivate>},       {2, MENU_CALLS<&Stats_SplitsDeactivate>},     {4, MENU_CALLS<&Stats_SplitsAcquireSchedule>},
    {5, MENU_CALLS<&Stats_SplitsReleaseSchedule>}, {6, MENU_CALLS<&Stats_SplitsRefresh>},        {14, MENU_CALLS<&Stats_SplitsToggleMode>},
    {15, MENU_CALLS<&Stats_SplitsToggleMode>},     {16, MENU_CALLS<&Stats_SplitsNextTeam>},      {17, MENU_CALLS<&Stats_SplitsPreviousTeam>},
    {21, MENU_CALLS<&Stats_SplitsNextEntry>},      {22, MENU_CALLS<&Stats_SplitsPreviousEntry>}, {0, nullptr},
};

void Stats_InitMenus() {
  SSM::handler.Unlink();
  SSM::state = {};
}
