// Highlight reels: a reel plays recorded replay clips one after another
// through the phases 0 stopped, 1 started (capture settles), 2 waiting to
// load, 3 loading the first clip, 4 loaded (waiting for the go flag), 5
// showing (transition in), 6 playing, 7 transition out, 8 finished and 9
// aborted. The reel holds capture (reason 5) while it plays, steps the
// current stream's playback position at its speed while the camera runs in
// replay mode, and raises the reel events 258-265 to the rules. At most one
// reel is current; the operations without a reel argument work on it.
//
// The reel's neighbours (the rules, the camera, the presentation, the
// overlays, the screen fade, the sound) come through REPLAY_REEL_SERVICES;
// empty entries do nothing and answer 0 (a clip's bounds: its whole window).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"

struct MENU_PROCESS;
struct PLAYERDATA;
struct TEAMDATA;
struct REPLAY_STREAM;
struct REPLAY_CAPTURE;
struct HIGHLIGHT_TRANSITION;

constexpr int32_t REPLAY_REEL_MAX_CLIPS = 18;
constexpr float REPLAY_REEL_OPEN_END = 3.4028235e38f;

// The capture hold a playing reel keeps.
constexpr int32_t REPLAY_REEL_HOLD_REASON = 5;
// The camera's replay mode and its blend settings.
constexpr int32_t REPLAY_REEL_CAMERA_MODE = 6;
constexpr float REPLAY_REEL_CAMERA_BLEND = 400.0f;
// The sound cue of a stored-window replay's start.
constexpr uint32_t REPLAY_REEL_START_CUE = 0x19d0b362u;

struct HIGHLIGHT_REEL;
using REPLAY_REEL_HOOK = void (*)(HIGHLIGHT_REEL* reel);
using REPLAY_REEL_GATE = int32_t (*)(HIGHLIGHT_REEL* reel);

