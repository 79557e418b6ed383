#include "shell/main/run/screen_calls.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontend/packages/frontend_packages.h"
#include "shell/bootup/bootup.h"
#include "shell/main/league/bracket_services.h"
#include "shell/main/league/cache_services.h"
#include "shell/main/career/career_goal_services.h"
#include "shell/main/career/career_money_services.h"
#include "shell/main/career/career_offer_services.h"
#include "shell/main/league/living_services.h"
#include "shell/main/career/career_services.h"
#include "shell/main/league/draft_services.h"
#include "shell/main/league/game_day_services.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/league/injury_services.h"
#include "shell/main/league/league_event_services.h"
#include "shell/main/league/league_query_services.h"
#include "shell/main/league/league_save_services.h"
#include "shell/main/league/mode_package_services.h"
#include "shell/main/league/lineup_services.h"
#include "shell/main/league/match_link_services.h"
#include "shell/main/run/arena_model_services.h"
#include "shell/main/run/arena_demo_services.h"
#include "shell/main/run/commercial_services.h"
#include "shell/main/run/crowd_services.h"
#include "shell/main/run/camera_services.h"
#include "shell/main/run/match_screen_services.h"
#include "shell/main/run/module_init.h"
#include "shell/main/league/award_services.h"
#include "shell/main/league/post_game_services.h"
#include "shell/main/run/audio_services.h"
#include "shell/main/run/render_services.h"
#include "shell/main/league/roster_services.h"
#include "shell/main/run/save_table_services.h"
#include "shell/main/wiring/rumble_services.h"
#include "shell/main/wiring/script_services.h"
#include "shell/main/league/section_services.h"
#include "shell/main/league/settings_services.h"
#include "shell/main/league/sim_services.h"
#include "shell/main/league/uniform_services.h"
#include "shell/main/run/player_model_services.h"
#include "shell/save/save_load.h"
#include "shell/save/save_manager.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_screen.h"
#include "engine/loading/loading_thread.h"
#include "engine/math/random.h"
#include "shell/main/run/main_run.h"
#include "ui/menu/menu_process.h"

namespace screen_calls_local {

// The loader has started and checked every item and no package load is
// still running.
int32_t IsMatchLoaded() {
  const LOADER* loader = GameLoader_Get();
  return loader->next_to_check >= loader->count && Loading_GetService().IsIdle() ? 1 : 0;
}

int32_t seeded = 0;
uint32_t seed = 0;

// The set-up pushes the match from inside the frame's menu update, after
// the frame's peer sync has drawn from the game's generator, and the
// match's first update runs in the same pass. A match started between
// frames (the headless game) has that draw come after the start and
// before the first update, so a seeded game takes it there too and plays
// the headless game's draws in their order.
void PushMatchScreen(MENU_PROCESS* process) {
  if (seeded) Main_SeedMatchGenerators(seed);
  VelkoMenu_PushMenu(process, &MATCH_SCREEN);
  if (seeded) Util_GetGameRandomGenerator().Next();
}

}  // namespace screen_calls_local

void Main_SetMatchSeed(uint32_t seed) {
  screen_calls_local::seed = seed;
  screen_calls_local::seeded = 1;
}
void Main_ClearMatchSeed() { screen_calls_local::seeded = 0; }
void Main_SeedMatchGenerators(uint32_t seed) {
  Util_GetGameRandomGenerator().Seed(seed);
  Util_SeedRandom(~seed);
}

int32_t Main_GetSeedOption(int argc, char** argv, uint32_t* seed) {
  for (int i = 1; i < argc; ++i) {
    if (!argv[i] || std::strcmp(argv[i], "--seed") != 0) continue;
    const char* text = i + 1 < argc ? argv[i + 1] : nullptr;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = text && *text >= '0' && *text <= '9' ? std::strtoull(text, &end, 10) : 0;
    if (!text || !end || *end || errno || value > 0xFFFFFFFFull) {
      Main_Report("--seed: '%.32s' is not a number 0..4294967295", text ? text : "");
      return -1;
    }
    *seed = static_cast<uint32_t>(value);
    return 1;
  }
  return 0;
}

void Main_InstallScreenCalls() {
  static MAIN_BOOTUP_CALLS bootup = {};
  bootup.root_menu = Main_GetBootUpMenu();
  bootup.start = Main_StartBootUp;
  bootup.show = Main_ShowBootUpScreen;
  bootup.update = Main_UpdateBootUp;
  bootup.draw = Main_DrawBootUp;
  bootup.is_skippable = Main_IsBootUpSkippable;
  bootup.is_finished = Main_IsBootUpFinished;
  bootup.leave = Main_LeaveBootUpScreen;
  bootup.unload = Main_UnloadBootUp;
  Main_SetBootUpCalls(&bootup);
  static const MAIN_FRONTEND_PACKAGE_CALLS frontend = {Main_LoadFrontEndPackages, Main_EnterFrontEnd};
  Main_SetFrontEndPackageCalls(&frontend);
  static const FRONTEND_SHELL_SERVICES frontend_shell = {&Main_SetSaveManagerFrontEnd, &Main_RunBootLoads,
                                                         &Main_BeginMatchLoad, &screen_calls_local::IsMatchLoaded,
                                                         &screen_calls_local::PushMatchScreen};
  Main_SetFrontEndShellServices(&frontend_shell);
  Main_InstallSaveTableServices();
  Main_InstallAutosaveRegistry();
  Main_InstallProgressBoxFrame();
  Main_InstallRosterServices();
  Main_InstallSettingsServices();
  Main_InstallSectionServices();
  Main_InstallLeagueSaveServices();
  Main_InstallLeagueEventServices();
  Main_InstallLeagueQueryServices();
  Main_InstallModePackageServices();
  Main_InstallInjuryServices();
  Main_InstallLineupServices();
  Main_InstallMatchLinkServices();
  Main_InstallGameplayServices();
  Main_InstallSimServices();
  Main_InstallPostGameServices();
  Main_InstallAwardServices();
  Main_InstallGameDayServices();
  Main_InstallBracketServices();
  Main_InstallCareerServices();
  Main_InstallCareerMoneyServices();
  Main_InstallCareerOfferServices();
  Main_InstallCareerGoalServices();
  Main_InstallLivingServices();
  Main_InstallCacheServices();
  Main_InstallUniformServices();
  Main_InstallPlayerModelServices();
  Main_InstallDraftServices();
  Main_InstallRumbleServices();
  Main_InstallScriptServices();
  Main_InstallMatchScreenServices();
  Main_InstallRenderServices();
  Main_InstallAudioServices();
  Main_InstallCameraServices();
  Main_InstallArenaModelServices();
  Main_InstallArenaDemoServices();
  Main_InstallShoeCommercialServices();
  Main_InstallCrowdServices();
}
