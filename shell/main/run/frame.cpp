/*
 * Runs one frame of the game as a walk through constant tables of named steps. Main_UpdateFrame
 * fills a zeroed MAIN_FRAME, runs the update steps on it, then picks the draw table or the skip
 * table from the screen hold, the pacing mode and the time since the last render. Steps hand
 * results on through that record, so a step that reads seconds has to follow the one that measures
 * them. The clocks, the hold, the resource-sync table and the prompt flag are file-scope state,
 * shared with frames that a dialog runs from inside a step.
 */
#include "shell/main/run/frame.h"

#include <cstring>

#include "audio/music/music_player.h"
#include "audio/settings/custom_audio.h"
#include "audio/speech/speech_cache.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "camera/core/camera_sync.h"
#include "engine/startup/engine_start.h"
#include "engine/input/controller_manager.h"
#include "engine/input/controller_prompts.h"
#include "engine/math/random.h"
#include "engine/time/timer.h"
#include "frontend/create_player/shoe_editor_frame.h"
#include "gameplay/players/order/player_frame.h"
#include "league/game_mode/state/game_mode_frame.h"
#include "league/game_mode/state/shared_cache.h"
#include "modes/career/career_scene_state.h"
#include "online/session/online_frame.h"
#include "presentation/arena/arena_frame.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/arena/court/scene_model_queue.h"
#include "presentation/overlay/overlay_frame.h"
#include "render/display/display.h"
#include "render/effects/fullscreen_effects.h"
#include "shell/bootup/bootup.h"
#include "shell/main/run/seams.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"
#include "shell/timed/timed_callbacks.h"
#include "ui/scene/quick_resume.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"
#include "ui/menu/screen/menu_pointer.h"
#include "ui/menu/ui_comm.h"
#include "ui/menu/ui_system.h"
#include "ui/text/game_text.h"
#include "ui/text/progress_frame.h"

namespace frame_local {
// A copy, not a reference: later draws from the live generator in the same frame leave it
// unchanged.
RANDOM_GENERATOR game_random_at_start{};

uint64_t last_frame_tick = 0;
float raw_seconds = 0.0f;
uint64_t last_render_tick = 0;
// A latch. Nothing in this file sets it back to 0, so the loader is notified once per process.
int32_t loader_idle_notified = 0;
int32_t prompt_open = 0;
MAIN_RESOURCE_SYNC_TABLE sync_table = {};
void (*trace)(const char*) = nullptr;
int32_t frames_shown = 1;
int32_t screen_held = 0;

constexpr uint32_t kGameMediaPromptText = 0x9F9C725D;

inline void Note(const char* call) {
  if (trace) trace(call);
}

}  // namespace frame_local

void Main_SetFrameTrace(void (*trace)(const char* call)) { frame_local::trace = trace; }
// Any non-zero argument is stored as 1, so the getter and MAIN_FRAME::shown hold just 0 or 1.
void Main_SetFramesShown(int32_t shown) { frame_local::frames_shown = shown ? 1 : 0; }
int32_t Main_GetFramesShown() { return frame_local::frames_shown; }
void Main_SetScreenHold() { frame_local::screen_held = 1; }
void Main_ClearScreenHold() { frame_local::screen_held = 0; }
int32_t Main_IsScreenHeld() { return frame_local::screen_held; }

void Main_SetLastFrameTick(uint64_t tick) { frame_local::last_frame_tick = tick; }
uint64_t Main_GetLastRenderTick() { return frame_local::last_render_tick; }
void Main_SetLastRenderTick(uint64_t tick) { frame_local::last_render_tick = tick; }
float Main_GetRawFrameSeconds() { return frame_local::raw_seconds; }