struct REPLAY_REEL_SERVICES {
  void (*ScriptBind_RaiseGameEvent)(int32_t event) = nullptr;
  int32_t (*Main_GetActiveMatch)() = nullptr;
  int32_t (*Main_IsMatchUpdating)() = nullptr;
  // The per-frame services a playing reel runs while a match frame updates
  // (capture time, the store, the rules, menus, speech); null where the
  // match frame runs them itself.
  void (*Replay_UpdateReelScene)(float dt) = nullptr;
  // The camera: hand-over for replay and back, replay mode with its blend
  // (mode, distance, flag, weight) and a camera update, the camera step with
  // its replay step, the request block, one director update.
  void (*Camera_EnterReplay)() = nullptr;
  void (*Camera_LeaveReplay)() = nullptr;
  void (*Camera_SetReplayMode)(int32_t mode, float distance, int32_t flag, float weight) = nullptr;
  void (*Camera_Update)(float dt, float replay_dt) = nullptr;
  void (*Camera_ClearRequests)() = nullptr;
  void (*Camera_UpdateDirector)(float dt) = nullptr;
  // The plain screen fade of a duration.
  void (*Gfx_StartScreenTransition)(float seconds) = nullptr;
  void (*Presentation_BeginReelPlayback)() = nullptr;
  void (*Presentation_EndReelPlayback)() = nullptr;
  // Queues the reel's transition for an occasion (0 package start, 1
  // package end, 2 stored-window start, 3 action replay end).
  void (*Presentation_ChooseReelTransition)(HIGHLIGHT_REEL* reel, int32_t occasion) = nullptr;
  // A clip's window start and end (an end below 0 is open) and the bounds
  // of the player-warp events around it (-1 and the open end when none).
  float (*Presentation_GetClipStart)(const REPLAY_CAPTURE* clip) = nullptr;
  float (*Presentation_GetClipEnd)(const REPLAY_CAPTURE* clip) = nullptr;
  float (*Presentation_GetClipEarliestStart)(const REPLAY_CAPTURE* clip) = nullptr;
  float (*Presentation_GetClipLatestEnd)(const REPLAY_CAPTURE* clip) = nullptr;
  void (*Overlay_CloseClipboardPanels)() = nullptr;
  void (*Overlay_HideAll)() = nullptr;
  void (*Audio_PlaySound)(uint32_t hash) = nullptr;
  void (*Arena_ResetReplayRender)() = nullptr;
  int32_t (*Replay_IsExportRunning)() = nullptr;
  int32_t (*Replay_IsDvdMenuActive)() = nullptr;
  // The action replay's menu page on the main menu process, pushed on
  // showing and popped at the end (unless the state is being restored or
  // the front end keeps the stack).
  void (*Main_PushReplayMenu)() = nullptr;
  void (*Main_PopReplayMenu)() = nullptr;
  int32_t (*Main_IsRestoringState)() = nullptr;
  int32_t (*FrontEndPage_KeepsReplayMenus)() = nullptr;
  // Drawing: the scene through a copy of the current camera view, narrowed
  // to the reel target when it draws there and moved by the view offset
  // with its weight; a photo clip's page; the owning menu process's overlay
  // and menu layers (reel-marked only while a match frame updates), the
  // user-interface runtime's update and the screen fade.
  void (*Presentation_DrawScene)(int32_t to_target, float weight, float x, float y) = nullptr;
  void (*Overlay_DrawPressbookPhoto)() = nullptr;
  void (*Overlay_DrawMenus)(MENU_PROCESS* process, int32_t reel_only) = nullptr;
  void (*VelkoMenu_UpdateUiRuntime)() = nullptr;
  void (*Main_DrawScreenFade)() = nullptr;
  int32_t (*VelkoMenu_IsWidescreen)() = nullptr;
  // The reel target: its texture bound to a material's parameter (0xb6e7ae40)
  // when it exists, and its clear.
  int32_t (*Overlay_BindReelTarget)(void* material, uint32_t parameter) = nullptr;
  void (*Overlay_ClearReelTarget)(uint32_t colour) = nullptr;
  // The display's size and a render of the reel target queued at a size
  // through a callback.
  void (*Gfx_GetDisplaySize)(int32_t* width, int32_t* height) = nullptr;
  void (*Overlay_QueueReelTargetRender)(int32_t width, int32_t height, void (*draw)()) = nullptr;
  // A menu record's user slot and that user's side (1 home); the match's
  // home and away teams.
  int32_t (*VelkoMenu_GetRecordUser)(const void* record) = nullptr;
  void (*VelkoMenu_MarkRecord)(void* record) = nullptr;
  int32_t (*GameMode_GetUserSide)(int32_t user) = nullptr;
  const TEAMDATA* (*GameMode_GetHomeTeam)() = nullptr;
  const TEAMDATA* (*GameMode_GetAwayTeam)() = nullptr;
  // The package reel: the bounds of a queued item (an end below 0 is
  // open), the main menu process, the presentation's menu refusal and the
  // front end's reel-abort notice.
  float (*Presentation_GetQueuedClipStart)(int32_t index) = nullptr;
  float (*Presentation_GetQueuedClipEnd)(int32_t index) = nullptr;
  MENU_PROCESS* (*Main_GetMainMenuProcess)() = nullptr;
  int32_t (*Presentation_RefusesMenus)() = nullptr;
  void (*FrontEndPage_NotifyReelAbort)() = nullptr;
  // A reel's menu on a process: pushed with its legend, whether it is on
  // the stack and the current menu, popped with its legend reset.
  void (*VelkoMenu_PushReelMenu)(MENU_PROCESS* process) = nullptr;
  int32_t (*VelkoMenu_IsReelMenuCurrent)(MENU_PROCESS* process) = nullptr;
  void (*VelkoMenu_PopReelMenu)(MENU_PROCESS* process) = nullptr;
  // A menu reel's overlay element: created marked for reels, shown (found:
  // endless display time, flag bits set and the scene's animation played
  // with the value; 0 when not found), hidden; the overlays' frame update.
  void (*Overlay_CreateReelElement)(uint32_t element) = nullptr;
  int32_t (*Overlay_ShowReelElement)(uint32_t element, float value) = nullptr;
  void (*Overlay_HideReelElement)(uint32_t element) = nullptr;
  void (*Overlay_Update)(float dt) = nullptr;
  // The player in a side team's slot.
  PLAYERDATA* (*Player_GetTeamSlotPlayer)(const TEAMDATA* team, int32_t slot) = nullptr;
};
void Replay_SetReelServices(const REPLAY_REEL_SERVICES* services);
const REPLAY_REEL_SERVICES& Replay_GetReelServices();

