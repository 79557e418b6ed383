/*
 * Gathers the lights of scenes into a fixed table of glows and flares, chosen by name, and draws
 * them over a camera view; it also passes a fade derived from the display height to nodes of UI
 * scenes. Init wipes the state and loads the numbered textures, so mode and size have to be set
 * after it and before scenes add their lights. Flicker then gives the glows their intensity, and
 * drawing comes last. The table fills from the front and is emptied only as a whole, so the first
 * free entry ends the drawing loops.
 */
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
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "ui/scene/ui_primitives.h"

namespace light_effects_local {

GAMETEXT_LIGHT_EFFECT_STATE state{};

constexpr uint32_t kGlowContext = 0x61394E2Du;
constexpr uint32_t kFlareContext = 0xC86412FFu;
constexpr uint32_t kTextureType = 0x5C369069u;

// position runs along the line from the light (0) through the view's centre and on past it, size
// multiplies the flare's own, texture indexes the loaded flares, and the top byte of colour is the
// alpha at strength 1.
struct ELEMENT {
  float position, size;
  uint32_t texture, colour;
};
constexpr ELEMENT kElements[GAMETEXT_FLARE_ELEMENTS] = {
    {0.1f, 0.5f, 0, 0x40E4913Bu}, {0.2f, 0.4f, 1, 0x406496E6u}, {0.7f, 0.6f, 0, 0x40C26557u},
    {1.3f, 0.7f, 1, 0x40726A9Bu}, {1.4f, 0.2f, 1, 0x30726A9Bu}, {1.5f, 0.4f, 1, 0x20726A9Bu},
    {1.9f, 0.5f, 0, 0x10FFFFFFu}, {2.1f, 8.0f, 1, 0x10FFFFFFu}};

// Kind 0 marks a free entry. The entry handed out still has kind 0, so it counts as taken only
// once the caller sets a kind.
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

// The engine's default material state with the given blending, alpha
// function and addressing (the five mode words) and bit 5 of its flags
// clear.
GFX_MATERIAL_DESC MaterialState(uint32_t source, uint32_t destination, uint32_t alpha, uint32_t address_u,
                                uint32_t address_v) {
  GFX_MATERIAL_DESC d{};
  d.flags = (GFX_DESC_ALL_PASSES | 15u << 1) & ~0x20u;
  d.colour0 = 0xFFFFFFFFu;
  d.blend_operation = 1;
  d.source_blend = source;
  d.destination_blend = destination;
  d.alpha_function = alpha;
  d.address_u = address_u;
  d.address_v = address_v;
  return d;
}

// The vertices in the frame with the state's shader; nothing without a
// writer or a shader.
void Draw(uint32_t type, const GFX_MATERIAL_DESC& state, const GFX_PLAIN_VERTEX* v, uint32_t count) {
  if (!Gfx_GetCommandWriter()) return;
  // A copy, because the untextured flag is set on the description and the caller's has to stay as
  // it was.
  GFX_MATERIAL_DESC d = state;
  if (!d.texture) d.flags |= GFX_DESC_UNTEXTURED;
  UiDraw_RequestTexture(d.texture);
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, 0);
  if (!node) return;
  auto* out = reinterpret_cast<GFX_PLAIN_VERTEX*>(Gfx_BeginPrimitives(type, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (!out) return;
  for (uint32_t i = 0; i < count; ++i) out[i] = v[i];
  Gfx_EndPrimitives(count);
}

// Lower-cased names of at most 127 characters.
void AddNamedLight(const char16_t* name, const float position[3]) {
  if (!name) return;
  char16_t lower[128];
  int32_t n = 0;
  // Stops one short of the buffer to leave room for the terminator; the part of a longer name past
  // 127 characters is not searched.
  for (; n < 127 && name[n]; ++n) lower[n] = name[n];
  lower[n] = 0;
  Util_LowerWideStringInPlace(lower);
  const std::u16string_view text(lower, static_cast<size_t>(n));
  // A name with both words counts as a light. With flare_mode set, a light gets a glow and a flare
  // and names with just "flare" get nothing; without it, lights only glow and those other names
  // flare.
  if (text.find(u"light") != std::u16string_view::npos) {
    Add(1, 0, static_cast<float>(state.glow_size), position);
    if (state.flare_mode) Add(2, state.intensity_high, 30.0f, position);
  } else if (!state.flare_mode && text.find(u"flare") != std::u16string_view::npos) {
    Add(2, state.intensity_high, 30.0f, position);
  }
}

void ViewRect(GFX_VIEW* view, float out[4]) {
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  out[0] = static_cast<float>(vp.x), out[1] = static_cast<float>(vp.y);
  out[2] = static_cast<float>(vp.width), out[3] = static_cast<float>(vp.height);
}

bool ProjectEntry(GFX_VIEW* view, GAMETEXT_LIGHT_EFFECT& e) {
  const KZVECTOR4 p{e.position[0], e.position[1], e.position[2], 1.0f};
  KZVECTOR4 out{};
  view->Project(&p, &out);
  e.projected[0] = out.x, e.projected[1] = out.y, e.projected[2] = out.z, e.projected[3] = out.w;
  return out.w > 0.0f;  // in front of the eye
}

void DrawGlows(GFX_VIEW* camera) {
  // The billboards take their matrix from the current view, so the camera has to be set before the
  // loop.
  Gfx_SetView(camera);
  KZVECTOR4 eye{};
  camera->GetOrientation(&eye, nullptr, nullptr, nullptr);
  float box[4];
  ViewRect(camera, box);
  const float rect[4] = {box[0], box[1], box[0] + box[2], box[1] + box[3]};
  for (GAMETEXT_LIGHT_EFFECT& e : state.entries) {
    if (e.kind != 1 && e.kind != 2) break;
    if (e.kind != 1 || !ProjectEntry(camera, e)) continue;
    const float dx = e.position[0] - eye.x, dy = e.position[1] - eye.y, dz = e.position[2] - eye.z;
    // The factor is 1/1500: up to 1500 units away a glow has its plain size, at 3000 it is
    // doubled, and from 6000 on it stays at four times, so distant glows shrink more slowly on
    // screen.
    const float s = std::clamp(std::sqrt(dx * dx + dy * dy + dz * dz) * 0.00066666666f, 1.0f, 4.0f);
    if (!GameText_IsInsideView(rect, e.projected)) continue;
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(e.intensity, 0, 255));
    GameText_DrawBillboard(nullptr, 0x00FFFFFFu | alpha << 24, &state.glow_state, e.position, e.size * s, 0, 1);
  }
}

// The flares' view: target pixels, y down, with the depth range widened
// to take the strips' depth 0 (a screen view's starts just ahead of it).
void PrepareView(GFX_TEXTURE* target) {
  Gfx_InitScreenView(&state.view, target);
  GFX_VIEW_BOX clip = state.view.clip_box;
  clip.first[2] = 1.0f;
  state.view.SetClipRect(&clip);
}

void DrawFlares(GFX_VIEW* camera) {
  float box[4];
  ViewRect(camera, box);
  PrepareView(camera->target);
  bool screen = false;
  for (GAMETEXT_LIGHT_EFFECT& e : state.entries) {
    if (e.kind != 1 && e.kind != 2) break;
    // A light behind the eye projects through it: no flare.
    if (e.kind != 2 || !ProjectEntry(camera, e)) continue;
    GAMETEXT_FLARE_QUAD quads[GAMETEXT_FLARE_ELEMENTS];
    const int32_t n = GameText_PlaceFlare(box, e.projected[0], e.projected[1], e.intensity, e.size, quads, nullptr,
                                          nullptr);
    if (n && !screen) Gfx_SetView(&state.view), screen = true;
    for (int32_t k = 0; k < n; ++k) {
      const GAMETEXT_FLARE_QUAD& q = quads[k];
      // An element whose texture was not found is left out and the others still draw: with one
      // texture loaded, the three elements that use texture 0 remain.
      GFX_TEXTURE* texture = static_cast<int32_t>(q.texture) < state.flare_count ? state.flares[q.texture] : nullptr;
      if (!texture) continue;
      state.flare_state.texture = texture;
      const GFX_PLAIN_VERTEX v[4] = {{q.x - q.half, q.y - q.half, 0.0f, q.colour, 0.0f, 0.0f},
                                     {q.x + q.half, q.y - q.half, 0.0f, q.colour, 1.0f, 0.0f},
                                     {q.x - q.half, q.y + q.half, 0.0f, q.colour, 0.0f, 1.0f},
                                     {q.x + q.half, q.y + q.half, 0.0f, q.colour, 1.0f, 1.0f}};
      Draw(UI_PRIM_TRIANGLE_STRIP, state.flare_state, v, 4);
    }
  }
  if (screen) Gfx_SetView(camera);
}

constexpr int32_t kResolutionNodes = 64;
// Plain pointers into prepared scenes, so GameText_ForgetResolutionNodes has to run before those
// scenes are released.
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

// Names are the context hash continued with 000, 001 and so on, and the first gap ends the search:
// 000, 001 and 003 count as 2. out needs room for capacity + 1 pointers, as a full list still gets
// its closing null.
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
  LEL::PrepareView(nullptr);
  s.flare_state = LEL::MaterialState(5, 2, 8, 3, 3);
  // Copied while the flare state has no texture; glows then use the first glow texture only.
  s.glow_state = s.flare_state;
  s.glow_state.texture = s.glows[0];
}

