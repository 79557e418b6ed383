/*
 * Writes the queued automatic saves and queues new default ones. Main_RunAutosaves turns the dirty
 * marks into queue entries, copies the queue and hands each entry that may be written to
 * Main_AutosaveEntry. That finds the type's row in kRows, lets the row's writer fill a zeroed
 * image behind the header space, then stamps the header and writes the file. Main_StartAutosaveOf
 * and its numbered form only name a file in the registry and queue it, so the writing is left to a
 * later run. A writer that answers 0 leaves the file on the device untouched.
 */
#include "shell/save/autosave_run.h"

#include <cstring>

#include "audio/autosave/save_registry.h"
#include "engine/file/save_device.h"
#include "engine/input/controller_prompts.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/text/pipe.h"
#include "league/roster/roster_data.h"
#include "shell/save/save_load.h"
#include "shell/save/save_write.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/user_slots.h"

namespace autosave_run_local {

constexpr uint32_t kTag = "autosave_run.cpp"_kzhash;

// Raised by Main_RunAutosaves before the dirty marks are flushed and lowered on both ways out
// after that. Another early return in between must lower it too, or no later run would get past
// the first line.
int32_t running = 0;

using WRITER = int32_t (*)(int32_t type, int32_t slot, uint8_t* payload, uint32_t size);

const SAVE_SERVICES& S() { return Main_GetSaveServices(); }
// An unset service reads as mode 0, which matches none of the modes WriteLeague accepts, so no
// league file is written without it.
int32_t LeagueMode() { return S().league_mode ? S().league_mode() : 0; }
int32_t CareerFlag() { return S().career_flag ? S().career_flag() : 0; }

// The camera block follows the snapshot directly: with a snapshot of 1000 bytes and a camera block
// of 200 the payload needs 1200, and the camera starts at offset 1000. Without a snapshot the
// write is refused; without a camera part only the snapshot is stored.
int32_t WriteSettings(int32_t, int32_t, uint8_t* payload, uint32_t size) {
  const SAVE_SERVICES& s = S();
  const uint32_t snapshot = s.settings_snapshot_size ? s.settings_snapshot_size() : 0;
  const uint32_t camera = s.camera_settings_size ? s.camera_settings_size() : 0;
  if (!snapshot || !s.write_settings_snapshot || snapshot + camera > size) return 0;
  s.write_settings_snapshot(payload);
  if (camera && s.write_camera_settings) s.write_camera_settings(payload + snapshot);
  return 1;
}

int32_t WriteRoster(int32_t, int32_t, uint8_t* payload, uint32_t size) {
  const uint32_t n = RosterData_GetSaveSize();
  if (!n || n > size) return 0;
  RosterData_SaveTo(payload);
  return 1;
}

// The live roster blob as it is stored: self-relative. The saved form is a
// 4-byte count and the blob; written 4 bytes early, the count falls on the
// header's version word, which the stamp writes afterwards.
int32_t WriteLivingRoster(int32_t, int32_t, uint8_t* payload, uint32_t size) {
  // Main_AutosaveNow gets here without passing MayWrite, so the roster is tested here as well.
  if (!RosterData_GetInstalled() || !RosterData_IsLoaded()) return 0;
  const uint32_t n = RosterData_GetSaveSize();
  // With a save size of 5004, 4 bytes land in the header space and 5000 in the payload, hence the
  // comparison with n - 4. The payload must have header space in front of it, as
  // Main_AutosaveEntry arranges.
  if (n < 4 || n - 4 > size) return 0;
  RosterData_SaveTo(payload - 4);
  return 1;
}

// Mode 3 serves two types told apart by the career flag: with the flag set SAVE_TYPE_CAL writes
// and SAVE_TYPE_CAREER answers 0. An entry whose type does not fit the current mode is refused,
// which keeps the running league out of another kind's file.
int32_t WriteLeague(int32_t type, int32_t, uint8_t* payload, uint32_t size) {
  const int32_t mode = LeagueMode();
  bool match = false;
  switch (type) {
    case SAVE_TYPE_FRANCHISE:
    case SAVE_TYPE_ONLINE_FRANCHISE:
    case SAVE_TYPE_SEASON: match = mode == 1; break;
    case SAVE_TYPE_PLAYOFF: match = mode == 2; break;
    case SAVE_TYPE_CAREER: match = mode == 3 && !CareerFlag(); break;
    case SAVE_TYPE_CAL: match = mode == 3 && CareerFlag(); break;
    default: break;
  }
  const int32_t kind = Main_GetSaveType(type)->league_kind;
  const SAVE_SERVICES& s = S();
  if (!match || !s.write_league_save || !s.league_save_size) return 0;
  const uint32_t n = s.league_save_size(kind);
  // Main_WriteLeagueContent gets no size, so the room for summary and league together is tested
  // here: 200 and 9000 bytes need 9200.
  if (!n || n + Main_GetSaveSummaryBytes(type) > size) return 0;
  Main_WriteLeagueContent(kind, payload);
  return 1;
}

int32_t WriteProfile(int32_t, int32_t slot, uint8_t* payload, uint32_t size) {
  if (size < SAVE_PROFILE_BLOCK_SIZE + SAVE_USER_TABLE_SIZE) return 0;
  if (!VelkoMenu_GetUserSlot(slot) || !VelkoMenu_SaveUserSlotImage(payload, slot, 0)) return 0;
  if (S().write_user_table) S().write_user_table(payload + SAVE_PROFILE_BLOCK_SIZE);
  return 1;
}

int32_t WritePayload(int32_t type, int32_t, uint8_t* payload, uint32_t size) {
  const SAVE_SERVICES& s = S();
  const uint32_t n = s.payload_size ? s.payload_size(type) : 0;
  if (!n || n > size || !s.write_payload) return 0;
  s.write_payload(type, payload);
  return 1;
}

// Header only, or an empty file: nothing to fill.
int32_t WriteNothing(int32_t, int32_t, uint8_t*, uint32_t) { return 1; }

struct ROW {
  int32_t type;
  WRITER writer;
  // Read by Main_IsAutosaveRecorded alone; Main_AutosaveEntry writes a type whatever this says.
  int32_t recorded;
};

const ROW kRows[] = {
    {SAVE_TYPE_SETTINGS, WriteSettings, 1},        {SAVE_TYPE_ROSTER, WriteRoster, 1},
    {SAVE_TYPE_FRANCHISE, WriteLeague, 1},         {SAVE_TYPE_ONLINE_FRANCHISE, WriteLeague, 1},
    {SAVE_TYPE_SEASON, WriteLeague, 1},            {SAVE_TYPE_PLAYOFF, WriteLeague, 1},
    {SAVE_TYPE_CAREER, WriteLeague, 1},            {SAVE_TYPE_CAL, WriteLeague, 1},
    {SAVE_TYPE_PROFILE, WriteProfile, 0},          {SAVE_TYPE_SLIDERS, WritePayload, 1},
    {SAVE_TYPE_RECORDS, WriteNothing, 1},          {SAVE_TYPE_ONLINE_ROSTERS, WriteNothing, 1},
    {SAVE_TYPE_LEAGUE_TODAY, WritePayload, 1},     {SAVE_TYPE_LIVING_ROSTER, WriteLivingRoster, 1},
    {SAVE_TYPE_BILLBOARD, WriteNothing, 1},        {SAVE_TYPE_HOME, WritePayload, 1},
    {SAVE_TYPE_SHOWCASE, WritePayload, 1},
};

const ROW* FindRow(int32_t type) {
  for (const ROW& r : kRows)
    if (r.type == type) return &r;
  return nullptr;
}

// The main heap stands in only when there is no save heap, not when the save heap is full. The
// flag must reach Free unchanged, because a block has to go back to the heap it came from.
void* Alloc(uint32_t size, bool* from_save_heap) {
  KZHEAP2* save = Main_GetSaveHeap();
  *from_save_heap = save != nullptr;
  KZHEAPINTERFACE* heap = save ? static_cast<KZHEAPINTERFACE*>(save) : Main_GetMainHeap();
  return heap ? heap->Alloc(size, SAVE_IMAGE_ALIGN, 0, kTag, __LINE__) : nullptr;
}

void Free(void* block, bool from_save_heap) {
  if (!block) return;
  KZHEAPINTERFACE* heap = from_save_heap ? static_cast<KZHEAPINTERFACE*>(Main_GetSaveHeap()) : Main_GetMainHeap();
  if (heap) heap->Free(block, kTag, __LINE__);
}

// Counts whole blocks: 10000 free bytes at a block size of 4096 give 2. No device gives 0, so a
// new file that needs space is not started; a block size of 0 becomes 1 to keep the division
// defined.
uint64_t FreeBlocks() {
  KZSAVEGAMEDEVICE* d = Main_GetSaveManager().device;
  if (!d) return 0;
  uint64_t block = d->GetBlockSize();
  if (!block) block = 1;
  return d->GetFreeSpace() / block;
}

// Writes an image that is ready but for its header under the entry's name.
void WriteImage(int32_t type, const char16_t* name, uint8_t* image, uint32_t size) {
  // Stamped once the payload is complete. A size of 0 means an empty file with a null image, which
  // has no header to stamp.
  if (size) Main_StampSaveHeader(image, size);
  const SAVE_IMAGE piece{image, size};
  TEXT_VALUE saving;
  TEXT_VALUE::SetLocalized(&saving, SAVE_TEXT_AUTOSAVING);
  Main_WriteSave(type, name, &piece, &saving, 1, 1);
}

// Runs one write with the type's notice on screen and the registry's
// in-game state set to the type.
template <typename F>
void WithNotice(int32_t type, int32_t value, F&& write) {
  // The earlier state and notice are put back rather than cleared, so whatever was set before the
  // write is still there after it.
  const AUTOSAVE_INGAME_STATE before = Autosave_GetInGameSaveState();
  const uint32_t notice = VelkoMenu_GetNoticeText();
  VelkoMenu_SetNoticeText(Main_GetSaveNoticeText(type));
  Autosave_SetInGameSaveRunning(type, value, 1);
  write();
  Autosave_SetInGameSaveState(before);
  VelkoMenu_SetNoticeText(notice);
}

bool MayWrite(int32_t entry) {
  if (!Main_IsSaveEntryValid(entry)) return false;
  if (Main_GetSaveEntryType(entry) != SAVE_TYPE_LIVING_ROSTER) return true;
  return RosterData_GetInstalled() && RosterData_IsLoaded();
}

}  // namespace autosave_run_local

