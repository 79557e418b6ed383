/*
 * Hands out numbered temporary file names, turns the newest one into a claimed slot with its open
 * file and upload block, and deletes the file when that slot is released. One global store holds
 * the slots, the counter and the current name, so a name must be made and its file written before
 * a record is created from it. The online client, keyboard and message boxes are reached through a
 * table of function pointers, whose empty entries mostly count as a refusal. The text entry and
 * the export checks ask the same slot and privilege questions.
 */
#include "presentation/replay/export/media_store.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/file/file_system.h"

namespace media_store_local {

constexpr uint32_t kTmpDeviceHash = 0x61DEDD9C;  // "TMP:"

struct STORE {
  uint32_t counter = 0;
  char16_t current_name[REPLAY_MEDIA_NAME_CHARS] = {};
  REPLAY_MEDIA_SLOT slots[REPLAY_MEDIA_SLOTS];
};
STORE g_store;
REPLAY_MEDIA_SERVICES g_services;

constexpr char16_t kAllowed[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._ '()[]-!?#$%,\":;/@+";
// 62 letters and digits plus 21 other characters; the subtraction drops the terminator.
static_assert(sizeof kAllowed / sizeof kAllowed[0] - 1 == 83, "83 characters a media text may hold");

// The list points into its own block, so a block copied elsewhere would still refer to this one.
// The data bytes stay as they were; only the cursor goes back to their start.
void ResetUpload(REPLAY_MEDIA_UPLOAD_BLOCK& b) {
  b.word = 0;
  std::memset(b.header, 0, sizeof b.header);
  b.list = {0, REPLAY_MEDIA_UPLOAD_FIELDS, b.header, b.data, &b.list, b.data};
}

// Matches by address: only the pointer Replay_CreateMediaRecord returned finds its slot, not a
// copy of the handle.
REPLAY_MEDIA_SLOT* SlotOf(const KZFILEHANDLE* file) {
  for (REPLAY_MEDIA_SLOT& slot : g_store.slots)
    if (&slot.file == file) return &slot;
  return nullptr;
}

// Claims nothing, so the answer can be out of date by the time a record is created.
int32_t HasFreeSlot() {
  for (const REPLAY_MEDIA_SLOT& slot : g_store.slots)
    if (!slot.in_use && slot.file.mode == KZFILEHANDLE_MODE_CLOSED) return 1;
  return 0;
}

int32_t SignedIn() { return g_services.Online_IsSignedIn && g_services.Online_IsSignedIn(); }
int32_t MayShare(void* menu) {
  return SignedIn() && g_services.Online_UserHoldsPrivilege &&
         g_services.Online_UserHoldsPrivilege(menu, REPLAY_USER_CONTENT_PRIVILEGE);
}

// An empty text counts as only spaces too.
int32_t OnlySpaces(const char16_t* text) {
  for (; *text; ++text)
    if (*text != u' ') return 0;
  return 1;
}

void Show(void* menu, int32_t number) {
  if (g_services.VelkoMenu_ShowMessage && g_services.PlayerCreate_GetMessageText)
    g_services.VelkoMenu_ShowMessage(menu, g_services.PlayerCreate_GetMessageText(number));
}

}  // namespace media_store_local

namespace MSL = media_store_local;

void Replay_SetMediaServices(const REPLAY_MEDIA_SERVICES* services) {
  MSL::g_services = services ? *services : REPLAY_MEDIA_SERVICES{};
}

const REPLAY_MEDIA_SERVICES& Replay_GetMediaServices() { return MSL::g_services; }

void Replay_ResetMediaStore() {
  for (REPLAY_MEDIA_SLOT& slot : MSL::g_store.slots) {
    slot.file.Close();
    slot.file.~KZFILEHANDLE();
    // Builds a fresh handle in place, so the slot's address stays the same.
    new (&slot.file) KZFILEHANDLE();
    slot.in_use = 0;
    slot.result = 0;
    std::memset(slot.name, 0, sizeof slot.name);
    MSL::ResetUpload(slot.upload);
  }
  MSL::g_store.counter = 0;
  std::memset(MSL::g_store.current_name, 0, sizeof MSL::g_store.current_name);
}

const char16_t* Replay_NextMediaName() {
  char narrow[REPLAY_MEDIA_NAME_CHARS];
  // Counter 7 gives "TMP:ExportableMedia00007". Five digits are a minimum: the largest counter has
  // ten, making 29 characters, which still fit the 32 with the terminator.
  std::snprintf(narrow, sizeof narrow, "TMP:ExportableMedia%05u", MSL::g_store.counter);
  uint32_t i = 0;
  for (; narrow[i] && i + 1 < REPLAY_MEDIA_NAME_CHARS; ++i) MSL::g_store.current_name[i] = narrow[i];
  MSL::g_store.current_name[i] = 0;
  ++MSL::g_store.counter;
  // The store's own buffer, overwritten by the next call.
  return MSL::g_store.current_name;
}

const char16_t* Replay_GetCurrentMediaName() { return MSL::g_store.current_name; }

KZFILEHANDLE* Replay_CreateMediaRecord(void* menu, uint32_t team1, uint32_t team2, const char16_t* title,
                                       const char16_t* description) {
  for (REPLAY_MEDIA_SLOT& slot : MSL::g_store.slots) {
    if (slot.in_use) continue;
    // A slot whose file is still open is someone's: it stays claimed.
    if (slot.file.mode != KZFILEHANDLE_MODE_CLOSED) {
      slot.in_use = 1;
      continue;
    }
    slot.in_use = 1;
    if (!File_GetFileSystem().OpenForRead(&slot.file, MSL::g_store.current_name)) {
      slot.file.Close();
      MSL::ResetUpload(slot.upload);
      slot.in_use = 0;
      return nullptr;
    }
    // The slot keeps its own copy because the current name moves on while this record is still
    // uploading.
    std::memcpy(slot.name, MSL::g_store.current_name, sizeof slot.name);
    MSL::ResetUpload(slot.upload);
    if (MSL::g_services.Online_FillUploadBlock)
      MSL::g_services.Online_FillUploadBlock(&slot.upload, menu, team1, team2, title, description);
    return &slot.file;
  }
  return nullptr;
}

int32_t Replay_ReleaseMediaRecord(KZFILEHANDLE* file, int32_t result) {
  if (!file) return 1;
  REPLAY_MEDIA_SLOT* slot = MSL::SlotOf(file);
  if (!slot) return 1;
  file->Close();
  slot->result = result;
  // Deletes by the slot's name, after the handle on it is closed.
  File_GetFileSystem().DeleteFile(slot->name);
  if (slot->file.mode != KZFILEHANDLE_MODE_CLOSED) slot->file.Close();
  MSL::ResetUpload(slot->upload);
  slot->in_use = 0;
  return 1;
}

int32_t Replay_SetMediaResult(KZFILEHANDLE* file, int32_t result) { return Replay_ReleaseMediaRecord(file, result); }

REPLAY_MEDIA_UPLOAD_BLOCK* Replay_GetMediaUploadBlock(KZFILEHANDLE* file) {
  REPLAY_MEDIA_SLOT* slot = MSL::SlotOf(file);
  return slot ? &slot->upload : nullptr;
}

int32_t Replay_CanExportMedia(void* menu, int32_t check_storage, int32_t check_online) {
  if (!MSL::HasFreeSlot()) return 0;
  if (check_storage) {
    KZFILEDEVICE* tmp = File_GetFileSystem().FindDevice(MSL::kTmpDeviceHash);
    if (!tmp || !tmp->IsDevicePresent() || !tmp->IsMediaPresent()) return 0;
  }
  if (!check_online) return 1;
  return MSL::MayShare(menu);
}

int32_t Replay_CanShareMedia(void* menu) { return Replay_CanExportMedia(menu, 0, 1); }

const char16_t* Replay_GetMediaTextCharacters() { return MSL::kAllowed; }

int32_t Replay_AskMediaText(void* menu, char16_t* buffer, uint32_t capacity, uint32_t prompt_text_id,
                            int32_t (*check)(void* menu)) {
  // Asked again after each keyboard or text check, since the slot or the sign-in may be gone by
  // then.
  const auto can_go_on = [menu] { return MSL::HasFreeSlot() && MSL::MayShare(menu); };
  if (!buffer || !capacity || !can_go_on() || !MSL::g_services.GameText_RunKeyboard) return 0;
  for (;;) {
    const int32_t answer =
        MSL::g_services.GameText_RunKeyboard(menu, buffer, capacity, prompt_text_id, MSL::kAllowed, check);
    if (answer == 2 || !can_go_on()) return 0;
    // Guarantees an end for the scan below, whatever the keyboard wrote.
    buffer[capacity - 1] = 0;
    if (MSL::OnlySpaces(buffer)) {
      MSL::Show(menu, 39);
      continue;
    }
    const int32_t accepted =
        MSL::g_services.PlayerCreate_CheckText && MSL::g_services.PlayerCreate_CheckText(menu, buffer);
    if (!can_go_on()) return 0;
    if (!accepted) MSL::Show(menu, 38);
    // Any other answer runs the keyboard again with the text still in the buffer.
    if (answer == 1 && accepted) return 1;
  }
}
