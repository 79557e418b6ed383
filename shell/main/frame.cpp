#include "shell/main/frame.h"

#include <cstring>

#include "audio/system/audio_system.h"
#include "camera/core/camera_sync.h"
#include "engine/startup/engine_start.h"
#include "engine/input/controller_manager.h"
#include "engine/math/random.h"
#include "engine/time/timer.h"
#include "frontend/create_player/shoe_editor_frame.h"
#include "gameplay/player/player_frame.h"
#include "league/game_mode/game_mode_frame.h"
#include "modes/career/career_scene_state.h"
#include "online/session/online_frame.h"
#include "presentation/arena/arena_frame.h"
#include "presentation/overlay/overlay_frame.h"
#include "render/display/display.h"
#include "shell/main/seams.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"
#include "shell/timed/timed_callbacks.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text.h"

namespace frame_local {

uint64_t last_frame_tick = 0;
float raw_seconds = 0.0f;
uint64_t last_render_tick = 0;
int32_t loader_idle_notified = 0;
int32_t prompt_open = 0;
MAIN_RESOURCE_SYNC_TABLE sync_table = {};
void (*trace)(const char*) = nullptr;

constexpr uint32_t kGameMediaPromptText = 0x9F9C725D;

inline void Note(const char* call) {
  if (trace) trace(call);
}

}  // namespace frame_local

void Main_SetFrameTrace(void (*trace)(const char* call)) { frame_local::trace = trace; }

void Main_SetLastFrameTick(uint64_t tick) { frame_local::last_frame_tick = tick; }
uint64_t Main_GetLastRenderTick() { return frame_local::last_render_tick; }
void Main_SetLastRenderTick(uint64_t tick) { frame_local::last_render_tick = tick; }
float Main_GetRawFrameSeconds() { return frame_local::raw_seconds; }

float Main_GetFrameTime() {
  namespace L = frame_local;
  uint64_t now = Util_ReadTimer();
  int64_t elapsed = static_cast<int64_t>(now - L::last_frame_tick);
  L::raw_seconds = static_cast<float>(elapsed) * Util_SecondsPerTick;
  L::last_frame_tick = now;
  L::Note("GameMode_RefreshFrameRate");
  GameMode_RefreshFrameRate();
  if (Gfx_IsFixedStep()) return Gfx_GetFixedStep();
  return L::raw_seconds < MAIN_FRAME_CLAMP_SECONDS ? L::raw_seconds : MAIN_FRAME_CLAMP_SECONDS;
}

void Main_UpdateUiPointer(MENU_PROCESS* process) {
  if (!process) return;
  for (int32_t slot = 0; slot < MENU_USER_SLOTS; ++slot) {
    if (!(process->user_mask & (1u << slot))) continue;
    if (process->user_filter && !process->user_filter(process, slot)) continue;
    if (!VelkoMenu_UserHasPointer(slot)) continue;
    const GFX_DISPLAY_MODE* display = Gfx_GetDisplaySettings();
    float scale = 1.0f;
    if (display->width > 0 && display->height > 0)
      scale = (4.0f / 3.0f) / (static_cast<float>(display->width) / static_cast<float>(display->height));
    float x = (process->pointer_x[slot] - 0.5f) * scale + 0.5f;
    int32_t released = (Online_GetInputReleased(slot, 0) >> 28) & 1;
    VelkoMenu_SetPointer(released, x, process->pointer_y[slot]);
    return;
  }
}

void Main_SyncOnlinePeers(float seconds) {
  uint8_t random_byte = static_cast<uint8_t>(Util_GetGameRandomGenerator().Next() & 0xFF);
  uint32_t camera_value = Camera_GetSyncValue();
  Online_SendLocalInput(camera_value, random_byte, seconds, &Controller_GetManager());
  ONLINE_PEER_STATE state;
  do {
    Online_ReceivePeerInput(&state);
    Online_Stalling(state.status == 0, state.first, seconds, state.second);
  } while (state.status == 0);
  Gfx_SetFramePacingMode(state.status == 1 ? 0 : 2);
  uint32_t lag[ONLINE_MACHINE_SLOTS];
  Online_CollectPeerLag(seconds, lag);
  for (int32_t slot = 0; slot < ONLINE_MACHINE_SLOTS; ++slot) {
    if (!(lag[slot] & 1)) continue;
    if (static_cast<int32_t>(lag[slot] >> 1) <= Online_GetPeerLagLimit()) continue;
    if (slot == Online_GetLocalMachineIndex()) {
      Online_DropAllMachines();
      return;
    }
    Online_RemoveMachine(slot, 2);
  }
}

