#include "frontend/menus/screen_draw.h"

#include "render/command/module_data.h"
#include "render/view/view.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/ui_view.h"
#include "ui/text/game_text_draw.h"

namespace screen_draw_local {

constexpr float kEye = 3.0f;

// The UI canvas's view (y up, the canvas filling the window at any size)
// while it lives; the caller's view back after.
class CANVAS_SCOPE {
 public:
  CANVAS_SCOPE() {
    had = Gfx_CopyCurrentView(&saved);
    VelkoMenu_SetupUiView(&canvas);
    // Drawn texts stand at the text's own depth, 1: the eye steps back
    // behind them.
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
  VelkoMenu_SetDrawTextPosition(&r, x, CanvasY(y) + VelkoMenu_FontAscent(GAMETEXT_DEFAULT_FONT), 0.0f);
  return r;
}

}  // namespace screen_draw_local

void FrontEnd_DrawScreenText(uint32_t text, float x, float y, int32_t alignment, uint32_t colour) {
  namespace L = screen_draw_local;
  L::CANVAS_SCOPE scope;
  const MENU_DRAW_TEXT r = L::Request(x, y, alignment, colour);
  VelkoMenu_DrawTextByHash(&r, text);
}

void FrontEnd_DrawScreenString(const char16_t* text, float x, float y, int32_t alignment, uint32_t colour) {
  namespace L = screen_draw_local;
  if (!text || !text[0]) return;
  L::CANVAS_SCOPE scope;
  const MENU_DRAW_TEXT r = L::Request(x, y, alignment, colour);
  VelkoMenu_DrawTextStringUnlimited(&r, text);
}
