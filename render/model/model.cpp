/*
 * Turns a stored model into a live one in place, and back again. Gfx_BindModel has CheckModel walk
 * the whole stored form without changing it; only then does Fix replace self-relative references
 * with window offsets, after which the buffers are prepared and the model joins the live list.
 * Gfx_UnbindModel walks the same references in the other direction. The live list is a circle
 * around a sentinel, guarded by a lock, and exists between Gfx_InitModels and the last
 * Gfx_ReleaseModels. Clones and twins borrow arrays from another bound model by copying its window
 * offsets, so the lender has to outlive the borrower.
 */
#include "render/model/model.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/debug/timeline.h"
#include "engine/resource/resource_handler.h"
#include "engine/thread/thread.h"
#include "engine/time/timer.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/frame/frame_timing.h"
#include "render/model/model_buffers.h"
#include "render/model/model_morph.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/vertex_elements.h"
#include "render/scene/scene_data.h"
#include "render/scene/scene_records.h"

// A bound model stores GFX_MODEL_OPS_HANDLE rather than the address of this table; Gfx_GetModelOps
// turns the handle back into a pointer.
const GFX_MODEL_OPERATIONS GFX_MODEL_OPS = {Gfx_SetModelMorphWeights, Gfx_ScheduleMorphWeights};

namespace model_local {

// Reaches a reference by its byte offset in the stored record, so the header's references can be
// checked, fixed and undone from plain lists of offsets. The offset must be that of a 32-bit word.
uint32_t* Field(void* record, size_t offset) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(record) + offset);
}
const uint32_t* Field(const void* record, size_t offset) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(record) + offset);
}
// Follows a reference that is still in its stored, self-relative form. It fits only the time
// before Fix runs: afterwards the same field holds a window offset and has to be read through
// get().
template <typename T>
T* Target(const void* field) {
  const uint32_t v = *static_cast<const uint32_t*>(field);
  return reinterpret_cast<T*>(Util_SelfRelativeTarget(field, v));
}

// Each parent must be -1 or a lower index, so joint 0 can only be a root. Parents {-1, 0, 1} pass;
// {-1, 2, 0} fail because joint 1 names a later joint. Gfx_BuildJointWorldMatrices relies on this
// to finish in one forward pass. A count of zero passes and leaves the pointer untouched, so null
// is fine then.
int ParentsFirst(const GFX_MODEL_JOINT* joints, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    if (joints[i].parent < -1 || joints[i].parent >= static_cast<int32_t>(i)) return 0;
  return 1;
}

// Element bytes as the model code reads them: the declaration type's size,
// or for an element of kind 5 the size of the formats it knows; 0 for none.
uint32_t ElementBytes(const GFX_DATA_FORMAT* e) {
  // A result of 0 makes CheckModel reject an element that reads from a stream, so a format added
  // here also becomes acceptable to binding.
  if ((e->flags & 7) != 5) return static_cast<uint32_t>(Gfx_DeclTypeSize(static_cast<int32_t>(e->code & 0xFF)));
  switch (e->code & 0xFFFF) {
    case 3: case 8: case 18: case 48: return 4;
    case 19: case 20: case 34: return 8;
    case 35: return 12;
    case 36: return 16;
    default: return 0;
  }
}

// Formats come in three groups of four: 0-3 use one byte a component, 4-7 two and 8-11 four, with
// format % 4 + 1 components. Format 6 is therefore 2 * 3 = 6 bytes a delta. CheckModel rejects
// formats above 11 before calling this.
uint32_t DeltaBytes(uint32_t format) { return (format < 4 ? 1u : format < 8 ? 2u : 4u) * (format % 4 + 1); }

// Everything Gfx_BindModel checks before it writes: where each reference
// lands, and that what binding writes overlaps neither another written
// range nor anything it read to decide (texts, influences, deltas).
struct CHECK {
  const uint8_t* data;
  uint32_t size;
  GFX_MODEL_RESOLVER resolver;
  void* context;
  // Sticky: once cleared, the reference helpers below do nothing more, so a caller can make
  // several calls in a row and test the outcome once.
  int ok = 1;
  // Ranges in `read` may overlap one another, since sharing data that is only read does no harm; a
  // range in `written` may overlap nothing in either list.
  std::vector<GFX_DATA_RANGE> written, read;

  // The target of a stored field with `bytes` behind it; null for none or
  // a failure (ok cleared).
  uint8_t* Ref(const uint32_t* field, uint64_t bytes, uint32_t alignment, std::vector<GFX_DATA_RANGE>* into) {
    if (!ok) return nullptr;
    // The recorded range is cut to the bytes asked for. Passing a null list checks where the
    // reference lands without claiming its bytes, which suits targets whose size is not known here
    // or which are recorded later.
    GFX_DATA_RANGE r;
    if (!Gfx_CheckStoredReference(field, data, size, bytes, alignment, &r)) {
      ok = 0;
      return nullptr;
    }
    if (into && r.begin) into->push_back(GFX_DATA_RANGE{r.begin, r.begin + bytes});
    return const_cast<uint8_t*>(r.begin);
  }
  // A reference that must name something when count is positive.
  uint8_t* Need(const uint32_t* field, uint64_t count, uint64_t each, uint32_t alignment,
                std::vector<GFX_DATA_RANGE>* into) {
    // The product is formed in 64 bits, so a huge stored count cannot wrap round to a small size.
    // With a count of zero a null reference is accepted, but one that is present still has to land
    // inside the data.
    uint8_t* p = Ref(field, count * each, alignment, into);
    if (count && !p) ok = 0;
    return p;
  }
  void Text(const uint32_t* field) {
    if (!ok) return;
    GFX_DATA_RANGE r;
    if (!Gfx_CheckStoredWideText(field, data, size, &r)) ok = 0;
    else if (r.begin) read.push_back(r);
  }
  // Stream or index data: resolved from the GPU data block or inside the
  // package.
  uint8_t* Data(const uint32_t* field, int resolved, uint32_t bytes, int write, uint32_t alignment = 1) {
    if (!ok) return nullptr;
    if (!resolved) return Ref(field, bytes, alignment, write ? &written : &read);
    // The stored word is the resolver's argument plus one, which leaves zero free to mean no data.
    // That case returns null without clearing ok, and the caller decides whether missing data is
    // allowed.
    if (!*field) return nullptr;
    uint8_t* p = resolver ? resolver(*field - 1, context, bytes) : nullptr;
    // The address must lie in the window because Fix will store it as a window offset. An empty
    // block is tested as one byte so that its address still has to be inside.
    if (!p || !Window_Contains(p, bytes ? bytes : 1) || reinterpret_cast<uintptr_t>(p) % alignment) ok = 0;
    return p;
  }
  int Disjoint() {
    auto by_begin = [](const GFX_DATA_RANGE& a, const GFX_DATA_RANGE& b) { return a.begin < b.begin; };
    // After sorting by start, comparing each range with the one before it is enough to find two
    // writes that overlap.
    std::sort(written.begin(), written.end(), by_begin);
    for (size_t i = 1; i < written.size(); ++i)
      if (written[i].begin < written[i - 1].end) return 0;
    for (const GFX_DATA_RANGE& r : read) {
      // The written ranges are sorted and disjoint by now, so a read range can only run into the
      // first one starting after it or the last one starting at or before it; these two tests
      // cover both.
      auto at = std::upper_bound(written.begin(), written.end(), r, by_begin);
      if (at != written.end() && Gfx_RangesOverlap(*at, r)) return 0;
      if (at != written.begin() && Gfx_RangesOverlap(*(at - 1), r)) return 0;
    }
    return 1;
  }
};

template <typename T>
uint32_t IndexAt(const uint8_t* indices, uint32_t i) {
  T v;
  std::memcpy(&v, indices + i * sizeof(T), sizeof(T));
  return v;
}