// Measures from the previous call and moves the reference, so a second call within a frame would
// return almost nothing and shorten the next frame. A hitch of 0.2 s returns about 0.067 s, while
// Main_GetRawFrameSeconds still reports 0.2. With a fixed step the measured time is not returned,
// but the reference and the raw value are kept current all the same.
float Main_GetFrameTime() {
  namespace L = frame_local;
  uint64_t now = Util_ReadTimer();
  // The signed cast matters when the reference lies ahead of the timer: now 100 and last 130 give
  // -30 ticks rather than a huge unsigned count. The result may therefore be negative, and the
  // clamp below limits only the upper end.
  int64_t elapsed = static_cast<int64_t>(now - L::last_frame_tick);
  L::raw_seconds = static_cast<float>(elapsed) * Util_SecondsPerTick;
  L::last_frame_tick = now;
  // This call is made inside a step and has no table entry of its own, so it is reported to the
  // trace by hand.
  L::Note("GameMode_RefreshFrameRate");
  GameMode_RefreshFrameRate();
  if (Gfx_IsFixedStep()) return Gfx_GetFrameDeltaTime();
  return L::raw_seconds < MAIN_FRAME_CLAMP_SECONDS ? L::raw_seconds : MAIN_FRAME_CLAMP_SECONDS;
}

// Feeds the menu pointer from one user per frame: the lowest slot that is in the controller mask,
// passes the optional input filter and has a pointer. The return at the end of the loop body keeps
// later slots from overwriting it. If no slot qualifies, VelkoMenu_SetPointer is not called.
void Main_UpdateUiPointer(MENU_PROCESS* process) {
  if (!process) return;
  for (int32_t slot = 0; slot < MENU_USER_SLOTS; ++slot) {
    if (!(process->controller_mask & (1u << slot))) continue;
    if (process->input_filter && !process->input_filter(process, slot)) continue;
    if (!VelkoMenu_UserHasPointer(slot)) continue;
    const GFX_DISPLAY_MODE* display = Gfx_GetDisplaySettings();
    float scale = 1.0f;
    // A display without a size keeps scale 1, which avoids dividing by zero.
    if (display->width > 0 && display->height > 0)
      scale = (4.0f / 3.0f) / (static_cast<float>(display->width) / static_cast<float>(display->height));
    // Scales x about the centre of the screen to fit a 4:3 layout; y is passed on as it is. At
    // 1920x1080 the scale is 1.333 / 1.778 = 0.75, so x = 1.0 becomes 0.875, x = 0.0 becomes 0.125
    // and 0.5 stays put.
    float x = (process->pointers[slot].x - 0.5f) * scale + 0.5f;
    int32_t released = (Online_GetInputReleased(slot, 0) >> 28) & 1;
    VelkoMenu_SetPointer(released, x, process->pointers[slot].y);
    return;
  }
}

const RANDOM_GENERATOR& Main_GetFrameStartGameRandom() { return frame_local::game_random_at_start; }

// Sends this machine's input, then holds the frame until the peers' input has a status other than
// 0, and finally removes machines that lag too far. The random byte is drawn on every call, so
// calling this more or less often changes the game generator's sequence.
// Main_GetFrameStartGameRandom gives the state from before that draw.
void Main_SyncOnlinePeers(float seconds) {
  uint8_t random_byte = static_cast<uint8_t>(Util_GetGameRandomGenerator().Next() & 0xFF);
  uint32_t camera_value = Camera_GetSyncValue();
  Online_SendLocalInput(camera_value, random_byte, seconds, Controller_GetManager());
  ONLINE_PEER_STATE state;
  // Blocks the main thread: status 0 means ask again. Online_Stalling is called on every pass,
  // including the last one, where its first argument is 0.
  do {
    Online_ReceivePeerInput(&state);
    Online_Stalling(state.status == 0, state.first, seconds, state.second);
  } while (state.status == 0);
  // Status 0 cannot reach this line. Status 1 selects mode 0 and any other value mode 2, the mode
  // Main_UpdateFrame checks later in the same frame when it decides whether to drop the drawing.
  Gfx_SetFramePacingMode(state.status == 1 ? 0 : 2);
  uint32_t lag[ONLINE_MACHINE_SLOTS];
  Online_CollectPeerLag(seconds, lag);
  for (int32_t slot = 0; slot < ONLINE_MACHINE_SLOTS; ++slot) {
    // Bit 0 says whether the entry counts, and the bits above it hold the lag. A word of 11 is a
    // counted lag of 5: with a limit of 4 the machine is removed, with a limit of 5 it stays,
    // because only a lag above the limit is acted on.
    if (!(lag[slot] & 1)) continue;
    if (static_cast<int32_t>(lag[slot] >> 1) <= Online_GetPeerLagLimit()) continue;
    // When the local machine is the one too far behind, all machines are dropped and the remaining
    // slots are not looked at. Lower slots may already have been removed one by one.
    if (slot == Online_GetLocalMachineIndex()) {
      Online_DropAllMachines();
      return;
    }
    Online_RemoveMachine(slot, 2);
  }
}

