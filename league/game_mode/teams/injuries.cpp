#include "league/game_mode/teams/injuries.h"

#include <cmath>

#include "engine/hash/name_hash.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/season/selection_teams.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace injuries_local {

GAMEMODE_INJURY_SERVICES services = {};

constexpr RECORD_FIELD kInjuryDate = {60, 0, 32, 0};
constexpr RECORD_FIELD kReturnDate = {64, 0, 32, 0};
// The trainer grade in the role-3 staff record.
constexpr int32_t kTrainerRole = 3;
constexpr RECORD_FIELD kTrainerGrade = {132, 6, 3, 0};
// Grades 6 and 7 do not occur in a sound roster; they read as no trainer
// help at all rather than past the table.
constexpr float kTrainerFactors[8] = {1.1f, 1.0f, 0.9f, 0.75f, 0.5f, 0.0f, 0.0f, 0.0f};

// Base chance of a random injury over rating 27.
constexpr float kBaseChance[] = {0.0f, 0.015f, 50.0f, 0.005f, 80.0f, 0.0015f, 90.0f, 0.001f, 100.0f, 0.0005f};

constexpr int32_t kTeamListCapacity = 20;
constexpr int32_t kCareerInjuryEvent = 36;
constexpr int32_t kFollowUpEvent = 26;
constexpr int32_t kDailyRosterEvent = 12;

using OPTION = GAMEMODE_DIALOG_OPTION;
constexpr uint32_t kDoNothing = Util_HashNameConst("INJURY_OPTION_DO_NOTHING");
constexpr uint32_t kContinue = Util_HashNameConst("INJURY_OPTION_CONTINUE");
constexpr uint32_t kTeamMenu = Util_HashNameConst("INJURY_OPTION_TEAM_MENU");
constexpr uint32_t kLetGameManage = Util_HashNameConst("INJURY_OPTION_LET_GAME_MANAGE");
constexpr uint32_t kTeamMenuLater = Util_HashNameConst("INJURY_OPTION_TEAM_MENU_LATER");
constexpr OPTION kPlayable[] = {{kDoNothing, 0}, {kTeamMenu, 2}, {kContinue, 1}, {kLetGameManage, 3}, {0, 0}};
constexpr OPTION kOut[] = {{kTeamMenu, 2}, {kContinue, 1}, {kLetGameManage, 3}, {0, 0}};
constexpr OPTION kPlayableForced[] = {{kDoNothing, 0}, {kTeamMenuLater, 4}, {kContinue, 1}, {0, 0}};
constexpr OPTION kOutForced[] = {{kTeamMenuLater, 4}, {kContinue, 1}, {0, 0}};
constexpr const OPTION* kDialogLists[GAMEMODE_INJURY_DIALOG_CASES] = {kPlayable, kOut, kPlayableForced, kOutForced};
constexpr uint32_t kTitlePlayable = Util_HashNameConst("INJURY_DIALOG_TITLE_PLAYABLE");
constexpr uint32_t kTitleOut = Util_HashNameConst("INJURY_DIALOG_TITLE_OUT");

int32_t IsFranchiseOrCareer() {
  const int32_t mode = GameMode_GetLeagueMode();
  return mode == 1 || mode == 3;
}
int32_t IsOnlineFranchise() { return GameMode_GetLeagueMode() == 1 && GameMode_GetOnlineFranchise() != nullptr; }

int32_t IsPlayable(const PLAYERDATA* player) {
  return GameMode_GetInjuryTypeRow(GameMode_GetInjuryType(player))->playable;
}

int32_t ListedPlayers(const TEAMDATA* team) {
  return team->player_count < kTeamListCapacity ? team->player_count : kTeamListCapacity;
}

void FillDepthChart(TEAMDATA* team, int32_t flag, int32_t arg) {
  if (services.fill_depth_chart) services.fill_depth_chart(team, flag, arg);
}

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

}  // namespace injuries_local

namespace IJL = injuries_local;

void GameMode_SetInjuryServices(const GAMEMODE_INJURY_SERVICES* services) {
  IJL::services = services ? *services : GAMEMODE_INJURY_SERVICES{};
}
const GAMEMODE_INJURY_SERVICES& GameMode_GetInjuryServices() { return IJL::services; }

