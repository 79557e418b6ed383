// The menu framework's 2D text-draw requests, font heights and the text
// measures built on the shared menu text, and the two per-frame values that
// a screen's update resets.
//
// A request is filled on the caller's stack (VelkoMenu_InitDrawText first)
// and handed to the text drawing (ui/menu/draw/text_draw.h), which turns it
// into the shared text's layout box by its alignment mode. A font's height
// and ascent come from the loaded font table; a font the table lacks
// answers what the font loader recorded for it (VelkoMenu_SetFontLineHeight)
// and ascent 0. Main thread only; the measures share one text object and
// are not re-entrant.
#pragma once
#include <cstdint>

class KZTEXT;
struct TEXT_VALUE;

// Alignment modes: 0 and 1 left of x, 2 right of x, 3 centred on x, 4 the
// clip rectangle is the box, 5 and 6 a box of the given width from x
// (right and centred inside it).
constexpr int32_t MENU_TEXT_ALIGN_LEFT = 1;
constexpr int32_t MENU_TEXT_ALIGN_RIGHT = 2;
constexpr int32_t MENU_TEXT_ALIGN_CENTRE = 3;
constexpr int32_t MENU_TEXT_ALIGN_CLIP_BOX = 4;
constexpr int32_t MENU_TEXT_ALIGN_BOX_RIGHT = 5;
constexpr int32_t MENU_TEXT_ALIGN_BOX_CENTRE = 6;
// Vertical anchor 2: y names the baseline.
constexpr int32_t MENU_TEXT_ANCHOR_BASELINE = 2;
// Option word B bit 0: a shadow pass under the text.
constexpr uint32_t MENU_TEXT_OPTION_SHADOW = 1u;

struct MENU_DRAW_TEXT {
  uint32_t font;  // font hash
  float x, y, depth, w;
  // A style word for the text (case bits 0-3, glyph set 4-7); -1 keeps
  // the text's own.
  uint32_t option_a;
  float line_height;  // the font's, taken when the font is set
  // Word wrapping inside the box, and how far a single line may shrink
  // before it is cut (0 never).
  int32_t wrap;
  float smallest_scale;
  uint32_t option_b;
  uint32_t colour;  // ARGB
  float scale[4];
  uint32_t shadow_colour;
  float shadow_offset[4];
  void* extra;
  int32_t alignment;
  int32_t anchor;
  int16_t clip_left, clip_right, clip_top, clip_bottom;
};

void VelkoMenu_InitDrawText(MENU_DRAW_TEXT* request);
void VelkoMenu_SetDrawTextColour(MENU_DRAW_TEXT* request, uint32_t colour);
// With the baseline anchor and a font set, y is lowered by the ascent.
void VelkoMenu_SetDrawTextPosition(MENU_DRAW_TEXT* request, float x, float y, float depth);
void VelkoMenu_SetDrawTextX(MENU_DRAW_TEXT* request, float x);
float VelkoMenu_GetDrawTextY(const MENU_DRAW_TEXT* request);
void VelkoMenu_SetDrawTextAlignment(MENU_DRAW_TEXT* request, int32_t alignment);
// The font hash and its line height (0 for a font without an entry).
void VelkoMenu_SetDrawTextFont(MENU_DRAW_TEXT* request, uint32_t font);
// Stores the rectangle and clamps the position into it: x to left, then
// to right; y to top, then to bottom.
void VelkoMenu_SetDrawTextClip(MENU_DRAW_TEXT* request, int16_t left, int16_t right, int16_t top, int16_t bottom);
void VelkoMenu_SetDrawTextOption(MENU_DRAW_TEXT* request, uint32_t word_b);
void VelkoMenu_SetDrawTextOptionA(MENU_DRAW_TEXT* request, uint32_t word_a);
void VelkoMenu_SetDrawTextAnchor(MENU_DRAW_TEXT* request, int32_t anchor);
void VelkoMenu_SetDrawTextExtra(MENU_DRAW_TEXT* request, void* extra);
// A copy of the request whose clip rectangle is the box that the width
// gives it by its alignment mode (ui/menu/draw/text_draw.h) and whose mode
// says how to read that box: 4, 5 or 6 once a width made it, else its
// own. Limits past the 16-bit words are cut to them.
MENU_DRAW_TEXT VelkoMenu_ResolveDrawTextBox(const MENU_DRAW_TEXT* request, float width);

// A font's line advance and ascent.
float VelkoMenu_FontHeight(uint32_t font);
float VelkoMenu_FontAscent(uint32_t font);
// The font loader's record of a font's line height (at most 32 fonts; a
// further one is not recorded).
void VelkoMenu_SetFontLineHeight(uint32_t font_id, float height);
void VelkoMenu_ForgetFonts();

// Width in pixels of a string laid out on one line in the font (clip
// 0..8191): the right edge raised to a whole pixel less the left edge.
float VelkoMenu_MeasureFontString(uint32_t font, const char16_t* string);
// The same with the request's settings and its clip width, wrapping off
// while it measures (the request is left as it was).
float VelkoMenu_MeasureRequestString(MENU_DRAW_TEXT* request, const char16_t* string);
// Expands the value (up to 2,048 characters) and prints it into the text.
void VelkoMenu_PrintTextValue(KZTEXT* text, const TEXT_VALUE* value);

// A flag (0) and a scale (1.1).
void VelkoMenu_ResetFrameValues();
int32_t VelkoMenu_GetFrameFlag();
float VelkoMenu_GetFrameScale();
void VelkoMenu_SetFrameValues(int32_t flag, float scale);
