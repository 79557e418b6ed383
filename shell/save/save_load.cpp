/*
 * Reads save files from the device, checks them and hands their contents to the modules that own
 * them. The loads go from a list index or a file name to Main_ReadSave or Main_ReadSaveAt, which
 * queue one read on the file thread, show a progress box until it is done and check the header.
 * The payload then goes to its owner, mostly through the SAVE_LOAD_SERVICES table. The reads share
 * one file handle and the manager's pending and success fields, so one must finish before the next
 * starts. The last part fills the tables that connect the save manager, the automatic-save
 * registry and the save summary.
 */
#include "shell/save/save_load.h"

#include <cstring>

#include "audio/autosave/save_registry.h"
#include "engine/file/file_handle.h"
#include "engine/file/file_thread.h"
#include "engine/file/save_device.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/roster_data.h"
#include "online/input/controller_slots.h"
#include "presentation/replay/export/save_summary.h"
#include "shell/save/autosave_run.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_write.h"
#include "shell/save/league_rows.h"
#include "shell/save/settings_rows.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/user_slots.h"

namespace save_load_local {

constexpr uint32_t kTag = "save_load.cpp"_kzhash;

// An entry may be null, so a new call through this table needs the same test that the present ones
// make.
SAVE_LOAD_SERVICES services;
KZFILEHANDLE handle;  // the read in progress; commands refer to it until they complete
// Used by Main_ReadSave; Main_ReadSaveAt passes 0 in its place.
int32_t read_dialog_mode = 0;
float remaining = 0.0f;

SAVE_MANAGER& M() { return Main_GetSaveManager(); }
SAVE_LIST& List() { return Main_GetSaveList(); }

int32_t Ask(int32_t (*query)()) { return query ? query() : 0; }

// T, N and P of the messages (N holds a node, released with the set), or
// X and P with a caller's text.
struct ARGS {
  TEXT_VALUE v[3];
  int32_t count = 0;
  int32_t owns_name = 0;
  ARGS(int32_t type, const char16_t* name) {
    TEXT_VALUE::SetLocalized(&v[0], Main_GetSaveType(type)->type_name_text);
    v[1] = Main_StripSaveExtension(name ? name : u"");
    v[2] = Main_GetSaveList().text;
    count = 3;
    owns_name = 1;
  }
  explicit ARGS(const TEXT_VALUE* text) {
    v[0] = *text;
    v[1] = Main_GetSaveList().text;
    count = 2;
  }
  ~ARGS() {
    // The name is the one value released here. The list's text is shared with the list, and
    // Main_LoadListedSave releases that one itself.
    if (owns_name) TEXT_VALUE::Release(&v[1]);
  }
  // A copy would release the same name node a second time.
  ARGS(const ARGS&) = delete;
  ARGS& operator=(const ARGS&) = delete;
};

// A nonzero answer keeps the box open. With 3 seconds set, a read that is done after 1 second
// shows the box for 2 more, and a read of 5 seconds keeps it until pending is back at none.
int ProgressIdle(void*, float seconds) {
  remaining -= seconds;
  return remaining > 0.0f || M().pending != SAVE_PENDING_NONE;
}

// The progress box of a read: frames until the command is done and the
// minimum time is over. Where no frame runs (no UI), the command is still
// waited for, so that nothing looks at the buffer while the thread fills it.
void WaitForRead(uint32_t text, const TEXT_VALUE* args, int32_t count, float seconds, int32_t mode_two) {
  remaining = seconds;
  if (mode_two) VelkoMenu_PushDialogMode(2);
  VelkoMenu_OpenDialogWithCallback(M().owner, text, args, count, nullptr, 0, ProgressIdle, nullptr);
  if (mode_two) VelkoMenu_PopDialogMode();
  FILE_THREAD* thread = File_GetFileThread();
  // The pending mark is lowered by the completion callback, which runs when the completion is
  // delivered on this thread. Waiting for the event alone would therefore never end the loop.
  while (M().pending != SAVE_PENDING_NONE) {
    thread->done_event.Wait(1000);
    thread->DeliverCompletion();
  }
}

// There is no fallback to the main heap as in the automatic saves: without a save heap the answer
// is null and the load fails. A block from here goes back through FreeSave, one from AllocMain
// through FreeMain.
void* AllocSave(uint32_t size, uint32_t alignment) {
  KZHEAP2* heap = Main_GetSaveHeap();
  return heap ? static_cast<KZHEAPINTERFACE*>(heap)->Alloc(size, alignment, 0, kTag, __LINE__) : nullptr;
}
void FreeSave(void* block) {
  KZHEAP2* heap = Main_GetSaveHeap();
  if (heap && block) static_cast<KZHEAPINTERFACE*>(heap)->Free(block, kTag, __LINE__);
}
void* AllocMain(uint32_t size) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  return heap ? heap->Alloc(size, 32, 0, kTag, __LINE__) : nullptr;
}
void FreeMain(void* block) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (heap && block) heap->Free(block, kTag, __LINE__);
}

// Wipes the error left by an earlier operation, so that the code read after the next one belongs
// to that one.
void SetDeviceSuccess() {
  if (M().device) M().device->SetError("SUCCESS");
}

// A missing device reads as an error, so it cannot pass for a successful read.
uint32_t DeviceError() { return M().device ? M().device->GetErrorCode() : SAVE_ERROR_CREATE_FAILED; }

// Makes the loaded file the current one of its entry, and the entry's next automatic save is
// written under that name.
void Record(int32_t type, const char16_t* name) {
  const int32_t entry = Main_FindSaveEntryByType(type, 0);
  Main_SetSaveEntry(entry, 0, 0, name, Main_StripSaveExtensionText(name), 0);
}

void RecordEntry(int32_t entry, const char16_t* name) {
  Main_SetSaveEntry(entry, 0, 0, name, Main_StripSaveExtensionText(name), 0);
}

// The live roster: the stored blob is checked whole before a byte of the
// installed roster changes.
int32_t LoadLivingRoster(const uint8_t* payload, uint32_t size) {
  ROSTERDATA* live = RosterData_GetInstalled();
  // A payload longer than the blob is accepted, since file sizes are rounded up; only the blob's
  // own bytes are checked and copied.
  if (!live || size < SAVE_LIVING_ROSTER_BLOB) return 0;
  if (!RosterData_ValidateBlob(payload, SAVE_LIVING_ROSTER_BLOB)) return 0;
  // The roster module knows the live blob as fixed up: undo that first, so
  // the copied (checked) blob is fixed up as a stored one.
  RosterData_UnfixPointers(live);
  std::memcpy(live, payload, SAVE_LIVING_ROSTER_BLOB);
  return RosterData_FixUpPointers(live);
}

int32_t ReadPayload(int32_t type, const uint8_t* payload, uint32_t size) {
  return services.read_payload ? services.read_payload(type, payload, size) : 0;
}

