/*
 * Saves and deletes files on the current save device, with the dialogs around each step.
 * Main_SaveByType runs the saver of a type, which calls Main_PrepareSave for space, consent and
 * name, fills and stamps an image, and passes it to Main_WriteSave. Create, write and close are
 * queued on the file thread, and Main_OnSaveCommandDone reports each through the shared manager,
 * whose pending state keeps the wait going. The manager, the file handle and the replaced name
 * exist once, so one save must end before another starts.
 */
#include "shell/save/save_write.h"

#include <cstdio>
#include <cstring>

#include "engine/file/file_thread.h"
#include "engine/file/save_device.h"
#include "engine/localize/localize.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/roster_data.h"
#include "presentation/replay/export/save_summary.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"
#include "ui/text/text_entry.h"

namespace save_write_local {

constexpr uint32_t kTag = 0x5A7E0002;
DEVICE_CHECK_DIALOG_TASK device_check;
KZFILEHANDLE handle;  // the one file a save writes; commands refer to it
// A listed file that the prepared save replaces under another name (a
// damaged file given the new type's extension); removed only on success.
char16_t replaced[256];
// N of the armed saving text, apart from the scratch names that messages
// reuse while the save runs.
char16_t saving_name[SAVE_NAME_CHARS];

SAVE_MANAGER& M() { return Main_GetSaveManager(); }
const SAVE_SERVICES& S() { return Main_GetSaveServices(); }

// An optional service that is not set answers 0, so a missing mode or flag reads as mode 0 or as
// no.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }

// Leaves the manager's error alone, so the code of the last failure can still be read afterwards.
void Clear() {
  M().pending = SAVE_PENDING_NONE;
  M().success = 0;
}

int32_t Length(const char16_t* s) {
  int32_t n = 0;
  while (s && s[n]) ++n;
  return n;
}

// Always ends the text when there is any capacity, and null gives an empty one. Callers also use
// the capacity to shorten: limit + 1 keeps at most limit characters.
void Copy(char16_t* out, int32_t capacity, const char16_t* text) {
  if (capacity <= 0) return;
  int32_t n = 0;
  for (; text && text[n] && n < capacity - 1; ++n) out[n] = text[n];
  out[n] = 0;
}

// Message arguments: N (a name cut at its last full stop), T, P, D.
struct ARGS {
  // Room for three values and no check on n, so at most three calls may be chained on one object.
  TEXT_VALUE v[3];
  int32_t n = 0;
  // Releases just the values that were set. The object has to outlive the dialog that reads v.
  ~ARGS() {
    for (int32_t i = 0; i < n; ++i) TEXT_VALUE::Release(&v[i]);
  }
  // The order of the chained calls is the order of the message's arguments: Type, Name, List puts
  // the type at 0, the name at 1 and the device text at 2. A text and its call must agree on it.
  ARGS& Name(const char16_t* name) {
    v[n++] = Main_StripSaveExtension(name);
    return *this;
  }
  ARGS& Id(uint32_t id) {
    TEXT_VALUE::SetLocalized(&v[n++], id);
    return *this;
  }
  ARGS& Type(int32_t type) { return Id(Main_GetSaveType(type)->type_name_text); }
  ARGS& Default(int32_t type) { return Id(Main_GetSaveType(type)->default_name_text); }
  ARGS& List() {
    TEXT_VALUE::Assign(&v[n++], &Main_GetSaveList().text, 0);
    return *this;
  }
};

int32_t Box(uint32_t text, const ARGS& args, const MENU_BUTTON* buttons, int32_t count,
            MENU_IDLE_CALLBACK idle = Main_CheckSaveListIdle) {
  return VelkoMenu_OpenDialogWithCallback(M().owner, text, args.v, args.n, buttons, count, idle, nullptr);
}

// Ends the armed state that Main_PrepareSave sets up. A path that leaves a prepared save without
// reaching Main_WriteSave has to call this, or the next wait would still show the old saving text.
void Disarm() {
  SAVE_MANAGER& m = M();
  TEXT_VALUE::Release(&m.saving_text);
  for (TEXT_VALUE& v : m.saving_arguments) TEXT_VALUE::Release(&v);
  m.saving_armed = 0;
}

struct PROGRESS {
  float seconds;
};

// Nonzero keeps the dialog up, so it stays until the time is over and no command is pending. With
// 3 seconds, a command that ends after 1 still shows for 3, and one that takes 5 shows for 5.
int ProgressIdle(void* user, float seconds) {
  PROGRESS* p = static_cast<PROGRESS*>(user);
  p->seconds -= seconds;
  return p->seconds > 0.0f || M().pending != SAVE_PENDING_NONE;
}

// Waits for a command without a text (no box is drawn around it).
int ProgressIdleSaveTime(void*, float seconds) {
  // The countdown lives in the manager and runs on from one wait to the next unless it is set
  // again. Main_WriteSave sets it for each write but not for the close, so that wait normally ends
  // as soon as the command does.
  SAVE_MANAGER& m = M();
  m.min_display_seconds -= seconds;
  return m.min_display_seconds > 0.0f || m.pending != SAVE_PENDING_NONE;
}

uint32_t DeviceError() { return M().device ? M().device->GetErrorCode() : 0; }
// The device keeps its last error code, so it is reset before a new command; otherwise an old
// failure would be read as the new one's.
void ResetDeviceError() {
  if (M().device) M().device->SetError("SUCCESS");
}

// An image from the save heap (or the main heap), 32-byte aligned and
// cleared, so the padding is zero.
void* AllocImage(uint32_t size, bool main_heap) {
  // A size of 0 is refused like a failed allocation, so a caller has one null test to make.
  KZHEAPINTERFACE* heap = main_heap ? Main_GetMainHeap() : Main_GetSaveHeap();
  if (!heap || size == 0) return nullptr;
  void* image = heap->Alloc(size, SAVE_IMAGE_ALIGN, 0, kTag, __LINE__);
  if (image) std::memset(image, 0, size);
  return image;
}
// main_heap must have the value the image was allocated with, since it alone decides which heap
// gets the memory back.
void FreeImage(void* image, bool main_heap) {
  KZHEAPINTERFACE* heap = main_heap ? Main_GetMainHeap() : Main_GetSaveHeap();
  if (heap && image) heap->Free(image, kTag, __LINE__);
}

// The proposed name of a type: its default-name text.
const char16_t* DefaultName(int32_t type) {
  const char16_t* text = Util_GetLocalize().FindString(Main_GetSaveType(type)->default_name_text | 1u);
  // A missing text gives an empty proposal, not null. Main_MakeUniqueSaveName then makes a name of
  // the number alone, such as "1".
  return text ? text : u"";
}

// Prepares, builds and writes one image whose payload the writer fills
// (payload bytes after the header). A zero payload means the owner has
// nothing: the saver stops before anything is asked.
struct SAVER_ARGS {
  int32_t type;
  int32_t index;
  const char16_t* proposed;
  int32_t fixed;
  uint32_t payload;  // bytes after the header
  bool main_heap;
  // A plain function pointer, so a lambda given here cannot capture. What it needs beyond the
  // payload address comes through context or through a static the saver sets just before.
  void (*write)(uint8_t* payload, const void* context);
  const void* context;
};

int32_t SaveImage(const SAVER_ARGS& a, uint8_t** kept = nullptr) {
  // The image is allocated, stamped and written at its padded size: a payload of 24 gives 32
  // bytes, one of 25 gives 33 and so 64.
  const uint32_t size = Save_RoundSize(a.payload + SAVE_HEADER_SIZE);
  TEXT_VALUE text;
  char16_t name[SAVE_NAME_CHARS];
  name[0] = 0;
  // Asked before the image exists, so a refusal or a lack of space costs no memory.
  if (!Main_PrepareSave(size, a.type, a.index, &text, name, SAVE_NAME_CHARS, a.proposed, a.fixed)) return 0;
  uint8_t* image = static_cast<uint8_t*>(AllocImage(size, a.main_heap));
  if (!image) {
    // The saving text may already be armed, and Main_WriteSave, which would release it, is not
    // reached.
    Disarm();
    return 0;
  }
  if (a.write) a.write(image + SAVE_HEADER_SIZE, a.context);
  // Stamped last because the CRC covers the payload and the zero padding behind it.
  Main_StampSaveHeader(image, size);
  const SAVE_IMAGE piece{image, size};
  Main_WriteSave(a.type, name, &piece, &text, 1, 0);
  // With kept the image passes to the caller, who must free it with the same heap choice. The 1
  // returned here and below says that the write was attempted, not that it succeeded.
  if (kept) {
    *kept = image;
    return 1;
  }
  FreeImage(image, a.main_heap);
  return 1;
}

// Writes an image that is ready (an owner's buffer or the editor's): the
// header is stamped over the whole buffer here unless it is prepared.
int32_t SaveReadyImage(int32_t type, int32_t index, void* image, uint32_t size, bool stamp) {
  // The buffer stays with its owner and is not freed here. Its size is written as given, without
  // rounding, so the owner supplies the padded length.
  TEXT_VALUE text;
  char16_t name[SAVE_NAME_CHARS];
  name[0] = 0;
  if (!Main_PrepareSave(size, type, index, &text, name, SAVE_NAME_CHARS, DefaultName(type), 0)) return 0;
  if (stamp) Main_StampSaveHeader(image, size);
  const SAVE_IMAGE piece{image, size};
  Main_WriteSave(type, name, &piece, &text, 1, 0);
  return 1;
}

uint32_t ContentOf(int32_t type) {
  const int32_t expected = Main_GetSaveFileSize(type);
  // An expected size of 8 or less means a header with nothing behind it and gives 0. For a league,
  // a file of 1108 bytes gives 1100, which still includes the summary.
  return expected > static_cast<int32_t>(SAVE_HEADER_SIZE) ? static_cast<uint32_t>(expected) - SAVE_HEADER_SIZE
                                                           : 0;
}

// ---------------------------------------------------------------- savers

using SAVER = int32_t (*)(int32_t type, int32_t index);

int32_t SaveSettings(int32_t type, int32_t index) {
  const SAVE_SERVICES& s = S();
  const uint32_t snapshot = s.settings_snapshot_size ? s.settings_snapshot_size() : 0;
  const uint32_t camera = s.camera_settings_size ? s.camera_settings_size() : 0;
  // The snapshot is required, while camera settings may be absent. A camera size without a writer
  // stops the save, as it would leave a stretch of zeros that the size check takes for settings.
  if (!snapshot || !s.write_settings_snapshot || (camera && !s.write_camera_settings)) return 1;
  // Static because the writer below cannot capture. It is set again on each call, before the
  // writer can run.
  static uint32_t split;
  split = snapshot;
  // The camera settings follow the snapshot directly: with a snapshot of 1000 bytes they start at
  // payload offset 1000. The sum must match what ContentSize gives, or the file fails its own size
  // check.
  SAVER_ARGS a{type, index, DefaultName(type), 0, snapshot + camera, false,
               [](uint8_t* out, const void*) {
                 Main_GetSaveServices().write_settings_snapshot(out);
                 if (Main_GetSaveServices().write_camera_settings) Main_GetSaveServices().write_camera_settings(out + split);
               },
               nullptr};
  SaveImage(a);
  return 1;
}

int32_t SaveProfile(int32_t type, int32_t index) {
  if (VelkoMenu_CountUserSlots() < 1) {
    VelkoMenu_MessageBox(M().owner, SAVE_TEXT_NO_USER_SLOT);
    return 1;
  }
  if (!GameMode_GetCurrentUser()) return 1;
  const int32_t slot = VelkoMenu_GetCurrentUserSlotIndex();
  const USER_SLOT* user = VelkoMenu_GetUserSlot(slot);
  if (!user) return 1;
  // The file takes the user's own name, cut to 20 characters. It is passed as fixed, so no number
  // is added and no text entry opens.
  char16_t proposed[SAVE_NAME_LIMIT + 1];
  Copy(proposed, SAVE_NAME_LIMIT + 1, user->name);
  static int32_t write_slot;
  write_slot = slot;
  // The payload is 47,044 - 8 = 47,036 bytes: the profile block of 34,744 and then the user table
  // of 12,292. Without a table writer those last bytes stay zero.
  SAVER_ARGS a{type, index, proposed, 1, SAVE_PROFILE_FILE_SIZE - SAVE_HEADER_SIZE, false,
               [](uint8_t* out, const void*) {
                 VelkoMenu_SaveUserSlotImage(out, write_slot, 0);
                 if (Main_GetSaveServices().write_user_table)
                   Main_GetSaveServices().write_user_table(out + SAVE_PROFILE_BLOCK_SIZE);
               },
               nullptr};
  SaveImage(a);
  return 1;
}

int32_t SaveMedia(int32_t type, int32_t index) {
  uint32_t size = 0;
  void* image = S().media_image ? S().media_image(type, &size) : nullptr;
  // The service's buffer must start with 8 bytes kept free for the header, because the stamp
  // writes over them in place.
  if (!image || size < SAVE_HEADER_SIZE) return 1;
  SaveReadyImage(type, index, image, size, true);
  return 1;
}

int32_t SaveRoster(int32_t type, int32_t index) {
  const SAVE_SERVICES& s = S();
  if (Ask(s.editor_editing) && s.editor_image) {
    uint32_t size = 0;
    const void* prepared = s.editor_image(type, &size);
    // The editor's image is used only when its header holds.
    if (!prepared || !Main_CheckSaveHeader(prepared, size)) return 1;
    // The prepared image already carries its header, so it is written unstamped. The cast only
    // suits the parameter type; with stamp false nothing here writes to the image.
    SaveReadyImage(type, index, const_cast<void*>(prepared), size, false);
    return 1;
  }
  const uint32_t n = RosterData_GetSaveSize();
  if (!n || !RosterData_GetInstalled()) return 1;
  SAVER_ARGS a{type, index, DefaultName(type), 0, n, false, [](uint8_t* out, const void*) { RosterData_SaveTo(out); },
               nullptr};
  SaveImage(a);
  return 1;
}

// The type asked for is ignored: the running league mode decides which type and kind are written.
// Only the index comes from the caller.
int32_t SaveLeague(int32_t, int32_t index) {
  int32_t type = 0, kind = -1;
  Main_SelectLeagueSave(&type, &kind);
  const SAVE_SERVICES& s = S();
  if (type == 0 || kind < 0 || !s.write_league_save) return 1;  // a historic game outside the modes
  const uint32_t payload = ContentOf(type);
  if (!payload) return 1;
  static int32_t write_kind;
  write_kind = kind;
  char16_t historic[24];
  const char16_t* proposed = DefaultName(type);
  int32_t fixed = 0;
  if (type == SAVE_TYPE_GREATEST) {
    Main_MakeHistoricSaveName(historic, 24);
    proposed = historic;
    fixed = 1;
  }
  SAVER_ARGS a{type, index, proposed, fixed, payload, false,
               [](uint8_t* out, const void*) { Main_WriteLeagueContent(write_kind, out); }, nullptr};
  uint8_t* image = nullptr;
  if (!SaveImage(a, &image)) return 1;
  // The callback gets the league's own payload, past the header and the summary, as it lies in the
  // image just written. That is why the image is kept until after the callbacks. Resuming follows
  // only when the first callback answers nonzero.
  if (s.on_league_saved && s.on_league_saved(kind, image + SAVE_HEADER_SIZE + Main_GetSaveSummaryBytes(type)) &&
      s.resume_after_save)
    s.resume_after_save(kind, M().owner);
  FreeImage(image, false);
  return 1;
}

int32_t SaveGreatest(int32_t type, int32_t index) {
  // Always kind 6 under the historic name.
  const SAVE_SERVICES& s = S();
  const uint32_t payload = ContentOf(type);
  if (!payload || !s.write_league_save) return 1;
  char16_t historic[24];
  Main_MakeHistoricSaveName(historic, 24);
  SAVER_ARGS a{type, index, historic, 1, payload, false,
               [](uint8_t* out, const void*) { Main_WriteLeagueContent(6, out); }, nullptr};
  uint8_t* image = nullptr;
  if (!SaveImage(a, &image)) return 1;
  if (s.on_league_saved && s.on_league_saved(6, image + SAVE_HEADER_SIZE + Main_GetSaveSummaryBytes(type)) &&
      s.resume_after_save)
    s.resume_after_save(6, M().owner);
  FreeImage(image, false);
  return 1;
}

int32_t SaveTeam(int32_t type, int32_t index) {
  const SAVE_SERVICES& s = S();
  const void* team = s.user_team ? s.user_team() : nullptr;
  const int32_t players = (team && s.team_player_count) ? s.team_player_count(team) : 0;
  // A missing team or a missing counter leaves players at 0 and so ends in the same message as a
  // team that is too small.
  if (players < SAVE_TEAM_MIN_PLAYERS) {
    VelkoMenu_OpenDialogWithCallback(M().owner, SAVE_TEXT_TEAM_TOO_SMALL, nullptr, 0, MENU_BUTTONS_OK, 1, nullptr,
                                     nullptr);
    return 1;
  }
  const uint32_t payload = s.team_file_size ? s.team_file_size() : 0;
  if (!payload || !s.write_team_file) return 1;
  // The team goes through context, so this writer needs no static.
  SAVER_ARGS a{type, index, DefaultName(type), 0, payload, false,
               [](uint8_t* out, const void* t) { Main_GetSaveServices().write_team_file(t, out); }, team};
  SaveImage(a);
  return 1;
}

int32_t SaveZeros(int32_t type, int32_t index, const char16_t* proposed, int32_t fixed) {
  // 24 zero bytes and the header of 8 make exactly the 32 that the size check of the header-only
  // types wants. With no writer the cleared image is saved as it is, apart from its header.
  SAVER_ARGS a{type, index, proposed, fixed, 24, false, nullptr, nullptr};
  SaveImage(a);
  return 1;
}
int32_t SaveRecords(int32_t type, int32_t index) { return SaveZeros(type, index, u"Game Records", 1); }
int32_t SaveOnlineRosters(int32_t type, int32_t index) { return SaveZeros(type, index, DefaultName(type), 0); }
int32_t SaveOnlineProfile(int32_t, int32_t) { return 1; }  // no slot holds an online profile

int32_t SaveEmpty(int32_t type, int32_t index) {
  TEXT_VALUE text;
  char16_t name[SAVE_NAME_CHARS];
  name[0] = 0;
  if (!Main_PrepareSave(0, type, index, &text, name, SAVE_NAME_CHARS, DefaultName(type), 0)) return 1;
  // An image of length 0 still gets a valid address to point at. No header is stamped, since this
  // type's file has to be empty to pass its size check.
  static const uint8_t nothing = 0;
  const SAVE_IMAGE piece{&nothing, 0};
  Main_WriteSave(type, name, &piece, &text, 1, 0);
  return 1;
}

int32_t SavePayload(int32_t type, int32_t index) {
  const SAVE_SERVICES& s = S();
  const bool draft = type == SAVE_TYPE_DRAFT_CLASS;
  if (draft && Ask(s.editor_editing) && s.editor_image) {
    uint32_t size = 0;
    const void* prepared = s.editor_image(type, &size);
    if (!prepared || !Main_CheckSaveHeader(prepared, size)) return 1;
    SaveReadyImage(type, index, const_cast<void*>(prepared), size, false);
    return 1;
  }
  const uint32_t payload = ContentOf(type);
  if (!payload || !s.write_payload) return 1;
  static int32_t write_type;
  write_type = type;
  // draft also chooses the heap: a draft class image comes from the main heap, the other payload
  // types use the save heap.
  SAVER_ARGS a{type, index, DefaultName(type), 0, payload, draft,
               [](uint8_t* out, const void*) { Main_GetSaveServices().write_payload(write_type, out); }, nullptr};
  SaveImage(a);
  // A range test over the enum, so the three share types have to stay next to each other.
  const bool share = type >= SAVE_TYPE_SHARE_ROSTER && type <= SAVE_TYPE_SHARE_SLIDERS;
  if (share && Ask(s.pop_pending) && M().owner) VelkoMenu_PopMenu(M().owner);
  return 1;
}

int32_t SaveLivingRoster(int32_t type, int32_t index) {
  // The roster's own saved form is its byte count and then the blob with
  // self-relative pointers: written at offset 4, the blob lands at the
  // payload and the count under the header, which the stamp then covers.
  if (!RosterData_GetInstalled() || RosterData_GetSaveSize() != SAVE_LIVING_ROSTER_BLOB + 4) return 1;
  // The writer starts 4 bytes before the payload, still inside the image, and fills offsets 4 to
  // 2,227,207. This relies on the header being stamped after the writer has run.
  SAVER_ARGS a{type, index, DefaultName(type), 0, SAVE_LIVING_ROSTER_BLOB, false,
               [](uint8_t* out, const void*) { RosterData_SaveTo(out - 4); }, nullptr};
  SaveImage(a);
  return 1;
}

// One saver per type; null saves nothing ("NNN", "CPB", "ORS").
const SAVER kSavers[SAVE_TYPE_COUNT] = {
    nullptr,          SaveSettings,      SaveProfile,  SaveMedia,   SaveMedia,       SaveRoster,
    SaveLeague,       SaveLeague,        SaveLeague,   SaveLeague,  SaveTeam,        SaveLeague,
    SaveMedia,        SaveMedia,         SaveRecords,  SavePayload, nullptr,         SaveLeague,
    SaveOnlineProfile, nullptr,          SavePayload,  SavePayload, SavePayload,     SavePayload,
    SaveOnlineRosters, SaveEmpty,        SavePayload,  SaveGreatest, SaveLeague,     SaveLivingRoster,
    SavePayload,      SavePayload,
};
static_assert(sizeof(kSavers) / sizeof(kSavers[0]) == SAVE_TYPE_COUNT, "one saver per type");

// Commands go through the process's file command thread.
FILE_THREAD* Thread() { return File_GetFileThread(); }

void Wait(const TEXT_VALUE* saving_text) { Main_WaitForSaveCommand(saving_text); }

}  // namespace save_write_local

