/*
 * Plays out the end of a game as flow states, which the tree enters, updates each tick and exits.
 * Most work goes through optional service pointers, tested before each call, so a missing service
 * turns its step into a no-op or a "no" answer. States leave by LeaveNow once what they wait for
 * is over, or by the base class's skip, countdown and timeout. They share the replay capture,
 * which the celebration ends and the trophy ceremony resumes, and the arena's end resource,
 * released once by whichever exit comes first. The match itself ends only when the sequence or the
 * exit state requests it.
 */
#include "presentation/flow/end_game_states.h"

#include <cstring>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/arena/arena_finals.h"
#include "presentation/arena/audio/public_address.h"
#include "presentation/arena/models/finals_props.h"
#include "presentation/flow/break_services.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/capture_store.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/highlight_queue.h"
#include "script/bind/script_bind.h"

namespace end_game_states_local {

constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kFranchiseLeagueMode = 1;
constexpr int32_t kCareerStageDone = 4;
constexpr int32_t kEndHoldReason = 2;
constexpr float kCelebrateTimeout = 60.0f;
constexpr float kCelebratePanelOffTimeout = 8.0f;
constexpr float kCelebrateCountdown = 1.5f;
constexpr float kCelebrateSkip = 3.0f;
// Used twice by the ceremony: before it starts in step 2 and again before it ends in step 4.
constexpr float kTrophyStepWait = 5.0f;
constexpr int32_t kTrophyPropsEvent = 284;
constexpr int32_t kTrophyCeremonyEvent = 285;
constexpr float kRecapCaptureEnd = 4.0f;
constexpr int32_t kRecapLayer = 1;
constexpr int32_t kRecapCommandLayer = 3;
constexpr int32_t kRecapWinnerValue = 30;
constexpr int32_t kRecapOtherValue = 35;
constexpr int32_t kPlayerParameter = 1;
// Matched index by index with the values array in the recap's Update, so the order of the two must
// change together.
constexpr uint32_t kRecapValues[6] = {0x7f0fe7c9u, 0xfa170afeu, 0x72467948u, 0xca7ec4aau, 0x6385198fu, 0xcbbcae9du};
constexpr int32_t kHighlightCategory = 59;
constexpr int32_t kHighlightFallbackCategory = 73;
constexpr int32_t kHighlightClips = 18;
constexpr int32_t kHighlightMinimum = 3;
constexpr uint32_t kHighlightFadeColour = 0xFF000000u;

const FLOW_BREAK_SERVICES& S() { return Flow_GetBreakServices(); }

void Raise283() { ScriptBind_RaiseGameEventEx(FLOW_END_OF_GAME_EVENT); }

void StopSequence() {
  if (Flow_GetServices().Audio_StopSequence) Flow_GetServices().Audio_StopSequence();
}

// A missing service reads as silence, so states that wait for the sequence to end are not held up
// by it.
int32_t IsSequencePlaying() {
  return Flow_GetServices().Audio_IsSequencePlaying && Flow_GetServices().Audio_IsSequencePlaying() ? 1 : 0;
}

void Unsynchronize() {
  if (S().Online_UnsynchronizeMachines) S().Online_UnsynchronizeMachines();
}

void SetScorebugHold(int32_t on) {
  if (S().Overlay_SetScorebugHold) S().Overlay_SetScorebugHold(on);
}

// The director's replay target, the overlays and the end-of-game package.
void ClearPresentation() {
  // The target is cleared only if the flag can be asked, is set and can be cleared; the overlays
  // and the package below go in any case.
  if (S().Camera_IsDirectorReplayFlagSet && S().Camera_IsDirectorReplayFlagSet() &&
      S().Camera_ClearDirectorReplayTarget)
    S().Camera_ClearDirectorReplayTarget();
  Overlay_HideAll(Overlay_GetManager(), 1);
  if (S().Overlay_UnloadPackage) S().Overlay_UnloadPackage(FLOW_END_OF_GAME_PACKAGE);
}

int32_t WaitsForFade() {
  const FLOW_SERVICES& fs = Flow_GetServices();
  // The whole && chain is the condition of the ?: here. With option D off the answer is 0 even in
  // the middle of a fade.
  return GameMode_GetLocalOptionD() && fs.Main_IsScreenFadeActive && fs.Main_IsScreenFadeActive() ? 1 : 0;
}

void ReleaseEndResource() {
  // The held test lets both the trophy state and the final exit call this: the second caller finds
  // nothing held and does not relink the replay store again.
  if (!Arena_IsEndResourceHeld()) return;
  Arena_ReleaseEndResource();
  Replay_RelinkStorePiece();
}

void EndCaptureForTheEnd() {
  Replay_HoldCapture(kEndHoldReason);
  Replay_EndCapture();
}

int32_t IsCareer() { return GameMode_GetLeagueMode() == kCareerLeagueMode ? 1 : 0; }

// The team of a game record's side.
const TEAMDATA* SideTeam(const TEAM_GAME_RECORD* record) {
  if (!record) return nullptr;
  // Side 0 is home and any other index counts as away.
  return record->side_index == 0 ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam();
}

}  // namespace end_game_states_local

