/*
 * Stores pictures as DXT1 snapshots inside a fixed-layout buffer, loads them back as a texture,
 * and previews, saves as JPEG or shares them. Encoding is asynchronous: a busy flag is set before
 * the submit, the completion callback clears it, and the code waits before using the output. The
 * loaded texture, the busy flag and the JPEG result are single shared slots, so one encode has to
 * finish before another starts. Menu and owner calls go through an installable service table whose
 * entries are tested before use.
 */
#include "presentation/replay/export/snapshots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/memory/main_heap.h"
#include "engine/text/pipe.h"
#include "engine/thread/async_thread.h"
#include "platform/file.h"
#include "platform/file_paths.h"
#include "platform/time.h"
#include "platform/window.h"
#include "presentation/replay/export/export_heap.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/export/media_store.h"
#include "render/effects/fullscreen_effects.h"
#include "render/resource/format_convert.h"
#include "render/command/render_targets.h"
#include "render/resource/texture.h"
#include "render/view/view.h"
#include "ui/scene/texture_export.h"

namespace snapshots_local {

constexpr uint32_t kFileHash = 0x534E4150u;  // this file's allocations
constexpr uint32_t kDxt1 = Gfx_FourCC("DXT1");
// Eight zero bytes, the 17-character TGA signature and the literal's own terminator make exactly
// 26 bytes. Store writes it and Load compares it to recognise a stored snapshot.
constexpr char kFooter[26] = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";

// The JPEG descriptor and size live here rather than on the stack because the encoder is given
// pointers to them and reports through them after the submit has returned.
struct STATE {
  uint8_t* screen_buffer = nullptr;
  GFX_TEXTURE texture{};
  // Pixel pages behind the loaded texture. They are owned here, and texture_bytes keeps the size
  // needed to free them.
  uint8_t* texture_memory = nullptr;
  uint32_t texture_bytes = 0;
  int32_t texture_made = 0;
  uint32_t owner_words[2] = {};
  int32_t busy = 0;
  int32_t jpeg_size = 0;
  GFX_JPEG_OUTPUT jpeg{};
  GFX_VIEW view{};
  int32_t view_made = 0;
};
STATE g_state;
REPLAY_SNAPSHOT_SERVICES g_services;

// DXT1 stores each 4 x 4 block in 8 bytes, and partial blocks count as whole: 5 x 5 takes 2 x 2
// blocks, 32 bytes. With 16-bit sizes, as read by Replay_LoadSnapshot, the product reaches at most
// 2^31 and fits.
uint32_t Dxt1Bytes(uint32_t w, uint32_t h) { return ((w + 3) / 4) * ((h + 3) / 4) * 8; }

void OnEncoded(TEXTUREEXPORT_COMPRESS_REQUEST*) { Replay_ClearSnapshotBusy(); }

// The waiting dialog polls the busy flag; without a menu to show it in,
// the request is waited for here (its completion runs in the wait).
void WaitForEncode(void* menu) {
  if (g_services.VelkoMenu_RunWaitDialog) g_services.VelkoMenu_RunWaitDialog(menu, REPLAY_TEXT_WAITING, &Replay_IsSnapshotIdle);
  else Util_GetGlobalAsyncThread()->WaitForRequest(Gfx_GetTextureExportRequest()->ticket);
}

void Show(void* menu, uint32_t text_id) {
  if (g_services.VelkoMenu_ShowMessage) g_services.VelkoMenu_ShowMessage(menu, text_id);
}

// Writes the low byte first whatever the host's byte order, so the stored layout is fixed; Get16
// and Get32 are the matching readers.
void Put16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get16(const uint8_t* at) { return at[0] | at[1] << 8; }
// The top byte is widened to unsigned before the shift, since a value of 128 or more would
// otherwise move into the sign bit of an int.
uint32_t Get32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24; }

