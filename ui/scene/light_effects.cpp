#include "ui/scene/light_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/string.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

namespace light_effects_local {

GAMETEXT_LIGHT_EFFECT_STATE state{};

constexpr uint32_t kGlowContext = 0x61394E2Du;
constexpr uint32_t kFlareContext = 0xC86412FFu;
constexpr uint32_t kTextureType = 0x5C369069u;

struct ELEMENT {
  float position, size;
  uint32_t texture, colour;
};
constexpr ELEMENT kElements[GAMETEXT_FLARE_ELEMENTS] = {
    {0.1f, 0.5f, 0, 0x40E4913Bu}, {0.2f, 0.4f, 1, 0x406496E6u}, {0.7f, 0.6f, 0, 0x40C26557u},
    {1.3f, 0.7f, 1, 0x40726A9Bu}, {1.4f, 0.2f, 1, 0x30726A9Bu}, {1.5f, 0.4f, 1, 0x20726A9Bu},
    {1.9f, 0.5f, 0, 0x10FFFFFFu}, {2.1f, 8.0f, 1, 0x10FFFFFFu}};

GAMETEXT_LIGHT_EFFECT* Take() {
  for (GAMETEXT_LIGHT_EFFECT& e : state.entries)
    if (e.kind == 0) {
      e = GAMETEXT_LIGHT_EFFECT{};
      return &e;
    }
  return nullptr;
}

void Add(uint32_t kind, int32_t intensity, float size, const float p[3]) {
  GAMETEXT_LIGHT_EFFECT* e = Take();
  if (!e) return;  // a full table drops the light
  e->kind = kind;
  e->intensity = intensity;
  e->size = size;
  e->position[0] = p[0], e->position[1] = p[1], e->position[2] = p[2], e->position[3] = 1.0f;
}

constexpr int32_t kResolutionNodes = 64;
GFX_SCENE_NODE* resolution_nodes[kResolutionNodes] = {};
int32_t resolution_count = 0;
float resolution_value = -1.0f;

float CurrentFade() {
  const GFX_DISPLAY_MODE* mode = Gfx_GetDisplaySettings();
  return GameText_GetResolutionFade(mode ? mode->height : 720);
}

}  // namespace light_effects_local

namespace LEL = light_effects_local;

void GameText_ClearLightEffects() { LEL::state = GAMETEXT_LIGHT_EFFECT_STATE{}; }
const GAMETEXT_LIGHT_EFFECT_STATE& GameText_GetLightEffects() { return LEL::state; }
void GameText_SetFlareMode(int32_t mode) { LEL::state.flare_mode = mode; }
void GameText_SetGlowSize(int32_t size) { LEL::state.glow_size = size; }

int32_t GameText_FindNumberedTextures(uint32_t context, GFX_TEXTURE** out, int32_t capacity) {
  int32_t n = 0;
  for (; n < capacity; ++n) {
    char16_t digits[12];
    char narrow[12];
    std::snprintf(narrow, sizeof narrow, "%03d", n);
    for (int32_t i = 0; i < 12; ++i) digits[i] = static_cast<char16_t>(narrow[i]);
    const uint32_t name = Util_ContinueHashWideString(context, digits, KZHASH_NO_LIMIT);
    auto* t = static_cast<GFX_TEXTURE*>(Util_FindResource(0xBB05A9C1u, 0, name, LEL::kTextureType, 0, nullptr, 0));
    out[n] = t;
    if (!t) break;
  }
  out[n] = nullptr;  // the list's end
  return n;
}

void GameText_InitLightEffects() {
  GameText_ClearLightEffects();
  GAMETEXT_LIGHT_EFFECT_STATE& s = LEL::state;
  s.flare_mode = 0;
  s.enabled = 1;
  s.glow_size = 800;
  s.intensity_low = 128;
  s.intensity_high = 150;
  // The lists stop at their capacity: more numbered textures are not kept.
  s.glow_count = GameText_FindNumberedTextures(LEL::kGlowContext, s.glows, GAMETEXT_GLOW_TEXTURES);
  s.flare_count = GameText_FindNumberedTextures(LEL::kFlareContext, s.flares, GAMETEXT_FLARE_TEXTURES);
}

