// Saved replay and pressbook documents: turning them into their saved
// (position-independent) form and back, building a pressbook document
// from the game's pressbook pages, and viewing either kind under the
// replay game type, after which the settings active before come back.
//
// A loaded document is outside bytes: the fix operations check every size
// and self-relative reference (inside the document, sizes adding up to the
// total, 1..256 pages, page blocks and streams inside) and each stream
// through the stream's own checks before anything is changed, and refuse
// the document whole, leaving it as it was. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "presentation/replay/replay_recorder.h"

struct MENU_PROCESS;
struct PHOTO_RECORD;
class KZHEAPINTERFACE;

constexpr uint32_t PRESSBOOK_DOCUMENT_FRONT_SIZE = 41024;
constexpr int32_t PRESSBOOK_DOCUMENT_MAX_PAGES = 256;
constexpr uint32_t PRESSBOOK_DOCUMENT_ALIGNMENT = 32;
// The four blocks of a page's data ahead of its stream.
constexpr uint32_t PRESSBOOK_PAGE_BLOCK_SIZES[4] = {96, 96, 480, 64};
constexpr uint32_t PRESSBOOK_PAGE_DATA_SIZE = 736;

// One page entry: the pressbook page record with its data references set.
struct PRESSBOOK_DOCUMENT_PAGE {
  uint32_t score;
  KZPTR32<uint8_t> blocks[4];  // +4, +8, +12, +16
  uint8_t record_20[104];
  uint32_t stream_size;        // +124
  int32_t clip_id;             // +128
  uint32_t block_sizes[4];     // +132: 96, 96, 480, 64
  uint32_t stream_size_again;  // +148
  KZPTR32<REPLAY_STREAM> stream;  // +152
  uint32_t pad156;
};
static_assert(sizeof(PRESSBOOK_DOCUMENT_PAGE) == 160, "pressbook document page");
static_assert(offsetof(PRESSBOOK_DOCUMENT_PAGE, stream_size) == 124 &&
                  offsetof(PRESSBOOK_DOCUMENT_PAGE, block_sizes) == 132 &&
                  offsetof(PRESSBOOK_DOCUMENT_PAGE, stream_size_again) == 148 &&
                  offsetof(PRESSBOOK_DOCUMENT_PAGE, stream) == 152,
              "pressbook document page fields");

struct PRESSBOOK_DOCUMENT {
  uint32_t reserved[2];
  uint32_t total_size;
  uint32_t settings_size;
  KZPTR32<uint8_t> settings;
  uint32_t roster_size;
  KZPTR32<uint8_t> roster;
  uint32_t historic;
  int32_t page_count;
  uint8_t unused36[12];
  PRESSBOOK_DOCUMENT_PAGE pages[PRESSBOOK_DOCUMENT_MAX_PAGES];
  uint8_t unused41008[16];
};
static_assert(sizeof(PRESSBOOK_DOCUMENT) == PRESSBOOK_DOCUMENT_FRONT_SIZE, "pressbook document front");
static_assert(offsetof(PRESSBOOK_DOCUMENT, total_size) == 8 && offsetof(PRESSBOOK_DOCUMENT, settings) == 16 &&
                  offsetof(PRESSBOOK_DOCUMENT, roster) == 24 && offsetof(PRESSBOOK_DOCUMENT, historic) == 28 &&
                  offsetof(PRESSBOOK_DOCUMENT, page_count) == 32 && offsetof(PRESSBOOK_DOCUMENT, pages) == 48 &&
                  offsetof(PRESSBOOK_DOCUMENT, unused41008) == 41008,
              "pressbook document fields");

