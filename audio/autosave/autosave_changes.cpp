/*
 * Records which file each save kind is kept in and queues those entries for automatic saving. An
 * entry must name a file before it can be queued or given the pending image; clearing or moving
 * its file also takes it out of the queue. The queue holds entry numbers, not copies, so a file
 * name changed after queueing is the one a reader finds. All of it lives in one static state, and
 * outside facts come through a replaceable table of service functions whose null members are
 * skipped.
 */
#include "audio/autosave/autosave_changes.h"

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/memory.h"

namespace autosave_changes_local {

constexpr uint32_t kFileHash = "autosave_changes.cpp"_kzhash;

// Save type of each entry (the save manager's type numbers); entry 26 has
// none.
constexpr int32_t kEntryTypes[AUTOSAVE_ENTRY_COUNT] = {
    1, 5, 8, 11, 7, 17, 28,      // STG ROS FXG RFG PMG CMG SMG
    2, 2, 2, 2, 2, 2, 2, 2,      // USR of user slots 0-7
    14, 15, 24, 3, 12, 25, 26,   // REC SLD ORG REP HCR TPT LSF
    29, 9, 30, 31,               // LRF OFG LND LSC
    -1,                          // none
};
constexpr int32_t kUserType = 2;

// The zero defaults are not a usable registry on their own: entry types and user slots come from
// ResetEntries.
struct STATE {
  int32_t enabled = 0;
  int32_t changed[AUTOSAVE_KIND_COUNT] = {};
  AUTOSAVE_ENTRY entries[AUTOSAVE_ENTRY_COUNT] = {};
  int32_t queue[AUTOSAVE_ENTRY_COUNT] = {};
  int32_t queue_count = 0;
  AUTOSAVE_INGAME_STATE in_game = {};
  AUTOSAVE_COMPLETION_CALLBACK completion = nullptr;
  AUTOSAVE_PENDING_IMAGE pending = {};  // image and size live from the first init
  int32_t pending_armed = 0;
};
STATE state;
AUTOSAVE_SERVICES services = {};

int32_t IsRealEntry(int32_t entry) { return entry >= 0 && entry < AUTOSAVE_NO_ENTRY; }

// Cuts to 63 characters and fills the rest with zeros, so no tail of a longer earlier name
// remains. A null input gives an empty name.
void CopyName(char16_t* out, const char16_t* in) {
  int32_t i = 0;
  if (in)
    for (; i < AUTOSAVE_NAME_CHARS - 1 && in[i]; ++i) out[i] = in[i];
  for (; i < AUTOSAVE_NAME_CHARS; ++i) out[i] = 0;
}

// The loop stops at the first difference or at the end of a; the names match if both ended there
// or all 64 characters agreed. For "AB" and "ABC" it stops at index 2, where 0 differs from 'C',
// so they are different.
int32_t SameName(const char16_t* a, const char16_t* b) {
  int32_t i = 0;
  for (; i < AUTOSAVE_NAME_CHARS && a[i] && a[i] == b[i]; ++i) {}
  return i == AUTOSAVE_NAME_CHARS || a[i] == b[i];
}

void ResetEntries() {
  for (int32_t i = 0; i < AUTOSAVE_ENTRY_COUNT; ++i) {
    state.entries[i] = AUTOSAVE_ENTRY{};
    state.entries[i].type = kEntryTypes[i];
    // User entries count their slots from entry 7, so entry 9 belongs to slot 2; the other entries
    // get slot 0.
    state.entries[i].slot = i >= AUTOSAVE_FIRST_USER_ENTRY && i < AUTOSAVE_FIRST_USER_ENTRY + AUTOSAVE_USER_SLOTS
                                ? i - AUTOSAVE_FIRST_USER_ENTRY
                                : 0;
  }
}

// Compacts in place and keeps the order: dropping 0 from {2, 0, 8} leaves {2, 8}. The write index
// never passes the read index, so no unread element is overwritten.
void DropFromQueue(int32_t entry) {
  int32_t kept = 0;
  for (int32_t i = 0; i < state.queue_count; ++i)
    if (state.queue[i] != entry) state.queue[kept++] = state.queue[i];
  state.queue_count = kept;
}

struct ENTRIES_INIT {
  ENTRIES_INIT() { ResetEntries(); }
};
// Must stay below state: objects in one source file are constructed in order of definition, and
// this one fills state's entries before the first Autosave_Reset.
ENTRIES_INIT entries_init;

}  // namespace autosave_changes_local

namespace ASL = autosave_changes_local;

static_assert(sizeof(ASL::kEntryTypes) / sizeof(ASL::kEntryTypes[0]) == AUTOSAVE_ENTRY_COUNT);

