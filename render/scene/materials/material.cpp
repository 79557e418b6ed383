#include "render/scene/materials/material.h"

#include <algorithm>
#include <cstring>

#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/device/device_state.h"
#include "render/frame/device_setup.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_state.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/scene_channel.h"
#include "render/scene/scene_format.h"
#include "render/scene/materials/shader_cache.h"

namespace material_local {

uint32_t* Word(uint8_t* data, uint32_t offset) { return reinterpret_cast<uint32_t*>(data + offset); }
GFX_PART_RECORD* Record(uint8_t* data, const GFX_MATERIAL_PART* part) {
  return reinterpret_cast<GFX_PART_RECORD*>(data + part->record_offset);
}
GFX_MATERIAL* Materials(const GFX_SCENE_NODE* node, uint32_t* count) {
  GFX_SCENE_DEFINITION* d = node ? node->definition.get() : nullptr;
  *count = d && d->materials ? d->material_count : 0;
  return d ? d->materials.get() : nullptr;
}
GFX_MATERIAL* MaterialOf(GFX_PARAMETER_HANDLE h) { return static_cast<GFX_MATERIAL*>(h.entry); }
GFX_MATERIAL_PART* PartOf(GFX_PARAMETER_HANDLE h) { return static_cast<GFX_MATERIAL_PART*>(h.entry); }

// {base, per-primitive} of each primitive type, and a ninth row for type 8.
constexpr uint32_t kVertexTable[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 3}, {2, 1}, {2, 1}, {0, 4}, {0, 0}};

}  // namespace material_local

const GFX_BLEND_ROW GFX_BLEND_MODES[4] = {
    {0, 1, 2, 1},  // opaque: add, one, zero
    {1, 1, 5, 6},  // alpha: add, source alpha, inverse source alpha
    {1, 1, 2, 2},  // additive: add, one, one
    {1, 2, 2, 2},  // subtractive: subtract, one, one
};

void Gfx_BuildNodeDrawList(GFX_SCENE_NODE* node) {
  using namespace material_local;
  if (!node) return;
  node->draw_list = nullptr;
  uint32_t count = 0;
  GFX_MATERIAL* ms = Materials(node, &count);
  uint8_t* data = node->data.get();
  uint32_t first = 255, last = 0;
  GFX_PART_RECORD* tail = nullptr;
  for (uint32_t i = 0; ms && data && i < count; ++i) {
    const uint32_t enable = *Word(data, ms[i].enable_offset);
    if (enable) {
      first = std::min(first, i);
      last = std::max(last, i);
    }
    GFX_MATERIAL_PART* parts = ms[i].parts.get();
    for (uint32_t p = 0; parts && p < ms[i].PartCount(); ++p) {
      GFX_PART_RECORD* r = Record(data, &parts[p]);
      r->words[GFX_PART_RECORD_MATERIAL] = enable;
      r->words[GFX_PART_RECORD_NEXT] = 0;
      if (!enable || !r->words[GFX_PART_RECORD_MASK]) continue;
      if (tail)
        tail->words[GFX_PART_RECORD_NEXT] = Window_ToOffset(r);
      else
        node->draw_list = r;
      tail = r;
    }
  }
  first = std::min(first, last);
  node->flags = (node->flags & 0xffffu) | first << 16 | last << 24;
  // Nothing enabled: the first part of material `first` still draws. Its
  // material copy passes every mask (the material itself stays disabled).
  if (!node->draw_list && ms && data && first < count && ms[first].parts && ms[first].PartCount()) {
    GFX_PART_RECORD* r = Record(data, ms[first].parts.get());
    r->words[GFX_PART_RECORD_MATERIAL] = 0xffffffffu;
    node->draw_list = r;
  }
}

int Gfx_GetFirstEnabledMaterial(GFX_SCENE_NODE* node, GFX_PARAMETER_HANDLE* out) {
  using namespace material_local;
  uint32_t count = 0;
  GFX_MATERIAL* ms = Materials(node, &count);
  *out = GFX_PARAMETER_HANDLE{nullptr, node};
  if (!ms || !count || !node->data) return 0;
  for (uint32_t i = Gfx_FirstEnabledMaterial(node); i <= Gfx_LastEnabledMaterial(node) && i < count; ++i)
    if (*Word(node->data.get(), ms[i].enable_offset)) {
      out->entry = &ms[i];
      return 1;
    }
  out->entry = &ms[0];
  return 1;
}