// Returns 1 when the stored model can be fixed without any further test. Arrays are located before
// their elements are read, and elements before whatever they refer to, so each step depends on the
// ones above it. Fix repeats none of this: a new reference fixed there needs its check here.
int CheckModel(CHECK& c, GFX_MODEL* m) {
  namespace L = model_local;
  // The header is rewritten by binding too, so none of the arrays may lie over it.
  c.written.push_back(GFX_DATA_RANGE{reinterpret_cast<uint8_t*>(m), reinterpret_cast<uint8_t*>(m) + sizeof(GFX_MODEL)});
  c.Text(L::Field(m, 0));  // the name scene parts choose the model by
  // Only the landing place is tested, with no bytes behind it and no range recorded, as the size
  // of the target is not known here.
  c.Ref(L::Field(m, 112), 0, 1, nullptr);
  auto* groups = reinterpret_cast<GFX_MODEL_GROUP*>(c.Need(L::Field(m, 92), m->group_count, 16, 4, &c.written));
  auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(c.Need(L::Field(m, 100), m->joint_count, 48, 4, &c.written));
  auto* extras = reinterpret_cast<GFX_MODEL_EXTRA_JOINT*>(c.Need(L::Field(m, 44), m->extra_joint_count, 8, 4, &c.written));
  auto* morphs = reinterpret_cast<GFX_MODEL_MORPH*>(c.Need(L::Field(m, 108), m->morph_count, 16, 4, &c.written));
  auto* sides = reinterpret_cast<uint32_t*>(c.Need(L::Field(m, 120), m->side_record_count, 8, 4, &c.written));
  auto* draws = reinterpret_cast<GFX_MODEL_DRAW*>(c.Need(L::Field(m, 128), m->draw_count, 64, 4, &c.written));
  auto* sets = reinterpret_cast<GFX_MODEL_BUFFER_SET*>(c.Need(L::Field(m, 136), m->buffer_set_count, 32, 4, &c.written));
  auto* elements = reinterpret_cast<GFX_DATA_FORMAT*>(
      c.Need(L::Field(m, 156), m->vertex_layout.element_count, 64, 4, &c.written));
  // The loops below read the elements of these arrays, so all of the references must have held up
  // before going on.
  if (!c.ok) return 0;
  // A stored layout must not carry a device object yet. The accumulator limit equals 65536 slots
  // of 16 bytes, the slot size used for the corners further down.
  if (m->vertex_layout.device_object || m->normal_accumulator_bytes > 16u * 65536u) return 0;
  for (uint32_t i = 0; i < m->group_count; ++i) c.Text(L::Field(&groups[i], 4));
  for (uint32_t i = 0; i < m->joint_count; ++i) c.Text(L::Field(&joints[i], 32));
  if (!ParentsFirst(joints, joints ? m->joint_count : 0)) return 0;
  // The bound for bone map entries: they may name the model's joints and its extra joints.
  const uint32_t palette_entries = m->joint_count + m->extra_joint_count;
  for (uint32_t i = 0; i < m->extra_joint_count && c.ok; ++i) {
    // An extra joint blends at least two joints, and its influences may name only ordinary joints,
    // not other extra joints.
    if (extras[i].influence_count < 2) return 0;
    auto* inf = reinterpret_cast<const GFX_MODEL_INFLUENCE*>(
        c.Need(L::Field(&extras[i], 4), extras[i].influence_count, 8, 4, &c.read));
    for (uint32_t k = 0; inf && k < extras[i].influence_count; ++k)
      if (inf[k].joint >= m->joint_count) return 0;
  }
  for (uint32_t i = 0; i < m->side_record_count; ++i) c.Ref(&sides[2 * i + 1], 0, 1, nullptr);
  // The number of visibility words the groups span: the highest word index plus one. Groups with
  // word indices 0, 0 and 2 give 3.
  uint32_t word_count = 0;
  for (uint32_t i = 0; groups && i < m->group_count; ++i) word_count = std::max<uint32_t>(word_count, groups[i].word_index + 1u);

  // Buffer sets: equal stream and piece counts, later static streams as
  // wide as the first set's.
  const uint32_t set_count = sets ? m->buffer_set_count : 0;
  // Draw entries and morph blocks name streams and pieces by index for all sets at once, so each
  // set has to match the first set's counts.
  const uint32_t stream_count = set_count ? Gfx_StreamCount(&sets[0]) : 0;
  const uint32_t piece_count = set_count ? sets[0].piece_count : 0;
  std::vector<GFX_MODEL_STREAM*> streams(set_count);
  std::vector<GFX_MODEL_PIECE*> pieces(set_count);
  for (uint32_t s = 0; s < set_count && c.ok; ++s) {
    GFX_MODEL_BUFFER_SET& set = sets[s];
    if (Gfx_StreamCount(&set) != stream_count || set.piece_count != piece_count) return 0;
    c.Need(L::Field(&set, 4), m->morph_count, 4, 4, &c.written);
    streams[s] = reinterpret_cast<GFX_MODEL_STREAM*>(c.Need(L::Field(&set, 20), stream_count, 72, 8, &c.written));
    pieces[s] = reinterpret_cast<GFX_MODEL_PIECE*>(c.Need(L::Field(&set, 28), piece_count, 32, 4, &c.written));
    if (!c.ok) return 0;
    for (uint32_t k = 0; k < stream_count; ++k) {
      GFX_MODEL_STREAM& st = streams[s][k];
      // GPU state and the private and alias flags belong to a live model; finding them in stored
      // data means it is not in its unbound form.
      if (st.resource.state != GFX_GPU_EMPTY || (st.flags & (GFX_STREAM_PRIVATE | GFX_STREAM_ALIAS))) return 0;
      // A stream holds whole vertices: 3200 bytes at a stride of 32 is fine, 3210 is not. An empty
      // stream may have any stride.
      if (st.byte_size && (!st.stride || st.byte_size % st.stride)) return 0;
      const int later_static = s > 0 && (st.flags & GFX_STREAM_STATIC);
      if (later_static && (st.stride != streams[0][k].stride || st.byte_size != streams[0][k].byte_size)) return 0;
      // Morphs and normal rebuilds write vertex data in place, static
      // streams' too: no stream's data may overlap another written range.
      const uint8_t* d = c.Data(L::Field(&st, 16), (st.flags & GFX_STREAM_HAS_DATA) != 0, st.byte_size, 1);
      // A static stream of a later set may come without data of its own, having just matched the
      // first set's stride and size. Any other stream with a size must have data.
      if (!c.ok || (st.byte_size && !d && !later_static)) return 0;
    }
  }
  // Pieces: inside their streams, with lists or stencils inside the data.
  for (uint32_t s = 0; s < set_count && c.ok; ++s) {
    uint64_t stencil_bytes = 0;
    for (uint32_t p = 0; p < piece_count && c.ok; ++p) {
      GFX_MODEL_PIECE& pc = pieces[s][p];
      const GFX_MODEL_STREAM* st = L::Target<GFX_MODEL_STREAM>(L::Field(&pc, 24));
      const uint32_t vertices = Gfx_PieceVertexCount(&pc);
      // The reference must hit the start of a record in this same set's stream array, hence both
      // the bounds and the remainder by the 72-byte record size.
      if (!st || st < streams[s] || st >= streams[s] + stream_count ||
          (reinterpret_cast<const uint8_t*>(st) - reinterpret_cast<const uint8_t*>(streams[s])) % 72)
        return 0;
      // A piece starts on a whole vertex, covers exactly its vertices and stays inside its stream.
      // With 100 vertices at a stride of 32 its size must be 3200 and its offset a multiple of 32.
      // The offsets must agree and the run-time flags be clear, which is the state Gfx_UnbindModel
      // restores.
      if (pc.current_offset != pc.stored_offset || uint64_t{vertices} * st->stride != pc.byte_size ||
          (st->stride && pc.stored_offset % st->stride) || uint64_t{pc.stored_offset} + pc.byte_size > st->byte_size ||
          (pc.flags & (GFX_PIECE_MORPHED | GFX_PIECE_USED)))
        return 0;
      // A stencil takes 20 bytes a vertex; the sum over the set's pieces is compared with the last
      // stream below.
      stencil_bytes += uint64_t{vertices} * 20;
      if (!(m->flags & GFX_MODEL_STENCILS)) {
        // FixPieces fills the list up to a multiple of four triangles, so the room for that must
        // already be there: 5 triangles need space for 8, or 96 bytes. Only the corners of the
        // stored triangles are checked, as the rest get overwritten.
        const uint32_t padded = (pc.triangle_count + 3u) & ~3u;
        auto* corners = reinterpret_cast<const GFX_MODEL_CORNER*>(c.Need(&pc.triangles, padded, 12, 2, &c.written));
        for (uint32_t t = 0; corners && t < 3u * pc.triangle_count; ++t)
          if (corners[t].vertex >= vertices ||
              (m->normal_accumulator_bytes && corners[t].slot >= m->normal_accumulator_bytes / 16))
            return 0;
      }
      c.Need(L::Field(&pc, 28), pc.morph_reference_count, 16, 4, &c.written);
      // Targets are tested for the first set only, matching FixPieces, which fixes these
      // references only there.
      if (s == 0)
        for (uint32_t r = 0; r < pc.morph_reference_count && c.ok; ++r)
          c.Ref(L::Field(L::Target<uint8_t>(L::Field(&pc, 28)) + 16 * r, 12), 0, 1, nullptr);
    }
    if ((m->flags & GFX_MODEL_STENCILS) && piece_count && c.ok) {
      // The stencils follow one another in the last stream, which no piece
      // draws from (a morph must not move them).
      if (!stream_count) return 0;
      const GFX_MODEL_STREAM& last = streams[s][stream_count - 1];
      const uint8_t* stencils = last.flags & GFX_STREAM_HAS_DATA
                                    ? c.resolver ? c.resolver(*L::Field(&last, 16) - 1, c.context, last.byte_size) : nullptr
                                    : L::Target<uint8_t>(L::Field(&last, 16));
      if (!stencils || stencil_bytes > last.byte_size) return 0;
      // Morphing writes into the streams that pieces use, so a piece on the stencil stream would
      // let it overwrite neighbour indices.
      for (uint32_t p = 0; p < piece_count; ++p)
        if (L::Target<GFX_MODEL_STREAM>(L::Field(&pieces[s][p], 24)) == &last) return 0;
      for (uint32_t p = 0; p < piece_count; ++p) {
        const int32_t vertices = static_cast<int32_t>(Gfx_PieceVertexCount(&pieces[s][p]));
        // Eight 16-bit indices open each 20-byte stencil, and each must name a vertex of the same
        // piece: 0 to 99 for a piece of 100. The pointer runs on from piece to piece without a
        // reset because the stencils are stored back to back.
        for (int32_t v = 0; v < vertices; ++v, stencils += 20)
          for (int k = 0; k < 8; ++k) {
            int16_t n;
            std::memcpy(&n, stencils + 2 * k, 2);
            if (n < 0 || n >= vertices) return 0;
          }
      }
    }
  }
  if (!c.ok) return 0;
  // Morph targets: formats 0-11, every run inside its piece in every set.
  for (uint32_t i = 0; i < m->morph_count && c.ok; ++i) {
    c.Text(L::Field(&morphs[i], 0));
    auto* blocks = reinterpret_cast<GFX_MODEL_MORPH_BLOCK*>(c.Need(L::Field(&morphs[i], 12), morphs[i].block_count, 16, 4, &c.written));
    for (uint32_t b = 0; blocks && b < morphs[i].block_count && c.ok; ++b) {
      const GFX_MODEL_MORPH_BLOCK& blk = blocks[b];
      const uint32_t format = Gfx_MorphBlockFormat(&blk), piece = Gfx_MorphBlockPiece(&blk);
      if (format > 11 || piece >= piece_count) return 0;
      const uint8_t* runs = c.Need(L::Field(&blk, 12), blk.byte_length, 1, 1, &c.read);
      if (!c.ok || (blk.byte_length && !runs)) return 0;
      const uint32_t each = DeltaBytes(format);
      // The runs are walked once per set, because the stride and size of the piece they land in
      // can differ between sets.
      for (uint32_t s = 0; s < set_count; ++s) {
        const GFX_MODEL_PIECE& pc = pieces[s][piece];
        const uint64_t stride = L::Target<GFX_MODEL_STREAM>(L::Field(&pc, 24))->stride;
        uint64_t at = blk.component_offset;
        // Each run is a 16-bit skip and a 16-bit byte length, then the deltas, one per vertex.
        // With 6-byte deltas, a stride of 32 and a component offset of 12, a run of skip 64 and
        // length 12 writes at 76 and 108, ends at 114 and leaves the position at 140. A run of
        // length 0 only moves the position.
        for (uint32_t used = 0; used < blk.byte_length;) {
          if (blk.byte_length - used < 4) return 0;
          uint16_t skip, length;
          std::memcpy(&skip, runs + used, 2);
          std::memcpy(&length, runs + used + 2, 2);
          used += 4;
          if (length > blk.byte_length - used || length % each) return 0;
          used += length;
          at += skip;
          const uint64_t n = length / each;
          // The last delta ends `each` bytes after its own start, not a full stride later, so
          // components near the end of the final vertex are still accepted.
          if (n && at + (n - 1) * stride + each > pc.byte_size) return 0;
          at += n * stride;
        }
      }
    }
  }
  // The vertex layout.
  const uint32_t element_count = elements ? m->vertex_layout.element_count : 0;
  for (uint32_t i = 0; i < element_count; ++i) {
    const GFX_DATA_FORMAT& e = elements[i];
    const uint32_t kind = e.flags & 7;
    // Tested before ElementBytes, which passes this byte on as a declaration type.
    if (kind != 5 && (e.code & 0xFF) > 17) return 0;
    const uint32_t stream = (e.flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF;
    const uint32_t offset = Gfx_FormatByteOffset(&e);
    // Elements without a stream, and kinds other than 1 and 5, are not checked against the vertex
    // data.
    if (stream == 0xFF || (kind != 1 && kind != 5)) continue;
    const uint32_t bytes = ElementBytes(&e);
    if (!bytes || stream >= stream_count || offset == 0x1FF) return 0;
    // The whole element must fit in one vertex of its stream, in every set: 12 bytes at offset 24
    // need a stride of at least 36.
    for (uint32_t s = 0; s < set_count; ++s)
      if (offset + bytes > streams[s][stream].stride) return 0;
  }
  // Element indices outside the layout read as none.
  // The index data and the draw entries over it.
  GFX_MODEL_INDEX_BUFFER& ix = m->index_buffer;
  // Indices are 16 or 32 bits wide; a width of 0 is accepted only for a model without indices.
  const uint32_t bits = (ix.flags & GFX_INDEX_BITS_MASK) >> GFX_INDEX_BITS_SHIFT;
  if (ix.resource.state != GFX_GPU_EMPTY || (ix.flags & (GFX_INDEX_PRIVATE | GFX_INDEX_ALIAS)) ||
      (bits != 0 && bits != 16 && bits != 32) || (ix.index_count && !bits))
    return 0;
  // The size is clamped to 32 bits just for this call and the true value tested right after.
  // 0x40000000 indices of 32 bits come to 4 GiB, which is clamped here and then rejected. The data
  // is recorded as read, so nothing that binding writes may overlap it.
  const uint8_t* indices = c.Data(L::Field(&ix, 12), (ix.flags & GFX_INDEX_HAS_DATA) != 0,
                                  static_cast<uint32_t>(std::min<uint64_t>(uint64_t{ix.index_count} * bits / 8, 0xFFFFFFFFu)), 0,
                                  bits >= 16 ? bits / 8 : 1);  // read as whole indices
  if (!c.ok || (ix.index_count && !indices) || uint64_t{ix.index_count} * bits / 8 > 0xFFFFFFFFu) return 0;
  std::vector<const uint8_t*> maps;
  for (uint32_t i = 0; i < m->draw_count && c.ok; ++i) {
    const GFX_MODEL_DRAW& d = draws[i];
    const GFX_MODEL_PRIMITIVE& pr = d.primitive;
    // Word index 0 stays valid for a model without groups, hence the minimum of 1. The two counts
    // reach forward from the entry and must end inside the array: entry 7 of 10 can have at most
    // 2.
    if (pr.type < 1 || pr.type > 7 || d.piece >= piece_count || d.word_index >= std::max<uint32_t>(word_count, 1) ||
        i + d.same_node_count >= m->draw_count || i + d.merge_count >= m->draw_count)
      return 0;
    if (uint64_t{pr.first_index} + pr.index_count > ix.index_count || (pr.index_count && !pr.vertex_range)) return 0;
    for (uint32_t s = 0; s < set_count; ++s) {
      const GFX_MODEL_PIECE& pc = pieces[s][d.piece];
      const int64_t stride = L::Target<GFX_MODEL_STREAM>(L::Field(&pc, 24))->stride;
      // Computed in signed 64 bits, since the base vertex may be negative and the products large.
      // Base 100, lowest 4 and range 50 at a stride of 32 cover stream bytes 3328 to 4928, which
      // must lie within the piece in every set.
      const int64_t first = int64_t{pr.base_vertex} + pr.lowest_vertex, end = first + pr.vertex_range;
      if (stride && (first * stride < pc.stored_offset || end * stride > int64_t{pc.stored_offset} + pc.byte_size))
        return 0;
    }
    // The all-ones index restarts a strip and names no vertex, so it is left out of the range
    // test.
    const uint32_t restart = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (uint32_t k = 0; k < pr.index_count; ++k) {
      const uint32_t v = bits == 16 ? IndexAt<uint16_t>(indices, pr.first_index + k) : IndexAt<uint32_t>(indices, pr.first_index + k);
      if (v == restart) continue;
      // The comparison with the lowest vertex has to come first: the subtraction is unsigned and
      // would wrap for a smaller index.
      if (v < pr.lowest_vertex || v - pr.lowest_vertex >= pr.vertex_range) return 0;
    }
    // A bone map (GFX_BONE_MAP): {16-bit header (bits 1-15 the first
    // slot), 16-bit end slot, reference to a 32-bit palette entry a slot
    // (negative: none)}. Entries may share one; binding fixes each once.
    if (pr.bone_map) {
      // The map is not recorded as written yet. Two draw entries may share it, and listing it
      // twice would look like an overlap to Disjoint.
      const uint8_t* map = c.Ref(L::Field(&d, 28), sizeof(GFX_BONE_MAP), 4, nullptr);
      if (!map) return 0;
      uint16_t header, end;
      std::memcpy(&header, map, 2);
      std::memcpy(&end, map + 2, 2);
      // A header of 6 and an end of 7 give slots 3 to 6, so four palette entries follow. The
      // lowest header bit plays no part in this check.
      const uint32_t first_slot = header >> 1;
      if (first_slot > end || end > GFX_MODEL_BONE_MAP_SLOTS) return 0;
      const uint8_t* entries = c.Ref(reinterpret_cast<const uint32_t*>(map + 4), 4u * (end - first_slot), 4, &c.read);
      if (!c.ok || (end > first_slot && !entries)) return 0;
      for (uint32_t k = 0; k < end - first_slot; ++k) {
        int32_t e;
        std::memcpy(&e, entries + 4 * k, 4);
        // The comparison is signed so that negative entries, which mean no joint, pass.
        if (e >= static_cast<int32_t>(palette_entries)) return 0;
      }
      maps.push_back(map);
    }
  }
  // Shared maps are reduced to one range each before they join the written list.
  std::sort(maps.begin(), maps.end());
  maps.erase(std::unique(maps.begin(), maps.end()), maps.end());
  for (const uint8_t* map : maps) c.written.push_back(GFX_DATA_RANGE{map, map + sizeof(GFX_BONE_MAP)});
  return c.ok && c.Disjoint();
}

// Fixes one set's pieces; the set's own piece reference must already be a window offset. The data
// behind the morph references is fixed for the first set only, and Gfx_UnbindModel keeps to the
// same rule.
void FixPieces(GFX_MODEL* m, GFX_MODEL_BUFFER_SET* set, int first_set) {
  GFX_MODEL_PIECE* pieces = set->pieces.get();
  for (uint32_t p = 0; pieces && p < set->piece_count; ++p) {
    GFX_MODEL_PIECE& pc = pieces[p];
    if (!(m->flags & GFX_MODEL_STENCILS) && pc.triangles) {
      Util_FixUpSelfRelative(&pc.triangles);
      // Four triangles at a time: the added ones repeat the last corner and
      // have no area.
      auto* corners = static_cast<GFX_MODEL_CORNER*>(Window_FromOffset(pc.triangles));
      const uint32_t padded = (pc.triangle_count + 3u) & ~3u;
      // With 5 triangles, corners 15 to 23 become copies of corner 14 and the count turns into 8.
      // Without any triangle there is no corner to copy.
      if (pc.triangle_count)
        for (uint32_t t = 3u * pc.triangle_count; t < 3u * padded; ++t) corners[t] = corners[3u * pc.triangle_count - 1];
      // The padded count is kept when the model is unbound. That does no harm to a later bind: 8
      // is already a multiple of four, and the copied corners name a checked vertex.
      pc.triangle_count = static_cast<uint16_t>(padded);
    }
    Util_FixUpSelfRelative(Field(&pc, 24));
    Util_FixUpSelfRelative(Field(&pc, 28));
    GFX_MODEL_MORPH_REFERENCE* refs = pc.morph_references.get();
    for (uint32_t r = 0; first_set && refs && r < pc.morph_reference_count; ++r) Util_FixUpSelfRelative(&refs[r].data.offset);
  }
}

// The distinct bone maps of a bound model's draw entries.
std::vector<GFX_BONE_MAP*> BoneMaps(const GFX_MODEL* m) {
  // Reads the draw entries' references as window offsets, so it works only once Fix has converted
  // them and until Gfx_UnbindModel undoes them. Duplicates are dropped because fixing or undoing a
  // shared map twice would corrupt its reference.
  std::vector<GFX_BONE_MAP*> maps;
  const GFX_MODEL_DRAW* draws = m->draws.get();
  for (uint32_t i = 0; draws && i < m->draw_count; ++i)
    if (draws[i].primitive.bone_map)
      maps.push_back(static_cast<GFX_BONE_MAP*>(Window_FromOffset(draws[i].primitive.bone_map)));
  std::sort(maps.begin(), maps.end());
  maps.erase(std::unique(maps.begin(), maps.end()), maps.end());
  return maps;
}

// Converts every reference from the outside in, since get() on an array works only after the field
// naming it has been fixed. It has no way to fail and must run exactly once, after CheckModel has
// succeeded.
void Fix(GFX_MODEL* m, GFX_MODEL_RESOLVER resolver, void* context) {
  // The header's references by byte offset. Gfx_UnbindModel has the same list, and the two must
  // stay equal.
  for (size_t offset : {0, 100, 44, 112, 92, 108, 128, 120, 136, 156}) Util_FixUpSelfRelative(Field(m, offset));
  // Asks the resolver again with the argument and size that were checked, then stores the answer
  // as a window offset; zero stays zero.
  auto resolve = [&](uint32_t* field, uint32_t bytes) {
    *field = *field ? Window_ToOffset(resolver(*field - 1, context, bytes)) : 0;
  };
  GFX_MODEL_INDEX_BUFFER& ix = m->index_buffer;
  // Must come to the size used in CheckModel: 300 indices of 16 bits are 600 bytes.
  const uint32_t index_bytes = ix.index_count * (((ix.flags & GFX_INDEX_BITS_MASK) >> GFX_INDEX_BITS_SHIFT) / 8);
  if (ix.flags & GFX_INDEX_HAS_DATA) resolve(&ix.data.offset, index_bytes);
  else Util_FixUpSelfRelative(&ix.data.offset);
  uint32_t* sides = m->side_records.get();
  for (uint32_t i = 0; sides && i < m->side_record_count; ++i) Util_FixUpSelfRelative(&sides[2 * i + 1]);
  GFX_MODEL_DRAW* draws = m->draws.get();
  for (uint32_t i = 0; draws && i < m->draw_count; ++i) Util_FixUpSelfRelative(&draws[i].primitive.bone_map);
  // Has to follow the loop above, because BoneMaps finds the maps through the references that loop
  // fixes.
  for (GFX_BONE_MAP* map : BoneMaps(m)) Util_FixUpSelfRelative(&map->entries.offset);
  GFX_MODEL_BUFFER_SET* sets = m->buffer_sets.get();
  for (uint32_t s = 0; sets && s < m->buffer_set_count; ++s) {
    Util_FixUpSelfRelative(&sets[s].weights.offset);
    Util_FixUpSelfRelative(&sets[s].streams.offset);
    GFX_MODEL_STREAM* streams = sets[s].streams.get();
    for (uint32_t k = 0; streams && k < Gfx_StreamCount(&sets[s]); ++k) {
      if (streams[k].flags & GFX_STREAM_HAS_DATA) resolve(&streams[k].data.offset, streams[k].byte_size);
      else Util_FixUpSelfRelative(&streams[k].data.offset);
    }
    Util_FixUpSelfRelative(&sets[s].pieces.offset);
    FixPieces(m, &sets[s], s == 0);
  }
  GFX_MODEL_JOINT* joints = m->joints.get();
  for (uint32_t i = 0; joints && i < m->joint_count; ++i) Util_FixUpSelfRelative(&joints[i].name.offset);
  GFX_MODEL_EXTRA_JOINT* extras = m->extra_joints.get();
  for (uint32_t i = 0; extras && i < m->extra_joint_count; ++i) Util_FixUpSelfRelative(&extras[i].influences.offset);
  GFX_MODEL_MORPH* morphs = m->morphs.get();
  for (uint32_t i = 0; morphs && i < m->morph_count; ++i) {
    Util_FixUpSelfRelative(&morphs[i].name.offset);
    Util_FixUpSelfRelative(&morphs[i].blocks.offset);
    GFX_MODEL_MORPH_BLOCK* blocks = morphs[i].blocks.get();
    for (uint32_t b = 0; blocks && b < morphs[i].block_count; ++b) Util_FixUpSelfRelative(&blocks[b].data.offset);
  }
  GFX_MODEL_GROUP* groups = m->groups.get();
  for (uint32_t i = 0; groups && i < m->group_count; ++i) Util_FixUpSelfRelative(&groups[i].name.offset);
}

// The live list, its lock and the timers.
struct MODULE {
  // Counts the starts; the list, its lock and the hooks exist while it is above zero.
  int32_t users = 0;
  UTIL_LOCK lock;
  // Null while the models are not started, which is what Link and Unlink test before touching the
  // lock.
  GFX_MODEL* sentinel = nullptr;  // in the window: the links are window offsets
  uint64_t ticks[GFX_MODEL_TIMER_COUNT] = {};
};
MODULE module;

void Link(GFX_MODEL* m) {
  // A model bound while the models are not started works without being listed, and its links stay
  // null.
  if (!module.users || !module.sentinel) return;
  module.lock.Enter();
  GFX_MODEL* s = module.sentinel;
  // The new model goes in just before the sentinel, at the end of the list. The circle has no null
  // ends, so an empty list needs no case of its own: the sentinel is then both neighbours.
  GFX_MODEL* last = s->live_previous.get();
  m->live_previous = last;
  m->live_next = s;
  last->live_next = m;
  s->live_previous = m;
  module.lock.Leave();
}
// 1 when the model was linked.
int Unlink(GFX_MODEL* m) {
  if (!module.users || !module.sentinel) return 0;
  module.lock.Enter();
  int linked = 0;
  // Null links mark a model that is not in the list, so unlinking twice is harmless. The test is
  // made under the lock, as another thread could be changing the same links.
  if (m->live_next && m->live_previous) {
    m->live_previous->live_next = m->live_next;
    m->live_next->live_previous = m->live_previous;
    linked = 1;
  }
  m->live_previous = nullptr;
  m->live_next = nullptr;
  module.lock.Leave();
  return linked;
}

}  // namespace model_local

