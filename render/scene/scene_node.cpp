#include "render/scene/scene_node.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_parameters.h"
#include "render/command/module_data.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_expressions.h"
#include "render/scene/scene_format.h"
#include "render/scene/scene_module.h"
#include "render/scene/materials/texture_slot.h"

namespace scene_node_local {

GFX_SCENE_PARAMETER* Descriptor(GFX_PARAMETER_HANDLE h) { return static_cast<GFX_SCENE_PARAMETER*>(h.entry); }
uint8_t* Data(GFX_PARAMETER_HANDLE h) { return h.node ? h.node->data.get() : nullptr; }
int Valid(GFX_PARAMETER_HANDLE h) { return h.entry && h.node && h.node->data; }

GFX_PARAMETER_LINK* LinkOf(const GFX_SCENE_PARAMETER* p, uint8_t* data) {
  return p->link_offset ? reinterpret_cast<GFX_PARAMETER_LINK*>(data + p->link_offset) : nullptr;
}
GFX_PARAMETER_LINK* AsLink(GFX_PARAMETER_LIST* list) { return reinterpret_cast<GFX_PARAMETER_LINK*>(list); }
void EnsureList(GFX_PARAMETER_LIST* list) {
  if (!list->next) Gfx_InitParameterList(list);
}

// Inserts the link right after `after`.
void InsertAfter(GFX_PARAMETER_LINK* after, GFX_PARAMETER_LINK* link) {
  GFX_PARAMETER_LINK* next = after->next.get();
  link->next = next;
  link->previous = after;
  next->previous = link;
  after->next = link;
}

int NodeRange(const GFX_SCENE_NODE* node, int32_t* materials, int32_t* slots) {
  const GFX_SCENE_DEFINITION* d = node->definition.get();
  if (!d) return 0;
  *materials = d->material_count;
  *slots = d->slot_count;
  return 1;
}

// Every part parameter of a definition, material by material.
template <typename F>
void ForEachPartParameter(GFX_SCENE_DEFINITION* d, F f) {
  GFX_MATERIAL* materials = d->materials.get();
  for (int32_t m = 0; materials && m < d->material_count; ++m) {
    GFX_MATERIAL_PART* parts = materials[m].parts.get();
    for (uint32_t p = 0; parts && p < materials[m].PartCount(); ++p) {
      GFX_SCENE_PARAMETER* ps = parts[p].parameters.get();
      for (int32_t i = 0; ps && i < parts[p].parameter_count; ++i) f(&ps[i]);
    }
  }
}

void UnlinkAllLinks(GFX_SCENE_NODE* node) {
  GFX_SCENE_DEFINITION* d = node->definition.get();
  uint8_t* data = node->data.get();
  if (!d || !data) return;
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  for (int32_t i = 0; ps && i < d->parameter_count + d->program_count; ++i)
    for (GFX_SCENE_PARAMETER* p = &ps[i]; p; p = p->next.get())
      if (GFX_PARAMETER_LINK* l = LinkOf(p, data)) Gfx_UnlinkParameter(l);
  ForEachPartParameter(d, [&](GFX_SCENE_PARAMETER* p) {
    for (; p; p = p->next.get())
      if (GFX_PARAMETER_LINK* l = LinkOf(p, data)) Gfx_UnlinkParameter(l);
  });
}

void ReleaseBindings(GFX_SCENE_NODE* node) {
  GFX_SCENE_DEFINITION* d = node->definition.get();
  uint8_t* data = node->data.get();
  if (!d || !data) return;
  GFX_TEXTURE_SLOT* slots = d->slots.get();
  for (int32_t i = 0; slots && i < d->slot_count; ++i)
    for (GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get())
      Gfx_UnbindSlotTexture(reinterpret_cast<GFX_TEXTURE_BINDING*>(data + s->binding_offset));
}

// What binding wrote into the data block goes back to its stored form:
// link descriptors and binding links are 0 there.
void ToStoredData(GFX_SCENE_NODE* node) {
  GFX_SCENE_DEFINITION* d = node->definition.get();
  uint8_t* data = node->data.get();
  if (!d || !data) return;
  auto clear = [&](GFX_SCENE_PARAMETER* p) {
    for (; p; p = p->next.get())
      if (GFX_PARAMETER_LINK* l = LinkOf(p, data)) l->descriptor = nullptr;
  };
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  for (int32_t i = 0; ps && i < d->parameter_count + d->program_count; ++i) clear(&ps[i]);
  ForEachPartParameter(d, clear);
  GFX_TEXTURE_SLOT* slots = d->slots.get();
  for (int32_t i = 0; slots && i < d->slot_count; ++i)
    for (GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get()) {
      auto* b = reinterpret_cast<GFX_TEXTURE_BINDING*>(data + s->binding_offset);
      b->next = nullptr;
      b->previous = nullptr;
    }
  // The draw list is derived: its links and material copies go, with the
  // node's list head and enabled range.
  GFX_MATERIAL* ms = d->materials.get();
  for (uint32_t m = 0; ms && m < d->material_count; ++m)
    for (uint32_t p = 0; ms[m].parts && p < ms[m].PartCount(); ++p) {
      auto* r = reinterpret_cast<GFX_PART_RECORD*>(data + ms[m].parts.get()[p].record_offset);
      r->words[2] = r->words[3] = 0;
    }
  node->draw_list = nullptr;
  node->flags &= 0xffffu;
}

// Truncation of x + 0.5, held to the int32 range (NaN gives 0).
uint32_t Round(double x) {
  return static_cast<uint32_t>(static_cast<int32_t>(Gfx_RoundSaturate(std::trunc(x + 0.5), INT32_MIN, INT32_MAX)));
}

// The address a texel operation names, or null when it leaves the data.
float* TexelAddress(const GFX_SCENE_PARAMETER* p, double index1, double index2, double element) {
  GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
  if (!m || !m->current_data || !m->current_definition || !p) return nullptr;
  int64_t offset = p->value_offset + static_cast<int64_t>(static_cast<int32_t>(Round(element))) * p->stride;
  if (Gfx_FormatRows(p->format) <= 1)
    offset += p->element_offsets[Round(index2) & 3];
  else
    offset += static_cast<int64_t>(static_cast<int32_t>(Round(index1))) * p->first_step +
              static_cast<int64_t>(static_cast<int32_t>(Round(index2))) * p->second_step;
  if (offset < 0 || offset + 4 > m->current_definition->data_size) return nullptr;
  return reinterpret_cast<float*>(m->current_data + offset);
}

void TexelWrite(double* result, int32_t count, double* operands, double* variable) {
  const auto* p = reinterpret_cast<const GFX_SCENE_PARAMETER*>(variable);
  *result = count > 0 ? operands[0] : 0.0;
  if (count < 4) return;
  float* at = TexelAddress(p, operands[1], operands[2], operands[3]);
  if (!at) return;
  const float value = static_cast<float>(operands[0]);
  uint32_t before, after;
  std::memcpy(&before, at, 4);
  std::memcpy(&after, &value, 4);
  std::memcpy(at, &value, 4);
  Gfx_GetSceneModuleData()->texel_changes |= before ^ after;
}

void TexelRead(double* result, int32_t count, double* operands, double* variable) {
  const auto* p = reinterpret_cast<const GFX_SCENE_PARAMETER*>(variable);
  float* at = count >= 3 ? TexelAddress(p, operands[0], operands[1], operands[2]) : nullptr;
  *result = at ? static_cast<double>(*at) : 0.0;
}

}  // namespace scene_node_local

