// The league header: what kind of league runs (mode 0 none, 1 franchise,
// 2 playoffs bracket, 3 career, 4 historic roster), its season index,
// phase (14 the playoffs) and career stage, the league date, the 82 team
// slots and the 14 league single-game records; beside it the league option
// word, the two team cursors of the team-selection screens and the
// schedule capacity record. Modes 0 and 4 map slots straight to roster
// indices; modes 1-3 go through the slot table.
//
// Every header and option setter does nothing while the roster is
// write-locked and sets no modified mark; team-row writes go through the
// record guard. Lookups answer null (teams), 0x7fff (slot of a null team)
// or 16 (seed of a null team); slots above 81 (modes 1-3), above 32766 or
// holding 0xffff have no team. The header is saved as a 364-byte block;
// the loader refuses a block with a mode above 4 or more than 82 teams and
// then leaves the league as it was. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct TEAMDATA;
struct PLAYERDATA;
struct SCHEDULE_GAME;

constexpr int32_t LEAGUE_HEADER_SLOTS = 82;
constexpr int32_t LEAGUE_HEADER_RECORDS = 14;
constexpr int32_t LEAGUE_HEADER_SAVE_SIZE = 364;
constexpr uint16_t LEAGUE_HEADER_EMPTY_SLOT = 0xFFFF;
constexpr int32_t LEAGUE_HEADER_NO_SLOT = 0x7FFF;
constexpr int32_t LEAGUE_HEADER_NO_SEED = 16;
constexpr int32_t LEAGUE_HEADER_PLAYOFF_PHASE = 14;
// The fixed league of the franchise and career modes.
constexpr int32_t GAMEMODE_LEAGUE_SIZE = 30;

struct LEAGUE_RECORD_ENTRY {
  uint32_t holder;  // 16-bit unique id of the holder (PLAYERDATA +282)
  int32_t value;
  uint32_t detail;  // LEAGUE_DATE of the game
};
static_assert(sizeof(LEAGUE_RECORD_ENTRY) == 12, "league record entry");

struct LEAGUE_HEADER {
  // bit 0 reserved; 1-7 team count; 8-13 season index; 14-16 mode;
  // 17-20 season phase; 21-23 career stage.
  uint32_t flags;
  uint32_t league_date;
  uint16_t slots[LEAGUE_HEADER_SLOTS];
  LEAGUE_RECORD_ENTRY records[LEAGUE_HEADER_RECORDS];
};
static_assert(offsetof(LEAGUE_HEADER, slots) == 8 && offsetof(LEAGUE_HEADER, records) == 172, "league header layout");
static_assert(sizeof(LEAGUE_HEADER) == 340, "league header");

// Counts of the records of 32, 32, 360, 964 and 1,348 bytes the season
// store after the schedule is sized for.
struct SCHEDULE_CAPACITY {
  int32_t counts[5];
};
static_assert(sizeof(SCHEDULE_CAPACITY) == 20, "schedule capacity");

// ------------------------------------------------- handed-down services

// What the header asks of the layers above the league, filled by the shell
// at start-up. A null entry answers as a world without that service: no
// online game or franchise, no franchise user team, no text or UI handler
// to link, no activity report, no user record team, no song playable, and
// match state 2 (nothing to record).
struct LEAGUE_HEADER_SERVICES {
  int32_t (*get_match_state)();
  int32_t (*is_online_game_in_progress)();
  // Roster index of the user's team in the online franchise.
  int32_t (*get_online_franchise_team)();
  // The online franchise's count for the third capacity entry.
  int32_t (*get_online_franchise_capacity)();
  TEAMDATA* (*get_franchise_user_team)();
  void (*set_franchise_user_team)(TEAMDATA* team);
  void (*link_parameter_handler)();
  void (*unlink_parameter_handler)();
  void (*link_event_handler)();
  void (*unlink_event_handler)();
  void (*set_activity_kind)(int32_t kind);
  TEAMDATA* (*get_user_record_team)();
  int32_t (*get_mode_song)();
  int32_t (*is_song_valid)(int32_t song);
  int32_t (*get_local_option_a)();
};
void GameMode_SetLeagueHeaderServices(const LEAGUE_HEADER_SERVICES* services);
const LEAGUE_HEADER_SERVICES& GameMode_GetLeagueHeaderServices();

