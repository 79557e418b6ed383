// The model record of a scene: a drawable mesh with its skeleton (joints
// and extra joints blended from them), named draw groups, morph targets,
// draw entries, rotating copies of its vertex data (buffer sets), its
// vertex layout and its index buffer.
//
// Models are stored in a scene's data and used in place. A stored
// reference is self-relative (target - field + 1, 0 for none). Binding
// checks every reference, count and range the model code reads against
// the scene data's bounds (and what the resolver hands back against its
// block) before it writes anything, then turns the references into window
// offsets (KZPTR32), so a model and everything it points at lie in the
// address window, clones included.
//
// Binding, cloning and sharing run on the loading or main thread; the live
// list is changed only under its lock.
#pragma once
#include <cstddef>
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

struct GFX_MODEL_INFLUENCE {
  uint16_t reserved0;
  uint16_t joint;
  float weight;
};
static_assert(sizeof(GFX_MODEL_INFLUENCE) == 8, "stored influence");

// A joint blended from others; it takes the palette place after the
// regular joints.
struct GFX_MODEL_EXTRA_JOINT {
  uint32_t influence_count;  // at least 2
  KZPTR32<const GFX_MODEL_INFLUENCE> influences;
};
static_assert(sizeof(GFX_MODEL_EXTRA_JOINT) == 8, "stored extra joint");

// A group: one bit of one of the caller's 32-bit visibility words.
struct GFX_MODEL_GROUP {
  uint32_t name_hash;
  KZPTR32<const char16_t> name;
  uint16_t reserved8;
  uint16_t word_index;
  uint32_t mask;
};
static_assert(sizeof(GFX_MODEL_GROUP) == 16, "stored group");

// Word 0: bits 0-3 the delta format, bits 4-17 the piece.
struct GFX_MODEL_MORPH_BLOCK {
  uint32_t format_piece;
  uint32_t component_offset;
  uint32_t byte_length;
  KZPTR32<const uint8_t> data;  // runs of {16-bit skip, 16-bit length, deltas}
};
static_assert(sizeof(GFX_MODEL_MORPH_BLOCK) == 16, "stored morph block");
inline uint32_t Gfx_MorphBlockFormat(const GFX_MODEL_MORPH_BLOCK* b) { return b->format_piece & 0xF; }
inline uint32_t Gfx_MorphBlockPiece(const GFX_MODEL_MORPH_BLOCK* b) { return (b->format_piece >> 4) & 0x3FFF; }

struct GFX_MODEL_MORPH {
  KZPTR32<const char16_t> name;
  uint32_t name_hash;
  uint32_t block_count;
  KZPTR32<GFX_MODEL_MORPH_BLOCK> blocks;
};
static_assert(sizeof(GFX_MODEL_MORPH) == 16, "stored morph target");

// The 32-byte primitive record (the mesh draw of the draw recording).
struct GFX_MODEL_PRIMITIVE {
  uint32_t type;  // 4 triangle list, 5 strip, 6 fan
  uint32_t first_index;
  uint32_t index_count;
  uint32_t primitive_count;
  int32_t base_vertex;
  uint32_t lowest_vertex;
  uint32_t vertex_range;
  uint32_t bone_map;  // self-relative when stored
};
static_assert(sizeof(GFX_MODEL_PRIMITIVE) == 32, "stored primitive record");

struct GFX_MODEL_DRAW {
  GFX_MODEL_PRIMITIVE primitive;
  uint16_t node;
  uint16_t word_index;
  uint32_t mask;
  uint16_t piece;
  uint16_t same_node_count;  // following entries drawn with the same node
  uint16_t merge_count;      // following entries whose index ranges may merge into this one
  uint8_t reserved46[10];
  uint32_t group_hash;
  uint32_t reserved60;
};
static_assert(sizeof(GFX_MODEL_DRAW) == 64 && offsetof(GFX_MODEL_DRAW, node) == 32 &&
                  offsetof(GFX_MODEL_DRAW, piece) == 40 && offsetof(GFX_MODEL_DRAW, group_hash) == 56,
              "stored draw entry");