// The owners of the types that the start-up loader and the full load share.
int32_t ApplyCommon(int32_t type, const uint8_t* payload, uint32_t size) {
  switch (type) {
    case SAVE_TYPE_SETTINGS:
    case SAVE_TYPE_SHARE_SETTINGS:
      return services.restore_settings ? services.restore_settings(payload, size) : 0;
    case SAVE_TYPE_ROSTER:
    case SAVE_TYPE_SHARE_ROSTER:
      return RosterData_LoadFrom(payload, 1);
    case SAVE_TYPE_SLIDERS:
    case SAVE_TYPE_SHARE_SLIDERS:
    case SAVE_TYPE_DRAFT_CLASS:
    case SAVE_TYPE_LEAGUE_TODAY:
    case SAVE_TYPE_HOME:
    case SAVE_TYPE_SHOWCASE:
      return ReadPayload(type, payload, size);
    case SAVE_TYPE_LIVING_ROSTER:
      return LoadLivingRoster(payload, size);
    default:
      return 0;
  }
}

// A team file replaces the user's team; the two boxes differ by caller.
int32_t ApplyTeam(const uint8_t* payload, uint32_t size, uint32_t no_team_text, uint32_t refused_text) {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  void* team = s.user_team ? s.user_team() : nullptr;
  if (!team) {
    VelkoMenu_MessageBox(M().owner, no_team_text);
    return 0;
  }
  // A refusal by the owner and a missing owner look the same to the user: both show the caller's
  // refused text.
  if (!services.replace_user_team || !services.replace_user_team(team, payload, size)) {
    VelkoMenu_MessageBox(M().owner, refused_text);
    return 0;
  }
  return 1;
}

// League saves: keep the game settings, read the kind, then by league mode
// the pending code and the entry the file is recorded in.
int32_t ApplyLeague(int32_t type, const char16_t* name, const uint8_t* payload, uint32_t size) {
  const int32_t kind = Main_GetSaveType(type)->league_kind;
  // Has to come before read_league_save, because the league that is read brings its own settings.
  // For SAVE_TYPE_GREATEST the restore is marked pending even when no valid backup was kept.
  if (!Ask(services.league_state_bit0)) {
    const int32_t kept = Ask(services.keep_settings_snapshot);
    if ((kept || type == SAVE_TYPE_GREATEST) && services.set_pending_game) services.set_pending_game(1);
  }
  // A save written since saves carry the summary holds it before the
  // league; one from before loads as it is and leaves the summary to be
  // filled again.
  const uint32_t summary = Main_GetSaveSummaryBytes(type);
  // Say the header has 64 bytes, the summary 256 and the full rounded file 8192. A payload of 8128
  // makes 8192, so the league starts 256 bytes in and has 7872 left. A payload of 7616 makes only
  // 7680 and is read as a league from its first byte.
  const bool summarised =
      summary && size + SAVE_HEADER_SIZE >= Save_RoundSize(static_cast<uint32_t>(Main_GetSaveFileSize(type)));
  const uint8_t* league = summarised ? payload + summary : payload;
  const uint32_t league_size = summarised ? size - summary : size;
  // A refused league ends here, before the summary, the pending code or an entry is touched.
  if (!services.read_league_save || !services.read_league_save(kind, league, league_size)) return 0;
  // Without this the summary of the league played before would stand beside the one just loaded.
  if (!summarised || !Replay_ReadSaveSummary(payload, summary)) Replay_InvalidateSaveSummary();
  if (services.on_league_loaded) services.on_league_loaded(kind);
  const SAVE_SERVICES& s = Main_GetSaveServices();
  // The mode is asked after the read, so it is the loaded league's mode that chooses the pending
  // code and the entry.
  const int32_t mode = s.league_mode ? s.league_mode() : 0;
  SAVE_MANAGER& m = M();
  if (mode == 1) {
    m.pending = SAVE_PENDING_FRANCHISE_LOADED;
    RecordEntry(Main_GetModeSaveEntry(), name);
  } else if (mode == 2) {
    m.pending = SAVE_PENDING_PLAYOFF_LOADED;
    RecordEntry(AUTOSAVE_ENTRY_PLAYOFF, name);
  } else if (mode == 3) {
    m.pending = SAVE_PENDING_CAREER_LOADED;
    // The pending code is set in either case; only the recording of the file is left out when the
    // service forbids it.
    if (!Ask(services.career_forbids_record)) {
      const int32_t career_flag = s.career_flag ? s.career_flag() : 0;
      RecordEntry(career_flag ? AUTOSAVE_ENTRY_CAREER_CAL : AUTOSAVE_ENTRY_CAREER, name);
    }
  }
  // Here success no longer speaks of the read: together with pending it tells Main_LoadSaveByName
  // which result to answer. In another mode it stays 0, as the read left it, and the result is a
  // plain SAVE_LOAD_DONE.
  if (mode >= 1 && mode <= 3) m.success = 1;
  return 1;
}

bool IsLeagueType(int32_t type) { return Main_GetSaveType(type)->league_kind >= 0; }

// The steps around a media load that the title page and the loading
// screen need.
void MediaBefore() {
  if (services.close_loading_screen) services.close_loading_screen();
  if (services.release_title_page) services.release_title_page();
}
void MediaAfter() {
  if (services.restore_title_page) services.restore_title_page();
  if (services.reopen_loading_screen) services.reopen_loading_screen();
  if (services.wait_for_loading) services.wait_for_loading();
}
// Takes the loading screen and the title page down and sets them up afresh, for a media load that
// failed after its buffer was allocated.
void MediaFailed() {
  if (services.close_loading_screen) services.close_loading_screen();
  if (services.release_title_page) services.release_title_page();
  MediaAfter();
}

int32_t ReelEditorActive() {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  return s.reel_editor_active ? s.reel_editor_active() : 0;
}

int32_t EditorEditing() {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  return s.editor_editing ? s.editor_editing() : 0;
}

// Reads a listed media file ("REP" or "HCR") into the reel editor's buffer.
int32_t LoadIntoReelEditor(int32_t index, uint32_t progress_text) {
  SAVE_LIST& list = List();
  if (index < 0 || index >= list.count || !services.reel_editor_buffer) return 0;
  uint32_t size = 0;
  void* buffer = services.reel_editor_buffer(&size);
  if (!buffer || size < SAVE_HEADER_SIZE) return 0;
  const SAVE_LIST_ENTRY& e = list.entries[index];
  TEXT_VALUE text;
  if (progress_text) TEXT_VALUE::SetLocalized(&text, progress_text);
  if (!Main_ReadSaveAt(index, buffer, 0, 0, size, 0, progress_text ? &text : nullptr, 0)) return 0;
  if (!services.reel_editor_accept) return 0;
  return services.reel_editor_accept(e.name, e.type, buffer, size);
}

}  // namespace save_load_local

namespace SLL = save_load_local;

// The table is copied, so the caller's may go out of scope. Null empties it, which switches the
// services off.
void Main_SetLoadServices(const SAVE_LOAD_SERVICES* services) {
  SLL::services = services ? *services : SAVE_LOAD_SERVICES{};
}
const SAVE_LOAD_SERVICES& Main_GetLoadServices() { return SLL::services; }

