#include "render/effects/effect_material.h"

#include <cstring>

#include "render/command/render_state.h"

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
