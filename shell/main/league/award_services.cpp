#include "shell/main/league/award_services.h"

#include "league/game_mode/career/career_topics.h"
#include "league/game_mode/season/player_efficiency.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/player_scores.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/league_history.h"
#include "league/schedule/schedule.h"
#include "league/season/awards.h"
#include "modes/career/career_scenes.h"
#include "stats/value/stat_value.h"

namespace {

// The award slots count conference 1 as group 0 and conference 0 as 1.
int32_t GroupOf(int32_t conference_is_0) { return conference_is_0 ? 1 : 0; }

// The staff award (19) names a coach, whose first two words are his name
// pair; every other award names a player or nobody.
constexpr int32_t kStaffAward = 19;

}  // namespace

void Main_InstallAwardServices() {
  GAMEMODE_AWARD_SERVICES services = {};
  services.get_player_value = Stats_GetPlayerValue;
  services.get_team_value = Stats_GetTeamValue;
  services.get_performance_score = [](const PLAYERDATA* player, int32_t last_season, float weight, int32_t part) {
    return RosterRecord_GetSeasonValue(const_cast<PLAYERDATA*>(player), last_season, weight, part);
  };
  services.get_period_performance_score = RosterRecord_GetAverageGameValue;
  services.record_weekly_award = [](const PLAYERDATA* player, int32_t conference_is_0, uint32_t date) {
    RosterData_SetWeeklyAward(RosterData_GetSchedule(), player, GroupOf(conference_is_0), date);
  };
  services.record_monthly_award = [](const PLAYERDATA* player, int32_t conference_is_0, int32_t month) {
    RosterData_SetMonthlyAwardA(RosterData_GetSchedule(), player, GroupOf(conference_is_0), month);
  };
  services.record_monthly_rookie_award = [](const PLAYERDATA* player, int32_t conference_is_0, int32_t month) {
    RosterData_SetMonthlyAwardC(RosterData_GetSchedule(), player, GroupOf(conference_is_0), month);
  };
  services.record_award = [](int32_t award_id, int32_t year, const TEAMDATA* team, const TEAMDATA* second_team,
                             float value, float second_value, const void* holder) {
    if (award_id == kStaffAward) {
      const auto* staff = static_cast<const COACHDATA*>(holder);
      RosterData_AddLeagueHistoryPersonEntry(award_id, year, team, second_team, value, second_value,
                                             staff ? &staff->first_name : nullptr);
      return;
    }
    RosterData_AddLeagueHistoryEntry(award_id, year, team, second_team, value, second_value,
                                     static_cast<const PLAYERDATA*>(holder));
  };
  // The history screens read the per-category summary, which only a
  // rebuild brings up to the entries just added.
  services.finish_award_pass = RosterData_RebuildHistorySummary;
  services.raise_career_topic = [](int32_t topic) { GameMode_RaiseCareerTopic(GameMode_GetLeagueDate(), topic); };
  services.append_career_event = Career_AppendEvent;
  GameMode_SetAwardServices(&services);
}