// Under the four exempt rules a file without a payload of known size is in order. Otherwise a size
// that does not exceed the header gives the loads nothing to read by, and they show an error
// instead of starting.
int32_t Main_IsSaveSizeUnknown(int32_t type) {
  switch (Main_GetSaveType(type)->size_rule) {
    case SAVE_SIZE_NONE:
    case SAVE_SIZE_EMPTY:
    case SAVE_SIZE_HEADER_ONLY:
    case SAVE_SIZE_ONLINE_ROSTER:
      return 0;
    default:
      return Main_GetSaveFileSize(type) <= static_cast<int32_t>(SAVE_HEADER_SIZE) ? 1 : 0;
  }
}

// ------------------------------------------------------------------ reads

int32_t Main_ReadSave(const char16_t* name, int32_t type, uint32_t length, void* buffer, uint32_t buffer_offset) {
  SAVE_MANAGER& m = SLL::M();
  SLL::SetDeviceSuccess();
  m.list_check = 0;
  if (!m.device || !buffer || !SLL::M().device->OpenForRead(&SLL::handle, name)) {
    Main_ShowLoadError(name);
    return 0;
  }
  uint8_t* at = static_cast<uint8_t*>(buffer) + buffer_offset;
  // Both are set before the command is queued: WaitForRead waits for pending to be lowered, and a
  // success of 0 makes a command that could not be queued count as failed below.
  m.pending = SAVE_PENDING_READ;
  m.success = 0;
  if (File_GetFileThread()->QueueDeviceRead(&SLL::handle, at, 0, length, Main_OnSaveCommandDone, 0)) {
    SLL::ARGS args(type, name);
    SLL::WaitForRead(SAVE_TEXT_READING, args.v, args.count, 3.0f, SLL::read_dialog_mode);
  } else {
    m.pending = SAVE_PENDING_NONE;
  }
  // An error seen before the close is read again after it, so m.error holds what the device
  // reports once the handle is closed. A read without an error keeps its success code whatever the
  // close does.
  uint32_t error = SLL::DeviceError();
  SLL::handle.Close();
  if (error != SAVE_ERROR_SUCCESS) error = SLL::DeviceError();
  m.error = error;
  // Whatever the read did, the header decides first: a buffer that does
  // not hold the file is a damaged file, not a failed read.
  if (!Main_CheckSaveHeader(at, length)) {
    Main_HandleDamagedSave(name);
    return 0;
  }
  if (m.success && error == SAVE_ERROR_SUCCESS) {
    m.pending = SAVE_PENDING_NONE;
    m.success = 0;
    m.list_check = 1;
    return 1;
  }
  Main_ShowLoadError(name);
  return 0;
}

// Like Main_ReadSave but by list index, from any file offset, and with an optional completion box.
// A caller that asks for a file_offset other than 0 still has the header checked at the start of
// what was read.
int32_t Main_ReadSaveAt(int32_t index, void* buffer, uint32_t buffer_offset, uint64_t file_offset, uint32_t length,
                        int32_t auto_close, const TEXT_VALUE* text, int32_t show_completion) {
  SAVE_MANAGER& m = SLL::M();
  SAVE_LIST& list = SLL::List();
  SLL::SetDeviceSuccess();
  if (index < 0 || index >= list.count || !buffer) return 0;
  const SAVE_LIST_ENTRY& e = list.entries[index];
  const char16_t* name = e.name;
  m.list_check = 0;
  if (!m.device || !m.device->OpenForRead(&SLL::handle, name)) {
    Main_ShowLoadError(name);
    return 0;
  }
  uint8_t* at = static_cast<uint8_t*>(buffer) + buffer_offset;
  m.pending = SAVE_PENDING_READ;
  m.success = 0;
  if (File_GetFileThread()->QueueDeviceRead(&SLL::handle, at, file_offset, length, Main_OnSaveCommandDone, 0)) {
    // The UI's text values do not nest yet: the box shows the progress text
    // itself rather than inside its frame text.
    if (text) {
      SLL::ARGS args(text);
      SLL::WaitForRead(SAVE_TEXT_READING_WITH, args.v, args.count, 3.0f, 0);
    } else {
      SLL::ARGS args(e.type, name);
      SLL::WaitForRead(SAVE_TEXT_READING_LISTED, args.v, args.count, 3.0f, 0);
    }
  } else {
    m.pending = SAVE_PENDING_NONE;
  }
  uint32_t error = SLL::DeviceError();
  SLL::handle.Close();
  if (error != SAVE_ERROR_SUCCESS) error = SLL::DeviceError();
  m.error = error;
  // While the reel editor is active, the header is checked only when the request is exactly as
  // long as the file. For a buffer of 1000000 bytes the check is made on a file of 1000000 and
  // left out for one of 300000.
  const bool check = !SLL::ReelEditorActive() || static_cast<int32_t>(length) == e.expected_size;
  if (check && !Main_CheckSaveHeader(at, length)) {
    Main_HandleDamagedSave(name);
    return 0;
  }
  if (!m.success || error != SAVE_ERROR_SUCCESS) {
    Main_ShowLoadError(name);
    return 0;
  }
  if (show_completion && !m.silent) {
    if (text) {
      SLL::ARGS args(text);
      VelkoMenu_OpenDialogWithCallback(m.owner, SAVE_TEXT_READ_DONE_WITH, args.v, args.count, MENU_BUTTONS_OK, 1,
                                       auto_close ? nullptr : Main_CheckSaveListIdle, nullptr);
    } else {
      SLL::ARGS args(e.type, name);
      VelkoMenu_OpenDialogWithCallback(m.owner, SAVE_TEXT_READ_DONE, args.v, args.count, MENU_BUTTONS_OK, 1,
                                       auto_close ? nullptr : Main_CheckSaveListIdle, nullptr);
    }
  }
  // One successful read uses up the silent mark. Pending and success go back to idle, so that the
  // load which called may set them anew as its own result.
  m.silent = 0;
  m.pending = SAVE_PENDING_NONE;
  m.success = 0;
  m.list_check = 1;
  return 1;
}

int32_t Main_CheckSaveKind(int32_t index, int32_t wanted_type) {
  SAVE_MANAGER& m = SLL::M();
  SAVE_LIST& list = SLL::List();
  if (index < 0 || index >= list.count) return 0;
  const SAVE_LIST_ENTRY& e = list.entries[index];
  const int32_t policy = Main_GetSaveType(e.type)->policy;
  // Damage is tested before the kind, so a damaged file is reported as damaged and not as one of
  // the wrong kind. The size is compared only under the sized policy.
  if (policy == SAVE_POLICY_DAMAGED ||
      (policy == SAVE_POLICY_SIZED && !Main_IsSaveSizeValid(static_cast<uint32_t>(e.expected_size), e.type))) {
    m.error = SAVE_ERROR_DAMAGED;
    Main_ShowLoadError(e.name);
    return 0;
  }
  if (e.type == wanted_type) return 1;
  TEXT_VALUE args[2];
  args[0] = Main_StripSaveExtension(e.name);
  TEXT_VALUE::SetLocalized(&args[1], Main_GetSaveType(wanted_type)->wrong_kind_text);
  VelkoMenu_OpenDialogWithCallback(m.owner, SAVE_TEXT_WRONG_KIND, args, 2, MENU_BUTTONS_OK, 1, nullptr, nullptr);
  TEXT_VALUE::Release(&args[0]);
  return 0;
}