void Gfx_EnableMaterialByIndex(GFX_SCENE_NODE* node, int32_t index) {
  using namespace material_local;
  uint32_t count = 0;
  GFX_MATERIAL* ms = Materials(node, &count);
  uint8_t* data = node ? node->data.get() : nullptr;
  if (!ms || !data || index < 0 || static_cast<uint32_t>(index) >= count) return;
  const uint32_t i = static_cast<uint32_t>(index);
  if (Gfx_FirstEnabledMaterial(node) == i && Gfx_LastEnabledMaterial(node) == i) {
    *Word(data, ms[i].enable_offset) = 0xffffffffu;
    return;
  }
  for (uint32_t m = 0; m < count; ++m) *Word(data, ms[m].enable_offset) = m == i ? 0xffffffffu : 0;
  Gfx_BuildNodeDrawList(node);
}

void Gfx_EnableMaterialByKey(GFX_SCENE_NODE* node, uint32_t name_hash) {
  using namespace material_local;
  uint32_t count = 0;
  GFX_MATERIAL* ms = Materials(node, &count);
  uint8_t* data = node ? node->data.get() : nullptr;
  if (!ms || !data) return;
  const uint32_t first = Gfx_FirstEnabledMaterial(node);
  if (first == Gfx_LastEnabledMaterial(node) && first < count && ms[first].name_hash == name_hash &&
      *Word(data, ms[first].enable_offset))
    return;
  for (uint32_t m = 0; m < count; ++m) *Word(data, ms[m].enable_offset) = ms[m].name_hash == name_hash ? 0xffffffffu : 0;
  Gfx_BuildNodeDrawList(node);
}

void Gfx_EnablePartByKey(GFX_PARAMETER_HANDLE material, uint32_t name_hash) {
  using namespace material_local;
  GFX_MATERIAL* m = MaterialOf(material);
  if (!m || !material.node || !material.node->data) return;
  GFX_MATERIAL_PART* parts = m->parts.get();
  for (uint32_t p = 0; parts && p < m->PartCount(); ++p)
    Record(material.node->data.get(), &parts[p])->words[GFX_PART_RECORD_MASK] =
        parts[p].name_hash == name_hash ? 0xffffffffu : 0;
  Gfx_BuildNodeDrawList(material.node);
}

GFX_MATERIAL* Gfx_FindMaterial(const GFX_SCENE_DEFINITION* d, uint32_t name_hash) {
  GFX_MATERIAL* ms = d ? d->materials.get() : nullptr;
  for (uint32_t i = 0; ms && i < d->material_count; ++i)
    if (ms[i].name_hash == name_hash) return &ms[i];
  return nullptr;
}

GFX_MATERIAL_PART* Gfx_FindPart(const GFX_MATERIAL* m, uint32_t name_hash) {
  GFX_MATERIAL_PART* parts = m ? m->parts.get() : nullptr;
  for (uint32_t p = 0; parts && p < m->PartCount(); ++p)
    if (parts[p].name_hash == name_hash) return &parts[p];
  return nullptr;
}

float* Gfx_FindPartConstantRegister(const GFX_MATERIAL_PART* part, int32_t pixel, uint32_t first) {
  if (!part || !part->constants_size || !part->constants) return nullptr;
  uint8_t* at = Gfx_ScenePtr<uint8_t>(part->constants);
  uint8_t* const end = at + part->constants_size;
  const uint32_t wanted = pixel ? GFX_STATE_PIXEL_FLOAT : GFX_STATE_VERTEX_FLOAT;
  while (end - at >= 4) {
    uint32_t header;
    std::memcpy(&header, at, 4);
    const uint32_t kind = header & 31u;
    if ((kind != GFX_STATE_PIXEL_FLOAT && kind != GFX_STATE_VERTEX_FLOAT) || (header & 0x20u)) return nullptr;
    const uint32_t from = std::max((header >> 6) & 31u, (header >> 16) & 0xFFu);
    const uint32_t count = std::max((header >> 11) & 31u, header >> 24);
    if (static_cast<size_t>(end - at - 4) < 16u * count) return nullptr;
    if (kind == wanted && first >= from && first < from + count) return reinterpret_cast<float*>(at + 4 + 16 * (first - from));
    at += 4 + 16 * count;
  }
  return nullptr;
}

