#include "shell/main/league/post_game_services.h"

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/game_result.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/post_game.h"
#include "modes/franchise/franchise_injuries.h"
#include "modes/franchise/franchise_post_game.h"
#include "online/feats/feat_reporter.h"
#include "stats/value/stat_value.h"

void Main_InstallPostGameServices() {
  GAMEMODE_POSTGAME_SERVICES services = {};
  services.set_post_game_advance = Franchise_SetPostGameAdvance;
  services.count_team_game = Franchise_CountTeamGame;
  services.sign_replacement_player = Franchise_SignReplacementPlayer;
  services.add_player_fatigue = Franchise_AddPlayerFatigue;
  services.apply_playing_time = Franchise_ApplyPlayingTime;
  services.get_feat_reporter = Online_GetFeatReporter;
  services.report_fifty_point_game = Online_ReportFiftyPointGame;
  services.report_triple_double = Online_ReportTripleDouble;
  services.report_thirty_fifteen_game = Online_ReportThirtyFifteenGame;
  services.get_player_value = Stats_GetPlayerValue;
  // The recorder ignores the check's answer.
  services.check_historic_game_result = [](void* process, SCHEDULE_GAME* game) {
    GameMode_CheckHistoricGameResult(static_cast<MENU_PROCESS*>(process), game);
    return 1;
  };
  GameMode_SetPostGameServices(&services);

  // The scheduled-game recorder asks the franchise engine the same two steps.
  GAMEMODE_RESULT_SERVICES result = {};
  result.add_player_fatigue = Franchise_AddPlayerFatigue;
  result.apply_playing_time = Franchise_ApplyPlayingTime;
  result.career_is_flag_set = GameMode_IsCareerFlagSet;
  GameMode_SetResultServices(&result);
}
