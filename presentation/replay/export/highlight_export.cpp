/*
 * Exports a replay as video or stills with two threads: the game side draws frames and has their
 * pixels read back, and a worker encodes them into the export's output. Replay_PumpHighlightExport
 * and Replay_DrawPumpFrame steer this through pump_state and the flags in g_state; work_event
 * hands the worker a picture and idle_event hands it back, so that a picture is not overwritten
 * while it is being encoded. A run goes from Replay_InitHighlightExport through
 * Replay_BeginReplayVideoExport and the pumping to finish or abort. The export heap and the
 * manager in it last until Replay_ShutdownHighlightExport.
 */
#include "presentation/replay/export/highlight_export.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/file/file_system.h"
#include "engine/font/text.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format.h"
#include "platform/gpu/gpu_device.h"
#include "platform/time.h"
#include "presentation/replay/export/export_heap.h"
#include "presentation/replay/export/export_output.h"
#include "presentation/replay/export/media_store.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/effects/fullscreen_effects.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/pixel_convert.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/text/gui_view.h"

namespace highlight_export_local {

constexpr uint32_t kColourFormat = 22, kDepthFormat = 75;  // X8R8G8B8, D24S8
constexpr uint32_t kCaptureBytes = HIGHLIGHTEXPORT_CAPTURE_WIDTH * HIGHLIGHTEXPORT_CAPTURE_HEIGHT * 4;
constexpr uint32_t kWorkerStack = 0x80000;
constexpr uint32_t kCommitVideo = 0x20fb5447, kCommitOther = 0xc4f8a11e, kCommitAbort = 0x565d6d8c;
constexpr uint32_t kJpegBufferBytes = 4096;

// The capture target and its depth live on the device; each rendered frame
// comes back into the picture, a processor-side copy the worker encodes.
struct CAPTURE {
  GFX_TEXTURE colour{};
  GFX_TEXTURE depth{};
  GFX_TEXTURE picture{};
  // The picture texture is created over these pages, so it has to be released before they are
  // freed.
  uint8_t* memory = nullptr;
  int32_t created = 0;
};

struct STATE {
  HIGHLIGHTEXPORTMANAGER* manager = nullptr;
  CAPTURE* capture = nullptr;
  void* overlay = nullptr;
  // Set once a frame is drawn for capture, cleared when the worker is given it. The replaying
  // thread does not touch it; that thread sets frame_read_back, which is atomic for that reason.
  int32_t frame_pending = 0;
  // The fence of the pending frame: set when its commands have run and its
  // pixels came back into the target's memory.
  std::atomic<int32_t> frame_read_back{0};
};
STATE g_state;
HIGHLIGHTEXPORT_SERVICES g_services;

// The encoder's error exit leaves through a jump back into the frame
// writer, which owns nothing with a destructor across it.
struct ERRORS {
  // Has to stay first: the library hands back a pointer to this member and OnError casts it to the
  // whole record.
  jpeg_error_mgr manager;
  jmp_buf jump;
};
[[noreturn]] void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ERRORS*>(cinfo->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

struct DESTINATION {
  // First for the same reason: cinfo->dest is cast back to DESTINATION.
  jpeg_destination_mgr manager;
  HIGHLIGHTEXPORT_OUTPUT_HANDLER* output;
  JOCTET* buffer;
};
void InitDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
  d->buffer = static_cast<JOCTET*>(
      cinfo->mem->alloc_small(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, kJpegBufferBytes));
  d->manager.next_output_byte = d->buffer;
  d->manager.free_in_buffer = kJpegBufferBytes;
}
boolean EmptyDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
  // The library calls this with the buffer full, so the full size is written whatever
  // free_in_buffer says. The write's answer is not passed on here; a file output keeps the failure
  // and its Update reports it.
  d->output->Write(d->buffer, kJpegBufferBytes);
  d->manager.next_output_byte = d->buffer;
  d->manager.free_in_buffer = kJpegBufferBytes;
  return TRUE;
}
void TermDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
  const size_t used = kJpegBufferBytes - d->manager.free_in_buffer;
  if (used) d->output->Write(d->buffer, static_cast<uint32_t>(used));
}