namespace scene_node_local {

// The texel operations' registry words, taken in this order once.
uint32_t TexelWord(int write) {
  static const uint32_t words[2] = {Gfx_RegisterExpressionOperation(&TexelRead),
                                    Gfx_RegisterExpressionOperation(&TexelWrite)};
  return words[write ? 1 : 0];
}

}  // namespace scene_node_local

int Gfx_IsTexelOperation(uint32_t word) {
  return word && (word == scene_node_local::TexelWord(1) || word == scene_node_local::TexelWord(0));
}

uintptr_t Gfx_SceneExpressionResolver(uintptr_t value, int32_t kind, void* context) {
  const auto* d = static_cast<const GFX_SCENE_DEFINITION*>(context);
  if (kind == GFX_EXPRESSION_KIND_OPERATION) {
    if (value == GFX_TEXEL_WRITE_HASH) return scene_node_local::TexelWord(1);
    if (value == GFX_TEXEL_READ_HASH) return scene_node_local::TexelWord(0);
    return 0;
  }
  if (!d) return 0;
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  return reinterpret_cast<uintptr_t>(
      Gfx_FindParameterEntry(static_cast<uint32_t>(value), d->parameter_count + d->program_count, ps));
}

uintptr_t Gfx_SceneExpressionUnresolver(uintptr_t value, int32_t kind, void* context) {
  const auto* d = static_cast<const GFX_SCENE_DEFINITION*>(context);
  if (kind == GFX_EXPRESSION_KIND_OPERATION) {
    if (value != 0 && value == scene_node_local::TexelWord(1)) return GFX_TEXEL_WRITE_HASH;
    if (value != 0 && value == scene_node_local::TexelWord(0)) return GFX_TEXEL_READ_HASH;
    return 0;
  }
  if (!d || !d->parameters) return 0;
  const auto* first = reinterpret_cast<const uint8_t*>(d->parameters.get());
  const auto* at = reinterpret_cast<const uint8_t*>(value);
  const uint64_t bytes = uint64_t{sizeof(GFX_SCENE_PARAMETER)} * (d->parameter_count + d->program_count);
  if (at < first || at >= first + bytes) return 0;
  return d->parameters.get()[(at - first) / sizeof(GFX_SCENE_PARAMETER)].name_hash;
}

void Gfx_NoteParameterChange(GFX_SCENE_NODE* node, const GFX_SCENE_PARAMETER* descriptor, int changed) {
  if (!node || !changed) return;
  node->change_count += 1;
  if (descriptor && (descriptor->format & GFX_FORMAT_SETS_CHANGED)) node->flags |= GFX_NODE_CHANGED;
}