void DEVICE_CHECK_DIALOG_TASK::Begin(DIALOG_REQUEST*) { Main_GetSaveManager().device_check = 1; }
int32_t DEVICE_CHECK_DIALOG_TASK::Update(DIALOG_REQUEST* request, float) {
  if (request) request->text_hash = SAVE_TEXT_DEVICE_CHECK;
  return 0;
}
DEVICE_CHECK_DIALOG_TASK* Main_GetDeviceCheckTask() { return &save_write_local::device_check; }

int32_t Main_GetSaveNameLimit() {
  KZSAVEGAMEDEVICE* d = Main_GetSaveManager().device;
  // The device can lower the limit of 20 but not raise it: 12 stays 12, 255 becomes 20, and 0 or a
  // negative answer also becomes 20.
  int32_t limit = d ? d->GetMaxFileNameLength() : SAVE_NAME_LIMIT;
  if (limit <= 0 || limit > SAVE_NAME_LIMIT) limit = SAVE_NAME_LIMIT;
  return limit;
}

void Main_SelectLeagueSave(int32_t* type, int32_t* kind) {
  namespace L = save_write_local;
  const SAVE_SERVICES& s = L::S();
  int32_t t = 0, k = -1;
  switch (L::Ask(s.league_mode)) {
    case 1:
      // The order matters: franchise_option0 is asked first and wins over an active online
      // franchise when both are set.
      if (L::Ask(s.franchise_option0)) t = SAVE_TYPE_SEASON, k = 1;
      else if (L::Ask(s.online_franchise_active)) t = SAVE_TYPE_ONLINE_FRANCHISE, k = 7;
      else t = SAVE_TYPE_FRANCHISE, k = 0;
      break;
    case 2: t = SAVE_TYPE_PLAYOFF, k = 2; break;
    case 3:
      if (L::Ask(s.career_flag)) t = SAVE_TYPE_CAL, k = 5;
      else t = SAVE_TYPE_CAREER, k = 3;
      break;
    default:
      // A historic game (play type 8) goes through its own saver.
      if (L::Ask(s.play_type) != 8) t = SAVE_TYPE_EXHIBITION, k = 4;
      break;
  }
  *type = t;
  *kind = k;
}

