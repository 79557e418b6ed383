/*
 * Keeps the table that ties each bound rule database to its evaluation buffers. Binding takes the
 * first free slot, allocates, fills in every field and publishes the database pointer last;
 * unbinding clears the pointer first and then frees. Lookups by key or pointer scan the slots
 * through that pointer, so a slot without one is skipped. The module's start and the lookups from
 * script indices to roster records are here as well.
 */
#include "script/runtime/rule_slots.h"

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/layer_natives.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_variables.h"
#include "script/bind/speech_natives.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/script_dispatch.h"

namespace rule_slots_local {

constexpr uint32_t kFileHash = "rule_slots.cpp"_kzhash;

RULE_DATABASE_SLOT g_slots[RULE_DATABASE_SLOTS] = {};
int32_t g_disabled[RULE_DATABASE_SLOTS] = {};

// The active bits lie inside the owners block, so that pointer is only cleared, never freed on its
// own.
void FreeBuffers(RULE_DATABASE_SLOT& s) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (heap && s.stack) heap->Free(s.stack, kFileHash, __LINE__);
  if (heap && s.owners) heap->Free(s.owners, kFileHash, __LINE__);
  s.stack = nullptr;
  s.owners = nullptr;
  s.active = nullptr;
  s.key = 0;
  s.end = nullptr;
}

}  // namespace rule_slots_local

int32_t Script_IsV1Database(uint32_t key) {
  for (uint32_t k : RULE_V1_DATABASE_KEYS)
    if (k == key) return 1;
  return 0;
}

// Slot fields are written while the database pointer is still null, so readers treat the slot as
// free until the last store. Every early return leaves the slot unbound.
void Script_AddDatabaseSlot(const RULE_DATABASE* database, uint32_t size, uint32_t key, uint32_t stack_depth,
                            uint32_t slot_count, uint32_t condition_count, int32_t allocation_flag) {
  namespace L = rule_slots_local;
  if (!database) return;
  RULE_DATABASE_SLOT* slot = nullptr;
  int32_t index = 0;
  for (; index < RULE_DATABASE_SLOTS; ++index) {
    if (!L::g_slots[index].database.load(std::memory_order_acquire)) {
      slot = &L::g_slots[index];
      break;
    }
  }
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!slot || !heap) return;
  const uint32_t placement = allocation_flag ? KZHEAP_PLACEMENT_HIGH : KZHEAP_PLACEMENT_DEFAULT;
  // Rounds up to whole bytes: 8 conditions take 1 byte, 9 take 2.
  const uint32_t bits = (condition_count + 7) / 8;
  const uint32_t depth = stack_depth ? stack_depth : 1;
  void* stack = heap->Alloc(depth * static_cast<uint32_t>(sizeof(SCRIPT_VALUE)), 16, placement, L::kFileHash, __LINE__);
  // One block holds both arrays. With 10 rule slots and 9 conditions it is 20 + 2 + 1 = 23 bytes,
  // and the active bits begin at byte 20. The extra byte keeps the size above zero when both
  // counts are zero.
  void* work = heap->Alloc(slot_count * 2 + bits + 1, 4, placement, L::kFileHash, __LINE__);
  // Both buffers or neither: whichever one was obtained is given back.
  if (!stack || !work) {
    if (stack) heap->Free(stack, L::kFileHash, __LINE__);
    if (work) heap->Free(work, L::kFileHash, __LINE__);
    return;
  }
  slot->stack = static_cast<SCRIPT_VALUE*>(stack);
  slot->stack_depth = depth;
  slot->owners = static_cast<uint16_t*>(work);
  slot->active = static_cast<uint8_t*>(work) + slot_count * 2;
  slot->slot_count = slot_count;
  slot->condition_count = condition_count;
  slot->end = reinterpret_cast<const uint8_t*>(database) + size;
  slot->v1 = Script_IsV1Database(key);
  Script_ClearDatabaseStamps(database, slot->v1);
  slot->key = key;
  // Binding only ever sets the flag. A database with another key that later takes this slot
  // inherits it until Script_EnableDatabaseSlot or a full clear.
  if (key == RULE_DISABLED_DATABASE_KEY) L::g_disabled[index] = 1;
  slot->database.store(database, std::memory_order_release);
}