const GFX_MODEL_OPERATIONS* Gfx_GetModelOps(const GFX_MODEL* model) {
  // Doubles as the test for a bound model: null for a null model or one whose handle is not set.
  return model && model->operations == GFX_MODEL_OPS_HANDLE ? &GFX_MODEL_OPS : nullptr;
}

// Binds in place and returns 1, or returns 0 with the model unchanged when any check fails. The
// data must lie in the window and contain the whole header.
int Gfx_BindModel(GFX_MODEL* model, GFX_MODEL_RESOLVER resolver, void* context, const void* data,
                  uint32_t data_size) {
  namespace L = model_local;
  // A model that is already bound is refused, since its references are window offsets and fixing
  // them again would ruin them.
  if (!model || !data || !Window_Contains(data, data_size) ||
      !Gfx_RangeInData(model, sizeof(GFX_MODEL), data, data_size) ||
      reinterpret_cast<uintptr_t>(model) % alignof(GFX_MODEL) || model->operations == GFX_MODEL_OPS_HANDLE)
    return 0;
  L::CHECK check{static_cast<const uint8_t*>(data), data_size, resolver, context, 1, {}, {}};
  if (!L::CheckModel(check, model)) return 0;
  L::Fix(model, resolver, context);
  if (model->draws || !model->draw_count) Gfx_MarkUsedPieces(model, nullptr, nullptr);
  GFX_MODEL_DRAW* draws = model->draws.get();
  const GFX_MODEL_GROUP* groups = model->groups.get();
  for (uint32_t i = 0; draws && i < model->draw_count; ++i) {
    // Entries stored without a group hash take it from the first group with the same visibility
    // word and mask. If none matches, the hash stays zero.
    if (draws[i].group_hash) continue;
    for (uint32_t g = 0; groups && g < model->group_count; ++g)
      if (groups[g].word_index == draws[i].word_index && groups[g].mask == draws[i].mask) {
        draws[i].group_hash = groups[g].name_hash;
        break;
      }
  }
  // The handle is set only once everything is fixed, and linking comes last, so whoever walks the
  // live list meets a model whose buffers are prepared.
  model->operations = GFX_MODEL_OPS_HANDLE;
  model->live_previous = nullptr;
  model->live_next = nullptr;
  Gfx_PrepareModelBuffers(model);
  L::Link(model);
  return 1;
}