// The main table's rows (0 where a row is empty), the five reel-maker texts
// and the three constants. Made-up ids of the default text set (odd, as
// the text tables keep them).
constexpr uint32_t kMainRows[REPLAY_MENU_TEXT_COUNT] = {
    0x5b1e0c01, 0x5b1e0c03, 0, 0, 0, 0x5b1e0c0b, 0x5b1e0c0d, 0x5b1e0c0f, 0x5b1e0c11,
    0x5b1e0c13, 0x5b1e0c15, 0x5b1e0c17, 0x5b1e0c19, 0x5b1e0c1b, 0x5b1e0c1d, 0x5b1e0c1f, 0x5b1e0c21, 0x5b1e0c23,
    0x5b1e0c25, 0, 0, 0x5b1e0c2b, 0x5b1e0c2d, 0, 0, 0x5b1e0c33, 0x5b1e0c35,
    0x5b1e0c37, 0x5b1e0c39, 0x5b1e0c3b, 0x5b1e0c3d, 0x5b1e0c3f, 0x5b1e0c41, 0x5b1e0c43, 0x5b1e0c45, 0x5b1e0c47,
    0, 0, 0, 0, 0, 0, 0, 0, 0,
};
struct PICK {
  int32_t entry;
  uint32_t id;
};
constexpr PICK kReelTexts[] = {{2, 0x7a3c5e05}, {19, 0x7a3c5e27}, {20, 0x7a3c5e29}, {41, 0x7a3c5e53}, {42, 0x7a3c5e55}};
constexpr PICK kConstants[] = {{36, 0x3e6d9a49}, {43, 0x3e6d9a57}, {44, 0x3e6d9a59}};

}  // namespace snapshots_local

namespace SNL = snapshots_local;

void Replay_SetSnapshotServices(const REPLAY_SNAPSHOT_SERVICES* services) {
  SNL::g_services = services ? *services : REPLAY_SNAPSHOT_SERVICES{};
}

const REPLAY_SNAPSHOT_SERVICES& Replay_GetSnapshotServices() { return SNL::g_services; }

uint32_t Replay_GetSnapshotBufferSize() { return REPLAY_SNAPSHOT_BUFFER_BYTES; }

// Asks the possible owners in order, and the first non-null buffer wins; the screen's own buffer
// is the last resort. The result is null if no owner has one and the snapshot screen has not been
// entered.
void* Replay_GetSnapshotBuffer() {
  const auto& s = SNL::g_services;
  for (void* (*owner)() : {s.ReelMaker_GetBusySnapshotBuffer, s.Replay_GetCaptureSnapshotBuffer,
                           s.Replay_GetInstantReplaySnapshotBuffer})
    if (owner)
      if (void* buffer = owner()) return buffer;
  return SNL::g_state.screen_buffer;
}

int32_t Replay_IsBackBufferBlockAligned() {
  uint32_t w = 0, h = 0;
  if (!SNL::g_services.Gfx_GetBackBufferSize || !SNL::g_services.Gfx_GetBackBufferSize(&w, &h)) return 0;
  // Both sides must be non-zero multiples of 8: 1920 x 1080 passes, while 1366 x 768 fails because
  // 1366 leaves 6.
  return w && h && w % 8 == 0 && h % 8 == 0;
}

// Has the form of a poll callback, and WaitForEncode hands it to the wait dialog, which can close
// once it answers 1.
int32_t Replay_IsSnapshotIdle() { return SNL::g_state.busy ? 0 : 1; }
void Replay_ClearSnapshotBusy() { SNL::g_state.busy = 0; }

// Lays out header, DXT1 data, footer and owner words at fixed places in the buffer, which must be
// REPLAY_SNAPSHOT_BUFFER_BYTES long. It blocks until the encode is over and returns 1 on success,
// unlike Replay_LoadSnapshot.
int32_t Replay_StoreSnapshot(void* buffer, GFX_TEXTURE* picture) {
  if (!buffer || !picture) return 0;
  const uint32_t w = picture->width, h = picture->height;
  if (!w || !h || SNL::Dxt1Bytes(w, h) > REPLAY_SNAPSHOT_DXT1_BYTES) return 0;
  auto* b = static_cast<uint8_t*>(buffer);
  uint8_t* header = b + REPLAY_SNAPSHOT_HEADER_AT;
  // An 18-byte header in TGA form. Width and height at 12 and 14 are the fields
  // Replay_LoadSnapshot reads back; the data behind it is DXT1 blocks.
  std::memset(header, 0, 18);
  header[2] = 2;
  SNL::Put16(header + 12, w);
  SNL::Put16(header + 14, h);
  header[16] = 32, header[17] = 8;
  // Raised before the submit because the completion may run at once; setting it afterwards could
  // leave it raised with nothing to clear it.
  SNL::g_state.busy = 1;
  if (!Gfx_SubmitDxt1Export(picture, b + REPLAY_SNAPSHOT_DATA_AT, nullptr, &SNL::OnEncoded)) {
    SNL::g_state.busy = 0;
    return 0;
  }
  SNL::WaitForEncode(nullptr);
  std::memcpy(b + REPLAY_SNAPSHOT_FOOTER_AT, SNL::kFooter, sizeof SNL::kFooter);
  uint32_t words[2] = {};
  if (SNL::g_services.League_GetSnapshotOwnerWords) SNL::g_services.League_GetSnapshotOwnerWords(words);
  SNL::Put32(b + REPLAY_SNAPSHOT_OWNER_AT, words[0]);
  SNL::Put32(b + REPLAY_SNAPSHOT_OWNER_AT + 4, words[1]);
  Replay_MarkSnapshotTelemetry(0, 1, 0);
  return 1;
}

