/*
 * Checks loaded override tables, turns their stored self-relative pointers into usable ones, keeps
 * registered tables in a linked list and writes matching overrides to a scene node's parameters.
 * Binding runs the full check before it changes a byte; registration then pushes the table on the
 * list, whose links lie in the tables themselves. A lookup goes from the list to one record, then
 * to that record's entries. The state word, list head and auto-unregister switch are shared by the
 * functions here. A table must be bound before it is registered or searched, since lookups follow
 * fixed-up pointers.
 */
#include "render/effects/fx_tweakables.h"

#include <cmath>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "render/scene/scene_node.h"

namespace fx_tweakables_local {

int32_t state = GFX_FX_TWEAKABLES_OFF;
GFX_FX_TWEAKABLES* head = nullptr;
int32_t auto_unregister = 0;

uint32_t* Field(void* base, uint32_t offset) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(base) + offset); }

// The offset counts from `base`, the structure that holds the pointer field, not from the start of
// the data. Callers pass an array's whole byte size as `need`, or 0 with alignment 1 for a pointer
// whose target is not read here.
int Check(void* base, uint32_t offset, const void* blob, uint32_t size, uint64_t need, uint32_t alignment) {
  return Util_CheckSelfRelative(Field(base, offset), blob, size, need, alignment);
}

// Targets of stored (not yet fixed) fields, for the checks' walk.
template <typename T>
T* Stored(void* base, uint32_t offset) {
  return reinterpret_cast<T*>(Util_SelfRelativeTarget(Field(base, offset), *Field(base, offset)));
}

// Claims the words of [at, at + bytes) in the map; 0 when one is claimed
// already, so that no fix-up or second-key write lands in another record.
int Claim(std::vector<uint8_t>* words, const void* data, const void* at, uint64_t bytes) {
  // Words are counted from the start of the data: one 32-byte record at byte 12 claims words 3 to
  // 10. The range has to be checked against the data size beforehand, since the loop does not
  // bound `w`.
  const uint64_t first = static_cast<uint64_t>(static_cast<const uint8_t*>(at) - static_cast<const uint8_t*>(data)) / 4;
  for (uint64_t w = first; w < first + bytes / 4; ++w) {
    if ((*words)[w]) return 0;
    (*words)[w] = 1;
  }
  return 1;
}

int32_t CheckData(void* data, uint32_t size) {
  // The data must hold the 12-byte head and start on a 4-byte boundary, because the fields are
  // read as 32-bit words and Claim divides byte offsets by 4.
  if (!data || size < sizeof(GFX_FX_TWEAKABLES) || reinterpret_cast<uintptr_t>(data) % 4) return 0;
  std::vector<uint8_t> words(size / 4 + 1, 0);
  auto* t = static_cast<GFX_FX_TWEAKABLES*>(data);
  if (t->record_count < 0 || !Claim(&words, data, t, sizeof(GFX_FX_TWEAKABLES))) return 0;
  // Multiplied in 64 bits so that a huge count cannot wrap to a small size: 0x08000001 records of
  // 32 bytes make 0x100000020, which 32 bits would cut to 0x20.
  const uint64_t records_bytes = uint64_t{static_cast<uint32_t>(t->record_count)} * sizeof(GFX_FX_TWEAKABLE_RECORD);
  if (!Check(t, 8, data, size, records_bytes, 4)) return 0;
  auto* records = Stored<GFX_FX_TWEAKABLE_RECORD>(t, 8);
  // A target is required and claimed when there is at least one record; with none, nothing is
  // claimed.
  if (t->record_count > 0 && (!records || !Claim(&words, data, records, records_bytes))) return 0;
  for (int32_t r = 0; r < t->record_count; ++r) {
    GFX_FX_TWEAKABLE_RECORD* rec = records + r;
    if (rec->entry_count < 0 || !Check(rec, 12, data, size, 0, 1)) return 0;
    const uint64_t entry_bytes = uint64_t{static_cast<uint32_t>(rec->entry_count)} * sizeof(GFX_FX_TWEAKABLE_ENTRY);
    if (!Check(rec, 20, data, size, entry_bytes, 4)) return 0;
    auto* entries = Stored<GFX_FX_TWEAKABLE_ENTRY>(rec, 20);
    // Entry arrays use the same map, so two records sharing one array fail here. Binding would
    // otherwise fix up that array's pointers twice.
    if (rec->entry_count > 0 && (!entries || !Claim(&words, data, entries, entry_bytes))) return 0;
    for (int32_t e = 0; e < rec->entry_count; ++e) {
      GFX_FX_TWEAKABLE_ENTRY* entry = entries + e;
      if (entry->type < GFX_FX_TWEAKABLE_PLAIN || entry->type > GFX_FX_TWEAKABLE_SRGB_VECTOR) return 0;
      if (!Check(entry, 8, data, size, 0, 1)) return 0;
    }
  }
  return 1;
}

