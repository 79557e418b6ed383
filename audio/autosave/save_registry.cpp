/*
 * Keeps the save file of each entry, the dirty marks of the save categories and the queue of
 * entries waiting for an automatic save. A change marks a category, a flush turns marks into
 * queued entries, and the queue is then read by index. The league mode, asked through the services
 * at each call, decides which entry a category means, so several categories can share one mark and
 * one file. The settings snapshot and the pending image are separate heap blocks, each made once
 * and replaced when the snapshot outgrows it. Info records given to callers share one static
 * buffer.
 */
#include "audio/autosave/save_registry.h"

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/memory.h"

namespace save_registry_local {

constexpr uint32_t kFileHash = "save_registry.cpp"_kzhash;
constexpr uint32_t kSnapshotLine = 1028;

// Save type of each entry (the save manager's type numbers); entry 26 has
// none.
constexpr int32_t kEntryTypes[AUTOSAVE_ENTRY_COUNT] = {
    1, 5, 8, 11, 7, 17, 28,      // STG ROS FXG RFG PMG CMG SMG
    2, 2, 2, 2, 2, 2, 2, 2,      // USR of user slots 0-7
    14, 15, 24, 3, 12, 25, 26,   // REC SLD ORG REP HCR TPT LSF
    29, 9, 30, 31,               // LRF OFG LND LSC
    0,                           // none
};
constexpr int32_t kUserType = 2;

// Entries 2-6 and 23 are noted in the recent saves with these kinds.
int32_t RecentKind(int32_t entry) {
  // Kind 0 means the entry is not noted at all; NoteRecent stops on it.
  switch (entry) {
    case AUTOSAVE_ENTRY_FRANCHISE: return 1;
    case AUTOSAVE_ENTRY_SEASON: return 2;
    case AUTOSAVE_ENTRY_PLAYOFF: return 6;
    case AUTOSAVE_ENTRY_CAREER: return 3;
    case AUTOSAVE_ENTRY_CAREER_CAL: return 4;
    case AUTOSAVE_ENTRY_ONLINE_FRANCHISE: return 5;
    default: return 0;
  }
}

// The record points into the static entries array, so it stays valid, and a file set after
// queueing is the one the queue reports.
struct QUEUED {
  int32_t entry;
  SAVE_REGISTRY_ENTRY* record;
};

struct STATE {
  SAVE_REGISTRY_ENTRY entries[AUTOSAVE_ENTRY_COUNT] = {};
  int32_t marks[SAVE_CATEGORY_COUNT] = {};
  QUEUED queue[AUTOSAVE_ENTRY_COUNT] = {};
  int32_t queue_count = 0;
  void* snapshot = nullptr;  // created once, refreshed in place
  uint32_t snapshot_size = 0;
  // When nonzero, queueing the settings entry first refreshes the snapshot.
  int32_t snapshot_on_queue = 1;
  SAVE_EXTRA_RECORD extra = {};
  int32_t has_extra = 0;
  void* target = nullptr;
  // Reported as 0 while target is null, whatever is stored here.
  int32_t target_value = 0;
  void* flow_object = nullptr;
  // The one buffer behind every info pointer handed out; FillInfo overwrites it.
  SAVE_ENTRY_INFO info = {};

