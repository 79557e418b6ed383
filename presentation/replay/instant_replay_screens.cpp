/*
 * Runs the instant-replay viewer and the review of a saved replay as menu screens. Both menu
 * definitions share one templated hook, which turns menu events into the enter, update, draw and
 * leave calls below. An update reads the buttons first, then moves the replay and its timeline,
 * and steps the mode machine last; button presses and dialog results act by changing the mode
 * word. Shared state lives in the viewer's static state block and flag words, plus the few globals
 * here. Leaving must run before closing, because it restores what entering replaced, while closing
 * wipes the state.
 */
#include "presentation/replay/instant_replay_screens.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "ui/menu/menu_process.h"
#include "ui/scene/light_effects.h"

namespace instant_replay_screens_local {

// A copy of the callbacks the owner installs. Entries may be null, so calls go through Run and Ask
// or test the pointer first.
INSTANT_REPLAY_SCREEN_SERVICES g_services{};
// The active user mask found on entering; leaving puts it back.
uint32_t g_saved_user_mask = 0;
int32_t g_saved_ui_value = 0;
// The menu process that menus are pushed on and popped from. Closing sets it to null.
MENU_PROCESS* g_screen = nullptr;
// Nonzero while the review plays a viewed document's stream. It selects the button set and the
// options list, and on exit decides whether recording is stopped again.
int32_t g_capture_list = 0;
char16_t g_title[INSTANT_REPLAY_TITLE_CHARS + 1] = {};
char16_t g_description[INSTANT_REPLAY_DESCRIPTION_CHARS + 1] = {};
constexpr uint32_t kFileHash = 0x49525653u;  // the viewer's allocations (its release frees them)

constexpr uint32_t kOptionsSound = 0xd075e4c6u;
constexpr uint32_t kTimelineSound = 1323872837u;
constexpr uint32_t kZoomInSound = 603285510u;
constexpr uint32_t kZoomOutSound = 0xff5aa7efu;
constexpr uint32_t kMoveSound = 0xcb9f3ed4u;
constexpr uint32_t kButton8Sound = 0xa4188ae6u;
constexpr uint32_t kButton9Sound = 1394139594u;
constexpr uint32_t kSubMenu = 0xa70e3f52u;

const INSTANT_REPLAY_SCREEN_SERVICES& S() { return g_services; }
// A missing callback answers 0, so a question nobody can answer counts as no.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
void Run(void (*f)()) {
  if (f) f();
}
void Sound(uint32_t s) {
  if (S().Ui_PlaySound) S().Ui_PlaySound(s);
}
void Message(int32_t entry) {
  if (S().Ui_ShowMenuText) S().Ui_ShowMenuText(entry);
}
uint32_t& Ui() { return Replay_GetInstantReplayUiFlags(); }
uint32_t& ModeWord() { return Replay_GetInstantReplayModeWord(); }
// Clears bits 0-3 only, which gives mode 0, viewing. The marking state, picture action and flags
// stay as they are.
void ClearMode() { ModeWord() &= ~INSTANT_REPLAY_MODE_MASK; }
// An end mark of 0 stands for "nothing marked": keeping the clip then leaves the stream uncut.
void ClearMarks() {
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  s.clip_start = s.clip_end = 0.0f;
}
// Choice 0 is the director's camera. The range test also guards the legend's name table, which is
// indexed with the choice minus 1.
bool PresetChosen() {
  const int32_t c = Replay_GetInstantReplayState().camera_choice;
  return c >= 1 && c <= INSTANT_REPLAY_CAMERA_CHOICES;
}
// Shows the HUD again only if a grab or the clip marking had hidden it while it was shown. The
// saved bit is cleared, so the repeated calls made while viewing change nothing.
void RestoreHud() {
  if (ModeWord() & INSTANT_REPLAY_HUD_SAVED) Ui() |= INSTANT_REPLAY_UI_HUD_SHOWN;
  ModeWord() &= ~INSTANT_REPLAY_HUD_SAVED;
}
void ExitReplay() {
  Replay_StopInstantReplayPlayback();
  // Without the shell's own exit the viewer's menu is popped.
  if (S().Main_ExitReplayMenu) S().Main_ExitReplayMenu();
  else if (g_screen) VelkoMenu_PopMenu(g_screen);
}

// The viewer screen, and the review of a saved replay: over a viewed
// document's match the review plays the document's stream (capture-list
// playback) for the user whose confirm opened it. A viewed document is never
// recorded into: the leaving's restart of recording is taken back.
template <bool Review>
void Hook(MENU_PROCESS* process, int32_t event) {
  switch (event) {
    case MENU_EVENT_ENTER:
      // The review has no opening step of its own before the menu is pushed, so the stream and
      // state are prepared here, ahead of the enter call that reads them. A negative controller
      // number becomes user 0.
      if (Review) {
        const int32_t user = VelkoMenu_GetEventController(process);
        Replay_OpenReviewScreen(process, user > 0 ? user : 0, Replay_IsReplayViewingActive());
      }
      // Must be set before the enter call, which rewinds to the start and cuts the camera only
      // when it finds this flag.
      Replay_GetInstantReplayUiFlags() |= INSTANT_REPLAY_UI_ENTERING;
      Replay_EnterInstantReplayScreen(process);
      return;
    case MENU_EVENT_UPDATE:
      Replay_UpdateInstantReplayScreen(process, process->frame_seconds);
      return;
    case MENU_EVENT_DRAW:
      Replay_DrawInstantReplayScreen();
      return;
    case MENU_EVENT_EXIT:
      Replay_LeaveInstantReplayScreen(process);
      if (!Review) {
        Replay_CloseInstantReplay();
        return;
      }
      // Comes after the leave call, which has just started recording. The capture-list mark is
      // tested here and therefore cleared last.
      if (g_capture_list) Replay_StopRecording();
      Replay_CloseFreeCameraScreen();
      g_capture_list = 0;
      return;
    default:
      return;
  }
}

// The capacity a live stream's block gives (its data end past the header).
uint32_t StreamCapacity(const REPLAY_STREAM* stream) {
  // The live stream's size comes from the recorder. For another stream, data_end is an offset, so
  // the stream's own offset is taken off: a stream at 0x1000 with its data end at 0x9000 has
  // 0x8000 bytes. Null gives 0.
  if (stream == Replay_GetLiveStream()) return Replay_GetStreamCapacity();
  return stream ? stream->data_end - Window_ToOffset(stream) : 0;
}

// The upload step's per-frame work during a text entry.
void PumpDuringEntry() {
  // Passed to the text entry as its per-frame callback. The camera advances by a constant sixtieth
  // of a second, as the callback receives no frame time.
  Replay_UpdateReplayCamera(1.0f / 60);
  if (S().Replay_PumpExport) S().Replay_PumpExport();
}
// The progress bar's callback. With a span from 10 to 14 and the play position at 11, the
// percentage is 1 * 100 / 4 = 25. An empty or reversed span reports 100 instead of dividing by it.
// The answer is the export pump's, or 0 without one.
int32_t ProgressStep(float* percent) {
  const INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  const float span = s.export_end - s.export_start;
  const float position = Replay_GetPlayPosition(s.stream);
  if (percent) *percent = span > 0.0f ? (position - s.export_start) * 100.0f / span : 100.0f;
  return S().Replay_PumpExport ? S().Replay_PumpExport() : 0;
}

}  // namespace instant_replay_screens_local