// ------------------------------------------------------------ dialog lists

int32_t GameMode_GetInjuryDialogCase(int32_t playable, int32_t forced) {
  return (playable ? 0 : 1) + (forced ? 2 : 0);
}
const GAMEMODE_DIALOG_OPTION* GameMode_GetInjuryDialogOptions(int32_t dialog_case) {
  return dialog_case >= 0 && dialog_case < GAMEMODE_INJURY_DIALOG_CASES ? IJL::kDialogLists[dialog_case] : nullptr;
}
uint32_t GameMode_GetInjuryDialogTitle(int32_t playable) { return playable ? IJL::kTitlePlayable : IJL::kTitleOut; }

// ------------------------------------------------------------ injuries

int32_t GameMode_IsPlayerAvailable(const PLAYERDATA* player) {
  if (!player) return 0;
  if (GameMode_IsCareerPlayer(player) && IJL::services.is_career_player_sitting_out &&
      IJL::services.is_career_player_sitting_out())
    return 0;
  if (!IJL::IsPlayable(player)) return 0;
  return IJL::services.is_out_of_match && IJL::services.is_out_of_match(player) ? 0 : 1;
}

int32_t GameMode_ScaleInjuryDays(int32_t days) {
  if (!IJL::IsOnlineFranchise() || days <= 2) return days;
  float factor = static_cast<float>(GameMode_GetSeasonLength()) * 0.0057142857f;
  if (factor < 0.14285715f) factor = 0.14285715f;
  const int32_t scaled = static_cast<int32_t>(std::round(static_cast<float>(days) * factor));
  return scaled < 2 ? 2 : scaled;
}

GAMEMODE_INJURY_NEWS GameMode_GetInjuryNews(const PLAYERDATA* player, int32_t type, int32_t days) {
  if (!player || type <= 0 || type >= INJURY_TYPE_COUNT || days <= 7) return GAMEMODE_INJURY_NEWS_NONE;
  // Short injuries are news only for players someone would miss.
  if (days < 14 && !(static_cast<float>(RosterRecord_GetCachedOverall(player)) > 0.9f))
    return GAMEMODE_INJURY_NEWS_NONE;
  if (GameMode_GetInjuryTypeRow(type)->playable) return GAMEMODE_INJURY_NEWS_DAY_TO_DAY;
  const SCHEDULE_GAME* last = RosterData_GetLastScheduledGame();
  if (GameMode_GetSeasonPhase() == 13 && last) {
    const int32_t days_left = RosterData_DaysBetween(GameMode_GetLeagueDate(), RosterData_GetGameDate(last));
    if (days_left < days) return GAMEMODE_INJURY_NEWS_OUT_FOR_SEASON;
  }
  return GAMEMODE_INJURY_NEWS_INJURED;
}