  AUTOSAVE_INGAME_STATE in_game = {};
  AUTOSAVE_COMPLETION_CALLBACK completion = nullptr;
  AUTOSAVE_PENDING_IMAGE pending = {};  // image and size live from the first init
  int32_t pending_armed = 0;
};
STATE state;
AUTOSAVE_SERVICES services = {};

// A service that is not installed answers 0, so a null league mode query means a world outside the
// league modes.
int32_t Ask(int32_t (*query)()) { return query ? query() : 0; }
int32_t LeagueMode() { return Ask(services.get_league_mode); }
int32_t OnlineFranchise() { return Ask(services.get_online_franchise) ? 1 : 0; }

int32_t IsRealEntry(int32_t entry) { return entry >= 0 && entry < AUTOSAVE_NO_ENTRY; }

void CopyName(char16_t* out, const char16_t* in) {
  int32_t i = 0;
  if (in)
    for (; i < AUTOSAVE_NAME_CHARS - 1 && in[i]; ++i) out[i] = in[i];
  for (; i < AUTOSAVE_NAME_CHARS; ++i) out[i] = 0;
}

// Stops at the first difference or at the end of a. Names match when both end together or all 64
// characters agree, so a name never matches its own beginning.
int32_t SameName(const char16_t* a, const char16_t* b) {
  int32_t i = 0;
  for (; i < AUTOSAVE_NAME_CHARS && a[i] && a[i] == b[i]; ++i) {}
  return i == AUTOSAVE_NAME_CHARS || a[i] == b[i];
}

// An id of -1 means no owner; zeroed ids would count as real ones in Main_IsSaveEntryValid.
void Clear(SAVE_REGISTRY_ENTRY& e) {
  e.autosave_flag = 0;
  e.owner_id = -1;
  e.second_id = -1;
  CopyName(e.file_name, nullptr);
  CopyName(e.display_name, nullptr);
}

void ClearEntries() {
  for (SAVE_REGISTRY_ENTRY& e : state.entries) Clear(e);
}

void ClearQueue() {
  for (QUEUED& q : state.queue) q = QUEUED{AUTOSAVE_NO_ENTRY, nullptr};
  state.queue_count = 0;
}

// Keeps the order of the remaining pairs, then blanks the freed tail so that no old record pointer
// is left beyond the count.
void DropFromQueue(int32_t entry) {
  int32_t kept = 0;
  for (int32_t i = 0; i < state.queue_count; ++i)
    if (state.queue[i].entry != entry) state.queue[kept++] = state.queue[i];
  for (int32_t i = kept; i < state.queue_count; ++i) state.queue[i] = QUEUED{AUTOSAVE_NO_ENTRY, nullptr};
  state.queue_count = kept;
}

// The names are pointers into the entry, not copies, and an empty name becomes null. The result
// holds until the next call that fills the info, which includes setting or removing an entry noted
// as recent, so copy what must last.
const SAVE_ENTRY_INFO* FillInfo(const SAVE_REGISTRY_ENTRY& e) {
  state.info.autosave_flag = e.autosave_flag;
  state.info.owner_id = e.owner_id;
  state.info.second_id = e.second_id;
  state.info.file_name = e.file_name[0] ? e.file_name : nullptr;
  state.info.display_name = e.display_name[0] ? e.display_name : nullptr;
  return &state.info;
}

void NoteRecent(int32_t entry) {
  const int32_t kind = RecentKind(entry);
  if (!kind || !services.note_recent_save) return;
  services.note_recent_save(kind, FillInfo(state.entries[entry]));
}

// A nonzero local option allows every entry. Without it only entries 21, 22 and 24 may be marked
// or queued.
int32_t Permission(int32_t entry) {
  if (const int32_t option = Ask(services.get_local_option_a)) return option;
  return entry == AUTOSAVE_ENTRY_LEAGUE_TODAY || entry == AUTOSAVE_ENTRY_LIVING_ROSTER || entry == AUTOSAVE_ENTRY_HOME
             ? 1
             : 0;
}

// Categories other than 6 and 7 are the mode's save in league modes 2 and 3,
// and in league mode 1 without an online franchise.
int32_t Remap(int32_t category) {
  if (category == 6 || category == 7) return category;
  const int32_t mode = LeagueMode();
  // In league mode 3 a change to category 0 and one to category 3 both land in marks[2], because
  // both are stored in the career save.
  if (mode == 2 || mode == 3 || (mode == 1 && !OnlineFranchise())) return 2;
  return category;
}

int32_t ValidCategory(int32_t category) { return category >= 0 && category < SAVE_CATEGORY_COUNT; }

// Runs after state is constructed, since it is defined below it, and replaces the zero defaults
// with the blank values: ids of -1, queue pairs of entry 26 and no entry for the image.
struct ENTRIES_INIT {
  ENTRIES_INIT() {
    ClearEntries();
    ClearQueue();
    state.pending.entry = AUTOSAVE_NO_ENTRY;
  }
};
ENTRIES_INIT entries_init;

}  // namespace save_registry_local

namespace SRL = save_registry_local;

static_assert(sizeof(SRL::kEntryTypes) / sizeof(SRL::kEntryTypes[0]) == AUTOSAVE_ENTRY_COUNT);

