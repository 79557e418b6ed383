#include "league/game_mode/career/career_advance.h"

#include <algorithm>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/schedule/schedule.h"

namespace career_advance_local {

GAMEMODE_CAREER_ADVANCE_SERVICES services = {};
LEAGUE_DATE stored_target = 0;

constexpr int32_t kJoiningMinutes = 10;
constexpr int32_t kLeagueClubMinutes = 12, kOtherClubMinutes = 24;
constexpr int32_t kLeagueGroups = 6;

int32_t Step(void* menu) { return GameMode_AdvanceCareerStep(menu); }

int32_t IsLeagueClub(const TEAMDATA* team) {
  return RosterRecord_ReadField(team, TEAMDATA_GROUP) < kLeagueGroups ||
         GameMode_GetTeamSlot(team) < LEAGUE_HEADER_SLOTS;
}

void SetMinutes(TEAMDATA* team, int32_t minutes) {
  GameMode_SetExpectedMinutes(minutes);
  if (PLAYERDATA* player = GameMode_GetCareerPlayer()) RosterRecord_SetMinutesAllotment(player, minutes);
  GameMode_FillDepthChart(team, 1, 0);
}

}  // namespace career_advance_local

namespace CAL = career_advance_local;

void GameMode_SetCareerAdvanceServices(const GAMEMODE_CAREER_ADVANCE_SERVICES* services) {
  CAL::services = services ? *services : GAMEMODE_CAREER_ADVANCE_SERVICES{};
}
const GAMEMODE_CAREER_ADVANCE_SERVICES& GameMode_GetCareerAdvanceServices() { return CAL::services; }

int32_t GameMode_AdvanceCareerStep(void* menu) {
  const LEAGUE_DATE before = GameMode_GetLeagueDate();
  const LEAGUE_DATE day = std::min(RosterData_NextDay(before), CAL::stored_target);
  const int32_t ran = GameMode_AdvanceCalendarAndMark(day, menu, 1, 1);
  const LEAGUE_DATE after = GameMode_GetLeagueDate();
  // A calendar that refused, or a date that cannot move (no league date),
  // ends the advance.
  return !ran || after == before || GameMode_IsCalendarStopRequested() || after >= CAL::stored_target;
}

int32_t GameMode_AdvanceCareerToDate(LEAGUE_DATE target, void* menu, uint32_t message, int32_t) {
  const auto& calendar = GameMode_GetCalendarServices();
  if (!message || !CAL::services.run_progress_popup) {
    CAL::stored_target = target;
    while (!GameMode_AdvanceCareerStep(menu))
      if (calendar.pump_progress_frame) calendar.pump_progress_frame(menu, 0);
  } else {
    CAL::stored_target = RosterData_PreviousDay(target);
    if (GameMode_GetLeagueDate() < CAL::stored_target)
      CAL::services.run_progress_popup(menu, CAREER_PROGRESS_POPUP_KIND, message, CAL::Step, menu);
    if (!GameMode_IsCalendarStopRequested()) GameMode_AdvanceCalendarAndMark(target, menu, 1, 1);
  }
  return GameMode_GetLeagueDate() >= target;
}

int32_t GameMode_AdvanceCareerToNextGame(void* menu, uint32_t message) {
  const SCHEDULE_GAME* game = GameMode_FindNextCareerGame(GameMode_GetCareerPlayer());
  const LEAGUE_DATE date = game ? RosterData_GetGameDate(game) : 0;
  return date ? GameMode_AdvanceCareerToDate(date, menu, message, 0) : 0;
}

int32_t GameMode_AdvanceCareerToEventDate(int32_t type, void* menu, uint32_t message) {
  const LEAGUE_DATE today = GameMode_GetLeagueDate();
  for (int32_t n = 0;; ++n) {
    const LEAGUE_DATE date = GameMode_GetNthLeagueEventDate(type, n);
    if (!date) return 0;
    if (date > today) return GameMode_AdvanceCareerToDate(date, menu, message, 0);
  }
}

SCHEDULE_GAME* GameMode_FindNextCareerGame(const PLAYERDATA* player) {
  if (!player) return nullptr;
  const LEAGUE_DATE today = GameMode_GetLeagueDate();
  SCHEDULE_GAME* best = nullptr;
  for (const TEAMDATA* team : {player->team.get(), player->team2.get()}) {
    if (!team) continue;
    SCHEDULE_GAME* game = RosterData_GetNextGameOfTeamAfterDate(team, today);
    if (game && (!best || RosterData_GetGameDate(game) < RosterData_GetGameDate(best))) best = game;
  }
  return best;
}

int32_t GameMode_MoveCareerPlayerToTeam(PLAYERDATA* player, TEAMDATA* team) {
  if (!player || !team || player->team.get() == team) return 0;
  TEAMDATA* former = player->team.get();
  const int32_t position = RosterRecord_GetPrimaryPosition(player);
  PLAYERDATA* released = nullptr;
  for (int32_t i = std::min<int32_t>(team->player_count, TEAMDATA_LIST_CAPACITY) - 1; i >= 0 && !released; --i) {
    PLAYERDATA* p = team->players[i].get();
    if (p && p != player && RosterRecord_GetPrimaryPosition(p) == position) released = p;
  }
  if (former) RosterRecord_RemovePlayerFromTeam(former, player);
  if (released) {
    RosterRecord_RemovePlayerFromTeam(team, released);
    if (former && former->player_count < TEAMDATA_LIST_CAPACITY) RosterRecord_AddPlayerToTeam(former, released);
  }
  if (!RosterRecord_AddPlayerToTeam(team, player)) {
    // The team had no room after all: he stays where he was.
    if (former) RosterRecord_AddPlayerToTeam(former, player);
    return 0;
  }
  GameMode_FillDepthChart(team, 1, 0);
  if (former) GameMode_FillDepthChart(former, 1, 0);
  return 1;
}

void GameMode_SetJoiningMinutes(TEAMDATA* team) {
  CAL::SetMinutes(team, std::max(GameMode_GetExpectedMinutes(), CAL::kJoiningMinutes));
}

void GameMode_SetClubMinutes(TEAMDATA* team) {
  CAL::SetMinutes(team, team && CAL::IsLeagueClub(team) ? CAL::kLeagueClubMinutes : CAL::kOtherClubMinutes);
}

void GameMode_RunCareerSeasonStep() {
  static constexpr int32_t kLengths[3] = {3, 2, 1};
  const int32_t setting = GameMode_GetSeasonLengthSetting();
  if (CAL::services.run_season_step) CAL::services.run_season_step(setting >= 0 && setting < 3 ? kLengths[setting] : 0);
}