// Returns 0 on success and 1 on failure. The footer and size are checked before the old texture is
// released, so a rejected buffer leaves the current snapshot showing; a failed allocation or
// texture creation after that point leaves none.
int32_t Replay_LoadSnapshot(const void* buffer) {
  if (!buffer) return 1;
  const auto* b = static_cast<const uint8_t*>(buffer);
  const uint32_t w = SNL::Get16(b + REPLAY_SNAPSHOT_HEADER_AT + 12), h = SNL::Get16(b + REPLAY_SNAPSHOT_HEADER_AT + 14);
  if (std::memcmp(b + REPLAY_SNAPSHOT_FOOTER_AT, SNL::kFooter, sizeof SNL::kFooter) != 0) return 1;
  // Sizes come from the save: a picture over the budget is not made.
  const uint32_t bytes = SNL::Dxt1Bytes(w, h);
  if (!w || !h || bytes > REPLAY_SNAPSHOT_DXT1_BYTES) return 1;
  Replay_ReleaseSnapshotTexture();
  auto* memory = static_cast<uint8_t*>(Window_AllocPages(bytes, 1));
  if (!memory) return 1;
  // The texture gets its own copy of the pixels, so the caller's buffer may be reused or freed
  // after the call.
  std::memcpy(memory, b + REPLAY_SNAPSHOT_DATA_AT, bytes);
  if (Gfx_CreateTexture(&SNL::g_state.texture, SNL::kDxt1, w, h, 1, 1, 1, memory, 1, 0, nullptr, 0) != 1) {
    Window_FreePages(memory, bytes);
    return 1;
  }
  SNL::g_state.texture_memory = memory;
  SNL::g_state.texture_bytes = bytes;
  SNL::g_state.texture_made = 1;
  SNL::g_state.owner_words[0] = SNL::Get32(b + REPLAY_SNAPSHOT_OWNER_AT);
  SNL::g_state.owner_words[1] = SNL::Get32(b + REPLAY_SNAPSHOT_OWNER_AT + 4);
  return 0;
}

GFX_TEXTURE* Replay_GetSnapshotTexture() { return SNL::g_state.texture_made ? &SNL::g_state.texture : nullptr; }

void Replay_GetSnapshotOwnerWords(uint32_t words[2]) {
  words[0] = SNL::g_state.owner_words[0];
  words[1] = SNL::g_state.owner_words[1];
}

// Does nothing when no texture is loaded, so repeated calls are harmless. The texture goes before
// the pages it was built over; the owner words are kept.
void Replay_ReleaseSnapshotTexture() {
  if (!SNL::g_state.texture_made) return;
  Gfx_ReleaseTexture(&SNL::g_state.texture);
  Window_FreePages(SNL::g_state.texture_memory, SNL::g_state.texture_bytes);
  SNL::g_state.texture_memory = nullptr;
  SNL::g_state.texture_bytes = 0;
  SNL::g_state.texture_made = 0;
  SNL::g_state.texture = {};
}

// Uses the first of desktop, pictures and documents that resolves and converts. A path too long
// for the output fails at once without trying the next folder, and the output holds a usable
// string only when 1 is returned.
int32_t Replay_BuildPicturePath(const char16_t* name, char16_t* output, uint32_t capacity) {
  if (!name || !output || !capacity) return 0;
  char folder[PLATFORM_PATH_CAPACITY];
  for (int32_t kind : {PLATFORM_USER_DESKTOP, PLATFORM_USER_PICTURES, PLATFORM_USER_DOCUMENTS}) {
    if (!PlatformFile_GetUserDirectory(kind, folder, sizeof folder)) continue;
    char16_t wide[PLATFORM_PATH_CAPACITY];
    const int32_t n = PlatformFile_Utf8ToWide(folder, wide, PLATFORM_PATH_CAPACITY);
    if (n < 0) continue;
    uint32_t at = 0;
    const auto append = [&](const char16_t* t) {
      for (; *t; ++t) {
        // Keeps one unit free for the terminator: a capacity of 4 accepts three characters.
        if (at + 1 >= capacity) return false;
        output[at++] = *t;
      }
      return true;
    };
    if (!append(wide) || !append(u"/") || !append(name)) return 0;
    output[at] = 0;
    return 1;
  }
  return 0;
}

