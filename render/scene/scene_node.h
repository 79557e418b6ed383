// Scene nodes and their named parameters: look-up by name hash (the first
// of the definition's descriptors with the name), handles, reads and
// writes through handles, keys and link lists, change counts, bound
// sources, computed parameters (scene expressions), copies and the node's
// life cycle.
//
// Nodes, their data blocks, definitions, bound sources and list heads live
// in the address window: links hold 32-bit window offsets. Every write
// adds its change (1 or 0) to the node's change count; a change to a
// parameter whose format has bit 15 also sets node flag 4.
//
// Main thread; expression runs hold the scene lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>

#include "render/scene/scene_records.h"

struct KZPARAMETER_TABLE;

// {entry, node}: entry is a descriptor (or a slot, material or part record
// for the sibling handles); null means not found.
struct GFX_PARAMETER_HANDLE {
  void* entry;
  GFX_SCENE_NODE* node;
};

// The resolver of node bindings: (type hash, key 1, key 2, context) to an
// address, 0 for none.
typedef uintptr_t (*GFX_SCENE_RESOLVER)(uint32_t type_hash, uint32_t key1, uint32_t key2, void* context);

constexpr uint32_t GFX_DEFINITION_TYPE = 0x74d2bd1bu;
constexpr uint32_t GFX_TEXTURE_TYPE = 0x601cc54au;

// The node's draw list of enabled parts (render/scene/materials/material.h).
void Gfx_BuildNodeDrawList(GFX_SCENE_NODE* node);

// Look-up. A linked definition's names are also held in an index the
// by-key look-ups of nodes read; it answers as the scan does.
void Gfx_IndexSceneParameters(GFX_SCENE_DEFINITION* definition);
void Gfx_DropSceneParameterIndex(GFX_SCENE_DEFINITION* definition);
GFX_SCENE_PARAMETER* Gfx_FindParameterEntry(uint32_t key, int32_t count, GFX_SCENE_PARAMETER* descriptors);
int Gfx_FindSceneParameter(GFX_SCENE_NODE* node, uint32_t key, GFX_PARAMETER_HANDLE* out);
GFX_PARAMETER_HANDLE Gfx_FindSceneParameterHandle(GFX_SCENE_NODE* node, GFX_PARAMETER_HANDLE* out, uint32_t key);
int Gfx_GetParameterHandle(GFX_SCENE_NODE* node, int32_t index, GFX_PARAMETER_HANDLE* out);

// Through a handle.
int Gfx_WriteSceneParameter(GFX_PARAMETER_HANDLE handle, const float* values, int32_t n);
int Gfx_WriteParameterRange(GFX_PARAMETER_HANDLE handle, int32_t first, int32_t count, const float* values, int32_t n);
int Gfx_WriteParameterColorRange(GFX_PARAMETER_HANDLE handle, int32_t first, int32_t count, const uint32_t* colours);
int Gfx_WriteParameterColor(GFX_PARAMETER_HANDLE handle, uint32_t colour);
int Gfx_ReadSceneParameter(GFX_PARAMETER_HANDLE handle, uint32_t* out);
int Gfx_ReadParameterFloatsHandle(GFX_PARAMETER_HANDLE handle, float* out, int32_t n);
int Gfx_IsParameterLinked(GFX_PARAMETER_HANDLE handle);
void* Gfx_GetParameterSource(GFX_PARAMETER_HANDLE handle);
// Non-zero when a bound source feeds the parameter: it must not be overwritten.
int Gfx_IsParameterDriven(GFX_PARAMETER_HANDLE handle);

// A named parameter of a static material instance, resolved once: the key
// is the parameter's name hash (that of the name text when 0), the value
// and user value are the owner's.
struct GFX_PARAMETER_BINDING {
  uint32_t key;
  uint32_t value;
  GFX_SCENE_NODE* node;
  const char* name;
  uint32_t user_value;
  GFX_PARAMETER_HANDLE handle;  // entry null when the node lacks it
};
// 1 when the node has the parameter.
int Gfx_InitParameterBinding(GFX_PARAMETER_BINDING* binding, uint32_t key, uint32_t value, GFX_SCENE_NODE* node,
                             const char* name, uint32_t user_value);
int Gfx_CopyParameter(GFX_PARAMETER_HANDLE destination, GFX_PARAMETER_HANDLE source);

// By key on a node; 0 when the definition lacks the name.
int Gfx_SetSceneParameter(GFX_SCENE_NODE* node, uint32_t key, uint32_t colour);
int Gfx_SetSceneFloat2Parameter(GFX_SCENE_NODE* node, uint32_t key, float x, float y);
int Gfx_SetSceneFloat3Parameter(GFX_SCENE_NODE* node, uint32_t key, float x, float y, float z);
int Gfx_SetSceneFloat4Parameter(GFX_SCENE_NODE* node, uint32_t key, float x, float y, float z, float w);
int Gfx_SetSceneVectorParameter(GFX_SCENE_NODE* node, uint32_t key, int32_t first, int32_t count, const float* vectors);
int Gfx_SetSceneColorRange(GFX_SCENE_NODE* node, uint32_t key, int32_t first, int32_t count, const uint32_t* colours);
// 1 when bound; a parameter without a link, or a source outside the
// address window, is refused (0).
int Gfx_BindParameterSource(GFX_SCENE_NODE* node, uint32_t key, void* source);
int Gfx_LinkParameterByKey(GFX_SCENE_NODE* node, uint32_t key, GFX_PARAMETER_LIST* list);

