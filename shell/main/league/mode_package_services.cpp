#include "shell/main/league/mode_package_services.h"

#include "audio/music/mode_songs.h"
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/mode_packages.h"
#include "shell/main/run/main_run.h"

void Main_InstallModePackageServices() {
  GAMEMODE_PACKAGE_SERVICES s{};
  s.get_main_process = [] { return static_cast<void*>(Main_GetMainProcess()); };
  s.get_mode_song = Audio_GetModeSong;
  s.is_song_valid = Audio_IsSongValid;
  // Game types: the historic preset reads the chosen matchup's year itself.
  s.set_historic_game_type = [](int32_t) { GameType_StartHistoricGame(); };
  s.is_drill_running = GameType_IsDrillRunning;
  s.is_drill_flag100_clear = CourtEval_IsDrillFlag100Clear;
  // The career flag picks the career's autosave slot and menu song.
  s.is_career_flag_set = GameMode_IsCareerFlagSet;
  GameMode_SetPackageServices(&s);
}