namespace IRS = instant_replay_screens_local;

const MENU_DEFINITION INSTANT_REPLAY_SCREEN = {.name_hash = "INSTANT_REPLAY_SCREEN"_kzhash, .hook = &IRS::Hook<false>};
const MENU_DEFINITION INSTANT_REPLAY_REVIEW_SCREEN = {.name_hash = INSTANT_REPLAY_REVIEW_SCREEN_HASH,
                                                    .hook = &IRS::Hook<true>};

// Answers 0 and changes nothing when opening is refused. Otherwise the allowed menu is registered
// and the state opened before the push, so that the enter event finds the user and stream already
// set.
int32_t Replay_OpenInstantReplayFromPause(MENU_PROCESS* process, int32_t user, int32_t play_type, int32_t league_mode) {
  if (!Replay_CanOpenInstantReplay(process, play_type, league_mode)) return 0;
  Replay_SetInstantReplayMenus(&INSTANT_REPLAY_SCREEN, nullptr);
  Replay_OpenInstantReplay(user);
  IRS::g_screen = process;
  VelkoMenu_PushMenu(process, &INSTANT_REPLAY_SCREEN);
  return 1;
}

// The table is copied, so the caller's need not outlive the call. Null installs an empty table,
// which turns the calls off.
void Replay_SetInstantReplayScreenServices(const INSTANT_REPLAY_SCREEN_SERVICES* services) {
  IRS::g_services = services ? *services : INSTANT_REPLAY_SCREEN_SERVICES{};
}
const INSTANT_REPLAY_SCREEN_SERVICES& Replay_GetInstantReplayScreenServices() { return IRS::g_services; }
const char16_t* Replay_GetInstantReplayTitle() { return IRS::g_title; }
const char16_t* Replay_GetInstantReplayDescription() { return IRS::g_description; }

// ---------------------------------------------------------------- screens