// Puts a bound model back into its stored form; a model that is not bound is left alone. The order
// is the reverse of Fix: inner references go first, because reaching them through get() needs the
// outer ones still to be window offsets.
void Gfx_UnbindModel(GFX_MODEL* model) {
  namespace L = model_local;
  if (!model || model->operations != GFX_MODEL_OPS_HANDLE) return;
  // Comes first so that the frame that last used the model is over and its buffers are released
  // before any reference changes.
  Gfx_ReleaseModel(model);
  GFX_MODEL_GROUP* groups = model->groups.get();
  for (uint32_t i = 0; groups && i < model->group_count; ++i) Util_UndoSelfRelative(&groups[i].name.offset);
  GFX_MODEL_MORPH* morphs = model->morphs.get();
  for (uint32_t i = 0; morphs && i < model->morph_count; ++i) {
    GFX_MODEL_MORPH_BLOCK* blocks = morphs[i].blocks.get();
    for (uint32_t b = 0; blocks && b < morphs[i].block_count; ++b) Util_UndoSelfRelative(&blocks[b].data.offset);
    Util_UndoSelfRelative(&morphs[i].name.offset);
    Util_UndoSelfRelative(&morphs[i].blocks.offset);
  }
  GFX_MODEL_EXTRA_JOINT* extras = model->extra_joints.get();
  for (uint32_t i = 0; extras && i < model->extra_joint_count; ++i) Util_UndoSelfRelative(&extras[i].influences.offset);
  GFX_MODEL_JOINT* joints = model->joints.get();
  for (uint32_t i = 0; joints && i < model->joint_count; ++i) Util_UndoSelfRelative(&joints[i].name.offset);
  GFX_MODEL_BUFFER_SET* sets = model->buffer_sets.get();
  for (uint32_t s = 0; sets && s < model->buffer_set_count; ++s) {
    GFX_MODEL_PIECE* pieces = sets[s].pieces.get();
    for (uint32_t p = 0; pieces && p < sets[s].piece_count; ++p) {
      GFX_MODEL_MORPH_REFERENCE* refs = pieces[p].morph_references.get();
      for (uint32_t r = 0; s == 0 && refs && r < pieces[p].morph_reference_count; ++r) Util_UndoSelfRelative(&refs[r].data.offset);
      // Restores the state CheckModel insists on: run-time flags clear and the current offset
      // equal to the stored one.
      pieces[p].flags &= ~(GFX_PIECE_USED | GFX_PIECE_MORPHED);
      pieces[p].current_offset = pieces[p].stored_offset;
      if (!(model->flags & GFX_MODEL_STENCILS)) Util_UndoSelfRelative(&pieces[p].triangles);
      Util_UndoSelfRelative(L::Field(&pieces[p], 24));
      Util_UndoSelfRelative(L::Field(&pieces[p], 28));
    }
    // Resolved data goes back to nothing: the package form cannot be
    // rebuilt from an address.
    GFX_MODEL_STREAM* streams = sets[s].streams.get();
    for (uint32_t k = 0; streams && k < Gfx_StreamCount(&sets[s]); ++k) {
      // The resolver's argument is lost here. A first-set stream with a size then has no data, so
      // CheckModel will refuse the model unless its stored bytes are loaded anew.
      if (streams[k].flags & GFX_STREAM_HAS_DATA) streams[k].data = nullptr;
      else Util_UndoSelfRelative(&streams[k].data.offset);
      streams[k].flags &= ~(GFX_STREAM_CHANGED | GFX_STREAM_ALIAS);
      std::memset(&streams[k].resource, 0, sizeof(streams[k].resource));
    }
    Util_UndoSelfRelative(&sets[s].weights.offset);
    Util_UndoSelfRelative(&sets[s].streams.offset);
    Util_UndoSelfRelative(&sets[s].pieces.offset);
  }
  // Must precede the loop below, as BoneMaps still needs the draw entries' references as window
  // offsets.
  for (GFX_BONE_MAP* map : L::BoneMaps(model)) Util_UndoSelfRelative(&map->entries.offset);
  GFX_MODEL_DRAW* draws = model->draws.get();
  for (uint32_t i = 0; draws && i < model->draw_count; ++i) Util_UndoSelfRelative(&draws[i].primitive.bone_map);
  uint32_t* sides = model->side_records.get();
  for (uint32_t i = 0; sides && i < model->side_record_count; ++i) Util_UndoSelfRelative(&sides[2 * i + 1]);
  GFX_MODEL_INDEX_BUFFER& ix = model->index_buffer;
  if (ix.flags & GFX_INDEX_HAS_DATA) ix.data = nullptr;
  else Util_UndoSelfRelative(&ix.data.offset);
  ix.flags &= ~(GFX_INDEX_ALIAS);
  std::memset(&ix.resource, 0, sizeof(ix.resource));
  // The header goes last: once these are undone, get() no longer reaches any of the arrays.
  for (size_t offset : {0, 100, 44, 112, 92, 108, 128, 120, 136, 156}) Util_UndoSelfRelative(L::Field(model, offset));
  model->vertex_layout.device_object = 0;
  model->operations = 0;
}

