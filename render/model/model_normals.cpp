/*
 * Recomputes normals or tangent frames in place from the positions a buffer set's streams hold at
 * that moment, so positions must be final before a rebuild starts. Gfx_RebuildModelNormals hands
 * models with an accumulator size to Gfx_RebuildPieceNormals and walks the draw entries itself for
 * the others; Gfx_RebuildModelTangents serves the models with stencils, which the piece method
 * refuses. Both normal paths clear a buffer of four floats per slot, sum face normals into it,
 * then let a GFX_NORMAL_PACKERS entry write the stream. The stencil path needs no buffer, since
 * each vertex's frame comes straight from eight positions. Nothing here uploads the changed
 * streams.
 */
#include "render/model/model_normals.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "render/model/model_buffers.h"
#include "render/resource/vertex_elements.h"

namespace model_normals_local {

// Must stay exactly three floats in this order: ReadFloat copies twelve stream bytes straight over
// it.
struct V3 {
  float x, y, z;
};
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 Mul(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Normalise(V3 v) {
  const float l = v.x * v.x + v.y * v.y + v.z * v.z;
  if (!(l > 0.0f)) return {0, 0, 0};
  float r = 1.0f / std::sqrt(l);
  r = r * (1.5f - 0.5f * l * r * r);
  return Mul(v, r);
}

// Copies only six bytes, so the source needs no alignment. The values stay in raw units, which is
// enough here because the packing step normalises the sums and a common scale drops out.
V3 Read16(const uint8_t* p) {
  int16_t v[3];
  std::memcpy(v, p, 6);
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}
V3 ReadFloat(const uint8_t* p) {
  V3 v;
  std::memcpy(&v, p, 12);
  return v;
}
// A stencil weight byte over 127, for every byte (as the division gives it).
constexpr std::array<float, 256> kStencilWeights = [] {
  std::array<float, 256> w{};
  // The byte is taken as signed: 0x7F gives 1, 0xFF gives -1/127, and 0x80 gives -128/127,
  // slightly beyond -1.
  for (int i = 0; i < 256; ++i) w[i] = static_cast<float>(static_cast<int8_t>(i)) / 127.0f;
  return w;
}();

// A slot is four floats wide and the fourth is left alone, so slot 3 starts at float 12. The
// layout has to match the 16-byte step handed to the packers.
void AddTo(float* accumulators, uint32_t slot, V3 n) {
  float* a = accumulators + 4 * slot;
  a[0] += n.x;
  a[1] += n.y;
  a[2] += n.z;
}

// A corner names a vertex to read and a slot to add to, so vertices at one place can share a slot
// for a smooth edge or use separate slots for a hard one. The cross product's length is twice the
// triangle's area: (0,0,0), (2,0,0), (0,2,0) gives (0,0,4) for an area of 2.
template <V3 (*READ)(const uint8_t*)>
void AccumulateFaces(uint32_t count, const uint8_t* positions, uint32_t stride, const GFX_MODEL_CORNER* t, float* acc) {
  for (uint32_t i = 0; i < count; ++i, t += 3) {
    // The index is widened to 64 bits before the multiplication, so a large vertex number times
    // the stride cannot wrap.
    const V3 p0 = READ(positions + uint64_t{t[0].vertex} * stride), p1 = READ(positions + uint64_t{t[1].vertex} * stride),
             p2 = READ(positions + uint64_t{t[2].vertex} * stride);
    const V3 n = Cross(Sub(p1, p0), Sub(p2, p0));
    for (int k = 0; k < 3; ++k) AddTo(acc, t[k].slot, n);
  }
}

// Walks the draws as index lists, so each slot here is a vertex's position in the whole stream.
// Entries that are not lists (4), strips (5) or fans (6), have fewer than three indices or name no
// valid piece are passed over, and the others still count.
template <V3 (*READ)(const uint8_t*)>
void AccumulateDraws(const GFX_MODEL_BUFFER_SET* set, uint32_t entry_count, const GFX_MODEL_DRAW* first,
                     const uint16_t* indices, uint32_t position_offset, float* acc, uint32_t slots) {
  const GFX_MODEL_PIECE* pieces = set->pieces.get();
  for (uint32_t e = 0; e < entry_count; ++e) {
    const GFX_MODEL_DRAW& d = first[e];
    const GFX_MODEL_PRIMITIVE& pr = d.primitive;
    if (pr.type < 4 || pr.type > 6 || pr.index_count < 3 || !pieces || d.piece >= set->piece_count) continue;
    const GFX_MODEL_PIECE& piece = pieces[d.piece];
    const GFX_MODEL_STREAM* stream = piece.stream.get();
    if (!stream || !stream->data || !stream->stride) continue;
    // Indices address the piece where it was stored, while the data to read lies at its current
    // offset. With stride 32, base vertex 100, index 5, stored offset 3200 and current offset
    // 9600, the byte position is 32 x 105 + 6400 = 9760, which is slot 305.
    const int64_t shift = int64_t{piece.current_offset} - piece.stored_offset;
    auto corner = [&](uint16_t k, uint32_t* slot, V3* p) {
      // Worked out in signed 64 bits because the shift may be negative. A position before the
      // stream, at or past the slot count, or too near the stream's end for a twelve-byte read
      // makes the corner fail.
      const int64_t at = int64_t{stream->stride} * (pr.base_vertex + int64_t{k}) + shift;
      if (at < 0 || uint64_t(at) / stream->stride >= slots || uint64_t(at) + position_offset + 12 > stream->byte_size)
        return 0;
      *slot = static_cast<uint32_t>(at / stream->stride);
      *p = READ(stream->data.get() + at + position_offset);
      return 1;
    };
    const uint16_t* ix = indices + pr.first_index;
    const uint32_t n = pr.index_count;
    // The first triangle is taken before the loop, which relies on the check for at least three
    // indices above.
    uint16_t tri[3] = {ix[0], ix[1], ix[2]};
    float sign = 1.0f;
    // All three corners are resolved before anything is added, so a restart index or a failed
    // corner drops the whole triangle and never leaves a partial sum.
    auto add = [&]() {
      uint32_t s[3];
      V3 p[3];
      for (int k = 0; k < 3; ++k)
        if (tri[k] == 0xFFFF || !corner(tri[k], &s[k], &p[k])) return;
      const V3 f = Mul(Cross(Sub(p[1], p[0]), Sub(p[2], p[0])), sign);
      for (int k = 0; k < 3; ++k) AddTo(acc, s[k], f);
    };
    add();
    // Set by a restart index and cleared once three fresh indices are taken. Until then a strip or
    // fan must not join the new indices to the old triangle.
    int restart = 0;
    for (uint32_t i = 3; i < n;) {
      if (ix[i] == 0xFFFF) {
        restart = 1;
        ++i;
        continue;
      }
      // Lists take this branch each time; strips and fans take it only after a restart. Fewer than
      // three indices left ends the primitive. The sign goes back to plus because a restarted
      // strip begins with its own first winding.
      if (restart || pr.type == 4) {
        if (i + 2 >= n) break;
        tri[0] = ix[i];
        tri[1] = ix[i + 1];
        tri[2] = ix[i + 2];
        sign = 1.0f;
        restart = 0;
        i += 3;
      } else if (pr.type == 5) {
        // Strip indices 0 1 2 3 4 give (0,1,2), (1,2,3), (2,3,4) with signs +, -, +. Neighbouring
        // strip triangles wind in opposite directions, so without the flip their normals would
        // cancel in the shared slots.
        tri[0] = tri[1];
        tri[1] = tri[2];
        tri[2] = ix[i++];
        sign = -sign;
      } else {
        // A fan keeps its first index and its sign: 0 1 2 3 gives (0,1,2), then (0,2,3).
        tri[1] = tri[2];
        tri[2] = ix[i++];
      }
      add();
    }
  }
}

// Only elements in a stream (kinds 1 and 5) were placed and checked at
// binding.
const GFX_DATA_FORMAT* Element(const GFX_MODEL* model, int which) {
  // A negative index or one beyond the layout counts as an absent element, and callers get null
  // for it just as for one that lies in no stream.
  const int32_t i = model->elements[which];
  const GFX_DATA_FORMAT* e = model->vertex_layout.elements.get();
  if (i < 0 || !e || static_cast<uint32_t>(i) >= model->vertex_layout.element_count) return nullptr;
  // The low three bits of the flags hold the kind; the stream number is a separate byte in which
  // 0xFF is refused.
  const uint32_t kind = e[i].flags & 7;
  return (kind == 1 || kind == 5) && ((e[i].flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF) != 0xFF ? &e[i] : nullptr;
}

// The element must not be null, so callers test that first. These two formats are the ones the
// 16-bit readers and writers here may touch.
int Sixteen(const GFX_DATA_FORMAT* e) {
  const uint32_t f = Gfx_GetElementFormat(e);
  return f == 19 || f == 20;
}

int Touched(const GFX_MODEL_PIECE& p) { return (p.flags & GFX_PIECE_MORPHED) && !(p.flags & GFX_PIECE_KEEP); }

// The elements' offsets were checked against their own stream's stride:
// a piece is rebuilt only in the stream they name.
int InStream(const GFX_MODEL_BUFFER_SET* set, const GFX_MODEL_STREAM* stream,
             std::initializer_list<const GFX_DATA_FORMAT*> elements) {
  // Null entries are skipped, so callers can pass optional elements without testing them. One
  // element naming another stream is enough to refuse the piece, since its offset would mean
  // nothing against this stream's stride.
  for (const GFX_DATA_FORMAT* e : elements) {
    const uint32_t index = e ? (e->flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF : 0;
    if (e && (index >= Gfx_StreamCount(set) || set->streams.get() + index != stream)) return 0;
  }
  return 1;
}

// Gives null for a null model, an index out of range or a model without sets, so callers need only
// one test.
GFX_MODEL_BUFFER_SET* Set(GFX_MODEL* model, uint32_t index) {
  return model && index < model->buffer_set_count && model->buffer_sets ? model->buffer_sets.get() + index : nullptr;
}

// One vertex's frame from its eight neighbours, four lanes at a time (x,
// y, z and a spare): each lane takes the scalar formula's operations in
// its order, so the bits are the scalar ones.
struct FRAME {
  // Unit normal and tangent, and a binormal that is their cross product scaled by the stencil's
  // third weight.
  __m128 n, t, b;
};
// Three signed 16-bit values (only those six bytes are read).
inline __m128 Lanes16(const uint8_t* p) {
  int32_t xy;
  int16_t z;
  std::memcpy(&xy, p, 4);
  std::memcpy(&z, p + 4, 2);
  // Pairing each word with itself puts it in the upper half of a 32-bit lane, and the arithmetic
  // shift then extends its sign: 0xFFFE becomes 0xFFFEFFFE, then -2. The fourth word is zero,
  // which keeps the spare lane at 0.
  const __m128i words = _mm_insert_epi16(_mm_cvtsi32_si128(xy), z, 2);
  return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(words, words), 16));
}
// The shuffles rotate x, y and z but leave the spare lane in place, so that lane becomes w x w - w
// x w: 0 for the zero lanes used here.
inline __m128 CrossLanes(__m128 a, __m128 b) {
  const __m128 a_yzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)), b_yzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 a_zxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2)), b_zxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
  return _mm_sub_ps(_mm_mul_ps(a_yzx, b_zxy), _mm_mul_ps(a_zxy, b_yzx));
}
// The spare lane takes no part in the length. A zero or NaN length yields a zero vector instead of
// a division by zero.
inline __m128 NormaliseLanes(__m128 v) {
  const __m128 squares = _mm_mul_ps(v, v);
  const float l = _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(squares, _mm_shuffle_ps(squares, squares, 1)),
                                           _mm_shuffle_ps(squares, squares, 2)));
  if (!(l > 0.0f)) return _mm_setzero_ps();
  float r = 1.0f / std::sqrt(l);
  // One Newton step on the reciprocal root. For a squared length of 4, r is 0.5 and the factor is
  // 1.5 - 0.5 x 4 x 0.25 = 1, so an exact root stays as it is.
  r = r * (1.5f - 0.5f * l * r * r);
  return _mm_mul_ps(v, _mm_set1_ps(r));
}
// Lanes x, y, z times 32767, rounded to nearest even, saturated, over the
// first three of four 16-bit values. Saturating before the rounding gives
// what saturating after it would (the bounds are whole); the conversion
// rounds by the default mode, nearest even.
void WriteLanes16(uint8_t* p, __m128 v) {
  v = _mm_mul_ps(v, _mm_set1_ps(32767.0f));
  // The conversion turns a float outside the 32-bit range into the most negative integer, so
  // without this clamp a huge positive value would be packed as -32768. For example, 1.0 gives
  // 32767, 0.5 gives 16383.5 and so 16384, and 1.01 is held at 32767.
  v = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-32768.0f)), _mm_set1_ps(32767.0f));
  const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(v), _mm_setzero_si128());
  int16_t out[8];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
  // Copies six bytes only, so the element's fourth 16-bit value keeps what it held.
  std::memcpy(p, out, 6);
}
// A stencil is 20 bytes: eight signed 16-bit vertex numbers and three signed weight bytes, with
// the last byte not read. The vertex numbers count from the start of the vertices passed in, not
// from the vertex being rebuilt. Only positions are read, so frames can be written into the same
// vertices while later ones are still to be computed.
FRAME StencilFrame(const uint8_t* vertices, uint32_t position_offset, uint32_t stride, const uint8_t* stencil) {
  int16_t at[8];
  std::memcpy(at, stencil, 16);
  __m128 p[8];
  for (int k = 0; k < 8; ++k) p[k] = Lanes16(vertices + int64_t{at[k]} * stride + position_offset);
  const __m128 s0 = _mm_set1_ps(kStencilWeights[stencil[16]]), s1 = _mm_set1_ps(kStencilWeights[stencil[17]]),
               s2 = _mm_set1_ps(kStencilWeights[stencil[18]]);
  // Each direction is one edge difference plus a weighted second one; a weight of 0 leaves the
  // first edge alone.
  const __m128 u = _mm_add_ps(_mm_sub_ps(p[1], p[0]), _mm_mul_ps(_mm_sub_ps(p[3], p[2]), s0));
  const __m128 v = _mm_add_ps(_mm_sub_ps(p[5], p[4]), _mm_mul_ps(_mm_sub_ps(p[7], p[6]), s1));
  FRAME f;
  // The third weight's sign picks the normal's side, while its size is lost in the normalising; a
  // weight of 0 gives a zero normal.
  f.n = NormaliseLanes(_mm_mul_ps(CrossLanes(u, v), s2));
  f.t = NormaliseLanes(u);
  // The sign enters twice, through the normal and again here, so the binormal does not turn with
  // it. With u = (1,0,0) and v = (0,1,0), a weight of 1 gives normal (0,0,1) and binormal (0,1,0);
  // a weight of -1 gives normal (0,0,-1) and the same binormal.
  f.b = _mm_mul_ps(CrossLanes(f.n, f.t), s2);
  return f;
}

}  // namespace model_normals_local