int Gfx_FindSceneMaterial(GFX_SCENE_NODE* node, uint32_t name_hash, GFX_PARAMETER_HANDLE* out) {
  *out = GFX_PARAMETER_HANDLE{node ? Gfx_FindMaterial(node->definition.get(), name_hash) : nullptr, node};
  return out->entry ? 1 : 0;
}

int Gfx_FindScenePart(GFX_SCENE_NODE* node, uint32_t material_hash, uint32_t part_hash, GFX_PARAMETER_HANDLE* out) {
  GFX_PARAMETER_HANDLE m;
  Gfx_FindSceneMaterial(node, material_hash, &m);
  return Gfx_FindPartInMaterial(m, part_hash, out);
}

int Gfx_FindPartInMaterial(GFX_PARAMETER_HANDLE material, uint32_t name_hash, GFX_PARAMETER_HANDLE* out) {
  *out = GFX_PARAMETER_HANDLE{Gfx_FindPart(material_local::MaterialOf(material), name_hash), material.node};
  return out->entry ? 1 : 0;
}

int Gfx_GetMaterialHandle(GFX_PARAMETER_HANDLE node_handle, int32_t index, GFX_PARAMETER_HANDLE* out) {
  uint32_t count = 0;
  GFX_MATERIAL* ms = material_local::Materials(node_handle.node, &count);
  const int ok = ms && index >= 0 && static_cast<uint32_t>(index) < count;
  *out = GFX_PARAMETER_HANDLE{ok ? &ms[index] : nullptr, node_handle.node};
  return ok;
}

int Gfx_GetPartHandle(GFX_PARAMETER_HANDLE material, int32_t index, GFX_PARAMETER_HANDLE* out) {
  GFX_MATERIAL* m = material_local::MaterialOf(material);
  const int ok = m && m->parts && index >= 0 && static_cast<uint32_t>(index) < m->PartCount();
  *out = GFX_PARAMETER_HANDLE{ok ? m->parts.get() + index : nullptr, material.node};
  return ok;
}

int Gfx_GetPartParameterHandle(GFX_PARAMETER_HANDLE part, int32_t index, GFX_PARAMETER_HANDLE* out) {
  GFX_MATERIAL_PART* p = material_local::PartOf(part);
  const int ok = p && p->parameters && index >= 0 && index < p->parameter_count;
  *out = GFX_PARAMETER_HANDLE{ok ? p->parameters.get() + index : nullptr, part.node};
  return ok;
}

int Gfx_FindPartParameter(GFX_PARAMETER_HANDLE part, uint32_t name_hash, GFX_PARAMETER_HANDLE* out) {
  GFX_MATERIAL_PART* p = material_local::PartOf(part);
  *out = GFX_PARAMETER_HANDLE{p ? Gfx_FindParameterEntry(name_hash, p->parameter_count, p->parameters.get()) : nullptr,
                              part.node};
  return out->entry ? 1 : 0;
}

int Gfx_FindPartState(GFX_PARAMETER_HANDLE part, uint32_t state, GFX_PARAMETER_HANDLE* out) {
  GFX_MATERIAL_PART* p = material_local::PartOf(part);
  *out = GFX_PARAMETER_HANDLE{nullptr, part.node};
  GFX_SCENE_PARAMETER* ps = p ? p->parameters.get() : nullptr;
  for (uint32_t i = 0; ps && i < p->parameter_count; ++i)
    if (Gfx_ParameterClass(&ps[i]) == GFX_CLASS_RENDER_STATE && ps[i].index == state) {
      out->entry = &ps[i];
      return 1;
    }
  return 0;
}

int Gfx_WritePartStateHandle(GFX_PARAMETER_HANDLE h, uint32_t value) {
  auto* p = static_cast<GFX_SCENE_PARAMETER*>(h.entry);
  if (!p || !h.node || !h.node->data) return 0;
  const GFX_RENDER_STATE_ROW* row = Gfx_GetRenderStateRow(p->index);
  if (!row || !row->write) return 0;
  const int changed = row->write(material_local::Word(h.node->data.get(), p->value_offset), value) ? 1 : 0;
  h.node->change_count += static_cast<uint32_t>(changed);
  return changed;
}

int Gfx_SetPartRenderState(GFX_PARAMETER_HANDLE part, uint32_t state, uint32_t value) {
  GFX_PARAMETER_HANDLE h;
  if (!Gfx_FindPartState(part, state, &h)) return 0;
  Gfx_WritePartStateHandle(h, value);
  return 1;
}