// Waits for the frame recorded in morph_frame, then takes the model off the live list and releases
// its buffers. The references stay fixed, so it is still a bound model afterwards.
void Gfx_ReleaseModel(GFX_MODEL* model) {
  if (!model) return;
  Gfx_WaitForFrame(model->morph_frame);
  model_local::Unlink(model);
  Gfx_ReleaseModelBuffers(model);
}

void Gfx_ReleaseModelUnlinkFirst(GFX_MODEL* model) {
  if (!model) return;
  // Leaving the list before the wait keeps walkers of the list from finding the model in the
  // meantime. The second call matters only if the model was linked again during the wait;
  // otherwise it does nothing.
  model_local::Unlink(model);
  Gfx_WaitForFrame(model->morph_frame);
  model_local::Unlink(model);
  Gfx_ReleaseModelBuffers(model);
}

// A linear search that returns the first joint with this hash, or null when the model, its joints
// or a match is missing.
GFX_MODEL_JOINT* Gfx_FindModelJoint(const GFX_MODEL* model, uint32_t name_hash) {
  GFX_MODEL_JOINT* joints = model ? model->joints.get() : nullptr;
  for (uint32_t i = 0; joints && i < model->joint_count; ++i)
    if (joints[i].name_hash == name_hash) return &joints[i];
  return nullptr;
}

GFX_MODEL_JOINT* Gfx_FindModelJointByName(const GFX_MODEL* model, const char16_t* name) {
  GFX_MODEL_JOINT* joints = model && name ? model->joints.get() : nullptr;
  for (uint32_t i = 0; joints && i < model->joint_count; ++i) {
    const char16_t* n = joints[i].name.get();
    if (!n) continue;
    // Stops at the first difference or at the end of the joint's name. The units there are equal
    // only if both names end together, so a mere prefix does not match, and case counts.
    uint32_t k = 0;
    while (n[k] && n[k] == name[k]) ++k;
    if (n[k] == name[k]) return &joints[i];
  }
  return nullptr;
}

int32_t Gfx_FindModelJointIndex(const GFX_MODEL* model, uint32_t name_hash) {
  const GFX_MODEL_JOINT* j = Gfx_FindModelJoint(model, name_hash);
  return j ? Gfx_ModelJointIndex(model, j) : -1;
}

int32_t Gfx_ModelJointIndex(const GFX_MODEL* model, const GFX_MODEL_JOINT* joint) {
  // The joint must be an element of this model's own array, as the result is a pointer difference;
  // neither argument may be null.
  return static_cast<int32_t>(joint - model->joints.get());
}

GFX_MODEL_JOINT* Gfx_NextModelJoint(const GFX_MODEL* model, const GFX_MODEL_JOINT* joint) {
  GFX_MODEL_JOINT* joints = model ? model->joints.get() : nullptr;
  if (!joints || !joint) return nullptr;
  const uint32_t next = static_cast<uint32_t>(joint - joints) + 1;
  return next < model->joint_count ? &joints[next] : nullptr;
}

// Reports 0 when the array itself is missing, even if the header counts joints, so the result can
// bound a loop over Gfx_GetModelJoints.
uint32_t Gfx_GetModelJointCount(const GFX_MODEL* model) { return model && model->joints ? model->joint_count : 0; }
GFX_MODEL_JOINT* Gfx_GetModelJoints(const GFX_MODEL* model) { return model ? model->joints.get() : nullptr; }

GFX_MODEL_GROUP* Gfx_FindModelGroup(const GFX_MODEL* model, uint32_t name_hash) {
  GFX_MODEL_GROUP* groups = model ? model->groups.get() : nullptr;
  for (uint32_t i = 0; groups && i < model->group_count; ++i)
    if (groups[i].name_hash == name_hash) return &groups[i];
  return nullptr;
}

GFX_MODEL_GROUP* Gfx_NextModelGroup(const GFX_MODEL* model, const GFX_MODEL_GROUP* group) {
  GFX_MODEL_GROUP* groups = model ? model->groups.get() : nullptr;
  if (!groups || !group) return nullptr;
  const uint32_t next = static_cast<uint32_t>(group - groups) + 1;
  return next < model->group_count ? &groups[next] : nullptr;
}

// The number of 32-bit words a caller must supply to Gfx_MarkUsedPieces for its visibility masks.
// Word indices 0 and 3 give 4, even if no group uses 1 or 2.
uint32_t Gfx_GetModelGroupWordCount(const GFX_MODEL* model) {
  if (!model || !model->groups) return 0;
  const GFX_MODEL_GROUP* groups = model->groups.get();
  uint32_t words = 0;
  for (uint32_t i = 0; i < model->group_count; ++i)
    if (groups[i].word_index + 1u > words) words = groups[i].word_index + 1u;
  return words;
}

int32_t Gfx_FindModelMorph(const GFX_MODEL* model, uint32_t name_hash) {
  const GFX_MODEL_MORPH* morphs = model ? model->morphs.get() : nullptr;
  for (uint32_t i = 0; morphs && i < model->morph_count; ++i)
    if (morphs[i].name_hash == name_hash) return static_cast<int32_t>(i);
  return -1;
}

uint32_t Gfx_GetModelMorphCount(const GFX_MODEL* model) { return model && model->morphs ? model->morph_count : 0; }

const char16_t* Gfx_GetModelMorphName(const GFX_MODEL* model, uint32_t index) {
  return index < Gfx_GetModelMorphCount(model) ? model->morphs.get()[index].name.get() : nullptr;
}

uint32_t Gfx_GetModelDrawCount(const GFX_MODEL* model) { return model && model->draws ? model->draw_count : 0; }

GFX_MODEL_DRAW* Gfx_GetModelDraw(const GFX_MODEL* model, uint32_t index) {
  return index < Gfx_GetModelDrawCount(model) ? &model->draws.get()[index] : nullptr;
}

