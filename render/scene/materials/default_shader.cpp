#include "render/scene/materials/default_shader.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "render/device/headless_device.h"
#include "render/model/model.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/vertex_elements.h"
#include "render/resource/mesh_state.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_format.h"
#include "render/scene/scene_module.h"
#include "render/scene/materials/shader_cache.h"
#include "render/scene/materials/texture_slot.h"
#include "render/shaders/shader_sources.h"

const uint32_t GFX_DEFAULT_SHADER_STATES[GFX_DEFAULT_STATE_COUNT] = {8, 3, 9, 65, 4, 11, 10, 13, 67, 6, 7};

namespace default_shader_local {

// The data block of every built-in node: the material's enable word, the
// part's record, the slot's binding, then the part's range of state
// records (pixel constants 0-2, the render states, stage 0's sampler).
constexpr uint16_t kEnable = 0;
constexpr uint16_t kRecord = 4;
constexpr uint16_t kBinding = 20;
constexpr uint16_t kRange = 40;
constexpr uint16_t kColour0 = 44, kColour1 = 60, kTextureOn = 76;
constexpr uint16_t kSampler = 160, kSamplerOwner = 216;
constexpr uint16_t kDataSize = 224;
struct STATE_AT {
  uint32_t state;
  uint16_t offset;
};
// Where each render state's value lies (after its record's header).
constexpr STATE_AT kStates[] = {{3, 96},   {4, 100},  {6, 108},  {7, 112},  {8, 116}, {9, 120},
                                {10, 124}, {11, 128}, {13, 136}, {65, 144}, {67, 152}};
// State-record headers: kind | first << 16 | count << 24.
constexpr uint32_t Header(uint32_t kind, uint32_t first, uint32_t count) { return kind | first << 16 | count << 24; }
constexpr struct {
  uint16_t at;
  uint32_t header;
} kHeaders[] = {{40, Header(0, 0, 3)},  {92, Header(8, 3, 2)},   {104, Header(8, 6, 6)}, {132, Header(8, 13, 1)},
                {140, Header(8, 65, 1)}, {148, Header(8, 67, 1)}, {156, Header(3, 0, 1)}};
// Render-state values before any description: no culling, depth test
// less-or-equal, alpha test off (always), opaque, every colour channel.
constexpr uint32_t kInitialStates[][2] = {{3, 1}, {4, 0}, {6, 2},  {7, 1},  {8, 1},  {9, 4},
                                          {10, 0}, {11, 8}, {13, 0}, {65, 15}, {67, 1}};

constexpr uint32_t kFloat4 = 0x00c30204u;  // one row of four floats
constexpr uint32_t kFloat = 0x00930204u;

struct BUILTIN {
  uint32_t name;
  const char* vertex;
  const char* pixel;
  int normals;  // the 32-byte layout
  // Names of the material, slot and colour 0 (the built-ins' own by default).
  uint32_t material = GFX_DEFAULT_MATERIAL;
  uint32_t slot = GFX_DEFAULT_SLOT;
  uint32_t colour0 = GFX_DEFAULT_COLOUR0;
};
constexpr BUILTIN kBuiltins[] = {
    {GFX_DEFAULT_2D, "screen.vs", "textured.ps", 0},         {GFX_DEFAULT_CUBE, "screen.vs", "cube.ps", 0},
    {GFX_DEFAULT_VOLUME, "screen.vs", "volume.ps", 0},       {GFX_DEFAULT_SPECIAL, "screen.vs", "colour.ps", 0},
    {GFX_DEFAULT_LIT, "lit.vs", "textured.ps", 1},           {GFX_DEFAULT_VERTEX_COLOUR, "screen.vs", "colour.ps", 0},
    {GFX_DEFAULT_GLYPH, "screen.vs", "glyph.ps", 0},
};
constexpr uint32_t kRecords = sizeof(kBuiltins) / sizeof(kBuiltins[0]);
// Further nodes: the fallback, the debug lines and the shared-vertex overlay.
constexpr BUILTIN kFallback{GFX_DEFAULT_FALLBACK, "screen.vs", "fallback.ps", 0};
constexpr BUILTIN kLines{0, "lines.vs", "colour.ps", 0};
constexpr BUILTIN kShared{0, "shared_vertex.vs", "colour.ps", 0};

struct STATE {
  int made = 0;
  GFX_DEFAULT_SHADER records[kRecords];
  GFX_SCENE_NODE* fallback = nullptr;
  GFX_SCENE_NODE* lines = nullptr;
  GFX_SCENE_NODE* shared = nullptr;
  GFX_VERTEX_LAYOUT* plain = nullptr;
  GFX_VERTEX_LAYOUT* normals = nullptr;
};
STATE& State() {
  static STATE state;
  return state;
}

template <typename T>
T* Take(uint32_t count = 1, uint32_t alignment = 16) {
  return static_cast<T*>(Gfx_AllocStaticSceneMemory(static_cast<uint32_t>(sizeof(T)) * count, alignment));
}

GFX_SHADER_REFERENCE* MakeShader(const char* name) {
  const GFX_SHADER_SOURCE* source = Gfx_FindShaderSource(name);
  auto* reference = Take<GFX_SHADER_REFERENCE>();
  auto* program = Take<GFX_SHADER_PROGRAM>();
  if (!source || !reference || !program) return nullptr;
  const uint32_t size = static_cast<uint32_t>(std::strlen(source->text));
  auto* text = static_cast<char*>(Gfx_AllocStaticSceneMemory(size + 1, 1));
  if (!text) return nullptr;
  std::memcpy(text, source->text, size + 1);
  program->flags = source->kind;
  program->size = size;
  program->bytecode = Window_ToOffset(text);
  reference->program = Window_ToOffset(program);
  return reference;
}

void Descriptor(GFX_SCENE_PARAMETER* p, uint32_t name, uint32_t format, uint16_t offset, uint16_t flags) {
  *p = GFX_SCENE_PARAMETER{};
  p->name_hash = name;
  p->type_hash = 0xc9a55e95u;
  p->flags = flags;
  p->stride = 16;
  p->value_offset = offset;
  p->scale = 1.0f;
  p->format = format;
  for (uint32_t i = 0; i < 4; ++i) p->element_offsets[i] = static_cast<uint8_t>(4 * i);
}

// One built-in definition and its node, bound and registered.
GFX_SCENE_NODE* MakeNode(const BUILTIN& b, GFX_VERTEX_LAYOUT* layout) {
  auto* d = Take<GFX_SCENE_DEFINITION>();
  auto* parameters = Take<GFX_SCENE_PARAMETER>(3, 4);
  auto* slot = Take<GFX_TEXTURE_SLOT>(1, 4);
  auto* material = Take<GFX_MATERIAL>(1, 4);
  auto* part = Take<GFX_MATERIAL_PART>(1, 4);
  auto* states = Take<GFX_SCENE_PARAMETER>(GFX_DEFAULT_STATE_COUNT, 4);
  auto* node = Take<GFX_SCENE_NODE>();
  auto* data = static_cast<uint8_t*>(Gfx_AllocStaticSceneMemory(kDataSize, 16));
  GFX_SHADER_REFERENCE* vs = MakeShader(b.vertex);
  GFX_SHADER_REFERENCE* ps = MakeShader(b.pixel);
  if (!d || !parameters || !slot || !material || !part || !states || !node || !data || !vs || !ps) return nullptr;
  d->name_hash = b.name;
  d->parameter_count = 3;
  d->slot_count = 1;
  d->material_count = 1;
  d->data_size = kDataSize;
  d->flags = GFX_DEFINITION_BOUND;
  d->parameters = parameters;
  d->slots = slot;
  d->materials = material;
  d->layout = reinterpret_cast<GFX_SCENE_VERTEX_LAYOUT*>(layout);
  Descriptor(&parameters[0], b.colour0, kFloat4, kColour0, 1 << 12);
  Descriptor(&parameters[1], GFX_DEFAULT_COLOUR1, kFloat4, kColour1, 1 << 12);
  const uint32_t enable_name = Util_ContinueNameHash(Util_ContinueNameHash(b.slot, u"_", 1), u"ENABLE", 32);
  Descriptor(&parameters[2], enable_name, kFloat, kTextureOn, 0);
  slot->name_hash = b.slot;
  slot->derived_mask = 1;  // publishes "_ENABLE"
  slot->binding_offset = kBinding;
  slot->sampler_offset = kSampler;
  slot->settable = 0x3fff;
  material->name_hash = b.material;
  material->part_count_word = 1 << 1;
  material->enable_offset = kEnable;
  material->parts = part;
  part->name_hash = GFX_DEFAULT_PART;
  part->parameter_count = GFX_DEFAULT_STATE_COUNT;
  part->range_offset = kRange;
  part->range_length = kDataSize - kRange;
  part->draw_kind = GFX_DRAW_CALLER_CALLBACK;
  part->record_offset = kRecord;
  part->vertex_shader = vs;
  part->pixel_shader = ps;
  part->parameters = states;
  for (uint32_t i = 0; i < GFX_DEFAULT_STATE_COUNT; ++i) {
    uint16_t at = 0;
    for (const STATE_AT& s : kStates)
      if (s.state == GFX_DEFAULT_SHADER_STATES[i]) at = s.offset;
    Descriptor(&states[i], 0, kFloat, at, static_cast<uint16_t>((2 << 9) | (3 << 12)));
    states[i].index = static_cast<uint16_t>(GFX_DEFAULT_SHADER_STATES[i]);
  }
  std::memset(data, 0, kDataSize);
  auto word = [&](uint16_t at) { return reinterpret_cast<uint32_t*>(data + at); };
  *word(kEnable) = 0xffffffffu;
  reinterpret_cast<GFX_PART_RECORD*>(data + kRecord)->words[GFX_PART_RECORD_MASK] = 0xffffffffu;
  for (const auto& h : kHeaders) *word(h.at) = h.header;
  for (const auto& s : kInitialStates)
    for (const STATE_AT& at : kStates)
      if (at.state == s[0]) *word(at.offset) = s[1];
  const float white[4] = {1, 1, 1, 1};
  std::memcpy(data + kColour0, white, 16);
  Gfx_LinkDefinition(d);
  Gfx_InitSceneNode(node, b.name, b.name, d, data, nullptr);
  return node;
}

GFX_VERTEX_LAYOUT* MakeLayout(const uint32_t formats[3], const uint32_t usages[3], const uint32_t offsets[3]) {
  auto* layout = Take<GFX_VERTEX_LAYOUT>();
  auto* elements = Take<GFX_DATA_FORMAT>(3);
  if (!layout || !elements) return nullptr;
  for (uint32_t i = 0; i < 3; ++i) {
    // D3DCOLOR is normalised; the float formats take the flag as given.
    Gfx_BuildVertexElement(&elements[i], 0, usages[i], 0, static_cast<int32_t>(formats[i]), formats[i] == 3, 0, 0);
    elements[i].flags = (elements[i].flags & ~GFX_FORMAT_OFFSET_MASK) | offsets[i] << GFX_FORMAT_OFFSET_SHIFT;
  }
  Gfx_BuildVertexLayout(layout, elements, 3, 0);
  return layout;
}

}  // namespace default_shader_local