void Script_RemoveDatabaseSlot(const RULE_DATABASE* database) {
  namespace L = rule_slots_local;
  const int32_t index = Script_GetDatabaseSlotIndex(database);
  if (index < 0) return;
  L::g_slots[index].database.store(nullptr, std::memory_order_release);
  L::FreeBuffers(L::g_slots[index]);
}

void Script_BindDatabase(const RULE_DATABASE* database, uint32_t size, uint32_t key, int32_t allocation_flag) {
  if (!database) return;
  Script_AddDatabaseSlot(database, size, key, database->max_stack, database->max_slots, database->max_conditions,
                         allocation_flag);
}

RULE_DATABASE_SLOT* Script_GetDatabaseSlot(int32_t index) {
  if (index < 0 || index >= RULE_DATABASE_SLOTS) return nullptr;
  return &rule_slots_local::g_slots[index];
}

const RULE_DATABASE* Script_GetDatabaseInSlot(int32_t index) {
  const RULE_DATABASE_SLOT* s = Script_GetDatabaseSlot(index);
  return s ? s->database.load(std::memory_order_acquire) : nullptr;
}

// When two slots carry the same key, the lower index wins.
const RULE_DATABASE* Script_FindDatabaseByKey(uint32_t key) {
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) {
    const RULE_DATABASE* db = Script_GetDatabaseInSlot(i);
    if (db && rule_slots_local::g_slots[i].key == key) return db;
  }
  return nullptr;
}

int32_t Script_GetDatabaseSlotIndex(const RULE_DATABASE* database) {
  // Without this test a null pointer would match the first free slot.
  if (!database) return -1;
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i)
    if (Script_GetDatabaseInSlot(i) == database) return i;
  return -1;
}

void Script_DisableDatabaseSlot(int32_t index) {
  if (index >= 0 && index < RULE_DATABASE_SLOTS) rule_slots_local::g_disabled[index] = 1;
}
void Script_EnableDatabaseSlot(int32_t index) {
  if (index >= 0 && index < RULE_DATABASE_SLOTS) rule_slots_local::g_disabled[index] = 0;
}
// An index out of range counts as not enabled.
int32_t Script_IsDatabaseSlotEnabled(int32_t index) {
  return index >= 0 && index < RULE_DATABASE_SLOTS && !rule_slots_local::g_disabled[index];
}

void Script_ClearDatabaseSlots() {
  namespace L = rule_slots_local;
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) {
    L::g_slots[i].database.store(nullptr, std::memory_order_release);
    L::FreeBuffers(L::g_slots[i]);
    L::g_disabled[i] = 0;
  }
}

// Slots and running instances are cleared before the natives are installed. The registry calls
// drop their results, being made to have both registries derived here; the event-id map comes last
// and must exist before V1 rules read an event.
void Script_InitModule() {
  Script_ClearDatabaseSlots();
  Script_ResetRulesState();
  Script_ResetRuleInstances();
  Script_InstallRuleNatives();
  Script_InstallVariableNatives();
  Script_InstallSpeechNatives();
  ScriptBind_InstallRuleNatives();
  ScriptBind_ResetRuleLayer();
  Script_InitGlobals();
  Script_GetRegistry(SCRIPT_REGISTRY_V1);
  Script_GetRegistry(SCRIPT_REGISTRY_V2);
  Script_BuildV1EventIdMap();
}

// A script index is not a team id: index 7 gives id 8 and index 30 gives id 7. Failure is -1
// because 0 is itself an id in the table.
int32_t Script_GetScriptTeamId(int32_t index) {
  return index >= 0 && index < SCRIPT_TEAM_COUNT ? SCRIPT_TEAM_IDS[index] : -1;
}

COACHDATA* Script_GetNamedCoach(int32_t index) {
  if (index < 0 || index >= SCRIPT_COACH_COUNT) return nullptr;
  return RosterData_FindStaffById(SCRIPT_COACH_IDS[index], nullptr);
}

TEAMDATA* Script_GetTeamForScriptIndex(int32_t index) {
  if (index < 0 || index >= SCRIPT_TEAM_COUNT) return nullptr;
  return RosterData_FindTeamById(SCRIPT_TEAM_IDS[index], nullptr);
}
