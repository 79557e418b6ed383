/*
 * Collects the glow and sun locators and the glow materials of a scene, then draws the sky glare,
 * the sun and the glow sprites from them. Arena_StartGlows fills the shared state and sets active
 * last; Arena_DrawGlare and Arena_DrawGlowSprites do nothing without it. Arena_DrawGlare also
 * rewinds the cursor that Arena_DrawGlowSprites advances, so the sprites need a glare draw before
 * they can appear again. Drawing itself goes through optional services, and a missing one skips
 * its draw.
 */
#include "presentation/arena/venue/venue_glows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_parameters.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace venue_glows_local {

ARENA_GLOW_STATE state{};
ARENA_GLOW_SERVICES services{};

bool Contains(const char16_t* name, const char16_t* text) {
  if (!name) return false;
  const size_t n = std::char_traits<char16_t>::length(text);
  for (const char16_t* p = name; *p; ++p)
    if (std::char_traits<char16_t>::compare(p, text, n) == 0) return true;
  return false;
}

// A null name sorts before any other, and two nulls are equal, so the sort below has a consistent
// order for unnamed locators.
int Compare(const char16_t* a, const char16_t* b) {
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  for (; *a && *a == *b; ++a, ++b) {
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}

GFX_TEXTURE* FindTexture(uint32_t name) {
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, ARENA_TEXTURE_TYPE, 0, nullptr, 0));
}

}  // namespace venue_glows_local

namespace VGL = venue_glows_local;

void Arena_SetGlowServices(const ARENA_GLOW_SERVICES* s) { VGL::services = s ? *s : ARENA_GLOW_SERVICES{}; }
const ARENA_GLOW_SERVICES& Arena_GetGlowServices() { return VGL::services; }
const ARENA_GLOW_STATE& Arena_GetGlowState() { return VGL::state; }

// Only the first character counts: "7" and "75" both give 7. A missing property or another
// character gives 0, which callers cannot tell from a real "0".
int32_t Arena_GetGlowDigit(const ARENA_LOCATOR* l) {
  const char16_t* p = l ? l->property.get() : nullptr;
  return p && *p >= u'0' && *p <= u'9' ? static_cast<int32_t>(*p - u'0') : 0;
}

void Arena_FindGlowLocators(GFX_SCENE_INSTANCE* scene) {
  ARENA_GLOW_STATE& s = VGL::state;
  s.glow_count = 0;
  s.sun_locator = nullptr;
  auto* items = scene && scene->items3 ? Gfx_ScenePtr<ARENA_LOCATOR>(scene->items3) : nullptr;
  for (int32_t i = 0; items && i < scene->item3_count && s.glow_count < ARENA_GLOWS; ++i) {
    // "glow" is tested first, so a name holding both "glow" and "sun" becomes a glow. Of several
    // sun or moon locators, the last one scanned is kept.
    const char16_t* name = items[i].name.get();
    if (VGL::Contains(name, u"glow"))
      s.glows[s.glow_count++] = &items[i];
    else if (VGL::Contains(name, u"sun") || VGL::Contains(name, u"moon"))
      s.sun_locator = &items[i];
  }
  // The stable sort fixes the order in which the sprites are drawn and keeps scene order among
  // equal names.
  std::stable_sort(s.glows, s.glows + s.glow_count, [](const ARENA_LOCATOR* a, const ARENA_LOCATOR* b) {
    return VGL::Compare(a->name.get(), b->name.get()) < 0;
  });
}

