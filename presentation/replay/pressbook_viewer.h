// The pressbook viewer: a game's pressbook pages as a slideshow, each page
// re-played from its own short stream and laid out by one of the two page
// renderers of the viewer's pair, with a tab strip (back, pause or resume,
// forward, options), a selection toggle, saving the pressbook or its
// selected pages outside a saved document and, while one is viewed,
// exporting every page as a JPEG picture into one exportable-media file.
// The menus, dialogs, overlay elements, screen fades and the export's
// file and picture are reached through PRESSBOOK_VIEWER_SERVICES (empty
// entries do nothing or answer 0). Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/random.h"

class PRESSBOOK_DATA_FETCHER;
struct MENU_PROCESS;
struct PHOTO_RECORD;

constexpr int32_t PRESSBOOK_VIEWER_PAGES = 256;
constexpr float PRESSBOOK_VIEWER_PAGE_SECONDS = 5.0f;
constexpr float PRESSBOOK_VIEWER_TURN_SECONDS = 0.2f;
constexpr uint32_t PRESSBOOK_VIEWER_EMPTY_TEXT = 0xD3FFA39Bu;
constexpr uint32_t PRESSBOOK_VIEWER_FAILED_TEXT = 0xE3CFBA4Cu;
constexpr uint32_t PRESSBOOK_VIEWER_CAPTION_ELEMENT = 0x1B482D5Au;
constexpr uint32_t PRESSBOOK_VIEWER_MOVE_SOUND = 0xCB9F3ED4u;
constexpr uint32_t PRESSBOOK_VIEWER_CONFIRM_SOUND = 0x6573D2D1u;
constexpr uint32_t PRESSBOOK_VIEWER_LEFT = 0x4000000u;
constexpr uint32_t PRESSBOOK_VIEWER_RIGHT = 0x8000000u;

enum PRESSBOOK_VIEW_STATE : int32_t {
  PRESSBOOK_VIEW_NONE = 0,
  PRESSBOOK_VIEW_STARTING = 1,
  PRESSBOOK_VIEW_PREPARING = 2,
  PRESSBOOK_VIEW_FIRST_PAGE = 3,
  PRESSBOOK_VIEW_LOADING = 4,
  PRESSBOOK_VIEW_SHOWING = 5,
  PRESSBOOK_VIEW_TURNING = 6,
  PRESSBOOK_VIEW_EXPORTING = 7,
  PRESSBOOK_VIEW_LEAVING = 10,
};

// The tab strip: element animation, caption text, left and right neighbour.
struct PRESSBOOK_VIEWER_TAB {
  uint32_t element;
  uint32_t caption;
  int32_t left, right;
};
enum PRESSBOOK_VIEWER_TAB_KIND : int32_t {
  PRESSBOOK_TAB_PAUSE = 0,
  PRESSBOOK_TAB_RESUME = 1,
  PRESSBOOK_TAB_BACK = 2,
  PRESSBOOK_TAB_FORWARD = 3,
  PRESSBOOK_TAB_OPTIONS = 4,
};
extern const PRESSBOOK_VIEWER_TAB PRESSBOOK_VIEWER_TABS[5];

struct PRESSBOOK_VIEWER {
  int32_t open, shown, mode;
  MENU_PROCESS* process;
  int32_t strip_enabled;
  PRESSBOOK_DATA_FETCHER* fetcher;
  uint8_t page_list[PRESSBOOK_VIEWER_PAGES];
  int32_t page_list_count;  // 0: every page
  uint8_t selected[PRESSBOOK_VIEWER_PAGES];
  int32_t selected_count;
  int32_t current_page;
  uint8_t* buffers[3];
  int32_t buffer_pages[3];  // the page whose stream each buffer holds, -1 none
  int32_t buffer_size;
  int32_t pending_page, pending_buffer;  // asked of the fetcher, not yet in its buffer
  int32_t current_buffer;
  int32_t front;  // which renderer of the pair is in front
  int32_t backward;
  int32_t view_state;
  int32_t export_step;
  int32_t export_kind;
  int32_t export_first;  // the first exported page
  float page_timer;
  int32_t paused;
  float export_wait;
  float caption_timer;
  int32_t highlighted_tab;
  int32_t strip_state;  // 0 idle, 1 appearing, 2 active, 3 hiding
  float strip_timer;
  uint32_t options_caption;
  void* export_file;
  float export_start;
  float jitter_scale, jitter_offset;
  int32_t jitter_rotation;
  RANDOM_GENERATOR random;
};
PRESSBOOK_VIEWER& Replay_GetPressbookViewer();