void Replay_EnterInstantReplayScreen(MENU_PROCESS* screen) {
  const INSTANT_REPLAY_SCREEN_SERVICES& sv = IRS::S();
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  // Paired with Controller_ApplySettings on leaving.
  IRS::Run(sv.Controller_SwapReplaySettings);
  if (sv.Gfx_SetEffectSlot) sv.Gfx_SetEffectSlot(0, 2);
  // The old mask must be read before it is replaced. User 2 gives the mask 1 << 2 = 4; the
  // keyboard's -1 gives 0 and avoids a negative shift.
  IRS::g_saved_user_mask = sv.Controller_GetActiveUserMask ? sv.Controller_GetActiveUserMask() : 0;
  if (sv.Controller_SetActiveUserMask) sv.Controller_SetActiveUserMask(s.user >= 0 ? 1u << s.user : 0u);
  // Recording stops while the stream is being scrubbed; the leave call starts it again.
  Replay_StopRecording();
  uint32_t& ui = IRS::Ui();
  // Remembers whether the shared overlay word was set, and has to read it before the word is
  // overwritten a few lines down. The kept flag carries the answer over a visit to the sub menu.
  const bool before = (ui & INSTANT_REPLAY_UI_OVERLAYS_KEPT) || IRS::Ask(sv.Arena_GetSharedOverlayWord);
  ui = before ? ui | INSTANT_REPLAY_UI_OVERLAYS_BEFORE : ui & ~INSTANT_REPLAY_UI_OVERLAYS_BEFORE;
  s.flags |= INSTANT_REPLAY_CAMERA_MOVED;
  s.speed_accumulator = 0.0f;
  // The word becomes 1 only for a preset camera with the overlays hidden, otherwise 0.
  if (sv.Arena_SetSharedOverlayWord)
    sv.Arena_SetSharedOverlayWord(IRS::PresetChosen() && (ui & INSTANT_REPLAY_UI_OVERLAYS_HIDDEN) ? 1 : 0);
  if (ui & INSTANT_REPLAY_UI_ENTERING) {
    Replay_Seek(s.stream, 0.0f);
    IRS::Run(Replay_GetInstantReplayServices().Camera_RequestCut);
    IRS::Run(sv.Player_ResetReplayPhotoFade);
  }
  // Keeping a clip borrows the clip store's buffer and sets the held flag. Here recording is
  // brought back: unparked if the keep had parked it, restarted otherwise. During an online game
  // neither happens, but the flags are still dropped below, so the mode is copied first.
  const uint32_t mode = IRS::ModeWord();
  if (!IRS::Ask(sv.Online_IsGameInProgress) && (mode & INSTANT_REPLAY_STORE_HELD)) {
    if (mode & INSTANT_REPLAY_PARKED) Replay_UnparkRecording(0, 1);
    else Replay_RestartRecording(0);
    if (sv.Player_SetReplayPhotoFade) sv.Player_SetReplayPhotoFade(0.1f);
  }
  IRS::ModeWord() &= ~(INSTANT_REPLAY_MODE_MASK | INSTANT_REPLAY_PARKED | INSTANT_REPLAY_STORE_HELD);
  Replay_LinkInstantReplayTexts();
  Replay_BuildInstantReplayTimeline();
  IRS::g_screen = screen;
  s.screen_process = screen;
  // The orbit camera is snapped only once it has its tuning record.
  if (s.camera.tuning) Gfx_SnapOrbitCamera(&s.camera);
}

// Undoes the enter call: the user mask, effect slot, overlay word, linked texts and controller
// settings go back, and recording starts. The viewer's state stays readable for the close that
// follows.
void Replay_LeaveInstantReplayScreen(MENU_PROCESS*) {
  const INSTANT_REPLAY_SCREEN_SERVICES& sv = IRS::S();
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  if (sv.Controller_SetActiveUserMask) sv.Controller_SetActiveUserMask(IRS::g_saved_user_mask);
  if (sv.Gfx_SetEffectSlot) sv.Gfx_SetEffectSlot(0, 1);
  if (s.flags & INSTANT_REPLAY_SOUND_SWITCHED) {
    // Cleared with the hold, so the sound objects are held once for each time the sound was
    // switched.
    s.flags &= ~INSTANT_REPLAY_SOUND_SWITCHED;
    IRS::Run(Replay_GetInstantReplayServices().Audio_HoldSoundObjects);
  }
  if (sv.Arena_SetSharedOverlayWord) sv.Arena_SetSharedOverlayWord(IRS::Ui() & INSTANT_REPLAY_UI_OVERLAYS_BEFORE ? 1 : 0);
  Replay_UnlinkInstantReplayTexts();
  IRS::Ui() &= ~INSTANT_REPLAY_UI_ENTERING;
  Replay_StartRecording();
  IRS::Run(sv.Controller_ApplySettings);
}

namespace instant_replay_screens_local {
// Lets the update ask for the viewer element once per opening instead of on each frame.
int32_t g_element_shown = 0;

// With hide, the viewer element and timeline are taken down and the snapshot buffer is freed; the
// review closes without hide and leaves those three alone. The rest of the reset is common to
// both.
void Close(bool hide) {
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  if (hide) {
    Run(S().Overlay_HideViewerElement);
    g_element_shown = 0;
    Replay_HideInstantReplayTimeline();
  }
  g_screen = nullptr;
  s.screen_process = nullptr;
  // The overlays the viewer hid come back with the match.
  if (const auto show = Replay_GetInstantReplayServices().Overlay_SetOverlaysVisible) show(1);
  Ui() &= ~(INSTANT_REPLAY_UI_OVERLAYS_HIDDEN | INSTANT_REPLAY_UI_OVERLAYS_RESTORE);
  Run(S().Arena_ResetReplayRenderState);
  Run(S().PlayerModel_RestoreLivePoses);
  Gfx_ClearOrbitCamera(&s.camera);
  s.flags &= ~INSTANT_REPLAY_OPEN;
  // The null pointer makes the next picture save allocate a new buffer.
  if (hide && s.snapshot) {
    Main_GetMainHeap()->Free(s.snapshot, kFileHash, __LINE__);
    s.snapshot = nullptr;
  }
  // 0x3F covers the mode and marking bits, and 0x700 the three flags in bits 8-10. The picture
  // action in bits 6-7 survives, which does no harm because a grab writes it anew.
  ModeWord() &= ~(0x3Fu | 0x700u);
  s.saved_overlay_word = 0;
  ClearMarks();
  if (S().Camera_SetDirectorHold) S().Camera_SetDirectorHold(0);
}
}  // namespace instant_replay_screens_local