void GameText_AddNamedLight(const char16_t* name, const float position[3]) {
  GAMETEXT_LIGHT_EFFECT_STATE& s = LEL::state;
  if (!s.enabled || !name || !position) return;
  char16_t lower[128];
  int32_t n = 0;
  for (; n < 127 && name[n]; ++n) lower[n] = name[n];
  lower[n] = 0;
  Util_LowerWideStringInPlace(lower);
  const std::u16string_view text(lower, static_cast<size_t>(n));
  if (text.find(u"light") != std::u16string_view::npos) {
    LEL::Add(1, 0, static_cast<float>(s.glow_size), position);
    if (s.flare_mode) LEL::Add(2, s.intensity_high, 30.0f, position);
  } else if (!s.flare_mode && text.find(u"flare") != std::u16string_view::npos) {
    LEL::Add(2, s.intensity_high, 30.0f, position);
  }
}

void GameText_FlickerLights(float dt) {
  if (dt == 0.0f) return;
  GAMETEXT_LIGHT_EFFECT_STATE& s = LEL::state;
  const uint32_t span = static_cast<uint32_t>(s.intensity_high - s.intensity_low + 1);
  for (GAMETEXT_LIGHT_EFFECT& e : s.entries)
    if (e.kind == 1)
      e.intensity = s.intensity_low + static_cast<int32_t>(static_cast<uint32_t>(Util_GetRandomGenerator().Next()) % span);
}

int32_t GameText_PlaceFlare(const float view[4], float sx, float sy, int32_t intensity, float size,
                            GAMETEXT_FLARE_QUAD out[GAMETEXT_FLARE_ELEMENTS], float* strength, float* boost) {
  const float cx = view[0] + view[2] * 0.5f, cy = view[1] + view[3] * 0.5f;
  const float g = cx - sx, e = cy - sy, f = 0.4375f * view[2];
  const float m = g / f, l = e / f, o = m * m + l * l;
  const float w = std::min(std::sqrt(o), 1.0f);
  const float a = (1.0f - w) * static_cast<float>(intensity) / 150.0f;
  const float b = 0.009f / (o + 0.001f) + 1.0f;
  if (strength) *strength = a;
  if (boost) *boost = b;
  if (a <= 0.0f) return 0;
  for (int32_t k = 0; k < GAMETEXT_FLARE_ELEMENTS; ++k) {
    const LEL::ELEMENT& el = LEL::kElements[k];
    GAMETEXT_FLARE_QUAD& q = out[k];
    q.x = (std::fabs(m) + 1.0f) * g * el.position + sx;
    q.y = (std::fabs(l) + 1.0f) * e * el.position + sy;
    q.half = b * el.size * size * f * 0.0035714286f;
    const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(el.colour >> 24) * a);
    q.colour = (el.colour & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24);
    q.texture = el.texture;
  }
  return GAMETEXT_FLARE_ELEMENTS;
}

int32_t GameText_IsInsideView(const float rect[4], const float point[2]) {
  const int32_t half = LEL::state.glow_size / 2;
  const int32_t dl = static_cast<int32_t>(point[0] - rect[0]), dt = static_cast<int32_t>(point[1] - rect[1]);
  const int32_t dr = static_cast<int32_t>(point[0] - rect[2]), db = static_cast<int32_t>(point[1] - rect[3]);
  return dl >= -half && dt >= -half && dr <= half && db <= half ? 1 : 0;
}

float GameText_GetResolutionFade(int32_t display_height) {
  return std::clamp((720.0f - static_cast<float>(display_height)) / 240.0f, 0.0f, 1.0f);
}

void GameText_PrepareUiScene(GFX_SCENE_INSTANCE* scene) {
  if (!scene) return;
  const float x = LEL::CurrentFade();
  GFX_SCENE_NODE* nodes = scene->Nodes();
  for (int32_t i = 0; i < scene->node_count; ++i) {
    GFX_PARAMETER_HANDLE h{};
    if (!Gfx_FindSceneParameter(&nodes[i], GAMETEXT_RESOLUTION_PARAMETER, &h)) continue;
    Gfx_SetSceneFloatParameter(&nodes[i], GAMETEXT_RESOLUTION_PARAMETER, x);
    if (LEL::resolution_count < LEL::kResolutionNodes) LEL::resolution_nodes[LEL::resolution_count++] = &nodes[i];
  }
  LEL::resolution_value = x;
}

void GameText_UpdateResolutionFade() {
  if (LEL::resolution_count == 0) return;
  const float x = LEL::CurrentFade();
  if (x == LEL::resolution_value) return;
  LEL::resolution_value = x;
  for (int32_t i = 0; i < LEL::resolution_count; ++i)
    Gfx_SetSceneFloatParameter(LEL::resolution_nodes[i], GAMETEXT_RESOLUTION_PARAMETER, x);
}

void GameText_ForgetResolutionNodes() {
  LEL::resolution_count = 0;
  LEL::resolution_value = -1.0f;
}
