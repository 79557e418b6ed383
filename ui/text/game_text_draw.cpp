#include "ui/text/game_text_draw.h"

#include "render/command/module_data.h"
#include "render/view/view.h"

namespace game_text_draw_local {

GFX_VIEW gui_view;
int32_t gui_view_made = 0;

GAMETEXT_DRAWN drawn[GAMETEXT_DRAWN_CAPACITY];
int32_t drawn_count = 0;
int32_t dropped = 0;
float display_height_factor = 0.0f;

}  // namespace game_text_draw_local

void GameText_UpdateDisplayHeightFactor() {
  const GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const float height = m ? static_cast<float>(m->display_settings.height) : 720.0f;
  const float f = (720.0f - height) / 240.0f;
  game_text_draw_local::display_height_factor = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

float GameText_GetDisplayHeightFactor() { return game_text_draw_local::display_height_factor; }

void GAMETEXT::ResetStyle() {
  colour = 0xFFFFFFFFu;
  justification = KZTEXT_JUSTIFY_LEFT;
  wrap = 0;
  shadow = 0;
  style = 0x10;
  font = nullptr;
}

GFX_VIEW* GameText_GetGuiView() {
  namespace L = game_text_draw_local;
  if (!L::gui_view_made) {
    L::gui_view_made = 1;
    Gfx_InitScreenView(&L::gui_view, nullptr);
  }
  return &L::gui_view;
}

void GameText_ApplyDrawRequest(GAMETEXT* text, const MENU_DRAW_TEXT_REQUEST* request, float width_limit) {
  if (!text || !request) return;
  text->colour = request->colour;
  switch (request->alignment) {
    case MENU_TEXT_ALIGN_RIGHT:
      text->justification = KZTEXT_JUSTIFY_RIGHT;
      text->left = request->x - width_limit;
      text->right = request->x;
      break;
    case MENU_TEXT_ALIGN_CENTRE:
      text->justification = KZTEXT_JUSTIFY_CENTRE;
      text->left = request->x - width_limit * 0.5f;
      text->right = request->x + width_limit * 0.5f;
      break;
    default:
      text->justification = KZTEXT_JUSTIFY_LEFT;
      text->left = request->x;
      text->right = request->x + width_limit;
      break;
  }
  text->top = request->y;
  text->bottom = request->y;
  text->font = nullptr;  // fonts come with the UI content
}

void GameText_DrawTextById(const MENU_DRAW_TEXT_REQUEST* request, uint32_t text_id, float width_limit) {
  namespace L = game_text_draw_local;
  if (!request) return;
  GAMETEXT text;
  text.ResetStyle();
  GameText_ApplyDrawRequest(&text, request, width_limit);
  text.PrintText(text_id);
  if (L::drawn_count < GAMETEXT_DRAWN_CAPACITY)
    L::drawn[L::drawn_count++] = {*request, text_id, width_limit};
  else
    ++L::dropped;
}

const GAMETEXT_DRAWN* GameText_GetDrawnTexts(int32_t* count) {
  if (count) *count = game_text_draw_local::drawn_count;
  return game_text_draw_local::drawn;
}

int32_t GameText_GetDroppedTextCount() { return game_text_draw_local::dropped; }

void GameText_ClearDrawnTexts() {
  game_text_draw_local::drawn_count = 0;
  game_text_draw_local::dropped = 0;
}