int Main_IsGameMediaMissing(int32_t) { return main_seam::IsGameMediaPresent() ? 0 : 1; }

// Can be entered again from inside itself, because the dialog opened here runs whole frames and
// each of them reaches this step. A null process is accepted and counts as zero seconds for the
// three timed updates.
void Main_UpdateLoaderAndPrompts(MENU_PROCESS* process) {
  main_seam::GameLoaderUpdate();
  float seconds = process ? process->frame_seconds : 0.0f;
  Audio_UpdateEventResponseQueue(seconds);
  PlayerCreate_UpdateShoeArtLoaders(seconds);
  PlayerCreate_UpdateShoeEditor(seconds);
  DIALOG_REQUEST request;
  // Set up on every call, whether or not a prompt opens, and paired with the free at the end. An
  // early return added between the two would skip that free.
  VelkoMenu_InitDialogRequest(&request);
  // The prompt opens only outside a match and outside an online game, with the media absent and no
  // prompt open yet. Main_SetScreenSaverBlocking further down is likewise called only outside a
  // match; during one this step leaves that setting alone.
  if (!frame_local::prompt_open && !Online_IsGameInProgress() && !main_seam::GetActiveMatch() &&
      !main_seam::IsGameMediaPresent()) {
    // The dialog runs whole frames until it is dismissed; the flag keeps
    // those frames from opening a second prompt.
    frame_local::prompt_open = 1;
    // Dismissed once the media check answers 1.
    VelkoMenu_OpenDialog(&request, frame_local::kGameMediaPromptText, nullptr,
                         [](DIALOG_REQUEST*, float) -> int32_t { return Main_IsGameMediaMissing(0) ? 0 : 1; },
                         nullptr);
    frame_local::prompt_open = 0;
  }
  if (!main_seam::GetActiveMatch()) Main_SetScreenSaverBlocking(1);
  OnlineFranchise_UpdateClient(process);
  VelkoMenu_FreeDialogRequest(&request);
}

MAIN_RESOURCE_SYNC_TABLE& Main_GetResourceSyncTable() { return frame_local::sync_table; }

// Empties the table and switches it on. Its static initial value has active at 0, so the per-frame
// update returns at once until active is set. Clearing during use also discards entries that are
// still waiting.
void Main_ClearResourceSyncTable() {
  std::memset(&frame_local::sync_table, 0, sizeof(frame_local::sync_table));
  frame_local::sync_table.active = 1;
}

// Moves each entry through its states, at most one change per frame. An entry with a data kind
// goes 1, 2, 3 and back to 0; one with data kind 0 has nothing to look up and goes from 1 straight
// to 3. The entry's index is also its sync point number, so moving an entry to another slot
// changes which point it marks and waits for.
void Main_UpdateResourceSyncTable(float seconds) {
  MAIN_RESOURCE_SYNC_TABLE& table = frame_local::sync_table;
  if (!table.active) return;
  for (int32_t i = 0; i < MAIN_RESOURCE_SYNC_ENTRIES; ++i) {
    MAIN_RESOURCE_SYNC_ENTRY& e = table.entries[i];
    // Added before the state is examined and for idle entries too. The change to state 2 or 3 sets
    // the age back to 0, so in those states it measures the time spent waiting there.
    e.age += seconds;
    switch (e.state) {
      case 1:
        if (main_seam::IsLoadingIdle()) {
          e.state = e.data_kind == 0 ? 3 : 2;
          e.age = 0.0f;
        }
        break;
      case 2:
        // A failed lookup leaves the entry in state 2 and is tried again next frame, with no time
        // limit here. The sync point is marked only on success, and once, because the state has
        // moved on by the next frame.
        if (main_seam::FindResource(e.data_kind, e.context_hash, e.name_hash, e.type_hash, e.fifth)) {
          e.state = 3;
          e.age = 0.0f;
          Online_MarkSyncPoint(i);
        }
        break;
      case 3:
        if (Online_IsSyncPointReached(i)) {
          if (e.data_kind != 0)
            main_seam::FindResource(e.data_kind, e.context_hash, e.name_hash, e.type_hash, e.fifth);
          // Zeroing the entry sets its state to 0, which frees the slot. It has to come after the
          // lookup above, which still reads the entry's hashes.
          std::memset(&e, 0, sizeof(e));
        }
        break;
      default:
        break;
    }
  }
}