void Autosave_SetServices(const AUTOSAVE_SERVICES* services) { SRL::services = services ? *services : AUTOSAVE_SERVICES{}; }
const AUTOSAVE_SERVICES& Autosave_GetServices() { return SRL::services; }

// ------------------------------------------------------------------ entries

void Main_SetSaveEntry(int32_t entry, int32_t owner_id, int32_t second_id, const char16_t* file_name,
                       const char16_t* display_name, int32_t flag) {
  if (!SRL::IsRealEntry(entry)) return;
  SAVE_REGISTRY_ENTRY& e = SRL::state.entries[entry];
  e.autosave_flag = flag;
  e.owner_id = owner_id;
  e.second_id = second_id;
  SRL::CopyName(e.file_name, file_name);
  SRL::CopyName(e.display_name, display_name);
  // Must follow the copies above: the service is given the entry as it is stored now.
  SRL::NoteRecent(entry);
}

void Main_SetSaveEntryFrom(int32_t entry, const SAVE_ENTRY_INFO* record) {
  if (!record) return;
  // Also works with a record from Main_GetSaveEntryInfo, which copies one entry to another: the
  // fields are read into arguments before the shared info is filled again.
  Main_SetSaveEntry(entry, record->owner_id, record->second_id, record->file_name, record->display_name,
                    record->autosave_flag);
}

// Removes only the first entry that matches both ids and the name.
void Main_RemoveSaveEntry(int32_t owner_id, int32_t second_id, const char16_t* file_name) {
  if (!file_name) return;
  for (int32_t i = 0; i < AUTOSAVE_NO_ENTRY; ++i) {
    SAVE_REGISTRY_ENTRY& e = SRL::state.entries[i];
    if (e.owner_id != owner_id || e.second_id != second_id || !SRL::SameName(e.file_name, file_name)) continue;
    SRL::Clear(e);
    // Noted after clearing, so the service sees ids of -1 and null names for that kind.
    SRL::NoteRecent(i);
    return;
  }
}

// Unlike Main_RemoveSaveEntry, this does not tell the recent saves.
void Main_ClearSaveEntry(int32_t entry) {
  if (SRL::IsRealEntry(entry)) SRL::Clear(SRL::state.entries[entry]);
}

// Entry 26 is accepted here and answers ids of -1 and null names, since Main_SetSaveEntry refuses
// to fill it.
const SAVE_ENTRY_INFO* Main_GetSaveEntryInfo(int32_t entry) {
  if (entry < 0 || entry >= AUTOSAVE_ENTRY_COUNT) return nullptr;
  return SRL::FillInfo(SRL::state.entries[entry]);
}

// Stricter than having a file name: both ids must be set too.
int32_t Main_IsSaveEntryValid(int32_t entry) {
  if (!SRL::IsRealEntry(entry)) return 0;
  const SAVE_REGISTRY_ENTRY& e = SRL::state.entries[entry];
  return e.owner_id != -1 && e.second_id != -1 && e.file_name[0] != 0;
}

int32_t Main_IsSaveEntryUnflagged(int32_t entry) {
  return Main_IsSaveEntryValid(entry) && SRL::state.entries[entry].autosave_flag == 0;
}

// An entry without a valid file answers 1, the same as a flagged one; check validity first if the
// difference matters.
int32_t Main_GetSaveEntryFlag(int32_t entry) {
  return Main_IsSaveEntryValid(entry) ? SRL::state.entries[entry].autosave_flag : 1;
}

int32_t Main_GetProfileSaveEntry(int32_t slot) {
  if (slot < 0 || slot >= AUTOSAVE_USER_SLOTS) return AUTOSAVE_NO_ENTRY;
  return AUTOSAVE_FIRST_USER_ENTRY + slot;
}

int32_t Main_FindSaveEntryByType(int32_t type, int32_t slot) {
  if (type == SRL::kUserType) return Main_GetProfileSaveEntry(slot);
  // Stops before entry 26, so its type 0 is not found; type 9 gives entry 23.
  for (int32_t i = 0; i < AUTOSAVE_NO_ENTRY; ++i)
    if (SRL::kEntryTypes[i] == type) return i;
  return AUTOSAVE_NO_ENTRY;
}