int Gfx_GetVertexElementData(const GFX_MODEL* model, const GFX_DATA_FORMAT* element, uint32_t vertex,
                             uint8_t** data, uint32_t* stride) {
  // Looks only at the first buffer set. The result points at the start of the vertex: the
  // element's own byte offset is not added, and the vertex number is not compared with the
  // stream's size, so the caller has to keep it in range.
  const GFX_MODEL_BUFFER_SET* set = model && element && model->buffer_set_count ? model->buffer_sets.get() : nullptr;
  const uint32_t stream = element ? (element->flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF : 0xFF;
  if (!set || stream >= Gfx_StreamCount(set) || !set->streams) return 0;
  const GFX_MODEL_STREAM& s = set->streams.get()[stream];
  if (!s.data) return 0;
  if (stride) *stride = s.stride;
  if (data) *data = s.data.get() + uint64_t{vertex} * s.stride;
  return 1;
}

// Marks the pieces that visible draw entries use, in all sets, and returns how many entries are
// visible. Null words or null nodes drop that test. An entry with word index 1 and mask 4 passes
// when words[1] has bit 4 set.
uint32_t Gfx_MarkUsedPieces(GFX_MODEL* model, const GFX_SCENE_NODE* nodes, const uint32_t* words) {
  if (!model) return 0;
  GFX_MODEL_BUFFER_SET* sets = model->buffer_sets.get();
  const uint32_t set_count = sets ? model->buffer_set_count : 0;
  // Marks from an earlier call are wiped first; otherwise pieces hidden since then would still
  // count as used.
  for (uint32_t s = 0; s < set_count; ++s) {
    GFX_MODEL_PIECE* pieces = sets[s].pieces.get();
    for (uint32_t p = 0; pieces && p < sets[s].piece_count; ++p) pieces[p].flags &= ~GFX_PIECE_USED;
  }
  const GFX_MODEL_DRAW* draws = model->draws.get();
  uint32_t visible = 0;
  for (uint32_t i = 0; draws && i < model->draw_count; ++i) {
    const GFX_MODEL_DRAW& d = draws[i];
    if (words && !(words[d.word_index] & d.mask)) continue;
    if (nodes && !Gfx_ModelNodeVisible(nodes, d.node)) continue;
    ++visible;
    for (uint32_t s = 0; s < set_count; ++s)
      if (d.piece < sets[s].piece_count && sets[s].pieces) sets[s].pieces.get()[d.piece].flags |= GFX_PIECE_USED;
  }
  return visible;
}

// The node index is used as given, so the array must cover the nodes named by the model's draw
// entries.
int Gfx_ModelNodeVisible(const GFX_SCENE_NODE* nodes, uint32_t node) { return nodes[node].pass_mask != 0; }

UTIL_LOCK* Gfx_GetModelListLock() { return &model_local::module.lock; }
GFX_MODEL* Gfx_GetModelList() { return model_local::module.sentinel; }
int32_t Gfx_ModelsStarted() { return model_local::module.users > 0; }

void Gfx_InitModels() {
  model_local::MODULE& m = model_local::module;
  // Only the first of several nested starts sets anything up; each start needs its own
  // Gfx_ReleaseModels.
  if (m.users++ > 0) return;
  Gfx_InitDeviceBuffers();
  m.lock.Init();
  // The sentinel's links are window offsets: it lives in the window.
  static uint8_t* sentinel_memory = nullptr;
  // Allocated once and kept for the life of the program, so later starts reuse the same page.
  if (!sentinel_memory) sentinel_memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  m.sentinel = reinterpret_cast<GFX_MODEL*>(sentinel_memory);
  std::memset(m.sentinel, 0, sizeof(GFX_MODEL));
  // A sentinel linked to itself is the empty list.
  m.sentinel->live_previous = m.sentinel;
  m.sentinel->live_next = m.sentinel;
  Gfx_AddFrameStartHook(&Gfx_ResetModelTimers, 1);
  Gfx_AddTimingOverlayHook(&Gfx_DrawModelTimingOverlay);
}

void Gfx_ReleaseModels() {
  model_local::MODULE& m = model_local::module;
  // Surplus calls are ignored, so the count does not go below zero; the teardown runs for the last
  // user only.
  if (m.users <= 0 || --m.users > 0) return;
  // Models still bound lose their links: a later start begins a new list.
  m.lock.Enter();
  for (GFX_MODEL* at = m.sentinel->live_next.get(); at && at != m.sentinel;) {
    // The next model is read before the links are cleared, since clearing them cuts the way
    // onward. With null links, a later Unlink sees these models as not listed.
    GFX_MODEL* next = at->live_next.get();
    at->live_previous = nullptr;
    at->live_next = nullptr;
    at = next;
  }
  m.lock.Leave();
  Gfx_RemoveFrameStartHook(&Gfx_ResetModelTimers);
  Gfx_RemoveTimingOverlayHook(&Gfx_DrawModelTimingOverlay);
  Gfx_ReleaseDeviceBuffers();
  // Cleared before the lock is destroyed, so Link and Unlink return early from here on.
  m.sentinel = nullptr;
  m.lock.Destroy();
}

void Gfx_AddModelTicks(int32_t timer, uint64_t ticks) {
  if (timer >= 0 && timer < GFX_MODEL_TIMER_COUNT) model_local::module.ticks[timer] += ticks;
}
uint64_t Gfx_GetModelTicks(int32_t timer) {
  return timer >= 0 && timer < GFX_MODEL_TIMER_COUNT ? model_local::module.ticks[timer] : 0;
}
void Gfx_ResetModelTimers() {
  // Registered as a frame start hook, so the ticks add up over a single frame.
  for (uint64_t& t : model_local::module.ticks) t = 0;
}

void Gfx_DrawModelTimingOverlay(UTIL_TIMELINE* timeline, uint64_t start) {
  static constexpr uint32_t kColours[5] = {0xffff0000u, 0xff000000u, 0xffffffffu, 0xffff0080u, 0xffff8000u};
  const uint64_t* t = model_local::module.ticks;
  // The row's segments end at cumulative ticks from its start; the
  // remainder goes in the row's own colour.
  UTIL_TIMELINE_ROW* row = timeline ? Util_TimelineAddRow(timeline, "Model", start, kColours[0]) : nullptr;
  if (!row) return;
  uint64_t at = 0, stages = 0;
  for (int k = 0; k < 5; ++k) {
    // Stage ticks of 10, 20, 5, 0 and 15 end their segments at 10, 30, 35, 35 and 50. With 4 ticks
    // in the unused timer and a total of 60, the stages sum to 54, the remainder is 6 and the row
    // closes at 56.
    at += t[GFX_MODEL_TIMER_STAGE0 + k];
    stages += t[GFX_MODEL_TIMER_STAGE0 + k];
    Util_TimelineAddSegment(row, at, k + 1 < 5 ? kColours[k + 1] : 0xff008080u);
  }
  stages += t[GFX_MODEL_TIMER_UNUSED];
  // The unused timer has no segment but still counts against the total. The comparison prevents
  // unsigned wrap when the stages add up to more than the total.
  const uint64_t remainder = t[GFX_MODEL_TIMER_TOTAL] > stages ? t[GFX_MODEL_TIMER_TOTAL] - stages : 0;
  model_local::module.ticks[GFX_MODEL_TIMER_REMAINDER] = remainder;
  Util_TimelineCloseRow(row, at + remainder);
}

// Builds each joint's world matrix as its local matrix times its parent's world matrix, or times
// the root for a joint without a parent. Both arrays need an entry per joint. On a null argument
// or badly ordered joints it returns 0 and writes nothing.
int Gfx_BuildJointWorldMatrices(const GFX_MODEL* model, KZMATRIX* out, const KZMATRIX* local,
                                const KZMATRIX* root) {
  if (!model || !out || !local || !root) return 0;
  const GFX_MODEL_JOINT* joints = model->joints.get();
  const uint32_t count = joints ? model->joint_count : 0;
  if (!model_local::ParentsFirst(joints, count)) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    KZMATRIX m = local[i];  // read before out[i] is written: out may be local
    // The offset from the parent is added to the translation, which sits in the fourth row.
    for (int k = 0; k < 3; ++k) m.m[3][k] += joints[i].parent_offset[k];
    // The parent's result is already final, because parents come earlier in the array.
    Util_MultiplyAffine(&out[i], &m, joints[i].parent < 0 ? root : &out[joints[i].parent]);
  }
  return 1;
}

void Gfx_ApplyModelParameters(GFX_MODEL*, const void*) {}