namespace scene_node_local {

// By-key look-ups on nodes of linked definitions read a per-definition
// table of name hashes, built at linking and dropped at unbinding, in
// memory this module owns: the stored records have no room for one. It
// answers what the scan answers (the first of equal names among the
// parameter count descriptors), holds only while the definition keeps the
// descriptor array it was made for, and a name it lacks is scanned for.
struct INDEX_SLOT {
  uint32_t key;
  uint32_t position;  // kEmpty for none
};
constexpr uint32_t kEmpty = 0xffffffffu;

struct DEFINITION_INDEX {
  uint32_t parameters = 0;  // window offset of the descriptors
  uint32_t count = 0;
  uint32_t shift = 32;
  std::vector<INDEX_SLOT> slots;  // a power of two, at most a quarter used
};

// By definition (window offset). Packages link and unlink on the loading
// thread while the main thread links its built-in materials and looks
// names up, so every use of the map holds its lock; a table itself is only
// replaced or dropped by its own definition's linking and unbinding.
std::map<uint32_t, DEFINITION_INDEX>& Indexes() {
  static std::map<uint32_t, DEFINITION_INDEX> x;
  return x;
}
std::mutex& IndexesLock() {
  static std::mutex m;
  return m;
}

// The last tables each thread used, by definition, so that a write reaches
// its table without the map.
struct RECENT {
  uint32_t definition;
  uint32_t generation;  // 0: empty
  const DEFINITION_INDEX* index;  // null: the definition has none
};
constexpr uint32_t kRecentBits = 6;
inline uint32_t Generation() { return gfx_parameter_index_generation.load(std::memory_order_relaxed); }
thread_local RECENT t_recent[1u << kRecentBits];

inline uint32_t Home(uint32_t key, uint32_t shift) { return (key * 0x9e3779b1u) >> shift; }
inline uint32_t RecentSlot(uint32_t definition) { return (definition * 0x85ebca77u) >> (32 - kRecentBits); }

const DEFINITION_INDEX* IndexOf(uint32_t definition) {
  RECENT& r = t_recent[RecentSlot(definition)];
  if (r.definition == definition && r.generation == Generation()) return r.index;
  std::lock_guard<std::mutex> hold(IndexesLock());
  const auto& x = Indexes();
  auto it = x.find(definition);
  r = RECENT{definition, Generation(), it == x.end() ? nullptr : &it->second};
  return r.index;
}

// The position the scan would find, or -1 when the table cannot say.
inline int32_t IndexedPosition(uint32_t definition, const GFX_SCENE_DEFINITION* d, uint32_t key) {
  const DEFINITION_INDEX* x = IndexOf(definition);
  if (!x || x->parameters != d->parameters.offset || x->count != d->parameter_count) return -1;
  const uint32_t mask = static_cast<uint32_t>(x->slots.size()) - 1;
  const INDEX_SLOT* slots = x->slots.data();
  for (uint32_t i = Home(key, x->shift);; i = (i + 1) & mask) {
    if (slots[i].key == key && slots[i].position != kEmpty) return static_cast<int32_t>(slots[i].position);
    if (slots[i].position == kEmpty) return -1;
  }
}

GFX_SCENE_PARAMETER* Scan(GFX_SCENE_PARAMETER* ps, int32_t count, uint32_t key) {
  // Four descriptors a step: one branch for four compares.
  int32_t i = 0;
  for (; i + 4 <= count; i += 4)
    if ((ps[i].name_hash == key) | (ps[i + 1].name_hash == key) | (ps[i + 2].name_hash == key) |
        (ps[i + 3].name_hash == key))
      break;
  while (i < count && ps[i].name_hash != key) ++i;
  return i < count ? &ps[i] : nullptr;
}

// The node's descriptor of the name, as the scan finds it; *indexed
// tells whether the definition's table found it.
inline GFX_SCENE_PARAMETER* FindOnNode(uint8_t* base, const GFX_SCENE_NODE* node, uint32_t key,
                                       int* indexed = nullptr) {
  if (indexed) *indexed = 0;
  if (!node || !node->definition.offset) return nullptr;
  const uint32_t definition = node->definition.offset;
  const auto* d = reinterpret_cast<const GFX_SCENE_DEFINITION*>(base + definition);
  if (!d->parameters.offset) return nullptr;
  auto* ps = reinterpret_cast<GFX_SCENE_PARAMETER*>(base + d->parameters.offset);
  const int32_t at = IndexedPosition(definition, d, key);
  if (at >= 0 && ps[at].name_hash == key) {
    if (indexed) *indexed = 1;
    return &ps[at];
  }
  return Scan(ps, d->parameter_count, key);
}

// The recent writes (scene_node.h): only names a table found are kept.
using RECENT_WRITE = GFX_RECENT_WRITE;

void NoteWrite(const RECENT_WRITE& w) {
  const uint32_t h = Gfx_RecentWriteSet(w.binding, static_cast<uint32_t>(w.tag));
  RECENT_WRITE& first = gfx_recent_writes[h];
  const int first_free = (first.tag >> 32) != Generation() ||
                         (first.binding == w.binding && first.tag == w.tag);
  (first_free ? first : gfx_recent_writes[h ^ 1]) = w;
}

}  // namespace scene_node_local

std::atomic<uint32_t> gfx_parameter_index_generation{1};
namespace scene_node_local {
// 0 marks empty entries: never a generation.
void NextGeneration() {
  uint32_t g = gfx_parameter_index_generation.load(std::memory_order_relaxed) + 1;
  gfx_parameter_index_generation.store(g ? g : 1, std::memory_order_relaxed);
}
}  // namespace scene_node_local
constinit thread_local GFX_RECENT_WRITE gfx_recent_writes[1u << GFX_RECENT_WRITE_BITS] = {};

void Gfx_IndexSceneParameters(GFX_SCENE_DEFINITION* d) {
  using namespace scene_node_local;
  if (!d) return;
  Gfx_DropSceneParameterIndex(d);
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  const uint32_t definition = Window_ToOffset(d);
  if (!ps || !definition || !d->parameter_count) return;
  DEFINITION_INDEX x;
  x.parameters = d->parameters.offset;
  x.count = d->parameter_count;
  uint32_t bits = 3;
  while ((1u << bits) < 4u * d->parameter_count) ++bits;
  x.shift = 32 - bits;
  x.slots.assign(size_t{1} << bits, INDEX_SLOT{0, kEmpty});
  const uint32_t mask = (1u << bits) - 1;
  for (uint32_t p = 0; p < d->parameter_count; ++p) {
    uint32_t i = Home(ps[p].name_hash, x.shift);
    while (x.slots[i].position != kEmpty && x.slots[i].key != ps[p].name_hash) i = (i + 1) & mask;
    if (x.slots[i].position == kEmpty) x.slots[i] = INDEX_SLOT{ps[p].name_hash, p};  // the first stays
  }
  std::lock_guard<std::mutex> hold(IndexesLock());
  Indexes()[definition] = std::move(x);
  NextGeneration();
}

void Gfx_DropSceneParameterIndex(GFX_SCENE_DEFINITION* d) {
  using namespace scene_node_local;
  std::lock_guard<std::mutex> hold(IndexesLock());
  if (!Indexes().erase(Window_ToOffset(d))) return;
  NextGeneration();
}

GFX_SCENE_PARAMETER* Gfx_FindParameterEntry(uint32_t key, int32_t count, GFX_SCENE_PARAMETER* descriptors) {
  if (!descriptors) return nullptr;
  for (int32_t i = 0; i < count; ++i)
    if (descriptors[i].name_hash == key) return &descriptors[i];
  return nullptr;
}

