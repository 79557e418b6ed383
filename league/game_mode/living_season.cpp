#include "league/game_mode/living_season.h"

namespace living_season_local {
GAMEMODE_LIVING_SEASON state;
}  // namespace living_season_local

void GameMode_ClearCurrentModeRefs() {
  living_season_local::state.current_mode_refs[0] = nullptr;
  living_season_local::state.current_mode_refs[1] = nullptr;
}

void GameMode_ResumeLivingSeason() {
  living_season_local::state.active = 1;
  ++living_season_local::state.resumes;
}

void GameMode_RestartLivingSeason() {
  living_season_local::state.active = 1;
  ++living_season_local::state.restarts;
}

void GameMode_ParkLivingSeason(int32_t menu_word) {
  living_season_local::state.active = 0;
  living_season_local::state.parked_menu_word = menu_word;
  ++living_season_local::state.parks;
}

int32_t GameMode_GetPortraitMode() { return 0; }
int32_t GameMode_GetTeamSlotCount() { return 0; }
TEAMDATA* GameMode_GetTeamSlot(int32_t) { return nullptr; }

GAMEMODE_LIVING_SEASON& GameMode_GetLivingSeason() { return living_season_local::state; }