// With no buffer given, one is allocated for the read and freed after the callback, which must not
// keep the pointer. A buffer from the caller must hold the file's size after Save_RoundSize, which
// can be more than the listed size.
int32_t Main_ReadSaveAtWith(int32_t index, int32_t wanted_type, SAVE_READ_CALLBACK callback, void* buffer) {
  if (!Main_CheckSaveKind(index, wanted_type)) return 0;
  const SAVE_LIST_ENTRY& e = SLL::List().entries[index];
  if (Main_IsSaveSizeUnknown(e.type)) {
    Main_ShowLoadError(e.name);
    return 0;
  }
  const uint32_t length = Save_RoundSize(static_cast<uint32_t>(e.expected_size));
  void* fresh = buffer ? nullptr : SLL::AllocSave(length, SAVE_IMAGE_ALIGN);
  void* target = buffer ? buffer : fresh;
  if (!target) return 0;
  const int32_t ok = Main_ReadSaveAt(index, target, 0, 0, length, 0, nullptr, 1);
  if (ok && callback) callback(e.name, target);
  SLL::FreeSave(fresh);
  return ok;
}

// ------------------------------------------------------------------ loads

int32_t Main_LoadSaveAt(int32_t index) {
  SAVE_MANAGER& m = SLL::M();
  SAVE_LIST& list = SLL::List();
  if (index < 0 || index >= list.count) return 0;
  const SAVE_LIST_ENTRY& e = list.entries[index];
  const int32_t type = e.type;
  const char16_t* name = e.name;
  if (type == SAVE_TYPE_ONLINE_ROSTER) {
    VelkoMenu_MessageBox(m.owner, SAVE_TEXT_REFUSE_ONLINE_ROSTER);
    return 0;
  }
  if (type == SAVE_TYPE_PROFILE || type == SAVE_TYPE_ONLINE_PROFILE) {
    VelkoMenu_MessageBox(m.owner, SAVE_TEXT_REFUSE_PROFILE);
    return 0;
  }
  const int32_t policy = Main_GetSaveType(type)->policy;
  if (policy == SAVE_POLICY_DAMAGED ||
      (policy == SAVE_POLICY_SIZED && !Main_IsSaveSizeValid(static_cast<uint32_t>(e.expected_size), type))) {
    Main_HandleDamagedSave(name);
    return 0;
  }
  // A reel is not read at this point. The two fields tell Main_LoadSaveByName to answer
  // SAVE_LOAD_REEL_DEFERRED.
  if (type == SAVE_TYPE_REEL) {
    m.pending = SAVE_PENDING_REEL_DEFERRED;
    m.success = 1;
    return 1;
  }
  if (type == SAVE_TYPE_BILLBOARD || type == SAVE_TYPE_PLAYBOOK) return 0;
  if (type == SAVE_TYPE_PRESSBOOK && SLL::ReelEditorActive()) return 0;
  // With the reel editor open, a replay becomes material for the editor instead of being played.
  if (type == SAVE_TYPE_REPLAY && SLL::ReelEditorActive()) return SLL::LoadIntoReelEditor(index, 0);
  if (Main_IsSaveSizeUnknown(type)) {
    Main_ShowLoadError(name);
    return 0;
  }

  const uint32_t length = Save_RoundSize(static_cast<uint32_t>(e.expected_size));
  const bool media = type == SAVE_TYPE_REPLAY || type == SAVE_TYPE_PRESSBOOK;
  uint8_t* buffer = nullptr;
  if (type == SAVE_TYPE_REPLAY) {
    SLL::MediaBefore();
    // Rounds up to a multiple of 4, the alignment asked for: 1001 becomes 1004 and 1000 stays.
    buffer = static_cast<uint8_t*>(SLL::AllocSave((length + 3) & ~3u, 4));
    SLL::MediaAfter();
  } else if (type == SAVE_TYPE_PRESSBOOK) {
    SLL::MediaBefore();
    buffer = static_cast<uint8_t*>(SLL::AllocMain(length));
    SLL::MediaAfter();
  } else {
    buffer = static_cast<uint8_t*>(SLL::AllocSave(length, SAVE_IMAGE_ALIGN));
  }
  if (!buffer) return 0;
  std::memset(buffer, 0, length);
  // Only the pressbook's buffer comes from the main heap, so the type decides where it is freed.
  auto release = [&] {
    if (type == SAVE_TYPE_PRESSBOOK) SLL::FreeMain(buffer);
    else SLL::FreeSave(buffer);
  };
  // A listed name stays valid while the list is not rebuilt; keep a copy
  // for what follows the read (which rebuilds it).
  char16_t file_name[256];
  {
    int32_t i = 0;
    for (; i < 255 && name[i]; ++i) file_name[i] = name[i];
    file_name[i] = 0;
  }
  if (!Main_ReadSaveAt(index, buffer, 0, 0, length, 0, nullptr, 1)) {
    release();
    if (media) SLL::MediaFailed();
    return 0;
  }
  const uint8_t* payload = buffer + SAVE_HEADER_SIZE;
  const uint32_t payload_size = length - SAVE_HEADER_SIZE;
  int32_t applied = 0;
  // An open editor gets the file in place of the type's owner, with the header still on and the
  // unrounded size beside the rounded length. The buffer is freed right after, so the editor must
  // copy what it wants to keep.
  if (SLL::EditorEditing()) {
    applied = SLL::services.editor_take_image ? SLL::services.editor_take_image(buffer, length, e.expected_size) : 0;
    release();
    return applied;
  }
  switch (type) {
    case SAVE_TYPE_REPLAY:
      if (Main_CheckSaveHeader(buffer, SAVE_MEDIA_IMAGE_SIZE) && SLL::services.play_replay &&
          SLL::services.play_replay(buffer, length))
        return 1;  // playback keeps the buffer
      release();
      SLL::MediaFailed();
      return 0;
    case SAVE_TYPE_PRESSBOOK:
      // As with playback, an accepted buffer belongs to the pressbook from here on; releasing it
      // would pull the memory away from under the open book.
      if (Main_CheckSaveHeader(buffer, SAVE_MEDIA_IMAGE_SIZE) && SLL::services.open_pressbook &&
          SLL::services.open_pressbook(buffer, length))
        return 1;
      release();
      SLL::MediaFailed();
      return 0;
    case SAVE_TYPE_SNAPSHOT:
      applied = SLL::services.show_snapshot ? SLL::services.show_snapshot(m.owner, buffer, length) : 0;
      break;
    case SAVE_TYPE_TEAM:
      applied = SLL::ApplyTeam(payload, payload_size, SAVE_TEXT_LOADED_NO_USER_TEAM, SAVE_TEXT_LOADED_TEAM_REFUSED);
      break;
    // There is no payload to apply for these two types. Loading one means making it the current
    // file.
    case SAVE_TYPE_RECORDS:
    case SAVE_TYPE_ONLINE_ROSTERS:
      SLL::Record(type, file_name);
      applied = 1;
      break;
    default:
      if (SLL::IsLeagueType(type)) {
        applied = SLL::ApplyLeague(type, file_name, payload, payload_size);
      } else {
        applied = SLL::ApplyCommon(type, payload, payload_size);
        // League files are recorded in ApplyLeague. Of the types that ApplyCommon serves, only
        // settings and rosters, with their shared forms, are recorded: loading sliders leaves the
        // sliders entry alone.
        const bool recorded = type == SAVE_TYPE_SETTINGS || type == SAVE_TYPE_SHARE_SETTINGS ||
                              type == SAVE_TYPE_ROSTER || type == SAVE_TYPE_SHARE_ROSTER;
        if (applied && recorded) SLL::Record(type, file_name);
      }
      break;
  }
  release();
  // Comes after release, when the league has been applied and the file image is no longer needed.
  if (applied && (type == SAVE_TYPE_EXHIBITION || type == SAVE_TYPE_GREATEST) &&
      SLL::Ask(SLL::services.local_option_b) && SLL::services.start_loaded_game)
    SLL::services.start_loaded_game(m.owner);
  return applied;
}