int Gfx_MakeDefaultShaders() {
  using namespace default_shader_local;
  STATE& s = State();
  if (s.made) return 1;
  const uint32_t plain_formats[3] = {35, 3, 34}, plain_usages[3] = {0x801f78b9u, 0x91028a59u, 0x1c7ee841u},
                 plain_offsets[3] = {0, 12, 16};
  const uint32_t normal_formats[3] = {35, 35, 34}, normal_usages[3] = {0x801f78b9u, 0xd17daf62u, 0x1c7ee841u},
                 normal_offsets[3] = {0, 12, 24};
  s.plain = MakeLayout(plain_formats, plain_usages, plain_offsets);
  s.normals = MakeLayout(normal_formats, normal_usages, normal_offsets);
  if (!s.plain || !s.normals) return 0;
  for (uint32_t i = 0; i < kRecords; ++i) {
    GFX_SCENE_NODE* node = MakeNode(kBuiltins[i], kBuiltins[i].normals ? s.normals : s.plain);
    if (!node) return 0;
    Gfx_InitDefaultShader(&s.records[i], node);
  }
  s.fallback = MakeNode(kFallback, s.plain);
  s.lines = MakeNode(kLines, s.plain);
  s.shared = MakeNode(kShared, s.plain);
  if (!s.fallback || !s.lines || !s.shared) return 0;
  for (GFX_SCENE_NODE* n : {s.fallback, s.lines, s.shared}) n->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
  s.made = 1;
  return 1;
}

