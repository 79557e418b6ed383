// The court's baskets, stanchion clocks and balls joined to the program:
// the league's play type, venue and options, the rules' clocks, the boot
// sequence, the match and camera gates of the basket fade, the ball code's
// rim events and the scoreboard's readings of the rules.
#include "camera/core/camera_module.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/replay/highlight_reel.h"
#include "shell/bootup/bootup.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"

void Main_InstallCourtWiring() {
  ARENA_COURT_SERVICES s{};
  s.play_type = &GameMode_GetPlayType;
  s.play_variant = &GameMode_GetPlayVariant;
  s.local_option_c = &GameMode_GetLocalOptionC;
  s.venue_flags = [] {
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue ? venue->word48 : 0u;
  };
  s.venue_kind = [] { return GameMode_GetVenue() ? GameMode_GetVenueKind() : -1; };
  s.boot_sequence = &Main_GetBootSequenceFlag;
  s.shot_clock_display = &Rules_GetShotClock;
  s.game_clock = &Rules_GetGameClock;
  s.match_active = &Main_GetActiveMatch;
  s.match_updating = &Main_IsMatchUpdating;
  s.reel_in_phase6 = &Replay_IsReelInPhase6;
  s.gameplay_camera_active = &Camera_IsGameplayCameraActive;
  Arena_SetCourtServices(&s);

  // The scoreboard's score, period, clock and the two sides' fouls and
  // timeouts left (full and short).
  ARENA_SCOREBOARD_SOURCES board{};
  board.home_score = &Rules_GetTeamOneScore;
  board.away_score = &Rules_GetTeamTwoScore;
  board.period = &Rules_GetCurrentPeriod;
  board.clock = &Rules_GetGameClock;
  board.team_fouls = [](int32_t side) { return Rules_GetState()->court_sides[side & 1].period_fouls; };
  board.timeouts_left = [](int32_t side) {
    const RULES_COURT_SIDE& c = Rules_GetState()->court_sides[side & 1];
    return c.timeouts[0] + c.timeouts[1];
  };
  Arena_SetScoreboardSources(&board);

  BALL_FRAME_SEAMS frame = *Ball_GetFrameSeams();
  frame.Arena_OnRimHit = &Arena_OnRimHit;
  Ball_SetFrameSeams(&frame);
}
