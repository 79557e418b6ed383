#include "frontend/menus/screen_draw.h"

#include "render/resource/texture.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/text/game_text_draw.h"
#include "ui/menu/ui_view.h"
#include "ui/text/gui_view.h"

namespace screen_draw_local {

// The back buffer's pixel view (y down) while it lives; the caller's view
// back after.
class CANVAS_SCOPE {
 public:
  CANVAS_SCOPE() {
    had = Gfx_CopyCurrentView(&saved);
    GFX_TEXTURE* back = Gfx_GetBackBuffer();
    Gfx_InitScreenView(&screen, back);
    Gfx_SetView(&screen);
    // The plain primitives place their pixels by the screen's size.
    if (GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter(); writer && back)
      Gfx_SetScreenConstants(writer, static_cast<float>(back->width), static_cast<float>(back->height));
  }
  ~CANVAS_SCOPE() { Gfx_SetView(had ? &saved : nullptr); }

 private:
  alignas(16) GFX_VIEW screen;
  alignas(16) GFX_VIEW saved;
  int32_t had = 0;
};

// Screen places (from the centre, y down) in pixels.
float CanvasX(float x) {
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  return x + (back ? 0.5f * back->width : 0.0f);
}
float CanvasY(float y) {
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  return y + (back ? 0.5f * back->height : 0.0f);
}
constexpr float kDepth = 0.0f;

MENU_DRAW_TEXT Request(float x, float y, int32_t alignment, uint32_t colour) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, GAMETEXT_DEFAULT_FONT);
  VelkoMenu_SetDrawTextColour(&r, colour);
  VelkoMenu_SetDrawTextAlignment(&r, alignment);
  // y names the glyph cells' top.
  VelkoMenu_SetDrawTextAnchor(&r, MENU_TEXT_ANCHOR_BASELINE);
  VelkoMenu_SetDrawTextPosition(&r, CanvasX(x), CanvasY(y), kDepth);
  return r;
}

}  // namespace screen_draw_local

void FrontEnd_DrawScreenText(uint32_t text, float x, float y, int32_t alignment, uint32_t colour) {
  namespace L = screen_draw_local;
  L::CANVAS_SCOPE scope;
  const MENU_DRAW_TEXT r = L::Request(x, y, alignment, colour);
  VelkoMenu_DrawTextByHash(&r, text);
}

void FrontEnd_DrawScreenValue(const TEXT_VALUE* value, float x, float y, int32_t alignment, uint32_t colour) {
  namespace L = screen_draw_local;
  if (!value) return;
  L::CANVAS_SCOPE scope;
  const MENU_DRAW_TEXT r = L::Request(x, y, alignment, colour);
  VelkoMenu_DrawTextValueUnlimited(&r, value);
}

void FrontEnd_DrawScreenString(const char16_t* text, float x, float y, int32_t alignment, uint32_t colour) {
  namespace L = screen_draw_local;
  if (!text || !text[0]) return;
  L::CANVAS_SCOPE scope;
  const MENU_DRAW_TEXT r = L::Request(x, y, alignment, colour);
  VelkoMenu_DrawTextStringUnlimited(&r, text);
}

void FrontEnd_DrawScreenBar(uint32_t colour, float x, float y, float width, float height) {
  screen_draw_local::CANVAS_SCOPE scope;
  namespace L = screen_draw_local;
  GameText_FillRect(colour, L::CanvasX(x), L::CanvasY(y), L::kDepth, width, height);
}

void FrontEnd_DrawScreenPicture(GFX_TEXTURE* texture, float x, float y, float width, float height) {
  if (!texture || texture->width == 0 || texture->height == 0) return;
  screen_draw_local::CANVAS_SCOPE scope;
  namespace L = screen_draw_local;
  const float point[3] = {L::CanvasX(x), L::CanvasY(y), L::kDepth};
  GameText_DrawTextureCentred(point, texture, width / static_cast<float>(texture->width),
                              height / static_cast<float>(texture->height));
}
