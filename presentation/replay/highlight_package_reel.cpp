// The package reel, the menu reel, the static reels, the package hooks and
// override, and the shown-clip log.
#include <algorithm>

#include "league/records/teams/team_data.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/reel_transitions.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace highlight_package_reel_local {

HIGHLIGHT_REEL plain_reel;
HIGHLIGHT_PACKAGE_REEL package_reels[2];
HIGHLIGHT_REEL_DVD_MENU menu_reels[3];

struct HIGHLIGHT_STATE {
  int32_t override_set;
  int32_t override_value;
  float override_float;
};
HIGHLIGHT_STATE state{};
REPLAY_PACKAGE_HOOK clip_started_hook = nullptr, clip_done_hook = nullptr, next_chosen_hook = nullptr;
// Ring of the clips already shown. Stopping a reel leaves it alone; Replay_ResetHighlights empties
// it, so its entries carry over from one package to the next.
REPLAY_SHOWN_LOG shown_log{};

const REPLAY_REEL_SERVICES& S() { return Replay_GetReelServices(); }
template <typename R, typename... A>
R Ask(R (*f)(A...), R fallback, A... a) {
  // An unset service yields the caller's fallback, so the reels run without the menus or the
  // overlay connected.
  return f ? f(a...) : fallback;
}
void Run(void (*f)()) {
  if (f) f();
}

// Moment, subjects, queue, override: a package is built, played and gone.
void ClearHighlightState() {
  // The hooks set by Replay_SetPackageHooks survive this; they stay until they are replaced.
  state = HIGHLIGHT_STATE{};
  Replay_ClearHighlightQueue();
  Replay_ClearMomentState();
}

void StopFrameTransition(HIGHLIGHT_REEL* reel) {
  HIGHLIGHT_FRAME& frame = Replay_GetFrameTransition();
  if (!frame.IsActive()) return;
  frame.End();
  frame.Reset();
  if (reel->transition == &frame) reel->transition = nullptr;
  if (reel->next_transition == &frame) reel->next_transition = nullptr;
}

}  // namespace highlight_package_reel_local

namespace HPR = highlight_package_reel_local;

// ---- the package reel ----

void HIGHLIGHT_PACKAGE_REEL::HoldCapture() {
  HIGHLIGHT_REEL::HoldCapture();
  // The reel's clips are read into the live stream: the live recording is
  // parked for as long as the reel holds the store.
  Replay_ParkRecording(0);
}

// Works in two modes. A non-zero flag only notes that the last clip is loaded and keeps the hold;
// zero gives the live recording back, drops the hold and rewinds. In phase 2 only the hold is
// dropped, with no unpark and no rewind.
void HIGHLIGHT_PACKAGE_REEL::ReleaseCapture(int32_t flag) {
  if (flag) {
    // No clip after this one: the loaded clip stays until the reel ends.
    store_prepared = 1;
    return;
  }
  if (phase != 2) {
    // The live recording comes back; applied at once when the last clip was
    // loaded and the store is idle, else restored as it was parked. The
    // read lands before recording resumes: frames recorded while it was in
    // flight would be overwritten by the parked document.
    const int32_t apply = store_prepared && IsStoreIdle() && IsStoreReady() ? 1 : 0;
    Replay_UnparkRecording(0, apply);
    Replay_WaitClipStore();
  }
  // The hold reason is a single bit shared by the reels, so a reel that holds nothing must not
  // release it, or it would end another reel's hold.
  if (capture_held) Replay_ReleaseCapture(REPLAY_REEL_HOLD_REASON);
  capture_held = 0;
  capture_released = 1;
  if (phase == 2) return;
  if (REPLAY_STREAM* live = Replay_GetClipStoreStream()) Replay_Seek(live, 0.0f);
}

int32_t HIGHLIGHT_PACKAGE_REEL::IsReadyToLoad() {
  // A busy store only means that the load has to be tried again later, while an idle store without
  // a ready device ends the reel.
  if (Replay_IsClipStoreBusy()) return 0;
  if (Replay_IsClipDeviceReady()) return 1;
  // The qualified call goes straight to the base class, so the menu reel's own Abort and its
  // front-end notice are not run from here.
  HIGHLIGHT_REEL::Abort(0);
  return 0;
}