// The encode proper; 0 when the encoder failed. Kept apart from the
// writer so that nothing of its frame holds a destructor across the jump.
int32_t Encode(HIGHLIGHTEXPORTMANAGER* m, jpeg_compress_struct* cinfo, ERRORS* errors, DESTINATION* destination,
               uint32_t** read_buffer) {
  GFX_TEXTURE* texture = m->source_texture;
  const uint32_t w = texture->width, h = texture->height;
  const uint32_t batch = static_cast<uint32_t>(std::max(1, m->rows_per_batch));
  // The error manager goes in before jpeg_create_compress, which can already raise an error.
  cinfo->err = jpeg_std_error(&errors->manager);
  errors->manager.error_exit = &OnError;
  errors->manager.output_message = &OnMessage;
  // An encoder error arrives here a second time with 1. What must be cleaned up is then reachable
  // through cinfo and read_buffer, which the caller owns, and not through locals set after this
  // line.
  if (setjmp(errors->jump)) return 0;
  jpeg_create_compress(cinfo);
  // Comes before jpeg_set_defaults, which already allocates tables: they belong in the export
  // heap's pools.
  if (!Replay_InitJpegMemory(cinfo)) return 0;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  cinfo->image_width = w;
  cinfo->image_height = h;
  cinfo->input_components = 3;
  cinfo->data_precision = 8;
  cinfo->input_gamma = 1.5;
  auto** rows = cinfo->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, w * 3, batch);
  m->sample_rows = rows;
  *read_buffer = static_cast<uint32_t*>(Util_AllocMemory(w * batch * 4, 16, 0x4A504547u, __LINE__));
  if (!*read_buffer) return 0;
  jpeg_default_colorspace(cinfo);
  // Follows jpeg_default_colorspace, which switches the marker on for the YCbCr output it picks.
  cinfo->write_JFIF_header = m->mode == HIGHLIGHTEXPORT_MODE_AVI ? FALSE : TRUE;
  jpeg_set_quality(cinfo, m->mode == HIGHLIGHTEXPORT_MODE_PHOTO ? 90 : 50, TRUE);
  destination->output = m->output;
  destination->manager.init_destination = &InitDestination;
  destination->manager.empty_output_buffer = &EmptyDestination;
  destination->manager.term_destination = &TermDestination;
  cinfo->dest = &destination->manager;
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    // The last batch may be short: 20 rows in batches of 8 go as 8, 8 and 4. jpeg_write_scanlines
    // moves next_scanline on.
    const uint32_t first = cinfo->next_scanline, count = std::min(batch, h - first);
    if (!Replay_ReadBackRgbRows(texture, first, count, *read_buffer, rows)) return 0;
    jpeg_write_scanlines(cinfo, rows, count);
  }
  jpeg_finish_compress(cinfo);
  return 1;
}

// The overlay's rows: the corner mark filled from its item's place down
// and right, the line printing the export's text (data, never a format).
void DrawMark(const MENU_DRAW_CALL* call) {
  const float* at = call->offset;
  const float size = HIGHLIGHTEXPORT_OVERLAY_MARK_SIZE;
  GameText_FillRect(HIGHLIGHTEXPORT_OVERLAY_MARK_COLOUR, at[0], at[1] - size, -1.0f, size, size);
}
void PrintExportText(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text || !g_state.manager) return;
  const char16_t* text = g_state.manager->text;
  FORMAT_ARGUMENT argument{&text, &Util_WriteArgWideText};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  c->text->PrintString(u"{0}", &list);
}
const VELKO_DRAW_BINDING kOverlayDraws[] = {{HIGHLIGHTEXPORT_OVERLAY_MARK, &DrawMark, nullptr}};
const VELKO_TEXT_BINDING kOverlayTexts[] = {
    {HIGHLIGHTEXPORT_OVERLAY_LINE, HIGHLIGHTEXPORT_OVERLAY_TEXT, &PrintExportText, nullptr}};
const VELKO_LAYOUT_BINDINGS kOverlayBindings = {nullptr, 0, nullptr, 0, kOverlayDraws, 1,
                                                nullptr, 0, nullptr, 0, kOverlayTexts, 1};

void* FindOverlay() {
  return Util_FindResource(KZRESOURCE_DATA_KIND, 0, HIGHLIGHTEXPORT_OVERLAY_LAYOUT, LAYOUT_RESOURCE_TYPE, 0, nullptr,
                           0);
}
void BindOverlay() {
  void* layout = FindOverlay();
  if (layout) VelkoMenu_BindLayoutElements(layout, &kOverlayBindings, 1, 0);
  g_state.overlay = layout;
}
// The bound layout while its package is still loaded; one loaded again
// since is bound anew.
void* LoadedOverlay() {
  // A lookup that finds nothing also differs from the kept pointer; BindOverlay then stores null,
  // so a layout that has gone is not drawn.
  if (g_state.overlay && FindOverlay() != g_state.overlay) BindOverlay();
  return g_state.overlay;
}

void LocalTime(PLATFORM_SYSTEMTIME* t) { Platform_GetLocalTime(t); }

void Narrow(const char* text, char16_t* out, uint32_t capacity) {
  uint32_t i = 0;
  // The cast to unsigned keeps bytes from 0x80 up from being sign-extended. Text longer than
  // capacity - 1 is cut; capacity has to be at least 1 for the terminator.
  for (; text[i] && i + 1 < capacity; ++i) out[i] = static_cast<unsigned char>(text[i]);
  out[i] = 0;
}

void ReleaseCaptureMemory(CAPTURE* c) {
  if (!c) return;
  if (c->memory) Window_FreePages(c->memory, kCaptureBytes);
  // The textures must have been released by now. CAPTURE was built by placement new in its own
  // pages, hence the explicit destructor call.
  c->~CAPTURE();
  Window_FreePages(c, sizeof(CAPTURE));
}