namespace EGL = end_game_states_local;

int32_t Presentation_IsCareerPlayerOfTheGame() {
  if (!EGL::IsCareer() || GameMode_GetCareerStage() != EGL::kCareerStageDone) return 0;
  const PLAYERDATA* pog = EGL::S().Overlay_GetPlayerOfTheGame ? EGL::S().Overlay_GetPlayerOfTheGame() : nullptr;
  const PLAYERDATA* career = GameMode_GetCareerPlayerInGame();
  // Both pointers must be set before the ids are compared, so two missing players do not count as
  // a match.
  return pog && career && pog->unique_id == career->unique_id ? 1 : 0;
}

// ---- the sequence ----

void END_OF_GAME_STATE::Enter() {
  EGL::Raise283();
  FLOW_TREE_SEQUENCE::Enter();
}

// Handing over to the simple ending leaves the pending action to its exit
// state, or the match would end before the simple ending had run.
void END_OF_GAME_STATE::Exit(int32_t) {
  EGL::ClearPresentation();
  // Finish calls Exit with next still in place, so it tells a hand-over from the real end of the
  // sequence.
  if (next) return;
  if (EGL::WaitsForFade()) return;
  EGL::ReleaseEndResource();
  GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
}

// ---- the quick kinds ----

int32_t END_OF_GAME_SIMPLE_STATE::IsAvailable() {
  const int32_t play_type = GameMode_GetPlayType();
  // Play types 3 to 6 qualify whatever the teams are.
  if (play_type >= 3 && play_type <= 6) return 1;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  // The group is the top six bits of the word, 0 to 63: 0x54000000 >> 26 is 21. Without a home
  // team it is 0, which matches neither group below.
  const uint32_t group = home ? home->word496 >> 26 : 0;
  return group == 1 || group == 21 ? 1 : 0;
}

void END_OF_GAME_SIMPLE_STATE::Enter() {
  EGL::Raise283();
  EGL::Unsynchronize();
}

// Nothing to poll: the stay is ended by the base class's exit checks.
void END_OF_GAME_SIMPLE_STATE::Update(float) {}

void END_OF_GAME_SIMPLE_STATE::Exit(int32_t) { EGL::EndCaptureForTheEnd(); }

void END_OF_GAME_EXIT_STATE::Enter() {
  EGL::Raise283();
  EGL::ClearPresentation();
}

void END_OF_GAME_EXIT_STATE::Update(float) {
  // Asked again on each tick, so the state simply stays until the fade is over.
  if (EGL::WaitsForFade()) return;
  EGL::ReleaseEndResource();
  // Finish is called directly instead of LeaveNow, so no further edge is looked for. It also
  // clears active, which keeps Tick from running this Update and its exit request again.
  Finish(this, FLOW_EXIT_DECIDED);
  GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
}

void END_OF_GAME_EXIT_STATE::Exit(int32_t) {}

// ---- the celebration ----

void END_OF_GAME_CELEBRATE_STATE::Enter() {
  EGL::Raise283();
  // Entering a state does not reset timeout or skipTime, so the 8 seconds of an earlier stay have
  // to be overwritten here.
  timeout = EGL::kCelebrateTimeout;
  if (EGL::S().Overlay_IsSubstitutionPanelOff && EGL::S().Overlay_IsSubstitutionPanelOff()) {
    timeout = EGL::kCelebratePanelOffTimeout;
  } else {
    // EnterState disarms the countdown before each Enter, so it must be armed here. Its 1.5
    // seconds run only while no sequence, script channel or director request holds it, which lets
    // speech finish first; the 60 seconds cap the stay. With the panel off there is no countdown,
    // just the 8 seconds.
    countdownArmed = 1;
    countdown = EGL::kCelebrateCountdown;
  }
  skipTime = EGL::kCelebrateSkip;
  // Unloaded again by ClearPresentation, when the sequence or the exit state clears the screen,
  // not by this state's Exit.
  if (EGL::S().Overlay_LoadPackage) EGL::S().Overlay_LoadPackage(FLOW_END_OF_GAME_PACKAGE);
  EGL::Unsynchronize();
}