void Replay_CloseInstantReplay() { IRS::Close(true); }
void Replay_CloseFreeCameraScreen() { IRS::Close(false); }

// Opens the viewer with preset 10 and the play head on the last position of the window, then
// builds a new orbit camera.
void Replay_OpenInstantReplayAtEnd(MENU_PROCESS* screen, int32_t user) {
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  s.camera_choice = 10;
  Replay_OpenInstantReplay(user);
  IRS::g_screen = screen;
  Replay_Seek(s.stream, Replay_GetWindowLength(s.stream));
  IRS::Run(IRS::S().Arena_ResetReplayRenderState);
  IRS::Run(IRS::S().Player_ResetReplayPhotoFade);
  // Must be worked out before the camera is cleared, since it reads the old target: a negative
  // third component gives heading 32768, otherwise 0.
  const int32_t heading = s.camera.smoothed_target[2] < 0.0f ? 32768 : 0;
  Gfx_ClearOrbitCamera(&s.camera);
  Gfx_InitOrbitCamera(&s.camera, -1, 600.0f, heading, 3277, Replay_GetInstantReplayOrbitSettings(INSTANT_REPLAY_ORBIT_DEFAULT),
                      &INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT].camera);
}

// Old modes, flags and marks are wiped before the viewer opens, so nothing from an earlier session
// leaks in. The director hold set here is released by the close.
void Replay_OpenReviewScreen(MENU_PROCESS* screen, int32_t user, int32_t capture_list) {
  if (IRS::S().Camera_SetDirectorHold) IRS::S().Camera_SetDirectorHold(1);
  Replay_GetInstantReplayState().saved_overlay_word = 0;
  IRS::ModeWord() &= ~(0x3Fu | 0x700u);
  IRS::ClearMarks();
  IRS::g_capture_list = capture_list;
  Replay_OpenInstantReplayAtEnd(screen, user);
  // The shared opening leaves the play head at the end; a viewed document is to play from its
  // beginning, so it is rewound.
  if (capture_list) {
    Replay_Seek(Replay_GetInstantReplayStream(), 0.0f);
    IRS::Run(Replay_GetInstantReplayServices().Camera_RequestCut);
    IRS::Run(IRS::S().Player_ResetReplayPhotoFade);
  }
  if (IRS::S().Presentation_MarkReplayTelemetry) IRS::S().Presentation_MarkReplayTelemetry(INSTANT_REPLAY_REVIEW_TELEMETRY);
}

// Acts only in viewing mode, so a press that starts another mode is not read again while that mode
// runs. The state's mapping pointer must be set before this is called.
void Replay_HandleInstantReplayButtons(MENU_PROCESS* screen) {
  if (Replay_GetInstantReplayMode() != INSTANT_REPLAY_MODE_VIEWING) return;
  const INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  const INSTANT_REPLAY_SERVICES& in = Replay_GetInstantReplayServices();
  const bool dialog = IRS::S().Menu_IsDialogOnTop && IRS::S().Menu_IsDialogOnTop(screen);
  // A dialog on top swallows new presses, though held buttons are still read. A user of -1 reads
  // neither.
  const uint32_t pressed = !dialog && in.Input_GetPressed && s.user >= 0 ? in.Input_GetPressed(s.user) : 0;
  const uint32_t held = in.Input_GetHeld && s.user >= 0 ? in.Input_GetHeld(s.user) : 0;
  const INSTANT_REPLAY_MAPPING& m = *s.mapping;
  // The review ignores the exit button; it is left through result 9 of the options dialog.
  if (IRS::g_capture_list) {
    if (pressed & m.options) {
      Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_OPTIONS);
      IRS::Sound(IRS::kOptionsSound);
    }
  } else if (IRS::S().GameMode_GetLeagueMode && IRS::S().GameMode_GetLeagueMode() == 4 &&
             s.stream == Replay_GetLiveStream()) {
    if (pressed & m.exit) IRS::ExitReplay();
    // In league mode 4 on the live stream, the options button flips the HUD and no options dialog
    // opens.
    if (pressed & m.options) IRS::Ui() ^= INSTANT_REPLAY_UI_HUD_SHOWN;
  } else {
    if (pressed & m.exit) IRS::ExitReplay();
    if (pressed & m.options) {
      Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_OPTIONS);
      IRS::Sound(IRS::kOptionsSound);
    }
  }
  if (IRS::PresetChosen()) {
    if (pressed & m.camera.zoom_in) IRS::Sound(IRS::kZoomInSound);
    if (pressed & m.camera.zoom_out) IRS::Sound(IRS::kZoomOutSound);
    const ORBIT_CAMERA_CONTROLS& b = m.camera;
    const uint32_t buttons = b.zoom_in | b.zoom_out | b.move_pos_x | b.move_neg_x | b.move_pos_z | b.move_neg_z;
    // The flag turns held buttons into one sound per movement. The first frame with a camera
    // button down plays it, a second button added meanwhile is silent, and releasing them all arms
    // it again.
    if (held & buttons) {
      if (!(IRS::Ui() & INSTANT_REPLAY_UI_CAMERA_BUTTON)) IRS::Sound(IRS::kMoveSound);
      IRS::Ui() |= INSTANT_REPLAY_UI_CAMERA_BUTTON;
    } else {
      IRS::Ui() &= ~INSTANT_REPLAY_UI_CAMERA_BUTTON;
    }
  }
  if (pressed & 0x100u) IRS::Sound(IRS::kButton8Sound);
  if (pressed & 0x200u) IRS::Sound(IRS::kButton9Sound);
  if (pressed & m.sub_menu) {
    uint32_t& ui = IRS::Ui();
    // Entering recomputes the "before" flag from an overlay word the viewer has itself changed by
    // then. Copying it into the kept flag preserves the match's setting until the return from the
    // sub menu.
    ui = ui & INSTANT_REPLAY_UI_OVERLAYS_BEFORE ? ui | INSTANT_REPLAY_UI_OVERLAYS_KEPT : ui & ~INSTANT_REPLAY_UI_OVERLAYS_KEPT;
    if (IRS::S().Menu_PushSubMenu) IRS::S().Menu_PushSubMenu(screen, IRS::kSubMenu);
    IRS::Run(IRS::S().Player_ResetReplayPhotoFade);
  }
}

