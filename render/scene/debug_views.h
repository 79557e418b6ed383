// Scene debug views: lines along every vertex's normal, tangent or
// binormal, skinned with the frame's bone rows so that they follow the
// animated mesh, and the count of vertices sharing each vertex's position
// (the split vertices along seams).
#pragma once
#include <cstdint>
#include <vector>

struct GFX_BONE_MAP;
struct GFX_MODEL;
struct GFX_MODEL_STREAM;
struct GFX_MODEL_BUFFER_SET;
struct GFX_PALETTE_BLOCK;
struct GFX_REPLAY_CONTEXT;
struct GFX_SCENE_NODE;
struct GFX_VIEW;

// Element hashes of the vertex data the views read (index 0).
constexpr uint32_t GFX_USAGE_POSITION = 0x801f78b9u;
constexpr uint32_t GFX_USAGE_NORMAL = 0xd17daf62u;
constexpr uint32_t GFX_USAGE_TANGENT = 0x1b5ff5f2u;
constexpr uint32_t GFX_USAGE_BINORMAL = 0xbfb62492u;
constexpr uint32_t GFX_USAGE_BLENDINDICES = 0x1ad58651u;
constexpr uint32_t GFX_USAGE_BLENDWEIGHT = 0x3f840275u;
constexpr uint32_t GFX_USAGE_TEXCOORD = 0x1c7ee841u;

// One view of one part: what to show, in which colour and how long. For
// a model the scene is its GFX_MODEL and the part one of its draw entries,
// read from the buffer set given.
struct GFX_LINE_JOB {
  const void* scene;
  const void* part;
  const float* palette;  // three rows of four floats per bone; null: one identity bone
  uint32_t element;      // the hash of the vector shown
  uint32_t colour;       // A8R8G8B8
  float length;
  const GFX_MODEL_BUFFER_SET* buffer_set;
  uint32_t palette_entries;  // bones in the palette
};

// The defaults debug tools may change.
struct GFX_VECTOR_VIEW_DEFAULTS {
  float length;
  uint32_t normal_colour, tangent_colour, binormal_colour;
};
GFX_VECTOR_VIEW_DEFAULTS* Gfx_GetVectorViewDefaults();

// A line vertex: position, colour, 8 bytes not written.
struct GFX_LINE_VERTEX {
  float x, y, z;
  uint32_t colour;
  uint8_t unused[8];
};
static_assert(sizeof(GFX_LINE_VERTEX) == 24, "line vertex");

// The 256-entry table of a bone's first palette row by (bone index * 3)
// mod 256: entry k is bone k / 3's, or, for a part with a bound bone map
// (first slot in bits 1-15 of its header, its end slot, one palette bone a
// slot), slot s's bone p gives p * 3 in entries 3s .. 3s + 2.
void Gfx_FillBoneRowTable(uint16_t table[256], const GFX_BONE_MAP* map);

// The vertices of one part as the line views read them, four floats each
// (w as the element gives it); indices and weights may be null (bone 0,
// weights 1, 0, 0, 0).
struct GFX_VECTOR_SOURCE {
  const float (*positions)[4];
  const float (*shown)[4];   // the vector shown, or A of A x B
  const float (*second)[4];  // B with its w, or null
  const uint8_t (*indices)[4];
  const uint8_t (*weights)[4];
  uint32_t count;
};
// Two line vertices per source vertex, skinned with the job's palette
// through the row table; returns the line vertices written.
uint32_t Gfx_BuildVectorLines(const GFX_LINE_JOB* job, const GFX_VECTOR_SOURCE* source, const uint16_t table[256],
                              GFX_LINE_VERTEX* out);

// v scaled by the refined reciprocal-square-root estimate of |v|^2 (four
// lanes).
void Gfx_FastNormalize(const float v[4], float out[4]);

// For every used vertex, 1 plus the number of other used vertices whose
// first key_bytes (at most 16) are identical; 0 for an unused vertex; as
// floats at the output stride. Vertices are grouped by a hash of their key
// bytes in a bitwise trie.
void Gfx_CountSharedVertices(uint32_t key_bytes, const void* vertices, uint32_t stride, float* output,
                             uint32_t output_stride, uint32_t count, const uint8_t* used);

// The line views of a model, recorded into the current writer: the flags
// (normals, tangents, binormals) come back cleared where the model lacks
// the data; when any stays set, one draw of the debug-line node is
// recorded whose replay builds the lines (Gfx_RecordVectorLines). The view
// becomes the writer's (null keeps the writer's own); nodes (the material
// filter) and words (the part mask) skip hidden draw entries; the palette
// is the draw's skinning palette (null: the model as stored). 1 when the
// draw was recorded.
int Gfx_DrawVertexVectors(GFX_MODEL* model, const GFX_VIEW* view, const GFX_SCENE_NODE* nodes, int32_t* normals,
                          int32_t* tangents, int32_t* binormals, const uint32_t* words,
                          const GFX_PALETTE_BLOCK* palette);
// The shared-position overlay of a model's visible draw entries through the
// overlay node: 1 when drawn, 0 when the model's flag 0x40 is set, it has
// no POSITION, or nothing passes.
int32_t Gfx_DrawSharedVertexOverlay(GFX_MODEL* model, const GFX_VIEW* view, const GFX_SCENE_NODE* nodes,
                                    const uint32_t* words);

// Device-thread work of the line views: the recorded callback, one job's
// lines drawn as a line list with the calling thread's device, and the
// unlock of every stream a job locked for reading.
void Gfx_RecordVectorLines(GFX_REPLAY_CONTEXT* context, void* data);
uint32_t Gfx_DrawVectorLines(const GFX_LINE_JOB* job);
// The job's line vertices (streams locked for reading); the count written.
uint32_t Gfx_MakeVectorLines(const GFX_LINE_JOB* job, std::vector<GFX_LINE_VERTEX>* lines);
void Gfx_UnlockStreams(GFX_MODEL* model);
// The CPU address of a stream's data: its own copy, the aliased stream's,
// or its device buffer locked read-only (marked until Gfx_UnlockStreams);
// null when none can be had.
const uint8_t* Gfx_LockStreamForRead(GFX_MODEL_STREAM* stream);
// The address of the element's value for the draw entry's first vertex in
// the buffer set (streams locked for reading) and its stride; null when the
// stream has no data.
const uint8_t* Gfx_GetElementData(const GFX_MODEL* model, const GFX_MODEL_BUFFER_SET* set, const void* element,
                                  const void* part, uint32_t* stride);