namespace model_clone_local {

// The clone's memory, walked the same way when measuring (no memory) and
// when copying.
struct CURSOR {
  // Null while measuring: Take then returns null but still counts, so callers must not write
  // through its result.
  uint8_t* base;
  uint64_t used = 0;
  // The strictest alignment asked for, at least 16; Clone rounds the total size up to it.
  uint32_t largest = 16;
  uint8_t* Take(uint64_t bytes, uint32_t alignment) {
    // Offsets are aligned relative to the base, so the memory itself must be aligned as strictly.
    // With 20 bytes used, a request for alignment 16 starts at 32.
    used = (used + alignment - 1) / alignment * alignment;
    if (alignment > largest) largest = alignment;
    uint8_t* p = base ? base + used : nullptr;
    used += bytes;
    return p;
  }
};


uint32_t ForcedFlags(const GFX_MODEL* source, uint32_t flags, uint32_t visible) {
  if (flags & (GFX_MODEL_CLONE_VERTICES | GFX_MODEL_CLONE_LAYOUT)) {
    const GFX_MODEL_BUFFER_SET* sets = source->buffer_sets.get();
    const GFX_MODEL_STREAM* first = sets && source->buffer_set_count && Gfx_StreamCount(&sets[0]) ? sets[0].streams.get() : nullptr;
    // Packing vertices pays only for a model with morphs whose first stream is not static. Any
    // other model falls back to the layout form, which copies whole streams.
    if (!source->morph_count || !first || (first->flags & GFX_STREAM_STATIC)) flags = (flags & ~GFX_MODEL_CLONE_VERTICES) | GFX_MODEL_CLONE_LAYOUT;
  }
  // When some entries are hidden, the clone needs a draw list of its own, as the source's would
  // still contain them; asking for all draws prevents this.
  if (!(flags & GFX_MODEL_CLONE_ALL_DRAWS) && visible < source->draw_count) flags |= GFX_MODEL_CLONE_DRAWS;
  return flags;
}

int EntryVisible(const GFX_MODEL_DRAW& d, const GFX_SCENE_NODE* nodes, const uint32_t* words) {
  return (!words || (words[d.word_index] & d.mask)) && (!nodes || Gfx_ModelNodeVisible(nodes, d.node));
}

// Copies (or with clone null, measures) what the flags ask for.
uint64_t Clone(GFX_MODEL* source, GFX_MODEL* clone, uint32_t flags, CURSOR& c, const GFX_SCENE_NODE* nodes,
               const uint32_t* words) {
  // Measuring and copying have to make the same Take calls in the same order, so no call may
  // depend on `clone`. Both runs also rewrite the used marks on the source's pieces, which the
  // packing below reads.
  const uint32_t visible = Gfx_MarkUsedPieces(source, nodes, words);
  flags = ForcedFlags(source, flags, visible);
  if (clone) clone->flags |= (flags & (GFX_MODEL_CLONE_VERTICES | GFX_MODEL_CLONE_LAYOUT)) ? GFX_MODEL_OWNS_BUFFER_SETS : 0;
  GFX_MODEL_BUFFER_SET* from_sets = source->buffer_sets.get();
  const uint32_t set_count = from_sets ? source->buffer_set_count : 0;
  if ((flags & (GFX_MODEL_CLONE_VERTICES | GFX_MODEL_CLONE_LAYOUT)) && set_count) {
    auto* sets = reinterpret_cast<GFX_MODEL_BUFFER_SET*>(c.Take(32ull * set_count, 4));
    if (clone) {
      std::memcpy(sets, from_sets, 32ull * set_count);
      clone->buffer_sets = sets;
    }
    for (uint32_t s = 0; s < set_count; ++s) {
      const GFX_MODEL_BUFFER_SET& from = from_sets[s];
      const uint32_t streams_n = Gfx_StreamCount(&from), pieces_n = from.piece_count;
      auto* weights = reinterpret_cast<float*>(c.Take(4ull * source->morph_count, 4));
      auto* pieces = reinterpret_cast<GFX_MODEL_PIECE*>(c.Take(32ull * pieces_n, 16));
      auto* streams = reinterpret_cast<GFX_MODEL_STREAM*>(c.Take(72ull * streams_n, 16));
      GFX_MODEL_STREAM* from_streams = from.streams.get();
      GFX_MODEL_PIECE* from_pieces = from.pieces.get();
      if (clone) {
        // The clone gets weights of its own, starting from the source's current ones, so the two
        // can then be morphed separately.
        if (from.weights && source->morph_count) std::memcpy(weights, from.weights.get(), 4ull * source->morph_count);
        sets[s].weights = source->morph_count ? weights : nullptr;
        if (pieces_n) std::memcpy(pieces, from_pieces, 32ull * pieces_n);
        if (streams_n) std::memcpy(streams, from_streams, 72ull * streams_n);
        sets[s].pieces = pieces;
        sets[s].streams = streams;
        // The copied pieces still point at the source's streams and are moved to the stream with
        // the same index in the clone. In the layout form they all go to the first stream.
        for (uint32_t p = 0; p < pieces_n; ++p)
          pieces[p].stream = (flags & GFX_MODEL_CLONE_LAYOUT) || !from_pieces[p].stream
                                 ? streams
                                 : streams + (from_pieces[p].stream.get() - from_streams);
      }
      int packed = 0;
      if ((flags & GFX_MODEL_CLONE_VERTICES) && streams_n) {
        uint64_t total = 0;
        for (uint32_t p = 0; p < pieces_n; ++p) {
          const GFX_MODEL_PIECE& fp = from_pieces[p];
          // Only pieces that are visible, have morph references and are not skipped get room; this
          // test must match the one in the copy loop below.
          if ((fp.flags & GFX_PIECE_SKIP) || !fp.morph_reference_count || !(fp.flags & GFX_PIECE_USED)) continue;
          total += fp.byte_size;
        }
        uint8_t* area = c.Take(total, 32);
        packed = total > 0;
        if (clone) {
          // Packs the wanted pieces without gaps. Say A is 320 bytes at 0, an unused piece fills
          // 320 to 960, and C is 640 bytes at 960: A stays at 0, C moves to 320, the largest move
          // is 640 and the total 960.
          uint32_t at = 0, largest_move = 0, moved = 0;
          for (uint32_t p = 0; p < pieces_n; ++p) {
            const GFX_MODEL_PIECE& fp = from_pieces[p];
            if ((fp.flags & GFX_PIECE_SKIP) || !fp.morph_reference_count || !(fp.flags & GFX_PIECE_USED)) {
              // A piece left out still carries the source's offset, which means nothing in the
              // packed area, so it has to be marked as skipped.
              pieces[p].flags |= GFX_PIECE_SKIP;
              continue;
            }
            const GFX_MODEL_STREAM* fs = fp.stream.get();
            if (fs && fs->data) std::memcpy(area + at, fs->data.get() + fp.current_offset, fp.byte_size);
            pieces[p].current_offset = at;
            if (at != fp.current_offset) moved = 1;
            if (fp.current_offset > at) largest_move = std::max(largest_move, fp.current_offset - at);
            at += fp.byte_size;
          }
          GFX_MODEL_STREAM& first = streams[0];
          first.data = packed ? area : nullptr;
          first.byte_size = static_cast<uint32_t>(total);
          first.flags &= ~(GFX_STREAM_PRIVATE | GFX_STREAM_ALIAS | GFX_STREAM_MOVED | GFX_STREAM_HAS_DATA |
                           (~0u << GFX_STREAM_SHIFT_SHIFT));
          // The largest move is kept in the upper flag bits, which the line above has just
          // cleared.
          first.flags |= (moved ? GFX_STREAM_MOVED : 0) | largest_move << GFX_STREAM_SHIFT_SHIFT;
          std::memset(&first.resource, 0, sizeof(first.resource));
          if (packed) Gfx_InitGpuResourceType4(&first.resource, &first);
          else first.flags |= GFX_STREAM_STATIC;
        }
      }
      // A packed first stream is finished already. Among the rest, static or empty streams share
      // the source's resource, while streams that can change get their own copy of the data.
      for (uint32_t k = packed ? 1 : 0; k < streams_n; ++k) {
        GFX_MODEL_STREAM& fs = from_streams[k];
        const int own = !(fs.flags & GFX_STREAM_STATIC) && fs.data && fs.byte_size;
        // Taken before the test for `clone`, so that measuring counts these bytes as well.
        uint8_t* copy = own ? c.Take(fs.byte_size, 32) : nullptr;
        if (!clone) continue;
        Gfx_AliasStreamResource(&streams[k].resource, &streams[k], &fs.resource);
        if (own) {
          std::memcpy(copy, fs.data.get(), fs.byte_size);
          streams[k].data = copy;
          streams[k].flags &= ~(GFX_STREAM_ALIAS | GFX_STREAM_HAS_DATA);
          // Replaces the alias made above with a fresh resource, as the copy must not go on using
          // the source's buffer.
          std::memset(&streams[k].resource, 0, sizeof(streams[k].resource));
          Gfx_InitGpuResourceType4(&streams[k].resource, &streams[k]);
        }
      }
    }
  }
  if (flags & GFX_MODEL_CLONE_DRAWS) {
    const uint32_t count = (flags & GFX_MODEL_CLONE_ALL_DRAWS) ? source->draw_count : visible;
    auto* draws = reinterpret_cast<GFX_MODEL_DRAW*>(c.Take(64ull * count, 16));
    const GFX_MODEL_DRAW* from = source->draws.get();
    if (clone && from) {
      uint32_t n = 0;
      for (uint32_t i = 0; i < source->draw_count && n < count; ++i)
        if ((flags & GFX_MODEL_CLONE_ALL_DRAWS) || EntryVisible(from[i], nodes, words)) {
          draws[n] = from[i];
          draws[n++].merge_count = static_cast<uint16_t>(i);  // the source index, for now
        }
      // Runs backwards so each entry can build on the next: nodes 5, 5, 5, 7 give 2, 1, 0, 0, the
      // number of following entries with the same node.
      for (uint32_t i = n; i-- > 0;)
        draws[i].same_node_count = static_cast<uint16_t>(
            i + 1 < n && draws[i + 1].node == draws[i].node ? draws[i + 1].same_node_count + 1 : 0);
      for (uint32_t i = 0; i < n; ++i) {
        // The last source index this entry could merge up to. If source entry 3 merges 3 more, it
        // reaches 6; when the clone kept 3, 4 and 6, the run stops after 4 and the count becomes
        // 1.
        const uint32_t reach = draws[i].merge_count + from[draws[i].merge_count].merge_count;
        // A merged draw spans every index between its first and last entry:
        // it stops where a source entry was left out, or the range would
        // draw that entry too.
        uint32_t m = 0;
        while (i + 1 + m < n && draws[i + 1 + m].merge_count <= reach &&
               draws[i + 1 + m].merge_count == draws[i + m].merge_count + 1u)
          ++m;
        // Overwrites the temporary source index, which is why the loop goes upwards: the entries
        // ahead still hold theirs when they are compared.
        draws[i].merge_count = static_cast<uint16_t>(m);
      }
      clone->draws = count ? draws : nullptr;
      clone->draw_count = n;
    }
  }
  if (flags & GFX_MODEL_CLONE_JOINTS) {
    auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(c.Take(48ull * source->joint_count, 16));
    if (clone && source->joints && source->joint_count) {
      // The names stay window offsets into the source, so copied joints still depend on the source
      // for them.
      std::memcpy(joints, source->joints.get(), 48ull * source->joint_count);
      clone->joints = joints;
    }
  }
  if (flags & GFX_MODEL_CLONE_INDICES) {
    const GFX_MODEL_INDEX_BUFFER& ix = source->index_buffer;
    const uint32_t bits = (ix.flags & GFX_INDEX_BITS_MASK) >> GFX_INDEX_BITS_SHIFT;
    // With 300 indices of 16 bits this is 600 bytes. A width of 0 reserves a byte per index,
    // though nothing is copied in that case.
    const uint64_t bytes = uint64_t{std::max<uint32_t>(8, bits)} * ix.index_count / 8;
    uint8_t* copy = c.Take(bytes, 32);
    if (clone && ix.data && bits && ix.index_count) {
      std::memcpy(copy, ix.data.get(), bits * uint64_t{ix.index_count} / 8);
      clone->index_buffer.data = copy;
      clone->index_buffer.flags &= ~(GFX_INDEX_ALIAS | GFX_INDEX_HAS_DATA | GFX_INDEX_PRIVATE);
      std::memset(&clone->index_buffer.resource, 0, sizeof(clone->index_buffer.resource));
      Gfx_InitGpuResourceType5(&clone->index_buffer.resource, &clone->index_buffer);
    }
  }
  // Rounded up to the strictest alignment used: 1000 bytes with alignment 32 become 1024.
  return (c.used + c.largest - 1) / c.largest * c.largest;
}

}  // namespace model_clone_local