// The base reel. The virtual operations are in their slot order.
struct HIGHLIGHT_REEL {
  HIGHLIGHT_REEL() = default;
  HIGHLIGHT_REEL(const HIGHLIGHT_REEL&) = delete;
  HIGHLIGHT_REEL& operator=(const HIGHLIGHT_REEL&) = delete;

  virtual void OnPlaybackBegin();
  virtual void OnPlaybackEnd();
  virtual void OnDraw() {}
  virtual void PrepareClip(int32_t index);
  virtual void StartClip();
  virtual void PlayCurrentClip();
  virtual void AdvanceClip();
  virtual void HoldCapture();
  virtual void ReleaseCapture(int32_t flag);
  virtual int32_t IsReadyToLoad() { return 1; }
  virtual int32_t IsCaptureReleased() { return capture_released; }
  virtual int32_t IsStoreIdle();
  virtual int32_t IsStoreReady();
  virtual void OnEnterReplay();
  virtual void OnReelEnd();
  virtual float GetClipStart();
  virtual float GetClipEnd();
  virtual void OnClipStarted(int32_t index);
  virtual void OnClipDone(int32_t) {}
  virtual void CallBeginHook();
  virtual void CallEndHook();
  virtual void OnLastClip() {}
  virtual void Slot22() {}
  virtual void OnNextChosen(int32_t*) {}
  virtual ~HIGHLIGHT_REEL() = default;
  virtual int32_t Start();
  virtual void Stop();
  virtual void Draw();
  virtual void RenderScene();
  virtual void Update(float dt);
  virtual void Abort(int32_t flag);
  virtual void Skip();
  virtual void CutClip() { end_time = current_time; }
  virtual void JumpToClip(int32_t index);

  int32_t active = 0;
  REPLAY_STREAM* stream = nullptr;
  float stream_length = 0.0f;
  int32_t capture_held = 0;
  int32_t capture_released = 0;
  float phase_time = 0.0f;
  int32_t loop_count = 0;
  int32_t reverse = 0;
  int32_t abort = 0;
  int32_t go = 0;
  int32_t render_to_target = 0;
  float current_time = 0.0f, start_time = 0.0f, end_time = 0.0f;
  REPLAY_REEL_HOOK clip_started_hook = nullptr;
  REPLAY_REEL_GATE proceed_gate = nullptr;
  REPLAY_REEL_HOOK begin_hook = nullptr;
  REPLAY_REEL_HOOK end_hook = nullptr;
  float view_weight = 1.0f, view_x = 0.0f, view_y = 0.0f;
  int32_t phase = 0;
  const TEAMDATA* focus_team = nullptr;
  const TEAMDATA* skip_team = nullptr;
  int32_t skip_user = -1;
  float min_skip_time = 0.0f;
  HIGHLIGHT_TRANSITION* transition = nullptr;
  HIGHLIGHT_TRANSITION* next_transition = nullptr;
  MENU_PROCESS* menu_process = nullptr;
  int32_t menu_owned = 1;
  int32_t menu_pushed = 0;
  const REPLAY_CAPTURE* clips[REPLAY_REEL_MAX_CLIPS] = {};
  int32_t current_clip = 0, next_clip = -1, clip_count = 0;
  float fade_time = 0.2f;
  float speed = 1.0f, target_speed = 1.0f, ramp_duration = 0.0f, ramp_elapsed = 0.0f;
  const REPLAY_CAPTURE* repeat_clip = nullptr;
  int32_t stop_pending = 0;

 protected:
  void Raise(int32_t event);
  void RaiseInMatch(int32_t event);
  void StartFade();
  void StepPlayback(float dt);
  void EndPhases(int32_t from_stop);
  const REPLAY_CAPTURE* CurrentClip() const;
  friend int32_t Replay_FinishReel(HIGHLIGHT_REEL* reel, int32_t flag);
};

// The end of a reel by phase (Abort's and an early end's); nonzero when the
// reel has ended.
int32_t Replay_FinishReel(HIGHLIGHT_REEL* reel, int32_t flag);

