/*
 * Turns the loaded audio packages into speech lookups and keeps the phase and blocked words. When
 * patchable audio arrives, its load callback finds the schedule item, reads it into rows and
 * builds one lookup per usable row, each added as a child of the aggregate for its slot. The built
 * list owns those lookups and the bank records they point to, so release unlinks them from the
 * aggregates before deleting them. Unloading patchable audio therefore releases the lookups first
 * and the package after. Game state comes in through optional callbacks, which count as 0 when
 * unset.
 */
#include "engine/resource/resource_lookup.h"
#include "presentation/arena/audio/speech_schedule.h"

#include <cstring>
#include <vector>

#include "audio/speech/event_response_table.h"
#include "audio/speech/scenes/speech_list.h"
#include "audio/speech/speech_index.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/response_resources.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"

namespace speech_schedule_local {

const char* error = "";
ARENA_SPEECH_SERVICES services;
KZSTATICCONTEXT first_context;
KZSTATICCONTEXT second_context;
int32_t phase = 0;
int32_t blocked = 0;
int32_t schedule_count = 0;

// One built entry: its bank record and its lookup (owned here).
struct BUILT {
  SPEECH_BANK bank{};
  SPEECH_LOOKUP* lookup = nullptr;
  int32_t slot = -1;
  int32_t kind = -1;
};
// Lookups hold the address of their entry's bank, so this vector must not grow or move while any
// lookup is bound.
std::vector<BUILT> built;

int32_t PlayType() { return services.play_type ? services.play_type() : 0; }

// An item's data in any loaded package; with `bound` only when its
// handler bound it (refused data stays stored and is not used).
uint8_t* Item(uint32_t name_hash, uint32_t type, uint32_t* size, bool bound) {
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, name_hash, type, &context);
  // A match counts only if its context has a header, since the data extent is worked out from that
  // header.
  if (!item || !context || !context->header) return nullptr;
  if (bound && !Util_IsResourceItemBound(context, item)) return nullptr;
  return Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, size);
}

void Remove(SPEECH_AGGREGATE_LOOKUP* slot, SPEECH_LOOKUP* child) {
  // Walks the links rather than the nodes, so removing the first child needs no special case. A
  // child that is not in the list changes nothing.
  for (SPEECH_LOOKUP** at = &slot->children; *at; at = &(*at)->next)
    if (*at == child) {
      *at = child->next;
      child->next = nullptr;
      return;
    }
}

}  // namespace speech_schedule_local
namespace SSL = speech_schedule_local;

void Arena_SetSpeechServices(const ARENA_SPEECH_SERVICES* services) {
  // Null puts back a struct of empty callbacks, so play type reads as 0 again.
  SSL::services = services ? *services : ARENA_SPEECH_SERVICES{};
}
const ARENA_SPEECH_SERVICES& Arena_GetSpeechServices() { return SSL::services; }

int32_t Arena_ReadSpeechBankSchedule(const uint8_t* data, uint32_t size, SPEECH_SCHEDULE_ROW* rows,
                                     int32_t capacity) {
  SSL::error = "";
  // The one schedule is also the draft room's list: one reader checks it
  // (count, references, names, slots and kinds).
  std::vector<SPEECH_LIST_ROW> list(SPEECH_LIST_MAX_ROWS);
  const int32_t n = Audio_ReadSpeechList(data, size, list.data(), SPEECH_LIST_MAX_ROWS);
  if (n < 0) {
    SSL::error = Audio_GetSpeechListError();
    return -1;
  }
  // The return value is the full count even when fewer rows fit: 30 entries with capacity 10 fill
  // 10 rows and return 30. Null rows just validates and counts.
  for (int32_t i = 0; rows && i < n && i < capacity; ++i)
    rows[i] = {list[size_t(i)].bank_hash, list[size_t(i)].lookup_hash, list[size_t(i)].unused, list[size_t(i)].kind};
  return n;
}

const char* Arena_GetSpeechScheduleError() { return SSL::error; }

// ------------------------------------------------------------ packages

const char16_t* Arena_GetModeAudioPackage(int32_t play_type) {
  return play_type == 6 ? u"legends_audio.iff" : u"patchableaudio.iff";
}

