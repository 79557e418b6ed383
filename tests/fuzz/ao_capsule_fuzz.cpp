// Character-shadow capsule resources from a damaged package. Input: the
// item's bytes. A refused resource gives no spheres; an accepted one is
// built against a two-joint model and its spheres placed, culled and
// shaped under both lights (the sanitizers watch every read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/model/character_ao.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(input, input + size);
  uint32_t segments = 0, spheres = 0;
  const AO_SPHERE_RECORD* table = nullptr;
  if (!Gfx_CheckAOCapsules(bytes.data(), static_cast<uint32_t>(size), &segments, &spheres, &table)) return 0;
  if (spheres > 4096) return 0;
  std::vector<AO_SPHERE> runtime(spheres);
  std::vector<AO_SEGMENT> pairs(segments);
  if (segments) std::memcpy(pairs.data(), bytes.data() + 8, segments * sizeof(AO_SEGMENT));
  for (uint32_t i = 0; i < spheres; ++i) {
    AO_SPHERE_RECORD r;
    std::memcpy(&r, table + i, sizeof(r));
    AO_SPHERE& s = runtime[i];
    std::memcpy(s.point_a, r.point_a, sizeof(s.point_a));
    std::memcpy(s.point_b, r.point_b, sizeof(s.point_b));
    s.joint_a = r.joint_a & 1;
    s.joint_b = r.joint_b & 1;
    s.t = r.t;
    s.radius = r.radius;
  }
  AO_CAPSULE_SET sets[AO_KIND_COUNT] = {};
  sets[6] = AO_CAPSULE_SET{static_cast<int32_t>(spheres), static_cast<int32_t>(segments), runtime.data(), pairs.data()};
  AO_LIGHT lights[2] = {};
  lights[0].elevation = lights[1].elevation = 45;
  lights[1].azimuth = 180;
  lights[0].spread = lights[1].spread = 9.5f;
  Gfx_DeriveAOLight(&lights[0], 0);
  Gfx_DeriveAOLight(&lights[1], 1);
  KZMATRIX matrices[2] = {};
  for (KZMATRIX& m : matrices)
    for (int r = 0; r < 4; ++r) m.m[r][r] = 1.0f;
  matrices[1].m[3][0] = 10.0f;
  AO_CASTER caster{6, matrices, 0, 1};
  const float planes[4][4] = {{1, 0, 0, -500}, {-1, 0, 0, -500}, {0, 0, 1, -500}, {0, 0, -1, -500}};
  std::vector<float> out(4 * (spheres + 1));
  const int32_t placed = Gfx_PlaceAOCastersOf(sets, lights, &caster, 1, planes,
                                              reinterpret_cast<float(*)[4]>(out.data()), static_cast<int32_t>(spheres));
  if (placed != (caster.active ? static_cast<int32_t>(spheres) : 0)) abort();
  if (!caster.active) return 0;
  float points[13][3], intensity[13];
  uint8_t vertices[24][8];
  for (uint32_t g = 0; g < segments; ++g) {
    Gfx_ShapeAOCapsule(&out[4 * pairs[g].first], &out[4 * pairs[g].second], &lights[g & 1], 275.0f, points, intensity);
    Gfx_WriteAOVertices(points, intensity, vertices);
  }
  return 0;
}
