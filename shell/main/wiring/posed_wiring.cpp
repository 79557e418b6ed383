// Players posed outside the game in the program: the portrait cache's
// match queries and its random draws (the presentation's own generator).
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/presentation_random.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/match_screen.h"

void Main_InstallPosedWiring() {
  using main_wiring::Fill;
  OVERLAY_PORTRAIT_SERVICES s = Overlay_GetPortraitServices();
  Fill(s.Main_IsMatchRunning, &Main_IsMatchRunning);
  // A player of one of the two teams that play.
  Fill(s.Match_IsPlayerInMatch, [](const PLAYERDATA* player) {
    const TEAMDATA* team = player ? player->team.get() : nullptr;
    return team && (team == GameMode_GetHomeTeam() || team == GameMode_GetAwayTeam()) ? 1 : 0;
  });
  Fill(s.random, [](uint32_t range) {
    return range ? static_cast<uint32_t>(Overlay_GetPresentationRandom().Next() % range) : 0u;
  });
  Overlay_SetPortraitServices(&s);
}
