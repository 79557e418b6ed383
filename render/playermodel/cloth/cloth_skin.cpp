#include "render/playermodel/cloth/cloth_skin.h"

#include <cstring>

#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/playermodel/cloth/cloth_simd.h"
#include "render/render_services.h"

namespace cloth_skin_local {

using namespace cloth_simd;

// Clamped first as the SSE2 form's minimum and maximum clamp (a number
// that is not one gives the maximum), so no conversion is out of range.
int16_t Quantise(float c) {
  float v = c * 32767.0f;
  if (!(v < 32767.0f)) v = 32767.0f;
  if (v < -32767.0f) v = -32767.0f;
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

int32_t SignExtend10(uint32_t bits) { return static_cast<int32_t>(bits << 22) >> 22; }

// The nine stencil particles of four vertices (b, s1, s2, t0, t1, t2, u0,
// u1, u2), the weights and each vertex's facing sign mask.
struct STENCILS {
  alignas(16) int32_t p[9][4];
  alignas(16) float alpha[4], beta[4];
  alignas(16) uint32_t sign[4];
};

template <bool kSse2>
void Decode(const CLOTH_VERTEX_BLOCK& d, STENCILS* s) {
  if constexpr (kSse2) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.rows[0]));
    const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.rows[1]));
    const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.rows[2]));
    const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.rows[3]));
    const __m128i b = _mm_and_si128(c, _mm_set1_epi32(0xFFF));
    // A signed 10-bit field at bit k: shifted to the top, then down arithmetically.
    auto at = [&b](__m128i w, int k) {
      const __m128i top = k == 0 ? _mm_slli_epi32(w, 22) : (k == 12 ? _mm_slli_epi32(w, 10) : w);
      return _mm_add_epi32(b, _mm_srai_epi32(top, 22));
    };
    const __m128i rows[9] = {b, at(c, 12), at(c, 22), at(f, 0), at(f, 12), at(f, 22), at(e, 0), at(e, 12), at(e, 22)};
    for (int i = 0; i < 9; ++i) _mm_store_si128(reinterpret_cast<__m128i*>(s->p[i]), rows[i]);
    const __m128 unit = Splat(1.0f / 32768.0f);
    _mm_store_ps(s->alpha, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(g, _mm_set1_epi32(0xFFFF))), unit));
    _mm_store_ps(s->beta, _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(g, 16)), unit));
    // Facing 2 and 3 have bit 11 set: it becomes the sign bit.
    _mm_store_si128(reinterpret_cast<__m128i*>(s->sign), _mm_slli_epi32(_mm_srli_epi32(e, 11), 31));
  } else {
    for (int k = 0; k < 4; ++k) {
      const uint32_t c = d.rows[0][k], f = d.rows[1][k], e = d.rows[2][k], g = d.rows[3][k];
      const int32_t b = static_cast<int32_t>(c & 0xFFFu);
      const uint32_t fields[8] = {c >> 12, c >> 22, f, f >> 12, f >> 22, e, e >> 12, e >> 22};
      s->p[0][k] = b;
      for (int i = 0; i < 8; ++i) s->p[i + 1][k] = b + SignExtend10(fields[i] & 0x3FFu);
      s->alpha[k] = static_cast<float>(g & 0xFFFFu) / 32768.0f;
      s->beta[k] = static_cast<float>(g >> 16) / 32768.0f;
      const uint32_t facing = (e >> 10) & 3u;
      s->sign[k] = facing >= 2 ? 0x80000000u : 0u;
    }
  }
}

template <bool kSse2>
void StoreFrame(__m128 v, int16_t out[4]) {
  if constexpr (kSse2) {
    const __m128 scaled = _mm_min_ps(_mm_mul_ps(Xyz(v), Splat(32767.0f)), Splat(32767.0f));
    const __m128i q = _mm_cvttps_epi32(_mm_max_ps(scaled, Splat(-32767.0f)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(q, q));
  } else {
    alignas(16) float c[4];
    _mm_store_ps(c, v);
    for (int i = 0; i < 3; ++i) out[i] = Quantise(c[i]);
    out[3] = 0;
  }
}

template <bool kSse2>
void Write(const CLOTH_INSTANCE* instance, CLOTH_RENDER_VERTEX* output) {
  const float* x = instance->positions.get();
  const CLOTH_VERTEX_BLOCK* blocks = instance->vertices.get();
  const uint32_t v = Cloth_VertexCount(instance->counts);
  const float(*o)[4] = instance->output_matrix;
  for (uint32_t i = 0; i < v / 4; ++i) {
    STENCILS s;
    Decode<kSse2>(blocks[i], &s);
    for (int k = 0; k < 4; ++k) {
      auto at = [&](int row) { return Load(x + 4 * s.p[row][k]); };
      const __m128 t1 = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(at(5), at(3)), Splat(s.alpha[k])), _mm_sub_ps(at(2), at(1)));
      const __m128 t2 = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(at(8), at(7)), Splat(s.beta[k])), _mm_sub_ps(at(6), at(4)));
      const __m128 d1 = Transform(o, Xyz(t1), false), d2 = Transform(o, Xyz(t2), false);
      alignas(16) float position[4];
      Store(position, Transform(o, at(0), true));
      __m128 normal = Normalise<kSse2>(Cross(d1, d2));
      normal = _mm_xor_ps(normal, _mm_castsi128_ps(_mm_set1_epi32(static_cast<int32_t>(s.sign[k]))));
      CLOTH_RENDER_VERTEX out;
      std::memcpy(out.position, position, sizeof out.position);
      StoreFrame<kSse2>(Normalise<kSse2>(d2), out.tangent);
      StoreFrame<kSse2>(normal, out.normal);
      StoreFrame<kSse2>(Normalise<kSse2>(d1), out.bitangent);
      std::memcpy(output + 4 * i + k, &out, sizeof out);
    }
  }
}

}  // namespace cloth_skin_local