void Replay_UpdateInstantReplayScreen(MENU_PROCESS* screen, float dt) {
  Replay_HandleInstantReplayButtons(screen);
  const bool dialog = IRS::S().Menu_IsDialogOnTop && IRS::S().Menu_IsDialogOnTop(screen);
  uint32_t& ui = IRS::Ui();
  ORBIT_CAMERA& camera = Replay_GetInstantReplayState().camera;
  // Both words are saved so that the input blocks set for a dialog last for this update only.
  const uint32_t saved_ui = ui, saved_camera = camera.flags;
  if (dialog) {
    ui |= INSTANT_REPLAY_UI_INPUT_SUSPENDED;
    camera.flags |= ORBIT_CAMERA_INPUT_OFF;
  }
  Replay_UpdateInstantReplayInput(dt);
  if (!IRS::g_element_shown && Replay_IsInstantReplayActive()) {
    IRS::Run(IRS::S().Overlay_ShowViewerElement);
    IRS::g_element_shown = 1;
  }
  Replay_UpdateInstantReplayTimeline();
  if (IRS::S().Overlay_UpdateLayers) IRS::S().Overlay_UpdateLayers(dt);
  // Only the one input bit is put back from the saved word. Restoring the whole word would throw
  // away flags changed by the input step in between.
  ui = (ui & ~INSTANT_REPLAY_UI_INPUT_SUSPENDED) | (saved_ui & INSTANT_REPLAY_UI_INPUT_SUSPENDED);
  camera.flags = (camera.flags & ~ORBIT_CAMERA_INPUT_OFF) | (saved_camera & ORBIT_CAMERA_INPUT_OFF);
  // The held match's frame does not run: the venue's glows flicker here.
  GameText_FlickerLights(dt);
  // Stepped last, so an options press read at the top opens its dialog in the same update.
  Replay_StepInstantReplayModes();
}

// The poses are read as the scene is drawn, so the position's channel data
// goes in first. Choice 0 is the director's camera: the camera system's view.
void Replay_DrawInstantReplayScreen() {
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  if (s.stream) Replay_ApplyPosition(s.stream);
  if (IRS::S().Main_DrawReplayScene) IRS::S().Main_DrawReplayScene(s.camera_choice > 0 ? &s.view : nullptr);
  // Overlays are drawn only in viewing mode, which keeps them out of a grabbed picture.
  if (Replay_GetInstantReplayMode() == 0 && IRS::S().Overlay_DrawLayers) IRS::S().Overlay_DrawLayers();
}

// ---------------------------------------------------------------- options

INSTANT_REPLAY_OPTIONS Replay_BuildInstantReplayOptions(const INSTANT_REPLAY_OPTION_CONTEXT& c) {
  // Depends on the context alone. Items appear in the order added, and each result number is a
  // case of Replay_ApplyInstantReplayOption.
  INSTANT_REPLAY_OPTIONS o{};
  const auto add = [&o](uint32_t text, int32_t menu_text, int32_t result) {
    // Items beyond the list's capacity are dropped.
    if (o.count < INSTANT_REPLAY_MAX_OPTIONS) o.items[o.count++] = {text, menu_text, result};
  };
  const auto hud_toggle = [&] {
    if (c.timeline_shown) add(0xda0f6693u, 0, 0);
    else add(0xc080f1fau, 0, 1);
  };
  // With the timeline shown and both abilities present, the review's results run 8, 0, 7, 5, 9.
  // Export and picture disappear when their check fails.
  if (c.capture_list) {
    add(18, 1, 8);
    hud_toggle();
    if (c.can_export_media) add(13, 1, 7);
    if (c.block_aligned) add(23, 1, 5);
    add(12, 1, 9);
    o.layout = c.can_export_media;
    o.title = 0xf8a8e5b0u;
    return o;
  }
  hud_toggle();
  // Offline, with the timeline hidden and recording not parked, the results are 1, 2, 3, 8. An
  // online game leaves just 1 and 8, since keeping or marking a clip would interfere with
  // recording.
  if (!c.online) {
    add(0x5b328cb4u, 0, 2);
    if (!c.recording_parked) add(0xa8bd047eu, 0, 3);
  }
  add(18, 1, 8);
  o.title = c.online ? 0 : 0xf8a8e5b0u;
  return o;
}

