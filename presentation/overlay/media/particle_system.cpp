/*
 * Keeps a fixed number of particles in one block of memory and draws them as instanced four-corner
 * strips. The constructor checks the model's vertex layout and, when it fits, builds the block: a
 * stream table, random values for stream 0 and particle records for stream 1. Emit packs a
 * particle into the next record of a ring and marks the stream dirty; the next Draw requests the
 * upload where needed, sets the shared material's parameters and draws in batches. A system whose
 * layout or allocation was refused stays unbuilt, and then Emit returns -1 and Draw returns 0.
 */
#include "presentation/overlay/media/particle_system.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "presentation/overlay/presentation_random.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/effects/effect_material.h"
#include "render/model/model.h"
#include "render/resource/data_format.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/vertex_elements.h"
#include "render/view/view.h"

namespace particle_system_local {

uint32_t StreamOf(const GFX_DATA_FORMAT& e) { return (e.flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFF; }
// No mask is applied, so this relies on the usage index being the topmost field of the flags.
uint32_t UsageIndexOf(const GFX_DATA_FORMAT& e) { return e.flags >> GFX_FORMAT_USAGE_INDEX_SHIFT; }

// The element's type in engine-format terms where it is one the particles
// use (four shorts 20, two floats 34), else -1.
int32_t TypeOf(const GFX_DATA_FORMAT& e) {
  // The same type can be written as an engine format or as a declaration type. Both are brought to
  // one number here, so the format checks need not know which form a model uses.
  const uint32_t cls = Gfx_FormatClass(&e);
  if (cls == GFX_FORMAT_CLASS_ENGINE) {
    const int32_t index = int32_t(e.code & ~GFX_FORMAT_ENGINE_RAW);
    return index == PARTICLESYSTEM_TYPE_SHORT4 || index == PARTICLESYSTEM_TYPE_FLOAT2 ? index : -1;
  }
  if (cls == GFX_FORMAT_CLASS_DECL) {
    if (e.code == GFX_DECLTYPE_SHORT4) return PARTICLESYSTEM_TYPE_SHORT4;
    if (e.code == GFX_DECLTYPE_FLOAT2) return PARTICLESYSTEM_TYPE_FLOAT2;
  }
  return -1;
}

uint32_t SizeOf(const GFX_DATA_FORMAT& e) {
  const uint32_t cls = Gfx_FormatClass(&e);
  // Both particle types take 8 bytes: four shorts of 2 or two floats of 4. An unknown class counts
  // as 0 and adds nothing past its offset to the stride.
  if (TypeOf(e) >= 0) return 8;
  if (cls == GFX_FORMAT_CLASS_DECL) return uint32_t(Gfx_DeclTypeSize(int32_t(e.code)));
  if (cls == GFX_FORMAT_CLASS_COLOR) return 4;
  if (cls == GFX_FORMAT_CLASS_FLOAT4) return 16;
  return 0;
}

const GFX_DATA_FORMAT* Elements(const GFX_VERTEX_LAYOUT* f, uint32_t* n) {
  *n = f ? f->element_count : 0;
  return f ? f->elements.get() : nullptr;
}

// The element of the stream at the offset, null when none.
const GFX_DATA_FORMAT* At(const GFX_VERTEX_LAYOUT* f, uint32_t stream, uint32_t offset) {
  uint32_t n = 0;
  const GFX_DATA_FORMAT* e = Elements(f, &n);
  for (uint32_t i = 0; e && i < n; ++i)
    if (StreamOf(e[i]) == stream && Gfx_FormatByteOffset(&e[i]) == offset) return &e[i];
  return nullptr;
}

// A stream's stride: the furthest end of its elements.
uint32_t StrideOf(const GFX_VERTEX_LAYOUT* f, uint32_t stream) {
  uint32_t n = 0, stride = 0;
  const GFX_DATA_FORMAT* e = Elements(f, &n);
  for (uint32_t i = 0; e && i < n; ++i)
    if (StreamOf(e[i]) == stream) {
      // The elements may come in any order. Four shorts at 0, four shorts at 8 and two floats at
      // 16 end at 8, 16 and 24, which gives a stride of 24.
      const uint32_t end = Gfx_FormatByteOffset(&e[i]) + SizeOf(e[i]);
      if (end > stride) stride = end;
    }
  return stride;
}

// The alignment must be a power of two: 13 aligned to 4 is 16 & ~3 = 16. An alignment of 1 leaves
// the value unchanged.
uint32_t Align(uint32_t v, uint32_t a) { return (v + a - 1) & ~(a - 1); }

PARTICLESYSTEM_SERVICES services;

// Stream frequencies as the device takes them: the instance count on the
// stream that carries the strip, a step once an instance on the particles.
constexpr uint32_t kIndexedData = 0x40000000u, kInstanceData = 0x80000000u;
constexpr uint32_t kTriangleStrip = 5;

constexpr uint32_t kTechnique = "Particles"_kzhash;
// One material serves all particle systems, so each Draw has to set its four vectors again before
// it binds.
GFX_EFFECT_MATERIAL material;
int32_t material_built = 0;

// The vectors in parameter order from register 32: time, viewport,
// inverse scale, inverse bias.
GFX_EFFECT_MATERIAL* Material() {
  if (material_built) return &material;
  static const uint32_t kTechniques[] = {kTechnique};
  static const GFX_EFFECT_PARAMETER_DEF kParameters[] = {{PARTICLESYSTEM_TIME_PARAMETER, GFX_EFFECT_VECTOR, 1},
                                                         {PARTICLESYSTEM_VIEWPORT_PARAMETER, GFX_EFFECT_VECTOR, 1},
                                                         {PARTICLESYSTEM_INVERSE_SCALE_PARAMETER, GFX_EFFECT_VECTOR, 1},
                                                         {PARTICLESYSTEM_INVERSE_BIAS_PARAMETER, GFX_EFFECT_VECTOR, 1}};
  static const GFX_EFFECT_PROGRAM_DEF kPrograms[] = {{0, "particle.vs", "particle.ps"}};
  Gfx_InitEffectMaterial(&material, kTechnique, kTechniques, 1, kParameters, 4);
  Gfx_SelectEffectTechnique(&material, kTechnique);
  Gfx_SetEffectPrograms(&material, kPrograms, 1);
  // Depth tested, not written, no culling, drawn over what is there.
  static const uint32_t kStates[][2] = {{3, 0}, {8, 1}, {13, 0}, {65, 15}};
  for (const auto& st : kStates) Gfx_SetEffectState(&material, st[0], st[1]);
  material_built = 1;
  return &material;
}

// Both streams' sources and frequencies recorded again.
void ApplyStreams(GFX_COMMAND_WRITER* w, PARTICLESYSTEM_STREAM_TABLE* t, uint32_t instances) {
  // For 500 instances stream 0 gets 0x400001F4, the strip repeated 500 times, and stream 1 gets
  // 0x80000001, one record per instance. With 0 instances both return to a plain count of 1.
  t->device[0].repeat_count = instances ? kIndexedData | instances : 1;
  t->device[1].repeat_count = instances ? kInstanceData | 1 : 1;
  // The set is the same object with changed counts, so the writer's note of the applied set is
  // cleared to have it recorded again.
  w->applied.buffer_set = nullptr;
  Gfx_ApplyBufferSet(w, &t->set);
}

// Particle_Quantise on four values at once, as 32-bit lanes.
__m128i QuantiseFour(__m128 v) {
  v = _mm_max_ps(v, _mm_set1_ps(-32768.0f));  // a NaN lane takes the lower edge
  v = _mm_min_ps(v, _mm_set1_ps(32767.0f));
  // Rounding is done on the magnitude, so halves go away from zero on both sides. For -2.5 the
  // magnitude 2.5 truncates to 2, the fraction 0.5 raises it to 3, and the sign is put back to
  // give -3.
  const __m128 a = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
  __m128i t = _mm_cvttps_epi32(a);
  const __m128 fraction = _mm_sub_ps(a, _mm_cvtepi32_ps(t));
  // A true comparison is a lane of all ones, which is -1 as an integer, so subtracting it adds 1.
  t = _mm_sub_epi32(t, _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f))));
  const __m128i negative = _mm_castps_si128(_mm_cmplt_ps(v, _mm_setzero_ps()));
  // Where the mask is -1, flipping the bits and subtracting the mask negates the lane: 3 becomes
  // -4, then -3. Where it is 0, the lane is unchanged.
  return _mm_sub_epi32(_mm_xor_si128(t, negative), negative);
}

}  // namespace particle_system_local