// The in-game reel adds nothing to the base; the package reel plays the
// highlight queue: it takes the clip store while it plays, reads a queued
// item's bounds, tells the package hooks of each clip and clears the
// highlight state when it stops.
struct HIGHLIGHT_REEL_INGAME : HIGHLIGHT_REEL {};
struct HIGHLIGHT_PACKAGE_REEL : HIGHLIGHT_REEL_INGAME {
  void HoldCapture() override;
  void ReleaseCapture(int32_t flag) override;
  int32_t IsReadyToLoad() override;
  void OnEnterReplay() override;
  void OnReelEnd() override;
  float GetClipStart() override;
  float GetClipEnd() override;
  void OnClipStarted(int32_t index) override;
  void OnClipDone(int32_t index) override;
  void OnLastClip() override;
  void OnNextChosen(int32_t* index) override;
  int32_t Start() override;
  void Stop() override;

  int32_t store_prepared = 0;
};

// A package reel behind a menu: an overlay element that plays with it and
// five callbacks of the owning screen.
struct HIGHLIGHT_REEL_DVD_MENU;
using REPLAY_MENU_REEL_FRAME = void (*)(HIGHLIGHT_REEL_DVD_MENU* reel, float dt);
using REPLAY_MENU_REEL_CALL = void (*)(HIGHLIGHT_REEL_DVD_MENU* reel, int32_t index);
struct HIGHLIGHT_REEL_DVD_MENU : HIGHLIGHT_PACKAGE_REEL {
  void OnClipStarted(int32_t index) override;
  void OnClipDone(int32_t index) override;
  void OnLastClip() override;
  void CallBeginHook() override;
  void Update(float dt) override;
  void Stop() override;
  void Abort(int32_t flag) override;
  virtual void StartWithElement(MENU_PROCESS* process, uint32_t element, float value);
  virtual void StartForMenu(MENU_PROCESS* process, int32_t push, int32_t menu_owned_value);

  uint32_t element = 0;
  float element_value = 0.0f;
  int32_t element_pending = 0, element_shown = 0;
  REPLAY_MENU_REEL_FRAME frame_callback = nullptr;
  REPLAY_MENU_REEL_CALL clip_started_callback = nullptr;
  REPLAY_MENU_REEL_CALL clip_done_callback = nullptr;
  REPLAY_MENU_REEL_CALL begin_callback = nullptr;
  REPLAY_MENU_REEL_CALL last_clip_callback = nullptr;
  void (*callback)(float value) = nullptr;  // the DVD menu's per-clip callback

 private:
  void ClearCallbacks();
};
void Replay_SetMenuReelFrameCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_FRAME callback);
void Replay_SetMenuReelClipStartedCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback);
void Replay_SetMenuReelClipDoneCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback);
void Replay_SetMenuReelBeginCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback);
void Replay_SetMenuReelLastClipCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_MENU_REEL_CALL callback);

// The static reels: one plain reel, two package reels, three menu reels
// (the first is the DVD menu's); the action replay is the director's.
HIGHLIGHT_REEL* Replay_GetPlainReel();
HIGHLIGHT_PACKAGE_REEL* Replay_GetPackageReel(int32_t index);
HIGHLIGHT_REEL_DVD_MENU* Replay_GetMenuReel(int32_t index);
HIGHLIGHT_REEL_DVD_MENU* Replay_GetDvdMenuReel();
// The DVD menu's older per-clip callback (its value is the clip index).
using REPLAY_REEL_CALLBACK = void (*)(float value);
void Replay_SetReelCallback(HIGHLIGHT_REEL_DVD_MENU* reel, REPLAY_REEL_CALLBACK callback);
// The player in the DVD menu reel's slot (its current clip index, 0..12)
// of the side its focus team names (home when it is the home team, else
// away); none above 12 or without a team.
PLAYERDATA* Replay_GetDvdMenuPlayer();

// The package hooks (clip started, clip done, next chosen), reset when a
// reel starts for a moment.
using REPLAY_PACKAGE_HOOK = void (*)(int32_t index);
void Replay_SetPackageHooks(REPLAY_PACKAGE_HOOK clip_started, REPLAY_PACKAGE_HOOK clip_done,
                            REPLAY_PACKAGE_HOOK next_chosen);