// Joins the neighbours of the item and clears its own link, so that it can be registered again.
// Null or an item that is not in the list changes nothing.
void Unlink(GFX_FX_TWEAKABLES* item) {
  GFX_FX_TWEAKABLES* previous = nullptr;
  for (GFX_FX_TWEAKABLES* t = head; t; previous = t, t = t->next.get()) {
    if (t != item) continue;
    GFX_FX_TWEAKABLES* next = t->next.get();
    if (previous) previous->next = next;
    else head = next;
    t->next = nullptr;
    return;
  }
}

int32_t IsListed(const GFX_FX_TWEAKABLES* item) {
  for (GFX_FX_TWEAKABLES* t = head; t; t = t->next.get())
    if (t == item) return 1;
  return 0;
}

// Takes the first match in array order, so a later record with the same triple in one item is not
// reached. The arguments come as value, then key, the reverse of the record's layout.
GFX_FX_TWEAKABLE_RECORD* FirstRecord(GFX_FX_TWEAKABLES* item, uint32_t value, uint32_t key, uint32_t second_key) {
  GFX_FX_TWEAKABLE_RECORD* records = item->records.get();
  for (int32_t r = 0; r < item->record_count; ++r) {
    GFX_FX_TWEAKABLE_RECORD* rec = records + r;
    if (rec->key == key && rec->value == value && rec->second_key == second_key) return rec;
  }
  return nullptr;
}

// A match in a later item replaces an earlier one: the item registered first
// (nearest the list's end) wins.
GFX_FX_TWEAKABLE_RECORD* ListRecord(uint32_t value, uint32_t key, uint32_t second_key) {
  // With A registered before B the walk meets B, then A, so A's record is the one left here.
  GFX_FX_TWEAKABLE_RECORD* chosen = nullptr;
  for (GFX_FX_TWEAKABLES* t = head; t; t = t->next.get())
    if (GFX_FX_TWEAKABLE_RECORD* rec = FirstRecord(t, value, key, second_key)) chosen = rec;
  return chosen;
}

// Searches to the end because Gfx_ApplyFxTweakables writes entries in order: the last duplicate of
// a parameter is the one that stays there, and this returns the same one. A null record gives
// null, so a failed record lookup can be passed straight in.
GFX_FX_TWEAKABLE_ENTRY* LastEntry(GFX_FX_TWEAKABLE_RECORD* rec, uint32_t parameter) {
  if (!rec) return nullptr;
  GFX_FX_TWEAKABLE_ENTRY* found = nullptr;
  GFX_FX_TWEAKABLE_ENTRY* entries = rec->entries.get();
  for (int32_t e = 0; e < rec->entry_count; ++e)
    if (entries[e].parameter == parameter) found = entries + e;
  return found;
}

}  // namespace fx_tweakables_local

int32_t Gfx_BindFxTweakablesData(void* data, uint32_t size) {
  if (!fx_tweakables_local::CheckData(data, size)) return 0;
  auto* t = static_cast<GFX_FX_TWEAKABLES*>(data);
  // Pointers are fixed from the outside in: an array can be walked once the pointer leading to it
  // is usable. A second bind without an unbind between would treat fixed-up values as
  // self-relative ones.
  Util_FixUpSelfRelative(&t->records.offset);
  GFX_FX_TWEAKABLE_RECORD* records = t->records.get();
  for (int32_t r = 0; r < t->record_count; ++r) {
    Util_FixUpSelfRelative(&records[r].unused);
    Util_FixUpSelfRelative(&records[r].entries.offset);
    GFX_FX_TWEAKABLE_ENTRY* entries = records[r].entries.get();
    for (int32_t e = 0; e < records[r].entry_count; ++e) Util_FixUpSelfRelative(&entries[e].unused);
  }
  return 1;
}