namespace PSL = particle_system_local;

// Accepts a layout whose stream 0 holds just the random values, four shorts at offset 0. A payload
// element may be absent, but if present it must be two floats, since Build writes 8 bytes into it.
// A null or empty layout gives 0.
int32_t PARTICLESYSTEM_BASE::CheckFormat(const GFX_VERTEX_LAYOUT* format) {
  uint32_t n = 0;
  const GFX_DATA_FORMAT* e = PSL::Elements(format, &n);
  if (!e) return 0;
  int32_t random_ok = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const GFX_DATA_FORMAT& x = e[i];
    if (x.usage_hash == PARTICLESYSTEM_RANDOM_ELEMENT && PSL::UsageIndexOf(x) == 0) {
      if (PSL::StreamOf(x) != 0 || Gfx_FormatByteOffset(&x) != 0 || PSL::TypeOf(x) != PARTICLESYSTEM_TYPE_SHORT4)
        return 0;
      random_ok = 1;
    } else if (PSL::StreamOf(x) == 0) {
      return 0;  // the random values are stream 0's only element
    }
    if (x.usage_hash == PARTICLESYSTEM_PAYLOAD_ELEMENT && PSL::TypeOf(x) != PARTICLESYSTEM_TYPE_FLOAT2) return 0;
  }
  return random_ok;
}