namespace ARL = autosave_run_local;

int32_t Main_IsAutosaveRecorded(int32_t type) {
  const ARL::ROW* r = ARL::FindRow(type);
  return r && r->recorded ? 1 : 0;
}

int32_t Main_HasAutosaveRow(int32_t type) { return ARL::FindRow(type) ? 1 : 0; }

void Main_AutosaveEntry(MENU_PROCESS* menu, int32_t entry) {
  const SAVE_ENTRY_INFO* e = Main_GetSaveEntryInfo(entry);
  if (!e || !e->file_name) return;
  const int32_t type = Main_GetSaveEntryType(entry);
  const ARL::ROW* row = ARL::FindRow(type);
  if (!row) return;
  SAVE_MANAGER& m = Main_GetSaveManager();
  if (menu) m.owner = menu;
  // The entry may change while the list is rebuilt: work on a copy.
  struct {
    int32_t slot, value;
    char16_t file_name[AUTOSAVE_NAME_CHARS];
  } copy = {e->owner_id, e->second_id, {}};
  // Copies the whole array and not just up to the terminator, so the registry's name must be
  // AUTOSAVE_NAME_CHARS units long.
  std::memcpy(copy.file_name, e->file_name, sizeof(copy.file_name));
  if (copy.value != -1) Main_SelectSaveDevice();
  const uint32_t size = Save_RoundSize(static_cast<uint32_t>(Main_GetSaveFileSize(type)));
  // Only a file not yet on the device is measured against the free space: one of 5 blocks with 4
  // free is skipped, while an existing file goes ahead.
  if (Main_FindSaveByName(copy.file_name) < 0 && Main_GetSaveBlocks(size) > ARL::FreeBlocks()) return;
  bool from_save_heap = false;
  uint8_t* image = size ? static_cast<uint8_t*>(ARL::Alloc(size, &from_save_heap)) : nullptr;
  if (size && !image) return;
  // Bytes that a writer does not fill, such as the rest up to the rounded size, are stored as 0
  // instead of old heap contents.
  if (image) std::memset(image, 0, size);
  const int32_t filled = size ? row->writer(type, copy.slot, image + SAVE_HEADER_SIZE, size - SAVE_HEADER_SIZE)
                              : row->writer(type, copy.slot, nullptr, 0);
  if (filled == 1) ARL::WriteImage(type, copy.file_name, image, size);
  ARL::Free(image, from_save_heap);
}

