#include "render/model/character_ao.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "render/command/command_frame.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/effects/effect_material.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/stereo.h"
#include "render/model/model.h"
#include "render/render_services.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/texture.h"
#include "render/resource/vertex_elements.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_module.h"
#include "render/scene/scene_node.h"
#include "render/scene/materials/texture_slot.h"
#include "render/view/view.h"

const AO_CAPSULE_KIND AO_CAPSULE_KINDS[AO_KIND_COUNT] = {
    {0x3084412au, 0x089d0e3fu},          {0xd9aa9863u, "GLOBAL"_kzhash},   {"cameraman"_kzhash, 0x089d0e3fu},
    {"cheerleader"_kzhash, 0x089d0e3fu}, {"coach"_kzhash, "GLOBAL"_kzhash}, {"mascot"_kzhash, "TEAM"_kzhash},
    {"player"_kzhash, "GLOBAL"_kzhash},  {"referee"_kzhash, 0x3df16510u},
};

const uint8_t AO_STRIP_POINTS[24] = {1, 0, 4, 3, 12, 3, 12, 6, 7, 9, 10, 10, 1, 1, 2, 4, 5, 12, 5, 12, 8, 7, 11, 10};

namespace character_ao_handler_local {
AO_CAPSULE_RESOURCE_HANDLER handler;
}  // namespace character_ao_handler_local

void Gfx_RegisterAOCapsuleHandler() { Util_RegisterResourceHandler(&character_ao_handler_local::handler); }
AO_CAPSULE_RESOURCE_HANDLER* Gfx_GetAOCapsuleHandler() { return &character_ao_handler_local::handler; }

int Gfx_CheckAOCapsules(const uint8_t* data, uint32_t size, uint32_t* segments, uint32_t* spheres,
                        const AO_SPHERE_RECORD** sphere_table) {
  if (!data || size < 8) return 0;
  uint32_t s, c;
  std::memcpy(&s, data, 4);
  std::memcpy(&c, data + 4, 4);
  const uint64_t segment_end = 8 + uint64_t{s} * sizeof(AO_SEGMENT);
  const uint64_t table = (segment_end + 15) & ~uint64_t{15};
  if (segment_end > size || (c && table + uint64_t{c} * sizeof(AO_SPHERE_RECORD) > size)) return 0;
  // The sphere table's boundary is counted from the resource's start; a
  // start off 16 bytes cannot hold it.
  if (reinterpret_cast<uintptr_t>(data) % 4 != 0) return 0;
  for (uint32_t i = 0; i < s; ++i) {
    AO_SEGMENT g;
    std::memcpy(&g, data + 8 + i * sizeof(AO_SEGMENT), sizeof(g));
    if (g.first >= c || g.second >= c) return 0;
  }
  if (segments) *segments = s;
  if (spheres) *spheres = c;
  if (sphere_table) *sphere_table = reinterpret_cast<const AO_SPHERE_RECORD*>(data + table);
  return 1;
}

namespace character_ao_local {

constexpr uint32_t kFileHash = "character_ao"_kzhash;
constexpr uint32_t kTargetName = 0x34a3d35cu;

struct STATE {
  int32_t references;
  AO_CAPSULE_SET sets[AO_KIND_COUNT];
  int32_t built[AO_KIND_COUNT];
  uint8_t* block;  // runtime spheres and segments of every kind
  uint32_t block_spheres, block_segments;
  uint32_t used_spheres, used_segments;
  uint32_t total_spheres, total_segments;
  float (*frame_spheres)[4];
  uint32_t frame_capacity;
  struct PAIR {
    int32_t kind;
    uint32_t key;
  } pairs[AO_MAX_CASTERS * 2];
  int32_t pair_count;
  AO_CASTER casters[AO_MAX_CASTERS];
  int32_t caster_count;
  float blobs[AO_MAX_BLOBS][4];
  int32_t blob_count;
  GFX_TEXTURE* target;
};

STATE state{};
AO_LIGHT lights[2] = {{45, 0, 9.5f, {}, 0, 0, 0, 0, 0, 0, {}, 0, {}}, {45, 180, 9.5f, {}, 0, 0, 0, 0, 0, 1, {}, 0, {}}};
AO_LIGHT kept_lights[2];
int lights_blended = 0;
AO_SHADING shading = {275, 5, -2.2f, 0.25f, 0.5f};
AO_SHADING ramp_shading{};
int ramp_valid = 0;
uint32_t ramp_builds = 0;
// Blob, ramp and render target, in the address window.
GFX_TEXTURE* records = nullptr;
uint8_t* blob_texels = nullptr;
uint8_t* ramp_texels = nullptr;
int textures_made = 0;

void* Alloc(uint32_t bytes) { return bytes ? Util_AllocMemory(bytes, 16, kFileHash, __LINE__) : nullptr; }
void Free(void* block) {
  if (block) Main_GetMainHeap()->Free(block, kFileHash, __LINE__);
}

// The capsule resource of a kind and its checked extent; null without one.
const uint8_t* FindResource(int32_t kind, uint32_t* size) {
  const AO_CAPSULE_KIND& k = AO_CAPSULE_KINDS[kind];
  const uint32_t tries[3][2] = {{k.context_hash, k.name_hash}, {0, k.name_hash}, {0, "player"_kzhash}};
  for (const auto& t : tries) {
    KZRESOURCECONTEXT* context = nullptr;
    RESOURCE_ITEM* item = Util_FindResourceItem(t[0], t[1], AO_CAPSULE_RESOURCE_TYPE, &context);
    if (!item || !context || !context->header) continue;
    const uint8_t* data = Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, size);
    if (data) return data;
  }
  *size = 0;
  return nullptr;
}

