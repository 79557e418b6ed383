#include "shell/main/league/league_save_services.h"

#include <cstring>

#include "camera/core/camera_settings.h"
#include "frontend/pages/career_images.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "gameplay/gametype/core/game_type_save.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/state/league_start.h"
#include "league/roster/standalone_player.h"
#include "online/franchise/franchise_save_blocks.h"
#include "online/session/presence_context.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "shell/match/match_records.h"
#include "ui/menu/dialogs/dialogs.h"

namespace league_save_services_local {

struct WAIT {
  int32_t (*done)(void*);
  void* user;
};
// A progress box that closes itself once every slot is finished.
int32_t RunWait(void* menu, uint32_t hash, int32_t (*done)(void*), void* user) {
  WAIT wait{done, user};
  if (done(user)) return 0;
  return VelkoMenu_OpenDialogWithCallback(
      static_cast<MENU_PROCESS*>(menu), hash, nullptr, 0, nullptr, 0,
      [](void* w, float) {
        const WAIT* p = static_cast<const WAIT*>(w);
        return p->done(p->user) ? 0 : 1;
      },
      &wait);
}

}  // namespace league_save_services_local

void Main_InstallLeagueSaveServices() {
  namespace L = league_save_services_local;
  GAMEMODE_SAVE_SERVICES s{};
  // A damaged camera block resets the camera settings; the rest loads.
  s.write_camera = Camera_SaveGameplaySettings;
  s.read_camera = [](const void* block) {
    Camera_LoadGameplaySettings(block);
    return int32_t{1};
  };
  s.write_game_type = GameType_ExportSnapshot;
  s.validate_game_type = GameType_CheckSnapshot;
  s.read_game_type = GameType_ImportSnapshot;
  s.write_match_record = Main_SaveMatchSession;
  s.read_match_record = Main_LoadMatchSession;
  s.team_ai_size = TeamAI_GetSaveDataSize;
  s.write_team_ai = TeamAI_WriteSaveData;
  s.read_team_ai = TeamAI_ReadSaveData;
  // The career player's special portrait: a zero size word when it shows
  // someone else or nothing; a damaged one is dropped and the rest loads.
  s.write_portrait = [](void* block) {
    if (!Overlay_SaveSpecialPortrait(block, GameMode_GetCareerPlayer())) std::memset(block, 0, 4);
  };
  s.read_portrait = [](const void* block) {
    Overlay_LoadSpecialPortrait(block, OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE, GameMode_GetCareerPlayer());
    return int32_t{1};
  };
  s.write_picture = FrontEnd_WritePictureImage;
  s.read_picture = FrontEnd_ReadPictureImage;
  s.write_online_block = Online_WriteFranchiseSaveBlock;
  s.read_online_block = Online_ReadFranchiseSaveBlock;
  s.set_presence_context = Online_SetPresenceContext;
  s.leave_career = GameMode_LeaveCareer;
  // A saved historic game names its matchup: its teams and uniforms are set
  // up again before the rest of the image is read.
  s.set_up_historic_matchup = [](int32_t index) { GameMode_SetUpHistoricMatchup(index); };
  s.quit_league = GameMode_QuitLeague;
  s.run_wait_dialog = L::RunWait;
  // The saved career player is a created player in stored form: it takes
  // the first free created-player slot of the installed roster.
  s.import_saved_player = [](const void* record) {
    return RosterData_InstallStandalonePlayer(record, GAMEMODE_SAVE_CAREER_PLAYER_SIZE);
  };
  GameMode_SetSaveServices(&s);
}