void Gfx_AccumulateFaceNormals16(uint32_t triangle_count, const uint8_t* positions, uint32_t stride,
                                 const GFX_MODEL_CORNER* triangles, float* accumulators) {
  namespace L = model_normals_local;
  // The scalar sums lane by lane; the spare lane adds 0 to the slot's
  // fourth float.
  const GFX_MODEL_CORNER* t = triangles;
  for (uint32_t i = 0; i < triangle_count; ++i, t += 3) {
    const __m128 p0 = L::Lanes16(positions + uint64_t{t[0].vertex} * stride);
    const __m128 p1 = L::Lanes16(positions + uint64_t{t[1].vertex} * stride);
    const __m128 p2 = L::Lanes16(positions + uint64_t{t[2].vertex} * stride);
    const __m128 n = L::CrossLanes(_mm_sub_ps(p1, p0), _mm_sub_ps(p2, p0));
    for (int k = 0; k < 3; ++k) {
      // Each corner loads and stores on its own, so corners of one triangle that share a slot are
      // all counted. The unaligned forms are needed because the buffer is only known to hold
      // floats.
      float* a = accumulators + 4 * t[k].slot;
      _mm_storeu_ps(a, _mm_add_ps(_mm_loadu_ps(a), n));
    }
  }
}
// Uses the scalar loop with the float reader; positions are three consecutive floats.
void Gfx_AccumulateFaceNormalsFloat(uint32_t triangle_count, const uint8_t* positions, uint32_t stride,
                                    const GFX_MODEL_CORNER* triangles, float* accumulators) {
  model_normals_local::AccumulateFaces<model_normals_local::ReadFloat>(triangle_count, positions, stride, triangles,
                                                                       accumulators);
}
void Gfx_AccumulateDrawNormals16(const GFX_MODEL_BUFFER_SET* set, uint32_t entry_count, const GFX_MODEL_DRAW* first,
                                 const uint16_t* indices, uint32_t position_offset, float* accumulators,
                                 uint32_t slot_count) {
  model_normals_local::AccumulateDraws<model_normals_local::Read16>(set, entry_count, first, indices, position_offset,
                                                                    accumulators, slot_count);
}
void Gfx_AccumulateDrawNormalsFloat(const GFX_MODEL_BUFFER_SET* set, uint32_t entry_count, const GFX_MODEL_DRAW* first,
                                    const uint16_t* indices, uint32_t position_offset, float* accumulators,
                                    uint32_t slot_count) {
  model_normals_local::AccumulateDraws<model_normals_local::ReadFloat>(set, entry_count, first, indices,
                                                                       position_offset, accumulators, slot_count);
}