int32_t Main_GetSaveEntryType(int32_t entry) {
  return entry >= 0 && entry < AUTOSAVE_ENTRY_COUNT ? SRL::kEntryTypes[entry] : 0;
}

int32_t Main_GetModeSaveEntry() {
  switch (SRL::LeagueMode()) {
    case 1:
      // Option 0 comes before the online franchise, so with both set the answer is entry 3, not
      // 23.
      if (SRL::Ask(SRL::services.get_franchise_option0)) return AUTOSAVE_ENTRY_SEASON;
      if (SRL::OnlineFranchise()) return AUTOSAVE_ENTRY_ONLINE_FRANCHISE;
      return AUTOSAVE_ENTRY_FRANCHISE;
    case 3: return AUTOSAVE_ENTRY_CAREER;
    default: return AUTOSAVE_ENTRY_FRANCHISE;
  }
}

int32_t Main_GetCareerSaveEntry() {
  // Both conditions are needed; outside league mode 3 the answer is entry 5 even when the career
  // flag is set.
  if (SRL::LeagueMode() == 3 && SRL::Ask(SRL::services.is_career_flag_set)) return AUTOSAVE_ENTRY_CAREER_CAL;
  return AUTOSAVE_ENTRY_CAREER;
}

// In league modes 1 to 3, categories 0, 1, 2 and 3 all give the mode's save; categories 4 to 8
// have fixed entries. Category 0 gives entry 4 in mode 2, but entry 0 in mode 0. Category 2 has no
// entry outside the league modes.
int32_t Main_GetCategorySaveEntry(int32_t category) {
  const int32_t mode = SRL::LeagueMode();
  const int32_t league = mode >= 1 && mode <= 3;
  // The mode's save: the franchise entry, the playoff entry or the career
  // entry by league mode; none outside them.
  auto ModeSave = [mode] {
    switch (mode) {
      case 1: return Main_GetModeSaveEntry();
      case 2: return static_cast<int32_t>(AUTOSAVE_ENTRY_PLAYOFF);
      case 3: return Main_GetCareerSaveEntry();
      default: return static_cast<int32_t>(AUTOSAVE_NO_ENTRY);
    }
  };
  switch (category) {
    case 0: return league ? ModeSave() : AUTOSAVE_ENTRY_SETTINGS;
    case 1: return league ? ModeSave() : AUTOSAVE_ENTRY_ROSTER;
    case 2: return ModeSave();
    case 3: return league ? ModeSave() : AUTOSAVE_ENTRY_SLIDERS;
    case 4: return AUTOSAVE_ENTRY_ONLINE_ROSTERS;
    case 5: return AUTOSAVE_ENTRY_RECORDS;
    case 6: return AUTOSAVE_ENTRY_BILLBOARD;
    case 7: return AUTOSAVE_ENTRY_HOME;
    case 8: return AUTOSAVE_ENTRY_SHOWCASE;
    default: return AUTOSAVE_NO_ENTRY;
  }
}

void Autosave_ForgetFile(const char16_t* name) {
  if (!name || !name[0]) return;
  for (int32_t i = 0; i < AUTOSAVE_NO_ENTRY; ++i) {
    const SAVE_REGISTRY_ENTRY& e = SRL::state.entries[i];
    if (!e.file_name[0] || !SRL::SameName(e.file_name, name)) continue;
    // Passing the entry's own ids makes this hit entry i: an earlier entry with the same ids and
    // name was already cleared by its own pass.
    Main_RemoveSaveEntry(e.owner_id, e.second_id, name);
    SRL::DropFromQueue(i);
  }
}

// -------------------------------------------------------------- dirty marks

int32_t Main_MarkSaveDirty(int32_t category, int32_t value) {
  if (!SRL::ValidCategory(category)) return 0;
  if (SRL::LeagueMode() == 1) {
    // The blocking service's nonzero answer is returned as it is and no mark is stored, so a
    // nonzero result does not prove that a mark was made.
    if (const int32_t hold = SRL::Ask(SRL::services.is_save_mark_blocked)) return hold;
    // In an online franchise only category 7 can be marked.
    if (SRL::OnlineFranchise() && category != 7) return 0;
  }
  const int32_t target = SRL::Remap(category);
  // Permission is asked for the entry of the remapped category, the one that would be written.
  if (!SRL::Permission(Main_GetCategorySaveEntry(target))) return 0;
  SRL::state.marks[target] = value;
  // Tests the remapped category: in league mode 2 a settings change becomes category 2 and leaves
  // the snapshot alone. Clearing the mark does not refresh it either.
  if (target == 0 && value) Main_RefreshSettingsSnapshot();
  return 1;
}

