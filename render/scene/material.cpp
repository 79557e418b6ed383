/*
 * Keeps the material and part switches of a scene node, the draw list that follows from them, and
 * the render states stored with each part. Names, counts and offsets come from the node's
 * definition, while the current values are words in the node's own data block, so a handle pairs a
 * definition entry with the node whose data it addresses. Changing an enable or mask word takes
 * effect in the draw list only through Gfx_BuildNodeDrawList, which relinks the part records and
 * repacks the enabled range into the node's flags. Render state writes go through the state's row
 * and raise the node's change count instead. The last functions convert between vertex and
 * primitive counts and touch no node.
 */
#include "render/scene/material.h"

#include <algorithm>
#include <cstring>

#include "render/resource/mesh_state.h"
#include "render/scene/scene_channel.h"
#include "render/scene/scene_format.h"

namespace material_local {

// The offset is in bytes and is not checked here: it must be 4-aligned and lie inside the node's
// data.
uint32_t* Word(uint8_t* data, uint32_t offset) { return reinterpret_cast<uint32_t*>(data + offset); }
GFX_PART_RECORD* Record(uint8_t* data, const GFX_MATERIAL_PART* part) {
  return reinterpret_cast<GFX_PART_RECORD*>(data + part->record_offset);
}
// A null node or definition gives null and a count of 0. Callers rely on this: a non-null result
// also proves that the node is non-null.
GFX_MATERIAL* Materials(const GFX_SCENE_NODE* node, uint32_t* count) {
  GFX_SCENE_DEFINITION* d = node ? node->definition.get() : nullptr;
  *count = d && d->materials ? d->material_count : 0;
  return d ? d->materials.get() : nullptr;
}
// The entry of a handle is untyped, so nothing detects a part handle passed where a material
// handle is expected; the caller must keep the kinds apart.
GFX_MATERIAL* MaterialOf(GFX_PARAMETER_HANDLE h) { return static_cast<GFX_MATERIAL*>(h.entry); }
GFX_MATERIAL_PART* PartOf(GFX_PARAMETER_HANDLE h) { return static_cast<GFX_MATERIAL_PART*>(h.entry); }

// {base, per-primitive} of each primitive type, and a ninth row for type 8.
constexpr uint32_t kVertexTable[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 3}, {2, 1}, {2, 1}, {0, 4}, {0, 0}};

}  // namespace material_local

// The blend mode is the row index, so the order of the rows is part of the interface.
const GFX_BLEND_ROW GFX_BLEND_MODES[4] = {
    {0, 1, 2, 1},  // opaque: add, one, zero
    {1, 1, 5, 6},  // alpha: add, source alpha, inverse source alpha
    {1, 1, 2, 2},  // additive: add, one, one
    {1, 2, 2, 2},  // subtractive: subtract, one, one
};

// Walks all materials and parts in definition order, which becomes the draw order of the list.
// Must run after each change to an enable or mask word, since both the links and the enabled range
// are derived from them.
void Gfx_BuildNodeDrawList(GFX_SCENE_NODE* node) {
  using namespace material_local;
  if (!node) return;
  node->draw_list = nullptr;
  uint32_t count = 0;
  GFX_MATERIAL* ms = Materials(node, &count);
  uint8_t* data = node->data.get();
  // 255 and 0 are the starting values for the minimum and maximum, so the first enabled material
  // replaces both.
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
      // Written before the skip below, so that disabled or masked parts keep no enable copy or
      // link from an earlier build.
      r->words[GFX_PART_RECORD_MATERIAL] = enable;
      r->words[GFX_PART_RECORD_NEXT] = 0;
      if (!enable || !r->words[GFX_PART_RECORD_MASK]) continue;
      // Links are window offsets with 0 as the end, while the head in the node is a plain pointer.
      // The chain runs across material borders.
      if (tail)
        tail->words[GFX_PART_RECORD_NEXT] = Window_ToOffset(r);
      else
        node->draw_list = r;
      tail = r;
    }
  }
  // With nothing enabled this turns 255 and 0 into the range 0 to 0. Otherwise it changes nothing.
  first = std::min(first, last);
  // The low 16 bits belong to other flags and are kept; the range takes eight bits for each end.
  // Materials 1 and 3 enabled give first 1 and last 3, so the upper half becomes 0x0301.
  node->flags = (node->flags & 0xffffu) | first << 16 | last << 24;
  // Nothing enabled: the first part of material `first` still draws. Its
  // material copy passes every mask (the material itself stays disabled).
  if (!node->draw_list && ms && data && first < count && ms[first].parts && ms[first].PartCount()) {
    // Also reached when materials are enabled but all their parts are masked off. The loop has
    // already cleared this record's link, so the list holds just this one part.
    GFX_PART_RECORD* r = Record(data, ms[first].parts.get());
    r->words[GFX_PART_RECORD_MATERIAL] = 0xffffffffu;
    node->draw_list = r;
  }
}