int Gfx_FindSceneParameter(GFX_SCENE_NODE* node, uint32_t key, GFX_PARAMETER_HANDLE* out) {
  *out = GFX_PARAMETER_HANDLE{scene_node_local::FindOnNode(Window_Base(), node, key), node};
  return out->entry != nullptr;
}

GFX_PARAMETER_HANDLE Gfx_FindSceneParameterHandle(GFX_SCENE_NODE* node, GFX_PARAMETER_HANDLE* out, uint32_t key) {
  Gfx_FindSceneParameter(node, key, out);
  return *out;
}

int Gfx_GetParameterHandle(GFX_SCENE_NODE* node, int32_t index, GFX_PARAMETER_HANDLE* out) {
  int32_t count;
  GFX_SCENE_PARAMETER* ps = Gfx_NodeParameters(node, &count);
  *out = GFX_PARAMETER_HANDLE{ps && index >= 0 ? ps + index : nullptr, node};
  return out->entry != nullptr;
}

int Gfx_WriteSceneParameter(GFX_PARAMETER_HANDLE h, const float* values, int32_t n) {
  using namespace scene_node_local;
  if (!Valid(h)) return 0;
  const int changed = Gfx_WriteParameterFloats(Descriptor(h), Data(h), values, n);
  Gfx_NoteParameterChange(h.node, Descriptor(h), changed);
  return changed;
}

int Gfx_WriteParameterRange(GFX_PARAMETER_HANDLE h, int32_t first, int32_t count, const float* values, int32_t n) {
  using namespace scene_node_local;
  if (!Valid(h) || n < 1 || n > 4) return 0;
  if (first == 0 && count == 1) return Gfx_WriteSceneParameter(h, values, n);
  const int changed = Gfx_WriteChainRange(Descriptor(h), Data(h), first, count,
                                          reinterpret_cast<const uint8_t*>(values), Gfx_GetBuiltinDescriptor(n));
  Gfx_NoteParameterChange(h.node, Descriptor(h), changed);
  return changed;
}

int Gfx_WriteParameterColorRange(GFX_PARAMETER_HANDLE h, int32_t first, int32_t count, const uint32_t* colours) {
  using namespace scene_node_local;
  if (!Valid(h)) return 0;
  if (first == 0 && count == 1) return Gfx_WriteParameterColor(h, colours[0]);
  const int changed = Gfx_WriteChainRange(Descriptor(h), Data(h), first, count,
                                          reinterpret_cast<const uint8_t*>(colours),
                                          Gfx_GetBuiltinDescriptor(GFX_BUILTIN_COLOUR));
  Gfx_NoteParameterChange(h.node, Descriptor(h), changed);
  return changed;
}

int Gfx_WriteParameterColor(GFX_PARAMETER_HANDLE h, uint32_t colour) {
  using namespace scene_node_local;
  if (!Valid(h)) return 0;
  const int changed = Gfx_WriteChainColor(Descriptor(h), Data(h), colour);
  Gfx_NoteParameterChange(h.node, Descriptor(h), changed);
  return changed;
}

int Gfx_ReadSceneParameter(GFX_PARAMETER_HANDLE h, uint32_t* out) {
  using namespace scene_node_local;
  if (!Valid(h)) return 0;
  *out = Gfx_ReadParameterColorRaw(Descriptor(h), Data(h));
  return 1;
}

int Gfx_ReadParameterFloatsHandle(GFX_PARAMETER_HANDLE h, float* out, int32_t n) {
  using namespace scene_node_local;
  if (!Valid(h)) return 0;
  Gfx_ReadParameterFloats(Descriptor(h), Data(h), out, n);
  return 1;
}

int Gfx_IsParameterLinked(GFX_PARAMETER_HANDLE h) {
  using namespace scene_node_local;
  if (!Valid(h)) return 0;
  GFX_PARAMETER_LINK* l = LinkOf(Descriptor(h), Data(h));
  return l && l->next ? 1 : 0;
}

void* Gfx_GetParameterSource(GFX_PARAMETER_HANDLE h) {
  using namespace scene_node_local;
  if (!Valid(h)) return nullptr;
  GFX_PARAMETER_LINK* l = LinkOf(Descriptor(h), Data(h));
  return l && !l->next ? Window_FromOffset(l->source) : nullptr;
}

int Gfx_IsParameterDriven(GFX_PARAMETER_HANDLE handle) { return Gfx_GetParameterSource(handle) ? 1 : 0; }

int Gfx_InitParameterBinding(GFX_PARAMETER_BINDING* binding, uint32_t key, uint32_t value, GFX_SCENE_NODE* node,
                             const char* name, uint32_t user_value) {
  if (!binding) return 0;
  if (!key && name) key = Util_HashString(name, KZHASH_NO_LIMIT);
  *binding = GFX_PARAMETER_BINDING{key, value, node, name, user_value, {nullptr, node}};
  return node ? Gfx_FindSceneParameter(node, key, &binding->handle) : 0;
}

int Gfx_CopyParameter(GFX_PARAMETER_HANDLE destination, GFX_PARAMETER_HANDLE source) {
  using namespace scene_node_local;
  if (!Valid(destination) || !Valid(source)) return 0;
  GFX_SCENE_PARAMETER* dp = Descriptor(destination);
  GFX_SCENE_PARAMETER* sp = Descriptor(source);
  GFX_PARAMETER_LINK* dl = LinkOf(dp, Data(destination));
  GFX_PARAMETER_LINK* sl = LinkOf(sp, Data(source));
  if (dl && sl && dl != sl) {
    Gfx_UnlinkParameter(dl);
    const KZPTR32<GFX_SCENE_PARAMETER> keep = dl->descriptor;
    *dl = *sl;
    dl->descriptor = keep;
    if (sl->next) {
      // Joins the source's list just before the source's link; the owner
      // is the destination's node, whose change count the list drives.
      dl->next = sl;
      dl->previous = sl->previous;
      sl->previous->next = dl;
      sl->previous = dl;
      dl->source = Window_ToOffset(destination.node);
    }
  }
  const uint32_t sn = Gfx_FormatArrayLength(sp->format), dn = Gfx_FormatArrayLength(dp->format);
  const int changed = Gfx_WriteChainRange(dp, Data(destination), 0, static_cast<int32_t>(sn < dn ? sn : dn),
                                          Data(source) + sp->value_offset, sp);
  Gfx_NoteParameterChange(destination.node, dp, changed);
  return changed * 16;
}