int32_t Replay_SavePictureFile(const void* data, uint32_t length) {
  if (!data || !PlatformWindow_HasInputFocus()) return 0;
  PLATFORM_SYSTEMTIME now{};
  Platform_GetLocalTime(&now);
  char narrow[64];
  // Two digits per field with leading zeros give a fixed-length stamp, so names sort by time
  // within a century; second 7 is written as 07.
  std::snprintf(narrow, sizeof narrow, "%s_%02d%02d%02d%02d%02d%02d.jpg", "KAV ZQ12", now.year % 100, now.month,
                now.day, now.hour, now.minute, now.second);
  char16_t name[64], path[PLATFORM_PATH_CAPACITY];
  if (PlatformFile_Utf8ToWide(narrow, name, 64) < 0 || !Replay_BuildPicturePath(name, path, PLATFORM_PATH_CAPACITY))
    return 0;
  // One UTF-16 unit needs at most three bytes in UTF-8, and a surrogate pair needs four for two
  // units, so three times the capacity is enough.
  char native[PLATFORM_PATH_CAPACITY * 3];
  if (PlatformFile_WideToUtf8(path, native, sizeof native) < 0) return 0;
  // A temporary file beside the target, renamed over it once whole.
  PLATFORM_FILE file = PlatformFile_OpenStaged(native, 0, nullptr);
  if (file == PLATFORM_FILE_NONE) return 0;
  uint32_t done = 0;
  // A short write counts as a failure, and the staged file is discarded so that no partial picture
  // appears under the final name.
  if (!PlatformFile_WriteAt(file, data, length, 0, &done, nullptr) || done != length) {
    PlatformFile_Discard(file);
    return 0;
  }
  return PlatformFile_Close(file, nullptr);
}

// Encodes into the shared snapshot buffer, so a snapshot stored there is overwritten. The user is
// told the outcome only if the encode was submitted; the earlier exits return 0 without a message.
int32_t Replay_SavePictureToComputer(void* menu, GFX_TEXTURE* picture) {
  if (!Replay_IsExportReady() || !picture) return 0;
  auto* buffer = static_cast<uint8_t*>(Replay_GetSnapshotBuffer());
  if (!buffer) return 0;
  SNL::g_state.jpeg = {buffer, REPLAY_SNAPSHOT_BUFFER_BYTES, 0, 0};
  // Cleared first, so an encode that reports no size is taken as a failure below.
  SNL::g_state.jpeg_size = 0;
  SNL::g_state.busy = 1;
  if (!Gfx_SubmitJpegExport(picture, &SNL::g_state.jpeg, &SNL::g_state.jpeg_size, &SNL::OnEncoded)) {
    SNL::g_state.busy = 0;
    return 0;
  }
  SNL::WaitForEncode(menu);
  const int32_t saved = SNL::g_state.jpeg_size > 0 && !SNL::g_state.jpeg.failed &&
                        Replay_SavePictureFile(buffer, static_cast<uint32_t>(SNL::g_state.jpeg_size));
  SNL::Show(menu, saved ? REPLAY_TEXT_PICTURE_SAVED : REPLAY_TEXT_PICTURE_FAILED);
  Replay_MarkSnapshotTelemetry(0, 0, 1);
  return saved;
}

// Returns 1 while the export still runs and 0 once it is finished or no longer active. Finalize is
// driven from here, so the export needs this to be called repeatedly.
int32_t Replay_PollPhotoExport(void*) {
  HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
  if (!m || !m->active) return 0;
  return m->Finalize() ? 0 : 1;
}