void Gfx_UnbindFxTweakablesData(void* data) {
  if (!data) return;
  auto* t = static_cast<GFX_FX_TWEAKABLES*>(data);
  // A listed item would be read after its package is gone.
  fx_tweakables_local::Unlink(t);
  GFX_FX_TWEAKABLE_RECORD* records = t->records.get();
  // Undone from the inside out, so that each array's own pointers are restored while the pointer
  // leading to the array still works.
  for (int32_t r = t->record_count - 1; r >= 0; --r) {
    GFX_FX_TWEAKABLE_ENTRY* entries = records[r].entries.get();
    for (int32_t e = records[r].entry_count - 1; e >= 0; --e) Util_UndoSelfRelative(&entries[e].unused);
    Util_UndoSelfRelative(&records[r].entries.offset);
    Util_UndoSelfRelative(&records[r].unused);
  }
  Util_UndoSelfRelative(&t->records.offset);
}

int32_t Gfx_BindFsmData(void* data, uint32_t size) {
  if (!data || size < 8) return 0;
  // Both fields are checked before either is fixed up, so a failure leaves the data as stored.
  if (!fx_tweakables_local::Check(data, 0, data, size, 0, 1) || !fx_tweakables_local::Check(data, 4, data, size, 0, 1))
    return 0;
  Util_FixUpSelfRelative(fx_tweakables_local::Field(data, 0));
  Util_FixUpSelfRelative(fx_tweakables_local::Field(data, 4));
  return 1;
}

int FXTWEAKABLES_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* data = Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size);
  return data ? Gfx_BindFxTweakablesData(data, size) : 0;
}

int FXTWEAKABLES_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  Gfx_UnbindFxTweakablesData(Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, nullptr));
  return 1;
}

int FSM_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* data = Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size);
  return data ? Gfx_BindFsmData(data, size) : 0;
}

// Up to 0.04045 the curve is a straight line, c / 12.92; above it 0.947867 stands for 1 / 1.055.
// An input of 0.5 gives (0.555 * 0.947867)^2.4, about 0.214. Nothing is clamped.
float Gfx_LinearFromSrgb(float c) {
  if (c <= 0.04045f) return c * 0.0773994f;
  return std::pow((c + 0.055f) * 0.947867f, 2.4f);
}

// Drops the list without visiting it, so the items keep their old links until registration
// overwrites them. Gfx_ClearFxTweakables zeroes each link instead and leaves the state off, not
// collecting.
void Gfx_ResetFxTweakables() {
  fx_tweakables_local::head = nullptr;
  fx_tweakables_local::state = GFX_FX_TWEAKABLES_COLLECTING;
  fx_tweakables_local::auto_unregister = 0;
}

void Gfx_ClearFxTweakables() {
  namespace L = fx_tweakables_local;
  while (L::head) {
    GFX_FX_TWEAKABLES* next = L::head->next.get();
    L::head->next = nullptr;
    L::head = next;
  }
  L::state = GFX_FX_TWEAKABLES_OFF;
}

void Gfx_ArmFxTweakables() { fx_tweakables_local::state = GFX_FX_TWEAKABLES_COLLECTING; }
void Gfx_EnableFxTweakables() { fx_tweakables_local::state = GFX_FX_TWEAKABLES_READY; }
void Gfx_DisableFxTweakables() { fx_tweakables_local::state = GFX_FX_TWEAKABLES_STOPPED; }
void Gfx_SetFxTweakableMode(int32_t mode) { fx_tweakables_local::state = mode; }
int32_t Gfx_GetFxTweakablesState() { return fx_tweakables_local::state; }
void Gfx_SetFxTweakablesAutoUnregister(int32_t on) { fx_tweakables_local::auto_unregister = on; }
GFX_FX_TWEAKABLES* Gfx_GetFxTweakablesList() { return fx_tweakables_local::head; }

void Gfx_RegisterFxTweakables(GFX_FX_TWEAKABLES* item) {
  namespace L = fx_tweakables_local;
  // Pushing a listed item again would turn the list into a loop: the head, for one, would link to
  // itself.
  if (!item || L::IsListed(item)) return;
  item->next = L::head;
  L::head = item;
}