int32_t GameText_GetSceneLightCount(const GFX_SCENE_INSTANCE* scene) {
  return scene && scene->items2 && scene->item2_count > 0 ? scene->item2_count : 0;
}

void GameText_AddSceneLights(const GFX_SCENE_INSTANCE* scene) {
  if (!LEL::state.enabled) return;
  const int32_t count = GameText_GetSceneLightCount(scene);
  const uint8_t* lights = count ? Gfx_ScenePtr<const uint8_t>(scene->items2) : nullptr;
  for (int32_t i = 0; i < count; ++i) {
    // A light: its matrix (the position in words 12-14) and its name's
    // text at 64.
    const uint8_t* light = lights + static_cast<size_t>(i) * GFX_SCENE_ITEM2_SIZE;
    float position[3];
    std::memcpy(position, light + 48, sizeof position);
    uint32_t name = 0;
    std::memcpy(&name, light + 64, 4);
    if (name) LEL::AddNamedLight(Gfx_ScenePtr<const char16_t>(name), position);
  }
}

void GameText_FlickerLights(float dt) {
  if (dt == 0.0f) return;
  GAMETEXT_LIGHT_EFFECT_STATE& s = LEL::state;
  // The + 1 includes the upper end: 128 to 150 gives a span of 23, so a random 50 leaves 4 and
  // yields 132. Taking the remainder unsigned keeps it from going negative.
  const uint32_t span = static_cast<uint32_t>(s.intensity_high - s.intensity_low + 1);
  for (GAMETEXT_LIGHT_EFFECT& e : s.entries)
    if (e.kind == 1)
      e.intensity = s.intensity_low + static_cast<int32_t>(static_cast<uint32_t>(Util_GetRandomGenerator().Next()) % span);
}

