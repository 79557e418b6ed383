/*
 * Fills the requests that carry a piece of menu text to the drawing code, and measures strings by
 * laying them out in the shared menu text and reading how far its pen went. Most setters just
 * store a field, but font, position and clip also derive values, so their order counts: anchor and
 * font go before the position, and the clip after it. Font heights come from the loaded table
 * first, then from a short list of recorded ones.
 */
#include "ui/menu/menu_draw_text.h"

#include <cmath>

#include "engine/text/pipe.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/text_value.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace menu_draw_text_local {

constexpr int32_t FONTS = 32;
// Fallback heights, one row per font id; only the first font_count rows are in use.
struct FONT_ROW {
  uint32_t id;
  float height;
};
FONT_ROW fonts[FONTS] = {};
int32_t font_count = 0;

int32_t frame_flag = 0;
float frame_scale = 1.1f;

constexpr int32_t kValueCapacity = 2048;

// The loaded table's entry once it is installed (its metrics filled).
const KZUITEXT_FONT_ENTRY* FindFontEntry(uint32_t font) {
  uint32_t n = 0;
  const KZUITEXT_FONT_ENTRY* rows = GameText_GetLoadedFontTable(&n);
  // The first row with the key decides. If its font is not installed the answer is null, which
  // sends VelkoMenu_FontHeight to the recorded height and makes the ascent 0.
  for (uint32_t i = 0; rows && i < n; ++i)
    if (rows[i].key == font) return rows[i].font ? &rows[i] : nullptr;
  return nullptr;
}

float RecordedHeight(uint32_t font) {
  for (int32_t i = 0; i < font_count; ++i)
    if (fonts[i].id == font) return fonts[i].height;
  return 0.0f;
}

// With the pen at 40.2 and left at 0 this gives 41; only the pen is rounded, not left.
float FinishMeasure(const GAMETEXT* text) { return std::ceil(text->pen[0]) - text->left; }

}  // namespace menu_draw_text_local

namespace MDT = menu_draw_text_local;

void VelkoMenu_InitDrawText(MENU_DRAW_TEXT* request) {
  if (!request) return;
  *request = {};
  // Only defaults other than zero are written after the clearing. The clip starts at the full
  // 16-bit range, so it limits a request only once a caller narrows it.
  request->option_a = 0xFFFFFFFFu;
  request->colour = 0xFF000000u;
  request->scale[0] = request->scale[1] = 2.0f;
  request->scale[2] = 1.0f;
  request->shadow_colour = 0xFF323232u;
  request->shadow_offset[0] = request->shadow_offset[1] = -2.0f;
  request->shadow_offset[2] = 1.0f;
  request->clip_left = request->clip_top = -32768;
  request->clip_right = request->clip_bottom = 32767;
}

void VelkoMenu_SetDrawTextColour(MENU_DRAW_TEXT* request, uint32_t colour) {
  if (request) request->colour = colour;
}

void VelkoMenu_SetDrawTextPosition(MENU_DRAW_TEXT* request, float x, float y, float depth) {
  if (!request) return;
  // The ascent is taken off once, here, so anchor and font must already be set: y 100 with ascent
  // 18 stores 82, and VelkoMenu_GetDrawTextY then returns 82.
  if (request->anchor == MENU_TEXT_ANCHOR_BASELINE && request->font) y -= VelkoMenu_FontAscent(request->font);
  request->x = x;
  request->y = y;
  request->depth = depth;
}

void VelkoMenu_SetDrawTextX(MENU_DRAW_TEXT* request, float x) {
  if (request) request->x = x;
}

float VelkoMenu_GetDrawTextY(const MENU_DRAW_TEXT* request) { return request ? request->y : 0.0f; }

void VelkoMenu_SetDrawTextAlignment(MENU_DRAW_TEXT* request, int32_t alignment) {
  if (request) request->alignment = alignment;
}

void VelkoMenu_SetDrawTextFont(MENU_DRAW_TEXT* request, uint32_t font) {
  if (!request) return;
  request->font = font;
  // A copy taken now; a height recorded later reaches this request only when its font is set
  // again.
  request->line_height = VelkoMenu_FontHeight(font);
}