// Stream flags.
constexpr uint32_t GFX_STREAM_CHANGED = 0x1;
constexpr uint32_t GFX_STREAM_STATIC = 0x2;      // not morphed; a clone shares it
constexpr uint32_t GFX_STREAM_HAS_DATA = 0x4;    // the data lives in the package's GPU data block
constexpr uint32_t GFX_STREAM_PRIVATE = 0x8;     // the data is a private copy
constexpr uint32_t GFX_STREAM_REPEAT_BLOCK = 0x10;
constexpr uint32_t GFX_STREAM_ALIAS = 0x20;
constexpr uint32_t GFX_STREAM_MOVED = 0x40;      // a clone moved pieces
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

// Piece flags; bits 7-30 the vertex count.
constexpr uint32_t GFX_PIECE_SKIP = 0x1;
constexpr uint32_t GFX_PIECE_MORPHED = 0x2;
constexpr uint32_t GFX_PIECE_USED = 0x4;
constexpr uint32_t GFX_PIECE_KEEP = 0x8;  // left alone by the normal rebuild
constexpr uint32_t GFX_PIECE_VERTEX_SHIFT = 7;
constexpr uint32_t GFX_PIECE_VERTEX_MASK = 0xFFFFFFu << GFX_PIECE_VERTEX_SHIFT;

struct GFX_MODEL_MORPH_REFERENCE {
  uint32_t words[3];
  KZPTR32<const uint8_t> data;  // fixed in buffer set 0 only
};
static_assert(sizeof(GFX_MODEL_MORPH_REFERENCE) == 16, "stored morph reference");

// A triangle-list corner: a vertex of the piece and its normal slot.
struct GFX_MODEL_CORNER {
  uint16_t vertex;
  uint16_t slot;
};
static_assert(sizeof(GFX_MODEL_CORNER) == 4, "stored corner");

struct GFX_MODEL_PIECE {
  uint32_t flags;
  uint32_t byte_size;
  uint32_t current_offset;  // in its stream
  uint32_t stored_offset;
  uint32_t triangles;  // the triangle list (window offset once bound) or, with model flag 0x200, as stored
  uint16_t triangle_count;
  uint16_t morph_reference_count;
  KZPTR32<GFX_MODEL_STREAM> stream;
  KZPTR32<GFX_MODEL_MORPH_REFERENCE> morph_references;
};
static_assert(sizeof(GFX_MODEL_PIECE) == 32, "stored piece");
inline uint32_t Gfx_PieceVertexCount(const GFX_MODEL_PIECE* p) {
  return (p->flags & GFX_PIECE_VERTEX_MASK) >> GFX_PIECE_VERTEX_SHIFT;
}

struct GFX_MODEL_BUFFER_SET {
  uint32_t changed;
  KZPTR32<float> weights;  // the weights last applied, one per morph target
  uint8_t reserved8[8];
  uint32_t stream_count;  // low 16 bits
  KZPTR32<GFX_MODEL_STREAM> streams;
  uint32_t piece_count;
  KZPTR32<GFX_MODEL_PIECE> pieces;
};
static_assert(sizeof(GFX_MODEL_BUFFER_SET) == 32, "stored buffer set");
inline uint32_t Gfx_StreamCount(const GFX_MODEL_BUFFER_SET* set) { return set->stream_count & 0xFFFFu; }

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
  KZPTR32<GFX_VERTEX_ELEMENT> elements;  // stream 0xFF: an unused element
};
static_assert(sizeof(GFX_VERTEX_LAYOUT) == 20, "stored vertex layout");