// Reads through the same remapping as the marking, so in league mode 3 categories 0 and 2 answer
// alike.
int32_t Main_GetSaveDirtyFlag(int32_t category) {
  return SRL::ValidCategory(category) ? SRL::state.marks[SRL::Remap(category)] : 0;
}

// Marks not yet flushed count as pending, as do entries already queued.
int32_t Main_IsSavePending() {
  for (int32_t i = 0; i < SAVE_CATEGORY_COUNT; ++i)
    if (Main_GetSaveDirtyFlag(i)) return 1;
  return SRL::state.queue_count > 0;
}

void Main_FlushSaveDirtyFlags() {
  for (int32_t i = 0; i < SAVE_CATEGORY_COUNT; ++i) {
    // With only marks[2] set in league mode 3, passes 0, 1 and 2 all see it and ask for the same
    // career entry. The queue takes it once, and pass 2 clears the mark, so the later passes find
    // nothing there.
    if (!Main_GetSaveDirtyFlag(i)) continue;
    Main_QueueAutosave(Main_GetCategorySaveEntry(i));
    SRL::state.marks[i] = 0;
  }
}

// -------------------------------------------------------------------- queue

int32_t Main_QueueAutosave(int32_t entry) {
  if (!SRL::IsRealEntry(entry) || !SRL::Permission(entry) || !Main_IsSaveEntryValid(entry)) return 0;
  if (SRL::Ask(SRL::services.is_online_game_in_progress)) return 0;
  // An entry already waiting answers 0, so 1 means that this call added it.
  if (Main_IsAutosaveQueued(entry)) return 0;
  // Done before the pair is added, so the snapshot holds the settings as they were at queueing.
  if (entry == AUTOSAVE_ENTRY_SETTINGS && SRL::state.snapshot_on_queue) Main_RefreshSettingsSnapshot();
  // At most one pair per real entry: never full.
  SRL::state.queue[SRL::state.queue_count++] = SRL::QUEUED{entry, &SRL::state.entries[entry]};
  return 1;
}

void Main_QueueFlaggedSaves() {
  // Only a flag of exactly 1 counts, and entries are queued in index order.
  for (int32_t i = 0; i < AUTOSAVE_NO_ENTRY; ++i)
    if (Main_IsSaveEntryValid(i) && SRL::state.entries[i].autosave_flag == 1) Main_QueueAutosave(i);
}

int32_t Main_IsAutosaveQueued(int32_t entry) {
  for (int32_t i = 0; i < SRL::state.queue_count; ++i)
    if (SRL::state.queue[i].entry == entry) return 1;
  return 0;
}

int32_t Main_GetAutosaveQueueCount() { return SRL::state.queue_count; }

int32_t Main_GetAutosaveQueueEntry(int32_t index) {
  if (index < 0 || index >= SRL::state.queue_count) return AUTOSAVE_NO_ENTRY;
  return SRL::state.queue[index].entry;
}

// Reads the entry as it is now, not as it was when queued, and uses the shared info buffer.
const SAVE_ENTRY_INFO* Main_GetAutosaveQueueInfo(int32_t index) {
  if (index < 0 || index >= SRL::state.queue_count) return nullptr;
  return SRL::FillInfo(*SRL::state.queue[index].record);
}

void Main_ClearAutosaveQueue() { SRL::ClearQueue(); }

// Drops pairs whose entry has lost its name or ids since it was queued, as Main_ClearSaveEntry
// leaves the queue untouched. The order of the others is kept.
void Autosave_Settle() {
  int32_t kept = 0;
  for (int32_t i = 0; i < SRL::state.queue_count; ++i)
    if (Main_IsSaveEntryValid(SRL::state.queue[i].entry)) SRL::state.queue[kept++] = SRL::state.queue[i];
  for (int32_t i = kept; i < SRL::state.queue_count; ++i) SRL::state.queue[i] = SRL::QUEUED{AUTOSAVE_NO_ENTRY, nullptr};
  SRL::state.queue_count = kept;
}

