// The model record of a scene: a mesh with its bounding sphere, named draw
// groups (the switch entries callers show and hide pieces by) and its
// joint hierarchy.
//
// Models are stored in a scene's data and used in place. A stored
// reference is self-relative (target - field + 1, 0 for none); binding
// checks every reference the model code reads against the scene data's
// bounds and only then turns them into window offsets (KZPTR32). Binding
// reads and fixes the name, the groups and the joints with their names;
// the record's other references (extra joints, morph targets, draw
// entries, vertex data) are left as stored until their code exists.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/memory/window.h"

struct GFX_MODEL_JOINT {
  float bind_position[4];  // the first three are used
  float parent_offset[3];  // added to the joint's local position
  uint32_t reserved28;
  KZPTR32<const char16_t> name;
  uint32_t name_hash;
  int16_t parent;  // -1 for a root; parents come before their children
  uint8_t reserved42[6];
};
static_assert(sizeof(GFX_MODEL_JOINT) == 48, "stored joint");

// A switch entry: one bit of one of the caller's 32-bit switch words.
struct GFX_MODEL_GROUP {
  uint32_t name_hash;  // the key callers look entries up by
  KZPTR32<const char16_t> name;
  uint16_t reserved8;
  uint16_t word_index;
  uint32_t mask;
};
static_assert(sizeof(GFX_MODEL_GROUP) == 16, "stored switch entry");

struct GFX_MODEL {
  KZPTR32<const char16_t> name;  // 0
  uint32_t reserved4;
  uint32_t operations;
  uint32_t data_state;
  float bounding_radius;  // 16
  uint32_t flags;
  uint32_t morph_frame;
  uint8_t reserved28[8];
  uint32_t normal_accumulator_bytes;  // 36
  uint16_t reserved40;
  uint16_t extra_joint_count;
  uint32_t extra_joints;  // 44, stored
  float centre[3];        // 48: the bounding sphere's centre
  uint8_t reserved60[16];
  uint32_t live_previous;  // 76
  uint32_t live_next;
  int8_t elements[4];
  uint32_t group_count;  // 88
  KZPTR32<GFX_MODEL_GROUP> groups;
  uint32_t joint_count;  // 96
  KZPTR32<GFX_MODEL_JOINT> joints;
  uint32_t morph_count;  // 104
  uint32_t morphs;
  uint32_t reserved112;
  uint32_t side_record_count;
  uint32_t side_records;
  uint32_t draw_count;  // 124
  uint32_t draws;
  uint32_t buffer_set_count;  // 132
  uint32_t buffer_sets;
  uint8_t vertex_layout[20];  // 140
  uint8_t index_buffer[64];   // 160
};
static_assert(sizeof(GFX_MODEL) == 224, "stored model");
static_assert(offsetof(GFX_MODEL, centre) == 48 && offsetof(GFX_MODEL, group_count) == 88 &&
                  offsetof(GFX_MODEL, joints) == 100 && offsetof(GFX_MODEL, index_buffer) == 160,
              "model field offsets");

// Checks the model against the scene data [data, data + size) and fixes
// its references; 0, with nothing written, when the record, its name, its
// groups or its joints (and their names) do not lie inside the data, or a
// joint's parent does not come before it.
int Gfx_BindModel(GFX_MODEL* model, const void* data, uint32_t data_size);
// Turns what Gfx_BindModel fixed back into its stored form.
void Gfx_UnbindModel(GFX_MODEL* model);

// The number of 32-bit switch words the model's groups address: the
// largest word index + 1, 0 without groups.
uint32_t Gfx_GetModelGroupWordCount(const GFX_MODEL* model);

// For each joint in order: its local matrix with the offset from its parent
// added to the position row, times its parent's world matrix (the root
// matrix for a root). out may be the local matrices themselves. 0, with
// nothing written, when a parent does not come before its child.
int Gfx_BuildJointWorldMatrices(const GFX_MODEL* model, KZMATRIX* out, const KZMATRIX* local,
                                const KZMATRIX* root);

// Writes the parameter values that changed into the model's parameter
// table; models have no parameter table yet, so nothing changes.
void Gfx_ApplyModelParameters(GFX_MODEL* model, const void* parameter_values);

// Records the model's draw into the current frame; the device keeps it as
// recorded when the frame is replayed. 0 when the frame has no room.
int Gfx_DrawModel(const GFX_MODEL* model, const KZMATRIX* world_matrices, const void* drawing_record,
                  const void* parameter_values, uint32_t draw_flags, const uint32_t* switch_words);