// The bytes Gfx_CloneModel needs for the same flags, nodes and words. It returns 0 for a null
// model, for a size beyond 32 bits and when nothing has to be copied, and it updates the source's
// used marks.
uint32_t Gfx_GetModelCloneSize(GFX_MODEL* model, uint32_t clone_flags, const GFX_SCENE_NODE* nodes,
                               const uint32_t* words) {
  if (!model) return 0;
  model_clone_local::CURSOR c{nullptr};
  const uint64_t bytes = model_clone_local::Clone(model, nullptr, clone_flags, c, nodes, words);
  return bytes > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(bytes);
}

// The source must be bound and both headers distinct, with the clone's in the window. The memory
// must hold the size reported by Gfx_GetModelCloneSize for the same arguments and be aligned to 32
// bytes; it may be null when that size is 0.
int Gfx_CloneModel(GFX_MODEL* source, GFX_MODEL* clone, uint32_t clone_flags, void* memory,
                   const GFX_SCENE_NODE* nodes, const uint32_t* words) {
  if (!source || !clone || source == clone || !Gfx_GetModelOps(source) || !Window_Contains(clone, sizeof(GFX_MODEL)))
    return 0;
  const uint32_t bytes = Gfx_GetModelCloneSize(source, clone_flags, nodes, words);
  if (bytes && (!memory || !Window_Contains(memory, bytes) || reinterpret_cast<uintptr_t>(memory) % 32)) return 0;
  // Starts as a full copy of the header, so whatever the flags do not ask for keeps pointing into
  // the source, which must stay bound as long as the clone is in use.
  std::memcpy(clone, source, sizeof(GFX_MODEL));
  clone->flags = (clone->flags | GFX_MODEL_CLONE) & ~GFX_MODEL_OWNS_BUFFER_SETS;
  clone->morph_frame = 0;
  clone->live_previous = nullptr;
  clone->live_next = nullptr;
  GFX_MODEL_INDEX_BUFFER& ix = clone->index_buffer;
  // The clone shares the source's index resource at first; Clone replaces it with its own if
  // indices are copied.
  Gfx_AliasIndexResource(&ix.resource, &ix, &source->index_buffer.resource);
  model_clone_local::CURSOR c{static_cast<uint8_t*>(memory)};
  model_clone_local::Clone(source, clone, clone_flags, c, nodes, words);
  model_local::Link(clone);
  return 1;
}

// Fills in arrays that this model counts but does not have, using the twin's. The references
// copied are window offsets, so the twin must be bound and outlast the sharing. Arrays already
// present are kept.
void Gfx_ShareModelData(GFX_MODEL* model, const GFX_MODEL* twin) {
  if (!model || !twin) return;
  auto take = [](uint32_t count, uint32_t* mine, uint32_t theirs) {
    if (count && !*mine) *mine = theirs;
  };
  take(model->joint_count, &model->joints.offset, twin->joints.offset);
  take(model->extra_joint_count, &model->extra_joints.offset, twin->extra_joints.offset);
  take(model->draw_count, &model->draws.offset, twin->draws.offset);
  take(model->group_count, &model->groups.offset, twin->groups.offset);
  take(model->side_record_count, &model->side_records.offset, twin->side_records.offset);
  GFX_MODEL_BUFFER_SET* sets = model->buffer_sets.get();
  const GFX_MODEL_BUFFER_SET* twin_sets = twin->buffer_sets.get();
  // Only sets that both models have are visited; the same minimum is applied to pieces and
  // references below.
  const uint32_t sets_n = sets && twin_sets ? std::min(model->buffer_set_count, twin->buffer_set_count) : 0;
  if (model->morph_count && !model->morphs && twin->morphs) {
    // Taking the whole morph array brings the pieces' morph references with it, so that the two
    // belong together.
    model->morphs = twin->morphs;
    for (uint32_t s = 0; s < sets_n; ++s) {
      GFX_MODEL_PIECE* pieces = sets[s].pieces.get();
      const GFX_MODEL_PIECE* theirs = twin_sets[s].pieces.get();
      for (uint32_t p = 0; pieces && theirs && p < std::min(sets[s].piece_count, twin_sets[s].piece_count); ++p)
        pieces[p].morph_references = theirs[p].morph_references;
    }
  } else if (model->morphs && twin->morphs) {
    GFX_MODEL_MORPH* mine = model->morphs.get();
    const GFX_MODEL_MORPH* theirs = twin->morphs.get();
    int took = 0;
    // Here the model has its own morph array, perhaps with blocks missing. Those gaps are filled
    // one by one, and the pieces' reference data is looked at only if at least one morph took
    // blocks.
    for (uint32_t i = 0; i < std::min(model->morph_count, twin->morph_count); ++i)
      if (mine[i].block_count && !mine[i].blocks) {
        mine[i].blocks = theirs[i].blocks;
        took = 1;
      }
    for (uint32_t s = 0; took && s < sets_n; ++s) {
      GFX_MODEL_PIECE* pieces = sets[s].pieces.get();
      const GFX_MODEL_PIECE* tp = twin_sets[s].pieces.get();
      for (uint32_t p = 0; pieces && tp && p < std::min(sets[s].piece_count, twin_sets[s].piece_count); ++p) {
        GFX_MODEL_MORPH_REFERENCE* refs = pieces[p].morph_references.get();
        const GFX_MODEL_MORPH_REFERENCE* trefs = tp[p].morph_references.get();
        for (uint32_t r = 0; refs && trefs && r < std::min(pieces[p].morph_reference_count, tp[p].morph_reference_count); ++r)
          if (!refs[r].data) refs[r].data = trefs[r].data;
      }
    }
  }
  // The used marks depend on the draw entries, which may only just have arrived, so they are
  // worked out again once draws and morphs are complete.
  if ((model->draws || !model->draw_count) && (model->morphs || !model->morph_count)) Gfx_MarkUsedPieces(model, nullptr, nullptr);
}

// Takes back what Gfx_ShareModelData lent: a reference equal to the twin's counts as borrowed and
// is cleared. This has to happen while the twin's references are still the ones that were copied,
// so before the twin is unbound.
void Gfx_UnshareModelData(GFX_MODEL* model, const GFX_MODEL* twin) {
  if (!model || !twin) return;
  auto drop = [](uint32_t* mine, uint32_t theirs) {
    // A zero in the twin is no loan, and a reference that differs is the model's own; both are
    // left alone.
    if (theirs && *mine == theirs) *mine = 0;
  };
  drop(&model->joints.offset, twin->joints.offset);
  drop(&model->extra_joints.offset, twin->extra_joints.offset);
  drop(&model->draws.offset, twin->draws.offset);
  drop(&model->groups.offset, twin->groups.offset);
  drop(&model->side_records.offset, twin->side_records.offset);
  GFX_MODEL_BUFFER_SET* sets = model->buffer_sets.get();
  const GFX_MODEL_BUFFER_SET* twin_sets = twin->buffer_sets.get();
  const uint32_t sets_n = sets && twin_sets ? std::min(model->buffer_set_count, twin->buffer_set_count) : 0;
  if (twin->morphs && model->morphs == twin->morphs) {
    model->morphs = nullptr;
    for (uint32_t s = 0; s < sets_n; ++s) {
      GFX_MODEL_PIECE* pieces = sets[s].pieces.get();
      const GFX_MODEL_PIECE* tp = twin_sets[s].pieces.get();
      for (uint32_t p = 0; pieces && tp && p < std::min(sets[s].piece_count, twin_sets[s].piece_count); ++p)
        if (pieces[p].morph_references == tp[p].morph_references) pieces[p].morph_references = nullptr;
    }
  } else if (model->morphs && twin->morphs) {
    GFX_MODEL_MORPH* mine = model->morphs.get();
    const GFX_MODEL_MORPH* theirs = twin->morphs.get();
    // The model's own morph array stays, and just the blocks and reference data that match the
    // twin's are cleared.
    for (uint32_t i = 0; i < std::min(model->morph_count, twin->morph_count); ++i) drop(&mine[i].blocks.offset, theirs[i].blocks.offset);
    for (uint32_t s = 0; s < sets_n; ++s) {
      GFX_MODEL_PIECE* pieces = sets[s].pieces.get();
      const GFX_MODEL_PIECE* tp = twin_sets[s].pieces.get();
      for (uint32_t p = 0; pieces && tp && p < std::min(sets[s].piece_count, twin_sets[s].piece_count); ++p) {
        GFX_MODEL_MORPH_REFERENCE* refs = pieces[p].morph_references.get();
        const GFX_MODEL_MORPH_REFERENCE* trefs = tp[p].morph_references.get();
        for (uint32_t r = 0; refs && trefs && r < std::min(pieces[p].morph_reference_count, tp[p].morph_reference_count); ++r)
          drop(&refs[r].data.offset, trefs[r].data.offset);
      }
    }
  }
}