uint32_t Gfx_GetPartRenderState(GFX_PARAMETER_HANDLE part, uint32_t state, int* found) {
  GFX_PARAMETER_HANDLE h;
  if (!Gfx_FindPartState(part, state, &h) || !part.node || !part.node->data) {
    if (found) *found = 0;
    return 0;
  }
  if (found) *found = 1;
  const auto* p = static_cast<GFX_SCENE_PARAMETER*>(h.entry);
  const GFX_RENDER_STATE_ROW* row = Gfx_GetRenderStateRow(p->index);
  const uint32_t* value = material_local::Word(part.node->data.get(), p->value_offset);
  return row && row->read ? row->read(value) : *value;
}

int Gfx_SetPartBlendMode(GFX_PARAMETER_HANDLE part, int32_t mode) {
  if (mode < 0 || mode > 3) return 0;
  const GFX_BLEND_ROW& b = GFX_BLEND_MODES[mode];
  Gfx_SetPartRenderState(part, GFX_RS_BLENDING, b.blending);
  Gfx_SetPartRenderState(part, GFX_RS_BLEND_OPERATION, b.operation);
  Gfx_SetPartRenderState(part, GFX_RS_SOURCE_BLEND, b.source);
  Gfx_SetPartRenderState(part, GFX_RS_DESTINATION_BLEND, b.destination);
  return 1;
}

int Gfx_SetRenderStateOnAllParts(GFX_SCENE_NODE* node, uint32_t state, uint32_t value) {
  uint32_t count = 0;
  GFX_MATERIAL* ms = material_local::Materials(node, &count);
  int any = 0;
  for (uint32_t m = 0; ms && m < count; ++m)
    for (uint32_t p = 0; ms[m].parts && p < ms[m].PartCount(); ++p)
      any |= Gfx_SetPartRenderState(GFX_PARAMETER_HANDLE{ms[m].parts.get() + p, node}, state, value);
  return any;
}

void Gfx_SetBlendModeOnAllParts(GFX_SCENE_NODE* node, int32_t mode) {
  uint32_t count = 0;
  GFX_MATERIAL* ms = material_local::Materials(node, &count);
  for (uint32_t m = 0; ms && m < count; ++m)
    for (uint32_t p = 0; ms[m].parts && p < ms[m].PartCount(); ++p)
      Gfx_SetPartBlendMode(GFX_PARAMETER_HANDLE{ms[m].parts.get() + p, node}, mode);
}

uint32_t Gfx_VertexCountFromPrimitives(uint32_t type, uint32_t primitives) {
  if (type > 8) return 0;
  return material_local::kVertexTable[type][0] + material_local::kVertexTable[type][1] * primitives;
}

uint32_t Gfx_PrimitiveCount(uint32_t type, uint32_t v) {
  switch (type) {
    case 2: return v / 2;
    case 3: return v ? v - 1 : 0;
    case 4: return v / 3;
    case 5:
    case 6: return v > 2 ? v - 2 : 0;
    case 7: return v / 4;
    default: return v;
  }
}