void Counts(int32_t kind, uint32_t* segments, uint32_t* spheres) {
  uint32_t size = 0;
  const uint8_t* data = FindResource(kind, &size);
  if (!Gfx_CheckAOCapsules(data, size, segments, spheres, nullptr)) *segments = *spheres = 0;
}

int32_t JointIndex(const GFX_MODEL* model, uint32_t name_hash) {
  const GFX_MODEL_JOINT* joints = model ? model->joints.get() : nullptr;
  for (uint32_t i = 0; joints && i < model->joint_count; ++i)
    if (joints[i].name_hash == name_hash) return static_cast<int32_t>(i);
  return 0;
}

void BuildSet(int32_t kind, const GFX_MODEL* model) {
  AO_CAPSULE_SET& set = state.sets[kind];
  set = AO_CAPSULE_SET{};
  uint32_t size = 0, s = 0, c = 0;
  const AO_SPHERE_RECORD* records = nullptr;
  const uint8_t* data = FindResource(kind, &size);
  if (!Gfx_CheckAOCapsules(data, size, &s, &c, &records)) return;
  if (state.used_spheres + c > state.block_spheres || state.used_segments + s > state.block_segments) return;
  auto* spheres = reinterpret_cast<AO_SPHERE*>(state.block) + state.used_spheres;
  auto* segments = reinterpret_cast<AO_SEGMENT*>(state.block + state.block_spheres * sizeof(AO_SPHERE)) +
                   state.used_segments;
  for (uint32_t i = 0; i < c; ++i) {
    AO_SPHERE_RECORD r;
    std::memcpy(&r, records + i, sizeof(r));
    AO_SPHERE& out = spheres[i];
    std::memcpy(out.point_a, r.point_a, sizeof(out.point_a));
    std::memcpy(out.point_b, r.point_b, sizeof(out.point_b));
    out.joint_a = JointIndex(model, r.joint_a);
    out.joint_b = JointIndex(model, r.joint_b);
    out.t = r.t;
    out.radius = r.radius;
    out.unused[0] = out.unused[1] = 0;
  }
  std::memcpy(segments, data + 8, s * sizeof(AO_SEGMENT));
  state.used_spheres += c;
  state.used_segments += s;
  set.sphere_count = static_cast<int32_t>(c);
  set.segment_count = static_cast<int32_t>(s);
  set.spheres = spheres;
  set.segments = segments;
}

void MakeTextures() {
  if (textures_made) return;
  if (!records) records = Gfx_AllocEffectTextureRecords(3);
  if (!records) return;
  uint32_t blob_bytes = 0;
  for (uint32_t l = 0; l < 5; ++l) blob_bytes += (64u >> l) * (128u >> l);
  blob_texels = static_cast<uint8_t*>(Alloc(blob_bytes));
  ramp_texels = static_cast<uint8_t*>(Alloc(256 * 256));
  if (!blob_texels || !ramp_texels) return;
  for (uint32_t l = 0, at = 0; l < 5; at += (64u >> l) * (128u >> l), ++l) Gfx_BuildAOBlobLevel(l, blob_texels + at);
  constexpr uint32_t kL8 = 50;
  Gfx_CreateTexture(&records[0], kL8, 64, 128, 1, 1, 5, blob_texels, 0, 0, nullptr, 0x9e076413u);
  Gfx_CreateTexture(&records[1], kL8, 256, 256, 1, 1, 1, ramp_texels, 0, 0, nullptr, 0xf69c5a6du);
  ramp_valid = 0;
  textures_made = 1;
}

void ReleaseTextures() {
  if (textures_made) {
    Gfx_ReleaseTexture(&records[0]);
    Gfx_ReleaseTexture(&records[1]);
  }
  Free(blob_texels);
  Free(ramp_texels);
  blob_texels = ramp_texels = nullptr;
  textures_made = 0;
  if (state.target) Gfx_ReleaseTexture(state.target);
  state.target = nullptr;
}

float ToAngle16(float degrees) {
  const float a = degrees * 65536.0f / 360.0f;
  return a < 0.0f ? -std::floor(-a + 0.5f) : std::floor(a + 0.5f);
}

float Radians16(float a16) { return a16 * (6.2831855f / 65536.0f); }

inline float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Transform(const KZMATRIX& m, const float p[3], float out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = p[0] * m.m[0][j] + p[1] * m.m[1][j] + p[2] * m.m[2][j] + m.m[3][j];
}

int16_t Saturate16(float v) {
  // Out of range the truncation has no defined value: saturate.
  if (!(v > -32768.0f)) return v != v ? 0 : -32768;
  if (v >= 32767.0f) return 32767;
  return static_cast<int16_t>(v);
}