// Spreads quads along the line from the light at (sx, sy) through the view's centre. strength and
// boost may be null and are filled in even when 0 comes back; the quads are not.
int32_t GameText_PlaceFlare(const float view[4], float sx, float sy, int32_t intensity, float size,
                            GAMETEXT_FLARE_QUAD out[GAMETEXT_FLARE_ELEMENTS], float* strength, float* boost) {
  const float cx = view[0] + view[2] * 0.5f, cy = view[1] + view[3] * 0.5f;
  // f is the distance from the centre at which the flare has died away. In a view 1280 wide it is
  // 560, so a light 280 pixels to the side has w 0.5 and, at intensity 150, strength 0.5.
  const float g = cx - sx, e = cy - sy, f = 0.4375f * view[2];
  const float m = g / f, l = e / f, o = m * m + l * l;
  const float w = std::min(std::sqrt(o), 1.0f);
  const float a = (1.0f - w) * static_cast<float>(intensity) / 150.0f;
  // Enlarges flares near the centre: 10 for a light exactly there, about 1.04 at half the fade
  // distance.
  const float b = 0.009f / (o + 0.001f) + 1.0f;
  if (strength) *strength = a;
  if (boost) *boost = b;
  if (a <= 0.0f) return 0;
  for (int32_t k = 0; k < GAMETEXT_FLARE_ELEMENTS; ++k) {
    const LEL::ELEMENT& el = LEL::kElements[k];
    GAMETEXT_FLARE_QUAD& q = out[k];
    // The first term lengthens the step as the light moves outward: at 280 of 560 pixels the
    // element at 0.1 lands 1.5 x 280 x 0.1 = 42 pixels toward the centre.
    q.x = (std::fabs(m) + 1.0f) * g * el.position + sx;
    q.y = (std::fabs(l) + 1.0f) * e * el.position + sy;
    q.half = b * el.size * size * f * 0.0035714286f;
    const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(el.colour >> 24) * a);
    // An intensity above 150 can lift a past 1, so the alpha is capped before it is shifted.
    q.colour = (el.colour & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24);
    q.texture = el.texture;
  }
  return GAMETEXT_FLARE_ELEMENTS;
}