// On the replaying thread, after the frame's commands: the target's pixels
// into its memory, then the fence is passed.
void OnCaptureReadBack(GFX_REPLAY_CONTEXT*, void*) {
  CAPTURE* c = g_state.capture;
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE surface = 0;
  if (c && c->created && d && d->GetSurfaceLevel(Gfx_PeekGpuObject(&c->colour.device), 0, &surface) == GPU_OK) {
    d->GetRenderTargetData(surface, c->memory, 4u * c->colour.width);
    d->Release(surface);
  }
  // Set even when no pixels were read, since the pump would otherwise wait without end. The
  // release order pairs with the pump's acquire and makes the pixels visible before the flag.
  g_state.frame_read_back.store(1, std::memory_order_release);
}

}  // namespace highlight_export_local

namespace HXL = highlight_export_local;

void Replay_SetHighlightExportServices(const HIGHLIGHTEXPORT_SERVICES* services) {
  // The table is copied, so the caller's need not live on. Null empties it; the code here tests an
  // entry before calling it.
  HXL::g_services = services ? *services : HIGHLIGHTEXPORT_SERVICES{};
}

const HIGHLIGHTEXPORT_SERVICES& Replay_GetHighlightExportServices() { return HXL::g_services; }

// ------------------------------------------------------------------ worker

uint32_t HIGHLIGHTEXPORT_THREAD::Run(uint32_t, uintptr_t user_data) {
  auto* m = reinterpret_cast<HIGHLIGHTEXPORTMANAGER*>(user_data);
  not_started.store(0);
  // Cleared before the first idle signal: Start waits for that signal, so a Stop that follows it
  // cannot be wiped out here.
  stop_request.store(0);
  if (m->mode == HIGHLIGHTEXPORT_MODE_AVI) {
    state.store(1);
    GFX_TEXTURE* t = m->source_texture;
    Replay_WriteAviHeader(m->output, m->avi, t ? t->width : 0, t ? t->height : 0);
  }
  state.store(0);
  // Tells Start that the AVI header has been dealt with and that the worker leaves the output
  // alone until it is given work.
  m->idle_event.Signal();
  for (;;) {
    m->work_event.Wait(THREAD_EVENT_INFINITE);
    // Abort sets this before it wakes the worker. The worker leaves without writing an index or
    // patches, so an aborted AVI keeps its placeholders.
    if (m->abort_event.IsSignalled()) {
      state.store(2);
      m->finished_event.Signal();
      return 1;
    }
    // The stop is the one its own work signal brought: read as the worker
    // wakes, a stop asked while an earlier unit ran still gets its unit.
    const int32_t stopping = stop_request.load();
    state.store(1);
    const int32_t go_on = m->DoUnitOfWork();
    // state goes back to 0 before idle_event is signalled; the pump wants both before it goes on
    // to another picture.
    state.store(0);
    m->idle_event.Signal();
    // A unit answers 0 when an AVI chunk cannot begin, as with a full block; the export then ends
    // by itself and the pump finds finished_event signalled.
    if (stopping || !go_on) break;
  }
  if (m->mode == HIGHLIGHTEXPORT_MODE_AVI) {
    state.store(1);
    // Index first: the patches use the index_size it stores.
    Replay_WriteAviIndex(m->output, m->avi);
    Replay_PatchAviHeader(m->output, m->avi);
  }
  state.store(2);
  if (m->completion_event) m->completion_event->Signal();
  m->finished_event.Signal();
  return 0;
}

// Answers 0 in one case, an AVI chunk that cannot begin. Other failures cost their frame and the
// worker goes on, until the manager's Update sees a failed output.
int32_t HIGHLIGHTEXPORTMANAGER::DoUnitOfWork() {
  switch (mode) {
    case HIGHLIGHTEXPORT_MODE_AVI: {
      uint32_t data_start = 0;
      // A full block takes no further frame: the export ends as after a
      // stop request.
      if (!Replay_BeginAviChunk(output, avi, &data_start)) return 0;
      Replay_WriteJpegFrame(this);
      // Closed even when the encode failed, so the chunk's size matches the bytes that did go out
      // and the next chunk starts in the right place.
      Replay_CloseAviChunk(output, avi, data_start);
      return 1;
    }
    case HIGHLIGHTEXPORT_MODE_JPEG_SEQUENCE: {
      char narrow[32];
      char16_t name[32];
      // frames_written 7 gives HighlightCreate.007.jpg. The count moves on success, so a failed
      // frame's number is used again and leaves no gap.
      std::snprintf(narrow, sizeof narrow, "HighlightCreate.%03d.jpg", frames_written);
      HXL::Narrow(narrow, name, 32);
      if (!file_output || !Replay_OpenExportFile(file_output, name)) return 1;
      // The writer closes the frame's file.
      if (Replay_WriteJpegFrame(this)) ++frames_written;
      return 1;
    }
    case HIGHLIGHTEXPORT_MODE_PHOTO:
      if (Replay_WriteJpegFrame(this)) ++frames_written;
      return 1;
    default:  // 0 and 3: a TGA dump
      Replay_WriteTgaFrame(this);
      return 1;
  }
}

