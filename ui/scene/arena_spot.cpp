/*
 * Drives one arena spotlight and turns a bound set of match lights into pixel shader constants.
 * For the spotlight, a target chosen by mode runs through a spring and comes out as the focus, so
 * the init call has to precede the first step. For the set, binding copies the stored bytes and
 * pairs lights with scene lights by index; applying then tests reach, merges the two sources and
 * writes the registers. The paired pointers lead into the loaded scene itself, so they must be
 * cleared or bound again when that scene goes.
 */
#include "ui/scene/arena_spot.h"

#include <cmath>
#include <cstring>

#include "engine/math/color.h"
#include "engine/resource/resource_parameters.h"
#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/scene/scene_instance.h"

namespace arena_spot_local {

ARENA_SPOT_STATE spot{};
VEGAS_LIGHT_SET set{};
// Runs parallel to set.lights by index; a null entry means the light keeps the values stored in
// the set.
const uint8_t* scene_lights[VEGAS_LIGHTS] = {};
bool bound = false;
GAMETEXT_LIGHTING_SERVICES services{};
UNIFORM_ART_RESOURCE_HANDLER uniform_art_handler;
VEGASLIGHTING_HANDLER vegas_lighting_handler;

constexpr uint32_t kDataKind = 0xBB05A9C1u;
constexpr uint32_t kContext = 0xD941FA55u;
constexpr uint32_t kSetName = 0x973E4E89u;
constexpr uint32_t kSetType = 0x9A1763D8u;
constexpr uint32_t kSceneName = 0x2C91DFDBu;
constexpr uint32_t kSceneType = 0xE26C9B5Du;
constexpr uint32_t kConeAngle = 0x8BFD1E72u;
constexpr uint32_t kPenumbra = 0x70E1BEC5u;

// A scene light's fields: its matrix (third axis in words 8-10, position
// in 12-14), name hash at 68, parameters at 76, intensity at 84, colour
// at 88.
float Word(const uint8_t* light, int32_t word) {
  float f;
  std::memcpy(&f, light + 4 * word, 4);
  return f;
}
// Takes a byte offset where Word counts in four-byte words: Bits(light, 84) and Word(light, 21)
// read the same bytes.
uint32_t Bits(const uint8_t* light, int32_t offset) {
  uint32_t u;
  std::memcpy(&u, light + offset, 4);
  return u;
}
// The first light with the hash wins; null for a missing scene or an unknown name sends the caller
// back to the set's values.
const uint8_t* FindSceneLight(const GFX_SCENE_INSTANCE* scene, uint32_t name) {
  if (!scene || !scene->items2) return nullptr;
  const auto* lights = Gfx_ScenePtr<const uint8_t>(scene->items2);
  for (int32_t i = 0; i < scene->item2_count; ++i)
    if (Bits(lights + static_cast<size_t>(i) * GFX_SCENE_ITEM2_SIZE, 68) == name)
      return lights + static_cast<size_t>(i) * GFX_SCENE_ITEM2_SIZE;
  return nullptr;
}
// A float parameter of the light's table; false when it has none.
bool Parameter(const uint8_t* light, uint32_t key, float* out) {
  const uint32_t table = Bits(light, 76);
  if (!table) return false;
  KZPARAMETER_ROW* row = Util_FindParameter(Gfx_ScenePtr<KZPARAMETER_TABLE>(table), key);
  if (!row || row->kind == KZPARAMETER_KIND_POINTER) return false;
  std::memcpy(out, row->value, 4);
  return true;
}

ARENA_SPOT_STATE Defaults() {
  ARENA_SPOT_STATE s{};
  s.mode = 0;
  s.fixed_point = {0.0f, 0.0f, 0.0f, 1.0f};
  s.focus = {0.0f, 0.0f, 0.0f, 1.0f};
  s.position = {0.0f, 1000.0f, 0.0f, 1.0f};
  s.colour = 0xFFFFFFFFu;
  s.intensity = 5.0f;
  // At 65,536 a turn these are about 10 and 5 degrees.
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
// A zero vector is left as it is and answers false, which the reach test uses to spot degenerate
// directions.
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
  // Either pointer level may be unset; a mode whose source is missing drops to the fixed point
  // instead of keeping an old target.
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
  // The spring is handed the target, so that has to be worked out first; copying it to focus as
  // well makes the light begin on its target.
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

// Leaves the spring alone, so the next step replaces the blended focus with the spring's position
// while the other blended values stay. The presets' alpha is ignored: the result is opaque.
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
    // Angles are blended in degrees and rounded back: halfway between 1820 and 910 lies 7.5
    // degrees, which becomes 1365. The blend runs straight between the numbers and takes no
    // shorter way round the turn.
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
    // In degrees: a base of 90, a spread of 15, and half angles of 45 inside and 60 outside.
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
  // Cleared before the early return, so a failed bind keeps no pointers into an earlier scene.
  for (const uint8_t*& l : ASL::scene_lights) l = nullptr;
  if (!ASL::bound) return;
  const auto* scene = static_cast<const GFX_SCENE_INSTANCE*>(
      Util_FindResource(ASL::kDataKind, ASL::kContext, ASL::kSceneName, ASL::kSceneType, 0, nullptr, 0));
  for (int32_t i = 0; i < ASL::set.count; ++i) {
    const VEGAS_LIGHT& l = ASL::set.lights[i];
    // The fill object is asked for once, here, so a service installed after binding takes effect
    // only at the next bind.
    ASL::scene_lights[i] = l.kind == 4 ? (ASL::services.fill_light
                                              ? static_cast<const uint8_t*>(ASL::services.fill_light())
                                              : nullptr)
                                       : ASL::FindSceneLight(scene, l.name_hash);
  }
}

void GameText_SetLightingServices(const GAMETEXT_LIGHTING_SERVICES* services) {
  ASL::services = services ? *services : GAMETEXT_LIGHTING_SERVICES{};
}

const GAMETEXT_LIGHTING_SERVICES& GameText_GetLightingServices() { return ASL::services; }

const uint8_t* GameText_GetVegasSceneLight(int32_t index) {
  return ASL::bound && index >= 0 && index < ASL::set.count ? ASL::scene_lights[index] : nullptr;
}

void GameText_RegisterUniformArtHandler() { Util_RegisterResourceHandler(&ASL::uniform_art_handler); }
void GameText_RegisterVegasLightingHandler() { Util_RegisterResourceHandler(&ASL::vegas_lighting_handler); }

void GameText_ClearVegasLighting() {
  ASL::bound = false;
  ASL::set = VEGAS_LIGHT_SET{};
  for (const uint8_t*& l : ASL::scene_lights) l = nullptr;
}

int32_t GameText_HasVegasLighting() { return ASL::bound ? 1 : 0; }
const VEGAS_LIGHT_SET* GameText_GetVegasLighting() { return ASL::bound ? &ASL::set : nullptr; }

int32_t GameText_HasArenaLightRig() {
  return Util_FindResource(ASL::kDataKind, ASL::kContext, ASL::kSetName, ASL::kSetType, 0, nullptr, 0) ? 1 : 0;
}

// Rejects a sphere wholly past the reach, behind the light or outside the cone. The direction need
// not be of unit length: the plane tests carry its length on both sides instead of dividing, and a
// zero direction ends as reached at the first failed Normalise.
int32_t GameText_VegasLightReaches(const VEGAS_LIGHT& l, const float point[3], float radius) {
  if (l.kind == 4) return 1;
  const float r = std::fabs(radius);
  const float* d = l.direction;
  const float to[3] = {point[0] - l.position[0], point[1] - l.position[1], point[2] - l.position[2]};
  if (l.falloff >= 1 && l.falloff <= 3) {
    // Each reach is the distance at which the falloff has dropped to a thousandth: 1000 for 1/d,
    // the square root of 1000 for 1/d^2, 10 for 1/d^3. Index 0 goes unread, as falloff 0 has no
    // limit.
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
  // The axis is perpendicular to both the direction and the line to the point, so this turn gives
  // the cone's edge on the point's side. The factor is 2 pi / 65536.
  ASL::Rotate(direction, axis, static_cast<float>(l.outer_half_angle) * 9.58738e-5f, edge);
  // Example: direction +x, an outer half angle of 45 degrees and a point at (100, 200, 0) from the
  // light give the normal (0.71, -0.71, 0) and a distance of -70.7, so a sphere of radius 75 is
  // reached and one of radius 50 is not.
  ASL::Cross(edge, axis, normal);
  if (!ASL::Normalise(normal)) return 1;
  // The normal points into the cone: outside lies on its negative side.
  return ASL::Dot(to, normal) < -r ? 0 : 1;
}

// Row k - 1 belongs to kind k; kind 0 has no registers and is not uploaded.
const VEGAS_LIGHT_REGISTERS VEGAS_LIGHT_SLOT_REGISTERS[4] = {
    {0x20, 0x24, 0x27}, {0x21, 0x25, 0x13}, {0x22, 0x26, 0x14}, {0x23, 0x1B, 0x15}};

void GameText_ApplyVegasLighting(const float point[3]) {
  if (!ASL::bound || !point) return;
  struct SLOT {
    float position[4], direction[4], colour[4];
  } slots[5];
  // Slots that no light fills are still uploaded, with black, so values from the prop before do
  // not linger in the registers.
  for (SLOT& s : slots) s = SLOT{{0.0f, 0.0f, 0.0f, 0.8f}, {0.0f, -1.0f, 0.0f, 0.8f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  constexpr float kUnitsToRadians = 9.58738e-5f;
  for (int32_t i = 0; i < ASL::set.count; ++i) {
    const VEGAS_LIGHT& l = ASL::set.lights[i];
    if (l.kind < 0 || l.kind > 4 || !GameText_VegasLightReaches(l, point, 75.0f)) continue;
    SLOT& s = slots[l.kind];
    float colour[3] = {l.colour[0], l.colour[1], l.colour[2]}, strength = l.colour[3];
    int32_t inner = l.inner_half_angle, outer = l.outer_half_angle;
    for (int32_t k = 0; k < 3; ++k) s.position[k] = l.position[k], s.direction[k] = l.direction[k];
    if (const uint8_t* scene = ASL::scene_lights[i]) {
      const float intensity = ASL::Word(scene, 21);
      // A scene light without positive intensity keeps the set's colour and strength, yet still
      // supplies position and direction.
      if (intensity > 0.0f) {
        const uint32_t argb = ASL::Bits(scene, 88);
        for (int32_t k = 0; k < 3; ++k) colour[k] = static_cast<float>((argb >> (16 - 8 * k)) & 0xFFu) / 255.0f;
        strength = intensity;
      }
      float axis[3] = {-ASL::Word(scene, 8), -ASL::Word(scene, 9), -ASL::Word(scene, 10)};
      ASL::Normalise(axis);
      for (int32_t k = 0; k < 3; ++k) s.position[k] = ASL::Word(scene, 12 + k), s.direction[k] = axis[k];
      constexpr float kRadiansToUnits = 65536.0f / 6.2831853f;
      float cone = 0.0f, penumbra = 0.0f;
      if (ASL::Parameter(scene, ASL::kConeAngle, &cone)) {
        const int32_t half = static_cast<int32_t>(std::lround(cone * kRadiansToUnits * 0.5f));
        if (ASL::Parameter(scene, ASL::kPenumbra, &penumbra)) {
          // With a cone of 1.5708 radians half is 8192; a penumbra of 0.1 is 1043 units and gives
          // 8192 inside and 9235 outside, while -0.1 gives 7149 and 8192.
          const int32_t p = static_cast<int32_t>(std::lround(penumbra * kRadiansToUnits));
          inner = p < 0 ? half + p : half;  // a negative penumbra narrows the cone, a positive one widens it
          outer = p < 0 ? half : half + p;
        } else {
          inner = half;
          outer = l.base_angle + half;
        }
      }
    }
    for (int32_t k = 0; k < 3; ++k) s.colour[k] = colour[k] * strength;
    // The fourth components carry the cone's half angles in radians and, with the colour, the
    // falloff kind.
    s.position[3] = static_cast<float>(inner) * kUnitsToRadians;
    s.direction[3] = static_cast<float>(outer) * kUnitsToRadians;
    s.colour[3] = static_cast<float>(l.falloff);
  }
  // Every writer of the frame's buffer records draws; outside a frame the
  // current writer.
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  // Without a buffer the step yields null after one pass, so just the current writer is served;
  // with no writer at all nothing is recorded.
  for (GFX_COMMAND_WRITER* w = buffer ? buffer->writers : Gfx_GetCommandWriter(); w; w = buffer ? w->next : nullptr)
    for (int32_t k = 1; k <= 4; ++k) {
      const VEGAS_LIGHT_REGISTERS& r = VEGAS_LIGHT_SLOT_REGISTERS[k - 1];
      Gfx_SetPixelConstant(w, r.position, slots[k].position, 0);
      Gfx_SetPixelConstant(w, r.direction, slots[k].direction, 0);
      Gfx_SetPixelConstant(w, r.colour, slots[k].colour, 0);
    }
}