void END_OF_GAME_CELEBRATE_STATE::Update(float) {}

void END_OF_GAME_CELEBRATE_STATE::Exit(int32_t code) {
  // A skip can cut in while the sequence still plays. The countdown cannot, since a playing
  // sequence holds it.
  if (code == FLOW_EXIT_SKIP) EGL::StopSequence();
  EGL::EndCaptureForTheEnd();
  if (EGL::S().Overlay_GetScorebugFlag && EGL::S().Overlay_GetScorebugFlag() && EGL::S().Overlay_HideScorebug)
    EGL::S().Overlay_HideScorebug();
}

// ---- the trophy ceremony ----

int32_t END_OF_GAME_TROPHY_STATE::IsAvailable() {
  // Without the service the ceremony counts as not due and the state is passed over.
  return EGL::S().ScriptBind_IsTrophyCeremonyDue && EGL::S().ScriptBind_IsTrophyCeremonyDue() ? 1 : 0;
}

void END_OF_GAME_TROPHY_STATE::Enter() {
  // The base class's reset does not know these two fields; without this a second stay would begin
  // at the step where the last one stopped.
  step = 1;
  stepClock = 0.0f;
  // The celebration's Exit has held and ended the capture, so the ceremony has to resume it to be
  // recorded.
  Replay_ResumeCapture();
  // Only starts the load: step 1 polls until the props are in before it creates them.
  Arena_LoadFinalsProps();
}

// Steps 1 to 5 run strictly in order, at most one per tick: props ready, start, actors, end,
// leave. Each step has its own clock, while the cap is measured on elapsed, the time since entry.
void END_OF_GAME_TROPHY_STATE::Update(float dt) {
  const FLOW_BREAK_SERVICES& s = EGL::S();
  const int32_t bank_busy = s.Audio_IsCeremonyBankBusy && s.Audio_IsCeremonyBankBusy() ? 1 : 0;
  const auto next_step = [this](int32_t to) {
    step = to;
    // The clock restarts at 0 but still gets this tick's dt at the end of Update, so the next step
    // first sees dt, not 0.
    stepClock = 0.0f;
  };
  switch (step) {
    case 1:
      // Until the load is done this step just waits; the props are created before they are shown.
      if (Arena_IsFinalsLoaded()) {
        Arena_CreateFinalsProps();
        if (s.Audio_OpenCeremonyBank) s.Audio_OpenCeremonyBank();
        if (s.Behavior_SetTrophyRecipient) s.Behavior_SetTrophyRecipient();
        Arena_ShowFinalsProps();
        Arena_ResetFinalsSpeech();
        ScriptBind_RaiseGameEventEx(EGL::kTrophyPropsEvent);
        next_step(2);
      }
      break;
    case 2:
      // Both are needed: more than 5 seconds in this step and a bank that is no longer busy. At
      // exactly 5.0 it still waits.
      if (stepClock > EGL::kTrophyStepWait && !bank_busy) {
        if (s.Behavior_StartCeremony) s.Behavior_StartCeremony(0);
        ScriptBind_RaiseGameEventEx(EGL::kTrophyCeremonyEvent);
        next_step(3);
      }
      break;
    case 3:
      // If the timer never runs, or cannot be asked for, only the cap below gets the ceremony out
      // of this step.
      if (s.Actor_IsCeremonyTimerRunning && s.Actor_IsCeremonyTimerRunning()) {
        if (s.Actor_PushCeremonyBehaviour) s.Actor_PushCeremonyBehaviour();
        next_step(4);
      }
      break;
    case 4:
      // The ceremony ends only when the minimum time has passed and the sequence, the arena's
      // announcements and the bank are all quiet.
      if (stepClock > EGL::kTrophyStepWait && !EGL::IsSequencePlaying() && !Arena_IsPaSpeechPending() && !bank_busy) {
        if (s.Behavior_EndCeremony) s.Behavior_EndCeremony();
        next_step(5);
      }
      break;
    case 5:
      LeaveNow();
      // LeaveNow may already have run Exit, which closes the bank and releases the end resource,
      // so the updates below must not follow.
      return;
    default:
      break;
  }
  // However far it got, the ceremony ends after its cap.
  if (step < 5 && elapsed > FLOW_TROPHY_CAP) {
    // Also reached from steps 1 and 2, before the ceremony was started. Step 5 is excluded, so it
    // is not ended again after step 4 has done so.
    if (s.Behavior_EndCeremony) s.Behavior_EndCeremony();
    next_step(5);
  }
  Arena_UpdateFinalsProps(0);
  Arena_UpdateFinalsSpeech();
  if (s.Audio_UpdateCeremony) s.Audio_UpdateCeremony(dt);
  stepClock += dt;
}

