#include "ui/menu/menu_draw_text.h"

namespace menu_draw_text_local {

constexpr int32_t FONTS = 32;
struct FONT_ROW {
  uint32_t id;
  float height;
};
FONT_ROW fonts[FONTS] = {};
int32_t font_count = 0;

int32_t frame_flag = 0;
float frame_scale = 1.1f;

}  // namespace menu_draw_text_local

void VelkoMenu_SetDrawTextColour(MENU_DRAW_TEXT_REQUEST* request, uint32_t colour) {
  if (request) request->colour = colour;
}

void VelkoMenu_SetDrawTextPosition(MENU_DRAW_TEXT_REQUEST* request, float x, float y) {
  if (!request) return;
  request->x = x;
  request->y = y;
}

void VelkoMenu_SetDrawTextAlignment(MENU_DRAW_TEXT_REQUEST* request, int32_t alignment) {
  if (request) request->alignment = alignment;
}

void VelkoMenu_SetDrawTextString(MENU_DRAW_TEXT_REQUEST* request, uint32_t font_id) {
  if (request) request->font = font_id;
}

float VelkoMenu_GetFontLineHeight(uint32_t font_id) {
  namespace L = menu_draw_text_local;
  for (int32_t i = 0; i < L::font_count; ++i)
    if (L::fonts[i].id == font_id) return L::fonts[i].height;
  return 0.0f;
}

void VelkoMenu_SetFontLineHeight(uint32_t font_id, float height) {
  namespace L = menu_draw_text_local;
  for (int32_t i = 0; i < L::font_count; ++i)
    if (L::fonts[i].id == font_id) {
      L::fonts[i].height = height;
      return;
    }
  if (L::font_count < L::FONTS) L::fonts[L::font_count++] = {font_id, height};
}

void VelkoMenu_ForgetFonts() { menu_draw_text_local::font_count = 0; }

void VelkoMenu_ResetFrameValues() { VelkoMenu_SetFrameValues(0, 1.1f); }
int32_t VelkoMenu_GetFrameFlag() { return menu_draw_text_local::frame_flag; }
float VelkoMenu_GetFrameScale() { return menu_draw_text_local::frame_scale; }

void VelkoMenu_SetFrameValues(int32_t flag, float scale) {
  menu_draw_text_local::frame_flag = flag;
  menu_draw_text_local::frame_scale = scale;
}