void HIGHLIGHT_PACKAGE_REEL::OnEnterReplay() {
  HIGHLIGHT_REEL::OnEnterReplay();
  if (HPR::S().Main_GetMainMenuProcess) menu_process = HPR::S().Main_GetMainMenuProcess();
  // Must come before the push below: a refusal clears menu_owned, which also keeps OnReelEnd from
  // popping a menu that was not pushed here.
  if (HPR::Ask(HPR::S().Presentation_RefusesMenus, 0)) menu_owned = 0;
  if (menu_owned && !menu_pushed && HPR::S().VelkoMenu_PushReelMenu) {
    HPR::S().VelkoMenu_PushReelMenu(menu_process);
    menu_pushed = 1;
  }
}

void HIGHLIGHT_PACKAGE_REEL::OnReelEnd() {
  // Pops only while the reel menu is the current one; otherwise the pop could take away a menu
  // opened above it. Nothing is popped while the game state is being restored.
  if (menu_owned && !HPR::Ask(HPR::S().Main_IsRestoringState, 0) &&
      HPR::Ask(HPR::S().VelkoMenu_IsReelMenuCurrent, 0, menu_process) && HPR::S().VelkoMenu_PopReelMenu)
    HPR::S().VelkoMenu_PopReelMenu(menu_process);
  HIGHLIGHT_REEL::OnReelEnd();
}

float HIGHLIGHT_PACKAGE_REEL::GetClipStart() {
  // The base reel's time is used only when the service is unset. With it set, the time comes from
  // the queue entry at the clamped clip index, so the queue must keep the order in which the clips
  // were added to the reel.
  if (!HPR::S().Presentation_GetQueuedClipStart) return HIGHLIGHT_REEL::GetClipStart();
  return HPR::S().Presentation_GetQueuedClipStart(Replay_GetClampedClipIndex(this));
}
float HIGHLIGHT_PACKAGE_REEL::GetClipEnd() {
  if (!HPR::S().Presentation_GetQueuedClipEnd) return HIGHLIGHT_REEL::GetClipEnd();
  return HPR::S().Presentation_GetQueuedClipEnd(Replay_GetClampedClipIndex(this));
}

void HIGHLIGHT_PACKAGE_REEL::OnClipStarted(int32_t index) {
  if (HPR::clip_started_hook) HPR::clip_started_hook(index);
  HIGHLIGHT_REEL::OnClipStarted(index);
}

void HIGHLIGHT_PACKAGE_REEL::OnClipDone(int32_t index) {
  if (HPR::clip_done_hook) HPR::clip_done_hook(index);
  // The override lasts for the whole package: with 3 clips it stays set after clips 0 and 1 and is
  // dropped after clip 2. The test reads the reel's own clamped index, not the argument.
  if (Replay_GetClampedClipIndex(this) == clip_count - 1) HPR::state.override_set = 0;
}

void HIGHLIGHT_PACKAGE_REEL::OnLastClip() {
  // The second argument tells the two choices apart: 1 for the transition at the last clip, 0 for
  // the one at the start.
  if (HPR::S().Presentation_ChooseReelTransition) HPR::S().Presentation_ChooseReelTransition(this, 1);
}

void HIGHLIGHT_PACKAGE_REEL::OnNextChosen(int32_t* index) {
  // The hook gets the index by value, so it can watch the choice but not change it.
  if (HPR::next_chosen_hook && index) HPR::next_chosen_hook(*index);
}

int32_t HIGHLIGHT_PACKAGE_REEL::Start() {
  Replay_StartReelWithOverlays(this);
  // Clears the mark left by the previous run; a stale 1 could make ReleaseCapture apply the parked
  // recording at once, although this run's last clip was not loaded.
  store_prepared = 0;
  if (HPR::S().Presentation_ChooseReelTransition) HPR::S().Presentation_ChooseReelTransition(this, 0);
  return 0;
}

void HIGHLIGHT_PACKAGE_REEL::Stop() {
  // The queue, the moment and the override are gone after a stop, so a caller that still needs
  // them has to read them first.
  HPR::ClearHighlightState();
  HIGHLIGHT_REEL::Stop();
}

// ---- the menu reel ----

