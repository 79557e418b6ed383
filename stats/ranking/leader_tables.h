// The league's stat leaders: forty tables, one per leader category, each
// with nine group slots (0 the league, 1 and 2 the conferences, 3..8 the
// divisions) holding a player list of 20 entries for each of the nine
// scope choices and a team list of 30 entries for each choice but 2 (no
// team has a career scope). A list entry is 32 bits: the value packed at
// the precision the stat is shown with in bits 12..31 (signed), the
// roster index + 1 in bits 0..11 (0 an empty entry); lists are best first.
//
// The tables fill in the spare time of each frame: the driver steps the
// table in work until the frame's budget is spent, and every step resumes
// from the cursors the table keeps. A screen that needs one table now
// finishes it (the three cheap choices only). Lookups answer only from
// readable lists and refuse while a reset waits; every index a script or
// screen supplies is checked (0 or null outside its range).
//
// Also the small sorted lists behind the per-team and per-game ranks and
// the script query record. Main thread only: the tables are process-wide.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t STATS_RANKING_TABLE_COUNT = 40;
constexpr int32_t STATS_RANKING_GROUP_COUNT = 9;
constexpr int32_t STATS_RANKING_SLOT_COUNT = 9;  // the scope choices
constexpr int32_t STATS_RANKING_PLAYER_ENTRIES = 20;
constexpr int32_t STATS_RANKING_TEAM_LISTS = 8;  // every choice but 2
constexpr int32_t STATS_RANKING_TEAM_ENTRIES = 30;

struct STAT_RANKING_GROUP {
  int32_t state;  // 2 once filled
  int32_t players[STATS_RANKING_SLOT_COUNT][STATS_RANKING_PLAYER_ENTRIES];
  int32_t teams[STATS_RANKING_TEAM_LISTS][STATS_RANKING_TEAM_ENTRIES];
};
struct STAT_RANKING_TABLE {
  STAT_RANKING_GROUP groups[STATS_RANKING_GROUP_COUNT];
  int32_t state;           // 0 not started, 1 being filled, 2 complete
  int32_t team_cursor;     // league slots finished
  int32_t player_cursor;   // players of the current team finished
  int32_t slot_cursor;     // choices finished for the current team pass or player
  int32_t team_pass_done;  // the current team's own values are ranked
};
// Null outside 0..39.
STAT_RANKING_TABLE* Stats_GetRankingTable(int32_t table);

// The work state the resets, the driver and the budget test share.
struct STAT_RANKING_DRIVER {
  int32_t state;          // 0 idle, 1 working through the tables, 2 all complete
  int32_t table;          // the table in work
  uint64_t frame_start;   // timer ticks: this frame's start, or the last reset
  float elapsed;          // seconds of the previous frame
  float budget;           // seconds this frame may spend
  int32_t work;           // units done this frame
  int32_t cleared_this_frame;
  int32_t hold;             // no work; resets only wait
  int32_t reset_requested;  // a reset waits for the hold to end
};
const STAT_RANKING_DRIVER& Stats_GetRankingDriver();
// Ending the hold runs a reset that waited for it.
void Stats_SetLeaderTablesHold(int32_t hold);
// The units already done this frame (the driver clears them each frame);
// with the presentation blocked the budget is 500 units.
void Stats_SetRankingWork(int32_t units);
// For tests: the driver's state and table (only a process start leaves it idle).
void Stats_SetRankingDriverState(int32_t state, int32_t table);

// What the budget test and the driver need of the replay capture, the
// presentation and the frame pacer; the shell fills it. Empty entries:
// no capture, not blocked, interval 1, period 1/60 s.
struct STATS_LEADER_SERVICES {
  int32_t (*has_capture_list)();
  int32_t (*is_capture_stream_open)();
  int32_t (*is_presentation_blocked)();
  int32_t (*frame_interval)();
  float (*frame_period)();
};
void Stats_SetLeaderServices(const STATS_LEADER_SERVICES* services);
const STATS_LEADER_SERVICES& Stats_GetLeaderServices();

// ------------------------------------------------------------ resets and the driver

// The module start-up: every table cleared, the driver at table 0.
void Stats_ResetLeaderTables();
// The match screen's entry: the same once per frame (a hold makes it wait).
void Stats_EnsureLeaderTables();
// Once per frame (the match update and the loading screens): the spare
// time of the frame goes to the table in work, then the next.
void Stats_UpdateRankingTables();
// Fills choices 0..2 of the table now; nothing outside 0..39.
void Stats_FinishRankingTable(int32_t table);
// One resumable step over table a's teams and players for choices
// 0..last_slot, stopping when the budget is spent.
void Stats_StepRankingTable(STAT_RANKING_TABLE* table, int32_t a, int32_t last_slot);
int32_t Stats_IsLeaderWorkBudgetSpent();

// ------------------------------------------------------------ lists and ranks