void Replay_ShowInstantReplayOptions() {
  const INSTANT_REPLAY_SCREEN_SERVICES& sv = IRS::S();
  INSTANT_REPLAY_OPTION_CONTEXT c{};
  c.capture_list = IRS::g_capture_list;
  c.online = IRS::Ask(sv.Online_IsGameInProgress);
  c.timeline_shown = IRS::Ui() & INSTANT_REPLAY_UI_HUD_SHOWN ? 1 : 0;
  c.recording_parked = Replay_IsRecordingParked();
  c.can_export_media = IRS::Ask(sv.Replay_CanExportMedia);
  c.block_aligned = IRS::Ask(sv.Replay_IsBackBufferBlockAligned);
  const INSTANT_REPLAY_OPTIONS options = Replay_BuildInstantReplayOptions(c);
  // The dialog's answer is applied at once. Without a dialog service the result is -1, which takes
  // the default case and returns to viewing.
  const int32_t result = sv.Ui_RunOptionsDialog ? sv.Ui_RunOptionsDialog(&options) : -1;
  Replay_ApplyInstantReplayOption(result);
}

void Replay_ApplyInstantReplayOption(int32_t result) {
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  uint32_t& ui = IRS::Ui();
  switch (result) {
    case 0:
    case 1:
      if (!(ui & INSTANT_REPLAY_UI_HUD_SHOWN)) ui |= INSTANT_REPLAY_UI_HUD_SHOWN;
      if (Replay_GetInstantReplayServices().Overlay_ShowTimeline)
        Replay_GetInstantReplayServices().Overlay_ShowTimeline(result == 1);
      IRS::Sound(IRS::kTimelineSound);
      IRS::ClearMode();
      return;
    // With the marks cleared, the keep step finds no end mark and keeps the whole recording.
    case 2:
      IRS::ClearMarks();
      Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_KEEP_CLIP);
      return;
    // Starts marking from the beginning of the window with no marks. The HUD is hidden and noted
    // as saved, so the viewing step can show it again.
    case 3:
      Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_CHOOSE_CLIP);
      Replay_SetInstantReplayMarking(1);
      Replay_Seek(s.stream, 0.0f);
      IRS::Run(Replay_GetInstantReplayServices().Camera_RequestCut);
      IRS::Run(IRS::S().Player_ResetReplayPhotoFade);
      IRS::ClearMarks();
      if (ui & INSTANT_REPLAY_UI_HUD_SHOWN) IRS::ModeWord() |= INSTANT_REPLAY_HUD_SAVED;
      ui &= ~INSTANT_REPLAY_UI_HUD_SHOWN;
      // Read before the word is zeroed. The end of an export writes it back if it was nonzero.
      s.saved_overlay_word = IRS::Ask(IRS::S().Arena_GetSharedOverlayWord);
      if (IRS::S().Arena_SetSharedOverlayWord) IRS::S().Arena_SetSharedOverlayWord(0);
      return;
    case 5:
      Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_GRAB);
      // Picture action 1 goes into bits 6-7, giving 0x40. The grabbed mode later reads it to
      // choose saving over dropping the picture.
      IRS::ModeWord() = (IRS::ModeWord() & ~INSTANT_REPLAY_PICTURE_MASK) | (1u << INSTANT_REPLAY_PICTURE_SHIFT);
      return;
    case 7:
      // Asked again because the answer may have changed while the dialog was open.
      if (!IRS::Ask(IRS::S().Replay_CanExportMedia)) {
        IRS::Message(43);
        IRS::ClearMode();
        return;
      }
      // Only a refused start returns to viewing; a successful one leaves the mode as the start
      // call set it.
      if (!Replay_StartInstantReplayExport()) IRS::ClearMode();
      return;
    case 9:
      IRS::ClearMode();
      IRS::ExitReplay();
      return;
    // Result 8 and a missing dialog's -1 end here and simply resume viewing.
    default:
      IRS::ClearMode();
      return;
  }
}

// ---------------------------------------------------------------- the mode step