void Autosave_SetServices(const AUTOSAVE_SERVICES* services) { ASL::services = services ? *services : AUTOSAVE_SERVICES{}; }
const AUTOSAVE_SERVICES& Autosave_GetServices() { return ASL::services; }

void Autosave_SetEnabled(int32_t flag) { ASL::state.enabled = flag ? 1 : 0; }
int32_t Autosave_IsEnabled() { return ASL::state.enabled; }

// While automatic saving is off this ignores clearing as well as setting, so flags keep the values
// they had when it was switched off.
void Autosave_MarkChanged(int32_t kind, int32_t flag) {
  if (!ASL::state.enabled || kind < 0 || kind >= AUTOSAVE_KIND_COUNT) return;
  ASL::state.changed[kind] = flag ? 1 : 0;
}

int32_t Autosave_IsChanged(int32_t kind) {
  if (kind < 0 || kind >= AUTOSAVE_KIND_COUNT) return 0;
  return ASL::state.changed[kind];
}

// Leaves the enabled switch, the services and the image block alone. The block is kept because
// Autosave_InitPendingImage allocates only when there is none.
void Autosave_Reset() {
  for (int32_t& flag : ASL::state.changed) flag = 0;
  ASL::ResetEntries();
  ASL::state.queue_count = 0;
  ASL::state.in_game = {};
  ASL::state.completion = nullptr;
  ASL::state.pending_armed = 0;
  ASL::state.pending.entry = AUTOSAVE_NO_ENTRY;
}

int32_t Autosave_GetUserEntry(int32_t slot) {
  if (slot < 0 || slot >= AUTOSAVE_USER_SLOTS) return AUTOSAVE_NO_ENTRY;
  return AUTOSAVE_FIRST_USER_ENTRY + slot;
}

// The slot matters only for type 2, which eight entries share; type 9 gives entry 23 whatever the
// slot. The search ends before entry 26, so its type of -1 is never matched.
int32_t Autosave_FindEntry(int32_t type, int32_t slot) {
  if (type == ASL::kUserType) return Autosave_GetUserEntry(slot);
  for (int32_t i = 0; i < AUTOSAVE_NO_ENTRY; ++i)
    if (ASL::kEntryTypes[i] == type) return i;
  return AUTOSAVE_NO_ENTRY;
}

int32_t Autosave_GetFranchiseEntry() {
  // Option 0 is asked first, so it wins when both services answer yes.
  if (ASL::services.get_franchise_option0 && ASL::services.get_franchise_option0()) return AUTOSAVE_ENTRY_SEASON;
  if (ASL::services.get_online_franchise && ASL::services.get_online_franchise()) return AUTOSAVE_ENTRY_ONLINE_FRANCHISE;
  return AUTOSAVE_ENTRY_FRANCHISE;
}

// The type is left out on purpose of the arguments: it belongs to the entry's position, not to the
// file.
void Autosave_SetEntry(int32_t entry, int32_t slot, int32_t value, const char16_t* file_name,
                       const char16_t* display_name, int32_t extra) {
  if (!ASL::IsRealEntry(entry)) return;
  AUTOSAVE_ENTRY& e = ASL::state.entries[entry];
  e.slot = slot;
  e.value = value;
  e.extra = extra;
  ASL::CopyName(e.file_name, file_name);
  ASL::CopyName(e.display_name, display_name);
}

// Copies the whole record, then gives the destination its own type back, and its own slot if it is
// a user entry. Moving entry 7 to entry 9 carries over the names, value and extra, but entry 9
// stays slot 2.
void Autosave_MoveEntry(int32_t from, int32_t to) {
  if (!ASL::IsRealEntry(from) || !ASL::IsRealEntry(to) || from == to) return;
  AUTOSAVE_ENTRY& a = ASL::state.entries[from];
  AUTOSAVE_ENTRY& b = ASL::state.entries[to];
  const int32_t to_slot = b.slot;
  const int32_t to_type = b.type;
  b = a;
  b.type = to_type;
  if (to_type == ASL::kUserType) b.slot = to_slot;
  // Only after the copy may the source be emptied; it keeps its slot, so a user entry still
  // matches its position.
  Autosave_SetEntry(from, a.slot, 0, nullptr, nullptr, 0);
  ASL::DropFromQueue(from);
}

const AUTOSAVE_ENTRY* Autosave_GetEntry(int32_t entry) {
  return ASL::IsRealEntry(entry) ? &ASL::state.entries[entry] : nullptr;
}

int32_t Autosave_GetEntryType(int32_t entry) { return ASL::IsRealEntry(entry) ? ASL::kEntryTypes[entry] : 0; }

int32_t Autosave_IsEntryValid(int32_t entry) {
  return ASL::IsRealEntry(entry) && ASL::state.entries[entry].file_name[0] != 0;
}

