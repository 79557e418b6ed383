/*
 * Fits a model's vertex data to the declaration types the device reads, then sets up its device
 * buffers and later releases them. Preparation converts each buffer set from one saved copy of the
 * element list, writes the converted list back to the layout the sets share, points static streams
 * of later sets at set 0, and then sets up the streams, the layout object and the index buffer.
 * Conversion runs only while the pipeline is running; the resources are set up either way.
 * Dividing the blend indices is a separate in-place step that depends on the model's data state
 * and on the element's current type.
 */
#include "render/model/model_buffers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/memory/heap.h"
#include "engine/memory/system_heap.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/vertex_elements.h"

namespace model_buffers_local {

// The heap and tag the stream copies of render/resource/mesh_buffers.cpp
// use: a converted stream's data is freed with them.
constexpr uint32_t kFileHash = 0x908638f8u;

uint32_t DeclType(const GFX_DATA_FORMAT& e) { return e.code & 0xFF; }
void SetDeclType(GFX_DATA_FORMAT& e, uint32_t type) { e.code = (e.code & ~0xFFu) | type; }
uint32_t Offset(const GFX_DATA_FORMAT& e) { return Gfx_FormatByteOffset(&e); }
void SetOffset(GFX_DATA_FORMAT& e, uint32_t offset) {
  e.flags = (e.flags & ~GFX_FORMAT_OFFSET_MASK) | ((offset << GFX_FORMAT_OFFSET_SHIFT) & GFX_FORMAT_OFFSET_MASK);
}
uint32_t Stream(const GFX_DATA_FORMAT& e) { return (e.flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF; }
// Offset of an element that waits for a new place. It is stored and compared through the offset
// bits, so no real element may sit at this offset.
constexpr uint32_t kUnplaced = 0x1FF;

// A stream already replaced by a private copy fails this test, so its data is not rewritten a
// second time.
int Rewritable(const GFX_MODEL_STREAM& s) {
  return (s.flags & GFX_STREAM_HAS_DATA) && !(s.flags & GFX_STREAM_PRIVATE) && s.data && s.byte_size > 0;
}
void Scale(float* v, float by) {
  for (int k = 0; k < 4; ++k) v[k] *= by;
}

// Steps 1-5 for one set, from the elements as stored (`original`) into
// `out` (same count).
void ConvertSet(GFX_MODEL_BUFFER_SET* set, const std::vector<GFX_DATA_FORMAT>& original,
                std::vector<GFX_DATA_FORMAT>& out) {
  // The copy leaves `original` untouched: its old types and offsets are needed later to read the
  // old data.
  out = original;
  GFX_MODEL_STREAM* streams = set->streams.get();
  const uint32_t stream_count = streams ? Gfx_StreamCount(set) : 0;
  int marked = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    GFX_DATA_FORMAT& e = out[i];
    const uint32_t type = DeclType(e);
    // Types 0 to 4 need no conversion, and 6 and 7 have no capability bit, so they count as
    // readable and are skipped too.
    if ((e.flags & 7) != 1 || type < 5 || type > 16 || Gfx_DeviceReadsDeclType(static_cast<int32_t>(type))) continue;
    const uint32_t si = Stream(e);
    GFX_MODEL_STREAM* s = si < stream_count ? &streams[si] : nullptr;
    const int normalised = (e.flags & GFX_ELEMENT_NORMALISED) != 0;
    if (normalised && (type == GFX_DECLTYPE_SHORT2N || type == GFX_DECLTYPE_SHORT4N)) {
      // The bytes stay as they are and the scale moves into the multipliers: a stored 32767 is now
      // read as 32767 and decoded by 1/32767 to 1.0.
      SetDeclType(e, type == GFX_DECLTYPE_SHORT2N ? GFX_DECLTYPE_SHORT2 : GFX_DECLTYPE_SHORT4);
      Scale(e.decode_multiplier, 1.0f / 32767.0f);
      Scale(e.encode_multiplier, 32767.0f);
    } else if (type == GFX_DECLTYPE_UBYTE4N && normalised && Gfx_DeviceReadsDeclType(GFX_DECLTYPE_UBYTE4)) {
      SetDeclType(e, GFX_DECLTYPE_UBYTE4);
      Scale(e.decode_multiplier, 1.0f / 255.0f);
      Scale(e.encode_multiplier, 255.0f);
    } else if (type == GFX_DECLTYPE_UBYTE4N) {
      // The size passed starts at the element; an offset at or past the end gives 0, so nothing is
      // swapped.
      if (s && s->data && s->stride)
        Gfx_SwapColourBytes(s->data.get() + Offset(e), s->byte_size > Offset(e) ? s->byte_size - Offset(e) : 0, s->stride);
      SetDeclType(e, GFX_DECLTYPE_D3DCOLOR);
    } else if (s && Rewritable(*s)) {
      uint32_t to = type;
      switch (type) {
        case GFX_DECLTYPE_UBYTE4: case GFX_DECLTYPE_UDEC3: to = GFX_DECLTYPE_SHORT4; break;
        case GFX_DECLTYPE_SHORT2N: case GFX_DECLTYPE_USHORT2N: case GFX_DECLTYPE_FLOAT16_2: to = GFX_DECLTYPE_FLOAT2; break;
        case GFX_DECLTYPE_SHORT4N: case GFX_DECLTYPE_USHORT4N: case GFX_DECLTYPE_FLOAT16_4: to = GFX_DECLTYPE_FLOAT4; break;
        // Both choices keep the sign and the fraction; SHORT4N takes 8 bytes a vertex, FLOAT3
        // takes 12.
        case GFX_DECLTYPE_DEC3N:
          to = Gfx_DeviceReadsDeclType(GFX_DECLTYPE_SHORT4N) ? GFX_DECLTYPE_SHORT4N : GFX_DECLTYPE_FLOAT3;
          break;
        default: break;
      }
      SetDeclType(e, to);
      // The new type may be larger than the old one, so its place is chosen only after all
      // elements have been retyped.
      SetOffset(e, kUnplaced);
      marked = 1;
    } else {
      // This data is not rewritten, so each replacement has the same byte size as the old type and
      // the offsets and stride stay valid. Types not listed stay unchanged.
      switch (type) {
        case GFX_DECLTYPE_UBYTE4:
          SetDeclType(e, Gfx_DeviceReadsDeclType(GFX_DECLTYPE_UBYTE4N) ? GFX_DECLTYPE_UBYTE4N : GFX_DECLTYPE_D3DCOLOR);
          break;
        case GFX_DECLTYPE_SHORT2N: case GFX_DECLTYPE_USHORT2N: SetDeclType(e, GFX_DECLTYPE_SHORT2); break;
        case GFX_DECLTYPE_SHORT4N: case GFX_DECLTYPE_USHORT4N: SetDeclType(e, GFX_DECLTYPE_SHORT4); break;
        default: break;
      }
    }
  }
  if (!marked) return;
  uint32_t widest = 4;
  for (uint32_t k = 0; k < stream_count; ++k) widest = std::max(widest, streams[k].stride);
  for (uint32_t k = 0; k < stream_count; ++k) {
    GFX_MODEL_STREAM& s = streams[k];
    // The stride is a divisor below, so a stream with stride 0 is left out.
    if (!Rewritable(s) || !s.stride) continue;
    std::vector<size_t> mine;
    for (size_t i = 0; i < out.size(); ++i)
      if ((out[i].flags & 7) == 1 && Stream(out[i]) == k && Offset(out[i]) == kUnplaced) mine.push_back(i);
    if (mine.empty()) continue;
    // The byte map: placed elements take their bytes; the marked ones go
    // largest first into the smallest gap that fits.
    std::vector<uint8_t> taken(4u * widest, 0);
    for (const GFX_DATA_FORMAT& e : out)
      if ((e.flags & 7) == 1 && Stream(e) == k && Offset(e) != kUnplaced)
        for (uint32_t b = Offset(e); b < Offset(e) + Gfx_DeclTypeSize(DeclType(e)) && b < taken.size(); ++b) taken[b] = 1;
    // Equal sizes keep their element order. One layout serves every set, so sets with the same
    // strides must arrive at the same offsets.
    std::stable_sort(mine.begin(), mine.end(), [&](size_t a, size_t b) {
      return Gfx_DeclTypeSize(DeclType(out[a])) > Gfx_DeclTypeSize(DeclType(out[b]));
    });
    for (size_t i : mine) {
      const uint32_t need = static_cast<uint32_t>(Gfx_DeclTypeSize(DeclType(out[i])));
      uint32_t best = kUnplaced, best_size = ~0u;
      // Walks the free runs. With bytes 0-23 in use except 12-15, an 8-byte SHORT4 does not fit
      // the 4-byte gap and goes to 24, which makes the stride 32.
      for (uint32_t b = 0; b < taken.size();) {
        if (taken[b]) {
          ++b;
          continue;
        }
        uint32_t e = b;
        while (e < taken.size() && !taken[e]) ++e;
        // The strict comparison keeps the lowest of equally small gaps.
        if (e - b >= need && e - b < best_size) {
          best = b;
          best_size = e - b;
        }
        b = e;
      }
      if (best == kUnplaced) continue;  // the map is four strides wide: never
      SetOffset(out[i], best);
      std::fill(taken.begin() + best, taken.begin() + best + need, 1);
    }
    // The new stride ends at the last placed element, without tail padding, so it can also come
    // out smaller than the old one.
    uint32_t stride = 0;
    for (const GFX_DATA_FORMAT& e : out)
      if ((e.flags & 7) == 1 && Stream(e) == k && Offset(e) != kUnplaced)
        stride = std::max<uint32_t>(stride, Offset(e) + Gfx_DeclTypeSize(DeclType(e)));
    const uint32_t vertices = s.byte_size / s.stride;
    // The 64-bit product lets the check below catch a size that does not fit the 32-bit byte_size.
    const uint64_t bytes = uint64_t{vertices} * stride;
    KZSYSTEMHEAP* heap = Util_GetSystemHeap();
    uint8_t* data = heap && bytes && bytes <= 0xFFFFFFFFu
                        ? static_cast<uint8_t*>(heap->Alloc(static_cast<uint32_t>(bytes), 16, KZHEAP_PLACEMENT_DEFAULT, kFileHash, 354))
                        : nullptr;
    if (!data) continue;
    std::memset(data, 0, static_cast<size_t>(bytes));
    const uint8_t* from = s.data.get();
    const uint32_t keep = std::min(s.stride, stride);
    // Elements that were not marked keep their offsets, so a raw copy moves them. It must come
    // before the conversion, which overwrites the stale bytes of the marked elements.
    for (uint32_t v = 0; v < vertices; ++v) std::memcpy(data + uint64_t{v} * stride, from + uint64_t{v} * s.stride, keep);
    std::vector<float> values(4u * vertices);
    // Each marked element passes through four floats a vertex: read from the old data with its old
    // type, offset and stride, written to the copy with the new ones.
    for (size_t i : mine) {
      const GFX_DATA_FORMAT& was = original[i];
      Gfx_ReadVertexElements(static_cast<int32_t>(DeclType(was)), static_cast<int32_t>(vertices), from + Offset(was),
                             values.data(), static_cast<int32_t>(s.stride), 16);
      Gfx_WriteVertexElements(static_cast<int32_t>(DeclType(out[i])), static_cast<int32_t>(vertices), values.data(),
                              data + Offset(out[i]), 16, static_cast<int32_t>(stride));
    }
    // The pieces of the stream keep their vertices: their byte offsets
    // and sizes follow the stride.
    GFX_MODEL_PIECE* pieces = set->pieces.get();
    for (uint32_t p = 0; pieces && p < set->piece_count; ++p)
      if (pieces[p].stream.get() == &s) {
        // Dividing by the old stride gives a vertex number: offset 240 at stride 24 is vertex 10,
        // which is 320 at stride 32. This must run before s.stride changes below.
        pieces[p].byte_size = pieces[p].byte_size / s.stride * stride;
        pieces[p].current_offset = pieces[p].current_offset / s.stride * stride;
        pieces[p].stored_offset = pieces[p].stored_offset / s.stride * stride;
      }
    s.data = data;
    // Marks the data as the stream's own copy, no longer the package's block.
    s.flags |= GFX_STREAM_PRIVATE;
    s.byte_size = static_cast<uint32_t>(bytes);
    s.stride = stride;
    if (s.resource.state == GFX_GPU_EMPTY) Gfx_InitGpuResourceType4(&s.resource, &s);
  }
}

std::vector<GFX_DATA_FORMAT> Elements(const GFX_VERTEX_LAYOUT* layout) {
  const GFX_DATA_FORMAT* e = layout->elements.get();
  return e ? std::vector<GFX_DATA_FORMAT>(e, e + layout->element_count) : std::vector<GFX_DATA_FORMAT>{};
}
// The list must have as many elements as the layout, since it is copied over the stored array.
// Clearing the device object means that the declaration must be created again from the new types
// and offsets.
void Store(GFX_VERTEX_LAYOUT* layout, const std::vector<GFX_DATA_FORMAT>& elements) {
  if (GFX_DATA_FORMAT* e = layout->elements.get()) std::copy(elements.begin(), elements.end(), e);
  layout->device_object = 0;
}

}  // namespace model_buffers_local

