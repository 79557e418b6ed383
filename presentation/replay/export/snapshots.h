// Still pictures of the game: saved as a JPEG file in the user's own
// folders, shared as a quality-90 photo through the exporter, or stored as
// a DXT1 snapshot inside a save to be shown again. Each owner of pictures
// keeps one snapshot buffer; the snapshot screen has its own and brings the
// exporter up while it is shown. The encodes run on the global request
// thread while the main thread waits in a modal dialog polling the busy
// flag. Main thread only.
#pragma once
#include <cstdint>

#include "render/resource/texture.h"

class KZFILEHANDLE;
class KZSTRINGBUFFER;

constexpr uint32_t REPLAY_SNAPSHOT_BUFFER_BYTES = 460864;
constexpr uint32_t REPLAY_SNAPSHOT_DXT1_BYTES = 460800;
constexpr uint32_t REPLAY_SNAPSHOT_HEADER_AT = 8, REPLAY_SNAPSHOT_DATA_AT = 26;
constexpr uint32_t REPLAY_SNAPSHOT_FOOTER_AT = 460826, REPLAY_SNAPSHOT_OWNER_AT = 460852;
constexpr uint32_t REPLAY_SNAPSHOT_CONTENT_TYPE = 0x095358d2;
constexpr uint32_t REPLAY_TEXT_WAITING = 0x5e4dc5c3, REPLAY_TEXT_PICTURE_SAVED = 0xefc4e81f,
                   REPLAY_TEXT_PICTURE_FAILED = 0x6ede9d6d;
constexpr int32_t REPLAY_MENU_TEXT_COUNT = 45;

// What the pictures ask of the owners above them, the menus and the
// league (empty entries: no owner, no dialog, zero words).
struct REPLAY_SNAPSHOT_SERVICES {
  // The owners' buffers in the order they are asked; null when that owner
  // is not the active one.
  void* (*ReelMaker_GetBusySnapshotBuffer)() = nullptr;
  void* (*Replay_GetCaptureSnapshotBuffer)() = nullptr;
  void* (*Replay_GetInstantReplaySnapshotBuffer)() = nullptr;
  // Shows the waiting dialog until done() answers 1.
  void (*VelkoMenu_RunWaitDialog)(void* menu, uint32_t text_id, int32_t (*done)()) = nullptr;
  void (*VelkoMenu_ShowMessage)(void* menu, uint32_t text_id) = nullptr;
  // A modal message whose per-frame callback answers 0 to close it; the
  // box's answer (1 when the user closed it first).
  int32_t (*VelkoMenu_RunModalMessage)(void* menu, uint32_t text_id, int32_t (*poll)(void* menu)) = nullptr;
  // A choice list (text ids and results); the chosen result, -1 for none.
  int32_t (*VelkoMenu_OpenDialog)(void* menu, const uint32_t* texts, const int32_t* results, int32_t count,
                                  int32_t layout) = nullptr;
  void (*VelkoMenu_PopMenu)(void* menu) = nullptr;
  void (*League_GetSnapshotOwnerWords)(uint32_t words[2]) = nullptr;
  int32_t (*Gfx_GetBackBufferSize)(uint32_t* width, uint32_t* height) = nullptr;
  // Sets the three snapshot bits of the presentation telemetry.
  void (*Overlay_MarkSnapshotTelemetry)(int32_t opened, int32_t stored, int32_t saved) = nullptr;
  uint32_t (*Replay_GetCaptureKindText)(int32_t kind) = nullptr;
  uint32_t (*PlayerCreate_GetMessageText)(int32_t number) = nullptr;
  uint32_t (*GameText_GetTextId)(const char* key) = nullptr;
};
void Replay_SetSnapshotServices(const REPLAY_SNAPSHOT_SERVICES* services);
const REPLAY_SNAPSHOT_SERVICES& Replay_GetSnapshotServices();

uint32_t Replay_GetSnapshotBufferSize();
void* Replay_GetSnapshotBuffer();
int32_t Replay_IsBackBufferBlockAligned();
// Stores the picture as DXT1 into the buffer (the header, the blocks, the
// footer and the owner words); 0 for a picture over the DXT1 budget or a
// request the queue refused.
int32_t Replay_StoreSnapshot(void* buffer, GFX_TEXTURE* picture);
int32_t Replay_IsSnapshotIdle();
void Replay_ClearSnapshotBusy();
// The stored snapshot as the loaded texture; non-zero (nothing created)
// for a buffer whose sizes, footer or DXT1 size do not hold.
int32_t Replay_LoadSnapshot(const void* buffer);
GFX_TEXTURE* Replay_GetSnapshotTexture();
void Replay_GetSnapshotOwnerWords(uint32_t words[2]);
void Replay_ReleaseSnapshotTexture();

int32_t Replay_SavePictureToComputer(void* menu, GFX_TEXTURE* picture);
// Writes the picture file "KAV ZQ12_<stamp>.jpg" into the first user folder
// that answers (Desktop, Pictures, Documents), through a temporary file in
// that folder renamed over the target; 0 when the game window is not in
// front, no folder answers or the write fails.
int32_t Replay_SavePictureFile(const void* data, uint32_t length);
int32_t Replay_BuildPicturePath(const char16_t* name, char16_t* output, uint32_t capacity);

int32_t Replay_ExportPhoto(void* menu, GFX_TEXTURE* picture, KZFILEHANDLE* file);
int32_t Replay_PollPhotoExport(void* menu);
int32_t Replay_SharePhoto(void* menu, GFX_TEXTURE* picture, uint32_t content_type, int32_t ask);
int32_t Replay_CannotShare(void* menu);
void Replay_ShowSnapshotMenu(void* menu);
void Replay_EnterSnapshotScreen();
void Replay_LeaveSnapshotScreen();
void Replay_MarkSnapshotTelemetry(int32_t opened, int32_t stored, int32_t saved);
void Replay_SetStringBufferText(KZSTRINGBUFFER* buffer, const char16_t* text);
// The text id of entry 0..44 of the replay menu texts; 0 outside.
uint32_t Replay_GetMenuText(int32_t entry);
// The preview's screen view over the back buffer.
void Replay_InitSnapshotView();
// The loaded snapshot through the preview view, fitted into 90 % of it
// with its aspect kept; the view in force before is put back.
void Replay_DrawSnapshotPreview();
// The fitted quad of the preview: the texture's aspect kept in 90 % of a
// view of width x height, centred; corners x0, y0, x1, y1.
void Replay_FitSnapshotPreview(float view_width, float view_height, float texture_width, float texture_height,
                               float corners[4]);