// What the documents ask of the front end, the shell, the match and the
// pressbook pages; an empty entry does nothing (or answers 0).
struct REPLAY_DOCUMENT_SERVICES {
  // The menu framework.
  void (*Menu_PushViewingMenu)(MENU_PROCESS* process, int32_t pressbook) = nullptr;
  void (*Menu_PushNamedMenu)(MENU_PROCESS* process, uint32_t name) = nullptr;
  void (*Menu_PopViewingMenu)(int32_t pressbook) = nullptr;
  // The loading screen's flag word and state.
  uint32_t (*FrontEnd_GetLoadingFlags)() = nullptr;
  int32_t (*FrontEnd_GetLoadingState)() = nullptr;
  void (*Controller_ApplySettings)() = nullptr;
  // Step 1: the front end's pending work and every package loaded.
  void (*FrontEnd_FinishPendingWork)() = nullptr;
  // Step 5: the loading dialog and the match screen; the shell's document
  // playback mark (no recorder is created while it is set).
  void (*Main_SetDocumentPlayback)(int32_t on) = nullptr;
  void (*Main_StartMatchScreen)() = nullptr;
  void (*Replay_SetInstantReplayStart)() = nullptr;
  // The ending's restore.
  void (*Main_StopMatchSound)() = nullptr;
  void (*Main_EndMatch)() = nullptr;
  void (*Music_Reset)() = nullptr;
  void (*FrontEnd_Rebuild)() = nullptr;
  void (*FrontEnd_ReopenMenu)() = nullptr;
  void (*Music_SetContext)(int32_t context) = nullptr;
  // The pressbook viewer (its menu over the viewing menu), its selection and
  // the presentation telemetry's mode bits (bits 9-11 of its flag word).
  void (*Replay_OpenPressbookViewer)(int32_t mode) = nullptr;
  int32_t (*Replay_GetViewerSelection)(uint8_t* indices) = nullptr;
  void (*Presentation_SetTelemetryMode)(int32_t mode) = nullptr;
  void (*Presentation_SetTelemetryStreams)(PRESSBOOK_DOCUMENT* document) = nullptr;
  // Copies one page's four blocks and its stream into the document: the
  // stream's bytes (at most room), 0 when the page has none.
  uint32_t (*Overlay_CopyPressbookPageData)(const PHOTO_RECORD* page, uint8_t* blocks, uint8_t* stream,
                                            uint32_t room) = nullptr;
};
void Replay_SetDocumentServices(const REPLAY_DOCUMENT_SERVICES* services);
const REPLAY_DOCUMENT_SERVICES& Replay_GetDocumentServices();

// Saving and loading. The unfix operations answer 0 for a null document;
// the fix operations check first (size is the bytes the document was
// loaded into) and answer 0 with the document unchanged when it fails.
int32_t Replay_UnfixReplayDocument(REPLAY_DOCUMENT* document, int32_t write_settings);
int32_t Replay_FixReplayDocument(REPLAY_DOCUMENT* document, uint32_t size);
int32_t Replay_CheckReplayDocument(const void* document, uint32_t size);
// The document's front alone: its references and roster snapshot, the
// stream checked whole but left in its saved form. A viewing is handed a
// document so: the actor frames name players by their places in the
// match's rosters, which only the viewing's own match can resolve.
int32_t Replay_FixReplayDocumentFront(REPLAY_DOCUMENT* document, uint32_t size);
int32_t Replay_UnfixReplayDocumentFront(REPLAY_DOCUMENT* document, int32_t write_settings);
int32_t Replay_UnfixPressbookDocument(PRESSBOOK_DOCUMENT* document, int32_t write_settings);
int32_t Replay_FixPressbookDocument(PRESSBOOK_DOCUMENT* document, uint32_t size);
int32_t Replay_CheckPressbookDocument(const void* document, uint32_t size);
// Why the last check refused.
const char* Replay_GetDocumentError();

uint32_t Replay_GetPressbookAlignment();
PRESSBOOK_DOCUMENT* Replay_GetViewedPressbook();

// How many pages of per-page size fit a document of size bytes: negative
// room fits none.
int32_t Replay_PagesThatFit(uint32_t size, uint32_t settings_size, uint32_t roster_size, uint32_t page_size);
PRESSBOOK_DOCUMENT* Replay_BuildPressbookDocument(void* memory, uint32_t size);
PRESSBOOK_DOCUMENT* Replay_PreparePressbookSave();
void Replay_FinishPressbookSave();
int32_t Replay_CountPressbookPages(int32_t* out_count);
void Replay_SetPressbookSelection(int32_t flag);
int32_t Replay_IsPressbookSelectionSet();

// Viewing.
int32_t Replay_OpenReplayViewing(MENU_PROCESS* process, REPLAY_DOCUMENT* document, KZHEAPINTERFACE* heap,
                                 uint32_t menu_name, int32_t recorder_slot);
int32_t Replay_OpenPressbookViewing(MENU_PROCESS* process, PRESSBOOK_DOCUMENT* document, KZHEAPINTERFACE* heap);
// The viewing menus' events (1 enter, 2 exit, 3 activate, 5 deactivate).
void Replay_HandleReplayViewingMenu(int32_t event);
void Replay_HandlePressbookViewingMenu(int32_t event);
int32_t Replay_StartReplayViewing();
int32_t Replay_StartPressbookViewing();
void Replay_EndReplayViewing();
void Replay_EndPressbookViewing();
int32_t Replay_IsReplayViewingActive();
int32_t Replay_IsPressbookViewingActive();
int32_t Replay_IsLeaveRequested(int32_t pressbook);
// The replay channel "Cd" (no callbacks) linked while a document plays.
REPLAY_CHANNEL* Replay_GetDocumentChannel();