int Gfx_SetSceneParameter(GFX_SCENE_NODE* node, uint32_t key, uint32_t colour) {
  GFX_PARAMETER_HANDLE h;
  return Gfx_FindSceneParameter(node, key, &h) ? Gfx_WriteParameterColor(h, colour) : 0;
}

namespace scene_node_local {
// The by-key float setters are the most frequent writes: one window base
// for every pointer, and plain floats without an alias chain copied here.
[[gnu::noinline]] int SetFloats(GFX_SCENE_NODE* node, uint32_t key, const float* v, int32_t n) {
  if (!node || !node->data.offset) return 0;
  uint8_t* base = Window_Base();
  int indexed;
  GFX_SCENE_PARAMETER* p = FindOnNode(base, node, key, &indexed);
  if (!p) return 0;
  if (n == 1 && indexed && !p->next.offset && (p->flags & 0xee00u) == 0 && Gfx_FormatColumns(p->format))
    NoteWrite(RECENT_WRITE{reinterpret_cast<uint32_t*>(base + node->data.offset + p->value_offset),
                           Gfx_NodeBinding(node), Gfx_RecentWriteTag(key),
                           (p->format & GFX_FORMAT_SETS_CHANGED) ? GFX_NODE_CHANGED : 0u});
  uint8_t* data = base + node->data.offset;
  int changed;
  if (!p->next.offset && (p->flags & 0xee00u) == 0) {  // kind 0, class 0 or 1
    const int32_t columns = static_cast<int32_t>(Gfx_FormatColumns(p->format));
    const int32_t words = columns < n ? columns : n;
    uint8_t* value = data + p->value_offset;
    changed = 0;
    for (int32_t k = 0; k < words; ++k) {
      uint32_t old_word, new_word;
      std::memcpy(&old_word, value + 4 * k, 4);
      std::memcpy(&new_word, v + k, 4);
      if (old_word != new_word) {
        std::memcpy(value + 4 * k, &new_word, 4);
        changed = 1;
      }
    }
  } else {
    changed = Gfx_WriteParameterFloats(p, data, v, n);
  }
  Gfx_NoteParameterChange(node, p, changed);
  return changed * 16;
}
}  // namespace scene_node_local

int Gfx_SetSceneFloatLookUp(GFX_SCENE_NODE* node, uint32_t key, float value) {
  return scene_node_local::SetFloats(node, key, &value, 1);
}

int Gfx_SetSceneFloat2Parameter(GFX_SCENE_NODE* node, uint32_t key, float x, float y) {
  const float v[2] = {x, y};
  return scene_node_local::SetFloats(node, key, v, 2);
}
int Gfx_SetSceneFloat3Parameter(GFX_SCENE_NODE* node, uint32_t key, float x, float y, float z) {
  const float v[3] = {x, y, z};
  return scene_node_local::SetFloats(node, key, v, 3);
}
int Gfx_SetSceneFloat4Parameter(GFX_SCENE_NODE* node, uint32_t key, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  return scene_node_local::SetFloats(node, key, v, 4);
}

int Gfx_SetSceneVectorParameter(GFX_SCENE_NODE* node, uint32_t key, int32_t first, int32_t count, const float* vectors) {
  GFX_PARAMETER_HANDLE h;
  return Gfx_FindSceneParameter(node, key, &h) ? Gfx_WriteParameterRange(h, first, count, vectors, 4) : 0;
}

int Gfx_SetSceneColorRange(GFX_SCENE_NODE* node, uint32_t key, int32_t first, int32_t count, const uint32_t* colours) {
  GFX_PARAMETER_HANDLE h;
  return Gfx_FindSceneParameter(node, key, &h) ? Gfx_WriteParameterColorRange(h, first, count, colours) : 0;
}

int Gfx_BindParameterSource(GFX_SCENE_NODE* node, uint32_t key, void* source) {
  using namespace scene_node_local;
  GFX_PARAMETER_HANDLE h;
  if (!Gfx_FindSceneParameter(node, key, &h) || !Valid(h)) return 0;
  GFX_PARAMETER_LINK* l = LinkOf(Descriptor(h), Data(h));
  if (!l || (source && !Window_Contains(source, 4))) return 0;
  node->flags |= GFX_NODE_BOUND_SOURCES;
  Gfx_UnlinkParameter(l);
  l->source = Window_ToOffset(source);
  l->source_key1 = 0;
  l->source_key2 = 0;
  return 1;
}

int Gfx_LinkParameterByKey(GFX_SCENE_NODE* node, uint32_t key, GFX_PARAMETER_LIST* list) {
  GFX_PARAMETER_HANDLE h;
  return Gfx_FindSceneParameter(node, key, &h) ? Gfx_LinkSceneParameter(h, list) : 0;
}

void Gfx_InitParameterList(GFX_PARAMETER_LIST* list) {
  list->next = scene_node_local::AsLink(list);
  list->previous = scene_node_local::AsLink(list);
}

int Gfx_LinkSceneParameter(GFX_PARAMETER_HANDLE h, GFX_PARAMETER_LIST* list) {
  using namespace scene_node_local;
  if (!Valid(h)) return 0;
  GFX_PARAMETER_LINK* l = LinkOf(Descriptor(h), Data(h));
  if (!l || (list && !Window_Contains(list, sizeof(*list))) || !Window_Contains(h.node, sizeof(GFX_SCENE_NODE)))
    return 0;
  Gfx_UnlinkParameter(l);
  l->source_key1 = 0;
  l->source_key2 = 0;
  if (list) {
    EnsureList(list);
    InsertAfter(AsLink(list), l);
    l->source = Window_ToOffset(h.node);
  }
  return 1;
}