int32_t Main_GetLeagueSaveType() {
  const int32_t mode = save_write_local::Ask(Main_GetSaveServices().league_mode);
  int32_t type = 0, kind = -1;
  // Outside modes 1 to 3 only a historic game has a type here. An exhibition gives 0, although
  // Main_SelectLeagueSave would choose a type for it.
  if (mode >= 1 && mode <= 3) {
    Main_SelectLeagueSave(&type, &kind);
    return type;
  }
  return save_write_local::Ask(Main_GetSaveServices().play_type) == 8 ? SAVE_TYPE_GREATEST : 0;
}

void Main_MakeHistoricSaveName(char16_t* out, int32_t capacity) {
  namespace L = save_write_local;
  if (!out || capacity <= 0) return;
  int32_t m = Main_GetSaveNameLimit();
  if (m > capacity - 4) m = capacity - 4;
  if (m < 2) m = 2;
  const char16_t* text = Util_GetLocalize().FindString(SAVE_TEXT_HISTORIC_NAME | 1u);
  int32_t n = 0;
  // The text may use two characters less than the limit, which leaves room for a number of two
  // digits: with a limit of 20, up to 18 characters of text.
  for (; text && text[n] && n < m - 2 && n < capacity - 1; ++n) out[n] = text[n];
  char number[16];
  std::snprintf(number, sizeof(number), "%u",
                static_cast<uint32_t>(L::Ask(Main_GetSaveServices().historic_matchup)) + 1u);
  for (const char* c = number; *c && n < capacity - 1; ++c) out[n++] = static_cast<char16_t>(*c);
  out[n] = 0;
  Main_AppendSaveExtension(out, capacity, SAVE_TYPE_GREATEST);
}

