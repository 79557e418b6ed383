// 2D text of the game's screens: the global GUI view they draw in, the text
// object's style reset, a menu draw request applied to a text object, and
// the frame's list of texts printed by id. The list is what the frame's 2D
// pass draws; it holds at most 256 texts a frame (later ones are dropped
// and counted).
#pragma once
#include <cstdint>

#include "engine/font/text.h"
#include "ui/menu/menu_draw_text.h"

struct GFX_VIEW;

class GAMETEXT : public KZTEXT {
 public:
  void ResetStyle();
};

// The UI materials' display-height factor: clamp((720 - display height) /
// 240, 0, 1), kept here (no UI material exists to take it yet).
void GameText_UpdateDisplayHeightFactor();
float GameText_GetDisplayHeightFactor();

// A screen view over the back buffer, made on first use.
GFX_VIEW* GameText_GetGuiView();
// Position, colour, alignment and font (by id; none is loaded yet) of the
// request, in a box of the width limit.
void GameText_ApplyDrawRequest(GAMETEXT* text, const MENU_DRAW_TEXT_REQUEST* request, float width_limit);

struct GAMETEXT_DRAWN {
  MENU_DRAW_TEXT_REQUEST request;
  uint32_t text_id;
  float width_limit;
};
constexpr int32_t GAMETEXT_DRAWN_CAPACITY = 256;
// Resets the style, applies the request and prints the text by id; the
// text joins the frame's list.
void GameText_DrawTextById(const MENU_DRAW_TEXT_REQUEST* request, uint32_t text_id, float width_limit);
const GAMETEXT_DRAWN* GameText_GetDrawnTexts(int32_t* count);
int32_t GameText_GetDroppedTextCount();
void GameText_ClearDrawnTexts();
