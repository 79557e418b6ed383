#include "ui/scene/arena_spot.h"

#include <cmath>
#include <cstring>

#include "engine/math/color.h"
#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"

namespace arena_spot_local {

ARENA_SPOT_STATE spot{};
VEGAS_LIGHT_SET set{};
bool bound = false;

constexpr uint32_t kDataKind = 0xBB05A9C1u;
constexpr uint32_t kContext = 0xD941FA55u;
constexpr uint32_t kSetName = 0x973E4E89u;
constexpr uint32_t kSetType = 0x9A1763D8u;

ARENA_SPOT_STATE Defaults() {
  ARENA_SPOT_STATE s{};
  s.mode = 0;
  s.fixed_point = {0.0f, 0.0f, 0.0f, 1.0f};
  s.focus = {0.0f, 0.0f, 0.0f, 1.0f};
  s.position = {0.0f, 1000.0f, 0.0f, 1.0f};
  s.colour = 0xFFFFFFFFu;
  s.intensity = 5.0f;
  s.angles[0] = 1820;
  s.angles[1] = 910;
  s.stiffness = 100.0f;
  s.damping = 28.0f;
  return s;
}

void Record(const ARENA_SPOT_STATE& s, ARENA_SPOT_RECORD* out) {
  out->focus[0] = s.focus.x, out->focus[1] = s.focus.y, out->focus[2] = s.focus.z;
  out->position[0] = s.position.x, out->position[1] = s.position.y, out->position[2] = s.position.z;
  out->colour = s.colour;
  out->intensity = s.intensity;
  out->angles[0] = s.angles[0];
  out->angles[1] = s.angles[1];
}

float Lerp(float a, float b, float x) { return a + (b - a) * x; }
float Byte(uint32_t c, int32_t shift) { return static_cast<float>((c >> shift) & 0xFFu) / 255.0f; }

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void Cross(const float* a, const float* b, float* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
bool Normalise(float* v) {
  const float l = std::sqrt(Dot(v, v));
  if (l <= 0.0f) return false;
  v[0] /= l, v[1] /= l, v[2] /= l;
  return true;
}
// v turned about the unit axis by the angle (Rodrigues).
void Rotate(const float* v, const float* axis, float radians, float* out) {
  const float c = std::cos(radians), s = std::sin(radians), d = Dot(axis, v);
  float k[3];
  Cross(axis, v, k);
  for (int32_t i = 0; i < 3; ++i) out[i] = v[i] * c + k[i] * s + axis[i] * d * (1.0f - c);
}

}  // namespace arena_spot_local

namespace ASL = arena_spot_local;

ARENA_SPOT_STATE* GameText_GetArenaSpotState() { return &ASL::spot; }

void GameText_UpdateSpotTarget() {
  ARENA_SPOT_STATE& s = ASL::spot;
  if (s.mode == 1 && s.follow && *s.follow) {
    s.target = **s.follow;
  } else if (s.mode == 2 && s.pair && s.pair[0] && s.pair[1]) {
    const KZVECTOR4& a = *s.pair[0];
    const KZVECTOR4& b = *s.pair[1];
    s.target = {a.x + (b.x - a.x) * 0.5f, a.y + (b.y - a.y) * 0.5f, a.z + (b.z - a.z) * 0.5f, 1.0f};
  } else {
    s.target = s.fixed_point;
  }
}

void GameText_InitArenaSpot() {
  ASL::spot = ASL::Defaults();
  GameText_UpdateSpotTarget();
  ASL::spot.spring.Init(&ASL::spot.target, ASL::spot.stiffness, ASL::spot.damping);
  ASL::spot.focus = ASL::spot.target;
  ASL::Record(ASL::spot, &ASL::spot.previous);
}

void GameText_StepArenaSpot(float dt) {
  ARENA_SPOT_STATE& s = ASL::spot;
  GameText_UpdateSpotTarget();
  s.spring.target = s.target;
  s.spring.Update(dt);
  s.focus = s.spring.position;
  s.focus.w = 1.0f;
  ASL::Record(s, &s.previous);
}

void GameText_BlendArenaSpot(const ARENA_SPOT_RECORD& a, const ARENA_SPOT_RECORD& b, float x) {
  ARENA_SPOT_STATE& s = ASL::spot;
  using ASL::Lerp;
  s.focus = {Lerp(a.focus[0], b.focus[0], x), Lerp(a.focus[1], b.focus[1], x), Lerp(a.focus[2], b.focus[2], x), 1.0f};
  s.position = {Lerp(a.position[0], b.position[0], x), Lerp(a.position[1], b.position[1], x),
                Lerp(a.position[2], b.position[2], x), 1.0f};
  s.colour = Util_PackColorARGB(1.0f, Lerp(ASL::Byte(a.colour, 16), ASL::Byte(b.colour, 16), x),
                                Lerp(ASL::Byte(a.colour, 8), ASL::Byte(b.colour, 8), x),
                                Lerp(ASL::Byte(a.colour, 0), ASL::Byte(b.colour, 0), x));
  s.intensity = Lerp(a.intensity, b.intensity, x);
  for (int32_t k = 0; k < 2; ++k) {
    const float degrees = Lerp(static_cast<float>(a.angles[k]) / 182.0f, static_cast<float>(b.angles[k]) / 182.0f, x);
    s.angles[k] = static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f));
  }
}

void GameText_GetArenaSpot(ARENA_SPOT_RECORD* out) {
  if (out) ASL::Record(ASL::spot, out);
}