void Main_MakeUniqueSaveName(char16_t* out, int32_t capacity, const char16_t* proposed, int32_t type,
                             int32_t fixed_name) {
  namespace L = save_write_local;
  if (!out || capacity <= 0) return;
  int32_t limit = Main_GetSaveNameLimit();
  if (limit > capacity - 1) limit = capacity - 1;
  // A fixed name is only cut at its last full stop and shortened. It is not compared with the list
  // here; Main_PrepareSave does that for a new file and reports a name already taken.
  if (fixed_name) {
    char16_t stem[SAVE_NAME_CHARS];
    Main_CopySaveStem(stem, SAVE_NAME_CHARS, proposed);
    L::Copy(out, limit + 1, stem);
    return;
  }
  char16_t base[SAVE_NAME_CHARS];
  L::Copy(base, limit + 1 < SAVE_NAME_CHARS ? limit + 1 : SAVE_NAME_CHARS, proposed);
  int32_t base_length = L::Length(base);
  // The first candidate already has a number: "Roster" gives "Roster1", then "Roster2" if
  // "Roster1.ROS" is listed. The base shrinks to keep within the limit: with 20 characters and a
  // limit of 20, number 1 leaves 19 of them and number 10 leaves 18.
  for (uint32_t number = 1; number < 100000; ++number) {
    char digits[16];
    const int32_t d = std::snprintf(digits, sizeof(digits), "%u", number);
    while (base_length > 0 && base_length + d > limit) base[--base_length] = 0;
    char16_t candidate[SAVE_NAME_CHARS];
    int32_t n = 0;
    for (; n < base_length; ++n) candidate[n] = base[n];
    for (int32_t k = 0; k < d; ++k) candidate[n++] = static_cast<char16_t>(digits[k]);
    candidate[n] = 0;
    // Listed names carry their extension, so the lookup needs it too. The name handed back is
    // without it, ready to be edited.
    char16_t with_code[SAVE_NAME_CHARS];
    L::Copy(with_code, SAVE_NAME_CHARS, candidate);
    if (!Main_AppendSaveExtension(with_code, SAVE_NAME_CHARS, type)) continue;
    if (!Main_SaveNameExists(with_code)) {
      L::Copy(out, capacity, candidate);
      return;
    }
  }
  // After 99,999 taken numbers the bare base is returned, which may be in use itself; the later
  // test in Main_PrepareSave has to catch that.
  L::Copy(out, capacity, base);
}

