// Drawing and measuring texts given by localized hash, text value or string
// through a 2D text-draw request and the shared menu text, and breaking a
// long text into lines for paged reading.
//
// A request becomes the text's layout box by its alignment mode (see
// VelkoMenu_LayoutFromDrawText); 8192 stands for no limit. Measures lay the
// text out on one line without limits and without drawing; in-line
// commands between two '|' add no width (an inline icon adds its own).
// Main thread only; everything shares the one menu text.
#pragma once
#include <cstdint>

#include "ui/menu/menu_draw_text.h"

class GAMETEXT;
struct GFX_SCENE_TEXT;
struct TEXT_VALUE;

constexpr float MENU_TEXT_NO_LIMIT = 8192.0f;
constexpr float MENU_TEXT_WIDTH_LIMIT = 16383.0f;

// Copies the request into the text's box, font, colours, shadow and style
// words; a width above 16383 counts as 16383, 0 (or less) as none:
// - modes 0 and 1: left = x, right = x + width or no limit;
// - mode 2: right = x, left = x - width or no limit, right-justified;
// - mode 3: centred on x in width, or with no limit either side;
// - mode 4: the clip rectangle; modes 5 and 6: x .. x + width, right-
//   justified and centred; any other mode as mode 1.
// Top is y; the bottom has no limit.
void VelkoMenu_LayoutFromDrawText(GAMETEXT* box, const MENU_DRAW_TEXT* request, float width);

// A scene's text part into the text: its style and font (the default UI
// font for a part without one), its transform with the y axis reversed
// (text runs down, the scene's y up) moved by the position (null: none),
// its box with the pen at its top left, its alignment, wrap, shadow and
// colours. The style words before are reset.
void VelkoMenu_TextFromPart(GAMETEXT* text, const GFX_SCENE_TEXT* part, const float* position);
// Both colours' alpha multiplied by the UI alpha, truncated.
void VelkoMenu_FadeTextWithUiAlpha(GAMETEXT* text);

// Widths in the request's font and style.
float VelkoMenu_MeasureDrawText(const MENU_DRAW_TEXT* request, uint32_t text_hash);
float VelkoMenu_MeasureDrawTextValue(const MENU_DRAW_TEXT* request, const TEXT_VALUE* value);

// Localized texts are printed with the game's parameter handlers; values
// and strings as they stand (up to 2,048 characters).
void VelkoMenu_DrawTextByHash(const MENU_DRAW_TEXT* request, uint32_t text_hash);
void VelkoMenu_DrawTextValue(const MENU_DRAW_TEXT* request, const TEXT_VALUE* value, float width);
void VelkoMenu_DrawTextValueUnlimited(const MENU_DRAW_TEXT* request, const TEXT_VALUE* value);
void VelkoMenu_DrawTextString(const MENU_DRAW_TEXT* request, const char16_t* string, float width);
void VelkoMenu_DrawTextStringUnlimited(const MENU_DRAW_TEXT* request, const char16_t* string);

// List cells (ui/menu/lists/): the width of the text a binding composes
// into a pipe, in the list's cell font; the height of a cell's text (its
// own, or what its binding composes) wrapped at the column's draw width
// (less the cell margins, above 100 less 11 % and 1 more) in the cell's
// font, at least one line; laid out within 0..480.
struct MENU_LIST;
struct MENU_LIST_CELL;
float VelkoMenu_MeasureBindingText(MENU_LIST* list, const void* binding);
float VelkoMenu_MeasureWrappedCell(MENU_LIST* list, MENU_LIST_CELL* cell);
float VelkoMenu_MeasureComposedCell(MENU_LIST* list, MENU_LIST_CELL* cell);

// List titles and headers, in the style's header font. The title is what
// the current page's title binding writes into the text object it is
// handed, the subtitle what the definition's subtitle binding writes; a
// column header is what its header binding writes, as wide as the header
// row draws it (at 0.65). The selected header is the selected column's.
// 0 for a binding that writes nothing.
float VelkoMenu_MeasureListTitle(MENU_LIST* list);
float VelkoMenu_MeasureListSubtitle(MENU_LIST* list);
float VelkoMenu_MeasureSelectedHeader(MENU_LIST* list);
float VelkoMenu_MeasureColumnHeader(MENU_LIST* list, int32_t visible_column);

// A cell text's request: placed in the cell by the column's alignment and
// centred in height below the style's text offset, in the cell's colour
// and font, or its second colour and the style's highlight font in the
// list's highlighted row, column or cell (focused lists; never a cell
// with flag bit 1). With measure set the text is measured first in a clip
// of 0..width by 0..480 and the width is returned, else 0.
float VelkoMenu_SetupCellText(MENU_DRAW_TEXT* request, MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y,
                              float height, float width, int32_t measure, const TEXT_VALUE* text);
// The shared text's box for a multi-line cell from x to x + width, its
// text centred in height: in mode 1 the height of what the cell composes,
// laid out in the box, else one line.
void VelkoMenu_SetupCellBox(GAMETEXT* box, MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width,
                            float height, int32_t mode);
// The font a cell's text draws in: the cell's, or the style's narrow font
// when the text is wider than width and the style has one.
uint32_t VelkoMenu_FitCellFont(const MENU_LIST* list, const MENU_LIST_CELL* cell, const char16_t* text, float width);

// The height of a text wrapped at the width of a layout's rectangle item
// in the request's font; 0 without that item or a text.
struct MENU_LAYOUT;
float VelkoMenu_MeasureElementText(MENU_LAYOUT* layout, uint32_t element_hash, const MENU_DRAW_TEXT* request,
                                   const TEXT_VALUE* text);

// Line breaking over a caller's string (changed in place: U+2019 becomes
// an apostrophe). The offsets (10,000) come from the main heap.
constexpr int32_t MENU_LINE_OFFSETS = 10000;
constexpr int32_t MENU_LINE_LIMIT = MENU_LINE_OFFSETS - 1;

struct MENU_LINE_BREAKER {
  char16_t* string;
  uint32_t font;
  float wrap_width;
  int32_t active;
  int32_t line_count;
  uint32_t* offsets;  // line starts, then the end
};

// 0 (the record inactive) when the offsets cannot be had.
int32_t VelkoMenu_InitLineBreaker(MENU_LINE_BREAKER* record, char16_t* string, uint32_t font, float wrap_width);
void VelkoMenu_FreeLineBreaker(MENU_LINE_BREAKER* record);
// Lines end after a line feed or carriage return (a CR LF or LF CR pair
// is one end), or before the run of blanks or the word that would make
// the line reach the wrap width; a word alone on its line stays whole. At
// most 9,999 lines: the text past them is not reached. The line count.
int32_t VelkoMenu_BreakLines(MENU_LINE_BREAKER* record);
// The line's text without its line ends, referring to the record's string;
// the empty value for an index out of range or an empty line.
TEXT_VALUE VelkoMenu_GetLine(const MENU_LINE_BREAKER* record, int32_t index);
