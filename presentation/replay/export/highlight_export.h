// The highlight exporter: replays, reels and single frames turned into an
// AVI of motion-JPEG frames, a numbered JPEG sequence, TGA dumps or one
// JPEG photo. The main thread renders each frame into a 1280 x 720 capture
// target and hands the picture over; the worker "HighlightExportThread"
// encodes and writes it, strictly one unit of work at a time: the main
// thread touches the source picture and the output only while the worker is
// idle and its idle event is set, and resets idle as it signals work.
//
// The exporter lives from match start to match end (Replay_InitHighlight-
// Export, Replay_ShutdownHighlightExport); its memory is the export heap's.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/thread/thread.h"
#include "render/resource/texture.h"

class HIGHLIGHTEXPORT_OUTPUT_HANDLER;
class HIGHLIGHTEXPORT_FILE_HANDLER;
class HIGHLIGHTEXPORTMANAGER;
class KZFILEHANDLE;
struct GFX_VIEW;
struct REPLAY_AVI_BLOCK;

enum : int32_t {
  HIGHLIGHTEXPORT_MODE_TGA = 0,
  HIGHLIGHTEXPORT_MODE_JPEG_SEQUENCE = 1,
  HIGHLIGHTEXPORT_MODE_AVI = 2,
  HIGHLIGHTEXPORT_MODE_TGA_ALT = 3,
  HIGHLIGHTEXPORT_MODE_PHOTO = 4,
};
enum : int32_t {
  HIGHLIGHTEXPORT_RESULT_NONE = 0,
  HIGHLIGHTEXPORT_RESULT_SUCCEEDED = 1,
  HIGHLIGHTEXPORT_RESULT_FAILED = 2,
  HIGHLIGHTEXPORT_RESULT_ABORTED = 3,
};

constexpr uint32_t HIGHLIGHTEXPORT_CAPTURE_WIDTH = 1280, HIGHLIGHTEXPORT_CAPTURE_HEIGHT = 720;
constexpr uint32_t HIGHLIGHTEXPORT_TEXT_FINISHED = 0x2cc6786b, HIGHLIGHTEXPORT_TEXT_FAILED = 0x09194fba,
                   HIGHLIGHTEXPORT_TEXT_STOPPED = 0x916fe388;

// The export overlay: a layout of the loaded packages laid over every
// captured frame, its corner mark (a scene item the overlay's draw row
// fills) and its line of text (a text part that prints the export's text).
constexpr uint32_t HIGHLIGHTEXPORT_OVERLAY_LAYOUT = "HighlightExportOverlay"_kzhash;
constexpr uint32_t HIGHLIGHTEXPORT_OVERLAY_MARK = "EXPORT_MARK"_kzhash;
constexpr uint32_t HIGHLIGHTEXPORT_OVERLAY_LINE = "EXPORT_LINE"_kzhash;
constexpr uint32_t HIGHLIGHTEXPORT_OVERLAY_TEXT = "EXPORT_TEXT"_kzhash;
constexpr float HIGHLIGHTEXPORT_OVERLAY_MARK_SIZE = 24.0f;
constexpr uint32_t HIGHLIGHTEXPORT_OVERLAY_MARK_COLOUR = 0xFFE0A020u;

// What the exporter asks of the menus, the match and the presentation.
struct HIGHLIGHTEXPORT_SERVICES {
  void (*VelkoMenu_SetHoldFlag)(int32_t on) = nullptr;
  int32_t (*VelkoMenu_HasMenuInstance)(void* owner) = nullptr;
  void (*VelkoMenu_ShowMessage)(void* owner, uint32_t text_id) = nullptr;
  int32_t (*Main_IsMatchActive)() = nullptr;
  // Draws the replay's scene into the bound targets through the current view.
  void (*Presentation_DrawReplayScene)() = nullptr;
  // An online user-content upload for the user of the controller that made
  // the owner's last selection; the completion gets the reply (0xee263a5d
  // without one) on the main thread. 1 when the request was taken.
  int32_t (*Online_SubmitUserContent)(void* owner, uint32_t kind_hash, const char* unique_name, const char* text,
                                      void* upload_block, uint32_t content_kind, uint32_t content_type,
                                      void (*completion)(KZFILEHANDLE* record, uint32_t reply),
                                      KZFILEHANDLE* record) = nullptr;
  // The screen's clip rectangle in pixels (x0, y0, x1, y1); 0 without one.
  int32_t (*Gfx_GetScreenClipRect)(float rect[4]) = nullptr;
};
void Replay_SetHighlightExportServices(const HIGHLIGHTEXPORT_SERVICES* services);
const HIGHLIGHTEXPORT_SERVICES& Replay_GetHighlightExportServices();

class HIGHLIGHTEXPORT_THREAD final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
  std::atomic<int32_t> not_started{1};
  std::atomic<int32_t> stop_request{0};
  std::atomic<int32_t> state{0};  // 0 idle, 1 working, 2 finished
};

