#include "shell/main/league/league_query_services.h"

#include "audio/music/mode_songs.h"
#include "frontend/pages/pending_event.h"
#include "gameplay/gametype/hooks/controller_assignments.h"
#include "league/game_mode/career/career_caps.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/player_data.h"
#include "league/schedule/schedule.h"
#include "modes/franchise/franchise_cycle.h"
#include "modes/franchise/franchise_events.h"
#include "presentation/arena/arena_shared_word.h"
#include "shell/main/run/main_run.h"
#include "shell/match/game_loader.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/text_value.h"

namespace league_query_services_local {

// The player is the box's first record.
void MessageBox(void* process, uint32_t text_hash, const PLAYERDATA* player) {
  DIALOG_PARAMETER_BLOCK block;
  VelkoMenu_ClearParameterBlock(&block);
  VelkoMenu_SetParameterRecord(&block, player, 0);
  VelkoMenu_MessageBox(static_cast<MENU_PROCESS*>(process), text_hash, &block);
}

GAMEMODE_CONTROLLER_ASSIGNMENTS assignments = {};
GAMEMODE_CONTROLLER_ASSIGNMENTS* ControllerAssignments() {
  GAMETYPE_CONTROLLER_ASSIGNMENT_LIST* list = GameType_GetControllerAssignmentList();
  const int32_t count = list->count < 0 ? 0 : list->count > GAMETYPE_CONTROLLER_ASSIGNMENTS ? GAMETYPE_CONTROLLER_ASSIGNMENTS : list->count;
  assignments = {list->active, count, list->slots};
  return &assignments;
}

int32_t DrillRow(int32_t drill, GAMEMODE_DRILL_ROW* out) {
  int32_t words[5] = {};
  if (!GameType_GetDrillRow(drill, words)) return 0;
  *out = {words[0], words[1], words[2], words[3], words[4]};
  return 1;
}

int32_t IsLoaderPrepared() {
  GAME_LOADER* loader = GameLoader_Get();
  return loader && loader->IsPrepared() ? 1 : 0;
}
int32_t PrepareLoader() {
  GAME_LOADER* loader = GameLoader_Get();
  return loader ? loader->Begin() : 0;
}

}  // namespace league_query_services_local

LEAGUE_DATE Main_GetInjuryReturnDate(LEAGUE_DATE date, int32_t days, const TEAMDATA* team) {
  if (!GameMode_GetOnlineFranchise()) return RosterData_AddDays(date, days);
  if (days <= 0) return date;
  const SCHEDULE_GAME* game = RosterData_GetTeamGameAfterDate(date, days - 1, team);
  return game ? RosterData_GetGameDate(game) : 0;
}

void Main_InstallLeagueQueryServices() {
  namespace L = league_query_services_local;
  LEAGUE_QUERY_SERVICES services = {};
  services.get_mode_song = Audio_GetModeSong;
  services.is_song_valid = Audio_IsSongValid;
  services.get_arena_shared_word = Arena_IsDofEnabled;
  services.set_arena_shared_word = Arena_SetDofEnabled;
  services.message_box = L::MessageBox;
  services.set_pending_menu_event = FrontEndPage_SetPendingEvent;
  services.run_franchise_cycle_step = Franchise_RunCycleStep;
  services.set_team_advance_marks = Franchise_SetAdvanceMarks;
  services.is_team_user_controlled = Franchise_IsTeamUserControlled;
  services.get_controller_assignments = L::ControllerAssignments;
  services.get_drill_row = L::DrillRow;
  services.is_game_loader_prepared = L::IsLoaderPrepared;
  services.prepare_game_loader = L::PrepareLoader;
  services.get_injury_return_date = Main_GetInjuryReturnDate;
  services.is_team_seeded = GameMode_IsTeamSeeded;
  services.is_injury_type_playable = [](int32_t type) -> int32_t {
    const INJURY_TYPE_ROW* row = GameMode_GetInjuryTypeRow(type);
    return row && row->playable ? 1 : 0;
  };
  // After a career match the main process settles the career's item costs.
  services.settle_goal_costs = [] {
    GameMode_SettleGoalCosts(Main_GetMainProcess());
    return int32_t{1};
  };
  GameMode_SetLeagueQueryServices(&services);
}
