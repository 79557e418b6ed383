/*
 * Runs the break between two quarters: the quarter-end pause with its leaders, replay and
 * breakboard, an optional promo commercial, the return to play with substitutions and a
 * fourth-period reel, and the start of the next quarter. States start their work in Enter, poll
 * for its end in Update and undo their holds in Exit, and a parent state waits while a child is
 * active. The break looks up the promo record once and the commercial reads it through a shared
 * pointer. The commercial also lends the replay capture buffer to the match cache's heap, which
 * must give it back before capture resumes.
 */
#include "presentation/flow/quarter_states.h"

#include <cmath>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/break_end.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/arena/arena_finals.h"
#include "presentation/arena/audio/public_address.h"
#include "presentation/flow/break_services.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/capture_store.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/highlight_queue.h"
#include "render/effects/screen_transition.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"

namespace quarter_states_local {

constexpr int32_t kBetweenQuartersId = 14;
constexpr int32_t kReteaseId = 10;
constexpr int32_t kHalftimePeriod = 3;
constexpr float kQuarterEndPause = 3.0f;
constexpr float kLeadersShown = 3.0f;
constexpr int32_t kLeadersRequest = 33;
constexpr int32_t kScorebugKey = 1;
constexpr int32_t kQuarterEndGroup = 23;
constexpr int32_t kQuarterEndEvent = 57;
constexpr int32_t kPromoStartEvent = 277;
constexpr int32_t kPromoEndEvent = 278;
constexpr int32_t kSparkEvent = 241;
constexpr float kBreakboardCountdown = 2.0f;
constexpr float kCloseFinishSeconds = 2.0f;
constexpr int32_t kCloseFinishMargin = 4;
constexpr float kReturnWalk = 12.0f;
constexpr float kReturnSkip = 3.0f;
constexpr float kReturnBoard = 1.0f;
constexpr float kSubstitutionTimeout = 5.0f;
constexpr float kSubstitutionPanelTimeout = 9.0f;
constexpr float kQuarterStartPause = 3.0f;
constexpr float kMusicFadeAfterPromo = 0.1f;
constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kFranchiseLeagueMode = 1;
constexpr int32_t kLatestEra = 9;
constexpr int32_t kEarlyEraBelow = 6;
// Handed to the heap with the line number as the origin of the lent region.
constexpr uint32_t kFileHash = "quarter_states.cpp"_kzhash;

const FLOW_BREAK_SERVICES& S() { return Flow_GetBreakServices(); }

OVERLAY_ELEMENT* FindShown(uint32_t hash) {
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hash, nullptr);
  // An element that exists but is not visible is reported as null, so callers treat it like a
  // missing one.
  return e && (e->flags & OVERLAY_FLAG_VISIBLE) ? e : nullptr;
}

void HideShown(uint32_t hash) {
  if (OVERLAY_ELEMENT* e = FindShown(hash)) Overlay_HideElement(e);
}

// Shows the breakboard with a presentation text in its text value.
void ShowBreakboard(int32_t text) {
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), Presentation_GetBreakboardElement(), FLOW_BREAK_LAYER);
  if (!e) return;
  e->flags |= OVERLAY_FLAG_VISIBLE;
  e->flags &= ~OVERLAY_FLAG_HIDDEN;
  // With no text service the value is still written, as 0, so a text from an earlier showing does
  // not remain.
  const uint32_t value = S().Overlay_GetPresentationText ? S().Overlay_GetPresentationText(text) : 0;
  Overlay_SetElementValue(&e->parameters, FLOW_BREAKBOARD_TEXT_VALUE, value);
}

void SetScorebugHold(int32_t on) {
  if (S().Overlay_SetScorebugHold) S().Overlay_SetScorebugHold(on);
}

int32_t IsClipboardOpen() { return S().Overlay_HasClipboardSelection && S().Overlay_HasClipboardSelection() ? 1 : 0; }

int32_t IsNoControllerActive() {
  return S().Main_IsNoControllerActive && S().Main_IsNoControllerActive() ? 1 : 0;
}

int32_t ScorebugBusy() {
  // With no active element under the scorebug key the answer is not busy, and the second service
  // is not asked.
  if (!S().Overlay_GetActiveElement || !S().Overlay_GetActiveElement(kScorebugKey)) return 0;
  return S().Overlay_IsScorebugBusy && S().Overlay_IsScorebugBusy() ? 1 : 0;
}