void Replay_KeepInstantReplayClip() {
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  // The telemetry value: 1 when nothing was cut, 2 once the stream has been trimmed to the marks.
  int32_t kept = 1;
  if (s.clip_end != 0.0f && s.stream) {
    // Tells the next enter call that recording must be brought back.
    IRS::ModeWord() |= INSTANT_REPLAY_STORE_HELD;
    if (!Replay_IsRecordingParked()) {
      const int32_t parked = Replay_ParkRecording(0);
      // The park writes from the store's buffer: it must be done before the
      // buffer takes the copy.
      Replay_WaitClipStore();
      IRS::ModeWord() = parked ? IRS::ModeWord() | INSTANT_REPLAY_PARKED : IRS::ModeWord() & ~INSTANT_REPLAY_PARKED;
    }
    // A stream cannot be trimmed onto itself, so the full window first goes into the clip buffer.
    // The viewed stream's block is then set up anew and receives only the marked span. With a
    // 30-second window and marks at 12 and 18, the buffer holds 30 seconds and the viewed stream
    // ends up with 6.
    uint8_t* buffer = Replay_GetClipBuffer();
    const uint32_t size = Replay_GetClipFileSize();
    REPLAY_STREAM* copy = buffer ? Replay_InitStream(buffer, size) : nullptr;
    const float window = Replay_GetWindowLength(s.stream);
    // Has to be taken before the stream is initialised again, because it is computed from the old
    // header's data end.
    const uint32_t capacity = IRS::StreamCapacity(s.stream);
    if (copy && Replay_ExtractSpan(copy, s.stream, 0.0f, window, 0, nullptr)) {
      REPLAY_STREAM* viewed = Replay_InitStream(s.stream, capacity);
      if (viewed && Replay_ExtractSpan(viewed, copy, s.clip_start, s.clip_end, 0, nullptr)) {
        kept = 2;
        Replay_Seek(viewed, 0.0f);
      }
    }
  }
  if (IRS::S().Presentation_MarkReplayTelemetry) IRS::S().Presentation_MarkReplayTelemetry(kept);
  if (s.exit_menu && IRS::S().Menu_PushMenu) IRS::S().Menu_PushMenu(IRS::g_screen, s.exit_menu);
}

void Replay_StepInstantReplayModes() {
  const INSTANT_REPLAY_SCREEN_SERVICES& sv = IRS::S();
  INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  // All three conditions are asked on each step, so the full mode machine runs only while the
  // exporter and resource cache are ready and local option D is off.
  const bool ready = IRS::Ask(sv.Replay_IsExportReady) && IRS::Ask(sv.Main_IsResourceCacheBuilt) &&
                     !IRS::Ask(sv.GameMode_GetLocalOptionD);
  if (!ready) {
    // Without the export module the options button keeps the whole clip.
    if (Replay_GetInstantReplayMode() == INSTANT_REPLAY_MODE_OPTIONS) {
      IRS::ClearMarks();
      Replay_KeepInstantReplayClip();
      IRS::ClearMode();
    }
    return;
  }
  switch (Replay_GetInstantReplayMode()) {
    case INSTANT_REPLAY_MODE_VIEWING:
      // The first viewing step after an export runs the audio export step once, then drops the
      // flag.
      if (s.flags & INSTANT_REPLAY_EXPORT_STARTED) {
        IRS::Run(sv.Audio_StepExportState);
        s.flags &= ~INSTANT_REPLAY_EXPORT_STARTED;
      }
      IRS::RestoreHud();
      IRS::Run(sv.Menu_ClearHoldFlag);
      return;
    case INSTANT_REPLAY_MODE_OPTIONS:
      Replay_ShowInstantReplayOptions();
      return;
    // A grab takes several updates: this step hides the HUD and starts the transition, the next
    // mode waits until no grab is pending, and only then is the picture handed on.
    case INSTANT_REPLAY_MODE_GRAB:
      if (IRS::Ui() & INSTANT_REPLAY_UI_HUD_SHOWN) IRS::ModeWord() |= INSTANT_REPLAY_HUD_SAVED;
      IRS::Ui() &= ~INSTANT_REPLAY_UI_HUD_SHOWN;
      IRS::Run(sv.Gfx_StartGrabTransition);
      Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_GRAB_WAIT);
      return;
    case INSTANT_REPLAY_MODE_GRAB_WAIT:
      if (!IRS::Ask(sv.Gfx_IsGrabPending)) Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_GRABBED);
      return;
    case INSTANT_REPLAY_MODE_GRABBED:
      if (((IRS::ModeWord() & INSTANT_REPLAY_PICTURE_MASK) >> INSTANT_REPLAY_PICTURE_SHIFT) == 1)
        Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_SAVE_PICTURE);
      else IRS::ClearMode();
      return;
    case INSTANT_REPLAY_MODE_SAVE_PICTURE:
      // Allocated on the first save and reused by later ones until the viewer closes.
      if (!s.snapshot)
        s.snapshot = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(Replay_GetSnapshotBufferSize(), 16,
                                                                    KZHEAP_PLACEMENT_DEFAULT, IRS::kFileHash, __LINE__));
      // A picture without its buffer is dropped.
      if (s.snapshot && sv.Gfx_GetGrabbedFrame) Replay_SavePictureToComputer(IRS::g_screen, sv.Gfx_GetGrabbedFrame());
      IRS::ClearMode();
      IRS::RestoreHud();
      return;
    case INSTANT_REPLAY_MODE_CHOOSE_CLIP:
    case INSTANT_REPLAY_MODE_CHOOSE_EXPORT:
      Replay_UpdateInstantReplayMarking();
      return;
    case INSTANT_REPLAY_MODE_EXPORTING:
      Replay_UploadInstantReplayExport();
      return;
    case INSTANT_REPLAY_MODE_KEEP_CLIP:
      Replay_KeepInstantReplayClip();
      IRS::ClearMode();
      return;
    // Mode values without a case, such as 5 and 7, fall back to viewing.
    default:
      IRS::ClearMode();
      return;
  }
}