int Gfx_RebuildPieceNormals(GFX_MODEL* model, uint32_t buffer_set, void* scratch) {
  namespace L = model_normals_local;
  // Pieces carry triangle lists only without stencils (flag 0x200).
  GFX_MODEL_BUFFER_SET* set = model && !(model->flags & GFX_MODEL_STENCILS) ? L::Set(model, buffer_set) : nullptr;
  const GFX_DATA_FORMAT* position = set ? L::Element(model, GFX_MODEL_POSITION) : nullptr;
  const GFX_DATA_FORMAT* normal = set ? L::Element(model, GFX_MODEL_NORMAL) : nullptr;
  // Returning 0 happens before any vertex is written, so the stream is unchanged in that case.
  if (!position || !normal) return 0;
  const uint32_t pf = Gfx_GetElementFormat(position), nf = Gfx_GetElementFormat(normal);
  if ((pf != 35 && pf != 36 && pf != 20 && pf != 19) || (nf != 19 && nf != 20 && nf != 48)) return 0;
  // A caller's scratch must be at least this large. Without one, a local buffer with eight floats
  // to spare serves all pieces in turn.
  const uint32_t bytes = model->normal_accumulator_bytes;
  std::vector<float> own;
  float* acc = static_cast<float*>(scratch);
  if (!acc) {
    own.resize(bytes / 4 + 8);
    acc = own.data();
  }
  GFX_MODEL_PIECE* pieces = set->pieces.get();
  const uint32_t po = Gfx_FormatByteOffset(position), no = Gfx_FormatByteOffset(normal);
  for (uint32_t p = 0; pieces && p < set->piece_count; ++p) {
    GFX_MODEL_PIECE& piece = pieces[p];
    GFX_MODEL_STREAM* stream = piece.stream.get();
    const auto* triangles = static_cast<const GFX_MODEL_CORNER*>(Window_FromOffset(piece.triangles));
    if (!L::Touched(piece) || !stream || !stream->data || !triangles || !L::InStream(set, stream, {position, normal}))
      continue;
    // One 16-byte slot per vertex is cleared, capped at the buffer: 100 vertices clear 1600 bytes.
    // A piece's slots must lie within that span, or sums from the piece before would remain in
    // them.
    std::memset(acc, 0, std::min<uint64_t>(uint64_t{Gfx_PieceVertexCount(&piece)} * 16, bytes));
    uint8_t* vertices = stream->data.get() + piece.current_offset;
    if (pf == 35 || pf == 36) Gfx_AccumulateFaceNormalsFloat(piece.triangle_count, vertices + po, stream->stride, triangles, acc);
    else Gfx_AccumulateFaceNormals16(piece.triangle_count, vertices + po, stream->stride, triangles, acc);
    const uint32_t corners = 3u * piece.triangle_count;
    // The packer takes the slots and vertices as two arrays, kept between
    // calls. A corner whose vertex already got the same slot's normal would
    // write the same bytes again: each (vertex, slot) pair is packed once.
    thread_local std::vector<uint16_t> slots, at, last_slot;
    // Vertex numbers in the triangle list must be below this count, because they index the array
    // of last slots directly.
    const uint32_t vertex_count = Gfx_PieceVertexCount(&piece);
    if (slots.size() < corners) {
      slots.resize(corners);
      at.resize(corners);
    }
    if (last_slot.size() < vertex_count) last_slot.resize(vertex_count);
    // Refilled for each piece, since vertex numbers start again. 0xFFFF stands for no slot yet and
    // so cannot be used as a real slot number.
    std::fill(last_slot.begin(), last_slot.begin() + vertex_count, uint16_t{0xFFFF});
    uint32_t packed = 0;
    for (uint32_t c = 0; c < corners; ++c) {
      const GFX_MODEL_CORNER& k = triangles[c];
      // Only a repeat of the vertex's latest slot is dropped. Slots 2, 2, 7, 2 for one vertex pack
      // as 2, 7, 2, so the final write is still slot 2, as if every corner had been written;
      // remembering all earlier slots would leave 7 instead.
      if (last_slot[k.vertex] == k.slot) continue;
      last_slot[k.vertex] = k.slot;
      slots[packed] = k.slot;
      at[packed++] = k.vertex;
    }
    // The two arrays run in parallel: entry i reads the sum in slots[i], 16 bytes apart, and
    // writes vertex at[i]. The normal's format picks the packer, so the formats accepted above and
    // this choice must change together.
    GFX_NORMAL_PACKERS[nf == 48 ? GFX_NORMAL_PACK_DEC3_INDEXED : GFX_NORMAL_PACK_SHORT_INDEXED](
        static_cast<int32_t>(packed), acc, 16, slots.data(), vertices + no, static_cast<int32_t>(stream->stride),
        at.data());
  }
  // Also 1 when no piece needed work: the result tells that the model qualifies, not that vertices
  // changed.
  return 1;
}