// Model flags.
constexpr uint32_t GFX_MODEL_REBUILD_NORMALS = 0x1;
constexpr uint32_t GFX_MODEL_CLONE = 0x2;
constexpr uint32_t GFX_MODEL_MORPH_AT_ONCE = 0x8;
constexpr uint32_t GFX_MODEL_DUAL_QUATERNIONS = 0x10;
constexpr uint32_t GFX_MODEL_STENCILS = 0x200;
constexpr uint32_t GFX_MODEL_OWNS_BUFFER_SETS = 0x400;
constexpr uint32_t GFX_MODEL_NODE_PASS_A = 0x1000;
constexpr uint32_t GFX_MODEL_NODE_PASS_B = 0x2000;
constexpr uint32_t GFX_MODEL_EXTRA_PASS = 0x4000;
constexpr uint32_t GFX_MODEL_WIREFRAME = 0x8000;

// Data states (record offset 12).
constexpr uint32_t GFX_MODEL_BLEND_INDICES_TIMES_3 = 16;
constexpr uint32_t GFX_MODEL_BLEND_INDICES_DIVIDED = 17;

// The element indices of the record's four signed bytes.
constexpr int32_t GFX_MODEL_POSITION = 0, GFX_MODEL_NORMAL = 1, GFX_MODEL_TANGENT = 2, GFX_MODEL_BINORMAL = 3;

struct GFX_MODEL {
  KZPTR32<const char16_t> name;  // 0
  uint32_t reserved4;
  uint32_t operations;  // GFX_MODEL_OPS_HANDLE once bound
  uint32_t data_state;
  float bounding_radius;  // 16
  uint32_t flags;
  uint32_t morph_frame;  // the frame of the last morph-weight update
  uint8_t reserved28[8];
  uint32_t normal_accumulator_bytes;  // 36
  uint16_t reserved40;
  uint16_t extra_joint_count;
  KZPTR32<GFX_MODEL_EXTRA_JOINT> extra_joints;  // 44
  float centre[3];                              // 48: the bounding sphere's centre
  uint8_t reserved60[16];
  KZPTR32<GFX_MODEL> live_previous;  // 76
  KZPTR32<GFX_MODEL> live_next;
  int8_t elements[4];  // 84: position, normal, tangent, binormal; -1 for none
  uint32_t group_count;  // 88
  KZPTR32<GFX_MODEL_GROUP> groups;
  uint32_t joint_count;  // 96
  KZPTR32<GFX_MODEL_JOINT> joints;
  uint32_t morph_count;  // 104
  KZPTR32<GFX_MODEL_MORPH> morphs;
  uint32_t reserved112;  // self-relative, fixed at binding
  uint32_t side_record_count;
  KZPTR32<uint32_t> side_records;  // 120: pairs {word, reference}
  uint32_t draw_count;             // 124
  KZPTR32<GFX_MODEL_DRAW> draws;
  uint32_t buffer_set_count;  // 132
  KZPTR32<GFX_MODEL_BUFFER_SET> buffer_sets;
  GFX_VERTEX_LAYOUT vertex_layout;      // 140
  GFX_MODEL_INDEX_BUFFER index_buffer;  // 160
};
static_assert(sizeof(GFX_MODEL) == 224, "stored model");
static_assert(offsetof(GFX_MODEL, extra_joints) == 44 && offsetof(GFX_MODEL, centre) == 48 &&
                  offsetof(GFX_MODEL, live_previous) == 76 && offsetof(GFX_MODEL, elements) == 84 &&
                  offsetof(GFX_MODEL, group_count) == 88 && offsetof(GFX_MODEL, joints) == 100 &&
                  offsetof(GFX_MODEL, morphs) == 108 && offsetof(GFX_MODEL, side_records) == 120 &&
                  offsetof(GFX_MODEL, draws) == 128 && offsetof(GFX_MODEL, buffer_sets) == 136 &&
                  offsetof(GFX_MODEL, vertex_layout) == 140 && offsetof(GFX_MODEL, index_buffer) == 160,
              "model field offsets");

