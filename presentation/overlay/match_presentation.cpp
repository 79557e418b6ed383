#include "presentation/overlay/match_presentation.h"

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/events/face_players.h"
#include "presentation/events/facial_controller.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/flow/retease.h"
#include "presentation/hud/league_data.h"
#include "presentation/hud/scoring_runs.h"
#include "presentation/hud/signature_slots.h"
#include "presentation/overlay/cue_queue.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/telemetry.h"
#include "presentation/teaser/beat_tracker.h"
#include "script/bind/script_globals.h"

namespace match_presentation_local {
constexpr int32_t kLivePlayState = 10;
int32_t started = 0;
int32_t last_game_state = -1;

// A root finished before it is reset, so the Exit of every active state
// runs (holds, packages and overlays it took are given back).
void FinishAndResetRoot() {
  DEFAULT_FLOW_STATE* root = Presentation_GetFlowRoot();
  if (root->active || root->effect) FLOW_STATE::Finish(root, FLOW_EXIT_DECIDED);
  FLOW_STATE::Reset(root);
}
}  // namespace match_presentation_local

namespace MPL = match_presentation_local;

void Overlay_ResetPresentationComponents() {
  Overlay_ClearPresentationFlowStarts();
  Presentation_ResetRunTracker();
  Presentation_CreateSignatureSlots();
  Presentation_LoadExpressionAnimations();
  MPL::FinishAndResetRoot();
  FLOW_STATE::ResetAll();
  Presentation_InitAwards();
  Presentation_LinkScoreboardChannel();
  MPL::last_game_state = GameType_GetCurrentStateId();
}

void Overlay_UpdatePresentationComponents(float dt) {
  DEFAULT_FLOW_STATE* root = Presentation_GetFlowRoot();
  Presentation_UpdateSignatures(dt);
  Presentation_UpdateFacePlayers(dt);
  FLOW_STATE::Tick(root, dt);
  const int32_t state = GameType_GetCurrentStateId();
  if (state == MPL::kLivePlayState && MPL::last_game_state != MPL::kLivePlayState && (root->active || root->effect))
    MPL::FinishAndResetRoot();
  MPL::last_game_state = state;
}

void Overlay_ShutdownPresentationComponents() {
  MPL::FinishAndResetRoot();
  Presentation_ResetRunTracker();
  Presentation_ReleaseSignatureSlots();
  Presentation_ReleaseFacePlayers();
  Presentation_UnloadExpressionAnimations();
  Overlay_ClearPresentationFlowStarts();
  Presentation_ClearAwards();
  Presentation_UnlinkScoreboardChannel();
}

void Overlay_NotifyPresentationFlow() { FLOW_STATE::NotifyActive(Presentation_GetFlowRoot()); }

void Overlay_BeginMatchPresentation() {
  if (MPL::started) return;
  Overlay_RefreshHolidayTable();
  Overlay_ClearPoseCache();
  Overlay_SeedPresentationRandom();
  Overlay_ClearSubjectRegisters();
  Script_InitGlobals();
  Overlay_ResetCueQueue();
  Overlay_BeginTelemetry();
  MPL::started = 1;
  Overlay_ResetPresentationComponents();
  Presentation_LoadReteaseTemplates();
  Presentation_BeginBeatTracking();
}

void Overlay_UpdateMatchPresentation(float dt) {
  if (!MPL::started) return;
  Overlay_ClearPoseMask();
  Script_AdvanceGlobalTimers(dt);
  Overlay_UpdateCueQueue(dt);
  Presentation_UpdateRetease(dt);
  Presentation_UpdateBeats(dt);
  Overlay_UpdatePresentationComponents(dt);
  Presentation_RecordScoreboard();
}

void Overlay_EndMatchPresentation() {
  if (!MPL::started) return;
  Overlay_EndTelemetry();
  Overlay_ClearCueQueue();
  Overlay_ClearPoseCache();
  Overlay_ClearHolidayTable();
  Overlay_ShutdownPresentationComponents();
  Presentation_ClearRetease();
  Presentation_EndBeatTracking();
  MPL::started = 0;
}

int32_t Overlay_IsMatchPresentationStarted() { return MPL::started; }

int32_t Presentation_IsUnrecordedMatch() {
  if (GameMode_IsOverrideEnabled()) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5) return 1;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const uint32_t group = home ? home->word496 >> 26 : 0;
  return group == 1 || group == 21 ? 1 : 0;
}