namespace speech_schedule_local {
// The lookups are built once the package is in: the front end goes on
// meanwhile (waiting here for every pending load could hold the start-up
// on loads that only the running frames finish).
int OnPatchableLoaded(int, uintptr_t) {
  Arena_BuildSpeechLookups();
  phase = 1;
  return 1;
}
}  // namespace speech_schedule_local

void Arena_LoadPatchableAudio() {
  if (!SSL::first_context.InUse() &&
      Loading_GetService().LoadStaticContext(&SSL::first_context, ARENA_FIRST_AUDIO_CONTEXT, u"patchableaudio.iff",
                                             nullptr, nullptr, nullptr, &SSL::OnPatchableLoaded, 0, 0, 0, __LINE__))
    return;
  // Reached when the context is already in use or the load was not started. The lookups are then
  // rebuilt from whatever is loaded, and the phase still becomes 1.
  SSL::OnPatchableLoaded(0, 0);
}

void Arena_LoadModeAudio() {
  if (SSL::second_context.InUse()) return;
  if (Loading_GetService().LoadStaticContext(&SSL::second_context, ARENA_SECOND_AUDIO_CONTEXT,
                                             Arena_GetModeAudioPackage(SSL::PlayType()), nullptr, nullptr, nullptr,
                                             nullptr, 0, 0, 0, __LINE__))
    Loading_GetService().WaitForAll();
}

void Arena_UnloadPatchableAudio() {
  // The lookups are bound to data inside the package, so they must go before the context is
  // unloaded.
  Arena_ReleaseSpeechLookups();
  SSL::phase = 0;
  Loading_GetService().UnloadContextByHash(ARENA_FIRST_AUDIO_CONTEXT, nullptr, 0);
}

void Arena_UnloadModeAudio() { Loading_GetService().UnloadContextByHash(ARENA_SECOND_AUDIO_CONTEXT, nullptr, 0); }

// ------------------------------------------------------------ lookups

void Arena_BuildSpeechLookups() {
  // Releasing first means a missing or damaged schedule leaves no lookups from an earlier build.
  Arena_ReleaseSpeechLookups();
  uint32_t size = 0;
  const uint8_t* data = SSL::Item(SPEECH_BANK_SCHEDULE_NAME, SPEECH_BANK_SCHEDULE_TYPE, &size, true);
  SSL::schedule_count = 0;
  if (!data) return;
  std::vector<SPEECH_SCHEDULE_ROW> rows(SPEECH_SCHEDULE_MAX_ENTRIES);
  const int32_t n = Arena_ReadSpeechBankSchedule(data, size, rows.data(), SPEECH_SCHEDULE_MAX_ENTRIES);
  SSL::schedule_count = n;
  if (n <= 0) return;
  // Sized once before the loop, so the bank addresses handed out below stay valid.
  SSL::built.resize(size_t(n));
  // A refused row keeps its place with a null lookup and the rest still build: 5 rows with one
  // bank missing give a schedule count of 5 and 4 built lookups.
  for (int32_t i = 0; i < n; ++i) Arena_BuildSpeechLookup(i, rows[size_t(i)]);
}