void HIGHLIGHT_REEL_DVD_MENU::ClearCallbacks() {
  // Clears the five menu callbacks only; the one set through Replay_SetReelCallback is kept.
  frame_callback = nullptr;
  clip_started_callback = clip_done_callback = begin_callback = last_clip_callback = nullptr;
}

void HIGHLIGHT_REEL_DVD_MENU::OnClipStarted(int32_t index) {
  // The events of the menu reel run from the outside in: the menu's callback first, then the
  // package hook, then the base reel where the package reel passes the event on.
  if (clip_started_callback) clip_started_callback(this, index);
  HIGHLIGHT_PACKAGE_REEL::OnClipStarted(index);
}
void HIGHLIGHT_REEL_DVD_MENU::OnClipDone(int32_t index) {
  if (clip_done_callback) clip_done_callback(this, index);
  HIGHLIGHT_PACKAGE_REEL::OnClipDone(index);
}
void HIGHLIGHT_REEL_DVD_MENU::OnLastClip() {
  if (last_clip_callback) last_clip_callback(this, Replay_GetClampedClipIndex(this));
  HIGHLIGHT_PACKAGE_REEL::OnLastClip();
}
void HIGHLIGHT_REEL_DVD_MENU::CallBeginHook() {
  if (begin_callback) begin_callback(this, Replay_GetClampedClipIndex(this));
  HIGHLIGHT_PACKAGE_REEL::CallBeginHook();
}

void HIGHLIGHT_REEL_DVD_MENU::Update(float dt) {
  // The element is created at the start but shown on the first update. Clearing the pending mark
  // makes this happen once per start.
  if (element_pending && element_shown) {
    if (HPR::S().Overlay_ShowReelElement) HPR::S().Overlay_ShowReelElement(element, element_value);
    element_pending = 0;
  }
  // Runs before the reel advances, so the callback sees the state of the previous frame and its
  // changes take effect in this one.
  if (frame_callback) frame_callback(this, dt);
  HIGHLIGHT_PACKAGE_REEL::Update(dt);
  if (HPR::S().Overlay_Update) HPR::S().Overlay_Update(dt);
}

void HIGHLIGHT_REEL_DVD_MENU::Stop() {
  if (element_shown && element && HPR::S().Overlay_HideReelElement) HPR::S().Overlay_HideReelElement(element);
  element_shown = element_pending = 0;
  ClearCallbacks();
  // Balances the push made by StartWithElement or StartForMenu. The test for the current menu
  // makes it do nothing when OnReelEnd has popped the menu already.
  if (HPR::Ask(HPR::S().VelkoMenu_IsReelMenuCurrent, 0, menu_process) && HPR::S().VelkoMenu_PopReelMenu)
    HPR::S().VelkoMenu_PopReelMenu(menu_process);
  HIGHLIGHT_PACKAGE_REEL::Stop();
}

void HIGHLIGHT_REEL_DVD_MENU::Abort(int32_t flag) {
  // Only flag 1 reaches the front end; an abort with another flag ends the reel without a notice.
  if (flag == 1) HPR::Run(HPR::S().FrontEndPage_NotifyReelAbort);
  HIGHLIGHT_PACKAGE_REEL::Abort(flag);
}

void HIGHLIGHT_REEL_DVD_MENU::StartWithElement(MENU_PROCESS* process, uint32_t element_hash, float value) {
  // Starts the base reel directly, so the package reel's choice of an opening transition is
  // skipped and the fade set below takes its place.
  HIGHLIGHT_REEL::Start();
  element = element_hash;
  element_value = value;
  // A start wipes the callbacks, so the Replay_SetMenuReel... setters must be called after it, not
  // before.
  ClearCallbacks();
  // A value of 0 leaves the element created but never shown, and Stop then has nothing to hide.
  element_pending = element_shown = value != 0.0f ? 1 : 0;
  // With menu_owned at 0, OnEnterReplay pushes no second menu and OnReelEnd pops none; the push at
  // the end of this method is left for Stop to undo.
  menu_owned = menu_pushed = 0;
  menu_process = process;
  if (element && HPR::S().Overlay_CreateReelElement) HPR::S().Overlay_CreateReelElement(element);
  HIGHLIGHT_FADE& fade = Replay_GetFade(2);
  fade.colour = 0xff000000u;
  fade.duration = 1.0f;
  fade.hold = 0.4f;
  // A transition still running is not cut off: the fade waits as the next one. Otherwise it takes
  // effect at once.
  if (transition && transition->IsActive()) next_transition = &fade;
  else transition = &fade;
  if (HPR::S().VelkoMenu_PushReelMenu) HPR::S().VelkoMenu_PushReelMenu(process);
}

