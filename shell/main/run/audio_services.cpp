#include "shell/main/run/audio_services.h"

#include "audio/crowd/crowd_momentum.h"
#include "audio/system/audio_services.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/overall_rating.h"
#include "online/session/online_frame.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"

void Main_InstallAudioServices() {
  // The table is kept by address, so it lives as long as the program.
  static AUDIO_SERVICES services = {};
  services.Main_GetActiveMatch = Main_GetActiveMatch;
  services.Main_IsScreenFadeActive = Main_IsScreenFadeActive;
  services.Main_GetScreenFadeProgress = Main_GetScreenFadeProgress;
  services.Main_GetScreenFadeHold = Main_GetScreenFadeHold;
  // The fade's time plus hold.
  services.Main_GetScreenFadeLength = Main_GetScreenFadeDuration;
  services.Main_MapAudioLevel = Main_GetWindowVolumeScale;
  services.Main_IsMatchUpdating = Main_IsMatchUpdating;
  services.Online_SignalSyncPoint = Online_SignalSyncPoint;
  services.Online_IsSyncPointReached = Online_IsSyncPointReached;
  services.Online_ConsumeSyncPoint = Online_ConsumeSyncPoint;
  Audio_SetServices(&services);
  // The crowd momentum's game: the playoffs, the closeness class, the two
  // scores, the game clock and its running flag, the period, the shooters'
  // overall fraction.
  AUDIO_MOMENTUM_INPUTS momentum = {};
  momentum.is_playoffs = GameMode_IsPlayoffs;
  momentum.closeness_class = Actor_GetClosenessLevel;
  momentum.side_score = Rules_GetSideScore;
  momentum.game_clock = Rules_GetGameClock;
  momentum.period_length = Rules_GetPeriodLength;
  momentum.clock_running = [] { return Rules_IsTimerRunning(Rules_GetGameClockTimer()); };
  momentum.period = Rules_GetCurrentPeriod;
  momentum.overall_fraction = RosterRecord_GetOverallFraction;
  Audio_SetMomentumInputs(&momentum);
}