class HIGHLIGHTEXPORTMANAGER {
 public:
  HIGHLIGHTEXPORTMANAGER() { Reset(); }
  virtual ~HIGHLIGHTEXPORTMANAGER();

  // Starts the worker over a new file output: the file given (kept open
  // by its owner) or the next exportable-media name. Returns once the
  // worker waits for work (the AVI header written); active stays 0 when
  // the output cannot be made or opened.
  void Start(void* owner, KZFILEHANDLE* file);
  int32_t Stop(int32_t no_wait);
  // 0, changing nothing, until the worker has finished; else closes the
  // export with result 1 (the output committed) or 2.
  int32_t Finalize();
  void Abort();
  int32_t Update(float frame_time);
  int32_t ShowResult();
  void SetText(const char16_t* text);
  void Reset();
  // Uploads the finished media record with the text as its description;
  // result 2 until the upload's completion releases the record.
  int32_t Share(KZFILEHANDLE* record, uint32_t content_kind, uint32_t content_type);
  // One unit of work by mode (the worker's); 0 when the export must end as
  // after a stop (a full AVI block takes no further frame).
  int32_t DoUnitOfWork();

  int32_t active;
  int32_t modal;
  int32_t mode;
  void* sample_rows;
  int32_t rows_per_batch;
  GFX_TEXTURE* source_texture;
  int32_t frames_written;
  char16_t text[256];
  HIGHLIGHTEXPORT_THREAD worker;
  void* owner;
  int32_t result;
  int32_t pump_state;
  HIGHLIGHTEXPORT_OUTPUT_HANDLER* output;
  THREAD_EVENT* completion_event;
  HIGHLIGHTEXPORT_FILE_HANDLER* file_output;
  THREAD_EVENT work_event;
  THREAD_EVENT idle_event;
  THREAD_EVENT finished_event;
  THREAD_EVENT abort_event;
  REPLAY_AVI_BLOCK* avi;

 private:
  void CloseWorker();
};

// The shell's match start and end rows.
void Replay_InitHighlightExport();
void Replay_ShutdownHighlightExport();
HIGHLIGHTEXPORTMANAGER* Replay_CreateExportManager();
void Replay_DestroyExportManager(HIGHLIGHTEXPORTMANAGER* manager);
HIGHLIGHTEXPORTMANAGER* Replay_GetExportManager();

// The unit writers (worker side): the source picture as JPEG into the
// output (quality 90 for a photo, else 50; no JFIF marker for AVI frames)
// and as a TGA file on "TMP:". Allocation failures and encoder errors skip
// the unit: nothing counted.
int32_t Replay_WriteJpegFrame(HIGHLIGHTEXPORTMANAGER* manager);
int32_t Replay_WriteTgaFrame(HIGHLIGHTEXPORTMANAGER* manager);
// rows rows of the picture from first_row as RGB bytes (rows of width x 3)
// through a buffer of 32-bit pixels; 0 when the picture cannot be read.
int32_t Replay_ReadBackRgbRows(GFX_TEXTURE* texture, uint32_t first_row, uint32_t rows, uint32_t* pixels,
                               uint8_t* const* rgb_rows);

// The instant replay saved as a video: refuses (0) without a free media
// slot and an online user who may share; re-arms a running export's pump
// when the capture target exists already.
int32_t Replay_BeginReplayVideoExport(void* menu, const char16_t* text);
// Once a frame while the export dialog runs: advance steps the replay one
// frame (0 when nothing is left). 0 when the export has ended.
int32_t Replay_PumpHighlightExport(void* screen, float frame_time, int32_t (*advance)(void* screen));
// The draw pass's side of the pump: renders the next frame into the capture
// target when the pump and the worker are ready for it.
void Replay_DrawPumpFrame();
void Replay_RenderCaptureFrame();
// While exporting: the capture target in the middle 80 % of the screen.
void Replay_DrawCapturePreview();
// The bound overlay layout (null when no loaded package has it).
void* Replay_GetExportOverlay();
// The overlay over what the view drew: the bound depth cleared to 1.0 and
// the layout drawn through the view, moved right by (4/3 of the view's clip
// height - its clip width) x 0.4 and down by 25.
void Replay_DrawExportOverlay(GFX_VIEW* view);
// An upload's end: the reply releases the media record (its file deleted).
void Replay_CompleteMediaShare(KZFILEHANDLE* record, uint32_t reply);
int32_t Replay_FinishHighlightExport();
void Replay_AbortHighlightExport();
int32_t Replay_CreateCaptureTarget();
int32_t Replay_ReleaseCaptureTarget();
GFX_TEXTURE* Replay_GetCaptureTarget();
// The processor-side copy each rendered frame comes back into.
GFX_TEXTURE* Replay_GetCapturePicture();
// The date and time stamp of an exported file's unique name.
void Replay_FormatMediaStamp(char* buffer, uint32_t length);
