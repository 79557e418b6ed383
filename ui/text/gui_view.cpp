#include "ui/text/gui_view.h"

#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/resource/texture.h"
#include "render/view/view.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_primitives.h"

namespace gui_view_local {

alignas(16) GFX_VIEW view;
int32_t view_made = 0;
float aspect_factor = 1.0f;
GUI_EVENTHANDLER handler;

GAMETEXT_SPRITE sprites[GAMETEXT_GUI_SPRITE_COUNT] = {
    {GAMETEXT_GUI_TEXTURE, 0, 48, 7, 63, nullptr, 0, 0, 0, 0},
    {GAMETEXT_GUI_TEXTURE, 8, 48, 17, 63, nullptr, 0, 0, 0, 0},
    {GAMETEXT_GUI_TEXTURE, 18, 48, 22, 63, nullptr, 0, 0, 0, 0},
    {GAMETEXT_GUI_TEXTURE, 27, 48, 35, 63, nullptr, 0, 0, 0, 0},
    {GAMETEXT_GUI_TEXTURE, 0, 24, 11, 33, nullptr, 0, 0, 0, 0},
};

void SetUp() {
  GameText_SetupGuiView();
  GameText_LoadSprites(sprites, GAMETEXT_GUI_SPRITE_COUNT);
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  const float ratio = back && back->height ? static_cast<float>(back->width) / back->height : 4.0f / 3.0f;
  aspect_factor = (VelkoMenu_IsWidescreen() ? 1.9042857f : 1.4285715f) / ratio;
}

void Quad(uint32_t colour, float x0, float y0, float x1, float y1, float depth, const GAMETEXT_SPRITE* sprite,
          uint32_t type) {
  const float u0 = sprite ? sprite->u_min : 0.0f, v0 = sprite ? sprite->v_min : 0.0f;
  const float u1 = sprite ? sprite->u_max : 1.0f, v1 = sprite ? sprite->v_max : 1.0f;
  GFX_PLAIN_VERTEX v[4];
  if (type == UI_PRIM_TRIANGLE_FAN) {
    v[0] = {x0, y0, depth, colour, u0, v0};
    v[1] = {x1, y0, depth, colour, u1, v0};
    v[2] = {x1, y1, depth, colour, u1, v1};
    v[3] = {x0, y1, depth, colour, u0, v1};
  } else {
    v[0] = {x0, y0, depth, colour, u0, v0};
    v[1] = {x1, y0, depth, colour, u1, v0};
    v[2] = {x0, y1, depth, colour, u0, v1};
    v[3] = {x1, y1, depth, colour, u1, v1};
  }
  UiDraw_Primitives(type, v, 4, sprite ? sprite->texture : nullptr, nullptr);
}

float Clamp01(float f) { return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f; }

}  // namespace gui_view_local

void GUI_EVENTHANDLER::OnDisplayChanged(int32_t generation) {
  if (generation == 0) gui_view_local::SetUp();
}

GFX_VIEW* GameText_GetGuiView() {
  namespace L = gui_view_local;
  if (!L::view_made) GameText_SetupGuiView();
  return &L::view;
}

void GameText_SetupGuiView() {
  namespace L = gui_view_local;
  L::view_made = 1;
  VelkoMenu_SetupUiView(&L::view);
  const float x = VelkoMenu_IsWidescreen() ? 224.0f * 16.0f / 9.0f : 320.0f;
  GFX_VIEW_BOX clip = L::view.clip_box;
  clip.first[0] = -x;
  clip.first[1] = 224.0f;
  clip.first[2] = -1.0f;
  clip.second[0] = x;
  clip.second[1] = -224.0f;
  clip.second[2] = -1000.0f;
  L::view.SetClipRect(&clip);
  const KZVECTOR4 position{320, 224, 0, 1}, forward{0, 0, 1, 0}, up{0, -1, 0, 0}, right{1, 0, 0, 0};
  L::view.SetOrientation(&position, &forward, &up, &right);
}

void GameText_InitGui() {
  DISPLAYEVENT_HANDLER::Register(&gui_view_local::handler);
  gui_view_local::SetUp();
}

float GameText_GetGuiAspectFactor() { return gui_view_local::aspect_factor; }

const GAMETEXT_SPRITE* GameText_GetGuiSprite(int32_t index) {
  return index >= 0 && index < GAMETEXT_GUI_SPRITE_COUNT ? &gui_view_local::sprites[index] : nullptr;
}