void HIGHLIGHT_REEL_DVD_MENU::StartForMenu(MENU_PROCESS* process, int32_t push, int32_t menu_owned_value) {
  HIGHLIGHT_REEL::Start();
  element_pending = element_shown = 0;
  ClearCallbacks();
  menu_owned = menu_owned_value;
  menu_pushed = 0;
  menu_process = process;
  if (push && HPR::S().VelkoMenu_PushReelMenu) HPR::S().VelkoMenu_PushReelMenu(process);
}

void Replay_SetMenuReelFrameCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_FRAME callback) {
  if (reel) reel->frame_callback = callback;
}
void Replay_SetMenuReelClipStartedCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback) {
  if (reel) reel->clip_started_callback = callback;
}
void Replay_SetMenuReelClipDoneCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback) {
  if (reel) reel->clip_done_callback = callback;
}
void Replay_SetMenuReelBeginCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback) {
  if (reel) reel->begin_callback = callback;
}
void Replay_SetMenuReelLastClipCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback) {
  if (reel) reel->last_clip_callback = callback;
}

// ---- the static reels ----

HIGHLIGHT_REEL* Replay_GetPlainReel() { return &HPR::plain_reel; }
HIGHLIGHT_PACKAGE_REEL* Replay_GetPackageReel(int32_t index) {
  return index >= 0 && index < 2 ? &HPR::package_reels[index] : nullptr;
}
HIGHLIGHT_REEL_DVD_MENU* Replay_GetMenuReel(int32_t index) {
  return index >= 0 && index < 3 ? &HPR::menu_reels[index] : nullptr;
}
HIGHLIGHT_REEL_DVD_MENU* Replay_GetDvdMenuReel() { return &HPR::menu_reels[0]; }
void Replay_SetReelCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_REEL_CALLBACK callback) {
  if (reel) reel->callback = callback;
}

PLAYERDATA* Replay_GetDvdMenuPlayer() {
  const HIGHLIGHT_REEL_DVD_MENU& reel = HPR::menu_reels[0];
  // The clip index doubles as the team slot, so clips must be added in slot order: clip 4 gives
  // the player in slot 4. Slots past 12 have no player.
  const int32_t slot = Replay_GetClampedClipIndex(&reel);
  if (!reel.focus_team || slot < 0 || slot > 12 || !HPR::S().Player_GetTeamSlotPlayer) return nullptr;
  const TEAMDATA* home = HPR::Ask(HPR::S().GameMode_GetHomeTeam, static_cast<const TEAMDATA*>(nullptr));
  const TEAMDATA* away = HPR::Ask(HPR::S().GameMode_GetAwayTeam, static_cast<const TEAMDATA*>(nullptr));
  // A focus team that is not the home team is taken as the away team, without comparing it.
  const TEAMDATA* side = reel.focus_team == home ? home : away;
  return side ? HPR::S().Player_GetTeamSlotPlayer(side, slot) : nullptr;
}

// ---- package hooks and override ----

void Replay_SetPackageHooks(REPLAY_PACKAGE_HOOK clip_started, REPLAY_PACKAGE_HOOK clip_done,
                            REPLAY_PACKAGE_HOOK next_chosen) {
  HPR::clip_started_hook = clip_started;
  HPR::clip_done_hook = clip_done;
  HPR::next_chosen_hook = next_chosen;
}
void Replay_SetPackageOverride(int32_t value, float f) {
  // Stays set until the last clip of a package is done or the highlight state is cleared.
  HPR::state.override_set = 1;
  HPR::state.override_value = value;
  HPR::state.override_float = f;
}
int32_t Replay_IsPackageOverrideSet() { return HPR::state.override_set; }

// ---- the current reel's package settings ----