int32_t Autosave_IsSaveBlocked() { return 0; }

// ------------------------------------------------ snapshot, extra, targets

void Main_SetSnapshotOnQueue(int32_t on) { SRL::state.snapshot_on_queue = on; }

// Does nothing once a block exists, so repeated calls are harmless. The block is zeroed first, so
// its content is defined even when no write service is installed.
void Main_CreateSettingsSnapshot() {
  if (SRL::state.snapshot || !SRL::services.get_settings_snapshot_size) return;
  const uint32_t size = SRL::services.get_settings_snapshot_size();
  if (!size) return;
  SRL::state.snapshot = Util_AllocMemory(size, 0, SRL::kFileHash, SRL::kSnapshotLine);
  if (!SRL::state.snapshot) return;
  SRL::state.snapshot_size = size;
  Util_FillMemory(SRL::state.snapshot, 0, size);
  Main_RefreshSettingsSnapshot();
}

void Main_RefreshSettingsSnapshot() {
  if (!SRL::state.snapshot || !SRL::services.write_settings_snapshot) return;
  // As the pending image: a snapshot grown since the block was made gets a
  // block of its new size.
  const uint32_t size = SRL::services.get_settings_snapshot_size ? SRL::services.get_settings_snapshot_size() : 0;
  if (size > SRL::state.snapshot_size) {
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(SRL::state.snapshot, SRL::kFileHash, __LINE__);
    // Main_CreateSettingsSnapshot returns early while a pointer is set, so it must be null before
    // the call.
    SRL::state.snapshot = nullptr;
    SRL::state.snapshot_size = 0;
    // With a block of 100 bytes and a size of 160, this makes a 160-byte block and calls back into
    // this function, where 160 is no longer greater and the write happens. If the allocation
    // fails, the snapshot stays null.
    Main_CreateSettingsSnapshot();  // refreshes the new block
    return;
  }
  SRL::services.write_settings_snapshot(SRL::state.snapshot);
}

const void* Main_GetSettingsSnapshot() { return SRL::state.snapshot; }

// Stores a copy, so the caller's record need not outlive the call; null removes it. Do not pass
// the pointer from Main_GetExtraSave, as the stored record is blanked before the input is read.
void Main_SetExtraSave(const SAVE_EXTRA_RECORD* record) {
  SRL::state.has_extra = record ? 1 : 0;
  SRL::state.extra = SAVE_EXTRA_RECORD{};
  if (!record) return;
  for (int32_t i = 0; i < SAVE_EXTRA_WORDS; ++i) SRL::state.extra.words[i] = record->words[i];
  SRL::CopyName(SRL::state.extra.name, record->name);
}

const SAVE_EXTRA_RECORD* Main_GetExtraSave() { return SRL::state.has_extra ? &SRL::state.extra : nullptr; }

void Main_SetSaveTarget(void* object, int32_t value) {
  SRL::state.target = object;
  SRL::state.target_value = value;
  // Runs on each call with a null object, even if no target was set before.
  if (!object && SRL::services.set_match_state) SRL::services.set_match_state(5);
}

void* Main_GetSaveTarget() { return SRL::state.target; }
int32_t Main_GetSaveTargetValue() { return SRL::state.target ? SRL::state.target_value : 0; }
void Main_SetSaveFlowObject(void* object) { SRL::state.flow_object = object; }
void* Main_GetSaveFlowObject() { return SRL::state.flow_object; }

// Entries and queue go together, since a queued pair would otherwise point to a blank entry. The
// dirty marks stay, and the recent saves are not told.
void Main_ClearSaveRegistry() {
  SRL::ClearEntries();
  SRL::ClearQueue();
}

void Main_ResetSaveRegistry() {
  Main_ClearSaveRegistry();
  for (int32_t& mark : SRL::state.marks) mark = 0;
}

// The counterpart of Main_ClearSaveRegistry: it drops the pending work but keeps the files the
// entries name.
void Main_ClearSaveDirtyFlags() {
  for (int32_t& mark : SRL::state.marks) mark = 0;
  SRL::ClearQueue();
}

// ------------------------------------------------ the save manager's runs