// out needs room for the summary and the league payload together, the amount ContentOf gives for a
// league type. Returns where the league payload starts, or null when nothing was written.
uint8_t* Main_WriteLeagueContent(int32_t kind, uint8_t* out) {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  if (!out || !s.write_league_save) return nullptr;
  // The summary as the league stands now: what a loaded save without one
  // left unfilled is written here.
  if (SaveSummaryRecord* r = Replay_GetSaveSummary())
    for (const int32_t section : {4, 6, 5}) Replay_UpdateSaveSummarySection(r, section);
  const uint32_t summary = Replay_GetSaveSummarySize();
  // A summary that cannot be written is replaced by zeros of the same length, so the league
  // payload keeps its offset and the file its expected size.
  if (!Replay_WriteSaveSummary(out, summary)) std::memset(out, 0, summary);
  s.write_league_save(kind, out + summary);
  return out + summary;
}

int32_t Main_SaveByType(MENU_PROCESS* owner, int32_t rescan, const char16_t* name, int32_t type) {
  namespace L = save_write_local;
  SAVE_MANAGER& m = L::M();
  m.owner = owner;
  if (type < 0 || type >= SAVE_TYPE_COUNT) return 0;
  // A given name must already end in the type's own code. This is tested before the menu flag is
  // touched, so the early return has nothing to restore.
  if (name) {
    const char16_t* ext = Main_FindSaveExtension(name);
    if (!ext || Main_GetSaveTypeFromCode(ext) != type) return 0;
  }
  // The flag's earlier value is put back at the end, so a caller that had set it already keeps it.
  const bool flag3 = VelkoMenu_IsMenuFlag3Set(owner);
  VelkoMenu_SetMenuFlag3(owner, 1);
  if (rescan != -1) Main_SelectSaveDevice();
  int32_t result = 0;
  // Without a name the index is one past the last entry, which Main_PrepareSave takes as a new
  // file. A given name that is not listed gives a negative index, and no saver runs.
  const int32_t index = name ? Main_FindSaveByName(name) : Main_GetSaveList().count;
  if (index >= 0 && L::kSavers[type]) {
    L::kSavers[type](type, index);
    // Tells that a saver ran. A refusal, a cancelled dialog or a failed write inside it still
    // gives 1.
    result = 1;
  }
  VelkoMenu_SetMenuFlag3(owner, flag3);
  return result;
}

