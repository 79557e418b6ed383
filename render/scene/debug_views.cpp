/*
 * Draws two debugging views of a model: lines along its normals, tangents and binormals, and an
 * overlay that gives each vertex the number of vertices sharing its position. For the lines,
 * Gfx_DrawVertexVectors stores a record in frame memory, and a draw callback at replay reads the
 * vertex streams, skins them on the CPU and draws. The streams it locks stay in a per-thread list
 * until the callback's end, when one call releases them. The overlay is built at once from CPU
 * copies of the data, without the device, and goes out through the primitive batch. Both views
 * filter draw entries by the same visibility test.
 */
#include "render/scene/debug_views.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gpu/gpu_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model.h"
#include "render/model/model_buffers.h"
#include "render/model/skin_palette.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/vertex_elements.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"

namespace debug_views_local {

GFX_VECTOR_VIEW_DEFAULTS defaults{5.0f, 0xff0000ffu, 0xffff0000u, 0xff00ff00u};

// FNV-1a over the key bytes. Equal keys give equal hashes, but different keys may as well, so the
// counting still compares the bytes.
uint32_t HashKey(const uint8_t* key, uint32_t bytes) {
  uint32_t h = 2166136261u;
  for (uint32_t i = 0; i < bytes; ++i) h = (h ^ key[i]) * 16777619u;
  return h;
}

// A node of the trie: two children by the next hash bit; a leaf holds one
// hash and the chain of vertices with it.
struct TRIE_NODE {
  // -1 means no child. A node with neither children nor a chain is empty and may become a leaf.
  int32_t child[2] = {-1, -1};
  uint32_t hash = 0;
  // Later vertices of the chain follow through the `next` array of Gfx_CountSharedVertices; -1
  // marks an inner or empty node.
  int32_t first = -1;  // leaf: first vertex of the chain
};

}  // namespace debug_views_local

// Gives out the one shared, writable set. Gfx_DrawVertexVectors copies the values into its record,
// so a change affects draws recorded afterwards and not those already queued.
GFX_VECTOR_VIEW_DEFAULTS* Gfx_GetVectorViewDefaults() { return &debug_views_local::defaults; }

// Maps three times a vertex's bone index to the first palette row of its bone. Without a map the
// bone is the index itself, so entry 7 gives 6. With a map, only the slots it covers are
// overwritten, which is why Gfx_MakeVectorLines fills the fixed table first.
void Gfx_FillBoneRowTable(uint16_t table[256], const GFX_BONE_MAP* map) {
  if (!map) {
    // Bone k / 3, whose rows start at 3 * (k / 3).
    for (uint32_t k = 0; k < 256; ++k) table[k] = static_cast<uint16_t>(k / 3 * 3);
    return;
  }
  const uint32_t first = map->header >> 1;
  const int32_t* bones = map->entries.get();
  // Slots run from `first` up to but not including `end`, and stop where a slot's three entries
  // would pass 256, so slot 84 (entries 252 to 254) is the last one possible.
  for (uint32_t s = first; bones && s < map->end && 3 * s + 2 < 256; ++s) {
    const int32_t bone = bones[s - first];
    // A negative bone leaves the slot's earlier entries in place.
    if (bone < 0) continue;
    // The three entries of a slot get the same value, the bone's first row. With `first` 10 and
    // bones[0] = 4, entries 30, 31 and 32 become 12.
    for (uint32_t r = 0; r < 3; ++r) table[3 * s + r] = static_cast<uint16_t>(bone * 3);
  }
}

