#include "shell/main/league/game_day_services.h"

#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/season/game_day.h"
#include "league/game_mode/season/match_situation.h"
#include "modes/franchise/franchise_ratings.h"
#include "stats/value/stat_value.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_sequence.h"

namespace game_day_services_local {

constexpr int32_t kMaxOptions = 8;

int32_t OpenDialog(void* context, uint32_t dialog, uint32_t, const GAMEMODE_DIALOG_OPTION* options, TEAMDATA* a,
                   TEAMDATA*) {
  MENU_BUTTON buttons[kMaxOptions + 1] = {};
  for (int32_t i = 0; options && i < kMaxOptions && (options[i].text || options[i].result); ++i)
    buttons[i] = {options[i].text, options[i].result};
  DIALOG_PARAMETER_BLOCK block;
  VelkoMenu_InitParameterBlockRecords(&block, nullptr, a);
  // Unanswered or cancelled: 0, the list's "do nothing".
  const MENU_DIALOG_OUTCOME* outcome =
      VelkoMenu_OpenChoiceDialog(dialog, buttons, nullptr, static_cast<MENU_PROCESS*>(context), 0, -1, &block, nullptr, 0);
  const int32_t result = outcome->result;
  return result < 0 ? 0 : result;
}

}  // namespace game_day_services_local

void Main_InstallGameDayServices() {
  namespace GDS = game_day_services_local;
  GAMEMODE_GAME_DAY_SERVICES day = {};
  day.set_user_team = Franchise_SetUserTeam;
  day.open_dialog = GDS::OpenDialog;
  GameMode_SetGameDayServices(&day);

  GAMEMODE_SITUATION_SERVICES situation = {};
  situation.get_player_value = Stats_GetPlayerValue;
  situation.get_career_stat = GameMode_GetCareerStat;
  GameMode_SetSituationServices(&situation);
}