namespace material_local {

// What the part-apply command reads where the frame is replayed.
struct APPLY {
  const GFX_MATERIAL_PART* part;
  const uint8_t* range;
};

uint32_t ProgramObject(const GFX_SHADER_REFERENCE* reference) {
  auto* program = reference ? Gfx_ScenePtr<GFX_SHADER_PROGRAM>(reference->program) : nullptr;
  return program ? Gfx_GetShaderObject(program) : 0;
}

// The state records of a part's range that the walker may take: constants
// and render states inline, and stage samplers only where a texture slot
// of the part keeps its states (their owner comes from the slot's
// binding). The bytes past the first other record are not applied: they
// come from a package and could name any address.
const uint8_t* TrustedEnd(const GFX_MATERIAL_PART* part, const uint8_t* range, uint32_t length) {
  const GFX_MATERIAL* material = part->material.get();
  const GFX_SCENE_DEFINITION* d = material ? material->owner.get() : nullptr;
  const uint8_t* at = range;
  const uint8_t* end = range + length;
  while (end - at >= 4) {
    uint32_t header;
    std::memcpy(&header, at, 4);
    const int32_t kind = static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>((header & 31) << 3))) >> 3;
    const uint32_t first = std::max((header >> 6) & 31, (header >> 16) & 255);
    const uint32_t count = std::max((header >> 11) & 31, header >> 24);
    if (header & 0x20) break;  // by pointer
    uint32_t element = 0;
    if (kind == GFX_STATE_PIXEL_FLOAT || kind == GFX_STATE_VERTEX_FLOAT) {
      element = 16;
      if (first + count > 256) break;
    } else if (kind == GFX_STATE_RENDER) {
      element = 4;
      if (first + count > GFX_RENDER_STATE_SLOTS) break;
    } else if (kind == GFX_STATE_PIXEL_SAMPLER && count == 1 && first < 16) {
      element = sizeof(GFX_SAMPLER_BLOCK);
      const uint32_t values = static_cast<uint32_t>(at + 4 - range) + part->range_offset;
      int slot_states = 0;
      const GFX_TEXTURE_SLOT* slots = d ? d->slots.get() : nullptr;
      for (uint32_t i = 0; slots && i < d->slot_count; ++i)
        for (const GFX_TEXTURE_SLOT* sl = &slots[i]; sl; sl = sl->next.get())
          slot_states |= sl->part.get() == part && sl->sampler_offset == values;
      if (!slot_states) break;
    } else {
      break;
    }
    const uint64_t bytes = uint64_t{count} * element;
    if (bytes > static_cast<uint64_t>(end - at - 4)) break;
    at += 4 + bytes;
    at = range + ((at - range + 3) & ~ptrdiff_t{3});
  }
  return at;
}

void ApplyPart(void* argument) {
  const auto* a = static_cast<const APPLY*>(argument);
  const GFX_MATERIAL_PART* part = a->part;
  uint32_t vertex = ProgramObject(part->vertex_shader.get());
  uint32_t pixel = ProgramObject(part->pixel_shader.get());
  if (!vertex || !pixel) {
    // The fallback node's first part lends the shader that is missing.
    GFX_SCENE_NODE* fallback = Gfx_GetFallbackNode();
    GFX_SCENE_DEFINITION* d = fallback ? fallback->definition.get() : nullptr;
    const GFX_MATERIAL_PART* lender = d && d->materials ? d->materials->parts.get() : nullptr;
    if (lender && !vertex) vertex = ProgramObject(lender->vertex_shader.get());
    if (lender && !pixel) pixel = ProgramObject(lender->pixel_shader.get());
  }
  Gfx_SetVertexShaderCached(vertex);
  Gfx_SetPixelShaderCached(pixel);
  if (part->range_length && a->range) Gfx_ApplyStateRecords(a->range, TrustedEnd(part, a->range, part->range_length));
  if (part->constants_size && part->constants) {
    const uint8_t* constants = Gfx_ScenePtr<uint8_t>(part->constants);
    Gfx_ApplyStateRecords(constants, TrustedEnd(part, constants, part->constants_size));
  }
}

// The slots of the part name their textures in the sampler records.
void NameSamplerOwners(const GFX_SCENE_NODE* node, const GFX_MATERIAL_PART* part, uint8_t* range) {
  const GFX_SCENE_DEFINITION* d = node->definition.get();
  const GFX_TEXTURE_SLOT* slots = d ? d->slots.get() : nullptr;
  for (uint32_t i = 0; slots && i < d->slot_count; ++i)
    for (const GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get()) {
      if (s->part.get() != part || s->sampler_offset < part->range_offset ||
          s->sampler_offset + uint64_t{sizeof(GFX_SAMPLER_BLOCK)} > uint64_t{part->range_offset} + part->range_length)
        continue;
      const auto* binding = reinterpret_cast<const GFX_TEXTURE_BINDING*>(node->data.get() + s->binding_offset);
      auto* block = reinterpret_cast<GFX_SAMPLER_BLOCK*>(range + (s->sampler_offset - part->range_offset));
      // The record holds a window offset, as the binding does.
      const uint32_t owner = binding->texture.offset;
      std::memcpy(&block->owner, &owner, sizeof(owner));
      // The replay only finds a device object that exists (state 1: none
      // is posted yet), so the first draw of a bound texture posts it.
      GFX_TEXTURE* texture = binding->texture.get();
      if (texture && Gfx_GetGpuResourceState(&texture->device) == 1) Gfx_RequestGpuObject(&texture->device, 0, nullptr);
    }
}

