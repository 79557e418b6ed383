// Moving the career along: advancing the league to a date a day at a time
// (shown in a progress box when there is a message), finding the career
// player's next game, moving him to a club, and his playing time when he
// joins one.
//
// A day's step runs the calendar to min(next day, stored target) and is
// done once a stop is requested, the league date reaches the stored target
// or the calendar run refuses (a game or event that would not finish, a
// cancel) or leaves the date where it was: such a calendar ends the
// advance instead of stepping the same day forever. The progress box and the franchise engine's season
// step lie above the league and come through GAMEMODE_CAREER_ADVANCE_SERVICES;
// without a box the steps run as without a message (the frames pumped
// through the calendar's service), without the season step nothing runs.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;

constexpr int32_t CAREER_PROGRESS_POPUP_KIND = 3;

struct GAMEMODE_CAREER_ADVANCE_SERVICES {
  // User interface: a modal progress box of the kind showing the message,
  // calling step (with user) each frame until it answers nonzero.
  void (*run_progress_popup)(void* menu, int32_t kind, uint32_t message, int32_t (*step)(void* user), void* user);
  // Franchise engine: its season step for the season length (3, 2, 1, 0).
  void (*run_season_step)(int32_t length);
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerAdvanceServices(const GAMEMODE_CAREER_ADVANCE_SERVICES* services);
const GAMEMODE_CAREER_ADVANCE_SERVICES& GameMode_GetCareerAdvanceServices();

// One day's step towards the stored target: 1 when done.
int32_t GameMode_AdvanceCareerStep(void* menu);
// Without a message: steps to the target, a progress frame after each
// unfinished one. With one: steps to the day before the target in a
// progress box, then the target itself unless a stop was requested. 1
// when the league date reached the target.
int32_t GameMode_AdvanceCareerToDate(LEAGUE_DATE target, void* menu, uint32_t message, int32_t unused);
// The dialog steps: to the day of the career player's next game, or to
// the first event of the type after the league date; 0 when there is none.
int32_t GameMode_AdvanceCareerToNextGame(void* menu, uint32_t message);
int32_t GameMode_AdvanceCareerToEventDate(int32_t type, void* menu, uint32_t message);

// The earliest game after the league date of the player's club or of his
// second linked club (+40); null without one.
SCHEDULE_GAME* GameMode_FindNextCareerGame(const PLAYERDATA* player);

// Moves the player to the team unless he is on it: the team's last other
// player of his primary position is released (to the player's former club
// when it has room, else without a club), the player leaves his former
// club and joins the team, and both depth charts are rebuilt. 1 when he
// was moved.
int32_t GameMode_MoveCareerPlayerToTeam(PLAYERDATA* player, TEAMDATA* team);

// The career player's expected minutes on joining the team: at least 10
// (a higher value kept), then the team's depth chart rebuilt.
void GameMode_SetJoiningMinutes(TEAMDATA* team);
// 12 for a league club, 24 for another, then the depth chart rebuilt.
void GameMode_SetClubMinutes(TEAMDATA* team);
// The season engine's step for the season-length setting 0, 1, 2 or other.
void GameMode_RunCareerSeasonStep();