int Gfx_RebuildModelNormals(GFX_MODEL* model, uint32_t buffer_set, void* scratch) {
  namespace L = model_normals_local;
  if (!model) return 0;
  // A nonzero accumulator size selects the triangle lists, and their result is final: a refusal
  // there does not fall back to the draw entries.
  if (model->normal_accumulator_bytes > 0) return Gfx_RebuildPieceNormals(model, buffer_set, scratch);
  GFX_MODEL_BUFFER_SET* set = L::Set(model, buffer_set);
  const GFX_DATA_FORMAT* position = set ? L::Element(model, GFX_MODEL_POSITION) : nullptr;
  const GFX_DATA_FORMAT* normal = set ? L::Element(model, GFX_MODEL_NORMAL) : nullptr;
  if (!position || !normal) return 0;
  // A clone's index record refers to its source's: the source's data.
  const GFX_MODEL_INDEX_BUFFER* ix = &model->index_buffer;
  // Several links may be followed, until a record holds data or is no alias. A chain that ends
  // without data is refused below.
  while (ix && !ix->data && (ix->flags & GFX_INDEX_ALIAS) && Gfx_IsAliasResource(&ix->resource))
    ix = reinterpret_cast<const GFX_MODEL_INDEX_BUFFER*>(
        static_cast<const GFX_GPU_RESOURCE*>(Window_FromOffset(ix->resource.tag))->owner.get());
  // The walk reads indices as 16-bit values with 0xFFFF as restart, so another width would be
  // misread.
  if (!ix || !ix->data || ((ix->flags & GFX_INDEX_BITS_MASK) >> GFX_INDEX_BITS_SHIFT) != 16) return 0;
  // This method packs 16-bit normals: an element of another size would be
  // written past.
  if (!L::Sixteen(normal)) return 0;
  GFX_MODEL_PIECE* pieces = set->pieces.get();
  // Serves only as a test that some morphed piece has bytes. It also stays 0 when there are no
  // pieces, so the early return lets the loop below index them without a null test.
  uint32_t largest = 0;
  for (uint32_t p = 0; pieces && p < set->piece_count; ++p)
    if (pieces[p].flags & GFX_PIECE_MORPHED) largest = std::max(largest, pieces[p].byte_size);
  if (!largest) return 0;
  const GFX_MODEL_DRAW* draws = model->draws.get();
  const uint32_t pf = Gfx_GetElementFormat(position);
  const uint32_t po = Gfx_FormatByteOffset(position), no = Gfx_FormatByteOffset(normal);
  const auto* indices = reinterpret_cast<const uint16_t*>(ix->data.get());
  std::vector<float> own;
  // Neighbouring draws of one piece are handled as a single run, so their triangles add to the
  // same sums. A piece's draws must be adjacent: a later second run would start from zero and
  // overwrite the normals of the first.
  for (uint32_t i = 0; draws && i < model->draw_count;) {
    uint32_t end = i + 1;
    while (end < model->draw_count && draws[end].piece == draws[i].piece) ++end;
    GFX_MODEL_PIECE& piece = pieces[draws[i].piece];
    GFX_MODEL_STREAM* stream = piece.stream.get();
    if (L::Touched(piece) && stream && stream->data && stream->stride && L::InStream(set, stream, {position, normal})) {
      // For stride 32, current offset 9600 and size 3200, the piece has 100 vertices, the buffer
      // needs 400 slots and the piece's own begin at slot 300.
      const uint32_t n = piece.byte_size / stream->stride;
      // Slots are stream positions: room up to the piece's end.
      const uint32_t slots = (piece.current_offset + piece.byte_size) / stream->stride;
      float* acc = static_cast<float*>(scratch);
      if (!acc) {
        own.assign(4u * slots + 8, 0.0f);
        acc = own.data();
      } else {
        // A caller's scratch must hold 16 bytes for every slot up to the piece's end, 6400 for 400
        // slots, and not just for the piece's own vertices.
        std::memset(acc, 0, 16ull * slots);
      }
      if (pf == 19 || pf == 20) Gfx_AccumulateDrawNormals16(set, end - i, &draws[i], indices, po, acc, slots);
      else if (pf == 35 || pf == 36) Gfx_AccumulateDrawNormalsFloat(set, end - i, &draws[i], indices, po, acc, slots);
      // The sums are indexed from the stream's start, so packing begins at the piece's first slot.
      // With no index arrays, the packer takes sums and vertices one after another.
      const uint32_t first_slot = piece.current_offset / stream->stride;
      GFX_NORMAL_PACKERS[GFX_NORMAL_PACK_SHORT](static_cast<int32_t>(n), acc + 4 * first_slot, 16, nullptr,
                                                stream->data.get() + piece.current_offset + no,
                                                static_cast<int32_t>(stream->stride), nullptr);
    }
    i = end;
  }
  return 1;
}