int32_t Main_PrepareSave(uint32_t image_size, int32_t type, int32_t index, TEXT_VALUE* saving_text,
                         char16_t* name, int32_t capacity, const char16_t* proposed, int32_t fixed_name) {
  namespace L = save_write_local;
  SAVE_MANAGER& m = L::M();
  const SAVE_LIST& list = Main_GetSaveList();
  m.pending = SAVE_PENDING_CREATE;
  m.success = 0;
  L::replaced[0] = 0;
  if (!m.device || !name || capacity <= 0) {
    L::Clear();
    return 0;
  }
  // A device that reports a block size of 0 is counted in single bytes, which avoids a division by
  // zero.
  const uint64_t block = m.device->GetBlockSize() ? m.device->GetBlockSize() : 1;
  const uint64_t needed = Main_GetSaveBlocks(image_size);
  // Rounds down to whole blocks, as a part of a block cannot be used: 10,000 free bytes in blocks
  // of 4096 are 2 blocks.
  const uint64_t free_blocks = m.device->GetFreeSpace() / block;
  auto no_space = [&]() {
    m.error = SAVE_ERROR_NOT_ENOUGH_FREE_SPACE;
    Main_ShowSaveError(nullptr, static_cast<uint32_t>(needed - (free_blocks < needed ? free_blocks : needed)));
    return 0;
  };
  // An index inside the list means overwriting that entry; any other index goes on to naming a new
  // file.
  if (index >= 0 && index < list.count) {
    const SAVE_LIST_ENTRY& old = list.entries[index];
    const SAVE_FILE_TYPE* row = Main_GetSaveType(old.type);
    // Damaged by type, or of a sized type with a length its rule refuses. Types of the variable
    // policy are not judged by size here.
    const bool damaged = row->policy == SAVE_POLICY_DAMAGED ||
                         (row->policy == SAVE_POLICY_SIZED &&
                          !Main_IsSaveSizeValid(static_cast<uint32_t>(old.expected_size), old.type));
    // An intact file of another type is never overwritten, while a damaged one may be replaced by
    // any type. The refusal text follows the new type's row, not the old file's.
    if (!damaged && old.type != type) {
      L::ARGS args;
      args.Name(old.name).List().Default(type);
      L::Box(Main_GetSaveType(type)->foreign ? SAVE_TEXT_REFUSE_FOREIGN : SAVE_TEXT_REFUSE_OTHER, args,
             MENU_BUTTONS_OK, 1);
      L::Clear();
      return 0;
    }
    // The old file stays in place until the new one is complete, so the
    // new image needs all of its blocks free.
    if (free_blocks < needed) return no_space();
    {
      L::ARGS args;
      args.Name(old.name).List();
      if (L::Box(SAVE_TEXT_CONFIRM_OVERWRITE, args, MENU_BUTTONS_YES_NO, 2) != MENU_RESULT_YES) {
        L::Clear();
        return 0;
      }
    }
    if (!fixed_name) {
      L::Copy(name, capacity, old.name);
      // A file of another type keeps its name but takes the new type's
      // extension; the old file goes only once the new one is written.
      if (!Main_AppendSaveExtension(name, capacity, type)) {
        L::Clear();
        return 0;
      }
      // With an unchanged extension the lookup finds the same entry and nothing is marked for
      // removal. Only a changed name leaves an old file that Main_WriteSave has to delete.
      if (Main_FindSaveByName(name) != index) L::Copy(L::replaced, 256, old.name);
    }
    L::Clear();
    return 1;
  }
  if (free_blocks < needed) return no_space();

  Main_MakeUniqueSaveName(name, capacity, proposed, type, fixed_name);
  if (!fixed_name) {
    const int32_t entry_capacity = capacity < SAVE_NAME_LIMIT + 1 ? capacity : SAVE_NAME_LIMIT + 1;
    char16_t entered[SAVE_NAME_LIMIT + 1];
    L::Copy(entered, entry_capacity, name);
    const int32_t result = GameText_RequestTextEntry(m.owner, nullptr, entered, entry_capacity,
                                                     SAVE_TEXT_ENTRY_REQUEST, SAVE_NAME_CHARACTERS, 0);
    L::Copy(name, capacity, entered);
    if (result != GAMETEXT_ENTRY_ACCEPTED) {
      // Cancelling with some text left is an ordinary way out and stays silent. An empty text, or
      // a result that is neither accepted nor cancelled, brings up the message.
      if (!(result == GAMETEXT_ENTRY_CANCELLED && name[0]))
        VelkoMenu_MessageBox(m.owner, SAVE_TEXT_EMPTY_NAME);
      L::Clear();
      return 0;
    }
  }
  if (!name[0]) {
    VelkoMenu_MessageBox(m.owner, SAVE_TEXT_EMPTY_NAME);
    L::Clear();
    return 0;
  }
  // The extension is added before the test below, since the list holds full names.
  if (!Main_AppendSaveExtension(name, capacity, type)) {
    L::Clear();
    return 0;
  }
  // The suggested number was free, but the player may have typed another name, and a fixed name
  // was not compared with the list before.
  if (Main_SaveNameExists(name)) {
    m.error = SAVE_ERROR_ALREADY_EXISTS;
    Main_ShowSaveError(name, 0);
    return 0;
  }
  m.min_display_seconds = L::Ask(L::S().in_game_autosave_running) ? 1.0f : 3.0f;
  // Drops whatever an earlier save left armed before the same text values are filled again.
  L::Disarm();
  TEXT_VALUE::SetLocalized(&m.saving_text, SAVE_TEXT_SAVING);
  TEXT_VALUE::SetLocalized(&m.saving_arguments[0], Main_GetSaveType(type)->type_name_text);
  Main_CopySaveStem(L::saving_name, SAVE_NAME_CHARS, name);
  TEXT_VALUE::SetText(&m.saving_arguments[1], L::saving_name, -1);
  TEXT_VALUE::Assign(&m.saving_arguments[2], &Main_GetSaveList().text, 0);
  m.saving_armed = 1;
  if (saving_text) *saving_text = m.saving_text;
  return 1;
}

void Main_OnSaveCommandDone(KZFILEDEVICE* device, uintptr_t subject, uintptr_t) {
  SAVE_MANAGER& m = Main_GetSaveManager();
  if (device) {
    // The command's own outcome is on its handle: the device's error word
    // is shared with whatever else the device did meanwhile (a create also
    // makes the parent folders and keeps that error).
    const KZFILEHANDLE* h = reinterpret_cast<const KZFILEHANDLE*>(subject);
    // With a handle the handle's code decides; the device's code is used only when there is none.
    const uint32_t code = h ? h->GetErrorCode() : device->GetErrorCode();
    m.success = code == SAVE_ERROR_SUCCESS;
    m.error = code;
    // Copied to the device because the save reads the outcome from there once the wait is over.
    if (m.device) m.device->SetErrorCodeOnly(code);
  } else {
    // A completion without a device counts as a success only for a close, so pending must be set
    // to close before that command is queued.
    m.success = m.pending == SAVE_PENDING_CLOSE;
  }
  // Cleared last: this is what lets the wait end, and by then success and error have to be in
  // place.
  m.pending = SAVE_PENDING_NONE;
}

// The argument is not used. The text shown comes from the manager, and with nothing armed the
// dialog opens with text 0 and no arguments.
void Main_WaitForSaveCommand(const TEXT_VALUE*) {
  namespace L = save_write_local;
  SAVE_MANAGER& m = L::M();
  const bool mode_two = L::Ask(L::S().dialog_mode_two) != 0;
  if (mode_two) VelkoMenu_PushDialogMode(2);
  TEXT_VALUE frame[1];
  int32_t count = 0;
  if (m.saving_armed) {
    frame[0] = m.saving_text;
    count = 1;
  }
  VelkoMenu_OpenDialogWithCallback(m.owner, count ? SAVE_TEXT_PROGRESS_FRAME : 0, frame, count, nullptr, 0,
                                   L::ProgressIdleSaveTime, nullptr);
  if (mode_two) VelkoMenu_PopDialogMode();
  // Without a frame to run (no UI at all), the command is still finished
  // before the save goes on.
  FILE_THREAD* thread = L::Thread();
  while (m.pending != SAVE_PENDING_NONE && thread) thread->DeliverCompletion();
}