int32_t Replay_ReadBackRgbRows(GFX_TEXTURE* texture, uint32_t first_row, uint32_t rows, uint32_t* pixels,
                               uint8_t* const* rgb_rows) {
  if (!texture || !pixels || !rgb_rows) return 0;
  const uint32_t w = texture->width;
  if (!Gfx_ReadTextureRectArgb(texture, 0, 0, 0, first_row, 0, w, rows, 1, pixels, w * 4, 0, 0, nullptr)) return 0;
  for (uint32_t r = 0; r < rows; ++r) {
    const uint32_t* in = pixels + static_cast<size_t>(r) * w;
    uint8_t* out = rgb_rows[r];
    for (uint32_t x = 0; x < w; ++x) {
      // 0xFF102030 becomes the bytes 10 20 30 in hexadecimal; the top byte is dropped.
      const uint32_t p = in[x];
      out[3 * x] = static_cast<uint8_t>(p >> 16);
      out[3 * x + 1] = static_cast<uint8_t>(p >> 8);
      out[3 * x + 2] = static_cast<uint8_t>(p);
    }
  }
  return 1;
}

int32_t Replay_WriteJpegFrame(HIGHLIGHTEXPORTMANAGER* m) {
  if (!m || !m->active || !m->source_texture || !m->output) return 0;
  // These records and read_buffer live here and not in Encode, so that they survive the error jump
  // and are cleaned up on both outcomes.
  jpeg_compress_struct cinfo{};
  HXL::ERRORS errors{};
  HXL::DESTINATION destination{};
  uint32_t* read_buffer = nullptr;
  const int32_t done = HXL::Encode(m, &cinfo, &errors, &destination, &read_buffer);
  // Destroying the compressor frees its pools, the rows among them.
  if (cinfo.mem) jpeg_destroy_compress(&cinfo);
  m->sample_rows = nullptr;
  if (read_buffer) Main_GetMainHeap()->Free(read_buffer, 0x4A504547u, __LINE__);
  // A sequence has one file per frame, and closing flushes the cache into it. In the other modes
  // the output stays open for CloseWorker.
  if (m->mode == HIGHLIGHTEXPORT_MODE_JPEG_SEQUENCE && m->output) m->output->Close();
  return done;
}

int32_t Replay_WriteTgaFrame(HIGHLIGHTEXPORTMANAGER* m) {
  if (!m || !m->source_texture || !m->file_output) return 0;
  GFX_TEXTURE* t = m->source_texture;
  const uint32_t w = t->width, h = t->height;
  auto* row = static_cast<uint32_t*>(Replay_ExportAlloc(static_cast<size_t>(w) * 4, __LINE__));
  if (!row) return 0;
  PLATFORM_SYSTEMTIME now{};
  HXL::LocalTime(&now);
  char narrow[64];
  std::snprintf(narrow, sizeof narrow, "%sZQ%02d%02d%02d %02d%02d%02d.tga", "TMP:", now.year % 100, now.month, now.day,
                now.hour, now.minute, now.second);
  char16_t name[64];
  HXL::Narrow(narrow, name, 64);
  int32_t ok = Replay_OpenExportFile(m->file_output, name);
  HIGHLIGHTEXPORT_FILE_HANDLER* out = m->file_output;
  if (ok) {
    uint8_t header[18] = {0, 0, 2};
    header[12] = static_cast<uint8_t>(w), header[13] = static_cast<uint8_t>(w >> 8);
    header[14] = static_cast<uint8_t>(h), header[15] = static_cast<uint8_t>(h >> 8);
    // 32 bits a pixel with 8 of alpha; the origin bits stay 0, which means bottom-left.
    header[16] = 32, header[17] = 8;
    ok = out->Write(header, sizeof header);
    // Bottom row first, to match that origin. y is unsigned, so it is tested before it is lowered:
    // h = 3 visits 2, 1 and 0.
    for (uint32_t y = h; ok && y-- > 0;) {
      ok = Gfx_ReadTextureRectArgb(t, 0, 0, 0, y, 0, w, 1, 1, row, w * 4, 0, 0, nullptr) == 1;
      // ARGB words in memory are the file's blue, green, red, fourth bytes.
      ok = ok && out->Write(row, w * 4);
    }
    static const char footer[26 + 8] = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";
    ok = ok && out->Write(footer, sizeof footer);
    out->Close();
  }
  Replay_ExportFree(row, __LINE__);
  if (ok) ++m->frames_written;
  return ok;
}

// ----------------------------------------------------------------- manager

HIGHLIGHTEXPORTMANAGER::~HIGHLIGHTEXPORTMANAGER() {
  if (active) Abort();
}

// Forgets output and avi without freeing them, so CloseWorker has to come first. owner, result and
// source_texture are kept: ShowResult still needs the first two. mode returns to AVI, so another
// mode has to be chosen again before the next Start.
void HIGHLIGHTEXPORTMANAGER::Reset() {
  active = 0;
  modal = 0;
  frames_written = 0;
  sample_rows = nullptr;
  mode = HIGHLIGHTEXPORT_MODE_AVI;
  rows_per_batch = 8;
  output = nullptr;
  completion_event = nullptr;
  file_output = nullptr;
  avi = nullptr;
  std::memset(text, 0, sizeof text);
}

void HIGHLIGHTEXPORTMANAGER::SetText(const char16_t* t) {
  if (!t) return;
  uint32_t i = 0;
  for (; t[i] && i < 255; ++i) text[i] = t[i];
  text[i] = 0;
}

