// The instant-replay viewer's screens: the handlers the pause and replay
// menus' event tables call (entering, leaving, closing, the free-camera
// screens' opening, buttons), the options dialog's item lists and results,
// the per-frame mode step that takes pictures, keeps clips and uploads
// videos, and the legend texts. The menus, dialogs and text entry are the
// user-interface framework's, reached through INSTANT_REPLAY_SCREEN_SERVICES
// (empty entries do nothing or answer 0). Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct MENU_PROCESS;
struct MENU_DEFINITION;

constexpr int32_t INSTANT_REPLAY_TITLE_CHARS = 90;
constexpr int32_t INSTANT_REPLAY_DESCRIPTION_CHARS = 256;

// One options item: a text (a name hash, or an entry of the replay menu
// texts when menu_text is set) and its result.
struct INSTANT_REPLAY_OPTION {
  uint32_t text;
  int32_t menu_text;
  int32_t result;
};
constexpr int32_t INSTANT_REPLAY_MAX_OPTIONS = 6;
struct INSTANT_REPLAY_OPTIONS {
  int32_t count;
  INSTANT_REPLAY_OPTION items[INSTANT_REPLAY_MAX_OPTIONS];
  uint32_t title;  // 0 none
  int32_t layout;  // the layout dialog
};
// The situation the items depend on.
struct INSTANT_REPLAY_OPTION_CONTEXT {
  int32_t capture_list;   // capture-list playback of a saved replay
  int32_t online;         // an online game runs
  int32_t timeline_shown;
  int32_t recording_parked;
  int32_t can_export_media;
  int32_t block_aligned;  // the back buffer's sides are multiples of 8
};
INSTANT_REPLAY_OPTIONS Replay_BuildInstantReplayOptions(const INSTANT_REPLAY_OPTION_CONTEXT& context);

constexpr int32_t INSTANT_REPLAY_REVIEW_TELEMETRY = 4;
struct INSTANT_REPLAY_SCREEN_SERVICES {
  // The options dialog: answers the chosen result (-1 cancelled).
  int32_t (*Ui_RunOptionsDialog)(const INSTANT_REPLAY_OPTIONS* options) = nullptr;
  // A text entry of at most capacity - 1 characters into buffer (kept
  // terminated); 0 when cancelled. Each frame of it runs the step given.
  int32_t (*Ui_AskText)(int32_t menu_text, char16_t* buffer, int32_t capacity, void (*each_frame)()) = nullptr;
  // The progress dialog: runs step each frame until it answers 0; 0 when
  // the user cancelled it.
  int32_t (*Ui_RunProgress)(int32_t menu_text, int32_t (*step)(float* percent)) = nullptr;
  void (*Ui_ShowMenuText)(int32_t entry) = nullptr;
  void (*Ui_PlaySound)(uint32_t sound) = nullptr;
  void (*Menu_PushMenu)(MENU_PROCESS* process, const MENU_DEFINITION* menu) = nullptr;
  void (*Menu_PushSubMenu)(MENU_PROCESS* process, uint32_t name) = nullptr;
  int32_t (*Menu_IsDialogOnTop)(MENU_PROCESS* process) = nullptr;
  // The exit callback, by default the shell's leaving of the replay menu.
  void (*Main_ExitReplayMenu)() = nullptr;
  // The controller settings and the viewer's input restriction.
  void (*Controller_SwapReplaySettings)() = nullptr;
  void (*Controller_ApplySettings)() = nullptr;
  uint32_t (*Controller_GetActiveUserMask)() = nullptr;
  void (*Controller_SetActiveUserMask)(uint32_t mask) = nullptr;
  void (*Gfx_SetEffectSlot)(int32_t slot, int32_t value) = nullptr;
  int32_t (*Arena_GetSharedOverlayWord)() = nullptr;
  void (*Arena_SetSharedOverlayWord)(int32_t value) = nullptr;
  void (*Arena_ResetReplayRenderState)() = nullptr;
  // The players' models show their live poses again (the held match looks
  // as it did before the viewer posed them).
  void (*PlayerModel_RestoreLivePoses)() = nullptr;
  void (*Player_SetReplayPhotoFade)(float seconds) = nullptr;
  void (*Player_ResetReplayPhotoFade)() = nullptr;
  void (*Camera_SetDirectorHold)(int32_t on) = nullptr;
  // The viewer's overlay element: created from the screen's first update,
  // hidden on closing.
  void (*Overlay_ShowViewerElement)() = nullptr;
  void (*Overlay_HideViewerElement)() = nullptr;
  // The presentation telemetry's replay mark: 1 the whole window kept, 2 a
  // marked span kept, INSTANT_REPLAY_REVIEW_TELEMETRY a saved replay reviewed.
  void (*Presentation_MarkReplayTelemetry)(int32_t kept) = nullptr;
  int32_t (*Online_IsGameInProgress)() = nullptr;
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  // The export module and the shared resource cache.
  int32_t (*Replay_IsExportReady)() = nullptr;
  int32_t (*Main_IsResourceCacheBuilt)() = nullptr;
  int32_t (*GameMode_GetLocalOptionD)() = nullptr;
  int32_t (*Replay_CanExportMedia)() = nullptr;
  int32_t (*Replay_IsBackBufferBlockAligned)() = nullptr;
  // The upload: pumps the export one frame (0 when it ended), whether the
  // exporter stopped, its abort and finish, and the media record made.
  int32_t (*Replay_PumpExport)() = nullptr;
  int32_t (*Replay_IsExporterStopped)() = nullptr;
  void (*Replay_AbortExport)() = nullptr;
  int32_t (*Replay_FinishExport)() = nullptr;
  int32_t (*Replay_CreateMediaRecord)(const char16_t* title, const char16_t* description) = nullptr;
  void (*Audio_StepExportState)() = nullptr;
  // The picture a grab transition took (0.1 s, mode 1), and whether the
  // graphics thread still holds the command buffer kept for it.
  void (*Gfx_StartGrabTransition)() = nullptr;
  int32_t (*Gfx_IsGrabPending)() = nullptr;
  struct GFX_TEXTURE* (*Gfx_GetGrabbedFrame)() = nullptr;
  void (*Menu_ClearHoldFlag)() = nullptr;
  // The scene drawn through a view: the viewer's own while a preset or the
  // free camera is chosen, null for the camera system's.
  void (*Main_DrawReplayScene)(struct GFX_VIEW* view) = nullptr;
  // The overlay layers (the timeline's elements among them): stepped from
  // the screen's update, drawn over the scene in mode 0.
  void (*Overlay_UpdateLayers)(float dt) = nullptr;
  void (*Overlay_DrawLayers)() = nullptr;
};
void Replay_SetInstantReplayScreenServices(const INSTANT_REPLAY_SCREEN_SERVICES* services);
const INSTANT_REPLAY_SCREEN_SERVICES& Replay_GetInstantReplayScreenServices();