// Writes a start and an end vertex for each source vertex, so `out` needs room for 2 * count. The
// job's palette must not be null; Gfx_MakeVectorLines puts an identity bone there when the model
// has none.
uint32_t Gfx_BuildVectorLines(const GFX_LINE_JOB* job, const GFX_VECTOR_SOURCE* source, const uint16_t table[256],
                              GFX_LINE_VERTEX* out) {
  if (!job || !source || !source->positions || !source->shown || !out) return 0;
  for (uint32_t v = 0; v < source->count; ++v) {
    float vector[4];
    std::memcpy(vector, source->shown[v], 16);
    vector[3] = 0.0f;
    if (source->second) {
      // The vector from the other two: (A x B) * B.w, normalised.
      const float* a = source->shown[v];
      const float* b = source->second[v];
      // B.w carries the handedness: A = (1, 0, 0) and B = (0, 1, 0) with w = -1 give (0, 0, -1).
      const float cross[4] = {(a[1] * b[2] - a[2] * b[1]) * b[3], (a[2] * b[0] - a[0] * b[2]) * b[3],
                              (a[0] * b[1] - a[1] * b[0]) * b[3], 0.0f};
      Gfx_FastNormalize(cross, vector);
    }
    // A vertex without indices or weights follows bone 0 at full weight, since 255 / 255 is 1.
    const uint8_t bone0[4] = {0, 0, 0, 0}, weight0[4] = {255, 0, 0, 0};
    const uint8_t* indices = source->indices ? source->indices[v] : bone0;
    const uint8_t* weights = source->weights ? source->weights[v] : weight0;
    // Sums the weighted 3 x 4 bone matrices into one before transforming, so both ends of the line
    // use the same blend. The weights are not renormalised: bytes 128 and 127 add up to 1, smaller
    // sums shrink the result.
    float rows[3][4] = {};
    for (int i = 0; i < 4; ++i) {
      const float w = weights[i] / 255.0f;
      // An unused influence is passed over, so its index is never looked up.
      if (w == 0.0f) continue;
      // Bone 5 reads entry 15, which in the fixed table is row 15, or palette float 60. The mask
      // keeps the lookup inside the 256 entries.
      const uint32_t first_row = table[(indices[i] * 3u) & 255u];
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) rows[r][c] += w * job->palette[(first_row + r) * 4 + c];
    }
    const float* p = source->positions[v];
    // The length is applied before skinning, so a scale in the bone matrix also scales the drawn
    // line. Position (1, 2, 3), vector (0, 0, 1) and length 5 give a tip of (1, 2, 8).
    const float tip[3] = {p[0] + vector[0] * job->length, p[1] + vector[1] * job->length,
                          p[2] + vector[2] * job->length};
    GFX_LINE_VERTEX& start = out[2 * v];
    GFX_LINE_VERTEX& end = out[2 * v + 1];
    float* s[3] = {&start.x, &start.y, &start.z};
    float* e[3] = {&end.x, &end.y, &end.z};
    // Both ends are transformed as points, translation included, so the line moves with its bone.
    for (int r = 0; r < 3; ++r) {
      *s[r] = p[0] * rows[r][0] + p[1] * rows[r][1] + p[2] * rows[r][2] + rows[r][3];
      *e[r] = tip[0] * rows[r][0] + tip[1] * rows[r][1] + tip[2] * rows[r][2] + rows[r][3];
    }
    start.colour = end.colour = job->colour;
  }
  return 2 * source->count;
}

// Scales by the SSE reciprocal square root estimate, sharpened by one Newton step. All four
// components count towards the length, so a caller normalising a direction passes 0 in w. The
// length is taken before the first write, so `out` may be `v`.
void Gfx_FastNormalize(const float v[4], float out[4]) {
  const float s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
  const float r = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(s)));
  const float refined = r * (1.5f - 0.5f * s * r * r);
  for (int i = 0; i < 4; ++i) out[i] = v[i] * refined;
}

// Writes to each vertex how many used vertices have the same key bytes, itself included: three
// coincident ones each get 3, an unused one gets 0. The hash trie narrows the candidates, then the
// bytes decide. Bytes are compared and not values, so 0.0 and -0.0 in a float position count as
// different.
void Gfx_CountSharedVertices(uint32_t key_bytes, const void* vertices, uint32_t stride, float* output,
                             uint32_t output_stride, uint32_t count, const uint8_t* used) {
  using namespace debug_views_local;
  if (key_bytes > 16) key_bytes = 16;
  const auto* base = static_cast<const uint8_t*>(vertices);
  auto out = [&](uint32_t v, float value) {
    std::memcpy(reinterpret_cast<uint8_t*>(output) + static_cast<size_t>(v) * output_stride, &value, 4);
  };
  // Node 0 is the root and never becomes a leaf, so even the first vertex goes one level down.
  std::vector<TRIE_NODE> trie(1);
  std::vector<int32_t> next(count, -1);
  for (uint32_t v = 0; v < count; ++v) {
    out(v, 0.0f);
    if (used && !used[v]) continue;
    const uint32_t h = HashKey(base + static_cast<size_t>(v) * stride, key_bytes);
    // Walk down by the hash bits from bit 0; a leaf of another hash splits.
    int32_t at = 0;
    for (uint32_t bit = 0;; ++bit) {
      TRIE_NODE& n = trie[at];
      // The same hash: the vertex becomes the head of the chain and points at the former head.
      // Keys that merely collide share the chain too.
      if (n.first >= 0 && n.hash == h) {
        next[v] = n.first;
        trie[at].first = static_cast<int32_t>(v);
        break;
      }
      if (n.first < 0 && n.child[0] < 0 && n.child[1] < 0 && at != 0) {
        trie[at].hash = h;
        trie[at].first = static_cast<int32_t>(v);
        break;
      }
      // Two different hashes differ in some bit below 32, so the splitting ends by then: a leaf 32
      // levels down has matched every bit and would have been taken as equal above.
      if (n.first >= 0) {  // a leaf of another hash moves one level down
        const uint32_t side = (trie[at].hash >> bit) & 1;
        TRIE_NODE moved;
        moved.hash = trie[at].hash;
        moved.first = trie[at].first;
        // push_back may move the nodes, so from here on they are reached by index and no longer
        // through `n`.
        trie.push_back(moved);
        trie[at].child[side] = static_cast<int32_t>(trie.size() - 1);
        trie[at].first = -1;
      }
      // If the moved leaf lies on this side too, the next round meets it again and splits on the
      // following bit.
      const uint32_t side = bit < 32 ? (h >> bit) & 1 : 0;
      if (trie[at].child[side] < 0) {
        trie.push_back(TRIE_NODE{});
        trie[at].child[side] = static_cast<int32_t>(trie.size() - 1);
      }
      at = trie[at].child[side];
    }
  }
  // Within each chain, vertices whose key bytes are equal count together.
  for (const TRIE_NODE& n : trie)
    for (int32_t v = n.first; v >= 0; v = next[v]) {
      // Starts at 1 for the vertex itself; the inner loop adds the others. The work grows with the
      // square of the chain's length.
      float shared = 1.0f;
      for (int32_t w = n.first; w >= 0; w = next[w])
        if (w != v && std::memcmp(base + static_cast<size_t>(v) * stride, base + static_cast<size_t>(w) * stride,
                                  key_bytes) == 0)
          shared += 1.0f;
      out(static_cast<uint32_t>(v), shared);
    }
}