void GameText_LoadSprites(GAMETEXT_SPRITE* sprites, int32_t count) {
  for (int32_t i = 0; sprites && i < count; ++i) {
    GAMETEXT_SPRITE& s = sprites[i];
    auto* t = static_cast<GFX_TEXTURE*>(
        Util_FindResource(0xBB05A9C1u, 0, s.texture_name, 0x5C369069u, 0, nullptr, 0));
    s.texture = t;
    if (!t || !t->width || !t->height) continue;
    s.u_min = static_cast<float>(s.x0) / t->width;
    s.u_max = static_cast<float>(s.x1) / t->width;
    s.v_min = static_cast<float>(s.y0) / t->height;
    s.v_max = static_cast<float>(s.y1) / t->height;
  }
}

void GameText_ClearView(GFX_VIEW*) {
  if (GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter()) Gfx_ClearColor(w, 1, 1.0f, 0, 0, 0xFF000000u, 1);
}

void GameText_FillRect(uint32_t colour, float x, float y, float depth, float width, float height) {
  gui_view_local::Quad(colour, x, y, x + width, y + height, depth, nullptr, UI_PRIM_TRIANGLE_STRIP);
}

void GameText_FillRectBounds(float x0, float y0, float x1, float y1, float depth) {
  gui_view_local::Quad(0xFFFFFFFFu, x0, y0, x1, y1, depth, nullptr, UI_PRIM_TRIANGLE_STRIP);
}

void GameText_DrawSprite(const GAMETEXT_SPRITE* sprite, uint32_t colour, float x, float y, float depth, float width,
                         float height) {
  if (!sprite) return;
  gui_view_local::Quad(colour, x, y, x + width, y + height, depth, sprite, UI_PRIM_TRIANGLE_FAN);
}

void GameText_DrawProgressBar(int32_t highlight, float x, float y, float depth, float width, float height,
                              float fraction) {
  const float f = gui_view_local::Clamp01(fraction);
  y += 4.0f;
  GameText_FillRect(highlight ? 0xFF54FC2Au : 0xFF35A202u, x, y, depth, width, height - 8.0f);
  GameText_FillRect(highlight ? 0xFF484848u : 0xFF2B2B2Bu, x, y + 2.0f, depth - 0.1f, width, height - 12.0f);
  GameText_FillRect(highlight ? 0xFF0EBD00u : 0xFF0B6D00u, x, y + 2.0f, depth - 0.2f, f * width, height - 12.0f);
}

void GameText_DrawSpriteProgressBar(int32_t highlight, float x, float y, float depth, float fraction) {
  namespace L = gui_view_local;
  const float f01 = L::Clamp01(fraction);
  const GAMETEXT_SPRITE* s = L::sprites;
  const auto w = [](const GAMETEXT_SPRITE& sp) { return static_cast<float>(sp.x1 - sp.x0); };
  const auto h = [](const GAMETEXT_SPRITE& sp) { return static_cast<float>(sp.y1 - sp.y0); };
  const float start = x + w(s[0]);
  const float end = start + 4.0f * w(s[2]) + 150.0f;
  const float fill = start + (end - start) * f01;
  GameText_FillRect(highlight ? 0xFF54FC2Au : 0xFF35A202u, start - 3.0f, y + 3.0f, depth, fill - (start - 3.0f), 10.0f);
  GameText_FillRect(highlight ? 0xFF0EBD00u : 0xFF0B6D00u, start - 3.0f, y + 5.0f, depth, fill - (start - 3.0f), 6.0f);
  GameText_FillRect(highlight ? 0xFF484848u : 0xFF2B2B2Bu, fill, y + 3.0f, depth, end + 3.0f - fill, 10.0f);
  GameText_DrawSprite(&s[0], 0xFFFFFFFFu, x, y, depth, w(s[0]), h(s[0]));
  float at = start;
  GameText_DrawSprite(&s[1], 0xFFC0C0C0u, at, y, depth, 30.0f, h(s[1]));
  at += 30.0f;
  for (int i = 0; i < 4; ++i) {
    GameText_DrawSprite(&s[2], 0xFFFFFFFFu, at, y, depth, w(s[2]), h(s[2]));
    at += w(s[2]);
    GameText_DrawSprite(&s[1], 0xFFC0C0C0u, at, y, depth, 30.0f, h(s[1]));
    at += 30.0f;
  }
  GameText_DrawSprite(&s[3], 0xFFFFFFFFu, at, y, depth, w(s[3]), h(s[3]));
  GameText_DrawSprite(&s[4], 0xFFFFFFFFu, fill - 3.0f, y + 3.0f, depth, w(s[4]), h(s[4]));
}