// Runs a one-picture export from start to end. The source, mode and text are set before Start, and
// Stop follows at once since no more frames are coming. Returns 1 unless the export could not
// start or was cancelled.
int32_t Replay_ExportPhoto(void* menu, GFX_TEXTURE* picture, KZFILEHANDLE* file) {
  HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
  if (!m || !picture) return 0;
  m->source_texture = picture;
  m->mode = HIGHLIGHTEXPORT_MODE_PHOTO;
  m->SetText(u"RIRadadi Snapshot");
  m->Start(menu, file);
  if (!m->active) return 0;
  m->Stop(1);
  int32_t answer = 0;
  if (SNL::g_services.VelkoMenu_RunModalMessage) {
    answer = SNL::g_services.VelkoMenu_RunModalMessage(menu, Replay_GetMenuText(28), &Replay_PollPhotoExport);
  } else {
    while (Replay_PollPhotoExport(menu)) m->finished_event.Wait(1000);
  }
  if (answer == 1) {
    m->Abort();
    m->ShowResult();
    return 0;
  }
  return 1;
}

// Replay_CanExportMedia turned round, in the form Replay_AskMediaText takes as its callback.
int32_t Replay_CannotShare(void* menu) { return Replay_CanExportMedia(menu, 1, 1) ? 0 : 1; }

// Both texts are asked for before the export, so backing out costs no encoding. The media record
// is created only once the export has succeeded, and with ask at 0 neither the prompts nor the
// closing message appear.
int32_t Replay_SharePhoto(void* menu, GFX_TEXTURE* picture, uint32_t content_type, int32_t ask) {
  HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
  if (!Replay_IsExportReady() || !m || !Replay_CanExportMedia(menu, 1, 1)) return 0;
  char16_t title[91] = {}, description[257] = {};
  if (ask && (!Replay_AskMediaText(menu, title, 91, Replay_GetMenuText(19), &Replay_CannotShare) ||
              !Replay_AskMediaText(menu, description, 257, Replay_GetMenuText(20), &Replay_CannotShare))) {
    SNL::Show(menu, HIGHLIGHTEXPORT_TEXT_STOPPED);
    return 0;
  }
  if (!Replay_ExportPhoto(menu, picture, nullptr)) return 0;
  KZFILEHANDLE* record = Replay_CreateMediaRecord(menu, 0, 0, title, description);
  if (!record) {
    SNL::Show(menu, Replay_GetMenuText(37));
    return 0;
  }
  // Replaces the fixed text that Replay_ExportPhoto gave the manager with the user's description
  // before sharing.
  m->SetText(description);
  m->Share(record, 0, content_type);
  if (ask) SNL::Show(menu, Replay_GetMenuText(22));
  return 1;
}

void Replay_ShowSnapshotMenu(void* menu) {
  const int32_t can_share = Replay_CanExportMedia(menu, 1, 1) && Replay_IsBackBufferBlockAligned();
  uint32_t texts[3];
  int32_t results[3];
  int32_t count = 0;
  texts[count] = Replay_GetMenuText(18), results[count++] = 2;
  // The comma keeps both assignments under the if, and one count advances both arrays so that
  // texts and results stay paired. Without sharing, the dialog gets two rows instead of three.
  if (can_share) texts[count] = Replay_GetMenuText(23), results[count++] = 1;
  texts[count] = Replay_GetMenuText(12), results[count++] = 3;
  const int32_t result = SNL::g_services.VelkoMenu_OpenDialog
                             ? SNL::g_services.VelkoMenu_OpenDialog(menu, texts, results, count, can_share)
                             : -1;
  // Export rights are asked again after the dialog, since they may have changed while it was open.
  if (result == 0 && !Replay_CanExportMedia(menu, 0, 1)) {
    SNL::Show(menu, Replay_GetMenuText(43));
    return;
  }
  GFX_TEXTURE* snapshot = Replay_GetSnapshotTexture();
  switch (result) {
    case 0:
      Replay_SharePhoto(menu, snapshot, REPLAY_SNAPSHOT_CONTENT_TYPE, 1);
      break;
    case 1:
      Replay_SavePictureToComputer(menu, snapshot);
      break;
    case 3:
      if (SNL::g_services.VelkoMenu_PopMenu) SNL::g_services.VelkoMenu_PopMenu(menu);
      break;
    default:
      break;
  }
}

void Replay_EnterSnapshotScreen() {
  Replay_InitHighlightExport();
  // Entering again without leaving keeps the existing buffer rather than leaking it. A failed
  // allocation leaves it null, which Replay_SavePictureToComputer answers with 0.
  if (!SNL::g_state.screen_buffer)
    SNL::g_state.screen_buffer =
        static_cast<uint8_t*>(Util_AllocMemory(REPLAY_SNAPSHOT_BUFFER_BYTES, 16, SNL::kFileHash, __LINE__));
  Replay_MarkSnapshotTelemetry(1, 0, 0);
}