void Autosave_ResetRunState() {
  // Touches only the state of a save run. The image block itself is kept for the next run;
  // entries, marks and queue are not changed.
  SRL::state.in_game = {};
  SRL::state.completion = nullptr;
  SRL::state.pending_armed = 0;
  SRL::state.pending.entry = AUTOSAVE_NO_ENTRY;
}

void Autosave_SetInGameSaveRunning(int32_t type, int32_t value, int32_t flag) {
  SRL::state.in_game = AUTOSAVE_INGAME_STATE{type, value, flag};
}
// Only the flag decides; the type and value may be set while nothing runs.
int32_t Autosave_IsInGameSaveRunning() { return SRL::state.in_game.flag != 0; }
AUTOSAVE_INGAME_STATE Autosave_GetInGameSaveState() { return SRL::state.in_game; }
void Autosave_SetInGameSaveState(const AUTOSAVE_INGAME_STATE& state) { SRL::state.in_game = state; }

void Autosave_SetCompletionCallback(AUTOSAVE_COMPLETION_CALLBACK callback) { SRL::state.completion = callback; }
AUTOSAVE_COMPLETION_CALLBACK Autosave_GetCompletionCallback() { return SRL::state.completion; }
void Autosave_ClearCompletionCallback() { SRL::state.completion = nullptr; }

void Autosave_InitPendingImage() {
  AUTOSAVE_PENDING_IMAGE& p = SRL::state.pending;
  if (p.image || !SRL::services.get_settings_snapshot_size) return;
  const uint32_t snapshot = SRL::services.get_settings_snapshot_size();
  // Bounds the sum below: the largest snapshot let through plus 39 still fits in 31 bits.
  if (!snapshot || snapshot > 0x7FFFFFFFu - 40) return;
  // Header and snapshot rounded up to 32 bytes: 200 gives 239 & ~31 = 224, which holds the 208
  // needed.
  const uint32_t size = (snapshot + 8 + 31) & ~31u;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap) return;
  p.image = static_cast<uint8_t*>(heap->Alloc(size, 32, 0, SRL::kFileHash, __LINE__));
  if (!p.image) return;
  Util_FillMemory(p.image, 0, size);
  p.size = size;
  p.entry = AUTOSAVE_NO_ENTRY;
}

void Autosave_RefreshPendingImage() {
  AUTOSAVE_PENDING_IMAGE& p = SRL::state.pending;
  if (!p.image || !SRL::services.write_settings_snapshot) return;
  // The snapshot's sections are sized by the services installed now, which
  // may have grown since the image was taken: a snapshot that no longer fits
  // gets an image of its new size rather than running past the old one.
  const uint32_t snapshot =
      SRL::services.get_settings_snapshot_size ? SRL::services.get_settings_snapshot_size() : 0;
  // The image has size - 8 bytes for the snapshot. A snapshot of 100 made an image of 128, so up
  // to 120 bytes still fit, while 121 leads to a new image of 160. The size is at least 32 here,
  // so the subtraction cannot wrap.
  if (snapshot > p.size - 8) {
    // Kept aside because both the reset and Autosave_InitPendingImage set the entry to none;
    // restoring it leaves an armed image bound to its file.
    const int32_t entry = p.entry;
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(p.image, SRL::kFileHash, __LINE__);
    p = AUTOSAVE_PENDING_IMAGE{nullptr, 0, AUTOSAVE_NO_ENTRY};
    Autosave_InitPendingImage();
    // Without a new block the armed flag may still be set, but Autosave_GetPendingImage answers
    // null as there is no image.
    if (!p.image) return;
    p.entry = entry;
  }
  SRL::services.write_settings_snapshot(p.image + 8);
}

// A refused call leaves an earlier arming and its entry as they were.
int32_t Autosave_ArmPendingImage(int32_t entry) {
  if (!SRL::state.pending.image || !Main_IsSaveEntryValid(entry)) return 0;
  SRL::state.pending.entry = entry;
  SRL::state.pending_armed = 1;
  return 1;
}

const AUTOSAVE_PENDING_IMAGE* Autosave_GetPendingImage() {
  return SRL::state.pending_armed && SRL::state.pending.image ? &SRL::state.pending : nullptr;
}

// Keeps the image and its entry; only the handing out stops.
void Autosave_DisarmPendingImage() { SRL::state.pending_armed = 0; }