void StopSequence() {
  if (Flow_GetServices().Audio_StopSequence) Flow_GetServices().Audio_StopSequence();
}

void StopCurrentReel() {
  if (Replay_IsReelPlaying()) Replay_StopReel(Replay_GetCurrentReel());
}

// Set on each entry of the break and not cleared on exit, so the state object must outlive the
// commercial that reads it. Exit nulls promoRecord instead.
BETWEEN_QUARTERS_STATE* between_quarters = nullptr;

}  // namespace quarter_states_local

namespace QSL = quarter_states_local;

// ---- queries ----

uint32_t Presentation_GetBreakboardElement() {
  if (!Flow_IsHistoricGame()) return FLOW_BREAKBOARD_ELEMENT;
  return Flow_GetHistoricEra() < QSL::kEarlyEraBelow ? FLOW_BREAKBOARD_EARLY_ERA_ELEMENT
                                                     : FLOW_BREAKBOARD_LATE_ERA_ELEMENT;
}

int32_t Presentation_WantsPromo() {
  if (!RosterData_HasSchedule()) return 0;
  if (!QSL::S().Overlay_CanShowPromo || !QSL::S().Overlay_CanShowPromo()) return 0;
  // Each missing service or empty answer means no promo, so a caller that gets 1 may call
  // Overlay_GetCurrentPromoRecord without testing the entry.
  if (!QSL::S().Overlay_GetCurrentPromoRecord || !QSL::S().Overlay_GetCurrentPromoRecord()) return 0;
  const int32_t period = Rules_GetState()->period;
  return period == 2 || period == 4 ? 1 : 0;
}

int32_t Presentation_GetBreakshellReplayKind() {
  const DIRECTOR_EVENT* made = Replay_FindEvent(DIRECTOR_EVENT_MADE_SHOT);
  // Both limits are strict. A shot made 1.5 seconds ago at a margin of 3 either way is a close
  // finish; one made 2.0 seconds ago, or a margin of 4, gives the ordinary replay.
  if (made && Replay_GetElapsedTime() - made->elapsed_time < QSL::kCloseFinishSeconds &&
      std::abs(Rules_GetScoreMargin(Player_GetTeamGameRecord(0))) < QSL::kCloseFinishMargin)
    return FLOW_CLOSE_FINISH_REPLAY;
  return FLOW_BREAKSHELL_REPLAY;
}

// ---- the break's sequence ----

void BETWEEN_QUARTERS_STATE::Enter() {
  QSL::between_quarters = this;
  promoRecord = nullptr;
  if (Presentation_WantsPromo()) {
    promoRecord = QSL::S().Overlay_GetCurrentPromoRecord();
    if (promoRecord && QSL::S().Overlay_RequestPromoPanel) QSL::S().Overlay_RequestPromoPanel(promoRecord, 1);
  }
  // Comes last, so whatever the base sequence starts already finds the promo record in place.
  FLOW_TREE_SEQUENCE::Enter();
}

void BETWEEN_QUARTERS_STATE::Exit(int32_t) {
  // The panel is finished only when a record was found on entry; without one there is nothing to
  // close.
  if (!promoRecord) return;
  if (QSL::S().Overlay_FinishPromoPanel) QSL::S().Overlay_FinishPromoPanel();
  promoRecord = nullptr;
}

// ---- the quarter end and its packages ----

// Inside a break the mix bus takes its break setting; halftime leaves it.
// (Two states carry id 14, so the break is found on the running chain.)
void QUARTER_END_STATE::Enter() {
  if (Overlay_IsFlowStateRunning(QSL::kBetweenQuartersId) && QSL::S().Audio_SetMixBusFlag)
    QSL::S().Audio_SetMixBusFlag(1);
}

void QUARTER_END_STATE::Update(float) {
  // The pause counts from the state's start, so once a child or effect ends after more than 3
  // seconds, the state leaves on the next update that finds neither.
  if (activeChild || effect || elapsed <= QSL::kQuarterEndPause) return;
  LeaveNow();
}