struct PRESSBOOK_VIEWER_SERVICES {
  void (*Menu_PushViewerMenu)(MENU_PROCESS* process) = nullptr;
  void (*Menu_PopViewerMenu)(MENU_PROCESS* process) = nullptr;
  void (*Menu_SetProcessFlag)(MENU_PROCESS* process) = nullptr;
  void (*Menu_PushSaveMenu)(MENU_PROCESS* process) = nullptr;
  void (*Ui_ShowMessage)(uint32_t text) = nullptr;
  void (*Ui_PlaySound)(uint32_t sound) = nullptr;
  // The options dialog: the items' texts and results; the chosen result,
  // -1 when cancelled.
  int32_t (*Ui_RunOptions)(uint32_t title, const uint32_t* texts, const int32_t* results, int32_t count,
                           int32_t layout) = nullptr;
  // The export's popup: runs the step each frame until it answers 1.
  void (*Ui_RunPopup)(int32_t menu_text, int32_t (*step)()) = nullptr;
  void (*Overlay_AnimateTab)(uint32_t animation) = nullptr;
  void (*Main_HoldScreen)(int32_t on) = nullptr;
  void (*Main_FadeScreen)(float out, float hold, float in) = nullptr;
  int32_t (*Gfx_IsScreenTransitionOn)() = nullptr;
  void (*Gfx_SetScreenTransition)(int32_t on) = nullptr;
  void (*Player_SetReplayPhotoFade)(float seconds) = nullptr;
  void (*Player_ResetReplayRenderFlags)() = nullptr;
  int32_t (*Online_IsGameInProgress)() = nullptr;
  int32_t (*Presentation_IsBlocked)() = nullptr;
  // The export: media possible (with the storage check), the next media
  // file opened, the picture written into it (0 on failure), closed, the
  // record made and shared (0 when no record was made).
  int32_t (*Replay_CanExportMedia)(int32_t check_storage) = nullptr;
  int32_t (*Replay_IsExportReady)() = nullptr;
  void* (*Replay_OpenMediaFile)() = nullptr;
  int32_t (*Replay_WritePicture)(void* file) = nullptr;
  void (*Replay_CloseMediaFile)(void* file) = nullptr;
  int32_t (*Replay_ShareMediaRecord)(void* file) = nullptr;
  int32_t (*Replay_CountDocumentPages)() = nullptr;
  // The pressbook's pages: their count, whether one is valid, its record.
  int32_t (*Overlay_GetPageCount)() = nullptr;
  int32_t (*Overlay_IsPageValid)(int32_t index) = nullptr;
  // The page's caption object (0 none) and whether the presentation's
  // caption reports ready; the menu process's frame time.
  uint32_t (*Overlay_GetPageCaption)(int32_t index) = nullptr;
  int32_t (*Presentation_IsCaptionReady)() = nullptr;
  float (*Main_GetFrameTime)() = nullptr;
};
void Replay_SetPressbookViewerServices(const PRESSBOOK_VIEWER_SERVICES* services);
const PRESSBOOK_VIEWER_SERVICES& Replay_GetPressbookViewerServices();

void Replay_OpenPressbookViewer(int32_t mode);
void Replay_PushPressbookViewer(MENU_PROCESS* process);
// The viewer menu's events (1 start, 2 close, 4 show, 6 update, 7 draw,
// 10 back, 12 confirm, 13 toggle, 14 next, 15 previous).
void Replay_HandlePressbookViewerEvent(MENU_PROCESS* process, int32_t event, float dt);
void Replay_StartPressbookViewer(MENU_PROCESS* process, PRESSBOOK_DATA_FETCHER* fetcher);
void Replay_ClosePressbookViewer();
void Replay_ShowPressbookViewer();
void Replay_UpdatePressbookViewer(float dt);
void Replay_DrawPressbookViewer();
void Replay_BackPressbookViewer();
void Replay_ConfirmViewerTab();
void Replay_TogglePressbookSelection();
void Replay_ViewerNextPage();
void Replay_ViewerPreviousPage();
void Replay_UpdateViewerTabStrip(float dt, uint32_t pressed_any, uint32_t pressed_owner);
void Replay_ShowViewerOptions();
int32_t Replay_IsPressbookViewerOpen();
uint8_t* Replay_GetViewerSnapshotBuffer();
int32_t Replay_IsViewerPaused();
// The selected pages as a document's page list (ascending); their count.
int32_t Replay_GetViewerSelection(uint8_t* indices);

// Showable pages: the next and previous after i (i itself when none other).
int32_t Replay_NextShowablePage(int32_t i);
int32_t Replay_PreviousShowablePage(int32_t i);
// A page's jitter from three uniform draws.
void Replay_JitterPage(float r1, float r2, float r3, float* scale, int32_t* rotation, float* offset);

// The picture export.
int32_t Replay_OpenPressbookExportFile();
void Replay_StartPictureExport();
int32_t Replay_RunPictureExport();
int32_t Replay_WriteExportPicture();
void Replay_FinishPictureExport();