// Handles the whole export in one call: two text entries, the progress bar, then the media record.
// The export keeps being pumped through the callbacks while the user types.
void Replay_UploadInstantReplayExport() {
  const INSTANT_REPLAY_SCREEN_SERVICES& sv = IRS::S();
  std::memset(IRS::g_title, 0, sizeof IRS::g_title);
  std::memset(IRS::g_description, 0, sizeof IRS::g_description);
  // Shared by both ways out. It resumes viewing, shows the HUD, restores a nonzero overlay word,
  // and cuts the camera with a zero time step so it is placed without advancing.
  const auto finish = [&sv] {
    IRS::ClearMode();
    IRS::RestoreHud();
    INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
    if (s.saved_overlay_word && sv.Arena_SetSharedOverlayWord) sv.Arena_SetSharedOverlayWord(s.saved_overlay_word);
    IRS::Run(Replay_GetInstantReplayServices().Camera_RequestCut);
    Replay_UpdateReplayCamera(0.0f);
  };
  // The chain stops at the first failure, so a cancelled title never asks for a description.
  // Export ability and the exporter's state are checked after each entry, as either can change
  // while the user types.
  const bool entered =
      sv.Ui_AskText && sv.Ui_AskText(19, IRS::g_title, INSTANT_REPLAY_TITLE_CHARS + 1, IRS::PumpDuringEntry) &&
      IRS::Ask(sv.Replay_CanExportMedia) && !IRS::Ask(sv.Replay_IsExporterStopped) &&
      sv.Ui_AskText(20, IRS::g_description, INSTANT_REPLAY_DESCRIPTION_CHARS + 1, IRS::PumpDuringEntry) &&
      IRS::Ask(sv.Replay_CanExportMedia) && !IRS::Ask(sv.Replay_IsExporterStopped);
  // Whatever the entry wrote, each text stays within its length.
  IRS::g_title[INSTANT_REPLAY_TITLE_CHARS] = 0;
  IRS::g_description[INSTANT_REPLAY_DESCRIPTION_CHARS] = 0;
  if (!entered) {
    IRS::Run(sv.Replay_AbortExport);
    finish();
    return;
  }
  // Without a progress service this counts as not completed, and the export is aborted.
  const int32_t completed = sv.Ui_RunProgress ? sv.Ui_RunProgress(21, IRS::ProgressStep) : 0;
  if (!completed) {
    // An exporter that stopped by itself after completion is neither finished nor reported.
    IRS::Run(sv.Replay_AbortExport);
  } else if (!IRS::Ask(sv.Replay_IsExporterStopped)) {
    IRS::Ask(sv.Replay_FinishExport);
    const int32_t made = sv.Replay_CreateMediaRecord && sv.Replay_CreateMediaRecord(IRS::g_title, IRS::g_description);
    IRS::Message(made ? 22 : 37);
  }
  finish();
}

// ---------------------------------------------------------------- legend

uint32_t Replay_GetInstantReplayLegendText(int32_t element, int32_t capture_list, int32_t live_stream) {
  // Answers the text key for a legend element, or 0 for no text.
  const INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  const uint32_t marking = Replay_GetInstantReplayMarking();
  switch (element) {
    case INSTANT_REPLAY_LEGEND_CAMERA: {
      static const uint32_t kNames[INSTANT_REPLAY_CAMERA_CHOICES] = {
          0xc451ea0au, 0xe19bfc10u, 0x1a26961du, 0x3482b05eu, 0xe9cd4ee4u,
          0x9d9cd866u, 0xbc34b700u, 0x43eba471u, 0x3a6b1129u, 0xaf63f2d8u,
      };
      // A preset shows its own name until the camera is moved, then one common text. The
      // director's camera has a text of its own either way.
      if (!(s.flags & INSTANT_REPLAY_CAMERA_MOVED) || !IRS::PresetChosen())
        return IRS::PresetChosen() ? kNames[s.camera_choice - 1] : 0xd06b6175u;
      return 0x9b7f57c3u;
    }
    case INSTANT_REPLAY_LEGEND_PROMPT:
      switch (marking) {
        case 1: return 1528131698u;
        case 2: return 0xa0943036u;
        // The last marking state words its prompt by purpose: exporting the span or keeping it.
        case 3: return Replay_GetInstantReplayMode() == INSTANT_REPLAY_MODE_CHOOSE_EXPORT ? 0x8bf6671bu : 0xc201515au;
        default: return 0;
      }
    case INSTANT_REPLAY_LEGEND_BUTTON_A:
      return marking == 0 ? 0xb0e023b8u : (marking == 1 ? 0 : 0x87176c7cu);
    case INSTANT_REPLAY_LEGEND_BUTTON_B: {
      if (marking == 1) return 0;
      if (marking >= 2) return 0xf98cd9ceu;
      const int32_t mode_four = IRS::S().GameMode_GetLeagueMode && IRS::S().GameMode_GetLeagueMode() == 4;
      // Matches the button handler, where the options button toggles the HUD in this situation
      // instead of opening the options.
      if (mode_four && live_stream && !capture_list) return 0x702a825bu;
      return Replay_GetMenuText(2);
    }
    default:
      return 0;
  }
}
