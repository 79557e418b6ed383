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

constexpr float kEye = 3.0f;
// Bars and pictures behind the texts.
constexpr float kDepth = 0.0f;

// The UI canvas's view (y up, the canvas filling the window at any size)
// while it lives; the caller's view back after.
class CANVAS_SCOPE {
 public:
  CANVAS_SCOPE() {
    had = Gfx_CopyCurrentView(&saved);
    VelkoMenu_SetupUiView(&canvas);
    // Drawn texts stand at the text's own depth, 1: the eye steps back
    // behind them, looking down the canvas's depth as before.
    canvas.camera_to_world.m[3][2] = kEye;
    canvas.dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
    Gfx_SetView(&canvas);
  }
  ~CANVAS_SCOPE() { Gfx_SetView(had ? &saved : nullptr); }

 private:
  alignas(16) GFX_VIEW canvas;
  alignas(16) GFX_VIEW saved;
  int32_t had = 0;
};

// Screen units run down from the canvas's centre; the canvas runs up.
float CanvasY(float y) { return -y; }

MENU_DRAW_TEXT Request(float x, float y, int32_t alignment, uint32_t colour) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, GAMETEXT_DEFAULT_FONT);
  VelkoMenu_SetDrawTextColour(&r, colour);
  VelkoMenu_SetDrawTextAlignment(&r, alignment);
  // y names the glyph cells' top, which stand the ascent below the pen:
  // on the canvas that is above it.
  VelkoMenu_SetDrawTextPosition(&r, x, CanvasY(y) + VelkoMenu_FontAscent(GAMETEXT_DEFAULT_FONT), kDepth);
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

void FrontEnd_DrawScreenBar(uint32_t colour, float x, float y, float width, float height) {
  screen_draw_local::CANVAS_SCOPE scope;
  namespace L = screen_draw_local;
  GameText_FillRect(colour, x, L::CanvasY(y + height), L::kDepth, width, height);
}

void FrontEnd_DrawScreenPicture(GFX_TEXTURE* texture, float x, float y, float width, float height) {
  if (!texture || texture->width == 0 || texture->height == 0) return;
  screen_draw_local::CANVAS_SCOPE scope;
  namespace L = screen_draw_local;
  const float point[3] = {x, L::CanvasY(y), L::kDepth};
  // Its first row on top: the canvas's y runs up.
  GameText_DrawTextureCentred(point, texture, width / static_cast<float>(texture->width),
                              -height / static_cast<float>(texture->height));
}