namespace frame_local {

// The generator is copied before anything else in the frame runs, ahead of the engine update and
// of the peer exchange that draws from it. The quit answer is only stored here; Main_UpdateFrame
// returns it after the remaining steps and the drawing.
void UpdateEngine(MAIN_FRAME& frame) {
  game_random_at_start = Util_GetGameRandomGenerator();
  frame.quit = Util_UpdateEngine();
}

// The loader hears once that the loading service has gone idle.
int LoaderJustIdle(const MAIN_FRAME&) { return !loader_idle_notified && main_seam::IsLoadingIdle(); }

// The latch is set before the call, so LoaderJustIdle already answers 0 to any frame run from
// inside the notification.
void NotifyLoaderIdle(MAIN_FRAME&) {
  loader_idle_notified = 1;
  main_seam::GameLoaderNotifyIdle();
}

// Until this step has run, frame.seconds is the 0 from the record's initialiser, so every step
// that takes f.seconds stands below it in the table.
void MeasureFrameTime(MAIN_FRAME& frame) { frame.seconds = Main_GetFrameTime(); }

int InMatch(const MAIN_FRAME&) { return main_seam::GetActiveMatch() != 0; }
// The steps that draw run only for frames somebody sees.
int Shown(const MAIN_FRAME& frame) { return frame.shown; }
// Both flags are fixed before the first draw step, so this gives the same answer throughout one
// frame's drawing. The two scene conditions below build on it and so never hold during a match.
int PlainFrontEnd(const MAIN_FRAME& frame) { return frame.shown && frame.plain_front_end; }
int DraftRoomShown(const MAIN_FRAME& frame) { return PlainFrontEnd(frame) && Career_GetDraftRoomWord(); }
int CareerScenesShown(const MAIN_FRAME& frame) { return PlainFrontEnd(frame) && Career_IsSceneSetActive(); }

// Order is part of the behaviour. Peer input is exchanged before the controller manager updates,
// and the menu process updates before the UI pointer is set. The UI_SYSTEM::Update step reads
// f.process without a null check, so the frame needs a real process, even though some later steps
// would accept null.
constexpr MAIN_STEP<MAIN_FRAME> UPDATE_STEPS[] = {
    {"Util_UpdateEngine", nullptr, &UpdateEngine},
    {"GAME_LOADER::NotifyIdle", &LoaderJustIdle, &NotifyLoaderIdle},
    {"Main_GetFrameTime", nullptr, &MeasureFrameTime},
    {"Main_UpdatePlatform", nullptr, [](MAIN_FRAME& f) { Main_UpdatePlatform(f.seconds); }},
    {"KZUICOMM::ProcessCommands", nullptr, [](MAIN_FRAME&) { KZUICOMM::ProcessCommands(); }},
    {"UI_SYSTEM::Update", nullptr,
     [](MAIN_FRAME& f) { UI_SYSTEM::Update(VelkoMenu_GetUiSystem(), f.process->frame_seconds); }},
    {"VelkoMenu_FrameHook", nullptr, [](MAIN_FRAME&) { VelkoMenu_FrameHook(); }},
    {"Main_SyncOnlinePeers", nullptr, [](MAIN_FRAME& f) { Main_SyncOnlinePeers(f.seconds); }},
    {"Controller_UpdateManager", nullptr, [](MAIN_FRAME& f) { Controller_UpdateManager(f.process); }},
    {"GameMode_UpdateResourceCache(0)", nullptr,
     [](MAIN_FRAME&) { GameMode_UpdateResourceCache(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH)); }},
    {"GameMode_UpdateResourceCache(1)", nullptr,
     [](MAIN_FRAME&) { GameMode_UpdateResourceCache(GameMode_GetSharedCache(GAMEMODE_CACHE_FRONT_END)); }},
    {"Main_UpdateResourceSyncTable", nullptr, [](MAIN_FRAME& f) { Main_UpdateResourceSyncTable(f.seconds); }},
    {"GameText_Update", nullptr, [](MAIN_FRAME& f) { GameText_Update(f.seconds); }},
    {"Overlay_UpdatePresentationTimers", nullptr, [](MAIN_FRAME& f) { Overlay_UpdatePresentationTimers(f.seconds); }},
    {"Overlay_UpdateMovie", nullptr, [](MAIN_FRAME& f) { Overlay_UpdateMovie(f.seconds); }},
    {"Online_UpdateSessionClock", nullptr, [](MAIN_FRAME& f) { Online_UpdateSessionClock(f.process); }},
    {"VelkoMenu_UpdateProcess", nullptr, [](MAIN_FRAME& f) { VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(f.process), f.seconds); }},
    {"Main_UpdateUiPointer", nullptr, [](MAIN_FRAME& f) { Main_UpdateUiPointer(f.process); }},
    {"GameText_UpdateOverlayText", nullptr, [](MAIN_FRAME& f) { GameText_UpdateOverlayText(f.seconds); }},
    {"GameText_UpdateBusyPanel", nullptr, [](MAIN_FRAME& f) { GameText_UpdateBusyPanel(f.seconds); }},
    {"SaveManager_Update", nullptr, [](MAIN_FRAME& f) { main_seam::SaveManagerUpdate(f.process); }},
    {"Online_FlushPendingStats", nullptr, [](MAIN_FRAME&) { Online_FlushPendingStats(); }},
    {"Overlay_UpdatePortraitCapture", nullptr, [](MAIN_FRAME& f) { Overlay_UpdatePortraitCapture(f.seconds); }},
    {"GameText_UpdateAutosaveRequest", nullptr, [](MAIN_FRAME& f) { GameText_UpdateAutosaveRequest(f.seconds); }},
    {"QuickResume_Update", nullptr, [](MAIN_FRAME&) { QuickResume_Update(); }},
    {"Main_UpdateTimedCallbacks(0)", nullptr, [](MAIN_FRAME& f) { Main_UpdateTimedCallbacks(0, f.seconds); }},
    {"Gfx_UpdateFullScreenEffects", nullptr, [](MAIN_FRAME& f) { Gfx_UpdateFullScreenEffects(f.seconds); }},
    {"Main_UpdateScreenFade", nullptr, [](MAIN_FRAME& f) { Main_UpdateScreenFade(f.seconds); }},
    // The sound layer's fade and duck timers (Audio_UpdateSoundTimers)
    // advance, and fire when they expire, in the audio update's mix-bus and
    // fade steps: no timer step of their own runs before the screens'.
    {"Audio_Update", nullptr, [](MAIN_FRAME& f) { Audio_Update(f.seconds); }},
    {"Audio_UpdateCustomAudio", nullptr, [](MAIN_FRAME& f) { Audio_UpdateCustomAudio(f.seconds); }},
    // The music-event panel's module advances its state through its entry.
    {"Audio_UpdateMusicEvents", nullptr,
     [](MAIN_FRAME& f) {
       // The entry is fetched anew each frame, and a null entry makes the step do nothing.
       if (const auto update = Audio_GetServices().Audio_UpdateMusicEvents) update(f.seconds);
     }},
    {"Main_UpdateLoaderAndPrompts", nullptr, [](MAIN_FRAME& f) { Main_UpdateLoaderAndPrompts(f.process); }},
    {"File_UpdateDownloadableContent", nullptr, [](MAIN_FRAME&) { main_seam::UpdateDownloadableContent(); }},
    {"Audio_UpdateSpeechCaches", nullptr, [](MAIN_FRAME&) { Audio_UpdateSpeechCaches(); }},
    {"Audio_UpdateMusicPlayerFrame", nullptr, [](MAIN_FRAME& f) { Audio_UpdateMusicPlayerFrame(f.seconds); }},
    {"Controller_StepBotScript", nullptr, [](MAIN_FRAME& f) { Controller_StepBotScript(f.seconds); }},
    // An active controller that lost its device stops the game here until
    // it returns or another confirms; the prompt runs its own frames.
    {"Controller_RunDisconnectPrompt", nullptr, [](MAIN_FRAME& f) { Controller_RunDisconnectPrompt(f.process); }},
    {"Online_UpdatePresence", nullptr, [](MAIN_FRAME& f) { Online_UpdatePresence(f.seconds); }},
    {"Overlay_UpdatePresentationSubjects", nullptr, [](MAIN_FRAME&) { Overlay_UpdatePresentationSubjects(); }},
    {"Gfx_DispatchDisplayEvents", nullptr, [](MAIN_FRAME&) { Gfx_DispatchDisplayEvents(); }},
    {"Online_UpdateMenus", nullptr, [](MAIN_FRAME& f) { Online_UpdateMenus(f.seconds); }},
};
// Compares only the number of entries, so a new step needs the constant in the header raised with
// it. Two swapped steps, or one listed twice in place of another, would still compile.
static_assert(sizeof UPDATE_STEPS / sizeof UPDATE_STEPS[0] == MAIN_FRAME_UPDATE_STEP_COUNT, "every update step once");