void Arena_StartGlows(GFX_SCENE_INSTANCE* scene) {
  ARENA_GLOW_STATE& s = VGL::state;
  s.active = 0;
  s.glow_count = s.material_count = s.cursor = 0;
  s.glare = ARENA_GLOW_SPRITE{VGL::FindTexture(ARENA_GLARE_TEXTURE), ARENA_SPRITE_FLAGS, 0xFFFFFFFFu};
  s.glow = ARENA_GLOW_SPRITE{VGL::FindTexture(ARENA_GLOW_TEXTURE), ARENA_SPRITE_FLAGS, 0x69FFFFFFu};
  const int32_t option = VGL::services.GameMode_GetLocalOptionE ? VGL::services.GameMode_GetLocalOptionE() : 0;
  s.sun = ARENA_GLOW_SPRITE{VGL::FindTexture(ARENA_SUN_TEXTURES[option == 1 ? 1 : 0]), ARENA_SPRITE_FLAGS, 0xFFFFFFFFu};
  Gfx_InitPerspectiveView(&s.glare_view, nullptr);
  Arena_FindGlowLocators(scene);
  // The materials of the parts that carry the glow parameter and take a glow texture.
  GFX_SCENE_PART* parts = scene && scene->parts ? Gfx_ScenePtr<GFX_SCENE_PART>(scene->parts) : nullptr;
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  for (int32_t i = 0; parts && i < scene->part_count; ++i) {
    auto* table = Gfx_ScenePtr<KZPARAMETER_TABLE>(parts[i].parameter_table);
    if (!table || !Util_FindParameter(table, ARENA_GLOW_PART_PARAMETER)) continue;
    // The sweep covers all nodes of the scene, not just those of this part, so a second qualifying
    // part meets the same nodes again. The std::find test keeps each material in the list once.
    for (int32_t n = 0; nodes && n < scene->node_count && s.material_count < ARENA_GLOW_MATERIALS; ++n) {
      GFX_PARAMETER_HANDLE h{};
      if (!Gfx_FindSceneTextureSlot(&nodes[n], ARENA_GLOW_TEXTURE_PARAMETER, &h)) continue;
      if (std::find(s.materials, s.materials + s.material_count, &nodes[n]) != s.materials + s.material_count) continue;
      s.materials[s.material_count++] = &nodes[n];
      nodes[n].flags &= ~1u;
    }
  }
  s.active = 1;
}

void Arena_EndGlows() {
  ARENA_GLOW_STATE& s = VGL::state;
  if (!s.active) return;
  s.material_count = s.glow_count = 0;
  s.active = 0;
}

void Arena_ComputeSkyGlare(GFX_VIEW* view, float out[4]) {
  KZVECTOR4 d{};
  view->GetOrientation(nullptr, &d, nullptr, nullptr);
  const float h = Util_Atan2Angle16(-d.x, d.z);
  const float y = d.y;
  // Rounding can push y slightly past 1, and the clamp keeps the square root from yielding NaN.
  const float root = 1.0f - y * y < 0.0f ? 0.0f : std::sqrt(1.0f - y * y);
  const float e = Util_Atan2Angle16(root, y);
  // The fields of view in 16-bit units from the projection scales.
  view->UpdateProjection();
  // A projection scale of 1 gives 2 * atan(1), a quarter turn, or 16384 units.
  const float F = 2.0f * std::atan(1.0f / view->projection.m[0][0]) * (65536.0f / 6.2831853f);
  const float V = 2.0f * std::atan(1.0f / view->projection.m[1][1]) * (65536.0f / 6.2831853f);
  // The cast through int32_t to uint16_t wraps the left edge into one turn: -4096 becomes 61440.
  // Dividing by 16384 repeats the texture four times per turn, so a start of 12288 with F = 8192
  // spans 0.75 to 1.25.
  const auto start = static_cast<uint16_t>(static_cast<int32_t>(h - F * 0.5f));
  out[0] = static_cast<float>(start) / 16384.0f;
  out[1] = out[0] + F / 16384.0f;
  // The signed cast turns angles past half a turn negative, for example 65000 into -536.
  const auto elevation = static_cast<int16_t>(static_cast<int32_t>(e));
  out[2] = (static_cast<float>(elevation) - 6372.0f - V * 0.5f) * 0.00007324397f;
  out[3] = out[2] + V * 0.00007324397f;
}