// One entry into a best-first list of capacity n by category c's rule; a
// record already listed, a null record or a category outside 0..39 leaves
// the list as it is, and so does a team value of exactly 0 in a category
// where higher is better. Equal values go after the ones listed.
void Stats_InsertRankedPlayer(int32_t* list, int32_t n, const PLAYERDATA* player, float value, int32_t category);
void Stats_InsertRankedTeam(int32_t* list, int32_t n, const TEAMDATA* team, float value, int32_t category);
// Place 1.. of the record's entry among the first n (ties share the place
// of the first of them), 0 when absent.
int32_t Stats_GetEntryRank(const int32_t* list, int32_t n, const PLAYERDATA* player);
int32_t Stats_GetTeamEntryRank(const int32_t* list, int32_t n, const TEAMDATA* team);
// The team's player at position k (0-based) in category c over scope s.
PLAYERDATA* Stats_GetTeamLeader(int32_t k, const TEAMDATA* team, int32_t category, int32_t scope);
int32_t Stats_GetPlayerTeamRank(const PLAYERDATA* player, const TEAMDATA* team, int32_t category, int32_t scope);
// Among both set-up teams' players in the running game.
int32_t Stats_GetPlayerGameRank(const PLAYERDATA* player, int32_t category);
// The league team with the most games played this season (first of equals);
// null when no team has played.
TEAMDATA* Stats_FindTeamWithMostGames();

// What scripts ask: kind 0 the running game (a player's place, or 1 when a
// team is at least level with its opponent, else 2), 1 a player's place in
// his team, 2..4 the place in the division, conference, league leader
// table. The scope choice 0..9 is 0, 19, 21, 24, 33, 35, 36, 37, 12, 14.
struct StatQuery {
  const TEAMDATA* team;
  const PLAYERDATA* player;
  int32_t kind;
  int32_t category;
  int32_t scope_choice;
};
int32_t Stats_EvaluateStatQuery(const StatQuery* query);

// ------------------------------------------------------------ leader table lookups

int32_t Stats_GetCategoryStat(int32_t category);
// The first category of the stat (alias resolved), else 0.
int32_t Stats_FindCategoryOfStat(int32_t stat_id);
int32_t Stats_GetScopeChoice(int32_t choice);
int32_t Stats_FindScopeChoice(int32_t scope);
// Null for a group outside 0..8; choices outside 1..8 give list 0.
const int32_t* Stats_GetPlayerLeaderList(const STAT_RANKING_GROUP* group, int32_t choice);
// Null for choice 2 or a choice outside 0..8.
const int32_t* Stats_GetTeamLeaderList(const STAT_RANKING_GROUP* group, int32_t choice);
int32_t Stats_GetPlayerRankInGroup(int32_t category, int32_t group, int32_t choice, const PLAYERDATA* player);
int32_t Stats_GetTeamRankInGroup(int32_t category, int32_t group, int32_t choice, const TEAMDATA* team);
// Mode 0 the league, 1 the conference, 2 the division of the record's team;
// only from a complete table with no reset waiting.
int32_t Stats_GetPlayerLeagueRank(const PLAYERDATA* player, int32_t mode, int32_t category, int32_t choice);
int32_t Stats_GetTeamLeagueRank(const TEAMDATA* team, int32_t mode, int32_t category, int32_t choice);
int32_t Stats_GetLeagueRank(const void* subject, int32_t in_match, int32_t mode, int32_t choice, int32_t category,
                            int32_t is_player);
PLAYERDATA* Stats_GetPlayerAtRank(int32_t place, int32_t group, int32_t category, int32_t choice);
TEAMDATA* Stats_GetTeamAtRank(int32_t place, int32_t group, int32_t category, int32_t choice);
int32_t Stats_IsTeamRankShared(const TEAMDATA* team, int32_t group, int32_t category, int32_t choice);
int32_t Stats_HasPlayerLeaders(int32_t group, int32_t category, int32_t choice);
// The group of the home or away team holding the object, for the mode.
int32_t Stats_GetTeamGroupOfObject(int32_t* out_group, const void* object, int32_t mode);
int32_t Stats_IsLeaderPlace(int32_t place);

// ------------------------------------------------------------ the presentation's rankings

// A ranking as the presentation addresses it: a stat's ranking column (its
// leader category, Stats_FindCategoryOfStat), a scope (Stats_FindScopeChoice
// gives its table index) and a kind, 0 players or 1 teams, over the whole
// league.
constexpr int32_t STATS_RANK_PLAYERS = 0;
constexpr int32_t STATS_RANK_TEAMS = 1;
// The record at place 1..20, null for an empty place, any other place, a
// column outside 0..39 or another kind.
const void* Stats_GetRankedRecord(int32_t rank, int32_t column, int32_t scope, int32_t kind);
// The record's league place in that ranking, 0 when unranked or out of range.
int32_t Stats_GetRankPlace(const void* record, int32_t kind, int32_t column, int32_t scope_index);