uint32_t PARTICLESYSTEM_BASE::BlockSize(int32_t count, const GFX_VERTEX_LAYOUT* format, int32_t no_vertex_memory) {
  const uint32_t a = no_vertex_memory ? 1 : 4;
  // The alignment and the order of the parts must stay the same as in Build, which places its
  // streams by the same sums. For 1000 particles with strides 8 and 24 the streams take 8000 +
  // 24000 bytes after the table.
  uint32_t size = PSL::Align(sizeof(PARTICLESYSTEM_STREAM_TABLE), a);
  if (!no_vertex_memory)
    for (uint32_t s = 0; s < PARTICLESYSTEM_STREAM_COUNT; ++s)
      size += PSL::Align(uint32_t(count) * PSL::StrideOf(format, s), a);
  return size;
}

// The layout is not copied: format points into the model, which must outlive the system. A count
// below zero becomes 0, and then nothing is built.
PARTICLESYSTEM_BASE::PARTICLESYSTEM_BASE(int32_t count, const GFX_MODEL* model, KZHEAPINTERFACE* allocator,
                                         int32_t no_vertex_memory, PARTICLESYSTEM_FORMAT_CHECK check)
    : count(count > 0 ? count : 0),
      format(model ? &model->vertex_layout : nullptr),
      streams(nullptr),
      allocator(allocator),
      memory(nullptr),
      memory_size(0),
      built(0),
      quad_mode(1),
      inverse_quantise{} {
  // The check comes in as a plain function pointer because a virtual call from a base constructor
  // would not reach the derived class. It is also called with null when there is no model, so it
  // has to cope with that.
  if ((check ? check : &PARTICLESYSTEM_BASE::CheckFormat)(format)) Build(no_vertex_memory);
}

void Particle_SetServices(const PARTICLESYSTEM_SERVICES* services) {
  PSL::services = services ? *services : PARTICLESYSTEM_SERVICES{};
}
const PARTICLESYSTEM_SERVICES& Particle_GetServices() { return PSL::services; }

PARTICLESYSTEM_BASE::~PARTICLESYSTEM_BASE() {
  // The device resources lie inside the block, so they are destroyed before the block is freed.
  if (streams)
    for (GFX_MODEL_STREAM& d : streams->device) Gfx_DestroyGpuResource(&d.resource);
  if (memory && allocator) allocator->Free(memory, 0, __LINE__);
  memory = nullptr;
  streams = nullptr;
  built = 0;
}

