// The math-node data block a scene carries for its rig program: constants,
// local and parameter floats, named slots and the external inputs that
// binding points the slots' indirect entries at (bone matrices, morph
// weights, parameters).
//
// The block lies in the scene's data inside the address window. Its seven
// pointers are self-relative when stored (target - field + 1, 0 for none)
// and window offsets once fixed up.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/memory/window.h"

// Slot word bits; bits 8-31 are the slot index.
constexpr uint32_t GFX_MATHNODE_SLOT_INDIRECT = 0x80;
constexpr uint32_t GFX_MATHNODE_SLOT_EXTERNAL = 0x40;

// Binding record kinds.
constexpr int16_t GFX_MATHNODE_BONE_MATRIX = 0;
constexpr int16_t GFX_MATHNODE_WEIGHT = 1;
constexpr int16_t GFX_MATHNODE_EXPORTED_PARAMETER = 2;  // a 16-byte record
constexpr int16_t GFX_MATHNODE_PARAMETER = 3;

struct GFX_MATHNODE_SLOT {
  uint32_t name_hash;
  uint32_t word;
};
static_assert(sizeof(GFX_MATHNODE_SLOT) == 8, "stored slot descriptor");

struct GFX_MATHNODE_BINDING {
  int16_t kind;
  uint16_t target;  // part, node or parameter-float index
  uint32_t name_hash;
  // Kind 2 only: two bytes not used, the parameter-float index, four not used.
  uint16_t unused8;
  uint16_t parameter;
  uint32_t unused12;
};
static_assert(sizeof(GFX_MATHNODE_BINDING) == 16, "the long (kind 2) binding record");

struct GFX_MATHNODE_DATA {
  uint16_t unused0;
  uint16_t slot_count;
  uint16_t indirect_count;
  uint16_t parameter_count;
  uint32_t unused8;                          // self-relative; fixed up with the rest
  KZPTR32<const KZVECTOR4> constants;        // 12
  KZPTR32<float> locals;                     // 16
  KZPTR32<float> parameters;                 // 20
  KZPTR32<const GFX_MATHNODE_SLOT> slots;    // 24
  KZPTR32<KZPTR32<float>> indirect;          // 28: indexed by the slot index
  KZPTR32<const uint8_t> bindings;           // 32: one record per external indirect slot
  uint8_t unused36[28];
};
static_assert(sizeof(GFX_MATHNODE_DATA) == 64, "stored math-node header");

struct GFX_MODEL;

// What a scene instance answers for the external inputs of its block; null
// entries find nothing.
struct GFX_MATHNODE_SCENE {
  // The 64-byte palette matrix of the joint whose wide name hashes to the
  // hash in the skeleton of the part (Gfx_FindJointMatrix), or null.
  KZMATRIX* (*joint_matrix)(void* instance, uint32_t part, uint32_t joint_hash);
  // The part's weight float of the named morph channel, or null.
  float* (*weight)(void* instance, uint32_t part, uint32_t weight_hash);
  // Binds the node's parameter of that hash to the float as its source;
  // nothing when the scene has no such node.
  void (*bind_parameter_source)(void* instance, uint32_t node, uint32_t parameter_hash, float* source);
};

// The object that holds a block: the scene instance the program was made
// for.
struct GFX_MATHNODE_OWNER {
  GFX_MATHNODE_DATA* data;
  const GFX_MATHNODE_SCENE* scene;
  void* instance;
};

// The palette matrix of the skeleton's first joint whose wide name hashes
// to the hash (the scene instance's answer for a bone-matrix input), or
// null.
KZMATRIX* Gfx_FindJointMatrix(const GFX_MODEL* skeleton, KZMATRIX* palette, uint32_t joint_hash);

// Checks the block against its scene data [blob, blob + size) and turns
// its seven pointers into window offsets: 1, or 0 with nothing written when
// a pointer lands outside the data or unaligned, a table does not fit its
// count, a slot index does not fit its table, or the binding records (one
// per external indirect slot, kinds 0-3) run past the data or name a
// parameter float beyond the count.
int Gfx_FixupMathNodeData(GFX_MATHNODE_DATA* data, const void* blob, uint32_t size);
// Back to the stored form (0 stays 0); 1.
int Gfx_UnfixMathNodeData(GFX_MATHNODE_DATA* data);

const KZVECTOR4* Gfx_GetMathNodeConstants(const GFX_MATHNODE_OWNER* owner);
// The bytes a fixed-up block's constants can hold inside its scene data
// [blob, blob + size): up to the nearest of the block's header and other
// tables that begins after them, or the end of the data; 0 without
// constants.
uint32_t Gfx_GetMathNodeConstantSpan(const GFX_MATHNODE_DATA* data, const void* blob, uint32_t size);
// The indirect entry of an indirect slot, else the address of the local
// float of the slot index.
float* Gfx_GetMathNodeSlot(const GFX_MATHNODE_OWNER* owner, const GFX_MATHNODE_SLOT* slot);
// Points the indirect entry of every external indirect slot, in order, at
// the input its binding record names. Nothing without an owner, a block or
// binding records; an input the scene does not have leaves its entry.
void Gfx_BindMathNodeInputs(GFX_MATHNODE_OWNER* owner);