void QUARTER_END_STATE::Exit(int32_t) {
  // The group is reset before the event is raised, so values the event's handlers put in it are
  // not wiped.
  Script_ResetGlobalGroup(QSL::kQuarterEndGroup);
  ScriptBind_RaiseGameEventEx(QSL::kQuarterEndEvent);
}

int32_t END_OF_QUARTER_LEADERS_STATE::IsAvailable() { return QSL::ScorebugBusy() ? 0 : 1; }

void END_OF_QUARTER_LEADERS_STATE::Enter() {
  if (QSL::S().Camera_StartDirectorRequest) QSL::S().Camera_StartDirectorRequest(QSL::kLeadersRequest, 0, 0);
}

void END_OF_QUARTER_LEADERS_STATE::Update(float) {
  // After 3 seconds a busy scorebug still holds the state, until it is free or the flow ends the
  // state.
  if (elapsed > QSL::kLeadersShown && !QSL::ScorebugBusy()) LeaveNow();
}

void END_OF_QUARTER_LEADERS_STATE::Exit(int32_t) {}

END_OF_QUARTER_BREAKSHELL_STATE::END_OF_QUARTER_BREAKSHELL_STATE(int32_t id_in, FLOW_STATE_TRANSITION* edges,
                                                                 int32_t count, float timeout_in, float skip_time)
    : FLOW_OVERLAY_STATE(id_in, edges, count, timeout_in, skip_time, 0.0f) {}

int32_t END_OF_QUARTER_BREAKSHELL_STATE::IsAvailable() {
  // A historic game is decided by era alone: era 9 or later shows the package without a test of
  // period or replay. Other games skip it in period 3 and need a replay moment of the kind that
  // would be shown.
  if (Flow_IsHistoricGame()) return Flow_GetHistoricEra() >= QSL::kLatestEra ? 1 : 0;
  if (Rules_GetState()->period == QSL::kHalftimePeriod) return 0;
  return Replay_IsMomentAvailable(nullptr, nullptr, nullptr, Presentation_GetBreakshellReplayKind());
}

void END_OF_QUARTER_BREAKSHELL_STATE::Enter() {
  reelStarted = 0;
  QSL::SetScorebugHold(1);
  // The kind is worked out again here, as the two-second window of a close finish may have passed
  // since IsAvailable asked.
  const int32_t kind = Presentation_GetBreakshellReplayKind();
  // An earlier request is cleared first, so the new one does not compete with it.
  if (QSL::S().Camera_ClearReplayRequest) QSL::S().Camera_ClearReplayRequest();
  if (QSL::S().Camera_RequestReplay)
    QSL::S().Camera_RequestReplay(kind, 2, kind == FLOW_CLOSE_FINISH_REPLAY ? 1 : 16);
  Replay_SetReelFlag(1);
}

void END_OF_QUARTER_BREAKSHELL_STATE::Update(float) {
  // The hold is renewed on every update, so it stays on even if something else drops it during the
  // replay.
  QSL::SetScorebugHold(1);
  // The reel must already count as playing by the first update, or the state leaves at once.
  if (!Replay_IsReelPlaying() || Replay_IsReelEnding()) {
    LeaveNow();
    return;
  }
  // Replay_GoReel is called once per entry; the flag stops a second call while the reel is not yet
  // showing.
  if (!Replay_IsReelShowing() && !reelStarted) {
    Replay_GoReel();
    reelStarted = 1;
  }
}

void END_OF_QUARTER_BREAKSHELL_STATE::Exit(int32_t) {
  QSL::SetScorebugHold(0);
  QSL::StopCurrentReel();
  // The element is taken out of the manager as well as hidden, in that order, and must not be used
  // afterwards.
  if (OVERLAY_ELEMENT* e = QSL::FindShown(FLOW_BREAKSHELL_REPLAY_ELEMENT)) {
    Overlay_HideElement(e);
    Overlay_RemoveElement(Overlay_GetManager(), e);
  }
}

void END_OF_QUARTER_BREAKBOARD_STATE::Enter() {
  Overlay_HideAll(Overlay_GetManager(), 1);
  QSL::ShowBreakboard(FLOW_QUARTER_END_TEXT);
  countdownArmed = 1;
  countdown = QSL::kBreakboardCountdown;
}