// Link lists (heads in the window; a zeroed head is an empty list).
void Gfx_InitParameterList(GFX_PARAMETER_LIST* list);
int Gfx_LinkSceneParameter(GFX_PARAMETER_HANDLE handle, GFX_PARAMETER_LIST* list);
void Gfx_UnlinkParameter(GFX_PARAMETER_LINK* link);
int Gfx_WriteLinkedRange(GFX_PARAMETER_LIST* list, int32_t first, int32_t count, const float* values, int32_t n);
int Gfx_WriteLinked(GFX_PARAMETER_LIST* list, const float* values, int32_t n);
void Gfx_ReadLinked(GFX_PARAMETER_LIST* list, float* out, int32_t n);
void Gfx_UnlinkAll(GFX_PARAMETER_LIST* list);

// Life cycle.
void Gfx_InitSceneNode(GFX_SCENE_NODE* node, uint32_t name_hash, uint32_t definition_name,
                       GFX_SCENE_DEFINITION* definition, uint8_t* data, KZPARAMETER_TABLE* parameter_table);
void Gfx_InitNodeData(GFX_SCENE_DEFINITION* definition, uint8_t* data);
void Gfx_BindSceneNode(GFX_SCENE_NODE* node);
void Gfx_UnbindSceneNode(GFX_SCENE_NODE* node, void* argument);
void Gfx_ResetSceneNode(GFX_SCENE_NODE* node);
void Gfx_ReleaseSceneNode(GFX_SCENE_NODE* node);
// 0 (nothing copied) when the new data block lies outside the window.
int Gfx_CopySceneNode(GFX_SCENE_NODE* source, GFX_SCENE_NODE* destination, uint8_t* data);
void Gfx_CopyNodeParameters(GFX_SCENE_NODE* destination, GFX_SCENE_NODE* source, int skip_source_marked,
                            int skip_destination_marked, int copy_parameters, int copy_slots, int copy_materials);
void Gfx_ResolveNodeBindings(GFX_SCENE_NODE* node, GFX_SCENE_RESOLVER resolver, void* context);
int Gfx_RunSceneExpressions(const GFX_SCENE_DEFINITION* definition, uint8_t* data);

// Adds a write's change to the node: the count, and flag 4 when the first
// descriptor's format asks for it.
void Gfx_NoteParameterChange(GFX_SCENE_NODE* node, const GFX_SCENE_PARAMETER* descriptor, int changed);
// The descriptors a node's definition searches and the count.
inline GFX_SCENE_PARAMETER* Gfx_NodeParameters(const GFX_SCENE_NODE* node, int32_t* count) {
  GFX_SCENE_DEFINITION* d = node ? node->definition.get() : nullptr;
  *count = d ? d->parameter_count : 0;
  return d ? d->parameters.get() : nullptr;
}

// Single-float writes by key are the most frequent: each thread keeps the
// words of the plain float parameters it wrote lately, by (definition,
// data block, name). The word is a function of the three while no index
// was made or dropped since (bound descriptors change only at binding),
// so an entry holds while the generation it was made in is current.
struct GFX_RECENT_WRITE {
  uint32_t* word;
  uint64_t binding;  // the node's definition and data offsets
  uint64_t tag;      // the name in the low half, the generation (0: empty) in the high
  uint32_t flag;     // GFX_NODE_CHANGED when the format asks for it
};
constexpr uint32_t GFX_RECENT_WRITE_BITS = 8;
extern constinit thread_local GFX_RECENT_WRITE gfx_recent_writes[1u << GFX_RECENT_WRITE_BITS];
// Changes whenever a definition's index is made or dropped (main thread).
extern std::atomic<uint32_t> gfx_parameter_index_generation;

inline uint64_t Gfx_NodeBinding(const GFX_SCENE_NODE* node) {
  uint64_t b;
  std::memcpy(&b, &node->definition, 8);
  return b;
}
// Two ways a set: entry h and entry h ^ 1.
inline uint32_t Gfx_RecentWriteSet(uint64_t binding, uint32_t key) {
  return ((static_cast<uint32_t>(binding >> 32) ^ key) * 0x9e3779b1u) >> (32 - GFX_RECENT_WRITE_BITS);
}
inline uint64_t Gfx_RecentWriteTag(uint32_t key) {
  return uint64_t{gfx_parameter_index_generation.load(std::memory_order_relaxed)} << 32 | key;
}
// The write by look-up (and the recent entry it leaves).
int Gfx_SetSceneFloatLookUp(GFX_SCENE_NODE* node, uint32_t key, float value);

// 0 when the definition lacks the name, 16 when the value changed, else 0.
inline int Gfx_SetSceneFloatParameter(GFX_SCENE_NODE* node, uint32_t key, float value) {
  if (node) {
    const uint64_t binding = Gfx_NodeBinding(node);
    const uint64_t tag = Gfx_RecentWriteTag(key);
    const uint32_t h = Gfx_RecentWriteSet(binding, key);
    const GFX_RECENT_WRITE* w = &gfx_recent_writes[h];
    if ((w->tag == tag && w->binding == binding) ||
        ((w = &gfx_recent_writes[h ^ 1])->tag == tag && w->binding == binding)) {
      uint32_t bits;
      std::memcpy(&bits, &value, 4);
      if (*w->word == bits) return 0;
      *w->word = bits;
      node->change_count += 1;
      node->flags |= w->flag;
      return 16;
    }
  }
  return Gfx_SetSceneFloatLookUp(node, key, value);
}
