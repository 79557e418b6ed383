#include "render/effects/effect_material.h"

#include <cstring>

#include "engine/memory/window.h"
#include "render/command/command_list.h"
#include "render/command/render_state.h"
#include "render/frame/device_setup.h"
#include "render/resource/texture.h"
#include "render/scene/materials/shader_cache.h"
#include "render/shaders/shader_sources.h"

namespace effect_material_local {

// Program records and their texts live in the address window: the shader
// cache reads a record's text by its window offset.
struct PROGRAM_BLOCK {
  uint8_t* base = nullptr;
  uint64_t used = 0;
};
PROGRAM_BLOCK block;
struct MADE {
  const GFX_SHADER_SOURCE* source;
  GFX_SHADER_PROGRAM* record;
};
MADE made[64];
uint32_t made_count = 0;

void* Take(uint64_t bytes) {
  bytes = (bytes + 15) & ~uint64_t{15};
  if (bytes > KZWINDOW_GRANULE) return nullptr;
  if (!block.base || block.used + bytes > KZWINDOW_GRANULE) {
    block.base = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    block.used = 0;
    if (!block.base) return nullptr;
  }
  void* at = block.base + block.used;
  block.used += bytes;
  return at;
}

// Makes the pair's device shaders current (replay).
void SetPrograms(void* vertex, void* pixel) {
  Gfx_SetVertexShaderCached(Gfx_GetShaderObject(static_cast<GFX_SHADER_PROGRAM*>(vertex)));
  Gfx_SetPixelShaderCached(Gfx_GetShaderObject(static_cast<GFX_SHADER_PROGRAM*>(pixel)));
}

}  // namespace effect_material_local

GFX_TEXTURE* Gfx_AllocEffectTextureRecords(uint32_t count) {
  const uint64_t bytes = uint64_t{count} * sizeof(GFX_TEXTURE);
  void* at = effect_material_local::Take(bytes);
  if (at) std::memset(at, 0, bytes);
  return static_cast<GFX_TEXTURE*>(at);
}

GFX_SHADER_PROGRAM* Gfx_GetEffectShaderProgram(const char* name) {
  namespace L = effect_material_local;
  const GFX_SHADER_SOURCE* source = name ? Gfx_FindShaderSource(name) : nullptr;
  if (!source) return nullptr;
  for (uint32_t i = 0; i < L::made_count; ++i)
    if (L::made[i].source == source) return L::made[i].record;
  if (L::made_count == sizeof(L::made) / sizeof(L::made[0])) return nullptr;
  const uint64_t size = std::strlen(source->text);
  auto* record = static_cast<GFX_SHADER_PROGRAM*>(L::Take(sizeof(GFX_SHADER_PROGRAM)));
  auto* text = record ? static_cast<char*>(L::Take(size + 1)) : nullptr;
  if (!text) return nullptr;
  std::memcpy(text, source->text, size + 1);
  *record = GFX_SHADER_PROGRAM{};
  record->flags = source->kind;
  record->size = static_cast<uint32_t>(size);
  record->bytecode = Window_ToOffset(text);
  L::made[L::made_count++] = L::MADE{source, record};
  return record;
}

void Gfx_SetEffectPrograms(GFX_EFFECT_MATERIAL* material, const GFX_EFFECT_PROGRAM_DEF* programs, uint32_t count) {
  material->programs = programs;
  material->program_count = programs ? count : 0;
}

int Gfx_GetEffectProgramPair(const GFX_EFFECT_MATERIAL* material, GFX_SHADER_PROGRAM** vertex,
                             GFX_SHADER_PROGRAM** pixel) {
  *vertex = *pixel = nullptr;
  const GFX_EFFECT_PROGRAM_DEF* found = nullptr;
  for (uint32_t i = 0; i < material->program_count; ++i) {
    const GFX_EFFECT_PROGRAM_DEF& p = material->programs[i];
    if (p.technique == material->technique) {
      found = &p;
      break;
    }
    if (p.technique == 0 && !found) found = &p;
  }
  if (!found) return 0;
  *vertex = Gfx_GetEffectShaderProgram(found->vertex);
  *pixel = Gfx_GetEffectShaderProgram(found->pixel);
  return *vertex && *pixel ? 1 : 0;
}

int Gfx_InitEffectMaterial(GFX_EFFECT_MATERIAL* material, uint32_t name_hash, const uint32_t* techniques,
                           uint32_t technique_count, const GFX_EFFECT_PARAMETER_DEF* parameters,
                           uint32_t parameter_count) {
  std::memset(material, 0, sizeof(*material));
  material->name_hash = name_hash;
  material->techniques = techniques;
  material->technique_count = techniques ? technique_count : 0;
  if (parameter_count > GFX_EFFECT_MAX_PARAMETERS) return 0;
  uint32_t used = 0, reg = GFX_EFFECT_FIRST_REGISTER, sampler = 0;
  for (uint32_t i = 0; i < parameter_count; ++i) {
    const GFX_EFFECT_PARAMETER_DEF& def = parameters[i];
    GFX_EFFECT_PARAMETER& p = material->parameters[i];
    p.hash = def.hash;
    p.kind = def.kind;
    if (def.kind == GFX_EFFECT_TEXTURE) {
      p.first = sampler++;
      continue;
    }
    p.registers = def.registers ? def.registers : 1;
    if (used + p.registers * 4 > sizeof(material->store) / sizeof(float)) return 0;
    p.values = material->store + used;
    p.first = reg;
    used += p.registers * 4;
    reg += p.registers;
  }
  material->parameter_count = parameter_count;
  return 1;
}