namespace debug_views_local {

// The overlay's count scale; the overlay shader reads the count itself.
constexpr float kOverlayScale = 1.0f;

// Three rows of four with the translation in the last column, the same shape as a palette entry.
const float kIdentityBone[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// The recorded line views of one model draw.
struct VECTOR_DRAW {
  // The record keeps pointers and not copies, so the model, its buffers and the palette must live
  // until the replay has run.
  GFX_MODEL* model;
  const GFX_MODEL_BUFFER_SET* set;
  const float* palette;  // null: one identity bone
  uint32_t palette_entries;
  uint32_t views;  // bit 0 normals, 1 tangents, 2 binormals
  float length;
  // Indexed like the bits of `views`: entry k is the colour for bit k.
  uint32_t colours[3];
  uint32_t draw_count;
  // draw_count bytes follow the record: one a draw entry, its passes.
};
// The bytes begin right behind the record, so its allocation has to add draw_count to
// sizeof(VECTOR_DRAW).
uint8_t* PassBytes(VECTOR_DRAW* r) { return reinterpret_cast<uint8_t*>(r + 1); }
const uint8_t* PassBytes(const VECTOR_DRAW* r) { return reinterpret_cast<const uint8_t*>(r + 1); }

// Streams the device thread locked for reading, until the last callback of
// the draw unlocks them.
struct LOCKED_STREAM {
  // The stream that really holds the data, after an alias has been resolved, so two aliases of one
  // stream share a lock.
  GFX_MODEL_STREAM* stream;
  GPU_HANDLE buffer;
  const uint8_t* address;
};
// One list for each thread: locks must be released on the thread that took them.
std::vector<LOCKED_STREAM>& Locked() {
  thread_local std::vector<LOCKED_STREAM> locked;
  return locked;
}

// Picks the set belonging to the writer's frame: stamp 7 with 3 sets gives set 1. Without a writer
// it is the first set.
GFX_MODEL_BUFFER_SET* FrameSet(const GFX_MODEL* model, const GFX_COMMAND_WRITER* writer) {
  if (!model || !model->buffer_set_count || !model->buffer_sets) return nullptr;
  return model->buffer_sets.get() + (writer ? writer->frame_stamp % model->buffer_set_count : 0);
}

// Draw entries that pass the part mask (visibility words) and the
// material filter (their node shown), and have vertices.
int Passes(const GFX_MODEL_DRAW& d, const GFX_SCENE_NODE* nodes, const uint32_t* words) {
  // A null `words` or `nodes` switches that filter off.
  if (words && !(words[d.word_index] & d.mask)) return 0;
  if (nodes && !Gfx_ModelNodeVisible(nodes, d.node)) return 0;
  return d.primitive.vertex_range > 0;
}

// The palette's rows when it holds 3 x 4 matrices (not dual quaternions).
const float* PaletteRows(const GFX_PALETTE_BLOCK* palette, uint32_t* entries) {
  *entries = 0;
  // A stride of 48 is three rows of four floats. Another layout returns null with 0 entries, and
  // the lines are then drawn with the identity bone.
  if (!palette || !palette->data || palette->stride != 48 || (palette->header & GFX_PALETTE_DUAL_QUATERNIONS) ||
      Gfx_PaletteColumns(palette->header) != 4 || Gfx_PaletteRows(palette->header) != 3)
    return nullptr;
  *entries = Gfx_PaletteEntries(palette->header);
  return *entries ? reinterpret_cast<const float*>(palette->data.get()) : nullptr;
}

// Four floats a vertex (w preset), read through the element's type and
// decoded with its multiplier and offset, as the mesh is drawn.
std::vector<float> ReadElement(const GFX_MODEL* model, const GFX_MODEL_BUFFER_SET* set, const GFX_DATA_FORMAT* stored,
                               const GFX_MODEL_DRAW* draw, uint32_t count, float w) {
  // The flag is set on a copy, so the model's own format stays unchanged.
  GFX_DATA_FORMAT decoded = *stored;
  decoded.flags |= GFX_FORMAT_TRANSFORM;
  const GFX_DATA_FORMAT* e = &decoded;
  std::vector<float> out(4 * size_t{count}, 0.0f);
  for (uint32_t v = 0; v < count; ++v) out[4 * v + 3] = w;
  uint32_t stride = 0;
  // If the data cannot be reached, the result keeps zeros and the preset w. Callers therefore test
  // Gfx_GetElementData first where they must tell the difference.
  const uint8_t* at = Gfx_GetElementData(model, set, e, draw, &stride);
  // The pointer already includes the element's byte offset. It is taken off again because the
  // reader expects the start of the vertex, as in the overlay's call.
  if (at && count) Gfx_ReadFormattedElements(e, static_cast<int32_t>(count), at - Gfx_FormatByteOffset(e), out.data(),
                                             static_cast<int32_t>(stride), 16);
  return out;
}

}  // namespace debug_views_local

// Returns the start of the stream's bytes, from the CPU copy if there is one and otherwise through
// a read-only lock. A lock stays open for later calls on this thread until Gfx_UnlockStreams. Null
// when there is no stream, no device on this thread, no buffer, or the lock fails.
const uint8_t* Gfx_LockStreamForRead(GFX_MODEL_STREAM* stream) {
  using namespace debug_views_local;
  GFX_MODEL_STREAM* real = stream;
  if (real && !real->data && Gfx_IsAliasResource(&real->resource)) {
    // An alias holds no data of its own: its tag leads to the resource it stands for, whose owner
    // is the real stream.
    auto* aliased = static_cast<GFX_GPU_RESOURCE*>(Window_FromOffset(real->resource.tag));
    real = aliased ? reinterpret_cast<GFX_MODEL_STREAM*>(aliased->owner.get()) : nullptr;
  }
  if (!real) return nullptr;
  if (real->data) return real->data.get();
  // The several elements of a vertex often share a stream, so a buffer already locked is used
  // again and not locked twice.
  for (const LOCKED_STREAM& l : Locked())
    if (l.stream == real) return l.address;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const GPU_HANDLE buffer = Gfx_PeekGpuObject(&real->resource);
  void* address = nullptr;
  if (!device || !buffer || device->Lock(buffer, 0, 0, &address, GPU_LOCK_READONLY) != GPU_OK || !address)
    return nullptr;
  Locked().push_back(LOCKED_STREAM{real, buffer, static_cast<const uint8_t*>(address)});
  return static_cast<const uint8_t*>(address);
}

// Releases every lock this thread holds, whatever model is passed. Pointers from
// Gfx_LockStreamForRead to locked data end here.
void Gfx_UnlockStreams(GFX_MODEL*) {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  for (const debug_views_local::LOCKED_STREAM& l : debug_views_local::Locked())
    if (device) device->Unlock(l.buffer);
  debug_views_local::Locked().clear();
}

// Returns the address of the element in the draw entry's lowest vertex, not in vertex 0, and the
// step to the next vertex through `stride`. Null when something is missing or the entry's range
// does not fit the stream.
const uint8_t* Gfx_GetElementData(const GFX_MODEL* model, const GFX_MODEL_BUFFER_SET* set, const void* element,
                                  const void* part, uint32_t* stride) {
  const auto* e = static_cast<const GFX_DATA_FORMAT*>(element);
  const auto* draw = static_cast<const GFX_MODEL_DRAW*>(part);
  if (!model || !set || !e || !draw || !set->streams) return nullptr;
  const uint32_t index = (e->flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF;
  if (index >= Gfx_StreamCount(set)) return nullptr;
  GFX_MODEL_STREAM* stream = set->streams.get() + index;
  uint64_t shift = 0;
  // Stream 0 is the piece's, at the offset its pieces moved by (as the
  // model draw binds it).
  const GFX_MODEL_PIECE* piece =
      set->pieces && draw->piece < set->piece_count ? set->pieces.get() + draw->piece : nullptr;
  if (index == 0 && piece && piece->stream) {
    stream = piece->stream.get();
    shift = static_cast<uint32_t>(piece->current_offset - piece->stored_offset);
  }
  const uint8_t* data = Gfx_LockStreamForRead(stream);
  if (!data || !stream->stride) return nullptr;
  // With lowest vertex 10, five vertices, stride 32 and element offset 12, `first` is 332 and
  // `last` 332 + 4 * 32 + 4 = 464.
  const uint64_t first = shift + uint64_t{draw->primitive.lowest_vertex} * stream->stride + Gfx_FormatByteOffset(e);
  const uint64_t last = first + uint64_t{draw->primitive.vertex_range - 1} * stream->stride + 4;
  const uint64_t size = std::max<uint64_t>(stream->byte_size, uint64_t{stream->stride} * std::max(1u, stream->repeat_count));
  // An empty range is refused here too; its `last` above comes from a wrapped count and has no
  // meaning.
  if (draw->primitive.vertex_range == 0 || last > size) return nullptr;
  if (stride) *stride = stream->stride;
  return data + first;
}

// Gathers positions, vectors and blend data of one draw entry as plain arrays, then has
// Gfx_BuildVectorLines make the lines. Returns the number of line vertices, 0 with an empty list
// when the model cannot show the element. May lock streams, so the caller calls Gfx_UnlockStreams
// afterwards.
uint32_t Gfx_MakeVectorLines(const GFX_LINE_JOB* job, std::vector<GFX_LINE_VERTEX>* lines) {
  using namespace debug_views_local;
  if (lines) lines->clear();
  if (!job || !job->scene || !job->part || !job->buffer_set || !lines) return 0;
  const auto* model = static_cast<const GFX_MODEL*>(job->scene);
  const auto* draw = static_cast<const GFX_MODEL_DRAW*>(job->part);
  const GFX_DATA_FORMAT* position = Gfx_FindVertexElement(model, GFX_USAGE_POSITION, 0);
  const GFX_DATA_FORMAT* shown = Gfx_FindVertexElement(model, job->element, 0);
  const GFX_DATA_FORMAT* second = nullptr;
  if (!position) return 0;
  // A missing normal is rebuilt as tangent x binormal, a missing binormal as normal x tangent. A
  // missing tangent has no substitute.
  if (!shown && job->element == GFX_USAGE_NORMAL) {
    shown = Gfx_FindVertexElement(model, GFX_USAGE_TANGENT, 0);
    second = Gfx_FindVertexElement(model, GFX_USAGE_BINORMAL, 0);
  } else if (!shown && job->element == GFX_USAGE_BINORMAL) {
    shown = Gfx_FindVertexElement(model, GFX_USAGE_NORMAL, 0);
    second = Gfx_FindVertexElement(model, GFX_USAGE_TANGENT, 0);
  }
  // Refuses a half-finished substitute: a model with tangents but neither normals nor binormals
  // would otherwise show its tangents as normals.
  if (!shown || (job->element != GFX_USAGE_TANGENT && !second && shown->usage_hash != job->element)) return 0;
  const uint32_t count = draw->primitive.vertex_range;
  const GFX_MODEL_BUFFER_SET* set = job->buffer_set;
  // Tested up front because ReadElement answers unreachable data with zeros, which would draw
  // lines from the origin.
  if (!Gfx_GetElementData(model, set, position, draw, nullptr) || !Gfx_GetElementData(model, set, shown, draw, nullptr) ||
      (second && !Gfx_GetElementData(model, set, second, draw, nullptr)))
    return 0;
  const std::vector<float> p = ReadElement(model, set, position, draw, count, 1.0f);
  std::vector<float> a = ReadElement(model, set, shown, draw, count, 0.0f);
  for (uint32_t v = 0; v < count; ++v) a[4 * v + 3] = 0.0f;
  // W starts at 1 here because the cross product is multiplied by it.
  const std::vector<float> b = second ? ReadElement(model, set, second, draw, count, 1.0f) : std::vector<float>{};
  // Blend indices and weights as bytes; none: bone 0 at weight 1.
  std::vector<uint8_t> indices, weights;
  const float* palette = job->palette;
  if (palette) {
    const GFX_DATA_FORMAT* bi = Gfx_FindVertexElement(model, GFX_USAGE_BLENDINDICES, 0);
    const GFX_DATA_FORMAT* bw = Gfx_FindVertexElement(model, GFX_USAGE_BLENDWEIGHT, 0);
    if (bi && Gfx_GetElementData(model, set, bi, draw, nullptr)) {
      const std::vector<float> f = ReadElement(model, set, bi, draw, count, 0.0f);
      // Some models store the index already times 3. A stored 12 becomes bone 4, and
      // Gfx_BuildVectorLines multiplies by 3 again for the table.
      const float divide = model->data_state == GFX_MODEL_BLEND_INDICES_TIMES_3 ? 3.0f : 1.0f;
      indices.resize(f.size());
      for (size_t i = 0; i < f.size(); ++i)
        indices[i] = static_cast<uint8_t>(std::clamp(std::lrint(f[i] / divide), 0L, 255L));
    }
    if (bw && Gfx_GetElementData(model, set, bw, draw, nullptr)) {
      const std::vector<float> f = ReadElement(model, set, bw, draw, count, 0.0f);
      // Weights may arrive as 0 to 1 or as 0 to 255. If none exceeds 1 they are scaled to bytes,
      // so 0.5 becomes 128; otherwise they are only rounded.
      const int normalised = f.empty() || *std::max_element(f.begin(), f.end()) <= 1.0f;
      weights.resize(f.size());
      for (size_t i = 0; i < f.size(); ++i)
        weights[i] = static_cast<uint8_t>(std::clamp(std::lrint(normalised ? f[i] * 255.0f : f[i]), 0L, 255L));
    }
  }
  // The row table: fixed, then the entry's bone map; rows past the palette
  // read bone 0.
  uint16_t table[256];
  Gfx_FillBoneRowTable(table, nullptr);
  if (palette && draw->primitive.bone_map)
    Gfx_FillBoneRowTable(table, static_cast<const GFX_BONE_MAP*>(Window_FromOffset(draw->primitive.bone_map)));
  // The job is const, so the identity bone goes into a copy.
  GFX_LINE_JOB local = *job;
  if (!palette) local.palette = kIdentityBone;
  // Ten entries make 30 rows: first row 27 still fits, 30 is sent to 0. With the identity bone
  // there are only 3 rows, so the whole table becomes 0.
  const uint32_t palette_rows = palette ? 3 * job->palette_entries : 3;
  for (uint16_t& row : table)
    if (uint32_t{row} + 3 > palette_rows) row = 0;
  // Points into the vectors above and is valid only until this function returns.
  GFX_VECTOR_SOURCE source{};
  source.positions = reinterpret_cast<const float(*)[4]>(p.data());
  source.shown = reinterpret_cast<const float(*)[4]>(a.data());
  source.second = second ? reinterpret_cast<const float(*)[4]>(b.data()) : nullptr;
  source.indices = indices.empty() ? nullptr : reinterpret_cast<const uint8_t(*)[4]>(indices.data());
  source.weights = weights.empty() ? nullptr : reinterpret_cast<const uint8_t(*)[4]>(weights.data());
  source.count = count;
  // Must be sized before the build, which writes through the bare pointer.
  lines->resize(2 * size_t{count});
  return Gfx_BuildVectorLines(&local, &source, table, lines->data());
}

// Two vertices make one line, hence the halved primitive count. The return value counts the
// vertices built, also when this thread has no device to draw them.
uint32_t Gfx_DrawVectorLines(const GFX_LINE_JOB* job) {
  std::vector<GFX_LINE_VERTEX> lines;
  const uint32_t written = Gfx_MakeVectorLines(job, &lines);
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (device && written)
    device->DrawPrimitiveUP(GFX_DRAW_LINE_LIST, written / 2, lines.data(), sizeof(GFX_LINE_VERTEX));
  return written;
}

// Runs at replay, through the callback RecordLinesPart adds, and draws there and then. Each
// passing entry is drawn once for every view bit that is set.
void Gfx_RecordVectorLines(GFX_REPLAY_CONTEXT*, void* data) {
  using namespace debug_views_local;
  const auto* r = static_cast<const VECTOR_DRAW*>(data);
  if (!r || !r->model) return;
  // The order matches the bits of `views` and the entries of `colours`; the three must change
  // together.
  static constexpr uint32_t kHashes[3] = {GFX_USAGE_NORMAL, GFX_USAGE_TANGENT, GFX_USAGE_BINORMAL};
  const GFX_MODEL_DRAW* draws = r->model->draws.get();
  for (uint32_t i = 0; draws && i < r->draw_count && i < r->model->draw_count; ++i) {
    if (!PassBytes(r)[i]) continue;
    for (uint32_t k = 0; k < 3; ++k) {
      if (!(r->views & (1u << k))) continue;
      const GFX_LINE_JOB job{r->model, &draws[i], r->palette, kHashes[k], r->colours[k], r->length, r->set,
                             r->palette_entries};
      Gfx_DrawVectorLines(&job);
    }
  }
  // Released once after all entries, so the entries and views of a draw share their locks.
  Gfx_UnlockStreams(r->model);
}

namespace debug_views_local {

// The line node's part records the replay's callback with the draw.
void RecordLinesPart(GFX_COMMAND_WRITER*, GFX_PARAMETER_HANDLE, void* argument) {
  Gfx_AddDrawCallback(nullptr, &Gfx_RecordVectorLines, argument);
}

}  // namespace debug_views_local

// Turns off the caller's switches for views the model cannot show, then records the rest. Returns
// 1 when a draw was recorded and 0 otherwise; the switches may already have been changed in both
// cases.
int Gfx_DrawVertexVectors(GFX_MODEL* model, const GFX_VIEW* view, const GFX_SCENE_NODE* nodes, int32_t* normals,
                          int32_t* tangents, int32_t* binormals, const uint32_t* words,
                          const GFX_PALETTE_BLOCK* palette) {
  using namespace debug_views_local;
  auto has = [&](uint32_t hash) { return Gfx_FindVertexElement(model, hash, 0) != nullptr; };
  const int position = model && has(GFX_USAGE_POSITION);
  const int n = has(GFX_USAGE_NORMAL), t = has(GFX_USAGE_TANGENT), b = has(GFX_USAGE_BINORMAL);
  // These conditions mirror the substitutes in Gfx_MakeVectorLines: a normal may come from tangent
  // and binormal, a binormal from normal and tangent.
  if (normals && *normals && !(position && (n || (t && b)))) *normals = 0;
  if (tangents && *tangents && !(position && t)) *tangents = 0;
  if (binormals && *binormals && !(position && (b || (n && t)))) *binormals = 0;
  const uint32_t views = (normals && *normals ? 1u : 0u) | (tangents && *tangents ? 2u : 0u) |
                         (binormals && *binormals ? 4u : 0u);
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_SCENE_NODE* node = Gfx_GetDebugLineNode();
  // A view bit survives only if a position was found, which needs a model, so past this line
  // `model` is not null.
  if (!views || !writer || !node) return 0;
  const uint32_t count = model->draws ? model->draw_count : 0;
  // Frame memory, because the replay reads the record after this function has returned.
  auto* r = static_cast<VECTOR_DRAW*>(Gfx_AllocFrameMemory(static_cast<uint32_t>(sizeof(VECTOR_DRAW)) + count));
  if (!r) return 0;
  const GFX_VECTOR_VIEW_DEFAULTS& d = defaults;
  r->model = model;
  r->set = FrameSet(model, writer);
  r->palette = PaletteRows(palette, &r->palette_entries);
  r->views = views;
  r->length = d.length;
  r->colours[0] = d.normal_colour;
  r->colours[1] = d.tangent_colour;
  r->colours[2] = d.binormal_colour;
  r->draw_count = count;
  uint8_t* passes = PassBytes(r);
  // Decided now, so the replay needs neither the nodes nor the visibility words.
  for (uint32_t i = 0; i < count; ++i) passes[i] = static_cast<uint8_t>(Passes(model->draws.get()[i], nodes, words));
  // The lines are in world space: no texture, no palette, the view's
  // registers.
  if (view) Gfx_SetCurrentView(writer, view);
  Gfx_SetWantedPalette(writer, nullptr);
  Gfx_SetWantedGeometry(writer, Gfx_GetPlainVertexLayout(), nullptr, nullptr);
  if (GFX_VIEW* current = Gfx_GetCurrentView()) Gfx_SetViewConstants(writer, current);
  Gfx_DrawSceneNode(node, &RecordLinesPart, r);
  return 1;
}

// Counts, for the visible draw entries, the used vertices at each stored position and redraws the
// entries with that count in every vertex. Returns 0 when nothing is visible, a needed piece is
// missing or the batch gives no memory.
int32_t Gfx_DrawSharedVertexOverlay(GFX_MODEL* model, const GFX_VIEW* view, const GFX_SCENE_NODE* nodes,
                                    const uint32_t* words) {
  using namespace debug_views_local;
  if (!model || (model->flags & 0x40)) return 0;
  const GFX_DATA_FORMAT* position = Gfx_FindVertexElement(model, GFX_USAGE_POSITION, 0);
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_SCENE_NODE* node = Gfx_GetSharedVertexNode();
  GFX_MODEL_BUFFER_SET* set = FrameSet(model, writer);
  // The key is the position as stored, so its length is the byte size of the stored type.
  const uint32_t key = position ? static_cast<uint32_t>(Gfx_DeclTypeSize(static_cast<int32_t>(position->code))) : 0;
  if (!position || !writer || !node || !set || !key) return 0;
  // Vertices of the position's stream, each draw entry's shifted by the
  // move of its piece; marked used through the index buffer (or the entry's
  // range without one).
  const uint32_t stream_index = (position->flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF;
  GFX_MODEL_STREAM* stream = set->streams && stream_index < Gfx_StreamCount(set) ? set->streams.get() + stream_index : nullptr;
  // The main thread reads the CPU copies only (the device is the GPU
  // thread's): its own or the aliased stream's.
  const GFX_MODEL_STREAM* real = stream;
  if (real && !real->data && Gfx_IsAliasResource(&real->resource)) {
    auto* aliased = static_cast<GFX_GPU_RESOURCE*>(Window_FromOffset(real->resource.tag));
    real = aliased ? reinterpret_cast<const GFX_MODEL_STREAM*>(aliased->owner.get()) : nullptr;
  }
  const uint8_t* data = real && real->stride ? real->data.get() : nullptr;
  if (!data) return 0;
  // Rounded down: a partial vertex at the end of the stream is left out.
  const uint32_t vertex_count = real->byte_size / real->stride;
  const GFX_MODEL_DRAW* draws = model->draws.get();
  const uint32_t draw_count = draws ? model->draw_count : 0;
  const GFX_MODEL_INDEX_BUFFER& ib = model->index_buffer;
  const uint32_t bits = (ib.flags & GFX_INDEX_BITS_MASK) >> GFX_INDEX_BITS_SHIFT;
  const uint8_t* index_data = ib.index_count && ib.data ? ib.data.get() : nullptr;
  auto index_at = [&](uint32_t k) -> uint32_t {
    if (bits == 8) return index_data[k];
    if (bits == 16) {
      uint16_t v;
      std::memcpy(&v, index_data + 2 * size_t{k}, 2);
      // The 16-bit strip cut is widened to the 32-bit one, so the loop below tests a single value.
      return v == 0xFFFFu ? 0xFFFFFFFFu : v;
    }
    uint32_t v;
    std::memcpy(&v, index_data + 4 * size_t{k}, 4);
    return v;
  };
  auto shift_of = [&](const GFX_MODEL_DRAW& d) -> uint32_t {
    const GFX_MODEL_PIECE* piece = stream_index == 0 && set->pieces && d.piece < set->piece_count ? set->pieces.get() + d.piece : nullptr;
    // The move is in bytes and becomes vertices here: 640 bytes at stride 32 shift by 20. Only
    // stream 0 moves with its piece.
    return piece ? static_cast<uint32_t>(piece->current_offset - piece->stored_offset) / real->stride : 0;
  };
  std::vector<uint8_t> used(vertex_count, 0);
  // The vertices of each entry in drawing order, repeated as often as they are indexed, because
  // the overlay is drawn without an index buffer.
  std::vector<std::vector<uint32_t>> corners(draw_count);
  int any = 0;
  for (uint32_t i = 0; i < draw_count; ++i) {
    const GFX_MODEL_DRAW& d = draws[i];
    if (!Passes(d, nodes, words)) continue;
    const uint32_t shift = shift_of(d);
    if (index_data && (bits == 8 || bits == 16 || bits == 32)) {
      // Counted in 64 bits, so first_index plus index_count cannot wrap, and stopped at the end of
      // the index buffer.
      for (uint64_t k = d.primitive.first_index; k < uint64_t{d.primitive.first_index} + d.primitive.index_count && k < ib.index_count; ++k) {
        const uint32_t v = index_at(static_cast<uint32_t>(k));
        if (v == 0xFFFFFFFFu) continue;
        const uint64_t at = uint64_t{v} + static_cast<uint32_t>(d.primitive.base_vertex) + shift;
        if (at >= vertex_count) continue;
        used[at] = 1;
        corners[i].push_back(static_cast<uint32_t>(at));
      }
    } else {
      const uint64_t first = uint64_t{d.primitive.lowest_vertex} + shift;
      const uint64_t last = std::min<uint64_t>(first + d.primitive.vertex_range, vertex_count ? vertex_count - 1 : 0);
      for (uint64_t v = first; v <= last && v < vertex_count; ++v) {
        used[v] = 1;
        corners[i].push_back(static_cast<uint32_t>(v));
      }
    }
    any |= !corners[i].empty();
  }
  // Leaves before the counting, which covers the whole stream.
  if (!any) return 0;
  std::vector<float> counts(vertex_count, 0.0f), positions(4 * size_t{vertex_count}, 0.0f);
  // One pass over the stream for all entries together, so vertices of different visible entries at
  // one position count each other. A corner split into three vertices shows 3 on each.
  Gfx_CountSharedVertices(key, data + Gfx_FormatByteOffset(position), real->stride, counts.data(), 4, vertex_count,
                          used.data());
  GFX_DATA_FORMAT decoded = *position;
  decoded.flags |= GFX_FORMAT_TRANSFORM;
  // Decodes the whole stream, so `positions` and `counts` share the same vertex index.
  Gfx_ReadFormattedElements(&decoded, static_cast<int32_t>(vertex_count), data, positions.data(),
                            static_cast<int32_t>(real->stride), 16);
  // Without a view the current one supplies the size, and without either the overlay is given 0 by
  // 0.
  const GFX_VIEW* sized = view ? view : Gfx_GetCurrentView();
  const float width = sized ? static_cast<float>(sized->device_viewport.width) : 0.0f;
  const float height = sized ? static_cast<float>(sized->device_viewport.height) : 0.0f;
  Gfx_SetSceneFloat4Parameter(node, GFX_OVERLAY_VIEW_SCALE, width * kOverlayScale, height * kOverlayScale, 0, 0);
  if (view) Gfx_SetCurrentView(writer, view);
  if (GFX_VIEW* current = Gfx_GetCurrentView()) Gfx_SetViewConstants(writer, current);
  // The count rides in the plain layout's texture coordinate.
  struct VERTEX {
    float x, y, z;
    uint32_t colour;
    float count, unused;
  };
  for (uint32_t i = 0; i < draw_count; ++i) {
    if (corners[i].empty()) continue;
    const uint32_t n = static_cast<uint32_t>(corners[i].size());
    // Uses the entry's own primitive type, which works because `corners` kept the order of the
    // indices.
    auto* out = reinterpret_cast<VERTEX*>(
        Gfx_BeginPrimitives(draws[i].primitive.type, Gfx_GetPlainVertexLayout(), node, nullptr));
    // Entries finished before this one stay drawn, although the result is 0.
    if (!out) return 0;
    for (uint32_t k = 0; k < n; ++k) {
      const uint32_t v = corners[i][k];
      out[k] = VERTEX{positions[4 * v], positions[4 * v + 1], positions[4 * v + 2], 0xFFFFFFFFu, counts[v], 0.0f};
    }
    Gfx_EndPrimitives(n);
  }
  return 1;
}
