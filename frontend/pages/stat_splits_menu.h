// The stat-splits page: one player's or one team's season stats broken
// down by split (against each opponent, by month, and nine single splits),
// read from the schedule's split records. The page holds up to 64 rows in
// the layout's group order, with a separator row before the groups that
// ask for one; cells are texts whose tokens the page's parameter handler
// expands. The user steps through teams and through the players of the
// current team (or the teams, in team mode); all steps wrap. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "league/season/split_stats.h"
#include "ui/menu/menu_process.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t STATSPLITS_MAX_ROWS = 64;
constexpr int32_t STATSPLITS_KINDS = 11;
constexpr uint32_t STATSPLITS_NAMESPACE = 0x2debf3abu;
constexpr uint32_t STATSPLITS_VALUE_TEXT = 0x47d83adcu;
constexpr uint32_t STATSPLITS_LABEL_TEXT = 0x7d123c6du;

struct STAT_SPLIT_LAYOUT_ROW {
  int32_t kind;
  int32_t separator;  // 1: one separator row before the group
};
extern const STAT_SPLIT_LAYOUT_ROW STAT_SPLIT_LAYOUT[STATSPLITS_KINDS];
struct STAT_SPLIT_TEXT_ROW {
  uint32_t header;  // 0: the group has no header
  uint32_t label;
};
extern const STAT_SPLIT_TEXT_ROW STAT_SPLIT_TEXT[STATSPLITS_KINDS];

// A row; one with neither record is a separator.
struct STAT_SPLIT_ROW {
  const SPLIT_PLAYER_LINE* player;
  const SPLIT_TEAM_LINE* team;
  int32_t kind;
  int32_t index;
};

struct STAT_SPLITS_STATE {
  int32_t mode;        // 0 player mode, 1 team mode
  int32_t team_index;  // the roster's team table, or 0 home / 1 away in a match
  const PLAYERDATA* player;
  const TEAMDATA* team;
  PLAYER_SPLITS* player_record;
  TEAM_SPLITS* team_record;
  STAT_SPLIT_ROW rows[STATSPLITS_MAX_ROWS];
  int32_t row_count;
  int32_t owns_schedule;  // the page set the league's schedule itself
};
const STAT_SPLITS_STATE& Stats_SplitsGetState();

// The cell's parameters, set by Stats_SplitsGetCell before its text is shown.
class STATSPLITSMENU_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  STATSPLITSMENU_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(STATSPLITS_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
  // One of the four tokens by its name hash; any other writes nothing.
  void WriteToken(KZSTRINGBUFFER* pipe, uint32_t token) const;

  int32_t split_kind = 0;
  int32_t split_index = 0;
  const SPLIT_PLAYER_LINE* player_record = nullptr;
  const SPLIT_TEAM_LINE* team_record = nullptr;
  int32_t column_stat = 0;
  uint32_t value_text = STATSPLITS_VALUE_TEXT;
  uint32_t label_text = STATSPLITS_LABEL_TEXT;
};
STATSPLITSMENU_PARAMETER_HANDLER* Stats_SplitsGetParameterHandler();

// A column of the table: its stat (0 the label column) and cell callback.
struct STAT_SPLIT_COLUMN {
  int32_t stat_id;
  uint32_t (*cell)(int32_t column_stat, int32_t row);
};
constexpr int32_t STATSPLITS_PLAYER_COLUMNS = 19;
constexpr int32_t STATSPLITS_TEAM_COLUMNS = 14;
extern const STAT_SPLIT_COLUMN STAT_SPLIT_PLAYER_COLUMNS[STATSPLITS_PLAYER_COLUMNS];
extern const STAT_SPLIT_COLUMN STAT_SPLIT_TEAM_COLUMNS[STATSPLITS_TEAM_COLUMNS];

// What the page needs of the match and the league mode: whether a match
// runs and its home and away teams, and the league mode's own season
// schedule. The shell fills it; an empty entry answers no match, no team
// or no schedule.
struct STATSPLITS_SERVICES {
  int32_t (*active_match)();
  TEAMDATA* (*home_team)();
  TEAMDATA* (*away_team)();
  SCHEDULE* (*season_schedule)();
};
void Stats_SplitsSetServices(const STATSPLITS_SERVICES* services);

void Stats_SplitsBuildPlayerRows(const PLAYERDATA* player);
void Stats_SplitsBuildTeamRows(const TEAMDATA* team);
// The text id of a cell (0 for none), with the handler prepared for it.
uint32_t Stats_SplitsGetCell(int32_t column_stat, int32_t row);
int32_t Stats_SplitsGetRowCount();

// The menu's handlers.
void Stats_SplitsActivate(MENU_PROCESS* process);
void Stats_SplitsDeactivate(MENU_PROCESS* process);
void Stats_SplitsAcquireSchedule(MENU_PROCESS* process);
void Stats_SplitsReleaseSchedule(MENU_PROCESS* process);
void Stats_SplitsRefresh(MENU_PROCESS* process);
void Stats_SplitsToggleMode(MENU_PROCESS* process);
void Stats_SplitsNextTeam(MENU_PROCESS* process);
void Stats_SplitsPreviousTeam(MENU_PROCESS* process);
void Stats_SplitsNextEntry(MENU_PROCESS* process);
void Stats_SplitsPreviousEntry(MENU_PROCESS* process);
void Stats_SplitsPreviousPlayer(MENU_PROCESS* process);
extern const MENU_EVENT Stats_SplitsMenuEvents[];

// The stat menus' start-up: the page starts cleared, its handler unlinked.
void Stats_InitMenus();