uint8_t IntensityByte(float v) {
  if (!(v > 0.0f)) return 0;
  return v >= 255.0f ? 255 : static_cast<uint8_t>(v);
}

}  // namespace character_ao_local

void Gfx_BuildAOBlobLevel(uint32_t level, uint8_t* out) {
  const uint32_t w = 64u >> level, h = 128u >> level;
  const float d = 2.0f / static_cast<float>(w);
  const uint32_t quarter = h / 4;
  for (uint32_t n = 0; n < quarter; ++n)
    for (uint32_t k = 0; k < w; ++k) {
      const float x = (static_cast<float>(k) + 0.5f) * d - 1.0f, y = (static_cast<float>(n) + 0.5f) * d - 1.0f;
      float v = (1.0f - std::sqrt(x * x + y * y)) * 255.0f;
      v = v < 0.0f ? 0.0f : v > 255.0f ? 255.0f : v;
      out[n * w + k] = static_cast<uint8_t>(v);
    }
  for (uint32_t n = quarter; n < 3 * quarter; ++n) std::memcpy(out + n * w, out + (quarter - 1) * w, w);
  for (uint32_t n = 3 * quarter; n < h; ++n) std::memcpy(out + n * w, out + (h - 1 - n) * w, w);
}

void Gfx_BuildAORamp(const AO_SHADING* s, uint8_t* out) {
  for (uint32_t i = 0; i < 256; ++i) {
    const float n = static_cast<float>(255 - i);
    const float f = n * s->ramp_slope / 255.0f + s->ramp_offset;
    const float g = (s->ramp_top - s->ramp_base) + n * s->ramp_base / 255.0f;
    for (uint32_t j = 0; j < 256; ++j) {
      float a = static_cast<float>(j) / 255.0f * f;
      a = a < 0.0f ? 0.0f : a > 1.0f ? 1.0f : a;
      float v = a * g * 255.0f;
      v = v < 0.0f ? 0.0f : v > 255.0f ? 255.0f : v;
      out[i * 256 + j] = static_cast<uint8_t>(v);
    }
  }
}

void Gfx_DeriveAOLight(AO_LIGHT* l, int32_t index) {
  namespace L = character_ao_local;
  const float el = L::ToAngle16(l->elevation), az = L::ToAngle16(l->azimuth), sp = L::ToAngle16(l->spread);
  float sin_spread = std::sin(L::Radians16(sp));
  if (sin_spread > 1.0f) sin_spread = 1.0f;
  l->sin_spread = sin_spread;
  l->cos_spread = std::sqrt(1.0f - sin_spread * sin_spread);
  l->tan_spread = Util_TanAngle16(sp);
  l->inv_cos_spread = l->cos_spread != 0.0f ? 1.0f / l->cos_spread : 0.0f;
  l->inv_sin_spread = sin_spread != 0.0f ? 1.0f / sin_spread : 0.0f;
  l->index = static_cast<float>(index);
  const float se = std::sin(L::Radians16(el)), ce = std::cos(L::Radians16(el));
  const float ca = std::cos(L::Radians16(az)), sa = std::sin(L::Radians16(az));
  l->direction[0] = ca * se;
  l->direction[1] = ce;
  l->direction[2] = sa * se;
  l->inv_cos_elevation = ce != 0.0f ? 1.0f / ce : 0.0f;
  // The floor projection: away from the light, as far as the spread reaches.
  float hx = -l->direction[0], hz = -l->direction[2];
  const float len = std::sqrt(hx * hx + hz * hz);
  if (len > 0.0f) {
    hx /= len;
    hz /= len;
  }
  const float reach = Util_TanAngle16(L::ToAngle16(l->spread - l->elevation + 90.0f));
  l->floor_projection[0] = hx * reach;
  l->floor_projection[1] = -1.0f;
  l->floor_projection[2] = hz * reach;
  l->floor_projection[3] = 0.0f;
}

void Gfx_UpdateAOLights() {
  for (int32_t i = 0; i < 2; ++i) Gfx_DeriveAOLight(&character_ao_local::lights[i], i);
}

void Gfx_BlendAOLights(float f) {
  namespace L = character_ao_local;
  L::kept_lights[0] = L::lights[0];
  L::kept_lights[1] = L::lights[1];
  for (AO_LIGHT& l : L::lights) {
    l.elevation = f * (l.elevation + 10.0f) - 10.0f;
    l.azimuth = f * (l.azimuth - 90.0f) + 90.0f;
  }
  Gfx_UpdateAOLights();
  L::lights_blended = 1;
}

void Gfx_RestoreAOLights() {
  namespace L = character_ao_local;
  if (!L::lights_blended) return;
  L::lights[0] = L::kept_lights[0];
  L::lights[1] = L::kept_lights[1];
  L::lights_blended = 0;
}