// mode and source_texture have to be set before this call, as the worker reads both as soon as it
// runs. The caller learns of failure from active, which stays or returns to 0.
void HIGHLIGHTEXPORTMANAGER::Start(void* owner_menu, KZFILEHANDLE* file) {
  owner = owner_menu;
  frames_written = 0;
  active = 0;
  HIGHLIGHTEXPORT_FILE_HANDLER* out = Replay_CreateFileOutput();
  if (!out) return;
  if (file) {
    Replay_BindExportFile(out, file);
  } else if (!Replay_OpenExportFile(out, Replay_NextMediaName())) {
    Replay_DestroyExportOutput(out);
    return;
  }
  output = out;
  file_output = out;
  if (mode == HIGHLIGHTEXPORT_MODE_AVI) {
    avi = static_cast<REPLAY_AVI_BLOCK*>(Replay_ExportAlloc(sizeof(REPLAY_AVI_BLOCK), __LINE__));
    if (!avi) {
      Replay_DestroyExportOutput(out);
      output = file_output = nullptr;
      return;
    }
    std::memset(avi, 0, sizeof(REPLAY_AVI_BLOCK));
  }
  // Set before the worker exists, because Replay_WriteJpegFrame refuses to work for an inactive
  // manager.
  active = 1;
  work_event.Create(1);
  finished_event.Create(0);
  abort_event.Create(0);
  idle_event.Create(0);
  idle_event.Reset();
  worker.not_started.store(1);
  worker.state.store(0);
  if (!worker.Start("HighlightExportThread", 1, reinterpret_cast<uintptr_t>(this), 0, HXL::kWorkerStack, 0, 1)) {
    CloseWorker();
    result = HIGHLIGHTEXPORT_RESULT_FAILED;
    Reset();
    return;
  }
  idle_event.Wait(THREAD_EVENT_INFINITE);
  if (HXL::g_services.VelkoMenu_SetHoldFlag) HXL::g_services.VelkoMenu_SetHoldFlag(1);
}

// The export ends after one more unit, which the work signal brings. With no_wait the caller has
// to call Finalize itself until it answers 1.
int32_t HIGHLIGHTEXPORTMANAGER::Stop(int32_t no_wait) {
  if (!active) return 0;
  // Stored before the wake-up, or the worker could read the old value and go back to waiting.
  worker.stop_request.store(1);
  idle_event.Reset();
  work_event.Signal();
  if (no_wait) return 1;
  finished_event.Wait(THREAD_EVENT_INFINITE);
  return Finalize();
}

void HIGHLIGHTEXPORTMANAGER::CloseWorker() {
  if (worker.handle) {
    // The worker uses the events, the block and the output, so it has to be gone before they are
    // closed and freed.
    worker.Join();
    worker.Close();
  }
  work_event.Close();
  idle_event.Close();
  finished_event.Close();
  abort_event.Close();
  Replay_ExportFree(avi, __LINE__);
  avi = nullptr;
  if (output) {
    output->Close();
    Replay_DestroyExportOutput(output);
  }
  output = nullptr;
  file_output = nullptr;
}

// Can be called repeatedly: while the output is incomplete or the worker still runs it answers 0
// and keeps the export in place, though Commit is asked anew on each call.
int32_t HIGHLIGHTEXPORTMANAGER::Finalize() {
  if (!active || !output) return 0;
  const int32_t committed =
      output->Commit(owner, mode == HIGHLIGHTEXPORT_MODE_AVI ? HXL::kCommitVideo : HXL::kCommitOther);
  if (!output->IsComplete() || !finished_event.IsSignalled()) return 0;
  CloseWorker();
  result = committed ? HIGHLIGHTEXPORT_RESULT_SUCCEEDED : HIGHLIGHTEXPORT_RESULT_FAILED;
  if (HXL::g_services.VelkoMenu_SetHoldFlag) HXL::g_services.VelkoMenu_SetHoldFlag(0);
  Reset();
  return 1;
}

void HIGHLIGHTEXPORTMANAGER::Abort() {
  if (!active) return;
  // Signalled before work_event, so a worker woken by the latter already sees the abort and starts
  // no unit. One already in progress runs to its end first.
  abort_event.Signal();
  if (output) output->Cancel();
  work_event.Signal();
  if (output) output->Commit(owner, HXL::kCommitAbort);
  finished_event.Wait(THREAD_EVENT_INFINITE);
  CloseWorker();
  if (HXL::g_services.VelkoMenu_SetHoldFlag) HXL::g_services.VelkoMenu_SetHoldFlag(0);
  result = HIGHLIGHTEXPORT_RESULT_ABORTED;
  Reset();
}

int32_t HIGHLIGHTEXPORTMANAGER::Update(float frame_time) {
  if (!active) return 0;
  if (output && !output->Update(frame_time)) {
    Abort();
    return result;
  }
  return 1;
}