// Overwrites the second key in the item's records, even if the item is already listed, so lookups
// must use the new key from then on. Unbinding does not bring the stored keys back.
void Gfx_RegisterFxTweakablesAs(GFX_FX_TWEAKABLES* item, uint32_t second_key) {
  if (!item) return;
  GFX_FX_TWEAKABLE_RECORD* records = item->records.get();
  for (int32_t r = 0; r < item->record_count; ++r) records[r].second_key = second_key;
  Gfx_RegisterFxTweakables(item);
}

void Gfx_UnregisterFxTweakables(GFX_FX_TWEAKABLES* item) {
  if (fx_tweakables_local::auto_unregister) fx_tweakables_local::Unlink(item);
}

// Returns 1 once a record matches, even if the node took none of its parameters; 0 means not
// ready, an empty list or no match.
int32_t Gfx_ApplyFxTweakables(GFX_SCENE_NODE* node, uint32_t value, uint32_t key, uint32_t second_key) {
  namespace L = fx_tweakables_local;
  if (L::state != GFX_FX_TWEAKABLES_READY || !L::head) return 0;
  GFX_FX_TWEAKABLE_RECORD* rec = L::ListRecord(value, key, second_key);
  if (!rec) return 0;
  GFX_FX_TWEAKABLE_ENTRY* entries = rec->entries.get();
  for (int32_t e = 0; e < rec->entry_count; ++e) {
    const GFX_FX_TWEAKABLE_ENTRY& entry = entries[e];
    GFX_PARAMETER_HANDLE handle{};
    if (!Gfx_FindSceneParameter(node, entry.parameter, &handle) || Gfx_IsParameterDriven(handle)) continue;
    const float* v = entry.values;
    // One component writes a lone float for the plain and sRGB types. The two vector types write
    // four floats whatever the count says.
    const int32_t single = entry.components == 1;
    switch (entry.type) {
      case GFX_FX_TWEAKABLE_PLAIN:
        Gfx_WriteSceneParameter(handle, v, single ? 1 : 4);
        break;
      case GFX_FX_TWEAKABLE_VECTOR:
        Gfx_WriteSceneParameter(handle, v, 4);
        break;
      case GFX_FX_TWEAKABLE_SRGB:
      case GFX_FX_TWEAKABLE_SRGB_VECTOR: {
        // The first three values are converted; the fourth passes through unchanged.
        const float linear[4] = {Gfx_LinearFromSrgb(v[0]), Gfx_LinearFromSrgb(v[1]), Gfx_LinearFromSrgb(v[2]), v[3]};
        Gfx_WriteSceneParameter(handle, linear, single && entry.type == GFX_FX_TWEAKABLE_SRGB ? 1 : 4);
        break;
      }
      default:
        break;
    }
  }
  return 1;
}

GFX_FX_TWEAKABLE_ENTRY* Gfx_FindFxTweakableEntry(uint32_t value, uint32_t key, uint32_t second_key,
                                                 uint32_t parameter) {
  namespace L = fx_tweakables_local;
  if (L::state != GFX_FX_TWEAKABLES_READY) return nullptr;
  return L::LastEntry(L::ListRecord(value, key, second_key), parameter);
}

// Searches this item whether or not it is registered, and whatever the global state is.
GFX_FX_TWEAKABLE_ENTRY* Gfx_FindTweakableInItem(GFX_FX_TWEAKABLES* item, uint32_t value, uint32_t key,
                                                uint32_t second_key, uint32_t parameter) {
  if (!item) return nullptr;
  return fx_tweakables_local::LastEntry(fx_tweakables_local::FirstRecord(item, value, key, second_key), parameter);
}

// Writes the entry's values as stored. The global state, driven parameters and sRGB types are not
// looked at, unlike in Gfx_ApplyFxTweakables.
int32_t Gfx_ApplyTweakableFromItem(GFX_FX_TWEAKABLES* item, GFX_SCENE_NODE* node, uint32_t value, uint32_t key,
                                   uint32_t second_key, uint32_t parameter) {
  GFX_FX_TWEAKABLE_ENTRY* entry = Gfx_FindTweakableInItem(item, value, key, second_key, parameter);
  GFX_PARAMETER_HANDLE handle{};
  if (!entry || !Gfx_FindSceneParameter(node, parameter, &handle)) return 0;
  Gfx_WriteSceneParameter(handle, entry->values, entry->components == 1 ? 1 : 4);
  return 1;
}