void Gfx_InitCharacterAO(int32_t with_target) {
  namespace L = character_ao_local;
  if (L::state.references++ != 0) return;
  L::MakeTextures();
  L::state = L::STATE{};
  L::state.references = 1;
  Gfx_UpdateAOLights();
  uint32_t spheres = 0, segments = 0;
  for (int32_t k = 0; k < AO_KIND_COUNT; ++k) {
    uint32_t s = 0, c = 0;
    L::Counts(k, &s, &c);
    spheres += c;
    segments += s;
  }
  L::state.block_spheres = spheres;
  L::state.block_segments = segments;
  L::state.block = static_cast<uint8_t*>(L::Alloc(spheres * sizeof(AO_SPHERE) + segments * sizeof(AO_SEGMENT)));
  if (!L::state.block) L::state.block_spheres = L::state.block_segments = 0;
  if (with_target && Gfx_GetBackBuffer()) {
    const uint32_t w = (Gfx_GetBackBufferWidth() >> 1) ? Gfx_GetBackBufferWidth() >> 1 : 1;
    const uint32_t h = (Gfx_GetBackBufferHeight() >> 1) ? Gfx_GetBackBufferHeight() >> 1 : 1;
    if (L::records && Gfx_CreateTexture(&L::records[2], 21, w, h, 1, 1, 1, nullptr, 5, 2, nullptr, L::kTargetName))
      L::state.target = &L::records[2];
  }
}

void Gfx_ReleaseCharacterAO() {
  namespace L = character_ao_local;
  if (L::state.references <= 0 || --L::state.references != 0) return;
  L::ReleaseTextures();
  L::Free(L::state.block);
  L::Free(L::state.frame_spheres);
  L::state = L::STATE{};
}

int32_t Gfx_GetCharacterAOReferences() { return character_ao_local::state.references; }

void Gfx_RegisterAOCaster(int32_t kind, uint32_t key, const GFX_MODEL* model) {
  namespace L = character_ao_local;
  L::STATE& s = L::state;
  if (s.references <= 0 || kind < 0 || kind >= AO_KIND_COUNT) return;
  for (int32_t i = 0; i < s.pair_count; ++i)
    if (s.pairs[i].kind == kind && s.pairs[i].key == key) return;
  if (s.pair_count == static_cast<int32_t>(sizeof(s.pairs) / sizeof(s.pairs[0]))) return;
  s.pairs[s.pair_count++] = {kind, key};
  if (!s.built[kind]) {
    L::BuildSet(kind, model);
    s.built[kind] = 1;
  }
  s.total_spheres += static_cast<uint32_t>(s.sets[kind].sphere_count);
  s.total_segments += static_cast<uint32_t>(s.sets[kind].segment_count);
}

void Gfx_AllocAOBounds() {
  namespace L = character_ao_local;
  L::STATE& s = L::state;
  if (s.references <= 0) return;
  s.total_spheres += 16;
  s.total_segments += 8;
  L::Free(s.frame_spheres);
  s.frame_spheres = static_cast<float(*)[4]>(L::Alloc(s.total_spheres * 16));
  s.frame_capacity = s.frame_spheres ? s.total_spheres : 0;
}

void Gfx_AddAOCaster(int32_t kind, const KZMATRIX* joint_matrices) {
  character_ao_local::STATE& s = character_ao_local::state;
  if (s.references <= 0 || s.caster_count >= AO_MAX_CASTERS || s.caster_count >= s.pair_count) return;
  if (kind < 0 || kind >= AO_KIND_COUNT || !joint_matrices) return;
  s.casters[s.caster_count++] = AO_CASTER{kind, joint_matrices, 0, 1};
}

void Gfx_AddAOBlob(const float position[3], float radius) {
  character_ao_local::STATE& s = character_ao_local::state;
  if (s.blob_count >= AO_MAX_BLOBS) return;
  float* b = s.blobs[s.blob_count++];
  b[0] = position[0];
  b[1] = position[1];
  b[2] = position[2];
  b[3] = radius;
}

void Gfx_ClearAOCasters() { character_ao_local::state.caster_count = 0; }
int32_t Gfx_GetAOCasterCount() { return character_ao_local::state.caster_count; }
const AO_CASTER* Gfx_GetAOCaster(int32_t i) {
  return i >= 0 && i < character_ao_local::state.caster_count ? &character_ao_local::state.casters[i] : nullptr;
}
const AO_CAPSULE_SET* Gfx_GetAOCapsuleSet(int32_t kind) {
  return kind >= 0 && kind < AO_KIND_COUNT ? &character_ao_local::state.sets[kind] : nullptr;
}
GFX_TEXTURE* Gfx_GetAOTarget() { return character_ao_local::state.target; }
GFX_TEXTURE* Gfx_GetAOBlobTexture() {
  return character_ao_local::textures_made ? &character_ao_local::records[0] : nullptr;
}
GFX_TEXTURE* Gfx_GetAORampTexture() {
  return character_ao_local::textures_made ? &character_ao_local::records[1] : nullptr;
}
AO_LIGHT* Gfx_GetAOLight(int32_t i) { return i == 0 || i == 1 ? &character_ao_local::lights[i] : nullptr; }
AO_SHADING* Gfx_GetAOShading() { return &character_ao_local::shading; }
uint32_t Gfx_GetAORampBuilds() { return character_ao_local::ramp_builds; }