// The viewer screen's menu: entering, each frame's update and leaving run
// the handlers below. The pause menu opens it for a user when the viewer
// may open (1 when pushed).
extern const MENU_DEFINITION INSTANT_REPLAY_SCREEN;
int32_t Replay_OpenInstantReplayFromPause(MENU_PROCESS* process, int32_t user, int32_t play_type, int32_t league_mode);
// The free-camera screen that reviews a saved replay: the menu a viewed
// replay document shows over its match, pushed by name (its name is ours).
constexpr uint32_t INSTANT_REPLAY_REVIEW_SCREEN_HASH = "INSTANT_REPLAY_REVIEW_SCREEN"_kzhash;
extern const MENU_DEFINITION INSTANT_REPLAY_REVIEW_SCREEN;

// Screen handlers.
void Replay_EnterInstantReplayScreen(MENU_PROCESS* screen);
void Replay_LeaveInstantReplayScreen(MENU_PROCESS* screen);
void Replay_CloseInstantReplay();
void Replay_CloseFreeCameraScreen();
void Replay_OpenInstantReplayAtEnd(MENU_PROCESS* screen, int32_t user);
void Replay_OpenReviewScreen(MENU_PROCESS* screen, int32_t user, int32_t capture_list);
void Replay_HandleInstantReplayButtons(MENU_PROCESS* screen);
// The screen's per-frame update: input with a dialog on top suspended,
// then the mode step.
void Replay_UpdateInstantReplayScreen(MENU_PROCESS* screen, float dt);
// The screen's draw: the playback position's channel data applied, then
// the scene through the chosen camera's view, and in mode 0 the overlay
// layers.
void Replay_DrawInstantReplayScreen();

// The options dialog and its results.
void Replay_ShowInstantReplayOptions();
void Replay_ApplyInstantReplayOption(int32_t result);
void Replay_StepInstantReplayModes();
void Replay_KeepInstantReplayClip();
void Replay_UploadInstantReplayExport();
// The last upload's entered texts.
const char16_t* Replay_GetInstantReplayTitle();
const char16_t* Replay_GetInstantReplayDescription();

// Legend texts.
enum INSTANT_REPLAY_LEGEND : int32_t {
  INSTANT_REPLAY_LEGEND_CAMERA = 0,
  INSTANT_REPLAY_LEGEND_PROMPT = 1,
  INSTANT_REPLAY_LEGEND_BUTTON_A = 2,
  INSTANT_REPLAY_LEGEND_BUTTON_B = 3,
};
// The element's text hash (a replay menu text entry as its text hash); 0
// for nothing.
uint32_t Replay_GetInstantReplayLegendText(int32_t element, int32_t capture_list, int32_t live_stream);