int Gfx_HasEffectTechnique(const GFX_EFFECT_MATERIAL* material, uint32_t hash) {
  if (!material || !hash) return 0;
  for (uint32_t i = 0; i < material->technique_count; ++i)
    if (material->techniques[i] == hash) return 1;
  return 0;
}

int Gfx_SelectEffectTechnique(GFX_EFFECT_MATERIAL* material, uint32_t hash) {
  if (!Gfx_HasEffectTechnique(material, hash)) return 0;
  material->technique = hash;
  return 1;
}

GFX_EFFECT_PARAMETER* Gfx_FindEffectParameter(GFX_EFFECT_MATERIAL* material, uint32_t hash) {
  if (!material) return nullptr;
  for (uint32_t i = 0; i < material->parameter_count; ++i)
    if (material->parameters[i].hash == hash) return &material->parameters[i];
  return nullptr;
}

int Gfx_SetEffectVector(GFX_EFFECT_MATERIAL* material, uint32_t hash, const float* values, uint32_t count) {
  GFX_EFFECT_PARAMETER* p = Gfx_FindEffectParameter(material, hash);
  if (!p || p->kind != GFX_EFFECT_VECTOR) return 0;
  if (count > p->registers * 4) count = p->registers * 4;
  std::memcpy(p->values, values, count * sizeof(float));
  return 1;
}

int Gfx_SetEffectFloat(GFX_EFFECT_MATERIAL* material, uint32_t hash, float value) {
  return Gfx_SetEffectVector(material, hash, &value, 1);
}

int Gfx_SetEffectTexture(GFX_EFFECT_MATERIAL* material, uint32_t hash, GFX_TEXTURE* texture) {
  GFX_EFFECT_PARAMETER* p = Gfx_FindEffectParameter(material, hash);
  if (!p || p->kind != GFX_EFFECT_TEXTURE) return 0;
  p->texture = texture;
  return 1;
}

const float* Gfx_GetEffectVector(const GFX_EFFECT_MATERIAL* material, uint32_t hash) {
  const GFX_EFFECT_PARAMETER* p = Gfx_FindEffectParameter(const_cast<GFX_EFFECT_MATERIAL*>(material), hash);
  return p && p->kind == GFX_EFFECT_VECTOR ? p->values : nullptr;
}

GFX_TEXTURE* Gfx_GetEffectTexture(const GFX_EFFECT_MATERIAL* material, uint32_t hash) {
  const GFX_EFFECT_PARAMETER* p = Gfx_FindEffectParameter(const_cast<GFX_EFFECT_MATERIAL*>(material), hash);
  return p && p->kind == GFX_EFFECT_TEXTURE ? p->texture : nullptr;
}

int Gfx_SetEffectState(GFX_EFFECT_MATERIAL* material, uint32_t state, uint32_t value) {
  for (uint32_t i = 0; i < material->state_count; ++i)
    if (material->states[i].state == state) {
      material->states[i].value = value;
      return 1;
    }
  if (material->state_count == GFX_EFFECT_MAX_STATES) return 0;
  material->states[material->state_count++] = GFX_EFFECT_STATE{state, value};
  return 1;
}

int Gfx_GetEffectState(const GFX_EFFECT_MATERIAL* material, uint32_t state, uint32_t* value) {
  for (uint32_t i = 0; i < material->state_count; ++i)
    if (material->states[i].state == state) {
      *value = material->states[i].value;
      return 1;
    }
  return 0;
}

void Gfx_BindEffectMaterial(GFX_COMMAND_WRITER* writer, GFX_EFFECT_MATERIAL* material) {
  ++material->bind_count;
  if (!writer) return;
  GFX_SHADER_PROGRAM *vertex, *pixel;
  if (Gfx_GetEffectProgramPair(material, &vertex, &pixel))
    Gfx_RecordCallback2(writer, &effect_material_local::SetPrograms, vertex, pixel);
  for (uint32_t i = 0; i < material->state_count; ++i)
    Gfx_SetRenderState(writer, material->states[i].state, material->states[i].value, 1);
  for (uint32_t i = 0; i < material->parameter_count; ++i) {
    GFX_EFFECT_PARAMETER& p = material->parameters[i];
    if (p.kind == GFX_EFFECT_TEXTURE) {
      Gfx_RecordSampler(writer, p.first, p.texture, 0);
      continue;
    }
    Gfx_SetPixelConstants(writer, p.first, p.values, p.registers, 0);
    Gfx_SetVertexConstants(writer, p.first, p.values, p.registers, 0);
  }
}