// The countdown, a skip after 2 s, a request or the timeout end it.
void END_OF_QUARTER_BREAKBOARD_STATE::Update(float) {}

void END_OF_QUARTER_BREAKBOARD_STATE::Exit(int32_t code) {
  // Only a skip cuts the speech short; after any other exit it may finish.
  if (code == FLOW_EXIT_SKIP) QSL::StopSequence();
  QSL::HideShown(Presentation_GetBreakboardElement());
}

// ---- the promo commercial ----

void PROMO_COMMERCIAL_STATE::Enter() {
  const FLOW_BREAK_SERVICES& s = QSL::S();
  Gfx_StopScreenTransition();
  // The fade stays off for the whole commercial; Exit turns it back on.
  if (s.Main_EnableScreenFade) s.Main_EnableScreenFade(0);
  QSL::StopSequence();
  Arena_StopPaSpeech();
  if (s.Audio_FadeOutMusic) s.Audio_FadeOutMusic(0.0f);
  // Read before capture is stopped, since Exit uses it to decide whether capture resumes.
  captureWasRunning = Replay_IsCapturing();
  clipRecord = Replay_StopCapture();
  // The buffer serves the match cache's packages while the commercial runs.
  lentTo = nullptr;
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  KZHEAPINTERFACE* heap = GameMode_GetResourceCacheHeap(cache, 0);
  const uint32_t size = Replay_GetCaptureBufferSize();
  // The loan needs a buffer, a heap and a size above zero, and AddRegion must accept it. If one of
  // these fails, lentTo stays null, the cache is not held and Exit has no region to take back.
  if (clipRecord && heap && size && heap->AddRegion(clipRecord, size, QSL::kFileHash, __LINE__)) {
    lentTo = heap;
    cache->hold = 1;
  }
  if (s.Overlay_ReleaseBreakResources) s.Overlay_ReleaseBreakResources();
  // Without a break state, or without a record, the panel is started with null.
  const void* record = QSL::between_quarters ? QSL::between_quarters->promoRecord : nullptr;
  if (s.Overlay_StartPromoPanel) s.Overlay_StartPromoPanel(record, 1);
  ScriptBind_RaiseGameEvent(QSL::kPromoStartEvent);
}

void PROMO_COMMERCIAL_STATE::Update(float) {
  if (Flow_IsPromoPanelIdle()) LeaveNow();
}

void PROMO_COMMERCIAL_STATE::Exit(int32_t) {
  const FLOW_BREAK_SERVICES& s = QSL::S();
  // Only a panel that is still pending is cancelled; one that has run its course is left alone.
  if (s.Overlay_IsPromoPanelPending && s.Overlay_IsPromoPanelPending() && s.Overlay_CancelPromoPanel)
    s.Overlay_CancelPromoPanel();
  // The hold is released whether or not a loan was made, and before the region is taken back from
  // the heap.
  if (SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH)) cache->hold = 0;
  if (s.Overlay_ReloadBreakResources) s.Overlay_ReloadBreakResources();
  // Only a buffer the heap gave back may go to the store again: capture
  // into a region the heap still serves would write over its blocks.
  const int32_t returned = !lentTo || lentTo->RemoveRegion(clipRecord);
  lentTo = nullptr;
  clipRecord = nullptr;
  if (returned) {
    // The piece is linked into the store again before capture resumes, so that capture has its
    // buffer to write to.
    Replay_RelinkStorePiece();
    if (captureWasRunning) Replay_ResumeCapture();
  }
  captureWasRunning = 0;
  if (s.Main_EnableScreenFade) s.Main_EnableScreenFade(1);
  QSL::StopSequence();
  if (s.Audio_FadeOutMusic) s.Audio_FadeOutMusic(QSL::kMusicFadeAfterPromo);
  ScriptBind_RaiseGameEvent(QSL::kPromoEndEvent);
}

// ---- the return to play ----

void QUARTER_RETURN_STATE::Enter() {
  boardShown = 0;
  if (QSL::S().Overlay_KickPresentationFlow) QSL::S().Overlay_KickPresentationFlow();
  LeaveNow();
}