int32_t Gfx_PlaceAOCasters(AO_CASTER* casters, int32_t count, const float (*planes)[4], float (*out)[4],
                           int32_t capacity) {
  return Gfx_PlaceAOCastersOf(character_ao_local::state.sets, character_ao_local::lights, casters, count, planes, out,
                              capacity);
}

int32_t Gfx_PlaceAOCastersOf(const AO_CAPSULE_SET* sets, const AO_LIGHT* lights, AO_CASTER* casters, int32_t count,
                             const float (*planes)[4], float (*out)[4], int32_t capacity) {
  int32_t placed = 0;
  for (int32_t c = 0; c < count; ++c) {
    AO_CASTER& caster = casters[c];
    if (!caster.active) continue;
    const AO_CAPSULE_SET& set = sets[caster.kind];
    if (placed + set.sphere_count > capacity) {
      caster.active = 0;  // no room left in the frame's spheres
      continue;
    }
    const KZMATRIX* m = caster.joint_matrices;
    namespace L = character_ao_local;
    const float* axis = m[0].m[0];
    const float scale = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    float lo[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f}, hi[3] = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    for (int32_t i = 0; i < set.sphere_count; ++i) {
      const AO_SPHERE& s = set.spheres[i];
      float a[3], b[3];
      L::Transform(m[s.joint_a], s.point_a, a);
      L::Transform(m[s.joint_b], s.point_b, b);
      float* o = out[placed + i];
      for (int j = 0; j < 3; ++j) o[j] = a[j] + s.t * (b[j] - a[j]);
      o[3] = s.radius * scale;
      for (int j = 0; j < 3; ++j) {
        lo[j] = std::min(lo[j], o[j] - o[3]);
        hi[j] = std::max(hi[j], o[j] + o[3]);
      }
    }
    int culled = 0;
    if (planes && set.sphere_count > 0) {
      // The floor rectangle the box's top corners reach along both lights.
      float rx0 = 3.4028235e38f, rz0 = 3.4028235e38f, rx1 = -3.4028235e38f, rz1 = -3.4028235e38f;
      for (int32_t l = 0; l < 2; ++l)
        for (int k = 0; k < 4; ++k) {
          const AO_LIGHT& light = lights[l];
          const float x = (k & 1) ? hi[0] : lo[0], z = (k & 2) ? hi[2] : lo[2], y = hi[1];
          const float px = x + y * light.floor_projection[0], pz = z + y * light.floor_projection[2];
          rx0 = std::min(rx0, px);
          rx1 = std::max(rx1, px);
          rz0 = std::min(rz0, pz);
          rz1 = std::max(rz1, pz);
        }
      for (int p = 0; p < 4 && !culled; ++p) {
        float least = 3.4028235e38f;
        for (int k = 0; k < 4; ++k) {
          const float x = (k & 1) ? rx1 : rx0, z = (k & 2) ? rz1 : rz0;
          least = std::min(least, planes[p][0] * x + planes[p][2] * z + planes[p][3]);
        }
        culled = least >= 0.0f;
      }
    }
    if (culled)
      caster.active = 0;
    else
      placed += set.sphere_count;
  }
  return placed;
}