int16_t PlayerModel_QuantiseClothUnit(float c) { return cloth_skin_local::Quantise(c); }

void PlayerModel_SkinClothParticles(const CLOTH_INSTANCE* instance, uint32_t count, const KZMATRIX* w,
                                    const float* palette, float* output) {
  using namespace cloth_simd;
  const float* rest = instance->rest.get();
  const CLOTH_SKIN_BLOCK* skin = instance->skin.get();
  const uint32_t groups = (count + 7) / 8;
  const __m128 w0 = _mm_loadu_ps(w->m[0]), w1 = _mm_loadu_ps(w->m[1]), w2 = _mm_loadu_ps(w->m[2]);
  const __m128 w3 = _mm_loadu_ps(w->m[3]);
  for (uint32_t i = 0; i < groups * 8; ++i) {
    const uint32_t word = Cloth_SkinBoneWord(i % 8);
    const uint32_t bones = skin[i / 8].words[word], weights = skin[i / 8].words[word + 4];
    const __m128 q = Load(rest + 4 * i);
    __m128 row[3] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    for (int k = 0; k < 3; ++k) {
      const float* b = palette + 12 * Cloth_SkinBone(bones, k);
      const __m128 weight = Splat(static_cast<float>(Cloth_SkinWeight(weights, k)) / 1024.0f);
      for (int r = 0; r < 3; ++r) row[r] = _mm_add_ps(row[r], _mm_mul_ps(weight, _mm_loadu_ps(b + 4 * r)));
    }
    // p = the blended rows times q.
    __m128 r0 = _mm_mul_ps(row[0], q), r1 = _mm_mul_ps(row[1], q), r2 = _mm_mul_ps(row[2], q), r3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    const __m128 p = _mm_add_ps(_mm_add_ps(r0, r1), _mm_add_ps(r2, r3));
    alignas(16) float c[4];
    _mm_store_ps(c, p);
    const __m128 out = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(Splat(c[0]), w0), _mm_mul_ps(Splat(c[1]), w1)),
        _mm_add_ps(_mm_mul_ps(Splat(c[2]), w2), w3));
    Store(output + 4 * i, out);
  }
}

void PlayerModel_WriteClothVertices(const CLOTH_INSTANCE* instance, CLOTH_RENDER_VERTEX* output) {
  cloth_skin_local::Write<false>(instance, output);
}
void PlayerModel_WriteClothVerticesSse2(const CLOTH_INSTANCE* instance, CLOTH_RENDER_VERTEX* output) {
  cloth_skin_local::Write<true>(instance, output);
}

void PlayerModel_WriteClothOutput(CLOTH_JOB_PARAMETERS* job) {
  if (!job || !job->instance || !job->output) return;
  auto* out = static_cast<CLOTH_RENDER_VERTEX*>(job->output);
  const auto has_sse2 = Gfx_GetRenderServices().Main_HasSse2;
  if (has_sse2 && has_sse2()) PlayerModel_WriteClothVerticesSse2(job->instance, out);
  else PlayerModel_WriteClothVertices(job->instance, out);
}

GFX_MESH_RECORD* PlayerModel_GetFirstMesh(GFX_MODEL_OBJECT* object) {
  if (!object || object->mesh_count <= 0 || !object->meshes) return nullptr;
  return object->meshes;
}

GFX_MODEL_STREAM* PlayerModel_GetClothVertexBuffer(const GFX_MESH_RECORD* record) {
  const GFX_MODEL* mesh = record ? record->mesh : nullptr;
  if (!mesh || !mesh->buffer_set_count || !mesh->buffer_sets) return nullptr;
  const GFX_MODEL_BUFFER_SET* set = mesh->buffer_sets.get();
  if (!Gfx_StreamCount(set) || !set->streams) return nullptr;
  return set->streams.get();
}

int PlayerModel_IsClothVertexBuffer(const GFX_MODEL_STREAM* stream, const CLOTH_INSTANCE* instance) {
  if (!stream || !instance) return 0;
  const uint32_t vertices = Cloth_VertexCount(instance->counts);
  return vertices && stream->stride == sizeof(CLOTH_RENDER_VERTEX) &&
         stream->byte_size == vertices * sizeof(CLOTH_RENDER_VERTEX);
}

// The draw takes the node and extra passes the mesh's flags ask for with
// it, so one call stands for the three submissions of a mesh part.
void PlayerModel_DrawClothPart(GFX_MODEL_OBJECT* object, const GFX_SKINNED_PART* part, CLOTH_JOB_PARAMETERS* job) {
  if (!object || !part) return;
  GFX_MESH_RECORD* record = PlayerModel_GetFirstMesh(object);
  if (!record) return;
  if (job) job->vertex_buffer = PlayerModel_GetClothVertexBuffer(record);
  Gfx_DrawModel(record->mesh, &part->palette, record->draw_list, record->values, 0, part->words);
}
