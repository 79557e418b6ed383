/*
 * Sets up the view for GUI drawing and turns rectangles, sprites, progress bars and textures into
 * four-vertex primitives, while text goes through the menu's text layout. Initialisation registers
 * a display handler and runs the set-up once; the handler runs it again for generation 0, which
 * renews the view, the sprites' texture pointers and the aspect factor together. The sprite bar
 * draws from the shared sprite array, so its textures must be found by that set-up first. The
 * scene stretching at the end is separate and edits joint matrices in place.
 */
#include "ui/text/gui_view.h"

#include <cmath>

#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/resource/texture.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "ui/menu/draw/text_draw.h"
#include "render/view/view.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_primitives.h"
#include "ui/text/game_text_draw.h"

namespace gui_view_local {

alignas(16) GFX_VIEW view;
int32_t view_made = 0;
float aspect_factor = 1.0f;
GUI_EVENTHANDLER handler;

// Each row gives a texture name and a pixel rectangle; the texture pointer and the texture
// coordinates start empty and are filled by GameText_LoadSprites.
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
  // Without a usable back buffer the ratio is taken as 4:3, which also avoids a division by zero.
  const float ratio = back && back->height ? static_cast<float>(back->width) / back->height : 4.0f / 3.0f;
  // The menu's own ratio divided by the real one: a 1920 by 1080 widescreen buffer gives 1.9042857
  // / 1.7777778, about 1.071.
  aspect_factor = (VelkoMenu_IsWidescreen() ? 1.9042857f : 1.4285715f) / ratio;
}

void Quad(uint32_t colour, float x0, float y0, float x1, float y1, float depth, const GAMETEXT_SPRITE* sprite,
          uint32_t type) {
  const float u0 = sprite ? sprite->u_min : 0.0f, v0 = sprite ? sprite->v_min : 0.0f;
  const float u1 = sprite ? sprite->u_max : 1.0f, v1 = sprite ? sprite->v_max : 1.0f;
  GFX_PLAIN_VERTEX v[4];
  // A fan needs its corners in order around the rectangle, while a strip needs them in a zigzag.
  // With the wrong order the two triangles would not cover the rectangle.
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

// Makes the view on first use, so it can be asked for before GameText_InitGui.
GFX_VIEW* GameText_GetGuiView() {
  namespace L = gui_view_local;
  if (!L::view_made) GameText_SetupGuiView();
  return &L::view;
}

void GameText_SetupGuiView() {
  namespace L = gui_view_local;
  L::view_made = 1;
  // The menu's set-up comes first, since the clip box below starts as a copy of the one it leaves,
  // and the orientation is then replaced.
  VelkoMenu_SetupUiView(&L::view);
  // Half the width for a half-height of 224: about 398.2 in widescreen, otherwise 320, which makes
  // the area 640 by 448.
  const float x = VelkoMenu_IsWidescreen() ? 224.0f * 16.0f / 9.0f : 320.0f;
  GFX_VIEW_BOX clip = L::view.clip_box;
  clip.first[0] = -x;
  clip.first[1] = 224.0f;
  clip.first[2] = -1.0f;
  clip.second[0] = x;
  clip.second[1] = -224.0f;
  clip.second[2] = -1000.0f;
  L::view.SetClipRect(&clip);
  // The position is the centre of the 640 by 448 area, and up points along negative y, so y grows
  // down the screen.
  const KZVECTOR4 position{320, 224, 0, 1}, forward{0, 0, 1, 0}, up{0, -1, 0, 0}, right{1, 0, 0, 0};
  L::view.SetOrientation(&position, &forward, &up, &right);
}

void GameText_InitGui() {
  // The handler is a static object, so it outlives the registration.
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
    // Stored even when null, so a texture that is no longer found does not leave an old pointer
    // behind.
    s.texture = t;
    // A zero size would divide by zero below; such a sprite keeps its previous texture
    // coordinates.
    if (!t || !t->width || !t->height) continue;
    // Pixels become fractions of the texture: x1 = 7 in a texture 64 wide gives 0.109375.
    s.u_min = static_cast<float>(s.x0) / t->width;
    s.u_max = static_cast<float>(s.x1) / t->width;
    s.v_min = static_cast<float>(s.y0) / t->height;
    s.v_max = static_cast<float>(s.y1) / t->height;
  }
}

