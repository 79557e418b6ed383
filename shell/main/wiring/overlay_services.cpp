#include "shell/main/wiring/overlay_services.h"

#include "audio/speech/commentary_player.h"
#include "frontend/pages/ingame_pages.h"
#include "frontend/pages/player_of_the_game.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/season/living_season.h"
#include "net/config/online_config.h"
#include "online/input/controller_slots.h"
#include "online/upload/online_upload.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/overlay_standings.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/overlay/subject_featured.h"
#include "presentation/overlay/team_outcomes.h"
#include "presentation/overlay/telemetry.h"
#include "render/effects/screen_transition.h"
#include "shell/match/match_screen.h"
#include "shell/timed/screen_fade.h"

void Main_InstallOverlayServices() {
  OVERLAY_GATE_SERVICES& gate = Overlay_GetGateServices();
  gate.FrontEndPage_IsPresentationOff = &FrontEndPage_IsPresentationOff;
  gate.Online_IsControllerSlotFree = &Online_IsControllerSlotFree;
  gate.Online_GetInputPressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  OVERLAY_TELEMETRY_SERVICES& telemetry = Overlay_GetTelemetryServices();
  telemetry.Tangler_GetServiceValue = &Tangler_GetConfigValue;
  telemetry.Online_GetSignedInUserId = &Online_GetSignedInUserId;
  telemetry.Online_UploadContent = &Online_UploadContent;
  telemetry.Main_IsMatchRunning = &Main_IsMatchRunning;
  // The match presentation's links, the commentary queue's clear and the
  // player of the game; subjects, pressbook, speech index and the UI
  // handler are not built yet.
  OVERLAY_PRESENTATION_SERVICES& presentation = Overlay_GetPresentationServices();
  presentation.Rules_GetGameClockNode = [] { return static_cast<const void*>(Rules_GetGameClockTimer()); };
  presentation.Rules_GetShotClockNode = [] { return static_cast<const void*>(Rules_GetShotClockTimer()); };
  presentation.Audio_ClearCommentaryQueue = &Audio_ClearCommentaryQueue;
  presentation.Main_GetMatchValueOrDefault = &Main_GetMatchValueOrDefault;
  presentation.FrontEnd_PickPlayerOfTheGame = &FrontEnd_PickPlayerOfTheGame;
  // The pressbook's photos: the replay store and capture are not built, so
  // its capture entries stay empty (capture off: no photo is taken).
  presentation.Overlay_ResetPressbookCapture = &Overlay_ResetPressbookCapture;
  presentation.Overlay_UpdatePressbookCapture = &Overlay_UpdatePressbookCapture;
  presentation.Overlay_ClearPressbookCapture = &Overlay_ClearPressbookCapture;
  PRESSBOOK_SERVICES& pressbook = Overlay_GetPressbookServices();
  pressbook.Replay_IsReelPlaying = &Replay_IsReelPlaying;
  pressbook.Rules_GetPeriod = &Rules_GetCurrentPeriod;
  pressbook.Rules_GetGameClock = &Rules_GetGameClock;
  // The league the broadcast quotes: the notable traded players of the
  // match subjects and the standings built at each begin.
  presentation.Overlay_FindNotableRecord = [](const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
    return static_cast<const void*>(Overlay_FindNotableRecord(team, slot, player));
  };
  presentation.Overlay_FindNotableRecordAny = [](const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
    return static_cast<const void*>(Overlay_FindNotableRecordAny(team, slot, player));
  };
  presentation.Overlay_FillFeaturedGames = [](const void** list, int32_t count) {
    Overlay_PickFeaturedGames(count, reinterpret_cast<const SCHEDULE_GAME**>(list));
  };
  presentation.Overlay_RankConferenceStandings = &Overlay_RankConferenceStandings;
  presentation.Overlay_BuildConferenceTables = &Overlay_BuildConferenceTables;
  presentation.Overlay_BuildDivisionTables = &Overlay_BuildDivisionTables;
  // The hub: the packages go through the match's shared cache (its
  // defaults); the screen transition, the fade and the living season.
  OVERLAY_HUB_SERVICES& hub = Overlay_GetHubServices();
  hub.Gfx_StopScreenTransition = &Gfx_StopScreenTransition;
  hub.Main_IsScreenFadeRunning = &Main_IsScreenFadeActive;
  hub.GameMode_IsLivingSeasonGame = &GameMode_IsLivingSeasonGame;
  hub.Overlay_FillOutcomeIndications = &Overlay_FillOutcomeIndications;
  hub.Overlay_ClearOutcomeIndications = &Overlay_ClearOutcomeIndications;
}