int Main_IsGameMediaMissing(int32_t) { return main_seam::IsGameMediaPresent() ? 0 : 1; }

void Main_UpdateLoaderAndPrompts(MENU_PROCESS* process) {
  main_seam::GameLoaderUpdate();
  float seconds = process ? process->frame_seconds : 0.0f;
  Audio_UpdateEventResponseQueue(seconds);
  PlayerCreate_UpdateShoeArtLoaders(seconds);
  PlayerCreate_UpdateShoeEditor(seconds);
  MENU_DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  if (!frame_local::prompt_open && !Online_IsGameInProgress() && !main_seam::GetActiveMatch() &&
      !main_seam::IsGameMediaPresent()) {
    // The dialog runs whole frames until it is dismissed; the flag keeps
    // those frames from opening a second prompt.
    frame_local::prompt_open = 1;
    VelkoMenu_OpenDialog(&request, frame_local::kGameMediaPromptText, &Main_IsGameMediaMissing, 0);
    frame_local::prompt_open = 0;
  }
  if (!main_seam::GetActiveMatch()) Main_SetScreenSaverBlocking(1);
  OnlineFranchise_UpdateClient(process);
  VelkoMenu_FreeDialogRequest(&request);
}

MAIN_RESOURCE_SYNC_TABLE& Main_GetResourceSyncTable() { return frame_local::sync_table; }

void Main_ClearResourceSyncTable() {
  std::memset(&frame_local::sync_table, 0, sizeof(frame_local::sync_table));
  frame_local::sync_table.active = 1;
}

void Main_UpdateResourceSyncTable(float seconds) {
  MAIN_RESOURCE_SYNC_TABLE& table = frame_local::sync_table;
  if (!table.active) return;
  for (int32_t i = 0; i < MAIN_RESOURCE_SYNC_ENTRIES; ++i) {
    MAIN_RESOURCE_SYNC_ENTRY& e = table.entries[i];
    e.age += seconds;
    switch (e.state) {
      case 1:
        if (main_seam::IsLoadingIdle()) {
          e.state = e.data_kind == 0 ? 3 : 2;
          e.age = 0.0f;
        }
        break;
      case 2:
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
          std::memset(&e, 0, sizeof(e));
        }
        break;
      default:
        break;
    }
  }
}