// The two operations of every bound model. The record keeps a 32-bit
// handle in place of the table's address.
struct GFX_MODEL_OPERATIONS {
  void (*set_morph_weights)(GFX_MODEL* model, const float* weights, uint32_t buffer_set);
  void* (*schedule_morph_weights)(GFX_MODEL* model, const float* weights, int32_t keep_caller_array,
                                  uint32_t buffer_set, uint32_t dependent_capacity);
};
extern const GFX_MODEL_OPERATIONS GFX_MODEL_OPS;
constexpr uint32_t GFX_MODEL_OPS_HANDLE = 0x4D4F5053u;
// The table a bound model carries; null for one that is not bound.
const GFX_MODEL_OPERATIONS* Gfx_GetModelOps(const GFX_MODEL* model);

// The resolver hands back the address of `bytes` bytes at `offset` in the
// package's GPU data block, or null when they do not lie inside it (or no
// block exists).
using GFX_MODEL_RESOLVER = uint8_t* (*)(uint32_t offset, void* context, uint32_t bytes);

// Makes the stored model inside [data, data + data_size) live: checks it
// whole, then fixes it, pads its triangle lists, fills the group hashes,
// installs GFX_MODEL_OPS, prepares its buffers and links it. 0, with
// nothing written, for a model that fails a check or is bound already.
int Gfx_BindModel(GFX_MODEL* model, GFX_MODEL_RESOLVER resolver, void* context, const void* data,
                  uint32_t data_size);
// Releases the model and turns its references back into their stored
// form (the scene's undo of a refused or unloaded package).
void Gfx_UnbindModel(GFX_MODEL* model);

// Waits for the frame of the model's last morph update, unlinks it and
// releases its buffers; the second form unlinks first.
void Gfx_ReleaseModel(GFX_MODEL* model);
void Gfx_ReleaseModelUnlinkFirst(GFX_MODEL* model);

// Look-ups.
GFX_MODEL_JOINT* Gfx_FindModelJoint(const GFX_MODEL* model, uint32_t name_hash);
GFX_MODEL_JOINT* Gfx_FindModelJointByName(const GFX_MODEL* model, const char16_t* name);
int32_t Gfx_FindModelJointIndex(const GFX_MODEL* model, uint32_t name_hash);
int32_t Gfx_ModelJointIndex(const GFX_MODEL* model, const GFX_MODEL_JOINT* joint);
GFX_MODEL_JOINT* Gfx_NextModelJoint(const GFX_MODEL* model, const GFX_MODEL_JOINT* joint);
uint32_t Gfx_GetModelJointCount(const GFX_MODEL* model);
GFX_MODEL_JOINT* Gfx_GetModelJoints(const GFX_MODEL* model);
GFX_MODEL_GROUP* Gfx_FindModelGroup(const GFX_MODEL* model, uint32_t name_hash);
GFX_MODEL_GROUP* Gfx_NextModelGroup(const GFX_MODEL* model, const GFX_MODEL_GROUP* group);
// The largest visibility word index + 1, 0 without groups.
uint32_t Gfx_GetModelGroupWordCount(const GFX_MODEL* model);
int32_t Gfx_FindModelMorph(const GFX_MODEL* model, uint32_t name_hash);
uint32_t Gfx_GetModelMorphCount(const GFX_MODEL* model);
const char16_t* Gfx_GetModelMorphName(const GFX_MODEL* model, uint32_t index);
uint32_t Gfx_GetModelDrawCount(const GFX_MODEL* model);
GFX_MODEL_DRAW* Gfx_GetModelDraw(const GFX_MODEL* model, uint32_t index);
// Buffer set 0: the element's stream data at the vertex (the element's own
// offset not added) and the stream's stride; 0 when there is none.
int Gfx_GetVertexElementData(const GFX_MODEL* model, const GFX_DATA_FORMAT* element, uint32_t vertex,
                             uint8_t** data, uint32_t* stride);

// The skinned-model shaders read the palette from vertex register 40 on,
// three registers an entry: a palette (or a bone map's slots) holds as
// many entries as fit below register 256.
constexpr uint32_t GFX_MODEL_PALETTE_REGISTER = 40;
constexpr uint32_t GFX_MODEL_PALETTE_REGISTERS_PER_ENTRY = 3;
constexpr uint32_t GFX_MODEL_BONE_MAP_SLOTS = (256 - GFX_MODEL_PALETTE_REGISTER) / GFX_MODEL_PALETTE_REGISTERS_PER_ENTRY;