// Steps owned by later league code: the mode packages, the career state's
// end-of-match step, the in-season mark and the finished-match recorder.
// Null entries do nothing; load and unload default to
// GameMode_LoadModeResources and GameMode_UnloadModeResources, the
// in-season mark to GameMode_MarkLeagueInSeason and the recorder to
// GameMode_RecordFinishedMatch.
struct LEAGUE_HEADER_STEPS {
  void (*load_mode_resources)(int32_t flag);
  void (*unload_mode_resources)();
  void (*career_match_ended)();
  void (*mark_league_in_season)();
  void (*record_finished_match)();
};
// Null restores the defaults.
void GameMode_SetLeagueHeaderSteps(const LEAGUE_HEADER_STEPS* steps);
const LEAGUE_HEADER_STEPS& GameMode_GetLeagueHeaderSteps();

// ------------------------------------------------------------ header fields

LEAGUE_HEADER* GameMode_GetLeagueHeader();
int32_t GameMode_GetLeagueMode();
int32_t GameMode_IsLeagueActive();
// Mode 0 first leaves the current mode (handlers unlinked, packages
// unloaded, league reset); mode 2 forces phase 14.
void GameMode_SetLeagueMode(int32_t mode);
int32_t GameMode_GetSeasonPhase();
void GameMode_SetSeasonPhase(int32_t phase);
// 4 during an online game; the stored stage is unchanged by it.
int32_t GameMode_GetCareerStage();
void GameMode_SetCareerStage(int32_t stage);
int32_t GameMode_GetSeasonIndex();
void GameMode_SetSeasonIndex(int32_t index);
// Modes 0 and 4: the roster's team count.
int32_t GameMode_GetLeagueTeamCount();
void GameMode_SetLeagueTeamCount(int32_t count);
uint32_t GameMode_GetLeagueDate();
void GameMode_SetLeagueDate(uint32_t date);
// 0xffff outside 0..81.
uint16_t GameMode_GetTeamSlotEntry(int32_t slot);
// Nothing outside 0..81.
void GameMode_SetTeamSlotEntry(int32_t slot, uint16_t value);
LEAGUE_RECORD_ENTRY* GameMode_GetLeagueRecords();

// ------------------------------------------------------------ league options

int32_t GameMode_GetLeagueOption0();
int32_t GameMode_GetLeagueOption1();
int32_t GameMode_GetLeagueOption2();
// Bit 0 := value, bit 1 := value and flag.
void GameMode_SetLeagueOptions01(int32_t value, int32_t flag);
// Bit 2, written even under the write lock.
void GameMode_SetLeagueOption(int32_t value);
// Reads and clears the one-shot option 3.
int32_t GameMode_TakeLeagueOption3();
uint32_t GameMode_GetLeagueOptions();

// ------------------------------------------------------------ teams and slots

TEAMDATA* GameMode_GetTeamBySlot(int32_t slot);
int32_t GameMode_GetTeamSlot(const TEAMDATA* team);
// Also grows (team) or cuts (null) the team count and stores the slot in
// the team's row.
void GameMode_SetTeamSlot(int32_t slot, TEAMDATA* team);
int32_t GameMode_GetLeagueSize();
// The league's team slots: the header's team count in mode 2 (a playoff
// bracket), else 30.
int32_t GameMode_GetBracketTeamCount();
// Slot + 1 or - 1 over the fixed 30-team league.
TEAMDATA* GameMode_GetNextLeagueTeam(const TEAMDATA* team);
TEAMDATA* GameMode_GetPrevLeagueTeam(const TEAMDATA* team);
int32_t GameMode_GetTeamDivision(const TEAMDATA* team);
int32_t GameMode_CountDivisionTeams(int32_t division);
TEAMDATA* GameMode_GetDivisionTeam(int32_t division, int32_t n);
int32_t GameMode_GetPlayoffSeed(const TEAMDATA* team);
void GameMode_SetPlayoffSeed(TEAMDATA* team, int32_t seed);
void GameMode_ClearPlayoffSeeds();
TEAMDATA* GameMode_FindTeamBySeed(int32_t conference, int32_t seed);
// Seed positions 0..15: the first conference's eight seeds, then the
// second's; null for an empty position.
TEAMDATA* GameMode_GetPlayoffSeedTeam(int32_t index);
int32_t GameMode_IsCareerPlayer(const PLAYERDATA* player);
int32_t GameMode_IsGroupPairScheduledGame(const SCHEDULE_GAME* game);
// Played games from first to last (inclusive) in which the team won, lost
// (as home side only with the flag) or tied; the fraction is wins over all
// three across the whole schedule, 0 without games.
int32_t GameMode_CountTeamWins(const SCHEDULE_GAME* first, const TEAMDATA* team, const SCHEDULE_GAME* last,
                               int32_t home_only);