// Runs in place of the draw table when rendering is dropped. Outside a match the first three steps
// are passed over. The last does no work, but its name lets the trace show that the frame was
// skipped.
constexpr MAIN_STEP<MAIN_FRAME> SKIP_STEPS[] = {
    {"Player_MarkFrameSkipped", &InMatch, [](MAIN_FRAME&) { Player_MarkFrameSkipped(); }},
    {"Player_AdvanceAnimationTimers", &InMatch, [](MAIN_FRAME&) { Player_AdvanceAnimationTimers(0.0f); }},
    // A skipped draw lets the frame's queued balls and scene models go.
    {"Arena_ResetBallQueue", &InMatch,
     [](MAIN_FRAME&) {
       Arena_ResetBallQueue();
       Arena_FlushSceneQueue(0, 0);
     }},
    // The last rendered frame stays on the screen.
    {"skip render", nullptr, [](MAIN_FRAME&) {}},
};
static_assert(sizeof SKIP_STEPS / sizeof SKIP_STEPS[0] == MAIN_FRAME_SKIP_STEP_COUNT, "every skip step once");

// Entries without a condition run even when nobody sees the frame, which keeps Gfx_BeginFrame and
// Gfx_EndFrame paired. The full-screen effects begin before the menu is drawn and are applied
// after the pointer cursors; the screen fade and the movie come later and so are drawn on top of
// the result.
constexpr MAIN_STEP<MAIN_FRAME> DRAW_STEPS[] = {
    {"Gfx_BeginFrame", nullptr, [](MAIN_FRAME&) { Gfx_BeginFrame(); }},
    {"Gfx_ClearFrame", &Shown, [](MAIN_FRAME&) { Gfx_ClearFrame(0, 0, 1.0f); }},
    {"Gfx_SetView", nullptr, [](MAIN_FRAME&) { Gfx_SetView(Gfx_GetMainView()); }},
    {"Arena_RunSceneQueuePass", &DraftRoomShown, [](MAIN_FRAME&) { Arena_RunSceneQueuePass(0); }},
    {"Arena_RunSceneQueuePass", &CareerScenesShown, [](MAIN_FRAME&) { Arena_RunSceneQueuePass(0); }},
    {"Gfx_BeginFullScreenEffects", &PlainFrontEnd, [](MAIN_FRAME&) { Gfx_BeginFullScreenEffects(1); }},
    {"VelkoMenu_DrawProcess", &Shown, [](MAIN_FRAME& f) { VelkoMenu_DrawProcess(VelkoMenu_GetProcessId(f.process)); }},
    {"GameText_DrawOverlayText", &Shown, [](MAIN_FRAME&) { GameText_DrawOverlayText(); }},
    {"GameText_DrawBusyPanel", &Shown, [](MAIN_FRAME&) { GameText_DrawBusyPanel(); }},
    {"Online_DrawStatusIcon", &Shown, [](MAIN_FRAME&) { Online_DrawStatusIcon(); }},
    {"Audio_DrawDebugOverlay", &Shown, [](MAIN_FRAME&) { Audio_DrawDebugOverlay(); }},
    // The music-event panel's module answers through its entry.
    {"Audio_DrawMusicEventPanel", &Shown,
     [](MAIN_FRAME&) {
       if (const auto draw = Audio_GetServices().Audio_DrawMusicEventPanel) draw();
     }},
    {"VelkoMenu_DrawPointerCursors", &Shown, [](MAIN_FRAME&) { VelkoMenu_DrawPointerCursors(); }},
    {"Gfx_ApplyFullScreenEffects", &PlainFrontEnd, [](MAIN_FRAME&) { Gfx_ApplyFullScreenEffects(); }},
    {"Main_DrawScreenFade(0)", &Shown, [](MAIN_FRAME&) { Main_DrawScreenFade(0); }},
    {"Overlay_DrawMovie(0)", &Shown, [](MAIN_FRAME&) { Overlay_DrawMovie(0); }},
    {"Arena_SampleMemoryStatus", nullptr, [](MAIN_FRAME&) { Arena_SampleMemoryStatus(); }},
    {"Gfx_EndFrame", nullptr, [](MAIN_FRAME&) { Gfx_EndFrame(); }},
};
static_assert(sizeof DRAW_STEPS / sizeof DRAW_STEPS[0] == MAIN_FRAME_DRAW_STEP_COUNT, "every draw step once");

}  // namespace frame_local

