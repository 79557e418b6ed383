// Showing the pressbook: the page renderer with its slow drift, the
// caption text handler, the page sources (a saved pressbook or the live
// replay store), the choice of the best pages and the fix-up of a loaded
// pressbook block. The replay store, the views and the frame draw are
// handed in through PRESSBOOK_VIEW_SERVICES; a null entry answers none.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"

struct GFX_VIEW;
struct MENU_PROCESS;

// A saved pressbook block: a header whose references at 16 and 24 are
// self-relative in a save, the entry count at 32, 160-byte entries from 48.
constexpr uint32_t PRESSBOOK_SAVE_COUNT_OFFSET = 32;
constexpr uint32_t PRESSBOOK_SAVE_ENTRIES_OFFSET = 48;
constexpr uint32_t PRESSBOOK_WORK_BUFFER_SIZE = 0x400000;
// The in-game fetcher's memory: the store's current piece and this much more.
constexpr uint32_t PRESSBOOK_IN_GAME_ROOM = 131160;

struct PRESSBOOK_SAVE_ENTRY {
  PHOTO_RECORD record;
  uint32_t pad144;
  int32_t data_size;       // +148
  KZPTR32<uint8_t> data;   // +152: self-relative in a save
  uint32_t pad156;
};
static_assert(sizeof(PRESSBOOK_SAVE_ENTRY) == 160, "saved pressbook entry");

struct PRESSBOOK_VIEW_SERVICES {
  // The engine switch the renderer turns on while in use.
  int32_t (*Gfx_GetPressbookSwitch)() = nullptr;
  void (*Gfx_SetPressbookSwitch)(int32_t on) = nullptr;
  void* (*Gfx_ObtainPressbookResource)() = nullptr;
  void (*Gfx_PreparePressbookResource)(void* resource) = nullptr;
  void (*Gfx_ReleasePressbookResource)(void* resource) = nullptr;
  void (*Gfx_ApplyPressbookSetup)() = nullptr;
  // The time of an elapsed-time stamp within the clip, and the seek.
  float (*Replay_GetClipTimeOfStamp)(void* clip, float stamp) = nullptr;
  void (*Replay_SeekClip)(void* clip, float time) = nullptr;
  void (*Replay_UpdateClip)(void* clip, float dt) = nullptr;
  void (*Gfx_CopyCurrentView)() = nullptr;
  void (*Gfx_RestoreView)() = nullptr;
  void (*Gfx_SetFocusDistance)(float distance) = nullptr;
  // Builds the view from the camera (display aspect) and makes it current;
  // the match draw is prepared for it between the two.
  void (*Gfx_BuildCameraView)(const float position[4], const float focus[4], const float up[4],
                              float field_of_view) = nullptr;
  void (*Main_PrepareMatchDraw)() = nullptr;
  void (*Gfx_SetView)() = nullptr;
  int32_t (*Presentation_IsHistoricLookOn)() = nullptr;
  void (*Presentation_UpdateHistoricLook)() = nullptr;
  void (*Gfx_ReapplyScreenLook)() = nullptr;
  void (*Presentation_DrawReplayFrame)(void* clip) = nullptr;
  float (*Display_GetAspect)() = nullptr;
  // The live replay store.
  void (*Replay_HoldCapture)(int32_t reason) = nullptr;
  void (*Replay_ReleaseCapture)(int32_t reason) = nullptr;
  int32_t (*Replay_OpenStore)() = nullptr;
  void (*Replay_CloseStore)() = nullptr;
  void (*Replay_ResetCurrentReel)() = nullptr;
  int32_t (*Replay_LoadPiece)(int32_t category, int32_t index, int32_t store_value) = nullptr;
  void* (*Replay_GetCurrentPiece)() = nullptr;
  int32_t (*Replay_GetCurrentPieceSize)() = nullptr;
  int32_t (*Replay_GetCategorySize)(int32_t category) = nullptr;
  int32_t (*Replay_IsStoreOpen)() = nullptr;
  int32_t (*Replay_IsStoreIdle)() = nullptr;
  int32_t (*Replay_IsStoreBusy)() = nullptr;
  // Prepares a clip target from a data block (time 0 to its end).
  void (*Replay_PrepareClip)(void* target, const void* data) = nullptr;
  // Prepares an entry's data block and links it to the store's current
  // piece; 0 when the block comes back empty.
  int32_t (*Replay_LinkPieceData)(void* data, int32_t size) = nullptr;
  // Re-links the store's current piece after the photo menu's renderer.
  void (*Replay_RelinkCurrentPiece)() = nullptr;
  // Sets the menu process's pressbook-closed word.
  void (*Menu_SetPressbookClosed)(MENU_PROCESS* process) = nullptr;
  // The pressbook block of the loaded save, if any.
  uint8_t* (*Replay_GetLoadedPressbook)() = nullptr;
};
PRESSBOOK_VIEW_SERVICES& Overlay_GetPressbookViewServices();

class PRESSBOOK_RENDER {
 public:
  virtual ~PRESSBOOK_RENDER();
  void Acquire();
  void Release();
  void ShowPage(const PHOTO_RECORD* page, void* clip);
  void ClearPage();
  void SetDrift(int32_t pan_direction, float pan_speed, float zoom_rate);
  void SetVisibility(int32_t value) { hidden = value == 0; }
  int32_t HasContent() const { return page && (clip || custom_argument); }
  void SetCustomDraw(void (*function)(void*), void* argument) {
    custom_function = function;
    custom_argument = argument;
  }
  void Update(float dt);
  void Draw();

