// Exportable media: every video or photo written for sharing lands in a
// temporary file "TMP:ExportableMedia%05d", then becomes one of at most
// eight records holding the open file, its name and the block the online
// client uploads with it; a record ends when its upload completes, and its
// file is deleted then. Also whether media can be exported and shared at
// all, and the text entry for a title. Main thread only.
#pragma once
#include <cstdint>

#include "engine/file/file_handle.h"

constexpr int32_t REPLAY_MEDIA_SLOTS = 8;
constexpr uint32_t REPLAY_MEDIA_NAME_CHARS = 32;
constexpr uint32_t REPLAY_MEDIA_UPLOAD_HEADER_BYTES = 384, REPLAY_MEDIA_UPLOAD_DATA_BYTES = 0x4000;
constexpr uint32_t REPLAY_MEDIA_UPLOAD_FIELDS = 24;
constexpr uint32_t REPLAY_USER_CONTENT_PRIVILEGE = 0x96ae3e43;

// The field list the online client fills for an upload.
struct REPLAY_MEDIA_UPLOAD_BLOCK {
  uint32_t word;
  uint8_t header[REPLAY_MEDIA_UPLOAD_HEADER_BYTES];
  uint8_t data[REPLAY_MEDIA_UPLOAD_DATA_BYTES];
  struct {
    uint32_t used;
    uint32_t capacity;  // fields
    uint8_t* header;
    uint8_t* data;
    void* self;
    uint8_t* cursor;
  } list;
};

struct REPLAY_MEDIA_SLOT {
  int32_t in_use;
  char16_t name[REPLAY_MEDIA_NAME_CHARS];
  KZFILEHANDLE file;
  int32_t result;
  REPLAY_MEDIA_UPLOAD_BLOCK upload;
};

// Builds the slots' records and clears them (counter to 0).
void Replay_ResetMediaStore();
// "TMP:ExportableMedia%05d" with the counter (never wrapped, never cut),
// then the counter counts on.
const char16_t* Replay_NextMediaName();
const char16_t* Replay_GetCurrentMediaName();
// Claims a free slot and opens the current name for reading into it; the
// online client fills the upload block. Null when no slot is free or the
// file cannot be opened (the slot is freed again).
KZFILEHANDLE* Replay_CreateMediaRecord(void* menu, uint32_t team1, uint32_t team2, const char16_t* title,
                                       const char16_t* description);
// Closes the file, deletes it and frees its slot; 1 (also for a record of
// no slot, which changes nothing).
int32_t Replay_ReleaseMediaRecord(KZFILEHANDLE* file, int32_t result);
int32_t Replay_SetMediaResult(KZFILEHANDLE* file, int32_t result);
REPLAY_MEDIA_UPLOAD_BLOCK* Replay_GetMediaUploadBlock(KZFILEHANDLE* file);
int32_t Replay_CanExportMedia(void* menu, int32_t check_storage, int32_t check_online);
int32_t Replay_CanShareMedia(void* menu);
// The characters a media text may hold, in the keyboard's order.
const char16_t* Replay_GetMediaTextCharacters();

// What the store and its text entry ask of the online client, the
// keyboard, the online text check and the message boxes (the online area
// lies above this one); empty entries answer as no one signed in.
struct REPLAY_MEDIA_SERVICES {
  // The online service signed in (its state 2).
  int32_t (*Online_IsSignedIn)() = nullptr;
  // The user of the controller that made the menu's last selection is
  // signed in and holds the privilege.
  int32_t (*Online_UserHoldsPrivilege)(void* menu, uint32_t privilege) = nullptr;
  // Fills the upload block's field list from the menu's user, the teams,
  // the title and the description.
  void (*Online_FillUploadBlock)(REPLAY_MEDIA_UPLOAD_BLOCK* block, void* menu, uint32_t team1, uint32_t team2,
                                 const char16_t* title, const char16_t* description) = nullptr;
  // 1 accepted, 2 cancelled.
  int32_t (*GameText_RunKeyboard)(void* menu, char16_t* buffer, uint32_t capacity, uint32_t prompt_text_id,
                                  const char16_t* allowed, int32_t (*check)(void* menu)) = nullptr;
  void (*VelkoMenu_ShowMessage)(void* menu, uint32_t text_id) = nullptr;
  // 1 when the online text check accepts the text (the message of number
  // 40 shows while it waits).
  int32_t (*PlayerCreate_CheckText)(void* menu, const char16_t* text) = nullptr;
  uint32_t (*PlayerCreate_GetMessageText)(int32_t number) = nullptr;
};
void Replay_SetMediaServices(const REPLAY_MEDIA_SERVICES* services);
const REPLAY_MEDIA_SERVICES& Replay_GetMediaServices();
int32_t Replay_AskMediaText(void* menu, char16_t* buffer, uint32_t capacity, uint32_t prompt_text_id,
                            int32_t (*check)(void* menu));