int32_t HIGHLIGHTEXPORTMANAGER::ShowResult() {
  if (!HXL::g_services.VelkoMenu_HasMenuInstance || !HXL::g_services.VelkoMenu_HasMenuInstance(owner)) return 0;
  if (!HXL::g_services.Main_IsMatchActive || !HXL::g_services.Main_IsMatchActive() || modal) return 1;
  static constexpr uint32_t kTexts[] = {0, HIGHLIGHTEXPORT_TEXT_FINISHED, HIGHLIGHTEXPORT_TEXT_FAILED,
                                        HIGHLIGHTEXPORT_TEXT_STOPPED};
  if (result > 0 && result <= 3 && HXL::g_services.VelkoMenu_ShowMessage)
    HXL::g_services.VelkoMenu_ShowMessage(owner, kTexts[result]);
  return 1;
}

int32_t HIGHLIGHTEXPORTMANAGER::Share(KZFILEHANDLE* record, uint32_t content_kind, uint32_t content_type) {
  if (!record || record->mode == KZFILEHANDLE_MODE_CLOSED) return 0;
  char stamp[32];
  Replay_FormatMediaStamp(stamp, sizeof stamp);
  char narrow[257];
  uint32_t n = 0;
  // Keeps the low byte of a character: 0x0142 goes out as 0x42. narrow has one place more than the
  // 256 taken, for the terminator.
  for (; n < 256 && text[n]; ++n) narrow[n] = static_cast<char>(text[n] & 0xFF);
  narrow[n] = 0;
  // The result stays failed as far as this function goes. The reply comes through
  // Replay_CompleteMediaShare and is stored on the record, which has to exist until then.
  result = HIGHLIGHTEXPORT_RESULT_FAILED;
  if (!HXL::g_services.Online_SubmitUserContent) return 0;
  return HXL::g_services.Online_SubmitUserContent(owner, 0x8b93189c, stamp, narrow, Replay_GetMediaUploadBlock(record),
                                                  content_kind, content_type, &Replay_CompleteMediaShare, record);
}

void Replay_CompleteMediaShare(KZFILEHANDLE* record, uint32_t reply) {
  Replay_SetMediaResult(record, static_cast<int32_t>(reply));
}

// ------------------------------------------------------------------ module

HIGHLIGHTEXPORTMANAGER* Replay_CreateExportManager() {
  void* memory = Replay_ExportAlloc(sizeof(HIGHLIGHTEXPORTMANAGER), __LINE__);
  return memory ? new (memory) HIGHLIGHTEXPORTMANAGER() : nullptr;
}

void Replay_DestroyExportManager(HIGHLIGHTEXPORTMANAGER* m) {
  if (!m) return;
  m->Abort();
  m->~HIGHLIGHTEXPORTMANAGER();
  Replay_ExportFree(m, __LINE__);
}

void Replay_InitHighlightExport() {
  if (Replay_IsExportReady()) return;
  if (!Replay_CreateExportHeap()) return;
  HXL::g_state.manager = Replay_CreateExportManager();
  HXL::BindOverlay();
}

void Replay_ShutdownHighlightExport() {
  if (!Replay_IsExportReady()) return;
  // A layout whose package went meanwhile is not touched.
  if (HXL::g_state.overlay && HXL::FindOverlay() == HXL::g_state.overlay) VelkoMenu_ReleaseLayout(HXL::g_state.overlay);
  HXL::g_state.overlay = nullptr;
  // Goes before the capture target, whose picture a running worker may be reading, and before the
  // heap that holds the manager.
  Replay_DestroyExportManager(HXL::g_state.manager);
  HXL::g_state.manager = nullptr;
  Replay_ReleaseCaptureTarget();
  Replay_DestroyExportHeap();
}

HIGHLIGHTEXPORTMANAGER* Replay_GetExportManager() { return HXL::g_state.manager; }

int32_t Replay_CreateCaptureTarget() {
  if (HXL::g_state.capture) return 0;
  void* block = Window_AllocPages(sizeof(HXL::CAPTURE), 1);
  if (!block) return 0;
  auto* c = new (block) HXL::CAPTURE();
  c->memory = static_cast<uint8_t*>(Window_AllocPages(HXL::kCaptureBytes, 1));
  const bool made = c->memory &&
                    Gfx_CreateRenderTarget(&c->colour, HXL::kColourFormat, HIGHLIGHTEXPORT_CAPTURE_WIDTH,
                                           HIGHLIGHTEXPORT_CAPTURE_HEIGHT, 1, 1, 1, nullptr, nullptr, 0) == 1 &&
                    Gfx_CreateTexture(&c->picture, HXL::kColourFormat, HIGHLIGHTEXPORT_CAPTURE_WIDTH,
                                      HIGHLIGHTEXPORT_CAPTURE_HEIGHT, 1, 1, 1, c->memory, 1, 0, nullptr, 0) == 1 &&
                    Gfx_CreateRenderTarget(&c->depth, HXL::kDepthFormat, HIGHLIGHTEXPORT_CAPTURE_WIDTH,
                                           HIGHLIGHTEXPORT_CAPTURE_HEIGHT, 1, 1, 1, nullptr, nullptr, 0) == 1;
  if (!made) {
    Gfx_ReleaseTexture(&c->colour);
    Gfx_ReleaseTexture(&c->depth);
    Gfx_ReleaseTexture(&c->picture);
    HXL::ReleaseCaptureMemory(c);
    return 0;
  }
  // With the device at hand the objects are made now; else the device
  // thread makes them as the first capture binds them.
  if (Gfx_HoldsDevice()) {
    Gfx_CreateGpuObjectNow(&c->colour.device);
    Gfx_CreateGpuObjectNow(&c->depth.device);
  }
  c->created = 1;
  HXL::g_state.capture = c;
  return 1;
}