void Replay_LeaveSnapshotScreen() {
  if (SNL::g_state.screen_buffer) Main_GetMainHeap()->Free(SNL::g_state.screen_buffer, SNL::kFileHash, __LINE__);
  // Cleared so that Replay_GetSnapshotBuffer cannot hand out freed memory and the next entry
  // allocates again.
  SNL::g_state.screen_buffer = nullptr;
  Replay_ShutdownHighlightExport();
}

void Replay_MarkSnapshotTelemetry(int32_t opened, int32_t stored, int32_t saved) {
  if (SNL::g_services.Overlay_MarkSnapshotTelemetry) SNL::g_services.Overlay_MarkSnapshotTelemetry(opened, stored, saved);
}

void Replay_SetStringBufferText(KZSTRINGBUFFER* buffer, const char16_t* text) {
  if (!buffer) return;
  // Cleared before the text is looked at, so null or empty text leaves the buffer empty.
  buffer->Clear();
  uint32_t n = 0;
  while (text && text[n]) ++n;
  if (n) buffer->WriteWide(text, n);
}

// The sources are tried in a fixed order: services for the entries whose text varies, then the
// pick lists, then the main table. Entry 19 has a zero main row and gets its id from kReelTexts.
// Out-of-range entries and missing services give 0.
uint32_t Replay_GetMenuText(int32_t entry) {
  if (entry < 0 || entry >= REPLAY_MENU_TEXT_COUNT) return 0;
  if (entry == 3 || entry == 4 || entry == 23 || entry == 24)
    return SNL::g_services.Replay_GetCaptureKindText ? SNL::g_services.Replay_GetCaptureKindText(entry) : 0;
  if (entry >= 37 && entry <= 40)
    return SNL::g_services.PlayerCreate_GetMessageText ? SNL::g_services.PlayerCreate_GetMessageText(entry) : 0;
  for (const SNL::PICK& p : SNL::kReelTexts)
    if (p.entry == entry) return p.id;
  for (const SNL::PICK& p : SNL::kConstants)
    if (p.entry == entry) return p.id;
  return SNL::kMainRows[entry];
}

void Replay_InitSnapshotView() {
  // A screen view over the back buffer: the fixed eye and target are the
  // screen view's own, pixels with y down.
  Gfx_InitScreenView(&SNL::g_state.view, nullptr);
  SNL::g_state.view_made = 1;
}

void Replay_DrawSnapshotPreview() {
  GFX_TEXTURE* t = Replay_GetSnapshotTexture();
  if (!t) return;
  if (!SNL::g_state.view_made) Replay_InitSnapshotView();
  const GFX_DEVICE_VIEWPORT& v = SNL::g_state.view.device_viewport;
  // Leaves before the current view is touched, and keeps a zero height out of the division in
  // Replay_FitSnapshotPreview.
  if (v.width <= 0 || v.height <= 0) return;
  GFX_VIEW kept;
  // The caller's view is put back after the quad, or cleared if there was none, so later drawing
  // is unaffected.
  const int32_t had_view = Gfx_CopyCurrentView(&kept);
  Gfx_SetView(&SNL::g_state.view);
  float c[4];
  Replay_FitSnapshotPreview(static_cast<float>(v.width), static_cast<float>(v.height), t->width, t->height, c);
  Gfx_DrawTextureQuad(c[0], c[1], t, c[2] - c[0], c[3] - c[1]);
  Gfx_SetView(had_view ? &kept : nullptr);
}

// Centres the largest box of the texture's aspect within 90 percent of the view, as left, top,
// right, bottom. A 1024 x 1024 texture in 1920 x 1080 starts from 1728 x 972, becomes 972 x 972
// and gives 474, 54, 1446, 1026. A texture with no size gets the full 90 percent box.
void Replay_FitSnapshotPreview(float view_width, float view_height, float texture_width, float texture_height,
                               float corners[4]) {
  float w = view_width * 0.9f, h = view_height * 0.9f;
  if (texture_width > 0.0f && texture_height > 0.0f) {
    const float aspect = texture_width / texture_height;
    // A texture wider than the view is limited by width, otherwise by height: in that same view,
    // 2048 x 512 has aspect 4 and becomes 1728 x 432.
    if (aspect > view_width / view_height) h = w / aspect;
    else w = h * aspect;
  }
  corners[0] = (view_width - w) * 0.5f;
  corners[1] = (view_height - h) * 0.5f;
  corners[2] = corners[0] + w;
  corners[3] = corners[1] + h;
}