// For a display that is not tied to the manager's countdown. The remaining time is on this
// function's stack, so the dialog call must not return before the dialog is closed.
void Main_ShowProgressFor(uint32_t text, const TEXT_VALUE* arguments, int32_t count, float seconds) {
  save_write_local::PROGRESS p{seconds};
  VelkoMenu_OpenDialogWithCallback(Main_GetSaveManager().owner, text, arguments, count, nullptr, 0,
                                   save_write_local::ProgressIdle, &p);
}

// Writes the images back to back into one file. Main_PrepareSave must have run before, as it
// resets the name of the file to replace, which a successful write deletes.
void Main_WriteSave(int32_t type, const char16_t* name, const SAVE_IMAGE* images, TEXT_VALUE* saving_text,
                    int32_t image_count, int32_t silent) {
  namespace L = save_write_local;
  SAVE_MANAGER& m = L::M();
  if (!name || !Main_IsValidSaveName(name) || !m.device) {
    L::Disarm();
    return;
  }
  FILE_THREAD* thread = L::Thread();
  // What was on the device under this name, and a file of another name
  // that this save replaces, are left alone unless the save succeeds.
  const bool existed = Main_FindSaveByName(name) >= 0;
  L::ResetDeviceError();
  // The list check stays off while the file is incomplete and is turned on again before the
  // rescan, or by the error path.
  m.list_check = 0;
  m.pending = SAVE_PENDING_CREATE;
  m.success = 0;
  KZFILEHANDLE& h = L::handle;
  if (!thread || !thread->QueueDeviceCreateForWrite(m.device, &h, name, nullptr, Main_OnSaveCommandDone, 0)) {
    // A command that was not queued sends no completion, so pending is cleared by hand; otherwise
    // the next wait would not end.
    m.pending = SAVE_PENDING_NONE;
  } else {
    L::Wait(saving_text);
  }
  uint32_t error = L::DeviceError();
  // Both are needed: a command that could not be queued leaves the device without an error but
  // success at 0, and is then reported as a failed create.
  if (error != SAVE_ERROR_SUCCESS || !m.success) {
    if (error == SAVE_ERROR_SUCCESS) m.error = SAVE_ERROR_CREATE_FAILED;
    Main_ShowSaveError(name, 0);
    h.Close();
    L::Disarm();
    return;
  }
  uint64_t offset = 0;
  for (int32_t i = 0; i < image_count; ++i) {
    m.pending = SAVE_PENDING_WRITE;
    m.success = 0;
    // Each image starts where the one before ended: lengths of 32 and 64 put the second at offset
    // 32.
    if (!thread->QueueDeviceWrite(&h, images[i].address, offset, images[i].length, Main_OnSaveCommandDone, 0)) {
      m.pending = SAVE_PENDING_NONE;
      break;
    }
    m.min_display_seconds = 3.0f;
    L::Wait(saving_text);
    offset += images[i].length;
  }
  // Read before the close, whose completion puts its own code on the device and would hide a
  // failed write.
  error = L::DeviceError();
  m.pending = SAVE_PENDING_CLOSE;
  m.success = 0;
  if (thread->QueueDeviceClose(&h, Main_OnSaveCommandDone, 0)) {
    L::Wait(saving_text);
  } else {
    // The handle must not stay open for the next save: closed here.
    m.pending = SAVE_PENDING_NONE;
    m.success = h.Close();
  }
  // Kept in a local because success is shared and is written again by later steps.
  const int32_t closed = m.success;
  m.list_check = 1;
  Main_RescanSaves();
  bool failed = false;
  // The rescan just before makes this a test of what the device really lists, not only of what the
  // commands reported.
  if (error != SAVE_ERROR_SUCCESS || !Main_SaveNameExists(name)) {
    m.error = SAVE_ERROR_CREATE_FAILED;
    failed = true;
  } else if (!closed) {
    // With this code Main_ShowSaveError falls through to its general text, so a failed close is
    // not shown as a failed write.
    m.error = SAVE_ERROR_SUCCESS;
    failed = true;
  }
  if (!failed) {
    const SAVE_SERVICES& s = L::S();
    if (!silent) {
      // The roster change mark goes only outside a league mode and not while the state is 2, and a
      // silent save leaves it alone.
      if (L::Ask(s.league_mode) == 0 && L::Ask(s.roster_change_state) != 2 && s.clear_roster_change_mark)
        s.clear_roster_change_mark();
      L::ARGS args;
      args.Type(type).Name(name).List();
      L::Box(SAVE_TEXT_SAVED, args, MENU_BUTTONS_OK, 1);
    }
    Main_RecordSavedFile(type, name, 0, 0);
    // The file under the old name goes only now, when the new one is written, closed and listed.
    // The list then needs a second rescan to drop it.
    if (L::replaced[0]) {
      m.device->DeleteFile(L::replaced);
      L::replaced[0] = 0;
      m.list_check = 1;
      Main_RescanSaves();
    }
    L::Clear();
    L::Disarm();
    return;
  }
  Main_ShowSaveError(nullptr, 0);
  // Only a file that this save put on the device goes; the staged write
  // never replaced an older one.
  if (!existed) {
    // The index is looked up again because the rescan may have moved the entries.
    const int32_t listed = Main_FindSaveByName(name);
    if (listed >= 0) {
      m.pending = SAVE_PENDING_DELETE_OLD;
      Main_DeleteListedFile(listed);
      m.success = L::DeviceError() == SAVE_ERROR_SUCCESS;
    }
  }
  m.pending = SAVE_PENDING_NONE;
  m.list_check = 1;
  Main_RescanSaves();
  L::Clear();
  L::Disarm();
}

void Main_RecordSavedFile(int32_t type, const char16_t* name, int32_t user_slot, int32_t value) {
  namespace L = save_write_local;
  const SAVE_SERVICES& s = L::S();
  // A slot or value of -1 stands for nothing to record, and nothing is recorded while the editor
  // is in use.
  if (!name || user_slot == -1 || value == -1 || L::Ask(s.editor_editing)) return;
  if (!s.autosave_find_entry || !s.autosave_set_entry) return;
  const int32_t entry = s.autosave_find_entry(type, user_slot);
  if (entry < 0) return;
  const char16_t* stem = Main_StripSaveExtensionText(name);
  if (type == SAVE_TYPE_PROFILE) {
    const USER_SLOT* slot = VelkoMenu_GetUserSlot(user_slot);
    if (!slot) return;
    int32_t i = 0;
    for (; stem[i] && slot->name[i] == stem[i]; ++i) {
    }
    // The loop stops at the first difference or at the end of the stem. This test catches a longer
    // slot name: "Ann" against "Anna" leaves 0 against 'a', and the profile is not recorded.
    if (stem[i] != slot->name[i]) return;
  } else if (!s.autosave_records_type || !s.autosave_records_type(type)) {
    return;
  }
  s.autosave_set_entry(entry, user_slot, value, name, stem);
}