void Main_RunAutosaves(MENU_PROCESS* menu) {
  if (ARL::running) return;
  const SAVE_LOAD_SERVICES& ls = Main_GetLoadServices();
  // The queue and the dirty marks are still untouched here, so a later call picks them up.
  if (ls.menu_has_dialog && ls.menu_has_dialog(menu)) return;
  if (ls.template_loading && ls.template_loading()) return;
  ARL::running = 1;
  // The categories' dirty marks join the queue; the settings snapshot is
  // refreshed by the run's own write, not by the queueing.
  Main_SetSnapshotOnQueue(0);
  Main_FlushSaveDirtyFlags();
  Main_SetSnapshotOnQueue(1);
  Autosave_Settle();
  SAVE_MANAGER& m = Main_GetSaveManager();
  if (m.settings_changed) {
    // Lowered before the entry is queued, so a change made during the write raises it again for a
    // later run.
    m.settings_changed = 0;
    Main_QueueAutosave(AUTOSAVE_ENTRY_SETTINGS);
  }
  const AUTOSAVE_PENDING_IMAGE* pending = Autosave_GetPendingImage();
  if (m.autosave_enabled && (Main_GetAutosaveQueueCount() > 0 || pending)) {
    // Tested before the menu flag and the user mask are changed, so this way out has only the
    // running mark to undo. The queue and the pending image stay as they are.
    if (Autosave_IsSaveBlocked()) {
      VelkoMenu_MessageBox(menu, SAVE_TEXT_SAVE_IMPOSSIBLE);
      ARL::running = 0;
      return;
    }
    const bool flag3 = menu && VelkoMenu_IsMenuFlag3Set(menu);
    if (menu) VelkoMenu_SetMenuFlag3(menu, 1);
    const uint32_t users = Controller_GetActiveUserMask();
    Controller_SetActiveUserMask(0);
    // Copy the queue: a write may queue again (recording its file).
    int32_t queued[AUTOSAVE_ENTRY_COUNT];
    const int32_t count = Main_GetAutosaveQueueCount();
    for (int32_t i = 0; i < count; ++i) queued[i] = Main_GetAutosaveQueueEntry(i);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t entry = queued[i];
      if (!ARL::MayWrite(entry)) continue;
      const int32_t type = Main_GetSaveEntryType(entry);
      ARL::WithNotice(type, Main_GetSaveEntryInfo(entry)->second_id, [&] { Main_AutosaveEntry(menu, entry); });
    }
    // The pending image is already filled, so it passes by the writers and the space test and only
    // gets its header. It is disarmed even when its entry names no file; otherwise it would start
    // another run each time.
    if (pending) {
      const SAVE_ENTRY_INFO* e = Main_GetSaveEntryInfo(pending->entry);
      if (e && e->file_name) {
        char16_t name[AUTOSAVE_NAME_CHARS];
        std::memcpy(name, e->file_name, sizeof(name));
        const int32_t type = Main_GetSaveEntryType(pending->entry);
        ARL::WithNotice(type, e->second_id, [&] { ARL::WriteImage(type, name, pending->image, pending->size); });
      }
      Autosave_DisarmPendingImage();
    }
    Controller_SetActiveUserMask(users);
    if (menu) VelkoMenu_SetMenuFlag3(menu, flag3);
    // Clearing after the loop also drops the entries that the writes themselves queued, which
    // would otherwise be saved again by the next run.
    Main_ClearAutosaveQueue();
    if (AUTOSAVE_COMPLETION_CALLBACK done = Autosave_GetCompletionCallback()) {
      // Cleared before the call, so that a callback registered from inside done is kept.
      Autosave_ClearCompletionCallback();
      done(menu);
    }
  }
  ARL::running = 0;
}