int32_t Arena_BuildSpeechLookup(int32_t entry, const SPEECH_SCHEDULE_ROW& row) {
  // Slot and kind are compared unsigned, so 0xFFFFFFFF is refused here rather than becoming slot
  // -1. The kind limit also keeps the index type table read below within its four elements.
  if (entry < 0 || size_t(entry) >= SSL::built.size() || row.slot >= uint32_t(SPEECH_SCHEDULE_SLOTS) || row.kind > 3)
    return 0;
  SSL::BUILT& b = SSL::built[size_t(entry)];
  b.slot = int32_t(row.slot);
  b.kind = int32_t(row.kind);
  uint32_t bank_size = 0, index_size = 0;
  // The bank is taken whether or not a handler bound it, because Audio_ReadSpeechBank reads the
  // bytes into the entry's own record. The index lookups below do insist on a bound item.
  const uint8_t* bank = SSL::Item(row.bank_hash, SPEECH_BANK_RESOURCE_TYPE, &bank_size, false);
  const int32_t has_bank = bank && Audio_ReadSpeechBank(bank, bank_size, &b.bank);
  const uint32_t type = SPEECH_SCHEDULE_INDEX_TYPES[row.kind];
  switch (row.kind) {
    case 0: {
      const uint8_t* index = SSL::Item(row.index_hash, type, &index_size, true);
      // The index may have as many entries as the bank has items, but no more: 100 against 100
      // passes, 101 is refused.
      if (!has_bank || !index || Audio_GetSpeechIndexEntryCount(index) > b.bank.item_count) return 0;
      auto* lookup = new SPEECH_STREAM_INDEX;
      lookup->Bind(index, &b.bank);
      b.lookup = lookup;
      break;
    }
    case 1: {
      // The mapping table is raw data whose reference its handler bound.
      const uint8_t* raw = SSL::Item(row.index_hash, type, &index_size, true);
      // From here index_size is the size of the referenced table, not of the raw item, and the
      // mapping check relies on that.
      const uint8_t* table = Audio_GetRawDataTarget(raw, index_size, &index_size);
      if (!has_bank || !table || !Audio_CheckSpeechMappingTable(table, index_size, b.bank.item_count)) return 0;
      auto* lookup = new SPEECH_MAPPING_TABLE;
      lookup->Bind(table, &b.bank);
      b.lookup = lookup;
      break;
    }
    case 3: {
      uint8_t* table = SSL::Item(row.index_hash, type, &index_size, true);
      // The size check covers only the fixed table struct.
      if (!has_bank || !table || index_size < sizeof(EVENT_RESPONSE_TABLE_DATA)) return 0;
      auto* lookup = new EVENT_RESPONSE_TABLE;
      lookup->Bind(table, &b.bank);
      b.lookup = lookup;
      break;
    }
    default:
      // A table stored whole (type 0xea308dd4) has no handler that binds it
      // in this build: the entry gets no lookup.
      return 0;
  }
  // The cast relies on the slot check at the top: an index out of range would return the dummy
  // lookup instead of an aggregate.
  static_cast<SPEECH_AGGREGATE_LOOKUP*>(Arena_GetSpeechLookup(b.slot))->AddChild(b.lookup);
  return 1;
}

void Arena_ReleaseSpeechLookups() {
  for (SSL::BUILT& b : SSL::built) {
    if (!b.lookup) continue;
    // The order matters: unlink so the aggregate no longer reaches the child, unbind it from its
    // data, then delete. The bank records go last, with the clear below.
    SSL::Remove(Audio_GetOwnSpeechLookup(b.slot), b.lookup);
    b.lookup->Unbind();
    delete b.lookup;
    b.lookup = nullptr;
  }
  SSL::built.clear();
}

SPEECH_LOOKUP* Arena_GetSpeechLookup(int32_t index) {
  if (index < 0 || index >= SPEECH_SCHEDULE_SLOTS) return Audio_GetDummySpeechLookup();
  return Audio_GetOwnSpeechLookup(index);
}
SPEECH_LOOKUP* Arena_GetCommentaryLookup() { return Arena_GetSpeechLookup(0); }

int32_t Arena_GetBuiltSpeechLookupCount() {
  int32_t n = 0;
  for (const SSL::BUILT& b : SSL::built) n += b.lookup != nullptr;
  return n;
}
int32_t Arena_GetSpeechScheduleCount() { return SSL::schedule_count; }

// ------------------------------------------------------------ state

void Arena_ResetSpeechState() {
  if (SSL::PlayType() == 3) {
    // For play type 3 only the blocked word changes; the reset callback is not run and the phase
    // keeps its value.
    SSL::blocked = 2;
    return;
  }
  if (SSL::services.reset_speech) SSL::services.reset_speech();
  SSL::phase = 1;
  SSL::blocked = 0;
}
int32_t Arena_IsSpeechBlocked() { return SSL::blocked; }
int32_t Arena_GetSpeechPhase() { return SSL::phase; }
void Arena_SetSpeechPhase(int32_t phase) { SSL::phase = phase; }

int32_t Arena_IsSpeechAllowed() {
  const int32_t option = SSL::services.play_type_option ? SSL::services.play_type_option() : 0;
  // Without an option callback the option is 0, so play type 3 is refused. The drill flag is
  // tested for the other cases, and an unset callback there refuses nothing.
  if (SSL::PlayType() == 3 && option != 1) return 0;
  if (SSL::services.drill_flag_set && SSL::services.drill_flag_set(0x400000u)) return 0;
  return 1;
}