void Gfx_UnlinkParameter(GFX_PARAMETER_LINK* link) {
  if (!link) return;
  if (link->next) {
    link->next->previous = link->previous;
    link->previous->next = link->next;
  }
  link->next = nullptr;
  link->previous = nullptr;
  link->source = 0;
}

int Gfx_WriteLinkedRange(GFX_PARAMETER_LIST* list, int32_t first, int32_t count, const float* values, int32_t n) {
  using namespace scene_node_local;
  if (!list || !list->next || n < 1 || n > 4) return 0;
  int any = 0;
  GFX_PARAMETER_LINK* head = AsLink(list);
  for (GFX_PARAMETER_LINK* l = head->previous.get(); l && l != head; l = l->previous.get()) {
    GFX_SCENE_PARAMETER* p = l->descriptor.get();
    auto* owner = static_cast<GFX_SCENE_NODE*>(Window_FromOffset(l->source));
    if (!p) continue;
    uint8_t* data = reinterpret_cast<uint8_t*>(l) - p->link_offset;
    const int changed =
        first == 0 && count == 1
            ? Gfx_WriteChainFloat(p, data, values, n)
            : Gfx_WriteChainRange(p, data, first, count, reinterpret_cast<const uint8_t*>(values),
                                  Gfx_GetBuiltinDescriptor(n));
    Gfx_NoteParameterChange(owner, p, changed);
    any |= changed;
  }
  return any;
}

int Gfx_WriteLinked(GFX_PARAMETER_LIST* list, const float* values, int32_t n) {
  return Gfx_WriteLinkedRange(list, 0, 1, values, n);
}

void Gfx_ReadLinked(GFX_PARAMETER_LIST* list, float* out, int32_t n) {
  using namespace scene_node_local;
  if (!list || !list->next) return;
  GFX_PARAMETER_LINK* head = AsLink(list);
  GFX_PARAMETER_LINK* l = head->previous.get();
  if (!l || l == head || !l->descriptor) return;
  GFX_SCENE_PARAMETER* p = l->descriptor.get();
  Gfx_ReadParameterFloats(p, reinterpret_cast<uint8_t*>(l) - p->link_offset, out, n);
}

void Gfx_UnlinkAll(GFX_PARAMETER_LIST* list) {
  using namespace scene_node_local;
  if (!list || !list->next) return;
  GFX_PARAMETER_LINK* head = AsLink(list);
  while (head->next.get() != head) Gfx_UnlinkParameter(head->next.get());
}

void Gfx_InitNodeData(GFX_SCENE_DEFINITION* d, uint8_t* data) {
  using namespace scene_node_local;
  if (!d || !data) return;
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  for (int32_t i = 0; ps && i < d->parameter_count + d->program_count; ++i)
    for (GFX_SCENE_PARAMETER* p = &ps[i]; p; p = p->next.get())
      if (GFX_PARAMETER_LINK* l = LinkOf(p, data)) l->descriptor = p;
  GFX_TEXTURE_SLOT* slots = d->slots.get();
  for (int32_t i = 0; slots && i < d->slot_count; ++i)
    for (GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get())
      Gfx_ResetBinding(reinterpret_cast<GFX_TEXTURE_BINDING*>(data + s->binding_offset), s);
  ForEachPartParameter(d, [&](GFX_SCENE_PARAMETER* p) {
    for (; p; p = p->next.get())
      if (GFX_PARAMETER_LINK* l = LinkOf(p, data)) l->descriptor = p;
  });
}

void Gfx_InitSceneNode(GFX_SCENE_NODE* node, uint32_t name_hash, uint32_t definition_name,
                       GFX_SCENE_DEFINITION* definition, uint8_t* data, KZPARAMETER_TABLE* parameter_table) {
  node->flags = (node->flags & ~0xfffeu & 0xffffu) | GFX_NODE_DRAWN_IN_PLACE;
  node->draw_list = nullptr;
  node->change_count = 0;
  node->pass_mask = 0xffffffffu;
  node->frame_stamp = 0;
  node->name_hash = name_hash;
  node->definition_name = definition_name;
  node->definition = definition;
  node->data = data;
  node->parameter_table = parameter_table;
  if (!definition) return;
  if (definition->flags & GFX_DEFINITION_STORED) Gfx_BindDefinition(definition, nullptr);
  Gfx_InitNodeData(definition, data);
  Gfx_BuildNodeDrawList(node);
}

void Gfx_BindSceneNode(GFX_SCENE_NODE* node) {
  if (!(node->flags & GFX_NODE_STORED)) return;
  node->flags &= ~GFX_NODE_STORED;
  Util_FixUpSelfRelative(&node->definition.offset);
  Util_FixUpSelfRelative(&node->data.offset);
  Util_FixUpSelfRelative(&node->parameter_table.offset);
  node->flags |= GFX_NODE_CHANGED;
  if (node->parameter_table) Util_FixUpParameterTable(node->parameter_table.get());
  if (node->definition) {
    Gfx_InitNodeData(node->definition.get(), node->data.get());
    Gfx_BuildNodeDrawList(node);
  }
}

void Gfx_UnbindSceneNode(GFX_SCENE_NODE* node, void*) {
  if (node->flags & GFX_NODE_STORED) return;
  node->flags |= GFX_NODE_STORED;
  if (node->frame_stamp) Gfx_WaitForFrame(node->frame_stamp);
  scene_node_local::ReleaseBindings(node);
  // Unlinking clears every link's source: none stays bound.
  scene_node_local::UnlinkAllLinks(node);
  node->flags &= ~GFX_NODE_BOUND_SOURCES;
  scene_node_local::ToStoredData(node);
  if (node->parameter_table) Util_UnfixParameterTable(node->parameter_table.get());
  Util_UndoSelfRelative(&node->definition.offset);
  Util_UndoSelfRelative(&node->data.offset);
  Util_UndoSelfRelative(&node->parameter_table.offset);
}