// Returns 1 for types without a capability bit and 0 for a type outside 0 to 16.
int32_t Gfx_DeviceReadsDeclType(int32_t type) {
  static constexpr uint32_t kBits[17] = {0, 0, 0, 0, 0, 1, 0, 0, 2, 4, 8, 16, 32, 64, 128, 256, 512};
  if (type < 0 || type > 16) return 0;
  const uint32_t bit = kBits[type];
  return !bit || (Gfx_GetModuleData()->caps.decl_types & bit) ? 1 : 0;
}

// The first match wins. The usage index fills the top bits of the flags, so the shift needs no
// mask.
GFX_VERTEX_ELEMENT* Gfx_FindVertexElement(const GFX_MODEL* model, uint32_t usage_hash, uint32_t usage_index) {
  GFX_DATA_FORMAT* e = model ? model->vertex_layout.elements.get() : nullptr;
  for (uint32_t i = 0; e && i < model->vertex_layout.element_count; ++i)
    if (e[i].usage_hash == usage_hash && (e[i].flags >> GFX_FORMAT_USAGE_INDEX_SHIFT) == usage_index) return &e[i];
  return nullptr;
}

// Kind 5 carries its format directly in the low 16 bits of the code; other kinds go through the
// table. A normalised type shares the format of its plain one (5 and 8 both give 8), and an
// unknown type gets 33, as type 0 does.
uint32_t Gfx_GetElementFormat(const GFX_DATA_FORMAT* element) {
  static constexpr uint32_t kByType[17] = {33, 34, 35, 36, 3, 8, 18, 20, 8, 18, 20, 14, 16, 47, 48, 30, 32};
  if (!element) return 33;
  if ((element->flags & 7) == 5) return element->code & 0xFFFF;
  const uint32_t type = element->code & 0xFF;
  return type < 17 ? kByType[type] : 33;
}