// The worker must have been stopped or aborted first, as the callers here do, because it encodes
// from the picture released here.
int32_t Replay_ReleaseCaptureTarget() {
  HXL::CAPTURE* c = HXL::g_state.capture;
  if (!c) return 0;
  // A frame still on its way back reads into the target: let it land.
  if (HXL::g_state.frame_pending) Gfx_WaitGpuIdle();
  HXL::g_state.capture = nullptr;
  HXL::g_state.frame_pending = 0;
  Gfx_ReleaseTexture(&c->colour);
  Gfx_ReleaseTexture(&c->depth);
  Gfx_ReleaseTexture(&c->picture);
  HXL::ReleaseCaptureMemory(c);
  return 1;
}

GFX_TEXTURE* Replay_GetCapturePicture() {
  return HXL::g_state.capture && HXL::g_state.capture->created ? &HXL::g_state.capture->picture : nullptr;
}

GFX_TEXTURE* Replay_GetCaptureTarget() {
  return HXL::g_state.capture && HXL::g_state.capture->created ? &HXL::g_state.capture->colour : nullptr;
}

int32_t Replay_BeginReplayVideoExport(void* menu, const char16_t* t) {
  HIGHLIGHTEXPORTMANAGER* m = HXL::g_state.manager;
  if (!m || !Replay_CanExportMedia(menu, 0, 1)) return 0;
  if (Replay_CreateCaptureTarget()) {
    m->source_texture = Replay_GetCapturePicture();
    m->mode = HIGHLIGHTEXPORT_MODE_AVI;
    m->SetText(t);
    m->Start(menu, nullptr);
  }
  if (!m->active) return 0;
  // 2 lets Replay_DrawPumpFrame draw, so the replay's current frame is exported first, before the
  // pump calls advance.
  m->pump_state = 2;
  HXL::g_state.frame_pending = 0;
  HXL::g_state.frame_read_back.store(0);
  return 1;
}

// Takes one step of the frame cycle in pump_state: 2 asks for a drawing, 3 waits for the pixels, 1
// has them ready for the worker. Answers 1 while the export goes on and 0 when it is over or
// advance has no further frame.
int32_t Replay_PumpHighlightExport(void* screen, float frame_time, int32_t (*advance)(void* screen)) {
  HIGHLIGHTEXPORTMANAGER* m = HXL::g_state.manager;
  if (!m) return 0;
  m->Update(frame_time);
  if (m->active && !Replay_CanExportMedia(screen, 0, 1)) {
    m->Abort();
    Replay_ReleaseCaptureTarget();
    return 0;
  }
  if (!m->active) return 0;
  // A worker that ended the export itself (a full AVI block) waits for no
  // further frame: the export is over, to be finished as after a stop.
  if (m->finished_event.IsSignalled()) return 0;
  if (m->worker.state.load() != 0 || !m->idle_event.IsSignalled()) return 1;
  if (HXL::g_state.frame_pending) {
    if (m->pump_state == 3) {
      if (!HXL::g_state.frame_read_back.load(std::memory_order_acquire)) return 1;
      m->pump_state = 1;
      return 1;
    }
    // The picture is back in the target's memory: hand it to the worker.
    m->idle_event.Reset();
    // idle_event is reset before this signal. The other way round, a quick worker's own idle
    // signal could be wiped and the pump would wait for good.
    m->work_event.Signal();
    HXL::g_state.frame_pending = 0;
    HXL::g_state.frame_read_back.store(0);
    return 1;
  }
  // Reached when the worker has finished the last picture, so the replay moves on once per
  // exported frame, however long the encode took.
  if (!advance || !advance(screen)) return 0;
  m->pump_state = 2;
  return 1;
}

void Replay_DrawPumpFrame() {
  HIGHLIGHTEXPORTMANAGER* m = HXL::g_state.manager;
  // The idle test keeps the picture's memory from being overwritten while the worker reads it.
  if (!m || !m->active || m->pump_state != 2 || m->worker.state.load() != 0 || !m->idle_event.IsSignalled()) return;
  m->pump_state = 3;
  // Cleared before the callback is queued, since the replaying thread may set it at once. If the
  // queueing fails it is set by hand, so that the pump does not stall.
  HXL::g_state.frame_read_back.store(0);
  Replay_RenderCaptureFrame();
  HXL::g_state.frame_pending = 1;
  // The frame's fence: its pixels come back when its commands have run.
  if (!Gfx_AddDrawCallback(nullptr, &HXL::OnCaptureReadBack, nullptr)) HXL::g_state.frame_read_back.store(1);
}