void GameMode_SetPlayerInjury(PLAYERDATA* player, int32_t type, int32_t days, int32_t with_news) {
  // A type outside the table or negative days is a caller's fault: nothing
  // is stored, so the row keeps a readable injury.
  if (!player || type < 0 || type >= INJURY_TYPE_COUNT || days < 0 || days > 0xFFFF) return;
  if (IJL::IsFranchiseOrCareer()) {
    if (days == 0)
      type = 0;
    else if (IJL::services.cancel_player_deals)
      IJL::services.cancel_player_deals(player);
  } else if (type == 0) {
    days = 0;
  }
  const int32_t old_type = RosterRecord_ReadField(player, PLAYERDATA_INJURY_TYPE);
  const int32_t old_days = player->injury_days;
  const int32_t stored = with_news && type != 0 ? GameMode_ScaleInjuryDays(days) : days;
  RosterRecord_SetPlayerInjuryType(player, type);
  RosterRecord_SetPlayerInjuryDays(player, stored);
  if (!with_news || type == 0) return;

  const LEAGUE_DATE date = GameMode_GetLeagueDate();
  TEAMDATA* team = player->team.get();
  const LEAGUE_DATE back = GameMode_GetInjuryReturnDate(date, stored, team);
  RosterRecord_StorePlayerField(player, IJL::kInjuryDate, static_cast<int32_t>(date));
  RosterRecord_StorePlayerField(player, IJL::kReturnDate, static_cast<int32_t>(back));

  // New or longer: the stored days against the stored old ones.
  const int32_t changed = stored > old_days || type != old_type;
  if (changed && GameMode_IsCareerPlayer(player) && GameMode_GetCareerStage() == 4 &&
      IJL::services.career_post_event)
    IJL::services.career_post_event(date, IJL::kCareerInjuryEvent);
  if (!changed) return;

  // News compares the days as passed in, before scaling.
  const GAMEMODE_INJURY_NEWS news = GameMode_GetInjuryNews(player, type, days);
  if (news == GAMEMODE_INJURY_NEWS_NONE) return;
  if (news == GAMEMODE_INJURY_NEWS_DAY_TO_DAY) {
    GameMode_PostDayToDayInjuryNews(NEWS_KIND_INJURED, team, player, type, stored);
    return;
  }
  GameMode_PostInjuryNews(news == GAMEMODE_INJURY_NEWS_OUT_FOR_SEASON ? NEWS_KIND_OUT_FOR_SEASON : NEWS_KIND_INJURED,
                          player, team);
  if (IJL::services.has_injury_follow_up && IJL::services.has_injury_follow_up(player)) {
    const int32_t delay = 3 + static_cast<int32_t>(IJL::Draw() % 3u);
    GameMode_AddLeagueEvent(IJL::kFollowUpEvent, player->unique_id, RosterData_AddDays(date, delay), 0);
  }
}

// ------------------------------------------------------------ dialog

int32_t GameMode_ShowInjuryDialog(PLAYERDATA* player, TEAMDATA* team, void* process, int32_t forced) {
  const GAMEMODE_INJURY_SERVICES& sv = IJL::services;
  if (!player || !team) return 0;
  const int32_t mode = GameMode_GetLeagueMode();
  int32_t slot = 0;
  if (mode == 1) {
    slot = GameMode_GetTeamSlot(team);
  } else if (mode == 2) {
    // The bracket's user-team cursor moves to the team, at most once round.
    for (int32_t n = GameMode_GetUserTeamCursorCount(); n > 0 && GameMode_GetCursorUserTeam() != team; --n)
      GameMode_NextUserTeamCursor();
  }
  if (sv.get_injury_prompt_flag && !sv.get_injury_prompt_flag(slot)) {
    IJL::FillDepthChart(team, 1, 0);
    return 0;
  }
  if (mode == 1 && sv.set_user_team) sv.set_user_team(team);

  const int32_t playable = IJL::IsPlayable(player);
  if (!playable) {
    GameMode_RemoveFromDepthChart(team, player, 0);
    IJL::FillDepthChart(team, 0, 0);
  }
  const int32_t in_forced = forced || (sv.is_cancel_requested && sv.is_cancel_requested()) ||
                            (sv.get_active_match && sv.get_active_match());
  const GAMEMODE_DIALOG_OPTION* options =
      GameMode_GetInjuryDialogOptions(GameMode_GetInjuryDialogCase(playable, in_forced));
  if (sv.get_shared_word && sv.get_shared_word() && sv.set_shared_word) sv.set_shared_word(0);
  const int32_t result =
      sv.open_dialog ? sv.open_dialog(process, GameMode_GetInjuryDialogTitle(playable), options, player, team) : 0;

  switch (result) {
    case GAMEMODE_INJURY_CONTINUE:
      if (in_forced) return 1;
      IJL::FillDepthChart(team, 1, 0);
      return 0;
    case GAMEMODE_INJURY_TEAM_MENU_NOW:
      // The cancel flag stops a running calendar after its current step.
      if (sv.set_cancel_flag) sv.set_cancel_flag(1);
      if (mode != 3) GameMode_SetCalendarStopRequest(1);
      if (sv.push_team_menu) sv.push_team_menu(process, mode == 1);
      return 0;
    case GAMEMODE_INJURY_LET_GAME_MANAGE:
      IJL::FillDepthChart(team, 1, 0);
      if (sv.set_injury_prompt_flag) sv.set_injury_prompt_flag(0, slot);
      return 0;
    case GAMEMODE_INJURY_TEAM_MENU_LATER:
      if (sv.request_roster_menu) sv.request_roster_menu(1);
      return 0;
    default:
      return 0;
  }
}