int Main_UpdateFrame(MENU_PROCESS* process) {
  namespace L = frame_local;
  using L::Note;
  Note("Util_UpdateEngine");
  int quit = Util_UpdateEngine();
  if (!L::loader_idle_notified && main_seam::IsLoadingIdle()) {
    L::loader_idle_notified = 1;
    Note("GAME_LOADER::NotifyIdle");
    main_seam::GameLoaderNotifyIdle();
  }
  Note("Main_GetFrameTime");
  float dt = Main_GetFrameTime();
  Note("Main_UpdatePlatform");
  Main_UpdatePlatform(dt);
  Note("KZUICOMM::Update");
  KZUICOMM::Update();
  Note("VelkoMenu_UpdateUiScenes");
  VelkoMenu_UpdateUiScenes(process->frame_seconds);
  Note("VelkoMenu_AllowControllerUpdate");
  VelkoMenu_AllowControllerUpdate();
  Note("Main_SyncOnlinePeers");
  Main_SyncOnlinePeers(dt);
  Note("Controller_UpdateManager");
  Controller_UpdateManager(process);
  Note("GameMode_UpdateDataManager(0)");
  GameMode_UpdateDataManager(GameMode_GetDataManager(0));
  Note("GameMode_UpdateDataManager(1)");
  GameMode_UpdateDataManager(GameMode_GetDataManager(1));
  Note("Main_UpdateResourceSyncTable");
  Main_UpdateResourceSyncTable(dt);
  Note("GameText_Update");
  GameText_Update(dt);
  Note("Audio_UpdateSoundTimers");
  Audio_UpdateSoundTimers(dt);
  Note("Overlay_UpdatePresentationTimers");
  Overlay_UpdatePresentationTimers(dt);
  Note("Online_UpdateSessionClock");
  Online_UpdateSessionClock(process);
  Note("VelkoMenu_UpdateProcess");
  VelkoMenu_UpdateProcess(&process->menu, dt);
  Note("Main_UpdateUiPointer");
  Main_UpdateUiPointer(process);
  Note("GameText_UpdateOverlayText");
  GameText_UpdateOverlayText(dt);
  Note("SaveManager_Update");
  main_seam::SaveManagerUpdate(process);
  Note("Online_FlushPendingStats");
  Online_FlushPendingStats();
  Note("Overlay_UpdatePortraitCapture");
  Overlay_UpdatePortraitCapture(dt);
  Note("GameText_UpdateAutosaveRequest");
  GameText_UpdateAutosaveRequest(dt);
  Note("Main_UpdateTimedCallbacks(0)");
  Main_UpdateTimedCallbacks(0, dt);
  Note("Gfx_UpdateFullScreenEffects");
  Gfx_UpdateFullScreenEffects(dt);
  Note("Main_UpdateScreenFade");
  Main_UpdateScreenFade(dt);
  Note("Audio_Update");
  Audio_Update(dt);
  Note("Audio_UpdateMusicEvents");
  Audio_UpdateMusicEvents(dt);
  Note("Main_UpdateLoaderAndPrompts");
  Main_UpdateLoaderAndPrompts(process);
  Note("File_UpdateDownloadableContent");
  main_seam::UpdateDownloadableContent();
  Note("Audio_UpdateSpeechCaches");
  Audio_UpdateSpeechCaches();
  Note("Controller_UpdateRecordedInput");
  Controller_UpdateRecordedInput(dt);
  Note("Online_UpdatePresence");
  Online_UpdatePresence(dt);
  Note("Overlay_UpdatePresentationSubjects");
  Overlay_UpdatePresentationSubjects();
  Note("Gfx_DispatchDisplayEvents");
  Gfx_DispatchDisplayEvents();
  Note("Online_UpdateMenus");
  Online_UpdateMenus(dt);

  // Only rendering is dropped while the machines are out of step; every
  // update above ran.
  uint64_t now = Util_ReadTimer();
  if (Gfx_IsFrameLimited() && now - L::last_render_tick < Util_SecondsToTicks(MAIN_RENDER_SKIP_SECONDS)) {
    if (main_seam::GetActiveMatch()) {
      Note("Player_MarkFrameSkipped");
      Player_MarkFrameSkipped();
      Note("Player_AdvanceAnimationTimers");
      Player_AdvanceAnimationTimers(0.0f);
      Note("Arena_MarkFrameSkipped");
      Arena_MarkFrameSkipped();
    }
    Note("skip render");
    return quit ? 0 : 1;
  }
  L::last_render_tick = now;
  Note("Gfx_BeginFrame");
  Gfx_BeginFrame();
  Note("Gfx_ClearFrame");
  Gfx_ClearFrame(0, 0, 1.0f);
  Note("Gfx_SetView");
  Gfx_SetView(Gfx_GetMainView());
  int32_t plain_front_end = !main_seam::GetActiveMatch() && !main_seam::GetBootSequenceFlag();
  if (plain_front_end) {
    if (Career_GetDraftRoomWord()) {
      Note("Arena_DrawSceneModels");
      Arena_DrawSceneModels(0, 1);
    }
    if (Career_IsSceneSetActive()) {
      Note("Arena_DrawSceneModels");
      Arena_DrawSceneModels(0, 1);
    }
    Note("Gfx_BeginFullScreenEffects");
    Gfx_BeginFullScreenEffects(1);
  }
  Note("VelkoMenu_DrawProcess");
  VelkoMenu_DrawProcess(&process->menu);
  Note("GameText_DrawOverlayText");
  GameText_DrawOverlayText();
  Note("Online_DrawStatusIcon");
  Online_DrawStatusIcon();
  Note("Audio_DrawDebugInfo");
  Audio_DrawDebugInfo();
  Note("Audio_DrawMusicEventPanel");
  Audio_DrawMusicEventPanel();
  Note("VelkoMenu_DrawUserCursors");
  VelkoMenu_DrawUserCursors();
  if (plain_front_end) {
    Note("Gfx_ApplyFullScreenEffects");
    Gfx_ApplyFullScreenEffects();
  }
  Note("Main_DrawScreenFade(0)");
  Main_DrawScreenFade(0);
  Note("Overlay_DrawMovie(0)");
  Overlay_DrawMovie(0);
  Note("Arena_SampleMemoryStatus");
  Arena_SampleMemoryStatus();
  Note("Gfx_EndFrame");
  Gfx_EndFrame();
  return quit ? 0 : 1;
}
