#include "shell/main/league/injury_services.h"

#include "gameplay/players/order/game_state.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/teams/injuries.h"
#include "modes/career/career_log.h"
#include "modes/franchise/franchise_events.h"
#include "modes/franchise/franchise_injuries.h"
#include "modes/franchise/franchise_ratings.h"
#include "presentation/arena/arena_injuries.h"
#include "presentation/arena/arena_shared_word.h"
#include "shell/match/match_screen.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_sequence.h"

namespace injury_services_local {

constexpr int32_t kMaxOptions = 8;

int32_t OpenDialog(void* process, uint32_t title, const GAMEMODE_DIALOG_OPTION* options, PLAYERDATA* player,
                   TEAMDATA* team) {
  MENU_BUTTON buttons[kMaxOptions + 1] = {};
  for (int32_t i = 0; options && i < kMaxOptions && (options[i].text || options[i].result); ++i)
    buttons[i] = {options[i].text, options[i].result};
  DIALOG_PARAMETER_BLOCK block;
  VelkoMenu_InitParameterBlockRecords(&block, player, team);
  // Unanswered or cancelled: 0, the list's "do nothing".
  const MENU_DIALOG_OUTCOME* outcome =
      VelkoMenu_OpenChoiceDialog(title, buttons, nullptr, static_cast<MENU_PROCESS*>(process), 0, -1, &block, nullptr, 0);
  const int32_t result = outcome->result;
  return result < 0 ? 0 : result;
}

int32_t match_marker = 0;
void* ActiveMatch() { return Main_GetActiveMatch() ? &match_marker : nullptr; }

void CareerPostEvent(LEAGUE_DATE date, int32_t code) {
  const CAREER_EVENT event = {date, code, 0, 0, 0};
  Career_LogEvent(&event, date);
}

}  // namespace injury_services_local

void Main_InstallInjuryServices() {
  namespace ISL = injury_services_local;
  GAMEMODE_INJURY_SERVICES services = {};
  services.pick_random_injury_type = Arena_PickRandomInjuryType;
  services.get_shared_word = Arena_IsDofEnabled;
  services.set_shared_word = Arena_SetDofEnabled;
  services.open_dialog = ISL::OpenDialog;
  services.get_injury_prompt_flag = Franchise_GetInjuryPromptFlag;
  services.set_injury_prompt_flag = Franchise_SetInjuryPromptFlag;
  services.set_user_team = Franchise_SetUserTeam;
  services.is_cancel_requested = Franchise_IsCancelRequested;
  services.set_cancel_flag = Franchise_SetCancelFlag;
  services.cancel_player_deals = Franchise_CancelPlayerDeals;
  services.sign_replacement_player = Franchise_SignReplacementPlayer;
  services.run_player_daily_step = Franchise_RunPlayerDailyStep;
  services.get_active_match = ISL::ActiveMatch;
  services.career_post_event = ISL::CareerPostEvent;
  services.is_career_player_sitting_out = GameMode_GetSittingOutInjured;
  services.fill_depth_chart = [](TEAMDATA* team, int32_t rebuild, int32_t clear) {
    GameMode_FillDepthChart(team, rebuild, clear);
  };
  // A player who fouled out, or who entered the match out injured, is out
  // of it; a row without a per-game state is not.
  services.is_out_of_match = [](const PLAYERDATA* player) {
    const PLAYER_GAME_STATE* s = Player_GetGameState(player);
    return s && (s->fouled_out || s->availability == 2) ? 1 : 0;
  };
  GameMode_SetInjuryServices(&services);
}