void GameText_ClearView(GFX_VIEW*) {
  // The view argument is ignored, and without a command writer nothing is cleared.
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
  // The bar is inset by 4 units above and below, and its inner band by 2 more. A height of 20
  // gives an outer band of 12 and an inner one of 8, so the height must exceed 12 for the inner
  // band to show.
  y += 4.0f;
  GameText_FillRect(highlight ? 0xFF54FC2Au : 0xFF35A202u, x, y, depth, width, height - 8.0f);
  // The three layers are given depths 0.1 apart so that they do not share one plane.
  GameText_FillRect(highlight ? 0xFF484848u : 0xFF2B2B2Bu, x, y + 2.0f, depth - 0.1f, width, height - 12.0f);
  GameText_FillRect(highlight ? 0xFF0EBD00u : 0xFF0B6D00u, x, y + 2.0f, depth - 0.2f, f * width, height - 12.0f);
}

void GameText_DrawSpriteProgressBar(int32_t highlight, float x, float y, float depth, float fraction) {
  namespace L = gui_view_local;
  const float f01 = L::Clamp01(fraction);
  const GAMETEXT_SPRITE* s = L::sprites;
  const auto w = [](const GAMETEXT_SPRITE& sp) { return static_cast<float>(sp.x1 - sp.x0); };
  const auto h = [](const GAMETEXT_SPRITE& sp) { return static_cast<float>(sp.y1 - sp.y0); };
  // The fillable part starts where the left cap ends.
  const float start = x + w(s[0]);
  // Five segments of 30 units and four dividers lie between the caps, which is exactly what the
  // loop below lays out; changing one means changing the other.
  const float end = start + 4.0f * w(s[2]) + 150.0f;
  // With x = 0, a cap of 7 and dividers of 4, start is 7 and end 173, so a fraction of 0.5 puts
  // the fill edge at 90.
  const float fill = start + (end - start) * f01;
  // The bands reach 3 units under each cap, so no gap shows at the ends. They are drawn before the
  // frame sprites because all share one depth.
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
  // The marker is drawn last, over the frame, starting 3 units left of the fill edge.
  GameText_DrawSprite(&s[4], 0xFFFFFFFFu, fill - 3.0f, y + 3.0f, depth, w(s[4]), h(s[4]));
}

void GameText_DrawTextureCentred(const float point[3], GFX_TEXTURE* texture, float scale_x, float scale_y) {
  if (!point || !texture) return;
  // Half sizes on either side of the point: a 64 by 32 texture at scale 0.5 reaches 16 units left
  // and right and 8 up and down.
  const float hx = texture->width * scale_x * 0.5f, hy = texture->height * scale_y * 0.5f;
  const float x = point[0], y = point[1], z = point[2];
  const GFX_PLAIN_VERTEX v[4] = {{x - hx, y - hy, z, 0xFFFFFFFFu, 0, 0},
                                 {x + hx, y - hy, z, 0xFFFFFFFFu, 1, 0},
                                 {x - hx, y + hy, z, 0xFFFFFFFFu, 0, 1},
                                 {x + hx, y + hy, z, 0xFFFFFFFFu, 1, 1}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, v, 4, texture, nullptr);
}

void GameText_DrawText(const char16_t* text, const float position[3], float scale_x, float scale_y,
                       int32_t alignment, uint32_t colour, int32_t outline) {
  if (!text || !position) return;
  MENU_DRAW_TEXT request{};
  request.colour = colour;
  request.x = position[0];
  request.y = position[1];
  request.alignment = alignment;
  request.font = GAMETEXT_DEFAULT_FONT;
  request.option_a = 0xFFFFFFFFu;  // the text's own style
  GAMETEXT t;
  t.ResetStyle();
  // The box in floats: GUI texts sit at fractions of a unit.
  VelkoMenu_LayoutFromDrawText(&t, &request, 8191.0f);
  // The request was given only x and y, so the depth is put into the pen after the layout.
  t.pen[2] = position[2];
  if (scale_x != 1.0f || scale_y != 1.0f) {
    // Row vectors: p' = p x M, so the scale about the position moves the
    // origin by position x (1 - scale).
    t.transform[0][0] = scale_x;
    t.transform[1][1] = scale_y;
    // With x = 100 and a scale of 2 the origin moves by -100, so the point at 100 goes to 200 -
    // 100 and stays in place.
    t.transform[3][0] = position[0] * (1.0f - scale_x);
    t.transform[3][1] = position[1] * (1.0f - scale_y);
  }
  if (outline) {
    // The outline is a single dark grey shadow copy, shifted by 2 units in x and y and by 1 in
    // depth.
    t.shadow = 1;
    t.shadow_colour = 0xFF323232u;
    t.shadow_offset[0] = t.shadow_offset[1] = -2.0f;
    t.shadow_offset[2] = 1.0f;
  }
  UiDraw_RequestFontPages(t.font);
  t.PrintString(text);
}