void PARTICLESYSTEM_BASE::Build(int32_t no_vertex_memory) {
  // An early return here or after a failed allocation leaves built at 0, which Draw and Emit test.
  if (!allocator || count <= 0) return;
  const uint32_t a = no_vertex_memory ? 1 : 4;
  memory_size = BlockSize(count, format, no_vertex_memory);
  memory = allocator->Alloc(memory_size, 16, 0, 0, __LINE__);
  if (!memory) return;
  // Zeroing gives null data pointers and clear flags to the streams that are not filled in below.
  std::memset(memory, 0, memory_size);
  auto* base = static_cast<uint8_t*>(memory);
  streams = reinterpret_cast<PARTICLESYSTEM_STREAM_TABLE*>(base);
  uint32_t at = PSL::Align(sizeof(PARTICLESYSTEM_STREAM_TABLE), a);
  streams->count = PARTICLESYSTEM_STREAM_COUNT;
  for (uint32_t s = 0; s < PARTICLESYSTEM_STREAM_COUNT; ++s) {
    PARTICLESYSTEM_STREAM& st = streams->streams[s];
    st.draw_kind = quad_mode ? 4 : 1;
    st.stride = PSL::StrideOf(format, s);
    st.size = uint32_t(count) * st.stride;
    // Without vertex memory the stride and size are still filled in, but the data pointers stay
    // null. Such a system counts as built, yet Draw and Emit refuse it.
    if (!no_vertex_memory) {
      st.data = base + at;
      st.flags |= PARTICLESYSTEM_STREAM_BOUND;
      at += PSL::Align(st.size, a);
    }
  }
  streams->marked = 1;
  if (!no_vertex_memory) {
    // The device buffers, made from the block's data at their first use.
    for (uint32_t k = 0; k < PARTICLESYSTEM_STREAM_COUNT; ++k) {
      GFX_MODEL_STREAM& d = streams->device[k];
      d.repeat_count = 1;
      d.stride = streams->streams[k].stride;
      d.byte_size = streams->streams[k].size;
      d.data = streams->streams[k].data;
      Gfx_InitGpuResourceType4(&d.resource, &d);
    }
    streams->set.stream_count = PARTICLESYSTEM_STREAM_COUNT;
    streams->set.streams = streams->device;
    // Stream 0: 16-bit random values from the presentation's generator.
    RANDOM_GENERATOR& random = Overlay_GetPresentationRandom();
    PARTICLESYSTEM_STREAM& r = streams->streams[0];
    for (uint32_t i = 0; i + 2 <= r.size; i += 2) {
      // The shift leaves 15 bits and the mask clears the lowest, so the values are even, from 0 to
      // 32766, and never negative as signed shorts. With four shorts a particle, 1000 particles
      // draw 4000 numbers from the shared generator and so move on what its other users get.
      const uint16_t v = uint16_t((uint32_t(random.Next()) >> 17) & 0x7FFE);
      std::memcpy(r.data + i, &v, 2);
    }
    // Every particle not yet emitted.
    const GFX_DATA_FORMAT* payload = nullptr;
    uint32_t n = 0;
    const GFX_DATA_FORMAT* e = PSL::Elements(format, &n);
    for (uint32_t i = 0; i < n; ++i)
      if (e[i].usage_hash == PARTICLESYSTEM_PAYLOAD_ELEMENT && PSL::StreamOf(e[i]) == 1) payload = &e[i];
    PARTICLESYSTEM_STREAM& p = streams->streams[1];
    // The pair is written only when the whole element lies inside the stride, so the last
    // particle's write cannot pass the end of the stream.
    if (payload && p.stride >= Gfx_FormatByteOffset(payload) + 8) {
      const float pair[2] = {-2.0f, -1.0f};
      for (int32_t i = 0; i < count; ++i)
        std::memcpy(p.data + size_t(i) * p.stride + Gfx_FormatByteOffset(payload), pair, sizeof pair);
    }
  }
  built = 1;
}