void Gfx_ShapeAOCapsule(const float a[4], const float b[4], const AO_LIGHT* light, float range,
                        float points[13][3], float intensity[13]) {
  namespace L = character_ao_local;
  const float* D = light->direction;
  const float P[3] = {D[1] != 0.0f ? D[0] / D[1] : 0.0f, 1.0f, D[1] != 0.0f ? D[2] / D[1] : 0.0f};
  auto floor = [&](const float x[3], float out[3]) {
    for (int j = 0; j < 3; ++j) out[j] = x[j] - x[1] * P[j];
  };
  float FA[3], FB[3];
  floor(a, FA);
  floor(b, FB);
  float v[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  const float along = L::Dot(v, D);
  for (int j = 0; j < 3; ++j) v[j] -= along * D[j];
  const float len2 = std::max(L::Dot(v, v), 0.000001f);
  const float inv = 1.0f / std::sqrt(len2);
  const float n[3] = {v[0] * inv, v[1] * inv, v[2] * inv};
  const float m[3] = {n[1] * D[2] - n[2] * D[1], n[2] * D[0] - n[0] * D[2], n[0] * D[1] - n[1] * D[0]};
  const float G = light->tan_spread * light->inv_cos_elevation;
  const float sA = a[3] * light->inv_cos_spread + a[1] * G, sB = b[3] * light->inv_cos_spread + b[1] * G;
  float nn[3], mm[3];
  const float kn = 1.0f / (1.0f - G * n[1]), km = 1.0f / (1.0f - G * m[1]);
  for (int j = 0; j < 3; ++j) {
    nn[j] = (n[j] - n[1] * P[j]) * kn;
    mm[j] = (m[j] - m[1] * P[j]) * km;
  }
  for (int j = 0; j < 3; ++j) {
    points[4][j] = FB[j];
    points[1][j] = FB[j] - sB * nn[j];
    points[3][j] = FB[j] - sB * mm[j];
    points[5][j] = FB[j] + sB * mm[j];
    points[0][j] = points[3][j] + (points[1][j] - points[4][j]);
    points[2][j] = points[5][j] + (points[1][j] - points[4][j]);
    points[7][j] = FA[j];
    points[10][j] = FA[j] + sA * nn[j];
    points[6][j] = FA[j] - sA * mm[j];
    points[8][j] = FA[j] + sA * mm[j];
    points[9][j] = points[6][j] + (points[10][j] - points[7][j]);
    points[11][j] = points[8][j] + (points[10][j] - points[7][j]);
    points[12][j] = (FA[j] + FB[j]) * 0.5f;
  }
  const float ib = std::min(255.0f, 255.0f * b[1] / range), ia = std::min(255.0f, 255.0f * a[1] / range);
  for (int k = 0; k < 6; ++k) intensity[k] = ib;
  for (int k = 6; k < 12; ++k) intensity[k] = ia;
  intensity[12] = (ia + ib) * 0.5f;
}

void Gfx_WriteAOVertices(const float points[13][3], const float intensity[13], uint8_t out[24][8]) {
  namespace L = character_ao_local;
  for (int v = 0; v < 24; ++v) {
    const uint8_t k = AO_STRIP_POINTS[v];
    const int16_t x = L::Saturate16(points[k][0] * 10.0f), z = L::Saturate16(points[k][2] * 10.0f);
    std::memcpy(out[v], &x, 2);
    std::memcpy(out[v] + 2, &z, 2);
    out[v][4] = k;
    out[v][5] = L::IntensityByte(intensity[k]);
    out[v][6] = out[v][7] = 0;
  }
}

namespace character_ao_local {

// The AO node: the capsule pass's material (the blob and ramp textures,
// the ao_capsule programs) and its 8-byte vertex layout (x and z as two
// 16-bit integers, then the point index and intensity bytes).
constexpr uint32_t kAONodeName = "CharacterAO"_kzhash;
constexpr uint32_t kBlobParameter = 0x9e076413u, kRampParameter = 0xf69c5a6du;
GFX_EFFECT_MATERIAL ao_node;
int node_built = 0;
GFX_VERTEX_LAYOUT* layout = nullptr;

GFX_VERTEX_LAYOUT* MakeLayout() {
  if (layout) return layout;
  auto* made = static_cast<GFX_VERTEX_LAYOUT*>(Gfx_AllocStaticSceneMemory(sizeof(GFX_VERTEX_LAYOUT), 16));
  auto* elements = static_cast<GFX_DATA_FORMAT*>(Gfx_AllocStaticSceneMemory(2 * sizeof(GFX_DATA_FORMAT), 16));
  if (!made || !elements) return nullptr;
  // Engine formats 9 (two shorts) and 5 (four bytes, normalised).
  Gfx_BuildVertexElement(&elements[0], 0, 0x801f78b9u, 0, 9, 0, 0, 0);
  Gfx_BuildVertexElement(&elements[1], 0, 0x91028a59u, 0, 5, 1, 0, 0);
  elements[1].flags = (elements[1].flags & ~GFX_FORMAT_OFFSET_MASK) | 4u << GFX_FORMAT_OFFSET_SHIFT;
  Gfx_BuildVertexLayout(made, elements, 2, 0);
  layout = made;
  return layout;
}

void BuildNode() {
  if (node_built) return;
  static const uint32_t kTechniques[] = {kAONodeName};
  static const GFX_EFFECT_PARAMETER_DEF kParameters[] = {{kBlobParameter, GFX_EFFECT_TEXTURE, 0},
                                                         {kRampParameter, GFX_EFFECT_TEXTURE, 0}};
  static const GFX_EFFECT_PROGRAM_DEF kPrograms[] = {{0, "ao_capsule.vs", "ao_capsule.ps"}};
  Gfx_InitEffectMaterial(&ao_node, kAONodeName, kTechniques, 1, kParameters, 2);
  Gfx_SelectEffectTechnique(&ao_node, kAONodeName);
  Gfx_SetEffectPrograms(&ao_node, kPrograms, 1);
  // Slots 0 depth test, 3 depth writes, 8 culling (1 none), 13 blending,
  // 6 and 7 one and one: the shapes add up on the cleared target.
  static const uint32_t kStates[][2] = {{0, 0}, {3, 0}, {8, 1}, {13, 1}, {6, 2}, {7, 2}, {65, 15}};
  for (const auto& st : kStates) Gfx_SetEffectState(&ao_node, st[0], st[1]);
  node_built = 1;
}

void DrawCapsule(GFX_COMMAND_WRITER* w, const float a[4], const float b[4], const AO_LIGHT& light) {
  float points[13][3], intensity[13];
  Gfx_ShapeAOCapsule(a, b, &light, shading.range, points, intensity);
  uint8_t* block = Gfx_BeginVertexBlock(w, 5, 8, 0);
  if (!block) return;
  uint8_t vertices[24][8];
  Gfx_WriteAOVertices(points, intensity, vertices);
  std::memcpy(block, vertices, sizeof(vertices));
  Gfx_EndVertexBlock(w, 24);
}

}  // namespace character_ao_local

void Gfx_BeginAOLight(GFX_COMMAND_WRITER* w, const AO_LIGHT* l) {
  using namespace character_ao_local;
  if (!w || !l) return;
  const AO_LIGHT& light = *l;
  if (!ramp_valid || std::memcmp(&ramp_shading, &shading, sizeof(shading)) != 0) {
    if (ramp_texels) {
      Gfx_BuildAORamp(&shading, ramp_texels);
      // Its device copy follows the pixels it was made from.
      if (textures_made) Gfx_NotifyTextureDataChanged(&records[1]);
    }
    ramp_shading = shading;
    ramp_valid = 1;
    ++ramp_builds;
  }
  const float constants[4][4] = {
      {255.0f / shading.range, 0, 0, 0},
      {light.direction[0], light.direction[2], light.direction[1], 0},
      {light.direction[1] != 0.0f ? light.direction[0] / light.direction[1] : 0.0f,
       light.direction[1] != 0.0f ? light.direction[2] / light.direction[1] : 0.0f, 1, 0},
      {light.tan_spread, light.inv_cos_spread, light.inv_sin_spread, light.tan_spread * light.inv_cos_elevation}};
  Gfx_SetVertexConstants(w, GFX_EFFECT_FIRST_REGISTER, &constants[0][0], 4, 0);
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Gfx_SetPaletteMatrices(w, kIdentity, 1);
  Gfx_SetWantedGeometry(w, MakeLayout(), nullptr, nullptr);
  BuildNode();
  Gfx_SetEffectTexture(&ao_node, kBlobParameter, &records[0]);
  Gfx_SetEffectTexture(&ao_node, kRampParameter, &records[1]);
  Gfx_BindEffectMaterial(w, &ao_node);
  w->issued = 1;
  if (w->dirty) Gfx_FlushLazyState(w, 0);
}

void Gfx_DrawAOLight(GFX_COMMAND_WRITER* w, const AO_LIGHT* light, int32_t placed) {
  using namespace character_ao_local;
  if (!w || !light) return;
  Gfx_BeginAOLight(w, light);
  int32_t at = 0;
  for (int32_t c = 0; c < state.caster_count; ++c) {
    const AO_CASTER& caster = state.casters[c];
    if (!caster.active) continue;
    const AO_CAPSULE_SET& set = state.sets[caster.kind];
    for (int32_t g = 0; g < set.segment_count; ++g)
      DrawCapsule(w, state.frame_spheres[at + static_cast<int32_t>(set.segments[g].first)],
                  state.frame_spheres[at + static_cast<int32_t>(set.segments[g].second)], *light);
    at += set.sphere_count;
  }
  for (int32_t i = 0; i < state.blob_count; ++i) {
    float low[4], high[4];
    std::memcpy(low, state.frame_spheres[placed + i], sizeof(low));
    low[1] = std::max(low[1], low[3] * 0.25f);
    std::memcpy(high, low, sizeof(high));
    high[1] += 0.1f;
    DrawCapsule(w, low, high, *light);
  }
  Gfx_ResetWriterGeometry(w);
}

GFX_EFFECT_MATERIAL* Gfx_GetAONode() {
  character_ao_local::BuildNode();
  return &character_ao_local::ao_node;
}

const GFX_VERTEX_LAYOUT* Gfx_GetAOVertexLayout() { return character_ao_local::MakeLayout(); }

void Gfx_ConfigureAOMaterial(GFX_SCENE_NODE* node) {
  GFX_PARAMETER_HANDLE from, to, from_part, to_part;
  if (!node || !Gfx_FindSceneMaterial(node, 0x2ce33943u, &from) || !Gfx_GetFirstEnabledMaterial(node, &to)) return;
  if (!Gfx_GetPartHandle(from, 0, &from_part)) return;
  auto state = [&](uint32_t s) {
    int found = 0;
    const uint32_t v = Gfx_GetPartRenderState(from_part, s, &found);
    return found ? v : 0u;
  };
  for (int32_t i = 0; Gfx_GetPartHandle(to, i, &to_part); ++i) {
    Gfx_SetPartRenderState(to_part, 3, state(3) ? 1 : 0);
    const uint32_t blend = state(13) ? 1 : 0;
    Gfx_SetPartRenderState(to_part, 13, blend);
    if (blend) {
      Gfx_SetPartRenderState(to_part, 67, state(67));
      Gfx_SetPartRenderState(to_part, 6, 5);
      Gfx_SetPartRenderState(to_part, 7, 6);
    }
    const uint32_t test = state(4) ? 1 : 0;
    Gfx_SetPartRenderState(to_part, 4, test);
    if (test) {
      Gfx_SetPartRenderState(to_part, 10, state(10));
      Gfx_SetPartRenderState(to_part, 11, state(11));
    }
  }
}

void Gfx_BindAOParameters(GFX_SCENE_NODE* node, int32_t alternate) {
  namespace L = character_ao_local;
  if (!node) return;
  GFX_PARAMETER_HANDLE handle;
  const int has = Gfx_FindSceneParameter(node, 0x2906fbaeu, &handle);
  if (has) {
    static const float kSet = 1.0f;
    Gfx_WriteSceneParameter(handle, &kSet, 1);
    Gfx_ConfigureAOMaterial(node);
  }
  if (!has && !alternate) return;
  static const float kTriples[2][3] = {{0, 0.95f, 0.05f}, {0, 0.95f, 0.05f}};
  const float* triple = kTriples[alternate ? 1 : 0];
  if (has) {
    if (!Gfx_SetSceneTexture(node, 0x50a1164cu, L::state.target))
      Gfx_SetSceneTexture(node, "AmbientOcclusionSampler"_kzhash, L::state.target);
    Gfx_SetSceneFloat3Parameter(node, 0xcdaa5bffu, triple[0], triple[1], triple[2]);
    Gfx_SetSceneFloat4Parameter(node, 0xea125ddbu, 0, 1, 0, 0);
    Gfx_SetSceneFloat2Parameter(node, 0x64940c11u, 0, 0);
  }
}

int32_t Gfx_IsAOAlternateLightingWanted() {
  const GFX_RENDER_SERVICES& services = Gfx_GetRenderServices();
  return services.Arena_IsAOAlternateLighting && services.Arena_IsAOAlternateLighting() && !Gfx_IsStereoActive();
}

int32_t Gfx_IsAOCapsulePassSkipped() {
  const GFX_RENDER_SERVICES& services = Gfx_GetRenderServices();
  if (!services.GameMode_GetSecondVenue || !services.GameMode_GetSecondVenue()) return 0;
  if (!services.Venue_IsKindThreeToFive || !services.GameMode_GetVenue) return 0;
  return services.Venue_IsKindThreeToFive(services.GameMode_GetVenue()) ? 1 : 0;
}

int32_t Gfx_GetAOLightCount() {
  const GFX_RENDER_SERVICES& services = Gfx_GetRenderServices();
  return services.GameMode_GetMenuSetting && services.GameMode_GetMenuSetting() == 2 ? 1 : 2;
}

void Gfx_DrawCharacterAO() {
  namespace L = character_ao_local;
  L::STATE& s = L::state;
  const GFX_RENDER_SERVICES& services = Gfx_GetRenderServices();
  const int alternate = Gfx_IsAOAlternateLightingWanted();
  if (alternate) Gfx_BlendAOLights(services.Arena_GetAOLightFactor ? services.Arena_GetAOLightFactor() : 1.0f);
  GFX_COMMAND_WRITER* w = s.frame_spheres && s.references > 0 ? Gfx_FindCommandWriter(Gfx_GetCurrentCommandBuffer(), AO_WRITER_HASH)
                                                              : nullptr;
  if (w) {
    GFX_TARGET_SLOT kept[GFX_TARGET_SLOT_COUNT];
    for (uint32_t i = 0; i < GFX_TARGET_SLOT_COUNT; ++i) {
      uint32_t selector = 0, face = 0, level = 0;
      GFX_TEXTURE* texture = Gfx_GetTargetSlot(w, i, &selector, &face, &level);
      kept[i] = GFX_TARGET_SLOT{static_cast<uint8_t>(selector), static_cast<uint8_t>(face), static_cast<uint8_t>(level),
                                0, texture};
      Gfx_SetTargetSlot(w, i, nullptr, 0, 0, 0);
    }
    Gfx_SetTargetSlot(w, 0, s.target, 0, 0, 0);
    const int had_clip = w->target_set->viewport_override != 0;
    const GFX_DEVICE_VIEWPORT clip = w->target_set->viewport;
    Gfx_SetClipState(w, nullptr);
    Gfx_ClearColor(w, 0, 1.0f, 0, 0, 0, 1);
    if (services.Arena_DrawIntoAOTarget) services.Arena_DrawIntoAOTarget();
    GFX_VIEW* view = Gfx_IsAOCapsulePassSkipped() ? nullptr : Gfx_GetCurrentView();
    int32_t placed = 0;
    if (view) {
      view->Update();
      float planes[4][4];
      for (int p = 0; p < 4; ++p)
        for (int r = 0; r < 4; ++r) planes[p][r] = -view->frustum.group[0][r][p];
      placed = Gfx_PlaceAOCasters(s.casters, s.caster_count, planes, s.frame_spheres,
                                  static_cast<int32_t>(s.frame_capacity));
    }
    for (int32_t i = 0; i < s.blob_count && placed + i < static_cast<int32_t>(s.frame_capacity); ++i)
      std::memcpy(s.frame_spheres[placed + i], s.blobs[i], sizeof(s.blobs[i]));
    if (view) {
      Gfx_DrawAOLight(w, &L::lights[0], placed);
      if (Gfx_GetAOLightCount() == 2) Gfx_DrawAOLight(w, &L::lights[1], placed);
    }
    Gfx_ClearColor(w, 1, 1.0f, 0, 1, 0, 0);
    for (uint32_t i = 0; i < GFX_TARGET_SLOT_COUNT; ++i)
      Gfx_SetTargetSlot(w, i, kept[i].texture, kept[i].selector, kept[i].face, kept[i].level);
    if (had_clip) Gfx_SetClipState(w, &clip);
  }
  s.caster_count = 0;
  s.blob_count = 0;
  if (alternate) Gfx_RestoreAOLights();
}