int32_t Main_DeleteSaveAt(int32_t index) {
  namespace L = save_write_local;
  SAVE_MANAGER& m = L::M();
  const SAVE_LIST& list = Main_GetSaveList();
  L::ResetDeviceError();
  if (index < 0 || index >= list.count) return 0;
  m.list_check = 0;
  // The earlier value comes back at the end, so a deletion inside another one does not clear the
  // outer one's mark.
  const int32_t was_deleting = m.deleting;
  m.deleting = 1;
  // The entry's name moves with every rescan: keep a copy.
  char16_t name[256];
  L::Copy(name, 256, list.entries[index].name);
  const int32_t type = list.entries[index].type;
  int32_t deleted = 0;
  {
    L::ARGS args;
    args.Name(name).List();
    if (L::Box(SAVE_TEXT_CONFIRM_DELETE, args, MENU_BUTTONS_YES_NO, 2) == MENU_RESULT_YES) {
      m.pending = SAVE_PENDING_DELETE;
      m.success = 0;
      deleted = Main_DeleteListedFile(index);
      m.success = L::DeviceError() == SAVE_ERROR_SUCCESS;
      m.pending = SAVE_PENDING_NONE;
      if (deleted) {
        if (L::S().autosave_forget_file) L::S().autosave_forget_file(name);
        L::ARGS progress;
        progress.Type(type).Name(name).List();
        // The file is already gone at this point; the text is simply shown for 3 seconds, as no
        // command is pending any more.
        Main_ShowProgressFor(SAVE_TEXT_DELETING, progress.v, progress.n, 3.0f);
      }
      m.list_check = 1;
      if (deleted) Main_RescanSaves();
      L::ARGS done;
      done.Name(name).List();
      L::Box(deleted ? SAVE_TEXT_DELETED : SAVE_TEXT_DELETE_FAILED, done, MENU_BUTTONS_OK, 1);
    }
  }
  m.deleting = was_deleting;
  m.list_check = 1;
  L::Clear();
  return deleted;
}

// Answers whether the name was listed, not whether the file went: the player can refuse in the
// dialog and the result is still 1.
int32_t Main_DeleteSaveByName(MENU_PROCESS* owner, int32_t rescan, const char16_t* name) {
  SAVE_MANAGER& m = Main_GetSaveManager();
  m.owner = owner;
  const bool flag3 = VelkoMenu_IsMenuFlag3Set(owner);
  VelkoMenu_SetMenuFlag3(owner, 1);
  if (rescan != -1) Main_SelectSaveDevice();
  const int32_t index = Main_FindSaveByName(name);
  if (index >= 0) Main_DeleteSaveAt(index);
  VelkoMenu_SetMenuFlag3(owner, flag3);
  return index >= 0;
}

int32_t Main_HandleDamagedSave(const char16_t* name) {
  namespace L = save_write_local;
  const int32_t index = Main_FindSaveByName(name);
  L::ARGS args;
  args.Name(name);
  // No idle callback, so the list check does not run while this box is open; the index taken
  // before it is used after it.
  const int32_t answer = L::Box(SAVE_TEXT_DAMAGED, args, MENU_BUTTONS_KEEP_DELETE, 2, nullptr);
  if (index < 0) return 1;
  const SAVE_LIST_ENTRY& e = Main_GetSaveList().entries[index];
  if (e.type == SAVE_TYPE_PROFILE) {
    // Whatever the answer, the first slot without a name takes the damaged profile's name. This
    // comes before the deletion because e points into the list, which is rescanned there.
    for (int32_t slot = 0; slot < USER_SLOT_COUNT; ++slot) {
      USER_SLOT* s = VelkoMenu_GetUserSlot(slot);
      if (s && !s->name[0]) {
        UserSlot_SetName(s, Main_StripSaveExtensionText(e.name));
        break;
      }
    }
  }
  // 1 means the file was kept, as it also does above for a name that is not listed. 0 means
  // deletion was chosen, even if it is then refused in the second dialog.
  if (answer != MENU_RESULT_DELETE) return 1;
  VelkoMenu_PushDialogMode(0);
  Main_DeleteSaveAt(index);
  VelkoMenu_PopDialogMode();
  return 0;
}

void Main_ShowSaveError(const char16_t* name, uint32_t) {
  namespace L = save_write_local;
  SAVE_MANAGER& m = L::M();
  const SAVE_SERVICES& s = L::S();
  // Holds the in-game autosave while the message is up. The call's answer is passed back at the
  // end, so a hold that was already there stays.
  const int32_t held = s.hold_in_game_autosave ? s.hold_in_game_autosave(1) : 0;
  m.list_check = 1;
  Main_CheckSaveList();
  VelkoMenu_PushDialogMode(0);
  L::ARGS args;
  uint32_t text = SAVE_TEXT_SAVE_FAILED;
  // The chosen text decides the arguments: a taken name needs the file name first and the device
  // second, the other texts only the device.
  if (m.error == SAVE_ERROR_CREATE_FAILED || m.error == SAVE_ERROR_WRITE_FAILED ||
      m.error == SAVE_ERROR_CLOSE_FAILED) {
    text = SAVE_TEXT_WRITE_FAILED;
    args.List();
  } else if (m.error == SAVE_ERROR_ALREADY_EXISTS) {
    text = SAVE_TEXT_NAME_TAKEN;
    args.Name(name ? name : u"").List();
  } else {
    args.List();
  }
  L::Box(text, args, MENU_BUTTONS_OK, 1);
  VelkoMenu_PopDialogMode();
  if (s.hold_in_game_autosave) s.hold_in_game_autosave(held);
  // Ends the pending state, so callers that return right after this need no clean-up of their own
  // for it.
  L::Clear();
}

// Uses one text for every load failure and neither reads nor changes the manager's error code.
void Main_ShowLoadError(const char16_t* name) {
  namespace L = save_write_local;
  SAVE_MANAGER& m = L::M();
  m.list_check = 1;
  Main_CheckSaveList();
  VelkoMenu_PushDialogMode(0);
  L::ARGS args;
  args.Name(name ? name : u"").List();
  L::Box(SAVE_TEXT_LOAD_FAILED, args, MENU_BUTTONS_OK, 1);
  VelkoMenu_PopDialogMode();
  L::Clear();
}