void Gfx_SwapColourBytes(uint8_t* data, uint32_t byte_size, uint32_t stride) {
  if (!data || stride == 0) return;
  for (uint64_t at = 0; at + 4 <= byte_size; at += stride) {
    uint8_t* b = data + at;
    // Exchanges bytes 0 and 2: 10 20 30 40 (hex) becomes the word 40102030, stored little-endian
    // as 30 20 10 40.
    const uint32_t word = uint32_t{b[3]} << 24 | uint32_t{b[0]} << 16 | uint32_t{b[1]} << 8 | b[2];
    std::memcpy(b, &word, 4);
  }
}

// Handles a single set and overwrites the layout, so a second set passed with the same layout
// would start from elements already converted.
void Gfx_ConvertVertexLayout(GFX_MODEL_BUFFER_SET* set, GFX_VERTEX_LAYOUT* layout) {
  namespace L = model_buffers_local;
  if (!set || !layout) return;
  if (Gfx_IsPipelineRunning() > 0) {
    std::vector<GFX_DATA_FORMAT> converted;
    L::ConvertSet(set, L::Elements(layout), converted);
    L::Store(layout, converted);
  }
  Gfx_InitStreamResources(set);
}

void Gfx_PrepareModelBuffers(GFX_MODEL* model) {
  namespace L = model_buffers_local;
  if (!model) return;
  GFX_MODEL_BUFFER_SET* sets = model->buffer_sets.get();
  const uint32_t set_count = sets ? model->buffer_set_count : 0;
  GFX_MODEL_STREAM* first = set_count ? sets[0].streams.get() : nullptr;
  // Every set converts from the layout as stored; the converted layout is
  // kept once all are done.
  const std::vector<GFX_DATA_FORMAT> stored = L::Elements(&model->vertex_layout);
  std::vector<GFX_DATA_FORMAT> converted = stored;
  // Each pass overwrites `converted`, so the last set's result is the one stored; the sets have to
  // agree on types and offsets.
  for (uint32_t s = 0; s < set_count && Gfx_IsPipelineRunning() > 0; ++s) L::ConvertSet(&sets[s], stored, converted);
  if (Gfx_IsPipelineRunning() > 0 && !stored.empty()) L::Store(&model->vertex_layout, converted);
  // Static streams of the later sets draw from the first set's buffer (its
  // stride and size as converted).
  for (uint32_t s = 1; first && s < set_count; ++s) {
    GFX_MODEL_STREAM* streams = sets[s].streams.get();
    for (uint32_t k = 0; streams && k < Gfx_StreamCount(&sets[s]); ++k) {
      GFX_MODEL_STREAM& st = streams[k];
      if (!(st.flags & GFX_STREAM_STATIC)) continue;
      // Stream k is paired with stream k of set 0, so set 0 needs at least as many streams as the
      // highest static one.
      st.stride = first[k].stride;
      st.byte_size = first[k].byte_size;
      // The first set's resource has to be set up before another can alias it.
      if (first[k].resource.state == GFX_GPU_EMPTY) Gfx_InitGpuResourceType4(&first[k].resource, &first[k]);
      Gfx_AliasStreamResource(&st.resource, &st, &first[k].resource);
    }
  }
  for (uint32_t s = 0; s < set_count; ++s) Gfx_InitStreamResources(&sets[s]);
  // Comes after the converted elements are stored, because storing them clears the device object.
  if (model->vertex_layout.element_count && model->vertex_layout.elements)
    Gfx_CreateVertexLayoutObject(&model->vertex_layout);
  Gfx_InitIndexResource(&model->index_buffer);
}