int32_t Main_LoadSaveByName(MENU_PROCESS* owner, int32_t rescan, const char16_t* name) {
  SAVE_MANAGER& m = SLL::M();
  if (owner) m.owner = owner;
  const bool flag3 = owner && VelkoMenu_IsMenuFlag3Set(owner);
  if (owner) VelkoMenu_SetMenuFlag3(owner, 1);
  if (rescan != -1) Main_SelectSaveDevice();
  int32_t result = SAVE_LOAD_FAILED;
  // Looked up after the device was selected, because that can rebuild the list and an earlier
  // index might then point to another file.
  const int32_t index = name ? Main_FindSaveByName(name) : -1;
  if (index >= 0 && Main_LoadSaveAt(index)) {
    result = SAVE_LOAD_DONE;
    // The pending code counts only together with success; without it an applied file is answered
    // as SAVE_LOAD_DONE.
    if (m.success) {
      switch (m.pending) {
        case SAVE_PENDING_REEL_DEFERRED: result = SAVE_LOAD_REEL_DEFERRED; break;
        case SAVE_PENDING_FRANCHISE_LOADED: result = SAVE_LOAD_FRANCHISE; break;
        case SAVE_PENDING_PLAYOFF_LOADED: result = SAVE_LOAD_PLAYOFF; break;
        case SAVE_PENDING_CAREER_LOADED:
          // A career answers plain SAVE_LOAD_DONE while after_load_flag is set.
          result = SLL::Ask(SLL::services.after_load_flag) ? SAVE_LOAD_DONE : SAVE_LOAD_CAREER;
          break;
        default: break;
      }
    }
  }
  if (owner) VelkoMenu_SetMenuFlag3(owner, flag3);
  return result;
}

int32_t Main_LoadAutosaveEntry(MENU_PROCESS* owner, int32_t entry) {
  const SAVE_ENTRY_INFO* e = Main_GetSaveEntryInfo(entry);
  if (!e || !e->file_name) return 0;
  char16_t name[AUTOSAVE_NAME_CHARS];
  // The name is copied because the load may record a file in this same entry and so change the
  // text that e points to.
  std::memcpy(name, e->file_name, sizeof(name));
  const int32_t value = e->second_id;
  SAVE_MANAGER& m = SLL::M();
  m.silent = 1;
  // The entry's second value serves as the rescan argument: -1 skips selecting the device, and
  // other values select it.
  const int32_t result = Main_LoadSaveByName(owner, value, name);
  // The read lowers the mark itself only when it succeeds. After an earlier failure it would
  // otherwise silence the next load the user starts.
  m.silent = 0;
  return result != SAVE_LOAD_FAILED ? 1 : 0;
}

int32_t Main_LoadAutosaveRoster(MENU_PROCESS* owner) { return Main_LoadAutosaveEntry(owner, AUTOSAVE_ENTRY_ROSTER); }
int32_t Main_LoadAutosaveLeagueToday(MENU_PROCESS* owner) {
  return Main_LoadAutosaveEntry(owner, AUTOSAVE_ENTRY_LEAGUE_TODAY);
}
int32_t Main_LoadAutosaveHome(MENU_PROCESS* owner) { return Main_LoadAutosaveEntry(owner, AUTOSAVE_ENTRY_HOME); }

namespace save_load_local {

void SetBusyTimer(float seconds) { VelkoMenu_GetBusyDialog()->display_timer = seconds; }

// The names must match in full and in case. For slot name ANN and stem ANNA the loop stops at the
// fourth place, where the end meets an A, so the name is free; ANN against ANN ends on both sides
// and is taken.
bool NameTaken(const char16_t* stem) {
  for (int32_t slot = 0; slot < USER_SLOT_COUNT; ++slot) {
    const USER_SLOT* s = VelkoMenu_GetUserSlot(slot);
    if (!s) continue;
    int32_t i = 0;
    for (; i < USER_SLOT_NAME_UNITS && s->name[i] && s->name[i] == stem[i]; ++i) {}
    if (i < USER_SLOT_NAME_UNITS && s->name[i] == stem[i]) return true;
  }
  return false;
}

// Restores a profile image (header stripped) into a slot under a name.
int32_t InstallProfile(const uint8_t* payload, int32_t slot, const char16_t* name) {
  // The user table is read only after the slot has accepted the block, so a refused profile leaves
  // the table as it was. The payload must hold both, one behind the other.
  if (!VelkoMenu_RestoreUserSlot(payload, slot, name)) return 0;
  if (services.read_user_table) services.read_user_table(payload + SAVE_PROFILE_BLOCK_SIZE, SAVE_USER_TABLE_SIZE);
  return 1;
}

}  // namespace save_load_local

int32_t Main_LoadSaveOfType(MENU_PROCESS* owner, int32_t type) {
  SAVE_MANAGER& m = SLL::M();
  SAVE_LIST& list = SLL::List();
  m.owner = owner;
  SLL::SetBusyTimer(1.0f);
  const char16_t* code = Main_GetSaveType(type)->code;
  int32_t index = -1;
  // The walk begins at the end, so of several files of the type the last listed is taken.
  // Extension and code must also end together: a code that is only the start of a longer extension
  // is no match.
  for (int32_t i = list.count - 1; i >= 0 && index < 0; --i) {
    const char16_t* ext = Main_FindSaveExtension(list.listing[i].name);
    if (!ext || type == SAVE_TYPE_DAMAGED) continue;
    int32_t k = 0;
    for (; ext[k] && ext[k] == code[k]; ++k) {}
    if (!ext[k] && !code[k]) index = i;
  }
  if (index < 0) return 0;
  const char16_t* name = list.entries[index].name;
  Main_SetSaveEntry(Main_FindSaveEntryByType(type, 0), 0, 0, name, Main_StripSaveExtensionText(name), 0);
  return Main_LoadListedSave(index);
}