// ------------------------------------------------------------ random injuries

float GameMode_GetTrainerFactor(const TEAMDATA* team) {
  const COACHDATA* trainer = RosterData_GetTeamStaff(team, IJL::kTrainerRole, 0);
  const int32_t grade = trainer ? RosterRecord_ReadField(trainer, IJL::kTrainerGrade) : 0;
  return IJL::kTrainerFactors[grade & 7];
}

float GameMode_GetBaseInjuryChance(const PLAYERDATA* player) {
  return Util_EvalPointTable(IJL::kBaseChance, 5, static_cast<float>(RosterRecord_GetRating(player, 27)));
}

void GameMode_RollRandomInjury(PLAYERDATA* player, TEAMDATA* team, void* process) {
  const GAMEMODE_INJURY_SERVICES& sv = IJL::services;
  if (!player || !team || GameMode_IsCareerPlayer(player)) return;
  const float factor = GameMode_GetTrainerFactor(team);
  if (!GameMode_GetRuleSwitch6()) return;
  int32_t limit = IJL::ListedPlayers(team) - 12;
  if (limit > 3) limit = 3;
  if (RosterRecord_CountInjuredPlayers(team) >= limit) return;
  float chance = (0.1f * GameMode_GetSideSlider39() + GameMode_GetBaseInjuryChance(player)) * factor;
  chance = chance < 0.0f ? 0.0f : (chance > 1.0f ? 1.0f : chance);
  if (!Util_RandomChance(chance)) return;

  // Without the arena's pick there is no type to give.
  const int32_t type = sv.pick_random_injury_type ? sv.pick_random_injury_type() : 0;
  if (type <= 0 || type >= INJURY_TYPE_COUNT) return;
  const INJURY_TYPE_ROW* row = GameMode_GetInjuryTypeRow(type);
  int32_t days;
  if (IJL::IsOnlineFranchise()) {
    days = Util_RandomIntInRange(row->online_shortest_days, row->online_longest_days);
  } else {
    const uint32_t span = static_cast<uint32_t>(row->longest_days - row->shortest_days + 1);
    days = row->shortest_days + static_cast<int32_t>(IJL::Draw() % span);
  }
  GameMode_SetPlayerInjury(player, type, days, 1);

  const int32_t user = GameMode_IsUserTeam(team);
  if (user) {
    GameMode_ShowInjuryDialog(player, team, process, 0);
  } else {
    GameMode_NoticeInjuredPlayer(player, team, reinterpret_cast<TEAMDATA*>(player->reference276.get()), process);
    if (sv.sign_replacement_player) sv.sign_replacement_player(team);
  }
  IJL::FillDepthChart(team, 1, 0);
}

// ------------------------------------------------------------ daily roster step

int32_t GameMode_IsDailyStepTeam(const TEAMDATA* team) {
  if (!team) return 0;
  const int32_t division = RosterRecord_ReadField(team, TEAMDATA_DIVISION);
  return GameMode_IsLeagueMemberTeam(team) || division == 6 || division == 7 ? 1 : 0;
}

int32_t GameMode_RunTeamDailyStep(TEAMDATA* team, LEAGUE_DATE date, void* context) {
  if (!GameMode_IsDailyStepTeam(team)) return 1;
  const int32_t phase = GameMode_GetSeasonPhase();
  const int32_t in_season = RosterData_CountGamesInRange(date, RosterData_AddDays(date, 20), 0, team) > 0 &&
                            (phase == 0 || phase == 12 || phase == 13 || phase == 14);
  if (!IJL::services.run_player_daily_step) return 1;
  for (int32_t i = 0; i < IJL::ListedPlayers(team); ++i)
    if (PLAYERDATA* p = team->players[i].get()) IJL::services.run_player_daily_step(p, team, in_season, date, context);
  return 1;
}