GFX_SCENE_NODE* Gfx_MakeStaticMaterialNode(uint32_t node_name, uint32_t material_name, uint32_t slot_name,
                                           uint32_t colour_name, const char* vertex, const char* pixel) {
  using namespace default_shader_local;
  if (!State().made) return nullptr;
  BUILTIN b{node_name, vertex, pixel, 0};
  b.material = material_name;
  b.slot = slot_name;
  b.colour0 = colour_name;
  GFX_SCENE_NODE* node = MakeNode(b, State().plain);
  if (node) node->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
  return node;
}

GFX_VERTEX_LAYOUT* Gfx_GetPlainVertexLayout() { return default_shader_local::State().plain; }
GFX_VERTEX_LAYOUT* Gfx_GetNormalVertexLayout() { return default_shader_local::State().normals; }

GFX_DEFAULT_SHADER* Gfx_GetDefaultShader(uint32_t node_name) {
  default_shader_local::STATE& s = default_shader_local::State();
  if (!s.made) return nullptr;
  for (GFX_DEFAULT_SHADER& r : s.records)
    if (r.node && r.node->name_hash == node_name) return &r;
  return nullptr;
}
GFX_SCENE_NODE* Gfx_GetFallbackNode() { return default_shader_local::State().fallback; }
GFX_SCENE_NODE* Gfx_GetDebugLineNode() { return default_shader_local::State().lines; }
GFX_SCENE_NODE* Gfx_GetSharedVertexNode() { return default_shader_local::State().shared; }