void Replay_SetPackageOverride(int32_t value, float f);
int32_t Replay_IsPackageOverrideSet();

// The package side's settings of the current reel: its start and end
// times, its speed with a ramp, a fade (fade 1 in opaque black), a bloom
// or a frame element next; nothing without a reel.
void Replay_SetReelStartTimeCurrent(float t);
void Replay_SetReelEndTime(float t);
void Replay_SetReelSpeed(float speed, float ramp_duration);
void Replay_QueueReelFade(float duration, float hold);
void Replay_QueueReelBloom(float duration);
void Replay_QueueReelFrame(uint32_t element);
float Replay_GetReelSpeed();
float Replay_GetReelTargetSpeed();
// The name hash of a moment row; 0 outside 1..85.
uint32_t Replay_GetMomentName(int32_t row);

// The shown-clip log: a ring of 256 {moment row, clip} entries.
constexpr int32_t REPLAY_SHOWN_LOG_ENTRIES = 256;
struct REPLAY_SHOWN_ENTRY {
  int32_t moment;
  const void* clip;
};
struct REPLAY_SHOWN_LOG {
  REPLAY_SHOWN_ENTRY entries[REPLAY_SHOWN_LOG_ENTRIES];
  int32_t write_index;
  int32_t total;
};
const REPLAY_SHOWN_LOG& Replay_GetShownLog();
void Replay_LogShownClip(int32_t moment, const void* clip);
// 0 when the pair stands among the logged entries, else 1.
int32_t Replay_WasClipShown(int32_t moment, const void* clip);
// With a current reel and a queued clip: the reel's go flag, and the
// queued clips logged as shown for the current moment when its row logs.
void Replay_GoReel();
// Match start and end clear the highlight state and the log; the frame's
// entry does nothing.
void Replay_ResetHighlights();
void Replay_ReleaseHighlights();
void Replay_UpdateHighlights();

// On a given reel.
void Replay_SetReelClipEnd(HIGHLIGHT_REEL* reel, float t);
void Replay_ExtendReelClip(HIGHLIGHT_REEL* reel, float seconds);
void Replay_LimitReelClip(HIGHLIGHT_REEL* reel, float seconds);
void Replay_SeekReel(HIGHLIGHT_REEL* reel, float t);
void Replay_SetReelSpeedOf(HIGHLIGHT_REEL* reel, float speed, float ramp_duration);
int32_t Replay_GetClampedClipIndex(const HIGHLIGHT_REEL* reel);
const REPLAY_CAPTURE* Replay_GetClampedClip(const HIGHLIGHT_REEL* reel);
int32_t Replay_GetReelCount(const HIGHLIGHT_REEL* reel);
int32_t Replay_IsOnLastClip(const HIGHLIGHT_REEL* reel);
void Replay_AddLatestClips(HIGHLIGHT_REEL* reel, int32_t n);
int32_t Replay_AddReelClip(HIGHLIGHT_REEL* reel, const REPLAY_CAPTURE* clip);
void Replay_SetReelStartTime(HIGHLIGHT_REEL* reel, float t);
void Replay_StartReelAtStore(HIGHLIGHT_REEL* reel);
// The time in the reel's stream of the newest director event of a kind plus
// the offset: the start of the window frame whose elapsed-time stamp (a
// recorded frame's value holds its bits) the event's own stamp follows,
// plus the event's distance into that frame; negative for an event before
// the window. 0 without a stream or an event of the kind.
int32_t Replay_GetReelEventTime(const HIGHLIGHT_REEL* reel, int32_t event_kind, float offset, float* time);
// An elapsed-time stamp as a time in the window of the current reel's
// stream (else the live stream's), the clock clip positions are on; the
// stamp itself without a recorded frame.
float Replay_GetStampWindowTime(float stamp);
void Replay_StartReelWithOverlays(HIGHLIGHT_REEL* reel);