// Draws the scene and the overlay into the capture target with the caller's own targets and view
// still in use, so both are noted first and put back at the end.
void Replay_RenderCaptureFrame() {
  HXL::CAPTURE* c = HXL::g_state.capture;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!c || !c->created || !buffer || !writer) return;
  GFX_TEXTURE_STAGE_MODES modes[2];
  GFX_TEXTURE* kept[2] = {Gfx_GetTextureStage(buffer, 0, &modes[0]), Gfx_GetTextureStage(buffer, 4, &modes[1])};
  GFX_VIEW kept_view;
  const int32_t had_view = Gfx_CopyCurrentView(&kept_view);
  // Bound at once: a clear takes the targets the writer has flushed.
  Gfx_SetColorAndDepthTargets(writer, &c->colour, &c->depth, 0, 0, 0);
  Gfx_SetClipState(writer, nullptr);
  Gfx_ClearColor(writer, 1, 1.0f, 0, 1, 0, 1);
  if (had_view) {
    GFX_VIEW view = kept_view;
    Gfx_SetView(&view);
  }
  if (HXL::g_services.Presentation_DrawReplayScene) HXL::g_services.Presentation_DrawReplayScene();
  // The overlay goes over the scene on the capture's own canvas.
  MENU_TEXTURE_SLOT target{};
  target.colour = &c->colour;
  target.width = static_cast<int32_t>(HIGHLIGHTEXPORT_CAPTURE_WIDTH);
  target.height = static_cast<int32_t>(HIGHLIGHTEXPORT_CAPTURE_HEIGHT);
  alignas(16) GFX_VIEW canvas;
  VelkoMenu_SetFlatView(&canvas, &target, nullptr);
  Replay_DrawExportOverlay(&canvas);
  // Without an earlier view null is set, and without earlier targets the back buffer is bound.
  Gfx_SetView(had_view ? &kept_view : nullptr);
  if (kept[0] || kept[1]) Gfx_SetColorAndDepthTargets(writer, kept[0], kept[1], modes[0].selector, modes[0].face, modes[0].level);
  else Gfx_SetBackBufferTargets(writer);
}

void Replay_DrawCapturePreview() {
  GFX_TEXTURE* target = Replay_GetCaptureTarget();
  HIGHLIGHTEXPORTMANAGER* m = HXL::g_state.manager;
  float r[4];
  if (!target || !m || !m->active || !HXL::g_services.Gfx_GetScreenClipRect || !HXL::g_services.Gfx_GetScreenClipRect(r))
    return;
  // Centred at 80 percent of the screen's rectangle: 0, 0 to 1000, 500 gives 800 by 400 at 100,
  // 50.
  const float cx = (r[0] + r[2]) * 0.5f, cy = (r[1] + r[3]) * 0.5f;
  const float w = (r[2] - r[0]) * 0.8f, h = (r[3] - r[1]) * 0.8f;
  Gfx_DrawTextureQuad(cx - w * 0.5f, cy - h * 0.5f, target, w, h);
}

void* Replay_GetExportOverlay() { return HXL::g_state.overlay; }

void Replay_DrawExportOverlay(GFX_VIEW* view) {
  auto* layout = static_cast<MENU_LAYOUT*>(HXL::LoadedOverlay());
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!layout || !view || !writer) return;
  Gfx_ClearColor(writer, 1, 1.0f, 0, 0, 0, 0);
  const GFX_VIEW_BOX& clip = view->clip_box;
  const float width = std::fabs(clip.second[0] - clip.first[0]), height = std::fabs(clip.first[1] - clip.second[1]);
  // Shifts the layout by two fifths of the difference from a 4:3 width: a 640 by 360 canvas gives
  // (480 - 640) * 0.4 = -64, a 4:3 one gives 0.
  const float offset[4] = {(4.0f / 3.0f * height - width) * 0.4f, -25.0f, 0.0f, 0.0f};
  Gfx_SetView(view);
  VelkoMenu_DrawLayout(layout, nullptr, offset, 1, VelkoMenu_GetMainProcess(), 1);
}

int32_t Replay_FinishHighlightExport() {
  HIGHLIGHTEXPORTMANAGER* m = HXL::g_state.manager;
  // Waits for the worker, which encodes from the picture freed next.
  if (m && m->active) m->Stop(0);
  Replay_ReleaseCaptureTarget();
  return 1;
}

void Replay_AbortHighlightExport() {
  if (HXL::g_state.manager) HXL::g_state.manager->Abort();
  Replay_ReleaseCaptureTarget();
}

void Replay_FormatMediaStamp(char* buffer, uint32_t length) {
  if (!buffer || !length) return;
  PLATFORM_SYSTEMTIME now{};
  HXL::LocalTime(&now);
  // At most nine digits, padded to nine: 42 becomes 000000042. With the twelve digits of the time
  // the stamp is 21 characters and needs a buffer of 22; a shorter one cuts it.
  const uint32_t random = static_cast<uint32_t>(Util_GetRandomGenerator().Next() % 1000000000u);
  std::snprintf(buffer, length, "%02d%02d%02d%02d%02d%02d%09u", now.year % 100, now.month, now.day, now.hour,
                now.minute, now.second, random);
}