void Gfx_ResetSceneNode(GFX_SCENE_NODE* node) {
  Gfx_InitNodeData(node->definition.get(), node->data.get());
  Gfx_BuildNodeDrawList(node);
}

void Gfx_ReleaseSceneNode(GFX_SCENE_NODE* node) {
  scene_node_local::ReleaseBindings(node);
  scene_node_local::UnlinkAllLinks(node);
  std::memset(node, 0, sizeof(*node));
}

int Gfx_CopySceneNode(GFX_SCENE_NODE* source, GFX_SCENE_NODE* destination, uint8_t* data) {
  using namespace scene_node_local;
  GFX_SCENE_DEFINITION* d = source->definition.get();
  const uint32_t size = d ? d->data_size : 0;
  if (!Window_Contains(destination, sizeof(*destination)) || (data && !Window_Contains(data, size ? size : 1)))
    return 0;
  *destination = *source;
  destination->data = data;
  uint8_t* from = source->data.get();
  if (data && from && size) std::memcpy(data, from, size);
  Gfx_BuildNodeDrawList(destination);
  if (d && data && from) {
    // Links that were in a list join it just before the source's link.
    auto rejoin = [&](GFX_SCENE_PARAMETER* p) {
      for (; p; p = p->next.get()) {
        GFX_PARAMETER_LINK* sl = LinkOf(p, from);
        GFX_PARAMETER_LINK* dl = LinkOf(p, data);
        if (!sl || !sl->next) {
          if (dl && dl->next) {
            dl->next = nullptr;
            dl->previous = nullptr;
          }
          continue;
        }
        dl->next = sl;
        dl->previous = sl->previous;
        sl->previous->next = dl;
        sl->previous = dl;
        dl->source = Window_ToOffset(destination);
      }
    };
    GFX_SCENE_PARAMETER* ps = d->parameters.get();
    for (int32_t i = 0; ps && i < d->parameter_count + d->program_count; ++i) rejoin(&ps[i]);
    ForEachPartParameter(d, rejoin);
    GFX_TEXTURE_SLOT* slots = d->slots.get();
    UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
    for (int32_t i = 0; slots && i < d->slot_count; ++i) {
      for (GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get()) {
        auto* b = reinterpret_cast<GFX_TEXTURE_BINDING*>(data + s->binding_offset);
        GFX_TEXTURE* named = b->texture.get();
        b->next = b;
        b->previous = b;
        b->slot = s;
        b->texture = nullptr;
        Gfx_BindTexture(b, named, 0);
      }
    }
  }
  destination->change_count += 1;
  destination->frame_stamp = 0;
  if (d && d->program_count) destination->flags |= GFX_NODE_CHANGED;
  return 1;
}

void Gfx_CopyNodeParameters(GFX_SCENE_NODE* destination, GFX_SCENE_NODE* source, int skip_source_marked,
                            int skip_destination_marked, int copy_parameters, int copy_slots, int copy_materials) {
  using namespace scene_node_local;
  const uint32_t carried = GFX_NODE_DRAWN_IN_PLACE | GFX_NODE_COPY_MARK;
  destination->flags = (destination->flags & ~carried) | (source->flags & carried);
  destination->pass_mask = source->pass_mask;
  destination->parameter_table = source->parameter_table;
  GFX_SCENE_DEFINITION* dd = destination->definition.get();
  GFX_SCENE_DEFINITION* sd = source->definition.get();
  if (!dd || !destination->data || !sd || !source->data) return;
  auto skip = [&](const GFX_SCENE_PARAMETER* dst, const GFX_SCENE_PARAMETER* src) {
    return (skip_destination_marked && (dst->flags & GFX_PARAMETER_NOT_COPIED)) ||
           (skip_source_marked && (src->flags & GFX_PARAMETER_NOT_COPIED));
  };
  if (copy_parameters) {
    GFX_SCENE_PARAMETER* dps = dd->parameters.get();
    for (int32_t i = 0; dps && i < dd->parameter_count; ++i) {
      GFX_SCENE_PARAMETER* sp = Gfx_FindParameterEntry(dps[i].name_hash, sd->parameter_count, sd->parameters.get());
      if (!sp || skip(&dps[i], sp)) continue;
      Gfx_CopyParameter(GFX_PARAMETER_HANDLE{&dps[i], destination}, GFX_PARAMETER_HANDLE{sp, source});
    }
  }
  if (copy_slots) {
    GFX_TEXTURE_SLOT* slots = dd->slots.get();
    for (int32_t i = 0; slots && i < dd->slot_count; ++i) {
      GFX_TEXTURE_SLOT* ss = Gfx_FindTextureSlot(sd, slots[i].name_hash);
      if (ss)
        Gfx_CopyTextureSlot(GFX_PARAMETER_HANDLE{&slots[i], destination}, GFX_PARAMETER_HANDLE{ss, source},
                            skip_source_marked, skip_destination_marked);
    }
  }
  if (copy_materials) {
    GFX_MATERIAL* dms = dd->materials.get();
    GFX_MATERIAL* sms = sd->materials.get();
    uint8_t* ddata = destination->data.get();
    uint8_t* sdata = source->data.get();
    for (int32_t m = 0; dms && sms && m < dd->material_count; ++m) {
      GFX_MATERIAL* sm = nullptr;
      for (int32_t j = 0; j < sd->material_count && !sm; ++j)
        if (sms[j].name_hash == dms[m].name_hash) sm = &sms[j];
      if (!sm) continue;
      std::memcpy(ddata + dms[m].enable_offset, sdata + sm->enable_offset, 4);
      GFX_MATERIAL_PART* dparts = dms[m].parts.get();
      GFX_MATERIAL_PART* sparts = sm->parts.get();
      for (uint32_t p = 0; dparts && sparts && p < dms[m].PartCount(); ++p) {
        GFX_MATERIAL_PART* sp = nullptr;
        for (uint32_t j = 0; j < sm->PartCount() && !sp; ++j)
          if (sparts[j].name_hash == dparts[p].name_hash) sp = &sparts[j];
        if (!sp) continue;
        GFX_SCENE_PARAMETER* dps = dparts[p].parameters.get();
        for (int32_t i = 0; dps && i < dparts[p].parameter_count; ++i) {
          GFX_SCENE_PARAMETER* spp = Gfx_FindParameterEntry(dps[i].name_hash, sp->parameter_count, sp->parameters.get());
          if (!spp || skip(&dps[i], spp)) continue;
          Gfx_CopyParameter(GFX_PARAMETER_HANDLE{&dps[i], destination}, GFX_PARAMETER_HANDLE{spp, source});
        }
      }
    }
  }
  Gfx_BuildNodeDrawList(destination);
}

