// The video boards and the court-side figures joined to the program: the
// match's clubs and first player, the career scenes' word, the loader's
// item contexts.
#include "presentation/replay/instant_replay.h"
#include "camera/core/camera_module.h"
#include "league/records/teams/team_data.h"
#include "modes/career/career_scene_state.h"
#include "presentation/arena/boards/video_boards.h"
#include "shell/config/config.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"

void Main_InstallBoardWiring() {
  ARENA_BOARD_SERVICES s;
  s.GameLoader_GetItemContext = [](int32_t item) -> uint32_t {
    LOADER* loader = GameLoader_Get();
    if (!loader || item < 0 || item >= loader->count || !loader->items) return 0;
    LOADER::ITEM* it = loader->GetItem(item);
    return it ? it->GetContextHash() : 0;
  };
  s.Main_GetActiveMatch = &Main_GetActiveMatch;
  s.Main_GetHomeGameTeam = &Main_GetHomeGameTeam;
  s.Main_GetAwayGameTeam = &Main_GetAwayGameTeam;
  s.Main_GetFirstGamePlayer = &Main_GetFirstGamePlayer;
  s.Career_GetDraftRoomWord = &Career_GetDraftRoomWord;
  s.Main_GetClubPlayer = [](int32_t side, int32_t index) -> const PLAYERDATA* {
    const TEAMDATA* team = side ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam();
    return team && index >= 0 && index < 20 ? team->players[index].get() : nullptr;
  };
  s.Replay_IsInstantReplayActive = &Replay_IsInstantReplayActive;
  s.Main_GetSidelineSetting = [] { return Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_SIDELINECHARACTER); };
  Arena_SetBoardServices(&s);
}