void Gfx_InitDefaultShader(GFX_DEFAULT_SHADER* r, GFX_SCENE_NODE* node) {
  *r = GFX_DEFAULT_SHADER{};
  r->node = node;
  Gfx_FindSceneTextureSlot(node, GFX_DEFAULT_SLOT, &r->slot);
  Gfx_FindScenePart(node, GFX_DEFAULT_MATERIAL, GFX_DEFAULT_PART, &r->part);
  Gfx_FindSceneParameter(node, GFX_DEFAULT_COLOUR0, &r->colour0);
  Gfx_FindSceneParameter(node, GFX_DEFAULT_COLOUR1, &r->colour1);
  for (uint32_t i = 0; i < GFX_DEFAULT_STATE_COUNT; ++i)
    Gfx_FindPartState(r->part, GFX_DEFAULT_SHADER_STATES[i], &r->states[i]);
  // Draws copy the node's data: the next description may change it before
  // the frame is replayed.
  node->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
}

GFX_SCENE_NODE* Gfx_SelectDefaultShader(const GFX_MATERIAL_DESC* d, int32_t variant) {
  uint32_t name = GFX_DEFAULT_2D;
  if (variant >= 1)
    name = GFX_DEFAULT_SPECIAL;
  else if ((d->flags & GFX_DESC_UNTEXTURED) || !d->texture)
    name = GFX_DEFAULT_2D;
  else if (Gfx_GetTextureKind(d->texture) == 3)
    name = GFX_DEFAULT_CUBE;
  else if (d->texture->depth > 1)
    name = GFX_DEFAULT_VOLUME;
  GFX_DEFAULT_SHADER* r = Gfx_GetDefaultShader(name);
  return r ? Gfx_ApplyDefaultShader(r, d) : nullptr;
}

GFX_SCENE_NODE* Gfx_ApplyDefaultShader(GFX_DEFAULT_SHADER* r, const GFX_MATERIAL_DESC* d) {
  GFX_SCENE_NODE* node = r->node;
  if (!node) return nullptr;
  node->pass_mask = (d->flags & GFX_DESC_ALL_PASSES) ? 0xffffffffu : 0;
  if (r->colour0.entry) node->change_count += static_cast<uint32_t>(Gfx_WriteParameterColor(r->colour0, d->colour0));
  if (r->colour1.entry) node->change_count += static_cast<uint32_t>(Gfx_WriteParameterColor(r->colour1, d->colour1));
  const int blending = !(d->blend_operation == 1 && d->source_blend == 2 && d->destination_blend == 1);
  const uint32_t values[GFX_DEFAULT_STATE_COUNT] = {d->state8,
                                                    (d->flags >> 5) & 1,
                                                    d->state9,
                                                    (d->flags >> 1) & 15,
                                                    d->alpha_function != 8 ? 1u : 0u,
                                                    d->alpha_function,
                                                    d->flags >> 24,
                                                    blending ? 1u : 0u,
                                                    d->blend_operation,
                                                    d->source_blend,
                                                    d->destination_blend};
  for (uint32_t i = 0; i < GFX_DEFAULT_STATE_COUNT; ++i) Gfx_WritePartStateHandle(r->states[i], values[i]);
  if (r->slot.entry) {
    const struct {
      int32_t state;
      uint32_t value;
    } samplers[] = {{GFX_SAMPLER_ADDRESS_U, d->address_u}, {GFX_SAMPLER_ADDRESS_V, d->address_v},
                    {GFX_SAMPLER_MIN_FILTER, d->min_filter}, {GFX_SAMPLER_MAG_FILTER, d->mag_filter},
                    {GFX_SAMPLER_MIP_FILTER, d->mip_filter}, {8, d->mip_bias},
                    {9, (d->flags >> 16) & 15},              {0, (d->flags >> 20) & 15}};
    for (const auto& s : samplers) Gfx_SetSlotSamplerState(r->slot, s.state, s.value);
    auto* slot = static_cast<GFX_TEXTURE_SLOT*>(r->slot.entry);
    Gfx_SetSlotTexture(slot, node->data.get(), d->texture);
    // The stage's sampler record names its texture (a window offset) for
    // the replay; the slot bound only a texture inside the window.
    const auto* binding = reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + slot->binding_offset);
    const uint32_t owner = binding->texture.offset;
    std::memcpy(node->data.get() + default_shader_local::kSamplerOwner, &owner, 4);
  }
  return node;
}