void QUARTER_RETURN_STATE::Update(float) {
  // Enter already asks to leave, so an update that finds the state inactive must do nothing.
  if (!active) return;
  if (!activeChild) {
    const FLOW_SERVICES& fs = Flow_GetServices();
    const bool board_gone = !QSL::FindShown(Presentation_GetBreakboardElement());
    // Two ways on, tested only without a child: more than 12 seconds with the breakboard gone, or
    // a skip press after 3 seconds. At 5 seconds a press leaves at once; without one the state
    // waits past 12 and then for the board to disappear.
    const bool walk = (elapsed > QSL::kReturnWalk && board_gone) ||
                      (elapsed > QSL::kReturnSkip && fs.Player_PollSkipPress && fs.Player_PollSkipPress(nullptr, 0, 0));
    if (walk) {
      childFinished = 0;
      LeaveNow();
      return;
    }
  }
  // The board is shown once per entry, after the first second. A child must have run for more than
  // a second too, and the state with id 10 must not be running.
  if (boardShown || elapsed <= QSL::kReturnBoard) return;
  if (activeChild && activeChild->elapsed <= QSL::kReturnBoard) return;
  if (Overlay_IsFlowStateRunning(QSL::kReteaseId)) return;
  QSL::ShowBreakboard(FLOW_QUARTER_RETURN_TEXT);
  boardShown = 1;
}

void QUARTER_RETURN_STATE::Exit(int32_t) {
  boardShown = 0;
  Overlay_HideAll(Overlay_GetManager(), 1);
  Rules_OnState12();
}

void QUARTER_SUBSTITUTION_STATE::Enter() {
  panelShown = 0;
  timeout = QSL::kSubstitutionTimeout;
  const int32_t panel_off = QSL::S().Overlay_IsSubstitutionPanelOff && QSL::S().Overlay_IsSubstitutionPanelOff();
  // Leaves before anything is shown when nobody can use the prompt: in career mode with the panel
  // off, or with no controller active.
  if ((GameMode_GetLeagueMode() == QSL::kCareerLeagueMode && panel_off) || QSL::IsNoControllerActive()) {
    LeaveNow();
    return;
  }
  OVERLAY_MANAGER* m = Overlay_GetManager();
  // A prompt left from before is hidden first, so the new one starts afresh.
  if (OVERLAY_ELEMENT* old = Overlay_FindElement(m, FLOW_SUBSTITUTION_ELEMENT, nullptr)) Overlay_HideElement(old);
  OVERLAY_ELEMENT* e = Overlay_Show(m, FLOW_SUBSTITUTION_ELEMENT, FLOW_BREAK_LAYER);
  if (!e) return;
  e->flags = (e->flags | OVERLAY_FLAG_VISIBLE) & ~OVERLAY_FLAG_HIDDEN;
  // The element is kept from expiring by itself; this state hides it, in Update once the panel
  // opens or else in Exit.
  e->display_time_left = FLOW_NEVER;
  Overlay_SetElementValue(&e->parameters, FLOW_SUBSTITUTION_VALUE, FLOW_SUBSTITUTION_VALUE_TEXT);
}

void QUARTER_SUBSTITUTION_STATE::Update(float) {
  if (!active) return;
  bool leave = QSL::IsNoControllerActive() || GameMode_GetSessionFlag();
  if (!leave) {
    const int32_t open = QSL::IsClipboardOpen();
    // The first time the clipboard opens, the limit rises from 5 to 9 seconds and the prompt gives
    // way to the panel.
    if (open && !panelShown) {
      timeout = QSL::kSubstitutionPanelTimeout;
      panelShown = 1;
    }
    // Closing the panel ends the state, but only after it was seen open; a panel never opened
    // leaves the end to the timeout.
    leave = panelShown && !open;
  }
  if (panelShown) QSL::HideShown(FLOW_SUBSTITUTION_ELEMENT);
  if (leave) LeaveNow();
}

void QUARTER_SUBSTITUTION_STATE::Exit(int32_t) { QSL::HideShown(FLOW_SUBSTITUTION_ELEMENT); }

// The timeout never falls through an open clipboard panel; a blocked
// presentation closes it.
int32_t QUARTER_SUBSTITUTION_STATE::LeaveOnTimeout() {
  if (Overlay_IsPresentationBlocked()) {
    if (QSL::S().Overlay_ClearClipboardSelections) QSL::S().Overlay_ClearClipboardSelections();
    TakeTransition(this, FLOW_EXIT_DECIDED);
  } else if (!QSL::IsClipboardOpen()) {
    TakeTransition(this, FLOW_EXIT_DECIDED);
  }
  // Answers 1 in each case, also when an open panel keeps the state; Update then leaves once the
  // panel closes.
  return 1;
}

