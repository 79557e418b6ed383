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
#include "render/resource/data_format.h"
#include "render/resource/gpu_resource.h"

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

// Stream flags.
constexpr uint32_t GFX_STREAM_CHANGED = 0x1;
constexpr uint32_t GFX_STREAM_STATIC = 0x2;      // not morphed; a clone shares it
constexpr uint32_t GFX_STREAM_HAS_DATA = 0x4;    // the data lives in the package's GPU data block
constexpr uint32_t GFX_STREAM_PRIVATE = 0x8;     // the data is a private copy
constexpr uint32_t GFX_STREAM_REPEAT_BLOCK = 0x10;
constexpr uint32_t GFX_STREAM_ALIAS = 0x20;
constexpr uint32_t GFX_STREAM_NO_BUFFER = 0x80;
constexpr uint32_t GFX_STREAM_KEEP_DATA = 0x100;
constexpr uint32_t GFX_STREAM_SHIFT_SHIFT = 12;  // bits 12 and up: a clone's largest piece move, bytes

// One vertex stream of a buffer set, with its device buffer.
struct GFX_MODEL_STREAM {
  uint32_t flags;
  uint32_t repeat_count;
  uint32_t stride;
  uint32_t byte_size;
  KZPTR32<uint8_t> data;
  uint32_t reserved20;
  GFX_GPU_RESOURCE resource;  // type 4
};
static_assert(sizeof(GFX_MODEL_STREAM) == 72 && offsetof(GFX_MODEL_STREAM, resource) == 24, "stored stream");

// Index flags: bits 3-8 the bits per index.
constexpr uint32_t GFX_INDEX_HAS_DATA = 0x1;  // the data lives in the package's GPU data block
constexpr uint32_t GFX_INDEX_PRIVATE = 0x2;
constexpr uint32_t GFX_INDEX_ALIAS = 0x4;
constexpr uint32_t GFX_INDEX_BITS_SHIFT = 3;
constexpr uint32_t GFX_INDEX_BITS_MASK = 0x3Fu << GFX_INDEX_BITS_SHIFT;

struct GFX_MODEL_INDEX_BUFFER {
  uint32_t flags;
  uint32_t reserved4;
  uint32_t index_count;
  KZPTR32<uint8_t> data;
  GFX_GPU_RESOURCE resource;  // type 5
};
static_assert(sizeof(GFX_MODEL_INDEX_BUFFER) == 64 && offsetof(GFX_MODEL_INDEX_BUFFER, resource) == 16,
              "stored index record");

struct GFX_VERTEX_LAYOUT {
  uint32_t device_object;  // the declaration, 0 until created
  uint32_t vertex_size;    // of stream 0, bytes
  uint32_t stream_count;
  uint32_t element_count;
  KZPTR32<GFX_DATA_FORMAT> elements;  // stream 0xFF: an unused element
};
static_assert(sizeof(GFX_VERTEX_LAYOUT) == 20, "stored vertex layout");

struct GFX_MODEL_BUFFER_SET {
  uint32_t changed;
  uint32_t weights;  // stored
  uint8_t reserved8[8];
  uint32_t stream_count;  // low 16 bits
  KZPTR32<GFX_MODEL_STREAM> streams;
  uint32_t piece_count;
  uint32_t pieces;  // stored
};
static_assert(sizeof(GFX_MODEL_BUFFER_SET) == 32, "stored buffer set");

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
  GFX_VERTEX_LAYOUT vertex_layout;     // 140
  GFX_MODEL_INDEX_BUFFER index_buffer;  // 160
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