// Scene nodes as the draw and the piece marks read them (40 bytes; word 5
// non-zero when the node is visible).
struct GFX_SCENE_NODE;
int Gfx_ModelNodeVisible(const GFX_SCENE_NODE* nodes, uint32_t node);

// Sets piece bit 0x4 in every buffer set on the pieces of the visible draw
// entries (no words: all; no node table: every node); the count of visible
// entries.
uint32_t Gfx_MarkUsedPieces(GFX_MODEL* model, const GFX_SCENE_NODE* nodes, const uint32_t* words);

// Clone flags.
constexpr uint32_t GFX_MODEL_CLONE_JOINTS = 0x10000;
constexpr uint32_t GFX_MODEL_CLONE_VERTICES = 0x20000;
constexpr uint32_t GFX_MODEL_CLONE_LAYOUT = 0x40000;
constexpr uint32_t GFX_MODEL_CLONE_ALL_DRAWS = 0x80000;
constexpr uint32_t GFX_MODEL_CLONE_INDICES = 0x100000;
constexpr uint32_t GFX_MODEL_CLONE_DRAWS = 0x200000;
// Bytes a clone needs after its 224-byte record (rounded up to the largest
// alignment it uses).
uint32_t Gfx_GetModelCloneSize(GFX_MODEL* model, uint32_t clone_flags, const GFX_SCENE_NODE* nodes,
                               const uint32_t* words);
// The clone's record and `memory` (Gfx_GetModelCloneSize bytes) must lie in
// the window; 0 when they do not or the source is not bound.
int Gfx_CloneModel(GFX_MODEL* source, GFX_MODEL* clone, uint32_t clone_flags, void* memory,
                   const GFX_SCENE_NODE* nodes, const uint32_t* words);

void Gfx_ShareModelData(GFX_MODEL* model, const GFX_MODEL* twin);
void Gfx_UnshareModelData(GFX_MODEL* model, const GFX_MODEL* twin);

// The live list.
struct UTIL_LOCK;
UTIL_LOCK* Gfx_GetModelListLock();
GFX_MODEL* Gfx_GetModelList();  // the sentinel
// Counted: only the first call acts; the last release undoes it.
void Gfx_InitModels();
void Gfx_ReleaseModels();
int32_t Gfx_ModelsStarted();

// The timing counters, cleared at every frame start: the total, a counter
// nothing fills, five stages (only the second, the palette, is filled) and
// the remainder.
enum GFX_MODEL_TIMER : int32_t {
  GFX_MODEL_TIMER_TOTAL = 0,
  GFX_MODEL_TIMER_UNUSED = 1,
  GFX_MODEL_TIMER_STAGE0 = 2,
  GFX_MODEL_TIMER_PALETTE = 3,
  GFX_MODEL_TIMER_REMAINDER = 7,
  GFX_MODEL_TIMER_COUNT = 8,
};
void Gfx_AddModelTicks(int32_t timer, uint64_t ticks);
uint64_t Gfx_GetModelTicks(int32_t timer);
void Gfx_ResetModelTimers();
struct UTIL_TIMELINE;
// The "Model" row: five cumulative stage segments, then the remainder.
void Gfx_DrawModelTimingOverlay(UTIL_TIMELINE* timeline, uint64_t start);

// For each joint in order: its local matrix with the offset from its parent
// added to the position row, times its parent's world matrix (the root
// matrix for a root). out may be the local matrices themselves. 0, with
// nothing written, when a parent does not come before its child.
int Gfx_BuildJointWorldMatrices(const GFX_MODEL* model, KZMATRIX* out, const KZMATRIX* local,
                                const KZMATRIX* root);

// Writes the parameter values that changed into the model's parameter
// table; models have no parameter table, so nothing changes.
void Gfx_ApplyModelParameters(GFX_MODEL* model, const void* parameter_values);