// Answers 0 only when the node has no materials or no data. With nothing enabled it still answers
// 1 and hands out material 0, so success does not prove that the material is enabled.
int Gfx_GetFirstEnabledMaterial(GFX_SCENE_NODE* node, GFX_PARAMETER_HANDLE* out) {
  using namespace material_local;
  uint32_t count = 0;
  GFX_MATERIAL* ms = Materials(node, &count);
  *out = GFX_PARAMETER_HANDLE{nullptr, node};
  if (!ms || !count || !node->data) return 0;
  // The range can have gaps, so each enable word is tested as well.
  for (uint32_t i = Gfx_FirstEnabledMaterial(node); i <= Gfx_LastEnabledMaterial(node) && i < count; ++i)
    if (*Word(node->data.get(), ms[i].enable_offset)) {
      out->entry = &ms[i];
      return 1;
    }
  out->entry = &ms[0];
  return 1;
}

// Makes the given material the only enabled one. An index outside the definition leaves the node
// unchanged.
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

// Enables every material with this name and disables the rest. A name that matches none disables
// them all, and the rebuild then falls back to the first part of material 0, if it has one.
void Gfx_EnableMaterialByKey(GFX_SCENE_NODE* node, uint32_t name_hash) {
  using namespace material_local;
  uint32_t count = 0;
  GFX_MATERIAL* ms = Materials(node, &count);
  uint8_t* data = node ? node->data.get() : nullptr;
  if (!ms || !data) return;
  const uint32_t first = Gfx_FirstEnabledMaterial(node);
  // Equal ends are not enough to skip the work: the range is also 0 to 0 when nothing is enabled,
  // so the enable word must be set too.
  if (first == Gfx_LastEnabledMaterial(node) && first < count && ms[first].name_hash == name_hash &&
      *Word(data, ms[first].enable_offset))
    return;
  for (uint32_t m = 0; m < count; ++m) *Word(data, ms[m].enable_offset) = ms[m].name_hash == name_hash ? 0xffffffffu : 0;
  Gfx_BuildNodeDrawList(node);
}

// Leaves only the parts of this name unmasked within one material; other materials keep their
// masks. An unknown name masks all of its parts.
void Gfx_EnablePartByKey(GFX_PARAMETER_HANDLE material, uint32_t name_hash) {
  using namespace material_local;
  GFX_MATERIAL* m = MaterialOf(material);
  if (!m || !material.node || !material.node->data) return;
  GFX_MATERIAL_PART* parts = m->parts.get();
  for (uint32_t p = 0; parts && p < m->PartCount(); ++p)
    Record(material.node->data.get(), &parts[p])->words[GFX_PART_RECORD_MASK] =
        parts[p].name_hash == name_hash ? 0xffffffffu : 0;
  // The whole node is rebuilt because the links of neighbouring materials run through this one's
  // parts.
  Gfx_BuildNodeDrawList(material.node);
}

// The first match wins when names repeat. The pointer leads into the definition's array and stays
// owned by it.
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

int Gfx_FindSceneMaterial(GFX_SCENE_NODE* node, uint32_t name_hash, GFX_PARAMETER_HANDLE* out) {
  *out = GFX_PARAMETER_HANDLE{node ? Gfx_FindMaterial(node->definition.get(), name_hash) : nullptr, node};
  return out->entry ? 1 : 0;
}