int Gfx_RebuildModelTangents(GFX_MODEL* model, uint32_t buffer_set) {
  namespace L = model_normals_local;
  // Only a model with stencils (flag 0x200) had them checked at binding.
  GFX_MODEL_BUFFER_SET* set = model && (model->flags & GFX_MODEL_STENCILS) ? L::Set(model, buffer_set) : nullptr;
  const GFX_DATA_FORMAT* position = set ? L::Element(model, GFX_MODEL_POSITION) : nullptr;
  const GFX_DATA_FORMAT* normal = set ? L::Element(model, GFX_MODEL_NORMAL) : nullptr;
  const GFX_DATA_FORMAT* tangent = set ? L::Element(model, GFX_MODEL_TANGENT) : nullptr;
  const GFX_DATA_FORMAT* binormal = set ? L::Element(model, GFX_MODEL_BINORMAL) : nullptr;
  // Positions are read and frames packed as 16-bit values.
  if (!position || (!normal && !tangent) || !L::Sixteen(position) || (normal && !L::Sixteen(normal)) ||
      (tangent && !L::Sixteen(tangent)) || (binormal && !L::Sixteen(binormal)))
    return 0;
  // The set's last stream holds the stencils, for all pieces in order. When it has no data the
  // loop does not run and the result is still 1.
  const uint32_t count = Gfx_StreamCount(set);
  GFX_MODEL_STREAM* last = count && set->streams ? set->streams.get() + count - 1 : nullptr;
  const uint8_t* stencils = last ? last->data.get() : nullptr;
  GFX_MODEL_PIECE* pieces = set->pieces.get();
  const uint32_t po = Gfx_FormatByteOffset(position);
  for (uint32_t p = 0; stencils && pieces && p < set->piece_count; ++p) {
    GFX_MODEL_PIECE& piece = pieces[p];
    const uint32_t vertices = Gfx_PieceVertexCount(&piece);
    GFX_MODEL_STREAM* stream = piece.stream.get();
    if (L::Touched(piece) && stream && stream->data && L::InStream(set, stream, {position, normal, tangent, binormal})) {
      uint8_t* data = stream->data.get() + piece.current_offset;
      if (tangent) {
        // A missing normal or binormal is pointed at the tangent's own offset. This works because
        // Gfx_StencilTangentFrame writes the tangent last, over whatever was put there.
        const uint32_t to = Gfx_FormatByteOffset(tangent);
        Gfx_StencilTangentFrame(data, po, normal ? Gfx_FormatByteOffset(normal) : to, to,
                                binormal ? Gfx_FormatByteOffset(binormal) : to, stream->stride, vertices, stencils);
      } else {
        // Without a tangent only the normal is written, even if the model has a binormal.
        Gfx_StencilNormal(data, po, Gfx_FormatByteOffset(normal), stream->stride, vertices, stencils);
      }
    }
    // Advances for skipped pieces too, or later ones would read their neighbours' stencils. After
    // pieces of 100 and 50 vertices the third piece's stencils start at byte 3000.
    stencils += 20ull * vertices;
  }
  return 1;
}