// Several entries may name the same file, so the search goes on after a match.
void Autosave_ForgetFile(const char16_t* name) {
  if (!name || !name[0]) return;
  for (int32_t i = 0; i < AUTOSAVE_NO_ENTRY; ++i) {
    AUTOSAVE_ENTRY& e = ASL::state.entries[i];
    if (!e.file_name[0] || !ASL::SameName(e.file_name, name)) continue;
    Autosave_SetEntry(i, e.slot, 0, nullptr, nullptr, 0);
    ASL::DropFromQueue(i);
  }
}

// Answers 1 for an entry that was already queued, without adding it again.
int32_t Autosave_QueueEntry(int32_t entry) {
  if (!ASL::state.enabled || !Autosave_IsEntryValid(entry)) return 0;
  if (ASL::services.is_online_game_in_progress && ASL::services.is_online_game_in_progress()) return 0;
  for (int32_t i = 0; i < ASL::state.queue_count; ++i)
    if (ASL::state.queue[i] == entry) return 1;
  ASL::state.queue[ASL::state.queue_count++] = entry;  // at most one per entry: never full
  return 1;
}

int32_t Autosave_GetQueueCount() { return ASL::state.queue_count; }

int32_t Autosave_GetQueuedEntry(int32_t index) {
  if (index < 0 || index >= ASL::state.queue_count) return AUTOSAVE_NO_ENTRY;
  return ASL::state.queue[index];
}

void Autosave_ClearQueue() { ASL::state.queue_count = 0; }

// Needed because a queued entry can lose its file through Autosave_SetEntry, which does not touch
// the queue.
void Autosave_Settle() {
  int32_t kept = 0;
  for (int32_t i = 0; i < ASL::state.queue_count; ++i)
    if (Autosave_IsEntryValid(ASL::state.queue[i])) ASL::state.queue[kept++] = ASL::state.queue[i];
  ASL::state.queue_count = kept;
}

int32_t Autosave_IsSaveBlocked() { return 0; }

void Autosave_SetInGameSaveRunning(int32_t type, int32_t value, int32_t flag) {
  ASL::state.in_game = AUTOSAVE_INGAME_STATE{type, value, flag};
}
int32_t Autosave_IsInGameSaveRunning() { return ASL::state.in_game.flag != 0; }
AUTOSAVE_INGAME_STATE Autosave_GetInGameSaveState() { return ASL::state.in_game; }
void Autosave_SetInGameSaveState(const AUTOSAVE_INGAME_STATE& state) { ASL::state.in_game = state; }

void Autosave_SetCompletionCallback(AUTOSAVE_COMPLETION_CALLBACK callback) { ASL::state.completion = callback; }
AUTOSAVE_COMPLETION_CALLBACK Autosave_GetCompletionCallback() { return ASL::state.completion; }
void Autosave_ClearCompletionCallback() { ASL::state.completion = nullptr; }

void Autosave_InitPendingImage() {
  AUTOSAVE_PENDING_IMAGE& p = ASL::state.pending;
  if (p.image || !ASL::services.get_settings_snapshot_size) return;
  const uint32_t snapshot = ASL::services.get_settings_snapshot_size();
  // Keeps the rounding sum below from overflowing: the largest size let through plus 39 is
  // 0x7FFFFFFE.
  if (!snapshot || snapshot > 0x7FFFFFFFu - 40) return;
  // Adds the 8 header bytes and rounds up to 32: a snapshot of 100 bytes gives 139 & ~31 = 128.
  const uint32_t size = (snapshot + 8 + 31) & ~31u;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap) return;
  p.image = static_cast<uint8_t*>(heap->Alloc(size, 32, 0, ASL::kFileHash, __LINE__));
  if (!p.image) return;
  Util_FillMemory(p.image, 0, size);
  p.size = size;
  p.entry = AUTOSAVE_NO_ENTRY;
}

void Autosave_RefreshPendingImage() {
  AUTOSAVE_PENDING_IMAGE& p = ASL::state.pending;
  if (!p.image || !ASL::services.write_settings_snapshot) return;
  // The first 8 bytes are the header's and are not written here.
  ASL::services.write_settings_snapshot(p.image + 8);
}

int32_t Autosave_ArmPendingImage(int32_t entry) {
  if (!ASL::state.pending.image || !Autosave_IsEntryValid(entry)) return 0;
  ASL::state.pending.entry = entry;
  ASL::state.pending_armed = 1;
  return 1;
}

// Having an image is not enough; it is handed out only between arming and disarming.
const AUTOSAVE_PENDING_IMAGE* Autosave_GetPendingImage() {
  return ASL::state.pending_armed && ASL::state.pending.image ? &ASL::state.pending : nullptr;
}

void Autosave_DisarmPendingImage() { ASL::state.pending_armed = 0; }