int32_t Main_ChooseUserSlot(int32_t* slot) {
  // While a slot is free, the lowest free one is taken without asking. The count alone does not
  // tell which, as slots can be freed in any order.
  if (VelkoMenu_CountUserSlots() < SAVE_USER_SLOTS) {
    for (int32_t i = 0; i < SAVE_USER_SLOTS; ++i) {
      if (!VelkoMenu_GetUserSlot(i)) {
        if (slot) *slot = i;
        return 1;
      }
    }
  }
  // All in use: the user picks one; cancelling (the first button, which a
  // box without a user answers) loads nothing.
  static const MENU_BUTTON kSlots[SAVE_USER_SLOTS + 1] = {
      {0x5A4FAB40, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}};
  TEXT_VALUE names[SAVE_USER_SLOTS];
  for (int32_t i = 0; i < SAVE_USER_SLOTS; ++i) {
    const USER_SLOT* s = VelkoMenu_GetUserSlot(i);
    TEXT_VALUE::SetText(&names[i], s ? s->name : nullptr, -1);
  }
  const int32_t chosen = VelkoMenu_OpenDialogWithCallback(SLL::M().owner, SAVE_TEXT_CHOOSE_SLOT, names,
                                                          SAVE_USER_SLOTS, kSlots, SAVE_USER_SLOTS + 1, nullptr,
                                                          nullptr);
  for (TEXT_VALUE& n : names) TEXT_VALUE::Release(&n);
  // The first button answers -1 and the other eight answer their slot number, 0 to 7, so this one
  // test covers cancelling too.
  if (chosen < 0 || chosen >= SAVE_USER_SLOTS) return 0;
  TEXT_VALUE arg;
  const USER_SLOT* s = VelkoMenu_GetUserSlot(chosen);
  TEXT_VALUE::SetText(&arg, s ? s->name : nullptr, -1);
  const int32_t answer = VelkoMenu_OpenDialogWithCallback(SLL::M().owner, SAVE_TEXT_CONFIRM_REPLACE, &arg, 1,
                                                          MENU_BUTTONS_CANCEL_OK, 2, nullptr, nullptr);
  // Released before the answer is looked at, so that both ways out have done it.
  TEXT_VALUE::Release(&arg);
  if (answer == MENU_RESULT_CANCEL) return 0;
  if (slot) *slot = chosen;
  return 1;
}

// With a current user the profile goes into that user's slot, and the user is asked only when the
// slot is active and the manager is ready. Main_LoadUserProfileFor makes its target the current
// user first, which steers this choice.
int32_t Main_ChooseProfileSlot(int32_t* slot) {
  if (!GameMode_GetCurrentUser()) return Main_ChooseUserSlot(slot);
  const int32_t current = VelkoMenu_GetCurrentUserSlotIndex();
  if (VelkoMenu_IsUserSlotActive(current) && SLL::M().ready) {
    TEXT_VALUE arg;
    TEXT_VALUE::SetText(&arg, VelkoMenu_GetUserSlot(current)->name, -1);
    const int32_t answer = VelkoMenu_OpenDialogWithCallback(SLL::M().owner, SAVE_TEXT_CONFIRM_REPLACE, &arg, 1,
                                                            MENU_BUTTONS_CANCEL_OK, 2, nullptr, nullptr);
    TEXT_VALUE::Release(&arg);
    if (answer == MENU_RESULT_CANCEL) return 0;
  }
  if (slot) *slot = current;
  return 1;
}

int32_t Main_LoadListedSave(int32_t index) {
  SAVE_LIST& list = SLL::List();
  // The old text may hold a node, which would be lost if it were simply overwritten.
  TEXT_VALUE::Release(&list.text);
  TEXT_VALUE::SetLocalized(&list.text, SAVE_LIST_TEXT);
  SLL::SetDeviceSuccess();
  if (index < 0 || index >= list.count) return 0;
  const int32_t type = list.entries[index].type;
  if (type == SAVE_TYPE_DAMAGED || type == SAVE_TYPE_REPLAY || type == SAVE_TYPE_PRESSBOOK ||
      type == SAVE_TYPE_BILLBOARD)
    return 0;
  if (Main_IsSaveSizeUnknown(type)) {
    Main_ShowLoadError(list.entries[index].name);
    return 0;
  }
  int32_t slot = -1;
  // The slot is chosen before the file is read, so cancelling costs neither a buffer nor a read.
  if (type == SAVE_TYPE_PROFILE && !Main_ChooseProfileSlot(&slot)) return 0;
  if (type == SAVE_TYPE_ONLINE_PROFILE && !Main_ChooseUserSlot(&slot)) return 0;
  char16_t name[256];
  {
    int32_t i = 0;
    // Copied for the steps after the read, when the list entry may have been replaced.
    for (const char16_t* n = list.entries[index].name; i < 255 && n[i]; ++i) name[i] = n[i];
    name[i] = 0;
  }
  const uint32_t length = Save_RoundSize(static_cast<uint32_t>(list.entries[index].expected_size));
  uint8_t* buffer = static_cast<uint8_t*>(SLL::AllocSave(length, SAVE_IMAGE_ALIGN));
  if (!buffer) return 0;
  std::memset(buffer, 0, length);
  if (!Main_ReadSave(name, type, length, buffer, 0)) {
    SLL::FreeSave(buffer);
    return 0;
  }
  const uint8_t* payload = buffer + SAVE_HEADER_SIZE;
  const uint32_t payload_size = length - SAVE_HEADER_SIZE;
  switch (type) {
    case SAVE_TYPE_SETTINGS:
    case SAVE_TYPE_ROSTER:
    case SAVE_TYPE_SLIDERS:
    case SAVE_TYPE_LEAGUE_TODAY:
    case SAVE_TYPE_LIVING_ROSTER:
    case SAVE_TYPE_HOME:
    case SAVE_TYPE_SHOWCASE:
      SLL::ApplyCommon(type, payload, payload_size);
      break;
    case SAVE_TYPE_DRAFT_CLASS:
      // While an editor is editing, a draft class is read and checked but not applied.
      if (!SLL::EditorEditing()) SLL::ApplyCommon(type, payload, payload_size);
      break;
    case SAVE_TYPE_PROFILE:
      SLL::InstallProfile(payload, slot, Main_StripSaveExtensionText(name));
      break;
    case SAVE_TYPE_TEAM:
      SLL::ApplyTeam(payload, payload_size, SAVE_TEXT_NO_USER_TEAM, SAVE_TEXT_TEAM_REFUSED);
      break;
    default:
      break;  // read and checked; nothing applied, nothing recorded
  }
  SLL::FreeSave(buffer);
  // Says that the file was read and its header accepted; what the owner answered is not passed on.
  return 1;
}

