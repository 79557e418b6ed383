// The broadcast data panels in the program: the online input table, the
// team scores, the rules' end of the match and the sounds; the clipboard's
// questions about the join prompt and the substitution panel; the team
// AI's lineup snapshots, which the substitution panel pairs; the rules'
// score changes the rating indicator shows; the made baskets' score-change
// timers and broadcast messages; the overlay UI handler's routes.
#include "audio/sound/positioned_sounds.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/teamai/core/substitutions.h"
#include "online/input/controller_slots.h"
#include "presentation/events/event_queries.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "presentation/overlay/posed/super_sim.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/scorebug/street_scorebug.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/reel_session.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "shell/match/match_records.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_frame.h"
#include "shell/main/wiring/wiring_fill.h"
#include "stats/value/stat_value.h"

namespace panels_wiring_local {

constexpr int32_t kPointsStat = 55;
constexpr int32_t kSlots = 10;
constexpr uint32_t kConfirm = 0x1u;

// A confirm of any user of this machine.
int32_t AnyConfirm() {
  for (int32_t slot = 0; slot < kSlots; ++slot)
    if (Online_IsLocalController(slot) && (Online_GetInputPressed(slot, 0) & kConfirm)) return 1;
  return 0;
}

}  // namespace panels_wiring_local

void Main_InstallPanelWiring() {
  namespace L = panels_wiring_local;
  using main_wiring::Fill;
  OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
  Fill(s.Online_GetInputPressed, [](int32_t slot) { return Online_GetInputPressed(slot, 0); });
  Fill(s.Online_IsControllerSlotFree, &Online_IsLocalController);
  Fill(s.Stat_GetTeamScore, [](int32_t side) {
    return Stats_GetTeamValue(side ? Player_GetAwayGameTeam() : Player_GetHomeGameTeam(), L::kPointsStat, 0, 0);
  });
  Fill(s.Rules_IsMatchOver, &Rules_IsGameOver);
  Fill(s.Online_IsAnyConfirmPressed, &L::AnyConfirm);
  Fill(s.Audio_PlayNamedSound, [](uint32_t hash) {
    Audio_PlaySound(hash, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr);
  });

  OVERLAY_CLIPBOARD_SERVICES& clipboard = Overlay_GetClipboardServices();
  Fill(clipboard.Overlay_IsJoinPromptUp, &Overlay_IsJoinPromptUp);
  Fill(clipboard.Overlay_IsSubstitutionPanelUp, &Overlay_IsSubstitutionPanelUp);
  Fill(clipboard.Overlay_StartControllerHint, &Overlay_StartControllerHint);

  // The rating indicator: the user's score changes become grade-change
  // events.
  RATING_INDICATOR_SERVICES& rating = Overlay_GetRatingServices();
  Fill(rating.Online_IsControllerSlotFree, &Online_IsLocalController);
  Fill(rating.Audio_PlayNamedSound, s.Audio_PlayNamedSound);
  // Its start's drill test, its gate's and suppression's reel, reel-maker
  // and super-sim tests.
  Fill(rating.CourtEval_IsDrillOn, &CourtEval_IsDrillMode);
  Fill(rating.Replay_IsReelPlaying, &Replay_IsReelPlaying);
  Fill(rating.Replay_IsReelMakerBusy, &Replay_IsReelMakerBusy);
  Fill(rating.Overlay_IsSuperSimRunning, &Overlay_IsSuperSimRunning);
  Rules_SetScoreChangeListener([](int32_t user, int32_t channel, uint32_t flags, float before, float after) {
    Overlay_QueueGradeChangeEvent(user, before, after, channel, static_cast<int32_t>(flags), 0);
  });

  // A made basket starts its team's score-change timer (side flag 1: home).
  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  Fill(scoring.Overlay_OnScoreChanged,
       [](int32_t points, int32_t home) { Overlay_StartScoreChangeTimer(points, home ? 0 : 1); });
  // The made basket marks the broadcast messages' basket; a change of
  // possession posts them.
  Fill(scoring.Overlay_OnTeamScored, [](TEAM_GAME_RECORD* team) { Overlay_MarkBasketMade(Rules_IsHomeSide(team) ? 0 : 1); });
  Rules_SetScoringServices(&scoring);
  RULES_POSSESSION_SERVICES possession = *Rules_GetPossessionServices();
  Fill(possession.Overlay_OnPossessionChange, &Overlay_PostBroadcastMessages);
  Rules_SetPossessionServices(&possession);

  // The overlay's UI handler routes the panels' element and game events.
  OVERLAY_UI_SERVICES ui = Overlay_GetUiServices();
  Fill(ui.Overlay_HandleScorebugEvent, [](uint32_t event, const UI_VALUE* value, KZUIELEMENT* element) -> int {
    return Overlay_RouteDataPanelUiEvent(event, value ? value->payload : 0u, element);
  });
  Fill(ui.Overlay_HandleScorebugElement,
       [](uint32_t event, KZUIELEMENT* element) -> int { return Overlay_OnDataPanelElementEvent(event, element); });
  Overlay_SetUiServices(&ui);

  // The lineup before a change (with the change's time) and after it.
  TEAMAI_SUBSTITUTION_SERVICES sub = TeamAI_GetSubstitutionServices();
  Fill(sub.Presentation_GetLineupStintStart,
       [](const TEAM_GAME_RECORD* team) { return Presentation_GetLineup1Time(Player_GetGameTeamData(team)); });
  Fill(sub.Presentation_BeginLineupStint, [](const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5], float time) {
    Presentation_StoreLineup1(Player_GetGameTeamData(team), actors, time);
  });
  Fill(sub.Presentation_SetLineup, [](const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5]) {
    Presentation_StoreLineup2(Player_GetGameTeamData(team), actors);
  });
  TeamAI_SetSubstitutionServices(&sub);
  // The router's scorebug rows reach the scorebug of their kind.
  Fill(Overlay_GetDataPanelCalls().Overlay_PassScorebugUiEvent, &Overlay_PassScorebugUiEvent);
  // The street bar follows the match frame and the highlight reel.
  SCOREBUG_STREET_SERVICES street = Overlay_GetStreetScorebugServices();
  Fill(street.Main_IsMatchUpdating, &Main_IsMatchUpdating);
  Fill(street.Replay_IsReelPlaying, &Replay_IsReelPlaying);
  Overlay_SetStreetScorebugServices(&street);
  // The overlay tokens' controller test; their other sources are their
  // own defaults.
  OVERLAY_TOKEN_SERVICES tokens = Overlay_GetTokenServices();
  tokens.Main_IsNoControllerActive = &Main_IsNoControllerActive;
  Overlay_SetTokenServices(&tokens);
}
