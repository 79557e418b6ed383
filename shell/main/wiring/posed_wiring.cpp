// Players posed outside the game in the program: the portrait cache's
// match queries and its random draws (the presentation's own generator),
// and the pregame's 3-D lineups as player showcases (a single player's
// lineup shows the featured player its five list first). No showcase set
// is found in the program yet, so a started lineup stays unstarted.
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "presentation/overlay/presentation_random.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/match_screen.h"
#include "shell/timed/screen_fade.h"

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

  OVERLAY_SHOWCASE_SERVICES showcase = Overlay_GetShowcaseServices();
  Fill(showcase.random, [](uint32_t range) {
    return range ? static_cast<uint32_t>(Overlay_GetPresentationRandom().Next() % range) : 0u;
  });
  // The fade to black and back runs on the screen's top layer.
  Fill(showcase.Main_StartScreenFade, [](int32_t mode, uint32_t colour, float seconds) {
    Main_StartScreenFade(0, mode, colour, seconds, nullptr, 0);
  });
  Overlay_SetShowcaseServices(&showcase);
  PREGAME_SERVICES pregame = Presentation_GetPregameServices();
  Fill(pregame.Overlay_StartLineup, [](int32_t kind, const void* const five[5]) {
    const PLAYERDATA* players[5] = {};
    int32_t count = 0;
    while (count < 5 && five && five[count]) {
      players[count] = static_cast<const PLAYERDATA*>(five[count]);
      ++count;
    }
    Overlay_StartShowcase(kind, count, players, kind == 3 ? players[0] : nullptr);
  });
  Presentation_SetPregameServices(&pregame);
}