int32_t Main_LoadUserProfile(MENU_PROCESS* owner, int32_t type, int32_t rescan, const char16_t* name,
                             const TEXT_VALUE* name_text, int32_t user_slot) {
  if (type != SAVE_TYPE_PROFILE && type != SAVE_TYPE_ONLINE_PROFILE) return 0;
  SAVE_MANAGER& m = SLL::M();
  m.owner = owner;
  const bool flag3 = owner && VelkoMenu_IsMenuFlag3Set(owner);
  if (owner) VelkoMenu_SetMenuFlag3(owner, 1);
  // Selecting the device comes before the name is looked up, so the index belongs to the list as
  // it then stands.
  if (rescan != -1) Main_SelectSaveDevice();
  int32_t accepted = 0;
  const int32_t index = name ? Main_FindSaveByName(name) : -1;
  if (index >= 0) {
    const uint32_t length = Save_RoundSize(static_cast<uint32_t>(SLL::List().entries[index].expected_size));
    uint8_t* buffer = static_cast<uint8_t*>(SLL::AllocSave(length, SAVE_IMAGE_ALIGN));
    if (buffer) {
      std::memset(buffer, 0, length);
      char16_t file[256];
      int32_t i = 0;
      for (; i < 255 && name[i]; ++i) file[i] = name[i];
      file[i] = 0;
      // Held at 0 for the length of the read and raised again once the buffer is freed.
      // Main_ChooseProfileSlot asks before replacing a user only while this is 1.
      m.ready = 0;
      // Main_ReadSave checks the header (a damaged file goes to the prompt).
      if (Main_ReadSave(file, type, length, buffer, 0)) {
        const uint8_t* payload = buffer + SAVE_HEADER_SIZE;
        // The name may list a file of another type, whose buffer is shorter
        // than what the check (the profile block) and the install (the
        // block and the user table) read: such a file is refused.
        const uint32_t needed = SAVE_HEADER_SIZE + SAVE_PROFILE_BLOCK_SIZE +
                                (type == SAVE_TYPE_PROFILE ? SAVE_USER_TABLE_SIZE : 0);
        if (length < needed || !VelkoMenu_IsUserSlotImageValid(payload)) {
          VelkoMenu_MessageBox(owner, SAVE_TEXT_PROFILE_REFUSED);
        } else {
          // An online profile ends here: it is found valid but goes into no slot. For a local one
          // the answer of InstallProfile takes the place of this 1.
          accepted = 1;
          if (type == SAVE_TYPE_PROFILE) {
            // The slot takes the caller's name text, else the file's name.
            char16_t slot_name[USER_SLOT_NAME_UNITS] = {};
            if (name_text && name_text->word) {
              KZSTRINGBUFFER pipe(slot_name, USER_SLOT_NAME_UNITS);
              TEXT_VALUE::Write(name_text, &pipe);
            }
            const char16_t* as = slot_name[0] ? slot_name : Main_StripSaveExtensionText(file);
            accepted = SLL::InstallProfile(payload, user_slot, as);
          }
        }
      }
      SLL::FreeSave(buffer);
      m.ready = 1;
    }
  }
  if (owner) VelkoMenu_SetMenuFlag3(owner, flag3);
  return accepted;
}

int32_t Main_LoadUserProfileFor(MENU_PROCESS* owner, int32_t user_slot) {
  SAVE_MANAGER& m = SLL::M();
  SAVE_LIST& list = SLL::List();
  m.owner = owner;
  int32_t target = user_slot;
  // An active slot is not overwritten. The search runs down from the highest slot, so with 2 and 5
  // inactive it takes 5; with none inactive nothing is loaded.
  if (VelkoMenu_IsUserSlotActive(user_slot)) {
    target = -1;
    for (int32_t s = SAVE_USER_SLOTS - 1; s >= 0 && target < 0; --s)
      if (!VelkoMenu_IsUserSlotActive(s)) target = s;
    if (target < 0) return 0;
  }
  SLL::SetBusyTimer(1.0f);
  int32_t index = -1;
  // Takes the last listed profile whose name no user slot bears yet, so that the same user is not
  // loaded twice.
  for (int32_t i = list.count - 1; i >= 0 && index < 0; --i) {
    if (list.entries[i].type != SAVE_TYPE_PROFILE) continue;
    if (!SLL::NameTaken(Main_StripSaveExtensionText(list.entries[i].name))) index = i;
  }
  if (index < 0) return 0;
  const char16_t* name = list.entries[index].name;
  Main_SetSaveEntry(Main_GetProfileSaveEntry(target), target, 0, name, Main_StripSaveExtensionText(name), 0);
  // The slot must exist before it can be made the current user; with no current user,
  // Main_LoadListedSave would ask for a slot.
  if (!VelkoMenu_GetUserSlot(target)) VelkoMenu_CreateNamedUserSlot(target, Main_StripSaveExtensionText(name), 0);
  USER_SLOT* const before = GameMode_GetCurrentUser();
  GameMode_SetCurrentUser(VelkoMenu_GetUserSlot(target));
  const int32_t loaded = Main_LoadListedSave(index);
  // Put back whether or not the load worked, since the change was only meant to guide the choice
  // of slot.
  GameMode_SetCurrentUser(before);
  if (SLL::services.refresh_user_setup) SLL::services.refresh_user_setup(target);
  return loaded;
}

int32_t Main_LoadUserProfileByName(MENU_PROCESS* owner, int32_t user_slot, const char16_t* name) {
  if (user_slot < 0 || user_slot >= USER_SLOT_PLAYING || !name) return 0;
  if (!VelkoMenu_GetUserSlot(user_slot))
    VelkoMenu_CreateNamedUserSlot(user_slot, Main_StripSaveExtensionText(name), 0);
  // The rescan argument of 0 makes the load select the device first. The file is recorded in the
  // slot's entry only when the profile was installed.
  const int32_t loaded = Main_LoadUserProfile(owner, SAVE_TYPE_PROFILE, 0, name, nullptr, user_slot);
  if (loaded)
    Main_SetSaveEntry(Main_GetProfileSaveEntry(user_slot), user_slot, 0, name, Main_StripSaveExtensionText(name), 0);
  return loaded;
}

int32_t Main_LoadReplayForReel(int32_t index) {
  if (!SLL::ReelEditorActive()) return Main_LoadSaveAt(index);
  return SLL::LoadIntoReelEditor(index, 0);
}

int32_t Main_LoadReelAt(int32_t index) { return SLL::LoadIntoReelEditor(index, SAVE_TEXT_READING_REEL); }

void Main_SetReadDialogMode(int32_t on) { SLL::read_dialog_mode = on ? 1 : 0; }

// --------------------------------------------------------------- services

namespace save_load_local {

// Users of the service table test for -1, so the registry's own mark for no entry is translated.
int32_t FindEntry(int32_t type, int32_t slot) {
  const int32_t entry = Main_FindSaveEntryByType(type, slot);
  return entry == AUTOSAVE_NO_ENTRY ? -1 : entry;
}
void SetEntry(int32_t entry, int32_t slot, int32_t value, const char16_t* name, const char16_t* stem) {
  Main_SetSaveEntry(entry, slot, value, name, stem, 0);
}
// Calls come in pairs: a hold keeps the state and clears it, a release puts the kept state back.
// Two holds in a row would keep the cleared state and lose the real one. The answer is the flag as
// it was before the call.
int32_t HoldInGame(int32_t hold) {
  static AUTOSAVE_INGAME_STATE held;
  const AUTOSAVE_INGAME_STATE now = Autosave_GetInGameSaveState();
  const int32_t was = now.flag;
  if (hold) {
    held = now;
    Autosave_SetInGameSaveState(AUTOSAVE_INGAME_STATE{});
  } else {
    Autosave_SetInGameSaveState(held);
  }
  return was;
}

}  // namespace save_load_local