int Gfx_FindScenePart(GFX_SCENE_NODE* node, uint32_t material_hash, uint32_t part_hash, GFX_PARAMETER_HANDLE* out) {
  GFX_PARAMETER_HANDLE m;
  // The result can be ignored: a failed search leaves a null entry, which the part search passes
  // on as not found.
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
  // The sign is tested before the cast, as -1 would otherwise become 4294967295.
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

// The class is compared along with the index, because a parameter of another class may carry the
// same index.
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

// Expects the handle of a render state parameter, since the entry's index selects the row that
// writes it. Answers 1 only when the row reports a change; 0 covers both an equal value and a
// write that was not possible.
int Gfx_WritePartStateHandle(GFX_PARAMETER_HANDLE h, uint32_t value) {
  auto* p = static_cast<GFX_SCENE_PARAMETER*>(h.entry);
  if (!p || !h.node || !h.node->data) return 0;
  const GFX_RENDER_STATE_ROW* row = Gfx_GetRenderStateRow(p->index);
  if (!row || !row->write) return 0;
  const int changed = row->write(material_local::Word(h.node->data.get(), p->value_offset), value) ? 1 : 0;
  h.node->change_count += static_cast<uint32_t>(changed);
  return changed;
}

// Answers whether the part has the state, not whether its value changed.
int Gfx_SetPartRenderState(GFX_PARAMETER_HANDLE part, uint32_t state, uint32_t value) {
  GFX_PARAMETER_HANDLE h;
  if (!Gfx_FindPartState(part, state, &h)) return 0;
  Gfx_WritePartStateHandle(h, value);
  return 1;
}

// A result of 0 can be a stored value, so pass found to tell it from a missing state; found may be
// null.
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
  // A state without a read function gives its stored word as it is.
  return row && row->read ? row->read(value) : *value;
}

// Answers 1 for any mode from 0 to 3, even if the part lacks some of the four states; those are
// skipped.
int Gfx_SetPartBlendMode(GFX_PARAMETER_HANDLE part, int32_t mode) {
  if (mode < 0 || mode > 3) return 0;
  const GFX_BLEND_ROW& b = GFX_BLEND_MODES[mode];
  Gfx_SetPartRenderState(part, GFX_RS_BLENDING, b.blending);
  Gfx_SetPartRenderState(part, GFX_RS_BLEND_OPERATION, b.operation);
  Gfx_SetPartRenderState(part, GFX_RS_SOURCE_BLEND, b.source);
  Gfx_SetPartRenderState(part, GFX_RS_DESTINATION_BLEND, b.destination);
  return 1;
}

// Covers disabled materials and masked parts too. Answers 1 when at least one part has the state.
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

// Type 5 has base 2 and one vertex per primitive, so 10 primitives need 2 + 1 * 10 = 12 vertices.
// Types 0 and 8 give 0 through their zero rows.
uint32_t Gfx_VertexCountFromPrimitives(uint32_t type, uint32_t primitives) {
  if (type > 8) return 0;
  return material_local::kVertexTable[type][0] + material_local::kVertexTable[type][1] * primitives;
}

uint32_t Gfx_PrimitivesFromVertices(uint32_t type, uint32_t vertices, uint32_t* remainder) {
  using namespace material_local;
  // Also keeps the division below from meeting the zero rows of types 0 and 8.
  if (type < 1 || type > 7) {  // no vertices per primitive: outside the contract
    if (remainder) *remainder = 0;
    return 0;
  }
  const uint32_t base = kVertexTable[type][0], per = kVertexTable[type][1];
  // Too few vertices for the base count as none instead of wrapping below zero. For type 4, 10
  // vertices give 3 primitives and remainder 1; for type 5, a single vertex gives 0 and remainder
  // 0.
  const uint32_t past = vertices > base ? vertices - base : 0;
  if (remainder) *remainder = past % per;
  return past / per;
}

// Agrees with Gfx_PrimitivesFromVertices for types 1 to 7, but other types answer the vertex count
// itself instead of 0.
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