void VelkoMenu_SetDrawTextClip(MENU_DRAW_TEXT* request, int16_t left, int16_t right, int16_t top, int16_t bottom) {
  if (!request) return;
  // Only the position held at this moment is clamped; a later position or x is stored as given.
  request->clip_left = left;
  request->clip_right = right;
  request->clip_top = top;
  request->clip_bottom = bottom;
  // In this order: a rectangle whose left lies past its right leaves x at
  // the right edge.
  if (request->x < left) request->x = left;
  if (request->x > right) request->x = right;
  if (request->y < top) request->y = top;
  if (request->y > bottom) request->y = bottom;
}

void VelkoMenu_SetDrawTextOption(MENU_DRAW_TEXT* request, uint32_t word_b) {
  if (request) request->option_b = word_b;
}

void VelkoMenu_SetDrawTextOptionA(MENU_DRAW_TEXT* request, uint32_t word_a) {
  if (request) request->option_a = word_a;
}

void VelkoMenu_SetDrawTextAnchor(MENU_DRAW_TEXT* request, int32_t anchor) {
  if (request) request->anchor = anchor;
}

void VelkoMenu_SetDrawTextExtra(MENU_DRAW_TEXT* request, void* extra) {
  if (request) request->extra = extra;
}

float VelkoMenu_FontHeight(uint32_t font) {
  if (const KZUITEXT_FONT_ENTRY* entry = MDT::FindFontEntry(font)) return entry->metrics[0];
  return MDT::RecordedHeight(font);
}

float VelkoMenu_FontAscent(uint32_t font) {
  const KZUITEXT_FONT_ENTRY* entry = MDT::FindFontEntry(font);
  return entry ? entry->metrics[1] : 0.0f;
}

void VelkoMenu_SetFontLineHeight(uint32_t font_id, float height) {
  for (int32_t i = 0; i < MDT::font_count; ++i)
    if (MDT::fonts[i].id == font_id) {
      // Recording an id again overwrites its row, so repeats use up no further places.
      MDT::fonts[i].height = height;
      return;
    }
  if (MDT::font_count < MDT::FONTS) MDT::fonts[MDT::font_count++] = {font_id, height};
}

// Old rows stay in the array, but lookups stop at the count and new records overwrite them.
void VelkoMenu_ForgetFonts() { MDT::font_count = 0; }

float VelkoMenu_MeasureFontString(uint32_t font, const char16_t* string) {
  if (!string) return 0.0f;
  GAMETEXT* text = GameText_GetMenuText();
  text->ResetStyle();
  text->left = text->top = 0.0f;
  text->right = text->bottom = 8191.0f;
  text->font_key = font;
  text->SelectFont();
  text->MeasureString(string);
  return MDT::FinishMeasure(text);
}

float VelkoMenu_MeasureRequestString(MENU_DRAW_TEXT* request, const char16_t* string) {
  if (!request || !string) return 0.0f;
  const int32_t wrap = request->wrap;
  const float smallest_scale = request->smallest_scale;
  // Both stay cleared until MeasureString is done, so the whole string is measured unwrapped and
  // unshrunk. A return added before they are put back would leave the caller's request changed.
  request->wrap = 0;
  request->smallest_scale = 0.0f;
  GAMETEXT* text = GameText_GetMenuText();
  text->ResetStyle();
  // The subtraction is done in int: the default clip gives 32767 + 32768 = 65535, more than an
  // int16_t holds.
  VelkoMenu_LayoutFromDrawText(text, request, static_cast<float>(request->clip_right - request->clip_left));
  text->MeasureString(string);
  request->wrap = wrap;
  request->smallest_scale = smallest_scale;
  return MDT::FinishMeasure(text);
}

void VelkoMenu_PrintTextValue(KZTEXT* text, const TEXT_VALUE* value) {
  if (!text) return;
  char16_t buffer[MDT::kValueCapacity];
  buffer[0] = 0;
  {
    KZSTRINGBUFFER pipe(buffer, MDT::kValueCapacity);
    // A null value leaves the buffer empty, and the empty string is still printed.
    if (value) TEXT_VALUE::Write(value, &pipe);
    pipe.Terminate();
  }
  text->PrintString(buffer);
}

void VelkoMenu_ResetFrameValues() { VelkoMenu_SetFrameValues(0, 1.1f); }
int32_t VelkoMenu_GetFrameFlag() { return MDT::frame_flag; }
float VelkoMenu_GetFrameScale() { return MDT::frame_scale; }

void VelkoMenu_SetFrameValues(int32_t flag, float scale) {
  MDT::frame_flag = flag;
  MDT::frame_scale = scale;
}