void Arena_DrawSkyGlare() {
  ARENA_GLOW_STATE& s = VGL::state;
  GFX_VIEW* current = Gfx_GetCurrentView();
  if (!s.glare.texture || !current) return;
  // The copy keeps the camera's orientation and projection for the texture coordinates while the
  // glare view is the current one. The caller's view is set again at the end.
  GFX_VIEW copy = *current;
  if (VGL::services.Main_GetMatchView)
    if (const GFX_VIEW* match = VGL::services.Main_GetMatchView()) s.glare_view.SetViewport(&match->viewport_box);
  Gfx_SetView(&s.glare_view);
  float uv[4];
  Arena_ComputeSkyGlare(&copy, uv);
  if (VGL::services.Gfx_DrawScreenQuad) VGL::services.Gfx_DrawScreenQuad(&s.glare, uv[0], uv[1], uv[2], uv[3]);
  Gfx_SetView(current);
}

void Arena_DrawGlare() {
  ARENA_GLOW_STATE& s = VGL::state;
  if (!s.active) return;
  GFX_TEXTURE* source = VGL::services.Arena_GetGlowSourceTexture ? VGL::services.Arena_GetGlowSourceTexture() : nullptr;
  for (int32_t i = 0; i < s.material_count; ++i) Gfx_SetSceneTexture(s.materials[i], ARENA_GLOW_TEXTURE_PARAMETER, source);
  Arena_DrawSkyGlare();
  if (s.sun_locator && s.sun.texture && VGL::services.Gfx_DrawSprite) {
    // A digit of 5 gives 5000; a missing digit or 0 takes 3000.
    const int32_t n = Arena_GetGlowDigit(s.sun_locator);
    VGL::services.Gfx_DrawSprite(&s.sun, s.sun_locator->world, n ? static_cast<float>(n) * 1000.0f : 3000.0f,
                                 0xFFFFFFFFu);
  }
  s.cursor = 0;
}

int32_t Arena_IsGlowOnScreen(GFX_VIEW* view, const float position[4], float margin) {
  if (!view) return 0;
  const KZVECTOR4 p{position[0], position[1], position[2], 1.0f};
  KZVECTOR4 out{};
  view->Project(&p, &out);
  // The projected depth is the reciprocal of the clip w: in front and at least 100 away.
  const float depth = 1.0f / out.w;
  // In effect out.w must be above 100: 200 gives 0.005 and passes, 50 gives 0.02 and fails.
  // Negative values fail too, and the negated test also rejects NaN.
  if (!(depth > 0.0f && depth < 0.01f)) return 0;
  GFX_DEVICE_VIEWPORT vp;
  view->GetDeviceViewport(&vp);
  const float x = out.x, y = out.y;
  return x >= static_cast<float>(vp.x) - margin && x <= static_cast<float>(vp.x + vp.width) + margin &&
         y >= static_cast<float>(vp.y) - margin && y <= static_cast<float>(vp.y + vp.height) + margin;
}

void Arena_DrawGlowSprites() {
  ARENA_GLOW_STATE& s = VGL::state;
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!s.active || !view) return;
  view->Update();
  KZVECTOR4 d{}, u{}, r{};
  view->GetOrientation(nullptr, &d, &u, &r);
  // The cursor lives in the shared state and stops at glow_count, so a second call draws nothing
  // until Arena_DrawGlare resets it.
  for (; s.cursor < s.glow_count; ++s.cursor) {
    const ARENA_LOCATOR* g = s.glows[s.cursor];
    if (!Arena_IsGlowOnScreen(view, g->world, 100.0f)) continue;
    const float at[4] = {g->world[0] - 40.0f * r.z, g->world[1] + 20.0f * u.y, g->world[2] - 40.0f * d.z, 1.0f};
    if (VGL::services.Gfx_DrawSprite)
      VGL::services.Gfx_DrawSprite(&s.glow, at, static_cast<float>(Arena_GetGlowDigit(g)) * 100.0f, g->colour);
  }
}