int32_t GameText_IsInsideView(const float rect[4], const float point[2]) {
  // Half the glow size is a margin in pixels on every side: at 800, a glow whose centre is up to
  // 400 pixels outside still draws.
  const int32_t half = LEL::state.glow_size / 2;
  const int32_t dl = static_cast<int32_t>(point[0] - rect[0]), dt = static_cast<int32_t>(point[1] - rect[1]);
  const int32_t dr = static_cast<int32_t>(point[0] - rect[2]), db = static_cast<int32_t>(point[1] - rect[3]);
  return dl >= -half && dt >= -half && dr <= half && db <= half ? 1 : 0;
}

float GameText_GetResolutionFade(int32_t display_height) {
  // 720 lines and more give 0, 600 gives 0.5, 480 and fewer give 1.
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
    // Nodes found once the list is full get the value now but are not tracked, so later changes of
    // display height do not reach them.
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

void GameText_DrawBillboard(const KZMATRIX* transform, uint32_t colour, const GFX_MATERIAL_DESC* state,
                            const float position[3], float size, int32_t, int32_t fan) {
  KZMATRIX m{};
  if (transform) {
    // A given transform is used whole; size and position count only without one.
    m = *transform;
  } else {
    GFX_VIEW* view = Gfx_GetCurrentView();
    if (!view || !position) return;
    view->GetBillboardMatrix(&m);
    // size scales the two axes of the quad only, so the fan's offset along the third row does not
    // grow with it.
    for (int32_t k = 0; k < 3; ++k) m.m[0][k] *= size, m.m[1][k] *= size, m.m[3][k] = position[k];
  }
  const GFX_MATERIAL_DESC d = state ? *state : LEL::MaterialState(5, 6, 8, 3, 3);
  struct CORNER {
    float x, y, u, v;
  };
  // The centre, eight points round the square, and the first of them again to close the ring. The
  // texture coordinates mirror about the centre, so the image holds one quarter of the glow.
  static constexpr CORNER kFan[10] = {{0, 0, 1, 1},       {-0.5f, -0.5f, 0, 0}, {0, -0.5f, 1, 0},   {0.5f, -0.5f, 0, 0},
                                      {0.5f, 0, 0, 1},    {0.5f, 0.5f, 0, 0},   {0, 0.5f, 1, 0},    {-0.5f, 0.5f, 0, 0},
                                      {-0.5f, 0, 0, 1},   {-0.5f, -0.5f, 0, 0}};
  static constexpr CORNER kQuad[4] = {{-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 1}, {-0.5f, 0.5f, 0, 1}};
  const CORNER* corners = fan ? kFan : kQuad;
  const uint32_t count = fan ? 10 : 4;
  const float depth = fan ? 1.0f : 0.0f;
  GFX_PLAIN_VERTEX v[10];
  for (uint32_t i = 0; i < count; ++i) {
    const CORNER& c = corners[i];
    float p[3];
    for (int32_t k = 0; k < 3; ++k) p[k] = c.x * m.m[0][k] + c.y * m.m[1][k] + depth * m.m[2][k] + m.m[3][k];
    v[i] = GFX_PLAIN_VERTEX{p[0], p[1], p[2], colour, c.u, c.v};
  }
  LEL::Draw(UI_PRIM_TRIANGLE_FAN, d, v, count);
}

void GameText_DrawLightEffects(GFX_VIEW* camera) {
  if (!camera) return;
  // A count of 0 means no texture was loaded, which leaves that kind of effect out entirely; glows
  // go first, so flares are drawn after them.
  if (LEL::state.glow_count > 0) LEL::DrawGlows(camera);
  if (LEL::state.flare_count > 0) LEL::DrawFlares(camera);
}
