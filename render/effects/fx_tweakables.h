// FX tweakables: loadable tables of shader-parameter overrides. A renderer
// that registered a tweakables item asks, per scene node it draws, for the
// overrides of a (key, value, second key) triple; each parameter of the
// matching record that the node has (and no binding drives) is written,
// sRGB colours converted to linear values. A global state switches the
// application on and off. Also the handler of FSM resources, whose data the
// arena's scripted scenes read.
//
// Items and everything they point at live in the address window: the
// pointers are fixed up into window offsets at bind and undone at unbind.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

struct GFX_SCENE_NODE;

enum GFX_FX_TWEAKABLE_TYPE : int32_t {
  GFX_FX_TWEAKABLE_PLAIN = 0,
  GFX_FX_TWEAKABLE_VECTOR = 1,
  GFX_FX_TWEAKABLE_SRGB = 2,
  GFX_FX_TWEAKABLE_SRGB_VECTOR = 3,
};

struct GFX_FX_TWEAKABLE_ENTRY {
  int32_t type;  // GFX_FX_TWEAKABLE_TYPE
  uint32_t parameter;
  uint32_t unused;  // self-relative, fixed up and not read
  int32_t components;  // 1: a single float
  uint32_t reserved[4];
  float values[4];
  uint32_t reserved2[8];
};
static_assert(sizeof(GFX_FX_TWEAKABLE_ENTRY) == 80, "an entry is 80 bytes");

struct GFX_FX_TWEAKABLE_RECORD {
  uint32_t key;
  uint32_t value;
  uint32_t second_key;
  uint32_t unused;  // self-relative, fixed up and not read
  int32_t entry_count;
  KZPTR32<GFX_FX_TWEAKABLE_ENTRY> entries;
  uint32_t reserved[2];
};
static_assert(sizeof(GFX_FX_TWEAKABLE_RECORD) == 32, "a record is 32 bytes");

struct GFX_FX_TWEAKABLES {
  KZPTR32<GFX_FX_TWEAKABLES> next;  // the registered list's link; 0 in the file
  int32_t record_count;
  KZPTR32<GFX_FX_TWEAKABLE_RECORD> records;
};
static_assert(sizeof(GFX_FX_TWEAKABLES) == 12, "the item's head is 12 bytes");

enum GFX_FX_TWEAKABLES_STATE : int32_t {
  GFX_FX_TWEAKABLES_OFF = 0,
  GFX_FX_TWEAKABLES_COLLECTING = 1,
  GFX_FX_TWEAKABLES_READY = 2,
  GFX_FX_TWEAKABLES_STOPPED = 3,
};

constexpr uint32_t FSM_RESOURCE_TYPE = 0x31734984u;
constexpr uint32_t FXTWEAKABLES_RESOURCE_TYPE = 0xDB42A372u;
constexpr uint32_t FXTWEAKABLES_OLD_RESOURCE_TYPE = 0xB69815A5u;

class FXTWEAKABLES_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  FXTWEAKABLES_RESOURCE_HANDLER() : KZRESOURCEHANDLER(FXTWEAKABLES_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
class FXTWEAKABLES_OLD_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  FXTWEAKABLES_OLD_RESOURCE_HANDLER() : KZRESOURCEHANDLER(FXTWEAKABLES_OLD_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
// The data starts with two self-relative pointers; the rest is the scripted
// scenes'. Unbinding changes nothing.
class FSM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  FSM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(FSM_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// The item data's binding: every count and pointer is checked first (counts
// 0 or more, targets inside the data, entry types 0..3, the head, record
// array and entry arrays apart from one another); 0 leaves every byte as
// stored. Unbinding unlinks the item from the registered list
// whatever the auto-unregister switch says, then undoes the fix-ups.
int32_t Gfx_BindFxTweakablesData(void* data, uint32_t size);
void Gfx_UnbindFxTweakablesData(void* data);
int32_t Gfx_BindFsmData(void* data, uint32_t size);

// The sRGB transfer function.
float Gfx_LinearFromSrgb(float c);

void Gfx_ResetFxTweakables();
void Gfx_ClearFxTweakables();
void Gfx_ArmFxTweakables();
void Gfx_EnableFxTweakables();
void Gfx_DisableFxTweakables();
// Any state word, as a caller's fixed list sets it (the match start: 1).
void Gfx_SetFxTweakableMode(int32_t mode);
int32_t Gfx_GetFxTweakablesState();
void Gfx_SetFxTweakablesAutoUnregister(int32_t on);
void Gfx_RegisterFxTweakables(GFX_FX_TWEAKABLES* item);
void Gfx_RegisterFxTweakablesAs(GFX_FX_TWEAKABLES* item, uint32_t second_key);
// Only while auto-unregister is on.
void Gfx_UnregisterFxTweakables(GFX_FX_TWEAKABLES* item);
// The list's head (newest first); null when empty.
GFX_FX_TWEAKABLES* Gfx_GetFxTweakablesList();
int32_t Gfx_ApplyFxTweakables(GFX_SCENE_NODE* node, uint32_t value, uint32_t key, uint32_t second_key);
GFX_FX_TWEAKABLE_ENTRY* Gfx_FindFxTweakableEntry(uint32_t value, uint32_t key, uint32_t second_key,
                                                 uint32_t parameter);
GFX_FX_TWEAKABLE_ENTRY* Gfx_FindTweakableInItem(GFX_FX_TWEAKABLES* item, uint32_t value, uint32_t key,
                                                uint32_t second_key, uint32_t parameter);
int32_t Gfx_ApplyTweakableFromItem(GFX_FX_TWEAKABLES* item, GFX_SCENE_NODE* node, uint32_t value, uint32_t key,
                                   uint32_t second_key, uint32_t parameter);
