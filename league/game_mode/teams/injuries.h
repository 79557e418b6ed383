// Player injuries: whether a player may play with his injury, giving and
// healing injuries (with their dates, news decision, career event and the
// follow-up event 26 of the league calendar), the shorter durations of an
// online franchise, the dialog that asks the user about an injured player
// of his team, the random injury roll and the daily roster step (the
// handler of league event 12, GameMode_RunDailyRosterStep in
// league_event_handlers.h).
//
// An injury lives in the player's roster row: the type byte (+52 bits 0-7),
// the days left (+56), the injury date (+60) and the expected return date
// (+64). Every store goes through the record guard with the player's
// modified mark; a refused store is skipped and the rest goes on. In league
// modes 1 and 3 a type whose days are 0 counts as no injury.
//
// What lies above the league (the arena's pick and shared word, the menu's
// dialog and team menus, the franchise engine's prompt flags, cancel flag
// and daily player step, the shell's match, the career scenes) and the
// league work that the franchise engine fills in (depth-chart fill, career
// data, the follow-up table) comes through GAMEMODE_INJURY_SERVICES. A null
// entry answers as a world without it: no pick (type 0), no dialog
// (result 0), prompt flags set, no cancel, no match, no career player sitting
// out, no follow-up entry, no depth-chart fill. The return date is the
// league queries' (GameMode_GetInjuryReturnDate). A new or longer injury
// given with news posts the item GameMode_GetInjuryNews names through the
// league news (league_news.h). Draws come from the game's generator in the
// order given below (a news item's id is drawn before the follow-up's
// delay).
// Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;

// ------------------------------------------------------------ dialog

// An option of the injury dialog: a text (name hash) and its result code;
// a list ends with {0, 0}.
struct GAMEMODE_DIALOG_OPTION {
  uint32_t text;
  int32_t result;
};

// Result codes of the injury dialog.
constexpr int32_t GAMEMODE_INJURY_DO_NOTHING = 0;
constexpr int32_t GAMEMODE_INJURY_CONTINUE = 1;
constexpr int32_t GAMEMODE_INJURY_TEAM_MENU_NOW = 2;
constexpr int32_t GAMEMODE_INJURY_LET_GAME_MANAGE = 3;
constexpr int32_t GAMEMODE_INJURY_TEAM_MENU_LATER = 4;

// The four cases, index = (keeps him out) + 2 × (forced context).
constexpr int32_t GAMEMODE_INJURY_DIALOG_CASES = 4;
int32_t GameMode_GetInjuryDialogCase(int32_t playable, int32_t forced);
const GAMEMODE_DIALOG_OPTION* GameMode_GetInjuryDialogOptions(int32_t dialog_case);  // null outside 0..3
uint32_t GameMode_GetInjuryDialogTitle(int32_t playable);

// ------------------------------------------------------------ services

struct GAMEMODE_INJURY_SERVICES {
  // Arena: a random injury type over the pickable rows; the shared word
  // that dialogs clear before they open.
  int32_t (*pick_random_injury_type)();
  int32_t (*get_shared_word)();
  void (*set_shared_word)(int32_t value);
  // Menu: opens the dialog on the process and answers the chosen result;
  // finishes the process's transition and pushes the franchise (franchise
  // set) or career team menu; asks the franchise hub to switch to its team
  // menu when it next updates.
  int32_t (*open_dialog)(void* process, uint32_t title, const GAMEMODE_DIALOG_OPTION* options, PLAYERDATA* player,
                         TEAMDATA* team);
  void (*push_team_menu)(void* process, int32_t franchise);
  void (*request_roster_menu)(int32_t value);
  // Franchise engine.
  int32_t (*get_injury_prompt_flag)(int32_t slot);
  void (*set_injury_prompt_flag)(int32_t value, int32_t slot);
  void (*set_user_team)(TEAMDATA* team);
  int32_t (*is_cancel_requested)();
  void (*set_cancel_flag)(int32_t value);
  void (*cancel_player_deals)(PLAYERDATA* player);
  void (*sign_replacement_player)(TEAMDATA* team);
  void (*run_player_daily_step)(PLAYERDATA* player, TEAMDATA* team, int32_t in_season, LEAGUE_DATE date,
                                void* context);
  // Shell: the running match (null when none).
  void* (*get_active_match)();
  // Gameplay: the player's per-game state carries its out-of-match mark.
  int32_t (*is_out_of_match)(const PLAYERDATA* player);
  // Career scenes and career data.
  void (*career_post_event)(LEAGUE_DATE date, int32_t code);
  int32_t (*is_career_player_sitting_out)();
  // Records: the player's injury type has an entry in the follow-up table.
  int32_t (*has_injury_follow_up)(const PLAYERDATA* player);
  // Depth chart: refill (GameMode_FillDepthChart) of a team.
  void (*fill_depth_chart)(TEAMDATA* team, int32_t flag, int32_t arg);
};
// Copies the table; null restores the empty world.
void GameMode_SetInjuryServices(const GAMEMODE_INJURY_SERVICES* services);
const GAMEMODE_INJURY_SERVICES& GameMode_GetInjuryServices();

