// Small career operations on player and team records: the guarded
// setters the roster import's record copy and the career use, the career
// and season highs the game notes read from an in-match player (a
// MATCH_PLAYER begins with its PLAYERDATA copy), a few team tests, the
// franchise's per-player value table, the career's control word, the drill
// hook, the stage-1 stat slot and the ids of the pre-draft game's teams.
//
// Every setter asks the record guard first and, when refused, writes
// nothing and sets no mark; otherwise it writes the field and marks the
// player modified. A null record is refused alike and reads 0.
//
// The value table is one main-heap block of player count × 600 bytes (150
// floats per roster player: entry 0, then entries 1..149 by field index),
// there only between GameMode_AllocValueTable and GameMode_FreeValueTable;
// without it, or for a player not in the roster, every value reads 0.
//
// What lies above the league or in later league code (the running match's
// per-period records, the drill state, the menu process's control word and
// the season engine's owner test, the mode set-up step, the league's
// per-phase marks) comes through GAMEMODE_CAREER_RECORD_SERVICES; a null
// entry answers as a world without it: no match, no drill, no process, no
// phase marked. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

struct GAMEMODE_CAREER_RECORD_SERVICES {
  // Shell: the first word of entry (0..5) of the first (second 0) or second
  // team's per-period record of the running match; 0 when there is none.
  int32_t (*get_period_value)(int32_t second, int32_t entry);
  // Game types: a drill runs; the running drill's second flag.
  int32_t (*is_drill_running)();
  int32_t (*is_drill_second_flag_set)();
  // Menu: the main process; a process's control word; the season engine's
  // owner test of the process's user.
  void* (*get_main_process)();
  int32_t (*get_control_word)(void* process);
  void (*set_control_word)(void* process, int32_t value);
  int32_t (*is_league_owner)(void* process);
  // League start: the mode set-up step run for a screen.
  void (*prepare_league_match_and_clear)(void* screen);
  // League: whether the per-phase table marks the season phase.
  int32_t (*is_phase_marked)(int32_t phase);
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerRecordServices(const GAMEMODE_CAREER_RECORD_SERVICES* services);
const GAMEMODE_CAREER_RECORD_SERVICES& GameMode_GetCareerRecordServices();

// ------------------------------------------------------------ guarded setters

void GameMode_SetInjuryDays(PLAYERDATA* player, int32_t value);     // 16-bit +56
void GameMode_SetWord58(PLAYERDATA* player, int32_t value);         // 16-bit +58
void GameMode_SetFlag116Bit12(PLAYERDATA* player, int32_t value);   // bit 12 of +116
void GameMode_SetSetting212(PLAYERDATA* player, int32_t value);     // bits 2-3 of +212
void GameMode_SetSetting320A(PLAYERDATA* player, int32_t value);    // bits 22-23 of +320
void GameMode_SetSetting320B(PLAYERDATA* player, int32_t value);    // bits 24-25
void GameMode_SetSetting320C(PLAYERDATA* player, int32_t value);    // bits 26-27
void GameMode_SetSetting320D(PLAYERDATA* player, int32_t value);    // bits 28-29
void GameMode_SetSetting320E(PLAYERDATA* player, int32_t value);    // bits 30-31
void GameMode_SetSetting324A(PLAYERDATA* player, int32_t value);    // bits 0-1 of +324
void GameMode_SetSetting324B(PLAYERDATA* player, int32_t value);    // bits 2-3
void GameMode_SetSetting324C(PLAYERDATA* player, int32_t value);    // bits 4-5
void GameMode_SetSetting324D(PLAYERDATA* player, int32_t value);    // bits 6-7
void GameMode_SetSetting324E(PLAYERDATA* player, int32_t value);    // bits 8-9
void GameMode_SetSetting324F(PLAYERDATA* player, int32_t value);    // bits 10-11
void GameMode_SetSetting324G(PLAYERDATA* player, int32_t value);    // bits 12-13
void GameMode_SetSetting324H(PLAYERDATA* player, int32_t value);    // bits 14-15

// ------------------------------------------------------------ getters

int32_t GameMode_GetSecondFeature(const PLAYERDATA* player);  // bits 26-31 of +292
int32_t GameMode_GetFirstFeature(const PLAYERDATA* player);   // bits 0-5 of +296

// Highs of an in-match player's row copy.
int32_t GameMode_GetCareerHighPoints(const PLAYERDATA* player);
int32_t GameMode_GetCareerHighSteals(const PLAYERDATA* player);
int32_t GameMode_GetCareerHighBlocks(const PLAYERDATA* player);
int32_t GameMode_GetSeasonHighBlocks(const PLAYERDATA* player);
int32_t GameMode_GetSeasonHighSteals(const PLAYERDATA* player);
int32_t GameMode_GetSeasonHighPoints(const PLAYERDATA* player);
int32_t GameMode_GetSeasonHighAssists(const PLAYERDATA* player);
int32_t GameMode_GetSeasonHighRebounds(const PLAYERDATA* player);
int32_t GameMode_GetCareerHighAssists(const PLAYERDATA* player);
int32_t GameMode_GetCareerHighRebounds(const PLAYERDATA* player);
int32_t GameMode_GetPlayerWord52Bit31(const PLAYERDATA* player);

// The starting-five entry at position 0..4 (null outside it or for a null
// team).
PLAYERDATA* GameMode_GetStarter(const TEAMDATA* team, int32_t position);
// Wins + losses of the current season part.
int32_t GameMode_GetTeamGamesPlayed(const TEAMDATA* team);
// Entry min(period, 5) (a negative period reads entry 0) of the first or
// (second nonzero) second team's per-period record of the running match.
int32_t GameMode_GetPeriodValue(int32_t second, int32_t period);
// GameMode_IsLeagueGroupTeam is the league queries' (league_queries.h).

// ------------------------------------------------------------ value table

constexpr int32_t GAMEMODE_VALUE_TABLE_ENTRIES = 150;
constexpr int32_t GAMEMODE_VALUE_TABLE_ROW_BYTES = GAMEMODE_VALUE_TABLE_ENTRIES * 4;

void GameMode_SetValueTableEnabled(int32_t value);
int32_t GameMode_IsValueTableActive();
void GameMode_AllocValueTable();
void GameMode_FreeValueTable();
int32_t GameMode_HasValueTable();
float GameMode_GetPlayerTableValue(const PLAYERDATA* player);
// Field 0..148 reads entry field + 1; another field reads 0.
float GameMode_GetPlayerFieldValue(const PLAYERDATA* player, int32_t field);
// The row of a roster player (150 floats), null without the table or for a
// player outside it: where the franchise fills the values.
float* GameMode_GetValueTableRow(const PLAYERDATA* player);

// ------------------------------------------------------------ career words

// 3 in a career that follows the pre-built player; else the process's (the
// main process when null) control word when its user owns the league, 0
// otherwise.
int32_t GameMode_GetCareerControlWord(void* process);
void GameMode_SetCareerControlWord(void* process, int32_t value);
// 0 unless a drill runs; then takes the limited action unless the drill's
// second flag is set, runs the mode set-up step for the screen and answers 1.
int32_t GameMode_TakeActionInDrill(void* screen);
// At career stage 1 the player season-stat getters switch to the alternate
// slot; other stages change nothing.
void GameMode_SelectStageStatSlot();
int32_t GameMode_GetPreDraftTeamIdA();  // 604
int32_t GameMode_GetPreDraftTeamIdB();  // 605