namespace autosave_run_local {

// The localized default name of a type into out (at most capacity - 1
// characters).
void DefaultName(char16_t* out, int32_t capacity, int32_t type) {
  TEXT_VALUE v;
  TEXT_VALUE::SetLocalized(&v, Main_GetSaveType(type)->default_name_text | 1u);
  KZSTRINGBUFFER pipe(out, capacity);
  TEXT_VALUE::Write(&v, &pipe);
  out[capacity - 1] = 0;
}

void AppendNumber(char16_t* out, int32_t capacity, int32_t number) {
  if (!number) return;
  char digits[16];
  int32_t n = 0;
  // Negating as unsigned keeps the lowest value defined: -2147483648 becomes 2147483648, whose ten
  // digits and minus sign fit the 16 places. The digits are gathered last to first, 305 as 5, 0,
  // 3, and copied out backwards.
  uint32_t v = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  if (number < 0) digits[n++] = '-';
  int32_t at = 0;
  while (at < capacity - 1 && out[at]) ++at;
  while (n > 0 && at < capacity - 1) out[at++] = static_cast<char16_t>(digits[--n]);
  out[at] = 0;
}

int32_t Start(int32_t type, int32_t entry, const char16_t* base, int32_t a, int32_t b) {
  if (entry == AUTOSAVE_NO_ENTRY) return 1;
  char16_t name[SAVE_NAME_CHARS] = {};
  for (int32_t i = 0; base && base[i] && i < SAVE_NAME_CHARS - 1; ++i) name[i] = base[i];
  Main_AppendSaveExtension(name, SAVE_NAME_CHARS, type);
  // The entry must hold the name before it is queued, because the run takes the file name from the
  // entry.
  Main_SetSaveEntry(entry, a, b, name, name, 0);
  Main_QueueAutosave(entry);
  return 1;
}

}  // namespace autosave_run_local