GFX_TEXTURE* GameText_PickPromptTexture(int32_t index, int32_t controller_slot) {
  static constexpr uint32_t kPairs[GAMETEXT_PROMPT_TEXTURES][2] = {{0x4CF2669Au, 0x4B134AE8u},
                                                                  {0xD82EF1D7u, 0x56B97EAEu}};
  if (index < 0 || index >= GAMETEXT_PROMPT_TEXTURES) return nullptr;
  const auto find = [](uint32_t name) {
    return static_cast<GFX_TEXTURE*>(Util_FindResource(0xBB05A9C1u, 0, name, 0x5C369069u, 0, nullptr, 0));
  };
  GFX_TEXTURE* texture = find(kPairs[index][0]);
  const MENU_INPUT_SERVICES* input = VelkoMenu_GetInputServices();
  // A negative slot asks no device, and the service and its callback are both tested before the
  // call.
  if (controller_slot >= 0 && input && input->device_kind && input->device_kind(controller_slot, 0) == 3)
    if (GFX_TEXTURE* alternate = find(kPairs[index][1])) texture = alternate;
  return texture;
}

namespace gui_view_local {

float Length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
// The axis row normalised (zero stays zero).
void Unit(const float* row, float out[3]) {
  const float l = Length3(row);
  // The length test keeps an axis that was scaled to zero from dividing by zero.
  for (int i = 0; i < 3; ++i) out[i] = l > 0.0f ? row[i] / l : 0.0f;
}
float Dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace gui_view_local

// Works in two passes: every joint of every part is scaled, turned and moved, then the requested
// joints are placed relative to joint 0 of their part. The world matrices are changed in place, so
// a second call without recomputing them would add to the first.
void GameText_StretchScene(GFX_SCENE_INSTANCE* scene, const float translation[3], const float scale[3],
                           const GAMETEXT_STRETCH_REQUEST* requests) {
  namespace L = gui_view_local;
  if (!scene || !scene->parts || !translation || !scale) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t p = 0; p < scene->part_count; ++p) {
    const GFX_MODEL* model = parts[p].model.get();
    KZMATRIX* m = parts[p].world_matrices.get();
    for (uint32_t j = 0; model && m && j < model->joint_count; ++j) {
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) m[j].m[row][col] *= scale[col];
      Util_RotateMatrixX(&m[j], 0x8000);
      // Added after the rotation so that the translation itself is not turned.
      for (int i = 0; i < 3; ++i) m[j].m[3][i] += translation[i];
    }
  }
  // The list ends at the first entry whose part_key is 0, and a null list means no requests. An
  // entry whose part, matrices or joint cannot be found is skipped.
  for (const GAMETEXT_STRETCH_REQUEST* r = requests; r && r->part_key; ++r) {
    GFX_SCENE_PART* part = Gfx_FindScenePart(scene, r->part_key);
    const GFX_MODEL* model = part ? part->model.get() : nullptr;
    KZMATRIX* m = part ? part->world_matrices.get() : nullptr;
    const GFX_MODEL_JOINT* joints = model ? model->joints.get() : nullptr;
    if (!m || !joints) continue;
    uint32_t j = 0;
    while (j < model->joint_count && joints[j].name_hash != r->node_hash) ++j;
    if (j == model->joint_count) continue;
    float x[3], y[3], z[3], d[3];
    // The first pass changed the lengths of the axis rows, so they are normalised for the
    // requested lengths to count in world units.
    L::Unit(m[j].m[0], x);
    L::Unit(m[j].m[1], y);
    L::Unit(m[j].m[2], z);
    // Measured from joint 0 as it stands now, so a request that moves joint 0 affects the later
    // requests for the same part.
    for (int i = 0; i < 3; ++i) d[i] = m[j].m[3][i] - m[0].m[3][i];
    // A length of 0 keeps the node's distance: the one that puts it back
    // where it stands along that axis.
    const float lx = r->length_x != 0.0f ? r->length_x : L::Dot3(d, x);
    // Positive length_y runs against the joint's y axis, because the final sum subtracts it; the
    // kept distance is negated to cancel that.
    const float ly = r->length_y != 0.0f ? r->length_y : -L::Dot3(d, y);
    // No request sets a length along z, so that distance is kept as it is.
    const float lz = -L::Dot3(d, z);
    // Only the position row changes. If the joint lies 3 along x and length_x is 10, it ends 10
    // along x from joint 0.
    for (int i = 0; i < 3; ++i) m[j].m[3][i] = m[0].m[3][i] + x[i] * lx - y[i] * ly - z[i] * lz;
  }
}