  struct CAMERA {
    float position[4];
    float focus[4];
    float up[4];
    float field_of_view;
    float lens;
    float word_after;
    float clip_time;
  };
  int32_t acquired = 0;
  int32_t hidden = 0;
  const PHOTO_RECORD* page = nullptr;
  void* clip = nullptr;
  CAMERA camera = {};
  void* custom_argument = nullptr;
  void (*custom_function)(void*) = nullptr;
  int32_t drift_enabled = 0;
  int32_t pan_direction = 0;
  float pan_speed = 0.0f;
  float zoom_rate = 0.0f;

 private:
  void Clear();
};
constexpr int32_t PRESSBOOK_RENDERERS = 6;
// 0 the photo menu's, 1 the highlight reel's, 2 and 3 the viewer's pair,
// 4 the press conference's, 5 the franchise screens'.
PRESSBOOK_RENDER* Overlay_GetPressbookRenderer(int32_t index);
int32_t Overlay_GetPressbookRenderUsers();

// "PRESSBOOK_CAPTION": "ACTOR1", "ACTOR2" and "INFO" of the shown record.
class PRESSBOOK_CAPTION_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  PRESSBOOK_CAPTION_PARAMETER_HANDLER();
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
  const PHOTO_RECORD* context = nullptr;
  int32_t push_count = 0;
};
PRESSBOOK_CAPTION_PARAMETER_HANDLER* Overlay_GetPressbookCaptionHandler();
void Overlay_PushPressbookCaptions();
void Overlay_PopPressbookCaptions();

class PRESSBOOK_DATA_FETCHER {
 public:
  virtual ~PRESSBOOK_DATA_FETCHER() = default;
  virtual void Open() {}
  virtual void Close() {}
  virtual void Acquire() {}
  virtual void Release() {}
  virtual int32_t SelectPage(int32_t, int32_t) { return 0; }
  virtual void RenderPage(void*) {}
  virtual void* GetPageData() { return nullptr; }
  virtual int32_t GetPageDataSize() { return 0; }
  virtual int32_t GetLargestPageSize() { return 0; }
  virtual int32_t IsReady() { return 1; }
  virtual int32_t IsIdle() { return 1; }
  virtual int32_t IsBusy() { return 0; }
};

class PRESSBOOK_SAVE_FETCHER final : public PRESSBOOK_DATA_FETCHER {
 public:
  void Open() override;
  void Close() override;
  int32_t SelectPage(int32_t index, int32_t store_value) override;
  void RenderPage(void* target) override;
  void* GetPageData() override { return work; }
  int32_t GetPageDataSize() override { return static_cast<int32_t>(PRESSBOOK_WORK_BUFFER_SIZE); }
  int32_t GetLargestPageSize() override;
  // The current page's record, or null; any page's, or null past the last.
  const PHOTO_RECORD* CurrentPage() const { return Page(page); }
  const PHOTO_RECORD* Page(int32_t index) const;

  uint8_t* pressbook = nullptr;
  int32_t page = 0;
  uint8_t* work = nullptr;
};

class PRESSBOOK_IN_GAME_FETCHER final : public PRESSBOOK_DATA_FETCHER {
 public:
  void Acquire() override;
  void Release() override;
  int32_t SelectPage(int32_t index, int32_t store_value) override;
  void RenderPage(void* target) override;
  void* GetPageData() override;
  int32_t GetPageDataSize() override;
  int32_t GetLargestPageSize() override;
  int32_t IsReady() override;
  int32_t IsIdle() override;
  int32_t IsBusy() override;
};
// The loading service is idle: the wait predicate handed to the replay store.
int32_t Overlay_IsLoadingIdle();
PRESSBOOK_SAVE_FETCHER* Overlay_GetPressbookSaveFetcher();
PRESSBOOK_IN_GAME_FETCHER* Overlay_GetPressbookInGameFetcher();

// The photo menu (name hash 0xab34a80d): event 6 clears bit 4 of the top
// menu instance's flags, 7 draws the menu's renderer, 10 closes the photo
// menu (renderer, store piece, menu, capture hold, store). 1 when handled.
constexpr uint32_t PRESSBOOK_PHOTO_MENU_HASH = 0xab34a80du;
int32_t Overlay_HandlePressbookPhotoMenu(MENU_PROCESS* process, int32_t event);

// Writes up to the wanted count of page indices, ascending, into the
// 256-byte buffer; answers the count (also written to out_count).
int32_t Overlay_SelectBestPressbookPages(uint8_t* indices, int32_t wanted, int32_t* out_count);

// Checks a loaded pressbook block of the given size: the entry count, every
// entry and data block inside the block, every self-relative reference
// inside it. 1 when sound; 0 with the reason in the last error.
int32_t Overlay_CheckPressbookSave(const uint8_t* block, uint32_t size);
// Checks the whole block, then turns every self-relative reference into a
// window reference; a refused block is left as it was. 1 on success.
int32_t Overlay_FixupPressbookSave(uint8_t* block, uint32_t size);
const char* Overlay_GetPressbookSaveError();
// Loads each entry's piece into the store in order (the index from the
// list); stops at the first entry whose data block comes back empty.
// Answers the number of clips loaded.
int32_t Overlay_LoadPressbookClips(uint8_t* block, const int32_t* piece_indices);