int32_t Main_StartAutosaveOf(int32_t type, int32_t a, int32_t b) {
  char16_t base[SAVE_NAME_CHARS] = {};
  switch (type) {
    case SAVE_TYPE_SETTINGS:
    case SAVE_TYPE_ROSTER:
    case SAVE_TYPE_RECORDS:
    case SAVE_TYPE_SLIDERS:
    case SAVE_TYPE_BILLBOARD:
    case SAVE_TYPE_LEAGUE_TODAY:
    case SAVE_TYPE_LIVING_ROSTER:
    case SAVE_TYPE_HOME:
    case SAVE_TYPE_SHOWCASE:
      ARL::DefaultName(base, SAVE_NAME_CHARS, type);
      return ARL::Start(type, Main_FindSaveEntryByType(type, 0), base, a, b);
    case SAVE_TYPE_PROFILE: {
      // Here a is the user slot, and the file is named after its user. An empty slot queues
      // nothing yet answers 1, since 0 is kept for types without a default file.
      const USER_SLOT* slot = VelkoMenu_GetUserSlot(a);
      if (!slot) return 1;
      return ARL::Start(type, Main_GetProfileSaveEntry(a), slot->name, a, b);
    }
    default:
      return 0;
  }
}

int32_t Main_StartAutosaveOfNumbered(int32_t number, int32_t a, int32_t b) {
  char16_t base[SAVE_NAME_CHARS] = {};
  ARL::DefaultName(base, SAVE_NAME_CHARS, SAVE_TYPE_ONLINE_FRANCHISE);
  ARL::AppendNumber(base, SAVE_NAME_CHARS, number);
  return ARL::Start(SAVE_TYPE_ONLINE_FRANCHISE, Main_FindSaveEntryByType(SAVE_TYPE_ONLINE_FRANCHISE, 0), base, a, b);
}

// Goes past the queue, the enabled setting and the blocked test. The answer is 1 once a valid
// entry was handed to Main_AutosaveEntry, which reports no result of its own.
int32_t Main_AutosaveNow(MENU_PROCESS* menu, int32_t type) {
  if (type != SAVE_TYPE_LIVING_ROSTER && type != SAVE_TYPE_HOME && type != SAVE_TYPE_SHOWCASE) return 0;
  const int32_t entry = Main_FindSaveEntryByType(type, 0);
  if (!Main_IsSaveEntryValid(entry)) return 0;
  ARL::WithNotice(type, Main_GetSaveEntryInfo(entry)->second_id, [&] { Main_AutosaveEntry(menu, entry); });
  return 1;
}