// Turns indices stored times 3 back into plain ones: 6 becomes 2. It acts only while the element
// has format 8; once widened to SHORT4 (format 20), it returns with the state unchanged.
void Gfx_DivideBlendIndices(GFX_MODEL* model) {
  if (!model || model->data_state != GFX_MODEL_BLEND_INDICES_TIMES_3) return;
  const GFX_DATA_FORMAT* e = Gfx_FindVertexElement(model, GFX_USAGE_BLENDINDICES, 0);
  if (!e || (e->flags & 7) != 1 || Gfx_GetElementFormat(e) != 8 || !model->buffer_set_count || !model->buffer_sets) return;
  const GFX_MODEL_BUFFER_SET& set = model->buffer_sets.get()[0];
  const uint32_t si = (e->flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF;
  if (si >= Gfx_StreamCount(&set) || !set.streams) return;
  GFX_MODEL_STREAM& s = set.streams.get()[si];
  if (!s.data || !s.byte_size || !s.stride || s.repeat_count != 1 || (s.flags & GFX_STREAM_REPEAT_BLOCK)) return;
  // Set only after all checks have passed, so a refused model keeps its state; the new value stops
  // a second call from dividing again.
  model->data_state = GFX_MODEL_BLEND_INDICES_DIVIDED;
  const uint32_t offset = Gfx_FormatByteOffset(e);
  for (uint64_t at = offset; at + 4 <= s.byte_size; at += s.stride)
    for (int k = 0; k < 4; ++k) s.data.get()[at + k] = static_cast<uint8_t>(s.data.get()[at + k] / 3);
}

void Gfx_ReleaseModelBuffers(GFX_MODEL* model) {
  if (!model) return;
  // A clone that does not own its buffer sets uses its source's, so their streams must outlive it
  // and are not released here.
  const int shares_sets = (model->flags & GFX_MODEL_CLONE) && !(model->flags & GFX_MODEL_OWNS_BUFFER_SETS);
  GFX_MODEL_BUFFER_SET* sets = model->buffer_sets.get();
  for (uint32_t s = 0; !shares_sets && sets && s < model->buffer_set_count; ++s) {
    // A clone's own data lives in its caller's memory: only the device
    // objects go.
    GFX_MODEL_STREAM* streams = sets[s].streams.get();
    if ((model->flags & GFX_MODEL_CLONE) && streams)
      for (uint32_t k = 0; k < Gfx_StreamCount(&sets[s]); ++k) streams[k].flags &= ~GFX_STREAM_PRIVATE;
    Gfx_ReleaseStreamResources(&sets[s]);
  }
  // The index record is part of the model itself, so it is released even when the sets are shared;
  // clearing the flag first keeps a clone's index data from being treated as its own.
  if (model->flags & GFX_MODEL_CLONE) model->index_buffer.flags &= ~GFX_INDEX_PRIVATE;
  Gfx_ReleaseIndexResource(&model->index_buffer);
}