// Divisions 6 and 7 of the home team show no fourth-period package.
int32_t SPRITE_SPARK_STATE::IsAvailable() {
  if (Rules_GetState()->period != 4 || Flow_IsHistoricGame()) return 0;
  if (const TEAMDATA* home = GameMode_GetHomeTeam()) {
    // The division is the four bits from bit 23 up: a word of 0x03000000 gives 6, which is
    // refused.
    const uint32_t division = (home->word756 >> 23) & 0xfu;
    if (division == 6 || division == 7) return 0;
  }
  // This query has a side effect: it prepares the reel to count its clips, and fewer than two make
  // the state unavailable.
  Replay_PreparePackageReel(FLOW_FOURTH_PERIOD_PACKAGE, 2, 4, 0);
  return Replay_GetQueueCount() >= 2 ? 1 : 0;
}

void SPRITE_SPARK_STATE::Enter() {
  // IsAvailable has already queued clips, so the queue is emptied and filled again to keep them
  // from playing twice.
  Replay_ClearHighlightQueue();
  Replay_PreparePackageReel(FLOW_FOURTH_PERIOD_PACKAGE, 2, 4, 0);
  Replay_PlayQueuedClips(0);
  Replay_GoReel();
  ScriptBind_RaiseGameEventEx(QSL::kSparkEvent);
}

void SPRITE_SPARK_STATE::Update(float) {
  if (!Replay_IsReelPlaying() || Replay_IsReelEnding()) LeaveNow();
}

void SPRITE_SPARK_STATE::Exit(int32_t) {
  if (uint8_t* record = QSL::S().Overlay_GetSparkTelemetryRecord ? QSL::S().Overlay_GetSparkTelemetryRecord() : nullptr) {
    // Byte 2 counts the showings and wraps from 255 to 0; byte 3 keeps the last showing's whole
    // seconds, so 7.8 is stored as 7.
    record[2] = static_cast<uint8_t>(record[2] + 1);
    record[3] = static_cast<uint8_t>(static_cast<int32_t>(elapsed));
  }
  QSL::StopCurrentReel();
}

void QUARTER_START_STATE::Enter() {
  // A sync point already reached on entry is consumed before Update begins to test for it.
  if (Flow_IsOnlineSyncPointReached(0) && QSL::S().Online_ConsumeSyncPoint) QSL::S().Online_ConsumeSyncPoint(0);
}

void QUARTER_START_STATE::Update(float) {
  // Both are needed: the sync point and more than 3 seconds, whichever comes later.
  if (Flow_IsOnlineSyncPointReached(0) && elapsed > QSL::kQuarterStartPause) LeaveNow();
}

void QUARTER_START_STATE::Exit(int32_t) {
  // Set before any of the returns below, so the period counts as started on every path.
  Rules_GetGameFlow()->period_started = 1;
  const int32_t state = GameType_GetCurrentStateId();
  const int32_t period = Rules_GetState()->period;
  // Game states 3 and 4 leave the capture alone. In the others it is released when not running,
  // and in period 4 of play type 5 it is released in any case.
  if (state != 3 && state != 4) {
    if (!Replay_IsCapturing()) Replay_ReleaseCapture(0);
    if (period == 4 && GameMode_GetPlayType() == 5) Replay_ReleaseCapture(0);
  }
  // Play goes on through period 4, and in later periods while the game is not over. Only a
  // finished game past period 4 reaches the exit request.
  if (period <= 4 || !Rules_IsGameOver()) {
    Arena_StopPaSpeech();
    return;
  }
  const int32_t league_mode = GameMode_GetLeagueMode();
  // Without the override the match exit is always requested. With it, the request needs league
  // mode 3 or 1 and no active drill; in any other mode the match stays open.
  if (!GameMode_IsOverrideEnabled() ||
      (!GameMode_IsDrillActive() && (league_mode == QSL::kCareerLeagueMode || league_mode == QSL::kFranchiseLeagueMode)))
    GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
}
