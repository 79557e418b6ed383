#include "league/game_mode/settings/slider_terms.h"

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"

namespace slider_terms_local {
int32_t late_game_ratings = 1;
}

float GameMode_GetInjurySlider(int32_t side) { return GameMode_GetSlider40(side); }

int32_t GameMode_IsLateGameRatingOn() {
  return GameMode_IsNetworkGame() || slider_terms_local::late_game_ratings ? 1 : 0;
}

void GameMode_SetLateGameRatingOn(int32_t on) { slider_terms_local::late_game_ratings = on ? 1 : 0; }