// Sets these entries whatever they held before and leaves the rest of the table as it came.
void Main_FillLoadEntries(SAVE_SERVICES* s) {
  if (!s) return;
  s->autosave_find_entry = SLL::FindEntry;
  s->autosave_set_entry = SLL::SetEntry;
  s->autosave_forget_file = Autosave_ForgetFile;
  s->in_game_autosave_running = Autosave_IsInGameSaveRunning;
  s->hold_in_game_autosave = SLL::HoldInGame;
  s->autosave_records_type = Main_IsAutosaveRecorded;
  s->load_save_of_type = Main_LoadSaveOfType;
  s->load_user_profile_for = Main_LoadUserProfileFor;
  s->run_autosaves = Main_RunAutosaves;
  s->autosave_entry_names_file = Main_IsSaveEntryValid;
}

namespace save_load_local {
// The registry asks through the save manager's table in use, so that a
// table set later (or a test's) answers.
template <auto Field>
int32_t AskSaves() {
  // The field is a template argument, so each use becomes a plain function that fits the
  // registry's table. AskSaves<&SAVE_SERVICES::league_mode> calls league_mode, or answers 0 when
  // it is not set.
  const auto query = Main_GetSaveServices().*Field;
  return query ? query() : 0;
}
uint32_t SnapshotSize() {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  return s.settings_snapshot_size ? s.settings_snapshot_size() : 0;
}
void WriteSnapshot(void* out) {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  if (s.write_settings_snapshot) s.write_settings_snapshot(out);
}
void NoteRecentSave(int32_t kind, const SAVE_ENTRY_INFO* info) {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  if (s.note_recent_save) s.note_recent_save(kind, info);
}
void SetMatchState(int32_t state) {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  if (s.set_match_state) s.set_match_state(state);
}
}  // namespace save_load_local

void Main_InstallLoadEntries(const SAVE_SERVICES& base) {
  // Main_InstallSaveLoads passes the very table in use as base, so the changes are made on a copy
  // and set as a whole.
  SAVE_SERVICES s = base;
  Main_FillLoadEntries(&s);
  Main_SetSaveServices(&s);
  // Starting from the current table keeps rows that were set earlier; the league rows fill only
  // entries that are still null.
  SAVE_LOAD_SERVICES loads = Main_GetLoadServices();
  Main_FillSettingsLoadRows(&loads);
  Main_FillLeagueLoadRows(&loads);
  Main_SetLoadServices(&loads);
  // The save summary fills itself from the saves through the manager.
  SAVE_SUMMARY_SERVICES summary = Replay_GetSaveSummaryServices();
  summary.Main_LoadRememberedSave = &Main_LoadRememberedSave;
  summary.Main_LoadCurrentSlotSave = &Main_LoadCurrentSlotSave;
  Replay_SetSaveSummaryServices(&summary);
}

void Main_InstallAutosaveRegistry() {
  // Static, so that the address handed over stays valid after the return. The values follow the
  // field order of AUTOSAVE_SERVICES; several have the same type, so two swapped ones would still
  // compile.
  static const AUTOSAVE_SERVICES registry = {Online_IsGameInProgress,
                                             SLL::AskSaves<&SAVE_SERVICES::franchise_option0>,
                                             SLL::AskSaves<&SAVE_SERVICES::online_franchise_active>,
                                             SLL::SnapshotSize,
                                             SLL::WriteSnapshot,
                                             SLL::AskSaves<&SAVE_SERVICES::league_mode>,
                                             SLL::AskSaves<&SAVE_SERVICES::local_option_a>,
                                             SLL::AskSaves<&SAVE_SERVICES::career_flag>,
                                             SLL::AskSaves<&SAVE_SERVICES::save_mark_blocked>,
                                             SLL::NoteRecentSave,
                                             SLL::SetMatchState};
  Autosave_SetServices(&registry);
}

namespace save_load_local {

// The summary of a listed league save read into the record: the whole file
// read and its header checked first. 0 for a save written before saves
// carried the summary, or one that does not read.
int32_t ReadListedSummary(int32_t index) {
  const SAVE_LIST_ENTRY& e = List().entries[index];
  const uint32_t summary = Main_GetSaveSummaryBytes(e.type);
  // The listed size must equal the present full size exactly. A file of another size is taken to
  // hold no summary, and it is not read at all.
  if (!summary || e.expected_size != Main_GetSaveFileSize(e.type)) return 0;
  const uint32_t length = Save_RoundSize(static_cast<uint32_t>(e.expected_size));
  auto* buffer = static_cast<uint8_t*>(AllocSave(length, SAVE_IMAGE_ALIGN));
  if (!buffer) return 0;
  std::memset(buffer, 0, length);
  // The summary alone is taken from the image and the league in it is not applied. With
  // show_completion at 0 no box follows the progress box.
  const int32_t read = Main_ReadSaveAt(index, buffer, 0, 0, length, 1, nullptr, 0) &&
                       Replay_ReadSaveSummary(buffer + SAVE_HEADER_SIZE, summary);
  FreeSave(buffer);
  return read;
}

}  // namespace save_load_local

// Looks at the file recorded for the current mode's entry. An entry without a name and a file no
// longer listed both answer 0.
int32_t Main_LoadRememberedSave(SaveSummaryRecord*) {
  const SAVE_ENTRY_INFO* info = Main_GetSaveEntryInfo(Main_GetModeSaveEntry());
  if (!info || !info->file_name) return 0;
  const int32_t index = Main_FindSaveByName(info->file_name);
  return index >= 0 && SLL::ReadListedSummary(index);
}

int32_t Main_LoadCurrentSlotSave(SaveSummaryRecord*, void*, int32_t) {
  // Done before the list is walked, since the choice rests on the entries found there.
  Main_CheckSaveList();
  const SAVE_LIST& list = SLL::List();
  // The newest league save of the device that carries a summary.
  int32_t best = -1;
  for (int32_t i = 0; i < list.count; ++i) {
    const SAVE_LIST_ENTRY& e = list.entries[i];
    // The same two conditions as in ReadListedSummary, so the newest file is chosen among those it
    // would read. Otherwise a newer save without a summary would hide an older one that has it.
    if (!Main_GetSaveSummaryBytes(e.type) || e.expected_size != Main_GetSaveFileSize(e.type)) continue;
    // Only a later time replaces the choice, so of two saves with the same time the first listed
    // stays.
    if (best < 0 || e.last_write_time > list.entries[best].last_write_time) best = i;
  }
  return best >= 0 && SLL::ReadListedSummary(best);
}

void Main_InstallSaveLoads() {
  // Passing the current table keeps the services that other modules have already set in it.
  Main_InstallLoadEntries(Main_GetSaveServices());
  Main_InstallAutosaveRegistry();
}