int32_t GameText_ReadVegasLightSet(const void* bytes, size_t size, VEGAS_LIGHT_SET* out) {
  if (!bytes || !out || size < sizeof(VEGAS_LIGHT_SET)) return 0;
  std::memcpy(out, bytes, sizeof *out);
  VEGAS_LIGHT_SET& s = *out;
  if (s.count < 0) s.count = 0;
  if (s.count > VEGAS_LIGHTS) s.count = VEGAS_LIGHTS;
  if (s.count > 0 && s.lights[s.count - 1].kind != 4 && s.count < VEGAS_LIGHTS) {
    VEGAS_LIGHT fill{};
    fill.name_hash = 0x4BBE9365u;
    const float position[4] = {0.0f, 1000.0f, 0.0f, 1.0f}, direction[4] = {0.0f, -1.0f, 0.0f, 0.0f},
                colour[4] = {0.7f, 0.7f, 1.0f, 2.0f};
    std::memcpy(fill.position, position, sizeof position);
    std::memcpy(fill.direction, direction, sizeof direction);
    std::memcpy(fill.colour, colour, sizeof colour);
    fill.kind = 4;
    fill.flag_a = fill.flag_b = 1;
    fill.base_angle = 0x4000;
    fill.spread = 2731;
    fill.inner_half_angle = 0x2000;
    fill.outer_half_angle = 0x2000 + 2731;
    s.lights[s.count++] = fill;
  }
  return 1;
}

void GameText_BindVegasLighting() {
  // The package's item is a whole set: the registry keeps its bytes.
  const void* stored = Util_FindResource(ASL::kDataKind, ASL::kContext, ASL::kSetName, ASL::kSetType, 0, nullptr, 0);
  ASL::bound = GameText_ReadVegasLightSet(stored, stored ? sizeof(VEGAS_LIGHT_SET) : 0, &ASL::set) != 0;
}

void GameText_ClearVegasLighting() {
  ASL::bound = false;
  ASL::set = VEGAS_LIGHT_SET{};
}

int32_t GameText_HasVegasLighting() { return ASL::bound ? 1 : 0; }
const VEGAS_LIGHT_SET* GameText_GetVegasLighting() { return ASL::bound ? &ASL::set : nullptr; }

int32_t GameText_HasArenaLightRig() {
  return Util_FindResource(ASL::kDataKind, ASL::kContext, ASL::kSetName, ASL::kSetType, 0, nullptr, 0) ? 1 : 0;
}

int32_t GameText_VegasLightReaches(const VEGAS_LIGHT& l, const float point[3], float radius) {
  if (l.kind == 4) return 1;
  const float r = std::fabs(radius);
  const float* d = l.direction;
  const float to[3] = {point[0] - l.position[0], point[1] - l.position[1], point[2] - l.position[2]};
  if (l.falloff >= 1 && l.falloff <= 3) {
    static constexpr float kReach[4] = {0.0f, 1000.0f, 31.622774f, 10.0f};
    // Beyond the far plane through position + direction x reach.
    if (ASL::Dot(to, d) - kReach[l.falloff] * ASL::Dot(d, d) > r * std::sqrt(ASL::Dot(d, d))) return 0;
  }
  if (-ASL::Dot(to, d) > r * std::sqrt(ASL::Dot(d, d))) return 0;  // behind the light
  float axis[3];
  ASL::Cross(d, to, axis);
  if (!ASL::Normalise(axis)) return 1;  // on the axis: inside the cone
  float direction[3] = {d[0], d[1], d[2]};
  ASL::Normalise(direction);
  float edge[3], normal[3];
  ASL::Rotate(direction, axis, static_cast<float>(l.outer_half_angle) * 9.58738e-5f, edge);
  ASL::Cross(edge, axis, normal);
  if (!ASL::Normalise(normal)) return 1;
  // The normal points into the cone: outside lies on its negative side.
  return ASL::Dot(to, normal) < -r ? 0 : 1;
}

const VEGAS_LIGHT_REGISTERS VEGAS_LIGHT_SLOT_REGISTERS[4] = {
    {0x20, 0x24, 0x27}, {0x21, 0x25, 0x13}, {0x22, 0x26, 0x14}, {0x23, 0x1B, 0x15}};

void GameText_ApplyVegasLighting(const float point[3]) {
  if (!ASL::bound || !point) return;
  struct SLOT {
    float position[4], direction[4], colour[4];
  } slots[5];
  for (SLOT& s : slots) s = SLOT{{0.0f, 0.0f, 0.0f, 0.8f}, {0.0f, -1.0f, 0.0f, 0.8f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  constexpr float kUnitsToRadians = 9.58738e-5f;
  for (int32_t i = 0; i < ASL::set.count; ++i) {
    const VEGAS_LIGHT& l = ASL::set.lights[i];
    if (l.kind < 0 || l.kind > 4 || !GameText_VegasLightReaches(l, point, 75.0f)) continue;
    // The scene format carries no lights, so every light's values are its
    // record's.
    SLOT& s = slots[l.kind];
    for (int32_t k = 0; k < 3; ++k) {
      s.position[k] = l.position[k];
      s.direction[k] = l.direction[k];
      s.colour[k] = l.colour[k] * l.colour[3];
    }
    s.position[3] = static_cast<float>(l.inner_half_angle) * kUnitsToRadians;
    s.direction[3] = static_cast<float>(l.outer_half_angle) * kUnitsToRadians;
    s.colour[3] = static_cast<float>(l.falloff);
  }
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  for (int32_t k = 1; k <= 4; ++k) {
    const VEGAS_LIGHT_REGISTERS& r = VEGAS_LIGHT_SLOT_REGISTERS[k - 1];
    Gfx_SetPixelConstant(writer, r.position, slots[k].position, 0);
    Gfx_SetPixelConstant(writer, r.direction, slots[k].direction, 0);
    Gfx_SetPixelConstant(writer, r.colour, slots[k].colour, 0);
  }
}