// Computes the whole frame and keeps only its normal, so the result matches the normal that
// Gfx_StencilTangentFrame would write.
void Gfx_StencilNormal(uint8_t* vertices, uint32_t position_offset, uint32_t normal_offset, uint32_t stride,
                       uint32_t vertex_count, const uint8_t* stencils) {
  namespace L = model_normals_local;
  for (uint32_t v = 0; v < vertex_count; ++v)
    L::WriteLanes16(vertices + uint64_t{v} * stride + normal_offset,
                    L::StencilFrame(vertices, position_offset, stride, stencils + 20ull * v).n);
}

void Gfx_StencilTangentFrame(uint8_t* vertices, uint32_t position_offset, uint32_t normal_offset,
                             uint32_t tangent_offset, uint32_t binormal_offset, uint32_t stride, uint32_t vertex_count,
                             const uint8_t* stencils) {
  namespace L = model_normals_local;
  for (uint32_t v = 0; v < vertex_count; ++v) {
    const L::FRAME f = L::StencilFrame(vertices, position_offset, stride, stencils + 20ull * v);
    uint8_t* at = vertices + uint64_t{v} * stride;
    // The order matters: the tangent must come last, because the normal and binormal offsets may
    // equal the tangent's when the model lacks those elements.
    L::WriteLanes16(at + normal_offset, f.n);
    L::WriteLanes16(at + binormal_offset, f.b);
    L::WriteLanes16(at + tangent_offset, f.t);
  }
}