void END_OF_GAME_TROPHY_STATE::Exit(int32_t) {
  // Exit cleans up for every way out, a skip in the middle of a step included.
  if (EGL::S().Audio_CloseCeremonyBank) EGL::S().Audio_CloseCeremonyBank();
  Replay_EndCapture();
  EGL::ReleaseEndResource();
}

// ---- the career player's recap ----

int32_t END_OF_GAME_CAREER_PLAYER_RECAP_STATE::IsAvailable() { return EGL::IsCareer(); }

void END_OF_GAME_CAREER_PLAYER_RECAP_STATE::Enter() {
  EGL::Raise283();
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), FLOW_RECAP_ELEMENT, EGL::kRecapLayer);
  // Without the element there is nothing to show; the scorebug is not yet held at this point.
  if (!e) {
    LeaveNow();
    return;
  }
  e->flags = (e->flags | OVERLAY_FLAG_VISIBLE) & ~OVERLAY_FLAG_HIDDEN;
  // The element's scene may not be there yet, so its six values are left to Update, and the flag
  // makes them due again on each entry.
  valuesSet = 0;
  EGL::SetScorebugHold(1);
  const PLAYERDATA* player = GameMode_GetCareerPlayerInGame();
  if (OVERLAY_PARAMETER* p = Overlay_GetOrAddParameter(&e->parameters, FLOW_RECAP_PLAYER_PARAMETER)) {
    p->kind = EGL::kPlayerParameter;
    // Zeroed first, so no words of an earlier binding remain. What is copied next is the pointer
    // itself, not the player's record.
    std::memset(p->words, 0, sizeof p->words);
    std::memcpy(p->words, &player, sizeof player);
    // The winning record's side is turned into a team and compared with the player's: a home win
    // gives 30 to a home player and 35 to an away player. Without a player it is 35.
    const bool winner = player && EGL::SideTeam(Rules_GetWinningTeam()) == GameMode_GetCareerPlayerTeam();
    p->words[2] = static_cast<uint32_t>(winner ? EGL::kRecapWinnerValue : EGL::kRecapOtherValue);
  }
  Overlay_SetElementValue(&e->parameters, FLOW_RECAP_TITLE_VALUE,
                          GameMode_IsCareerFlagSet() ? FLOW_RECAP_TITLE_CAREER : FLOW_RECAP_TITLE);
  // Queued last, when the player and the title are already in the element's parameters.
  Overlay_QueueCommand(e, EGL::kRecapCommandLayer, 0.0f, FLOW_RECAP_COMMAND, 0, nullptr, nullptr);
}

// The career counter is the games played in the career.
void END_OF_GAME_CAREER_PLAYER_RECAP_STATE::Update(float) {
  // Looked up by hash on each tick instead of keeping the pointer from Enter, so an element that
  // has gone is seen as null.
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), FLOW_RECAP_ELEMENT, nullptr);
  if (!valuesSet && e && e->scene) {
    const int32_t games = GameMode_GetGamesPlayed();
    const int32_t pog = Presentation_IsCareerPlayerOfTheGame();
    // One game played and another player of the game gives 1, 1, 0, 0, 0, 0; two games and the
    // award give six ones.
    const int32_t values[6] = {games > 0, games > 0, games > 1, games > 1, pog, pog};
    if (EGL::S().Presentation_SetSceneValue)
      for (int32_t i = 0; i < 6; ++i) EGL::S().Presentation_SetSceneValue(e, EGL::kRecapValues[i], values[i]);
    // Set even when the service is missing, so the work is not tried again on each tick.
    valuesSet = 1;
  }
  // The first 4 seconds of the recap stay in the capture; the second test avoids ending one that
  // is not running.
  if (elapsed > EGL::kRecapCaptureEnd && Replay_IsCapturing()) EGL::EndCaptureForTheEnd();
}

void END_OF_GAME_CAREER_PLAYER_RECAP_STATE::Exit(int32_t) {
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), FLOW_RECAP_ELEMENT, nullptr))
    Overlay_HideElement(e);
}

// ---- the player of the game ----