// ------------------------------------------------------------ injuries

// Whether the player may play: false for a null player, the career player
// sitting out, an injury type whose row is not playable or a player marked
// out of the running match.
int32_t GameMode_IsPlayerAvailable(const PLAYERDATA* player);

// Gives the player the injury (type 0 or, in modes 1 and 3, 0 days heal
// him). With news set (and a type) the days are scaled for an online
// franchise, the injury and return dates are stored, the career player's
// event 36 is posted when the injury is new or longer, and a new or longer
// injury of at least 8 days may queue the follow-up event 26 three to five
// days later (one draw).
void GameMode_SetPlayerInjury(PLAYERDATA* player, int32_t type, int32_t days, int32_t with_news);

// The duration stored in an online franchise: days × season games / 175
// (at least 1/7), rounded half away from zero, at least 2; unchanged
// outside an online franchise and for 2 days or fewer.
int32_t GameMode_ScaleInjuryDays(int32_t days);

// What a new or longer injury given with news posts (days as passed in,
// before scaling): nothing up to 7 days, from 8 to 13 days only for a rated
// player, always from 14.
enum GAMEMODE_INJURY_NEWS : int32_t {
  GAMEMODE_INJURY_NEWS_NONE = 0,
  GAMEMODE_INJURY_NEWS_DAY_TO_DAY = 1,      // playable type: day-to-day news, no follow-up
  GAMEMODE_INJURY_NEWS_INJURED = 2,         // the injured kind
  GAMEMODE_INJURY_NEWS_OUT_FOR_SEASON = 3,  // phase 13 and fewer days left than the injury lasts
};
GAMEMODE_INJURY_NEWS GameMode_GetInjuryNews(const PLAYERDATA* player, int32_t type, int32_t days);

// Asks the user about an injured player of a user team (or refills the
// depth chart without asking when the team's prompt flag is clear);
// nonzero only when the user chose to continue in a forced context.
int32_t GameMode_ShowInjuryDialog(PLAYERDATA* player, TEAMDATA* team, void* process, int32_t forced);

// The trainer factor of the team: 1.1, 1.0, 0.9, 0.75, 0.5, 0.0 for grades
// 0..5 of its role-3 staff record (grade 0 without one); 6 and 7 read 0.0.
float GameMode_GetTrainerFactor(const TEAMDATA* team);
// The base chance from the player's rating 27 (with the shoe bonus).
float GameMode_GetBaseInjuryChance(const PLAYERDATA* player);

// May give the player a random injury: never the career player, only with
// rule switch 6 on, never beyond min(players − 12, 3) injured at once.
// Draws: the chance, then the pick's, then the days.
void GameMode_RollRandomInjury(PLAYERDATA* player, TEAMDATA* team, void* process);

// A league team: division 0..5 with group 4, or division 6 or 7.
int32_t GameMode_IsDailyStepTeam(const TEAMDATA* team);
// The daily step of one league team: the franchise daily step of each
// listed player (at most 20), in season when the team has a game within 20
// days and the phase is 0, 12, 13 or 14. Returns 1.
int32_t GameMode_RunTeamDailyStep(TEAMDATA* team, LEAGUE_DATE date, void* context);
