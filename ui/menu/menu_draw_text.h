// The menu framework's 2D text-draw requests and font measures, and the two
// per-frame values that a screen's update resets. A font's line height is
// what the font loader records for its id; a font not loaded measures 0.
#pragma once
#include <cstdint>

constexpr int32_t MENU_TEXT_ALIGN_LEFT = 1;
constexpr int32_t MENU_TEXT_ALIGN_RIGHT = 2;
constexpr int32_t MENU_TEXT_ALIGN_CENTRE = 3;

struct MENU_DRAW_TEXT_REQUEST {
  uint32_t colour;  // ARGB
  float x;
  float y;
  int32_t alignment;
  uint32_t font;  // font id
};

void VelkoMenu_SetDrawTextColour(MENU_DRAW_TEXT_REQUEST* request, uint32_t colour);
void VelkoMenu_SetDrawTextPosition(MENU_DRAW_TEXT_REQUEST* request, float x, float y);
void VelkoMenu_SetDrawTextAlignment(MENU_DRAW_TEXT_REQUEST* request, int32_t alignment);
void VelkoMenu_SetDrawTextString(MENU_DRAW_TEXT_REQUEST* request, uint32_t font_id);

float VelkoMenu_GetFontLineHeight(uint32_t font_id);
// The font loader's record of a loaded font (at most 32 fonts; a further
// one is not recorded).
void VelkoMenu_SetFontLineHeight(uint32_t font_id, float height);
void VelkoMenu_ForgetFonts();

// A flag (0) and a scale (1.1).
void VelkoMenu_ResetFrameValues();
int32_t VelkoMenu_GetFrameFlag();
float VelkoMenu_GetFrameScale();
void VelkoMenu_SetFrameValues(int32_t flag, float scale);