void Gfx_ResolveNodeBindings(GFX_SCENE_NODE* node, GFX_SCENE_RESOLVER resolver, void* context) {
  using namespace scene_node_local;
  if (!resolver) return;
  auto* answer =
      reinterpret_cast<GFX_SCENE_DEFINITION*>(resolver(GFX_DEFINITION_TYPE, node->definition_name, 0, context));
  if (answer && answer != node->definition.get() && Window_Contains(answer, sizeof(*answer))) {
    node->definition = answer;
    Gfx_ResetSceneNode(node);
  }
  GFX_SCENE_DEFINITION* d = node->definition.get();
  uint8_t* data = node->data.get();
  if (!d || !data) return;
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  for (int32_t i = 0; ps && i < d->parameter_count; ++i) {
    GFX_PARAMETER_LINK* l = LinkOf(&ps[i], data);
    if (!l || (l->source_key1 == 0 && l->source_key2 == 0)) continue;
    const uintptr_t source = resolver(ps[i].type_hash, l->source_key1, l->source_key2, context);
    if (!source || !Window_Contains(reinterpret_cast<void*>(source), 4)) continue;
    l->source = Window_ToOffset(reinterpret_cast<void*>(source));
    if ((ps[i].format & GFX_FORMAT_SETS_CHANGED) && !(node->flags & GFX_NODE_REFRESH_MARKS))
      node->flags |= GFX_NODE_REFRESH_MARKS;
    node->flags |= GFX_NODE_BOUND_SOURCES;
  }
  GFX_TEXTURE_SLOT* slots = d->slots.get();
  for (int32_t i = 0; slots && i < d->slot_count; ++i)
    Gfx_ResolveSlotTexture(GFX_PARAMETER_HANDLE{&slots[i], node}, resolver, context);
  ForEachPartParameter(d, [&](GFX_SCENE_PARAMETER* p) {
    GFX_PARAMETER_LINK* l = LinkOf(p, data);
    if (!l || (l->source_key1 == 0 && l->source_key2 == 0)) return;
    const uintptr_t source = resolver(p->type_hash, l->source_key1, l->source_key2, context);
    if (source && Window_Contains(reinterpret_cast<void*>(source), 4))
      l->source = Window_ToOffset(reinterpret_cast<void*>(source));
  });
}

int Gfx_RunSceneExpressions(const GFX_SCENE_DEFINITION* d, uint8_t* data) {
  if (!d || !d->program_count || !d->programs) return 0;
  GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
  if (!m) return 0;
  UTIL_SCOPED_LOCK lock(m->scene_lock);
  m->current_data = data;
  m->current_definition = d;
  m->texel_changes = 0;
  KZPTR32<GFX_EXPRESSION>* programs = d->programs.get();
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  for (int32_t i = 0; i < d->program_count; ++i) {
    // A program that did not bind stays stored and runs nothing.
    GFX_EXPRESSION* program = programs[i].get();
    if (!program || program->state != GFX_EXPRESSION_BOUND) continue;
    Gfx_RunExpression(Gfx_FirstExpressionOp(program));
    const GFX_SCENE_PARAMETER* p = &ps[d->parameter_count + i];
    for (const GFX_SCENE_PARAMETER* q = p->next.get(); q; q = q->next.get())
      Gfx_ConvertParameterValue(p, data + p->value_offset, q, data + q->value_offset,
                                static_cast<int32_t>(Gfx_FormatArrayLength(q->format)));
  }
  const int result = m->texel_changes != 0;
  m->current_data = nullptr;
  m->current_definition = nullptr;
  return result;
}

int Gfx_BindSceneExpression(GFX_SCENE_DEFINITION* d, GFX_EXPRESSION* program, uint32_t size) {
  if (!d || !program || !Gfx_BindExpression(program, size, &Gfx_SceneExpressionResolver, d)) return 0;
  // A descriptor is no double: only the texel operations may take one.
  auto* base = reinterpret_cast<uint8_t*>(program);
  for (uint32_t at = sizeof(GFX_EXPRESSION); at + sizeof(GFX_EXPRESSION_OP) <= size;) {
    GFX_EXPRESSION_OP* op = reinterpret_cast<GFX_EXPRESSION_OP*>(base + at);
    if (op->operation == 0 && op->variable == 0) break;
    if (op->external && op->variable && !Gfx_IsTexelOperation(op->operation)) {
      Gfx_UnbindExpression(program, size, &Gfx_SceneExpressionUnresolver, d);
      return 0;
    }
    at += sizeof(GFX_EXPRESSION_OP) + 8u * op->count;
  }
  return 1;
}

void Gfx_UnbindSceneExpression(GFX_SCENE_DEFINITION* d, GFX_EXPRESSION* program) {
  if (!program || program->state != GFX_EXPRESSION_BOUND) return;
  Gfx_UnbindExpression(program, Gfx_GetExpressionSize(program, UINT32_MAX), &Gfx_SceneExpressionUnresolver, d);
}