// The vertex-input triple of a word: two codes and a value, the codes
// swapped when the first is 40 and the second is not.
void VertexInput(GFX_COMMAND_WRITER* w, uint32_t word) {
  w->vertex_input_word = word;
  uint32_t first = (word >> 14) & 0xff, second = (word >> 22) & 0x7f;
  const uint32_t value = word >> 29;
  if (first == 40 && second != 40) std::swap(first, second);
  const uint32_t triple[3] = {first, second, value};
  if (triple[0] == w->vertex_input[0] && triple[1] == w->vertex_input[1] && triple[2] == w->vertex_input[2]) return;
  // A larger input than the palette was sent for: send it again.
  if (w->wanted.palette && w->wanted.palette == w->applied.palette && first &&
      (second != w->vertex_input[1] || value != w->vertex_input[2] || first > w->vertex_input[0])) {
    w->applied.palette = nullptr;
    w->dirty = 1;
  }
  for (int i = 0; i < 3; ++i) w->vertex_input[i] = triple[i];
}

// The data block lays the part records out in part order behind one
// enable word per material, so a record's offset names its part; a
// definition laid out otherwise is searched.
const GFX_MATERIAL_PART* PartOfRecord(const GFX_SCENE_NODE* node, const GFX_PART_RECORD* r) {
  const GFX_SCENE_DEFINITION* d = node->definition.get();
  const GFX_MATERIAL* ms = d ? d->materials.get() : nullptr;
  const uint32_t at = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(r) - node->data.get());
  const uint64_t first = uint64_t{4} * (ms ? d->material_count : 0);
  if (ms && at >= first && (at - first) % 16 == 0) {
    uint64_t index = (at - first) / 16;
    for (uint32_t m = 0; m < d->material_count; ++m) {
      const uint32_t count = ms[m].parts ? ms[m].PartCount() : 0;
      if (index >= count) {
        index -= count;
        continue;
      }
      const GFX_MATERIAL_PART* part = ms[m].parts.get() + index;
      if (part->record_offset == at) return part;
      break;
    }
  }
  for (uint32_t m = 0; ms && m < d->material_count; ++m)
    for (uint32_t p = 0; ms[m].parts && p < ms[m].PartCount(); ++p)
      if (ms[m].parts.get()[p].record_offset == at) return ms[m].parts.get() + p;
  return nullptr;
}

}  // namespace material_local