// On the current reel.
HIGHLIGHT_REEL* Replay_GetCurrentReel();
void Replay_UpdateCurrentReel(float dt);
void Replay_AbortReel();
void Replay_SkipReel();
void Replay_CutReelClip();
void Replay_CallReelDraw();
void Replay_SetReelRepeat(const REPLAY_CAPTURE* clip);
void Replay_SetReelFocusTeam(const TEAMDATA* team);
void Replay_SetReelMinSkipTime(float seconds);
void Replay_SetReelRenderToTarget(int32_t flag);
void Replay_SetReelMenuOwned(int32_t flag);
// The widescreen value when the display is widescreen; the weight clamped
// to 0..1, each offset to -1..1.
void Replay_SetReelViewWeight(float portrait, float widescreen);
void Replay_SetReelViewOffset(float x, float y, float widescreen_x, float widescreen_y);
// The driver with a menu process's frame time.
void Replay_UpdateReelFromMenu(const MENU_PROCESS* process);
// A user's skip: refused during the reel's minimum skip time and for a user
// of the other team when a skip team is set; aborts the reel when no skip
// user is set or the user is that one. The marked form marks the record.
void Replay_SkipReelByUser(const void* record);
void Replay_SkipReelByUserMarked(void* record);
// The reel target's texture on a material (the record's material).
void Replay_BindReelTarget(void* material);
// The reel target's render: cleared to black outside phases 5 to 7, else
// the reel's scene.
void Replay_DrawReelTarget();
int32_t Replay_IsReelPlaying();
int32_t Replay_IsReelLoading();
int32_t Replay_IsReelShowing();
int32_t Replay_IsReelInPhase6();
int32_t Replay_IsReelEnding();
int32_t Replay_IsReelTransitionActive();
int32_t Replay_CanReelContinue();
REPLAY_STREAM* Replay_GetReelStream();
int32_t Replay_GetReelClipIndex();
const REPLAY_CAPTURE* Replay_GetReelClipAt(int32_t i);
int32_t Replay_GetReelClipCount();
int32_t Replay_IsReelOnLastClip();
int32_t Replay_IsClipInReel(const REPLAY_CAPTURE* clip);
// The reel a stop ends (the current one when it is that reel).
void Replay_StopReel(HIGHLIGHT_REEL* reel);
// With a queued clip and no reel showing (phases 5 to 7: nonzero, nothing
// changes): unless kept, the package reel starts with its opening
// transition; then the current reel gets every queued clip in order.
// 0 with an empty queue.
int32_t Replay_PlayQueuedClips(int32_t keep);
// Match start and end.
void Replay_ResetReels();
void Replay_ReleaseReels();

// The 16:9 size that fits a display (the reel target's).
void Replay_GetReelTargetSize(int32_t width, int32_t height, int32_t* out_width, int32_t* out_height);

// The presentation's older reel settings (the package side keeps them
// until the package reel plays its queue): the reel's mark word, its next
// fade and its next wipe or player screen.
void Replay_SetReelFlag(int32_t value);
int32_t Replay_GetReelFlag();
struct HIGHLIGHT_REEL_FADE {
  uint32_t colour;
  float out_seconds, in_seconds;
  int32_t set;
};
void Replay_SetReelFade(const HIGHLIGHT_REEL* reel, uint32_t colour, float out_seconds, float in_seconds);
const HIGHLIGHT_REEL_FADE& Replay_GetReelFade();
struct HIGHLIGHT_WIPE_DESCRIPTOR {
  uint32_t scene_hash;
  uint32_t parameter_hash;
  float weight;
  float value;
};
struct HIGHLIGHT_REEL_NEXT {
  int32_t kind;  // 0 none, 1 wipe, 2 player screen
  HIGHLIGHT_WIPE_DESCRIPTOR wipe;
  int32_t screen_kind;
  const PLAYERDATA* screen_player;
};
void Replay_SetReelWipe(int32_t ignored, const HIGHLIGHT_WIPE_DESCRIPTOR* wipe, const HIGHLIGHT_REEL* reel);
void Replay_SetReelPlayerScreen(const HIGHLIGHT_REEL* reel, int32_t kind, const PLAYERDATA* player);
const HIGHLIGHT_REEL_NEXT& Replay_GetReelNextTransition();
void Replay_ClearReelTransitions();

// A clip is a capture: valid with its state's bit 0 or 1, its kind the
// capture's category.
int32_t Replay_IsClipValid(const REPLAY_CAPTURE* clip);
int32_t Replay_GetClipKind(const REPLAY_CAPTURE* clip);