int32_t PARTICLESYSTEM_BASE::Draw(GFX_COMMAND_WRITER* w, float time) {
  if (!built || !w || !streams || !streams->streams[1].data || count <= 0) return 0;
  // Without this service particles are drawn; only a service that answers 0 turns them off.
  if (PSL::services.Main_GetParticleEffectSetting && PSL::services.Main_GetParticleEffectSetting() == 0) return 0;
  PARTICLESYSTEM_STREAM& particles = streams->streams[1];
  // However many particles were emitted since the last draw, one transfer is requested. A device
  // buffer still empty needs none: it is made from the block at its first use and so holds the new
  // records already.
  if (particles.flags & PARTICLESYSTEM_STREAM_DIRTY) {
    particles.flags &= ~PARTICLESYSTEM_STREAM_DIRTY;
    if (Gfx_GetGpuResourceState(&streams->device[1].resource) != GFX_GPU_EMPTY)
      Gfx_RequestTransfer(&streams->device[1].resource, GFX_TRANSFER_UPLOAD);
  }
  GFX_EFFECT_MATERIAL* m = PSL::Material();
  const float t[4] = {time, 0, 0, 0};
  Gfx_SetEffectVector(m, PARTICLESYSTEM_TIME_PARAMETER, t, 4);
  // Width, height and their reciprocals; 1920 x 1080 gives 1/1920 and 1/1080. Without a current
  // view the size counts as 1 x 1, and a zero side gets 0 as its reciprocal.
  float viewport[4] = {1, 1, 1, 1};
  if (GFX_VIEW* view = Gfx_GetCurrentView()) {
    const GFX_VIEW_BOX& b = view->viewport_box;
    viewport[0] = std::fabs(b.second[0] - b.first[0]);
    viewport[1] = std::fabs(b.second[1] - b.first[1]);
  }
  viewport[2] = viewport[0] > 0 ? 1.0f / viewport[0] : 0.0f;
  viewport[3] = viewport[1] > 0 ? 1.0f / viewport[1] : 0.0f;
  Gfx_SetEffectVector(m, PARTICLESYSTEM_VIEWPORT_PARAMETER, viewport, 4);
  // Both vectors are zero in the base class. A derived constructor fills them with the factors
  // that turn the stored shorts back into values.
  Gfx_SetEffectVector(m, PARTICLESYSTEM_INVERSE_SCALE_PARAMETER, inverse_quantise[0], 4);
  Gfx_SetEffectVector(m, PARTICLESYSTEM_INVERSE_BIAS_PARAMETER, inverse_quantise[1], 4);
  Gfx_BindEffectMaterial(w, m);
  Gfx_SetWantedGeometry(w, format, &streams->set, nullptr);
  Gfx_FlushLazyState(w, 0);
  // Four corners a particle; no quads on the device: a strip, instanced.
  const GFX_MESH_DRAW strip{PSL::kTriangleStrip, 0, 0, 2, 0, 0, 4, nullptr};
  // The full count is drawn, emitted or not; the start payload marks the particles still unused. A
  // count of two and a half batches makes three runs, the last one half as long.
  for (uint32_t first = 0; first < uint32_t(count); first += PARTICLESYSTEM_BATCH) {
    const uint32_t n = uint32_t(count) - first < PARTICLESYSTEM_BATCH ? uint32_t(count) - first : PARTICLESYSTEM_BATCH;
    PSL::ApplyStreams(w, streams, n);
    // Must follow ApplyStreams, which records both streams from their beginning. Only the particle
    // stream is moved on by the batch; stream 0 is read by the strip's corners and starts over for
    // each run.
    Gfx_RecordStreamSource(w, 1, &streams->device[1], first * particles.stride, nullptr);
    Gfx_DrawMeshRun(w, &strip);
  }
  // Puts the repeat counts back to 1, so that the instancing does not carry over into later draws.
  PSL::ApplyStreams(w, streams, 0);
  Gfx_ResetWriterGeometry(w);
  return 1;
}

const PARTICLESYSTEM_STREAM* PARTICLESYSTEM_BASE::GetStream(uint32_t index) const {
  return streams && index < PARTICLESYSTEM_STREAM_COUNT ? &streams->streams[index] : nullptr;
}

PARTICLESYSTEM_STREAM* PARTICLESYSTEM_BASE::Stream(uint32_t index) {
  return streams && index < PARTICLESYSTEM_STREAM_COUNT ? &streams->streams[index] : nullptr;
}

// Demands the exact record that Emit writes in stream 1: position and speed at 0, direction at 8,
// payload at 16. Emit stores raw bytes at those offsets and never looks at the layout again.
int32_t PARTICLESYSTEM_SIMPLE::CheckFormat(const GFX_VERTEX_LAYOUT* format) {
  if (!PARTICLESYSTEM_BASE::CheckFormat(format)) return 0;
  const GFX_DATA_FORMAT* position = PSL::At(format, 1, 0);
  const GFX_DATA_FORMAT* direction = PSL::At(format, 1, 8);
  const GFX_DATA_FORMAT* payload = PSL::At(format, 1, 16);
  return position && position->usage_hash == PARTICLESYSTEM_POSITION_ELEMENT &&
                 PSL::TypeOf(*position) == PARTICLESYSTEM_TYPE_SHORT4 && direction &&
                 PSL::TypeOf(*direction) == PARTICLESYSTEM_TYPE_SHORT4 && payload &&
                 PSL::TypeOf(*payload) == PARTICLESYSTEM_TYPE_FLOAT2
             ? 1
             : 0;
}