int32_t GameMode_CountTeamLosses(const SCHEDULE_GAME* first, const TEAMDATA* team, const SCHEDULE_GAME* last,
                                 int32_t home_only);
int32_t GameMode_CountTeamTies(const SCHEDULE_GAME* first, const TEAMDATA* team, const SCHEDULE_GAME* last);
float GameMode_GetTeamWinFraction(const TEAMDATA* team);
int32_t GameMode_IsLeaguePlayoffPhase();
int32_t GameMode_IsPlayoffs();
// Modes 1 and 3, and 2; null for the others.
SCHEDULE_CAPACITY* GameMode_GetScheduleCapacity(int32_t mode);

// ------------------------------------------------------------ user teams

void GameMode_SetUserTeamFlag(TEAMDATA* team, int32_t flag);
int32_t GameMode_IsUserTeam(const TEAMDATA* team);
// A finished game in the teams' records: the winner's streak, home or road
// record and last ten with a win, the loser's on the other side with a loss.
void GameMode_RecordTeamResult(TEAMDATA* winner, TEAMDATA* loser, int32_t winner_was_home);
int32_t GameMode_CountUserTeams();
TEAMDATA* GameMode_GetNthUserTeam(int32_t n);
TEAMDATA* GameMode_GetFirstUserTeam();
TEAMDATA* GameMode_GetNextUserTeam(const TEAMDATA* team);
TEAMDATA* GameMode_GetPrevUserTeam(const TEAMDATA* team);
// In an online franchise (mode 1) these all answer the franchise team.
int32_t GameMode_IsUserTeamEx(const TEAMDATA* team);
int32_t GameMode_CountUserTeamsEx();
TEAMDATA* GameMode_GetUserTeam();
TEAMDATA* GameMode_GetNthUserTeamEx(int32_t n);
TEAMDATA* GameMode_GetNextUserTeamEx(const TEAMDATA* team);
TEAMDATA* GameMode_GetPrevUserTeamEx(const TEAMDATA* team);

// ------------------------------------------------------------ cursors

TEAMDATA* GameMode_GetBrowseTeam();
TEAMDATA* GameMode_PeekBrowseTeam();
void GameMode_SetBrowseTeam(TEAMDATA* team);
void GameMode_ResetBrowseTeam();
TEAMDATA* GameMode_BrowseNextTeam();
TEAMDATA* GameMode_BrowsePrevTeam();
int32_t GameMode_GetBrowseIndex();
int32_t GameMode_GetBrowsableTeamCount();
TEAMDATA* GameMode_GetTeamByBrowseIndex(int32_t index);
TEAMDATA* GameMode_GetDefaultTeam();
TEAMDATA* GameMode_GetSelectedTeam(int32_t advance);
void GameMode_SetSelectedTeam(TEAMDATA* team);

// ------------------------------------------------------------ whole header

void GameMode_ClearLeagueHeader();
// Slots in roster order over the mode-0 list (at most 82 of them).
void GameMode_ResetLeague();
int32_t GameMode_GetLeagueHeaderSaveSize();
// The block starts at the buffer given; the save image aligns it.
void GameMode_SaveLeagueHeader(void* buffer);
// 1 when loaded; 0 for a bad block, the league unchanged.
int32_t GameMode_LoadLeagueHeader(const void* buffer);
// The check GameMode_LoadLeagueHeader makes first.
int32_t GameMode_ValidateLeagueHeader(const void* buffer);

// The franchise engine's cached user team, as the league loaders set it.
void GameMode_SetFranchiseUserTeam(TEAMDATA* team);

// The league's end-of-match handler (play types 1, 2 and 8).
void GameMode_OnMatchEnded();