namespace material_local {

// The node's part of a draw before its parts: the frame stamps and the
// refresh of its parameters. The writer, or null when the node does not
// pass its node mask (nothing drawn).
GFX_COMMAND_WRITER* BeginNode(GFX_SCENE_NODE* node) {
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  GFX_SCENE_DEFINITION* d = node ? node->definition.get() : nullptr;
  uint8_t* data = node ? node->data.get() : nullptr;
  if (!w || !d || !data || !(node->pass_mask & w->node_mask)) return nullptr;
  d->frame_stamp = w->frame_stamp;
  node->frame_stamp = (node->flags & GFX_NODE_DRAWN_IN_PLACE) ? w->frame_stamp : 0;
  if (node->flags & GFX_NODE_BOUND_SOURCES) {
    const int changes = Gfx_RefreshBoundParameters(d->parameters.get(), d->parameter_count, data);
    node->change_count += static_cast<uint32_t>(changes);
    if (changes && (node->flags & GFX_NODE_REFRESH_MARKS)) node->flags |= GFX_NODE_CHANGED;
  }
  if (node->flags & GFX_NODE_CHANGED) {
    node->change_count += static_cast<uint32_t>(Gfx_RunSceneExpressions(d, data));
    node->flags &= ~GFX_NODE_CHANGED;
  }
  return w;
}

// Each part of the draw list that passes the writer's material and part
// masks, with its part, in order.
template <typename F>
void ForEachPassingPart(const GFX_COMMAND_WRITER* w, GFX_SCENE_NODE* node, F&& f) {
  for (GFX_PART_RECORD* r = node->draw_list.get(); r; r = Gfx_ScenePtr<GFX_PART_RECORD>(r->words[GFX_PART_RECORD_NEXT])) {
    if (!(r->words[GFX_PART_RECORD_MATERIAL] & w->material_mask) || !(r->words[GFX_PART_RECORD_MASK] & w->part_mask))
      continue;
    if (const GFX_MATERIAL_PART* part = PartOfRecord(node, r))
      if (!f(part)) return;
  }
}

// One part queued: its apply command (with, unless the node is drawn in
// place, a copy of its range: later changes to the node do not reach the
// queued draw), then its draw kind's work. 0 when the writer has no room.
int RecordPart(GFX_COMMAND_WRITER* w, GFX_SCENE_NODE* node, const GFX_MATERIAL_PART* part,
               GFX_PART_DRAW_CALLBACK callback, void* argument) {
  uint8_t* data = node->data.get();
  if (const GFX_SHADER_REFERENCE* vs = part->vertex_shader.get()) {
    const uint32_t word = vs->counts & ~0x3ffcu;
    if (word != w->vertex_input_word) VertexInput(w, word);
  }
  if (w->dirty) Gfx_FlushLazyState(w, 0);
  w->issued = 1;
  auto* apply = static_cast<APPLY*>(Gfx_CarveCommandMemory(w, sizeof(APPLY), 8));
  if (!apply) return 0;
  uint8_t* range = data + part->range_offset;
  if (!(node->flags & GFX_NODE_DRAWN_IN_PLACE) && part->range_length) {
    auto* copy = static_cast<uint8_t*>(Gfx_CarveCommandMemory(w, (part->range_length + 3u) & ~3u, 8));
    if (!copy) return 0;
    std::memcpy(copy, range, part->range_length);
    range = copy;
  }
  NameSamplerOwners(node, part, range);
  *apply = APPLY{part, range};
  if (!Gfx_RecordCallback(w, &ApplyPart, apply)) return 0;
  const GFX_PARAMETER_HANDLE handle{const_cast<GFX_MATERIAL_PART*>(part), node};
  if (part->draw_kind == GFX_DRAW_CALLER_CALLBACK) {
    if (callback) callback(w, handle, argument);
  } else if (part->draw_kind == GFX_DRAW_STORED_CALLBACK) {
    GFX_PART_DRAW_CALLBACK stored = nullptr;
    std::memcpy(&stored, data + part->function_offset, sizeof(stored));
    if (stored) stored(w, handle, argument);
  } else if (part->draw_kind <= GFX_DRAW_QUAD_LIST) {
    int32_t primitives;
    std::memcpy(&primitives, data + part->count_offset, 4);
    if (primitives >= 1)
      Gfx_DrawPrimitives(w, part->draw_kind,
                         Gfx_VertexCountFromPrimitives(part->draw_kind, static_cast<uint32_t>(primitives)), nullptr, 0,
                         1);
  }
  return 1;
}

}  // namespace material_local

int32_t Gfx_DrawSceneNode(GFX_SCENE_NODE* node, GFX_PART_DRAW_CALLBACK callback, void* argument) {
  using namespace material_local;
  GFX_COMMAND_WRITER* w = BeginNode(node);
  if (!w) return 0;
  int32_t queued = 0;
  ForEachPassingPart(w, node, [&](const GFX_MATERIAL_PART* part) {
    if (!RecordPart(w, node, part, callback, argument)) return false;
    ++queued;
    return true;
  });
  return queued;
}

int32_t Gfx_FindNodeParts(GFX_SCENE_NODE* node, const GFX_MATERIAL_PART** out, int32_t capacity) {
  using namespace material_local;
  const GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w || !node || !node->definition || !node->data || !out) return -1;
  int32_t found = 0;
  ForEachPassingPart(w, node, [&](const GFX_MATERIAL_PART* part) {
    if (found < capacity) out[found] = part;
    return ++found <= capacity;
  });
  return found <= capacity ? found : -1;
}

int32_t Gfx_DrawNodeParts(GFX_SCENE_NODE* node, const GFX_MATERIAL_PART* const* parts, int32_t count,
                          GFX_PART_DRAW_CALLBACK callback, void* argument) {
  using namespace material_local;
  // A refresh could change what the parts found read: drawn in full.
  if (!node || count < 0 || (node->flags & (GFX_NODE_BOUND_SOURCES | GFX_NODE_CHANGED)))
    return Gfx_DrawSceneNode(node, callback, argument);
  GFX_COMMAND_WRITER* w = BeginNode(node);
  if (!w) return 0;
  int32_t queued = 0;
  while (queued < count && RecordPart(w, node, parts[queued], callback, argument)) ++queued;
  return queued;
}