PARTICLESYSTEM_SIMPLE::PARTICLESYSTEM_SIMPLE(int32_t count, const GFX_MODEL* model, KZHEAPINTERFACE* allocator,
                                             int32_t no_vertex_memory, const float minimum[4], const float maximum[4])
    : PARTICLESYSTEM_BASE(count, model, allocator, no_vertex_memory, &PARTICLESYSTEM_SIMPLE::CheckFormat),
      scale{},
      bias{},
      inverse_scale{},
      inverse_bias{},
      write_index(0) {
  // The limits are not read for an unbuilt system, and its factors stay zero.
  if (!built) return;
  for (int c = 0; c < 4; ++c) {
    const float range = maximum[c] - minimum[c];
    // Maps the minimum to -32768 and the maximum to 32767. With limits -100 and 100 the scale is
    // 327.675 and the bias -0.5, so 50 becomes 16383.25 and is stored as 16383. Equal limits give
    // scale 0 in place of a division by zero.
    scale[c] = range != 0.0f ? 65535.0f / range : 0.0f;
    bias[c] = -minimum[c] * scale[c] - 32768.0f;
    inverse_scale[c] = scale[c] != 0.0f ? 1.0f / scale[c] : 0.0f;
    // Solves stored = value * scale + bias for the value. In the example above, 16383 * inverse
    // scale + inverse bias gives about 49.999.
    inverse_bias[c] = -bias[c] * inverse_scale[c];
    inverse_quantise[0][c] = inverse_scale[c];
    inverse_quantise[1][c] = inverse_bias[c];
  }
}

// Returns the index of the record written, or -1 when the system has no particle memory. Positions
// and speeds outside the constructor's limits are clamped to the edge of the short range.
int32_t PARTICLESYSTEM_SIMPLE::Emit(const float position[3], const float velocity[3], float payload1,
                                   float payload2) {
  PARTICLESYSTEM_STREAM* s = Stream(1);
  if (!built || !s || !s->data || count <= 0) return -1;
  const float speed = std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2]);
  // The velocity is stored as a speed and a direction of length 32767. For (3, 0, 4) the speed is
  // 5 and the factor 6553.4, so the direction is stored as (19660, 0, 26214). A zero velocity
  // gives a zero direction.
  const float unit = speed > 0.0f ? 32767.0f / speed : 0.0f;
  // Position and speed, then the direction: the record's first eight
  // shorts, quantised four at a time and stored in one go.
  const __m128 first = _mm_add_ps(_mm_mul_ps(_mm_set_ps(speed, position[2], position[1], position[0]), _mm_loadu_ps(scale)),
                                  _mm_loadu_ps(bias));
  const __m128 second = _mm_mul_ps(_mm_set_ps(0.0f, velocity[2], velocity[1], velocity[0]), _mm_set1_ps(unit));
  const float payload[2] = {payload1, payload2};
  const int32_t at = write_index;
  uint8_t* out = s->data + size_t(at) * s->stride;
  static_assert(offsetof(PARTICLESYSTEM_RECORD, direction) == 8 && offsetof(PARTICLESYSTEM_RECORD, payload) == 16);
  // The values already fit 16 bits, so the pack loses nothing, and it puts the first four in the
  // lower half. The store is unaligned because records need not start on a 16-byte boundary.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(PSL::QuantiseFour(first), PSL::QuantiseFour(second)));
  std::memcpy(out + offsetof(PARTICLESYSTEM_RECORD, payload), payload, 8);
  // The records form a ring: with a count of 3 the indices run 0, 1, 2, 0, and a new particle
  // overwrites the oldest whether or not it is still in use.
  write_index = at + 1 >= count ? 0 : at + 1;
  // Emit writes only to main memory; this flag makes the next Draw bring the device buffer up to
  // date.
  s->flags |= PARTICLESYSTEM_STREAM_DIRTY;
  return at;
}