void Replay_SetReelStartTimeCurrent(float t) { Replay_SetReelStartTime(Replay_GetCurrentReel(), t); }
void Replay_SetReelEndTime(float t) { Replay_SetReelClipEnd(Replay_GetCurrentReel(), t); }
void Replay_SetReelSpeed(float speed, float ramp_duration) {
  Replay_SetReelSpeedOf(Replay_GetCurrentReel(), speed, ramp_duration);
}
void Replay_QueueReelFade(float duration, float hold) {
  Replay_QueueFade(Replay_GetCurrentReel(), 0xff000000u, duration, hold);
}
void Replay_QueueReelBloom(float duration) { Replay_QueueBloom(Replay_GetCurrentReel(), duration); }
void Replay_QueueReelFrame(uint32_t element) { Replay_QueueFrame(Replay_GetCurrentReel(), element); }
float Replay_GetReelSpeed() {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  // 0 also stands for no current reel, so it does not prove that a reel is standing still.
  return reel ? reel->speed : 0.0f;
}
float Replay_GetReelTargetSpeed() {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  return reel ? reel->target_speed : 0.0f;
}
uint32_t Replay_GetMomentName(int32_t row) {
  const PACKAGE_ROW* r = Presentation_GetPackageRow(row);
  return r ? r->name_hash : 0u;
}

// ---- the shown-clip log ----

const REPLAY_SHOWN_LOG& Replay_GetShownLog() { return HPR::shown_log; }

void Replay_LogShownClip(int32_t moment, const void* clip) {
  REPLAY_SHOWN_LOG& log = HPR::shown_log;
  // The index wraps on the next write, not after the last one: when it has reached
  // REPLAY_SHOWN_LOG_ENTRIES, the new entry goes to 0 and replaces the oldest.
  if (log.write_index < 0 || log.write_index >= REPLAY_SHOWN_LOG_ENTRIES) log.write_index = 0;
  log.entries[log.write_index] = REPLAY_SHOWN_ENTRY{moment, clip};
  ++log.total;
  ++log.write_index;
}

int32_t Replay_WasClipShown(int32_t moment, const void* clip) {
  const REPLAY_SHOWN_LOG& log = HPR::shown_log;
  // total keeps counting after the ring has wrapped, so it is capped here. While it is smaller it
  // limits the search to written entries: after 3 logged clips only entries 0 to 2 are compared.
  const int32_t n = std::min(log.total, REPLAY_SHOWN_LOG_ENTRIES);
  for (int32_t i = 0; i < n; ++i)
    if (log.entries[i].moment == moment && log.entries[i].clip == clip) return 0;
  return 1;
}

void Replay_GoReel() {
  HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  const int32_t count = Replay_GetQueueCount();
  if (!reel || count <= 0) return;
  // Set before the row is looked up, so the reel goes even when its moment has no package row.
  reel->go = 1;
  const int32_t moment = Replay_GetHighlightMoment();
  const PACKAGE_ROW* row = Presentation_GetPackageRow(moment);
  if (!row || row->no_repeat != 1) return;
  // The whole queue is logged at the go, not clip by clip, so a reel aborted early still counts
  // its later clips as shown.
  for (int32_t i = 0; i < count; ++i) Replay_LogShownClip(moment, Replay_GetQueueClip(i));
}

int32_t Replay_PlayQueuedClips(int32_t keep) {
  const int32_t count = Replay_GetQueueCount();
  if (count <= 0) return 0;
  // A reel in phases 5 to 7 is left alone: the answer is 1, yet no clip is added to it.
  if (const HIGHLIGHT_REEL* showing = Replay_GetCurrentReel(); showing && showing->phase >= 5 && showing->phase <= 7)
    return 1;
  // Without keep, package reel 0 is started afresh; with keep, the clips are appended to the reel
  // already running, and 0 is answered if there is none.
  if (!keep) {
    HIGHLIGHT_PACKAGE_REEL& reel = HPR::package_reels[0];
    reel.Start();
    reel.focus_team = Replay_GetMomentFocusTeam();
  }
  // Looked up again because the start above may have changed the current reel.
  HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  if (!reel) return 0;
  for (int32_t i = 0; i < count; ++i) Replay_AddReelClip(reel, Replay_GetQueueClip(i));
  return 1;
}

void Replay_ResetHighlights() {
  HPR::ClearHighlightState();
  HPR::shown_log = REPLAY_SHOWN_LOG{};
}
void Replay_ReleaseHighlights() { Replay_ResetHighlights(); }
void Replay_UpdateHighlights() {}
