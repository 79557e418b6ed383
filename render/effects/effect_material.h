// A static material instance of the full-screen passes: techniques and
// parameters addressed by the name hash of their names, as the compiled
// effects name them. Setting a parameter or technique the material lacks
// does nothing; binding records the parameters into the current writer
// (vectors into pixel and vertex registers from GFX_EFFECT_FIRST_REGISTER
// in parameter order, textures into samplers in order) and the chosen
// technique's render states.
//
// Each technique draws with a pair of the embedded GLSL sources
// (render/shaders/): binding records a call that makes the pair's device
// shaders current at replay.
//
// Main thread only, like the recording.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;
struct GFX_COMMAND_WRITER;
struct GFX_SHADER_PROGRAM;

constexpr uint32_t GFX_EFFECT_MAX_PARAMETERS = 64;
constexpr uint32_t GFX_EFFECT_MAX_STATES = 8;
constexpr uint32_t GFX_EFFECT_FIRST_REGISTER = 32;

enum GFX_EFFECT_PARAMETER_KIND : uint32_t { GFX_EFFECT_VECTOR = 0, GFX_EFFECT_TEXTURE = 1 };

// A parameter as the effect data lists it: name hash, kind, size in
// registers (an array of vectors takes several).
struct GFX_EFFECT_PARAMETER_DEF {
  uint32_t hash;
  uint32_t kind;
  uint32_t registers;
};

struct GFX_EFFECT_PARAMETER {
  uint32_t hash;
  uint32_t kind;
  uint32_t registers;
  uint32_t first;  // first register or sampler
  float* values;   // registers x 4 floats, in the material's store
  GFX_TEXTURE* texture;
};

struct GFX_EFFECT_STATE {
  uint32_t state;
  uint32_t value;
};

// The sources a technique draws with ("effect_quad.vs", "blur9.ps");
// technique 0 stands for every technique the list does not name.
struct GFX_EFFECT_PROGRAM_DEF {
  uint32_t technique;
  const char* vertex;
  const char* pixel;
};

struct GFX_EFFECT_MATERIAL {
  uint32_t name_hash;
  const uint32_t* techniques;
  uint32_t technique_count;
  uint32_t technique;  // the selected technique's name hash; 0 none
  GFX_EFFECT_PARAMETER parameters[GFX_EFFECT_MAX_PARAMETERS];
  uint32_t parameter_count;
  float store[GFX_EFFECT_MAX_PARAMETERS * 4 * 4];
  GFX_EFFECT_STATE states[GFX_EFFECT_MAX_STATES];
  uint32_t state_count;
  uint32_t bind_count;  // times bound to a writer
  const GFX_EFFECT_PROGRAM_DEF* programs;
  uint32_t program_count;
};

// 1 when built; 0 when the parameters do not fit.
int Gfx_InitEffectMaterial(GFX_EFFECT_MATERIAL* material, uint32_t name_hash, const uint32_t* techniques,
                           uint32_t technique_count, const GFX_EFFECT_PARAMETER_DEF* parameters,
                           uint32_t parameter_count);
// Names the sources of the material's techniques (the list is kept, not
// copied).
void Gfx_SetEffectPrograms(GFX_EFFECT_MATERIAL* material, const GFX_EFFECT_PROGRAM_DEF* programs, uint32_t count);
// The program record of an embedded source, made once in the address
// window (its device shader comes from the shader cache at first use);
// null when there is no such source or the window is full.
GFX_SHADER_PROGRAM* Gfx_GetEffectShaderProgram(const char* name);
// Texture records in the address window for the modules' own targets and
// textures (a sampler names its texture by window offset, so a record
// outside the window could never be sampled); zeroed, kept for the run.
// Null when the window is full.
GFX_TEXTURE* Gfx_AllocEffectTextureRecords(uint32_t count);
// The pair the selected technique draws with; 0 when none is named.
int Gfx_GetEffectProgramPair(const GFX_EFFECT_MATERIAL* material, GFX_SHADER_PROGRAM** vertex,
                             GFX_SHADER_PROGRAM** pixel);
// 1 when the material has the technique (then it is selected).
int Gfx_SelectEffectTechnique(GFX_EFFECT_MATERIAL* material, uint32_t hash);
int Gfx_HasEffectTechnique(const GFX_EFFECT_MATERIAL* material, uint32_t hash);
GFX_EFFECT_PARAMETER* Gfx_FindEffectParameter(GFX_EFFECT_MATERIAL* material, uint32_t hash);
// Each 1 when the material has the parameter. Vectors write count floats
// (at most the parameter's registers x 4), the rest kept.
int Gfx_SetEffectVector(GFX_EFFECT_MATERIAL* material, uint32_t hash, const float* values, uint32_t count);
int Gfx_SetEffectFloat(GFX_EFFECT_MATERIAL* material, uint32_t hash, float value);
int Gfx_SetEffectTexture(GFX_EFFECT_MATERIAL* material, uint32_t hash, GFX_TEXTURE* texture);
// Null when absent.
const float* Gfx_GetEffectVector(const GFX_EFFECT_MATERIAL* material, uint32_t hash);
GFX_TEXTURE* Gfx_GetEffectTexture(const GFX_EFFECT_MATERIAL* material, uint32_t hash);
// A render state of every pass; 0 when the table is full.
int Gfx_SetEffectState(GFX_EFFECT_MATERIAL* material, uint32_t state, uint32_t value);
// 1 with the value when set.
int Gfx_GetEffectState(const GFX_EFFECT_MATERIAL* material, uint32_t state, uint32_t* value);
// Records the shader pair, states, constants and samplers into the writer.
void Gfx_BindEffectMaterial(GFX_COMMAND_WRITER* writer, GFX_EFFECT_MATERIAL* material);