int32_t END_OF_GAME_POG_STATE::IsAvailable() {
  if (Flow_IsHistoricGame() && GameMode_IsSpecialHistoricMatchup()) return 0;
  if (GameMode_GetLeagueMode() == EGL::kFranchiseLeagueMode) {
    const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
    // In franchise mode a scheduled game of kind 3 has no player of the game; without a scheduled
    // game the check is passed over.
    if (game && RosterData_IsGameKind3(game)) return 0;
  }
  // Outside career mode the award is shown whoever won it. In career mode it must be the user's
  // own player, at career stage 4.
  if (!EGL::IsCareer()) return 1;
  return Presentation_IsCareerPlayerOfTheGame();
}

void END_OF_GAME_POG_STATE::Enter() {
  if (EGL::S().Audio_FadeMixLevel) EGL::S().Audio_FadeMixLevel(-1.0f, 0.0f, 1.0f);
  ScriptBind_RaiseGameEvent(FLOW_END_OF_GAME_EVENT);
  if (EGL::S().FrontEnd_ShowPlayerOfTheGame) EGL::S().FrontEnd_ShowPlayerOfTheGame();
  ScriptBind_RaiseGameEventEx(FLOW_END_OF_GAME_EVENT);
}

void END_OF_GAME_POG_STATE::Update(float) {
  EGL::SetScorebugHold(1);
  // A reel that is already ending no longer holds the state. It leaves on the first tick when
  // reel, sequence and panel are all done.
  if (Replay_IsReelPlaying() && !Replay_IsReelEnding()) return;
  if (EGL::IsSequencePlaying()) return;
  if (EGL::S().Overlay_IsPogPanelActive && EGL::S().Overlay_IsPogPanelActive()) return;
  LeaveNow();
}

void END_OF_GAME_POG_STATE::Exit(int32_t) {
  uint8_t* record = EGL::S().Overlay_GetEndTelemetryRecord ? EGL::S().Overlay_GetEndTelemetryRecord() : nullptr;
  if (!record) return;
  record[0] = static_cast<uint8_t>(GameMode_GetLeagueMode());
  // Whole seconds are added to what the byte already holds, and only the low eight bits stay: 250
  // plus 9.7 seconds gives 3.
  record[1] = static_cast<uint8_t>(record[1] + static_cast<int32_t>(elapsed));
}

// ---- the career highlight reel ----

int32_t END_OF_GAME_HIGHLIGHT_STATE::IsAvailable() {
  return EGL::IsCareer() && GameMode_GetCareerStage() == EGL::kCareerStageDone ? 1 : 0;
}

// The table's timeout of 0 would end the stay at the first exit check:
// the reel ends it, or a skip.
void END_OF_GAME_HIGHLIGHT_STATE::Enter() {
  timeout = FLOW_NEVER;
  if (EGL::IsCareer()) {
    // Without the service the focus is null and the reel is started without a player to focus on.
    const auto* focus = static_cast<const PLAYERDATA*>(EGL::S().Main_FindNextGamePlayerOtherId
                            ? EGL::S().Main_FindNextGamePlayerOtherId(GameMode_GetCareerPlayerInGame())
                            : nullptr);
    Replay_StartReel(nullptr, focus, nullptr, EGL::kHighlightCategory, EGL::kHighlightClips, 0);
    // Fewer than 3 clips from the first category brings a second try with the fallback category.
    if (Replay_GetQueueCount() < EGL::kHighlightMinimum)
      Replay_StartReel(nullptr, focus, nullptr, EGL::kHighlightFallbackCategory, EGL::kHighlightClips, 0);
  } else {
    Replay_StartReel(nullptr, nullptr, nullptr, EGL::kHighlightCategory, EGL::kHighlightClips, 0);
  }
  // Counted again after the second try: still under 3, the reel is stopped and the state left
  // before anything plays.
  if (Replay_GetQueueCount() < EGL::kHighlightMinimum) {
    Replay_StopReel(Replay_GetCurrentReel());
    LeaveNow();
    return;
  }
  Replay_PlayQueuedClips(0);
  Replay_GoReel();
  Replay_SetReelFade(Replay_GetCurrentReel(), EGL::kHighlightFadeColour, 0.3f, 0.2f);
  EGL::Raise283();
}

void END_OF_GAME_HIGHLIGHT_STATE::Update(float) {
  if (!Replay_GetCurrentReel()) LeaveNow();
}

// After a skip the reel is still current and is stopped here; when it ran out by itself, the call
// gets null.
void END_OF_GAME_HIGHLIGHT_STATE::Exit(int32_t) { Replay_StopReel(Replay_GetCurrentReel()); }