MAIN_STEP_LIST<MAIN_FRAME> Main_GetFrameUpdateSteps() {
  return {frame_local::UPDATE_STEPS, MAIN_FRAME_UPDATE_STEP_COUNT};
}
MAIN_STEP_LIST<MAIN_FRAME> Main_GetFrameSkipSteps() { return {frame_local::SKIP_STEPS, MAIN_FRAME_SKIP_STEP_COUNT}; }
MAIN_STEP_LIST<MAIN_FRAME> Main_GetFrameDrawSteps() { return {frame_local::DRAW_STEPS, MAIN_FRAME_DRAW_STEP_COUNT}; }

// The record is local, so a frame run by a dialog inside a step has its own and leaves the outer
// frame's seconds and flags alone. The file-scope clocks are shared, so time spent in such inner
// frames is not measured again by the next outer one.
int Main_UpdateFrame(MENU_PROCESS* process) {
  namespace L = frame_local;
  MAIN_FRAME frame = {};
  frame.process = process;
  Main_RunSteps(Main_GetFrameUpdateSteps(), frame, L::trace);
  // Only rendering is dropped while the machines are out of step or the
  // screen is held; every update above ran.
  uint64_t now = Util_ReadTimer();
  // In pacing mode 2 a frame is drawn only when 1/21 s, about 48 ms, has passed since the last
  // drawn one: after 30 ms it is skipped, after 50 ms it is drawn. Skipping leaves
  // last_render_tick as it was, so the wait adds up and drawing resumes by itself. A screen hold
  // has no such limit and lasts until it is cleared.
  if (L::screen_held ||
      (Gfx_IsFramePacingMode2() && now - L::last_render_tick < Util_SecondsToTicks(MAIN_RENDER_SKIP_SECONDS))) {
    Main_RunSteps(Main_GetFrameSkipSteps(), frame, L::trace);
  } else {
    L::last_render_tick = now;
    // Read once, so that the full-screen effects that begin also end.
    frame.plain_front_end = !main_seam::GetActiveMatch() && !Main_GetBootSequenceFlag();
    frame.shown = L::frames_shown;
    Main_RunSteps(Main_GetFrameDrawSteps(), frame, L::trace);
  }
  return frame.quit ? 0 : 1;
}
