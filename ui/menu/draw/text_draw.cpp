/*
 * Turns menu text requests, list cells and scene text parts into a laid-out text object, then
 * prints it or reads how far its pen moved to get a width or height. Much of this goes through the
 * one shared menu text, which is reset before each use, so a layout set up there is lost once
 * another measure or draw runs. Values are first expanded into a string in a stack buffer. The
 * line breaker is a separate sequence: initialise the record, break the string, read the lines by
 * index, then free the record.
 */
#include "ui/menu/draw/text_draw.h"

#include "engine/font/text.h"
#include "engine/localize/localize.h"
#include "engine/memory/main_heap.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"
#include "render/scene/scene_records.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/text_value.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/hint_text.h"

namespace text_draw_local {

// Counted in UTF-16 units, so each buffer of this size takes 4096 bytes of stack.
constexpr int32_t kCapacity = 2048;
constexpr uint32_t kFileHash = 0x5B7E64A1u;

constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kReturn = u'\r';
constexpr char16_t kTab = u'\t';
constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr char16_t kWordJoiner = u'\u2060';
constexpr char16_t kRightQuote = u'\u2019';

void Expand(const TEXT_VALUE* value, char16_t (&out)[kCapacity]) {
  // A null value writes nothing, so the result is then an empty string, which callers test for
  // through the first character.
  out[0] = 0;
  KZSTRINGBUFFER pipe(out, kCapacity);
  if (value) TEXT_VALUE::Write(value, &pipe);
  pipe.Terminate();
}

// The shared text reset and set up from the request: for a measure with
// no limits and no wrapping, else in the request's box.
GAMETEXT* Prepare(const MENU_DRAW_TEXT* request, float width, int32_t measure) {
  // The reset has to come first: VelkoMenu_LayoutFromDrawText leaves the style alone when option_a
  // is all ones, and the style is then the one the reset left.
  GAMETEXT* text = GameText_GetMenuText();
  text->ResetStyle();
  VelkoMenu_LayoutFromDrawText(text, request, width);
  // With wrapping off and no right limit the text cannot fold, so the pen's travel from left is
  // the full width. The request's own box and alignment play no part in a measure.
  if (measure) {
    text->left = 0.0f;
    text->right = MENU_TEXT_NO_LIMIT;
    text->justification = KZTEXT_JUSTIFY_LEFT;
    text->wrap = 0;
    text->smallest_scale = 0.0f;
  }
  // Set after the measure overrides, because left may just have changed and callers subtract it
  // from the pen to get a width.
  text->pen[0] = text->left;
  text->pen[1] = text->top;
  return text;
}

void PrintLocalized(GAMETEXT* text, uint32_t hash, int32_t measure) {
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  // The argument holds the address of the local head, so the list is good only until this function
  // returns; the text has to be measured or printed within it.
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  if (measure)
    text->MeasureText(hash, &list);
  else
    text->PrintText(hash, &list);
}

// A zero-width space counts as a blank and so allows a line break without adding width. A word
// joiner is not a blank.
bool IsBlank(char16_t c) { return c == u' ' || c == kTab || c == kZeroWidthSpace; }
bool IsLineEnd(char16_t c) { return c == kLineFeed || c == kReturn; }

// Width of text[0..count) skipping the zero-width marks the font lacks.
float SpanWidth(KZTEXT_STRINGBUFFER* pipe, const char16_t* text, int32_t count) {
  float width = 0.0f;
  int32_t start = 0;
  // The loop runs one step past the end so that the last run is measured too. With a zero-width
  // space at index 2 of five characters, the spans measured are 0 to 1 and 3 to 4.
  for (int32_t i = 0; i <= count; ++i) {
    if (i < count && text[i] != kZeroWidthSpace && text[i] != kWordJoiner) continue;
    if (i > start) width += pipe->MeasureSpan(text + start, i - start, nullptr);
    start = i + 1;
  }
  return width;
}

}  // namespace text_draw_local

namespace TDL = text_draw_local;

namespace text_draw_local {

struct BOX {
  float left, right, top, bottom;
  int32_t mode;  // how the box is read: 4, 5 or 6 once a width made it
  int32_t justification;
};

// Works out the edges and justification from the anchor x and the alignment. A width of zero or
// less means no limit for the left, right and centre alignments. With x 100 and width 40, left
// gives 100 to 140, right gives 60 to 100 and centre gives 80 to 120.
BOX ResolveBox(const MENU_DRAW_TEXT* request, float width) {
  if (width > MENU_TEXT_WIDTH_LIMIT) width = MENU_TEXT_WIDTH_LIMIT;
  const bool limited = width > 0.0f;
  const float x = request->x;
  BOX b{x, MENU_TEXT_NO_LIMIT, request->y, MENU_TEXT_NO_LIMIT, request->alignment, KZTEXT_JUSTIFY_LEFT};
  switch (request->alignment) {
    case 0:
    case MENU_TEXT_ALIGN_LEFT:
      if (limited) {
        b.right = x + width;
        b.mode = MENU_TEXT_ALIGN_CLIP_BOX;
      }
      break;
    case MENU_TEXT_ALIGN_RIGHT:
      b.left = limited ? x - width : -MENU_TEXT_NO_LIMIT;
      b.right = x;
      b.justification = KZTEXT_JUSTIFY_RIGHT;
      if (limited) b.mode = MENU_TEXT_ALIGN_BOX_RIGHT;
      break;
    case MENU_TEXT_ALIGN_CENTRE:
      // Without a width the box reaches the limit on both sides of x, so
      // that the text still centres on x.
      b.left = x - (limited ? width * 0.5f : MENU_TEXT_NO_LIMIT);
      b.right = x + (limited ? width * 0.5f : MENU_TEXT_NO_LIMIT);
      b.justification = KZTEXT_JUSTIFY_CENTRE;
      if (limited) b.mode = MENU_TEXT_ALIGN_BOX_CENTRE;
      break;
    // The request already carries its four edges here, so x, y and the width are not used.
    case MENU_TEXT_ALIGN_CLIP_BOX:
      b.left = request->clip_left;
      b.right = request->clip_right;
      b.top = request->clip_top;
      b.bottom = request->clip_bottom;
      break;
    case MENU_TEXT_ALIGN_BOX_RIGHT:
    case MENU_TEXT_ALIGN_BOX_CENTRE:
      b.right = x + width;
      b.justification = request->alignment == MENU_TEXT_ALIGN_BOX_RIGHT ? KZTEXT_JUSTIFY_RIGHT : KZTEXT_JUSTIFY_CENTRE;
      break;
    // An unknown alignment is treated as left with no right limit, whatever the width.
    default:
      b.mode = MENU_TEXT_ALIGN_LEFT;
      break;
  }
  return b;
}

int16_t Word(float v) {
  if (!(v > -32768.0f)) return -32768;
  if (v > 32767.0f) return 32767;
  return static_cast<int16_t>(v);
}

}  // namespace text_draw_local

// Stores the resolved box in the request's own clip fields. A left-aligned request at x 10 with
// width 50 comes back with clip_left 10, clip_right 60 and the clip-box alignment, so it can later
// be laid out without the width. A null request gives an initialised one.
MENU_DRAW_TEXT VelkoMenu_ResolveDrawTextBox(const MENU_DRAW_TEXT* request, float width) {
  MENU_DRAW_TEXT copy{};
  if (!request) {
    VelkoMenu_InitDrawText(&copy);
    return copy;
  }
  copy = *request;
  const TDL::BOX b = TDL::ResolveBox(request, width);
  copy.clip_left = TDL::Word(b.left);
  copy.clip_right = TDL::Word(b.right);
  copy.clip_top = TDL::Word(b.top);
  copy.clip_bottom = TDL::Word(b.bottom);
  copy.alignment = b.mode;
  return copy;
}

// Fills in the box, font, colours and wrapping, but neither resets the text nor places its pen;
// the caller does the first before this call and the second after it.
void VelkoMenu_LayoutFromDrawText(GAMETEXT* box, const MENU_DRAW_TEXT* request, float width) {
  if (!box || !request) return;
  const TDL::BOX b = TDL::ResolveBox(request, width);
  box->left = b.left;
  box->right = b.right;
  box->top = b.top;
  box->bottom = b.bottom;
  box->justification = b.justification;
  // The old font pointer is dropped and the new key stored before SelectFont, so the selection
  // works from the request's font and not from an earlier one.
  box->font = nullptr;
  box->font_key = request->font;
  box->SelectFont();
  box->colour = request->colour;
  box->shadow_colour = request->shadow_colour;
  for (int i = 0; i < 4; ++i) box->shadow_offset[i] = request->shadow_offset[i];
  box->shadow = (request->option_b & MENU_TEXT_OPTION_SHADOW) ? 1 : 0;
  // All ones means the request names no style, and the text keeps the one it has.
  if (request->option_a != 0xFFFFFFFFu) box->style = request->option_a;
  box->wrap = request->wrap;
  box->smallest_scale = request->smallest_scale;
  box->delimiter = u'|';
}

float VelkoMenu_MeasureDrawText(const MENU_DRAW_TEXT* request, uint32_t text_hash) {
  if (!request) return 0.0f;
  GAMETEXT* text = TDL::Prepare(request, 0.0f, 1);
  // A hash with no string measures as zero. The shared text has already been set up for this
  // request by then.
  if (!Util_GetLocalize().FindString(text_hash)) return 0.0f;
  TDL::PrintLocalized(text, text_hash, 1);
  return text->pen[0] - text->left;
}

float VelkoMenu_MeasureDrawTextValue(const MENU_DRAW_TEXT* request, const TEXT_VALUE* value) {
  if (!request) return 0.0f;
  char16_t buffer[TDL::kCapacity];
  TDL::Expand(value, buffer);
  GAMETEXT* text = TDL::Prepare(request, 0.0f, 1);
  text->MeasureString(buffer);
  return text->pen[0] - text->left;
}

void VelkoMenu_DrawTextByHash(const MENU_DRAW_TEXT* request, uint32_t text_hash) {
  if (!request) return;
  TDL::PrintLocalized(TDL::Prepare(request, 0.0f, 0), text_hash, 0);
}

void VelkoMenu_DrawTextValue(const MENU_DRAW_TEXT* request, const TEXT_VALUE* value, float width) {
  if (!request) return;
  char16_t buffer[TDL::kCapacity];
  TDL::Expand(value, buffer);
  // An empty string returns before Prepare, so the shared text keeps its earlier state.
  if (buffer[0]) TDL::Prepare(request, width, 0)->PrintString(buffer);
}

void VelkoMenu_DrawTextValueUnlimited(const MENU_DRAW_TEXT* request, const TEXT_VALUE* value) {
  VelkoMenu_DrawTextValue(request, value, 0.0f);
}

void VelkoMenu_DrawTextString(const MENU_DRAW_TEXT* request, const char16_t* string, float width) {
  if (!request || !string || !string[0]) return;
  TDL::Prepare(request, width, 0)->PrintString(string);
}

void VelkoMenu_DrawTextStringUnlimited(const MENU_DRAW_TEXT* request, const char16_t* string) {
  VelkoMenu_DrawTextString(request, string, 0.0f);
}

// ------------------------------------------------------------ list cells

namespace text_draw_local {

// Height of a string wrapped in width in the font, at least one line.
float WrappedHeight(uint32_t font, const char16_t* text, float width, float line) {
  // An empty text or a cell with no usable width still takes up one line.
  if (!text[0] || width <= 0.0f) return line;
  GAMETEXT* t = GameText_GetMenuText();
  t->ResetStyle();
  t->left = 0.0f;
  t->right = width;
  t->top = 0.0f;
  t->bottom = 480.0f;
  t->font_key = font;
  t->SelectFont();
  t->wrap = 1;
  t->delimiter = u'|';
  t->MeasureString(text);
  // The pen ends below the last line.
  const float height = t->pen[1] - t->top;
  // The line height is a floor: with a line of 20, a text ending at 54 gives 54 and one ending at
  // 16 gives 20.
  return height > line ? height : line;
}

// Measures either the cell's text as composed by VelkoMenu_GetCellText or its plain stored value,
// wrapped in the width the cell draws at and not in its raw width.
float CellHeight(MENU_LIST* list, MENU_LIST_CELL* cell, int32_t composed) {
  if (!list || !cell || !list->style) return 0.0f;
  char16_t text[kCapacity];
  if (composed) {
    VelkoMenu_GetCellText(list, cell, text, kCapacity);
  } else {
    Expand(&cell->text, text);
  }
  return WrappedHeight(cell->font, text, VelkoMenu_ListCellDrawWidth(list, cell->width), list->style->line_height);
}

}  // namespace text_draw_local

// Hands the binding a string buffer and measures the string it wrote in the list's cell font.
// BindingWidth instead hands over a text object, so the two suit bindings with different targets.
float VelkoMenu_MeasureBindingText(MENU_LIST* list, const void* binding) {
  if (!list || !binding) return 0.0f;
  char16_t text[TDL::kCapacity];
  text[0] = 0;
  {
    // The buffer is terminated and closed before the text is read below.
    KZSTRINGBUFFER pipe(text, TDL::kCapacity);
    VelkoMenu_CallBindingExtra(list, static_cast<MENU_BINDING_SLOT>(binding), &pipe);
    pipe.Terminate();
  }
  return text[0] ? VelkoMenu_MeasureFontString(list->cell_font, text) : 0.0f;
}

float VelkoMenu_MeasureWrappedCell(MENU_LIST* list, MENU_LIST_CELL* cell) { return TDL::CellHeight(list, cell, 0); }

float VelkoMenu_MeasureComposedCell(MENU_LIST* list, MENU_LIST_CELL* cell) { return TDL::CellHeight(list, cell, 1); }

namespace text_draw_local {

constexpr float kHeaderScale = 0.65f;  // the header row draws at this scale

void WriteWide(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  pipe->WriteWideText(static_cast<const char16_t*>(value));
}

// Lays a literal text out in the shared text as it is set up (braces in
// it are not arguments).
void LayLiteral(GAMETEXT* t, const char16_t* string) {
  // The string goes in as argument 0 of a fixed format. The caller sets the box, font and pen
  // first, and reads the result from the pen afterwards.
  FORMAT_ARGUMENT argument{string, &WriteWide};
  FORMAT_ARGUMENT_LIST arguments{0, 1, &argument};
  t->MeasureString(u"{0}", &arguments);
}

// One-line width of a text in a font, commands adding none.
float LineWidth(uint32_t font, const char16_t* string) {
  if (!string || !string[0]) return 0.0f;
  GAMETEXT* t = GameText_GetMenuText();
  t->ResetStyle();
  t->left = 0.0f;
  t->right = MENU_TEXT_NO_LIMIT;
  t->top = 0.0f;
  t->bottom = MENU_TEXT_NO_LIMIT;
  t->font_key = font;
  t->SelectFont();
  t->delimiter = u'|';
  t->pen[0] = t->left;
  t->pen[1] = t->top;
  LayLiteral(t, string);
  return t->pen[0] - t->left;
}

// A text that lays out what it is asked to print without drawing it, so
// that a binding written to print into a text can be measured.
class MEASURING_TEXT : public GAMETEXT {
 public:
  void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override {
    if (font) MeasureTextArgs(text_id, arguments);
  }
  void PrintStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments) override {
    MeasureStringArgs(format, arguments);
  }
};

// What a binding writes into the text object it is handed, on one line in
// the style's header font.
float BindingWidth(MENU_LIST* list, MENU_BINDING_SLOT binding) {
  if (!list || !list->style || !binding) return 0.0f;
  // A local object and not the shared text, so a layout held there is not overwritten by this
  // setup.
  MEASURING_TEXT t;
  t.ResetStyle();
  t.left = 0.0f;
  t.right = MENU_TEXT_NO_LIMIT;
  t.top = 0.0f;
  t.bottom = MENU_TEXT_NO_LIMIT;
  t.font_key = list->style->header_font;
  t.SelectFont();
  t.pen[0] = t.left;
  t.pen[1] = t.top;
  VelkoMenu_CallBindingExtra(list, binding, &t);
  const float width = t.pen[0] - t.left;
  // A binding that leaves the pen left of its start counts as zero width.
  return width > 0.0f ? width : 0.0f;
}

// Translates a visible column number into the real column behind it. Transposed pages, pages
// without columns and numbers outside the visible range give null.
const MENU_LIST_COLUMN* ColumnOf(MENU_LIST* list, int32_t visible_column) {
  const MENU_LIST_PAGE* page = list->page ? *list->page : nullptr;
  if (!page || page->transposed || !page->columns || visible_column < 0 || visible_column >= list->visible_columns)
    return nullptr;
  return page->columns[VelkoMenu_GetVisibleColumnIndex(list, visible_column)];
}

int32_t ColumnAlignment(const MENU_LIST_CELL* cell) {
  // The code sits in bits 8 to 11 of the format, so 0x0300 gives 3. A cell without a column gives
  // 0.
  return cell && cell->column ? cell->column->format >> 8 & 15 : 0;
}

// Highlighted: the list is focused and the cell is in its selected row
// (flag 10), column (11) or both (12); flag bit 1 opts a cell out.
bool Highlighted(MENU_LIST* list, const MENU_LIST_CELL* cell) {
  if (!(list->flags & MENU_LIST_FOCUSED) || (cell->flags & 2u)) return false;
  // The cell's place is taken from the list's binding row and column, so these must point at the
  // cell being handled when this is called.
  const bool row = list->binding_row == list->selected_row;
  // The selected column is a visible number while the binding column is a real index, so it is
  // converted before the two are compared.
  const bool column = list->binding_column == VelkoMenu_GetVisibleColumnIndex(list, list->selected_column);
  return ((list->flags & MENU_LIST_FOLLOW_ROWS) && row) || ((list->flags & MENU_LIST_FOLLOW_COLUMNS) && column) ||
         ((list->flags & MENU_LIST_FOLLOW_BOTH) && row && column);
}

}  // namespace text_draw_local

float VelkoMenu_MeasureListTitle(MENU_LIST* list) {
  const MENU_LIST_PAGE* page = list && list->page ? *list->page : nullptr;
  return page ? TDL::BindingWidth(list, page->title) : 0.0f;
}

float VelkoMenu_MeasureListSubtitle(MENU_LIST* list) {
  return list && list->definition ? TDL::BindingWidth(list, list->definition->subtitle) : 0.0f;
}

float VelkoMenu_MeasureColumnHeader(MENU_LIST* list, int32_t visible_column) {
  if (!list) return 0.0f;
  const MENU_LIST_COLUMN* column = TDL::ColumnOf(list, visible_column);
  if (!column || !column->header) return 0.0f;
  // The binding finds its place through the list's binding row and column. They are pointed at
  // this column for the call and put back afterwards, so a measure made while a cell is being
  // handled does not move that cell.
  const int32_t row = list->binding_row, real = list->binding_column;
  list->binding_row = 0;
  list->binding_column = VelkoMenu_GetVisibleColumnIndex(list, visible_column);
  // The measure is made at full size and then scaled, so a header 200 wide counts as 130.
  const float width = TDL::BindingWidth(list, column->header) * TDL::kHeaderScale;
  list->binding_row = row;
  list->binding_column = real;
  return width;
}

float VelkoMenu_MeasureSelectedHeader(MENU_LIST* list) {
  return list ? VelkoMenu_MeasureColumnHeader(list, list->selected_column) : 0.0f;
}

// Prepares a request to draw one line of a cell, centred in the cell's height. The return value is
// the text's width when a measure is asked for, else 0.
float VelkoMenu_SetupCellText(MENU_DRAW_TEXT* request, MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y,
                              float height, float width, int32_t measure, const TEXT_VALUE* text) {
  if (!request || !list || !list->style || !cell) return 0.0f;
  const MENU_LIST_STYLE* s = list->style;
  const bool lit = TDL::Highlighted(list, cell);
  // A style without a highlight font leaves a highlighted cell in its own font; only its colour
  // changes then.
  const uint32_t font = lit && s->highlight_font ? s->highlight_font : cell->font;
  VelkoMenu_SetDrawTextFont(request, font);
  float measured = 0.0f;
  // The measure comes before the final placement because it moves the request to the origin and
  // gives it a clip. The alignment, x and y set below replace what it left.
  if (measure) {
    VelkoMenu_SetDrawTextPosition(request, 0.0f, 0.0f, request->depth);
    VelkoMenu_SetDrawTextClip(request, 0, TDL::Word(width), 0, 480);
    measured = VelkoMenu_MeasureDrawTextValue(request, text);
  }
  const float text_height = VelkoMenu_FontHeight(font);
  const int32_t align = TDL::ColumnAlignment(cell);
  request->alignment = align == 2 ? MENU_TEXT_ALIGN_RIGHT : align == 3 ? MENU_TEXT_ALIGN_CENTRE : MENU_TEXT_ALIGN_LEFT;
  // Right-aligned text is anchored at the cell's right edge and centred text at its middle. With x
  // 100 and width 60 the anchors are 160, 130 and, for the other codes, 100.
  request->x = align == 2 ? x + width : align == 3 ? x + width * 0.5f : x;
  // Half of the spare height goes above the text: height 30, text height 20, offset 2 and y 50
  // give 57.
  request->y = s->text_offset + (height - text_height) * 0.5f + y;
  request->scale[0] = request->scale[1] = 1.0f;
  request->scale[2] = 0.1f;
  // The shadow bit is cleared and then set from the cell's flag, so the other option bits stay as
  // they were.
  request->option_b =
      (request->option_b & ~MENU_TEXT_OPTION_SHADOW) | ((cell->flags & 4u) ? MENU_TEXT_OPTION_SHADOW : 0u);
  request->colour = lit ? cell->colour2 : cell->colour;
  return measured;
}

// Sets a text object up to print a wrapped cell. The box is first open below so that the text's
// height can be found, and is then placed in the cell.
void VelkoMenu_SetupCellBox(GAMETEXT* box, MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width,
                            float height, int32_t mode) {
  if (!box || !list || !list->style || !cell) return;
  const MENU_LIST_STYLE* s = list->style;
  const bool lit = TDL::Highlighted(list, cell);
  box->ResetStyle();
  box->font_key = lit && s->highlight_font ? s->highlight_font : cell->font;
  box->SelectFont();
  box->delimiter = u'|';
  box->left = x;
  box->right = x + width;
  box->top = 0.0f;
  box->bottom = MENU_TEXT_NO_LIMIT;
  box->wrap = 1;
  float text_height = VelkoMenu_FontHeight(box->font_key);
  // Mode 1 lays the composed text out to learn its wrapped height. Other modes, and an empty text,
  // are centred as a single line of the font.
  if (mode == 1) {
    char16_t composed[TDL::kCapacity];
    VelkoMenu_GetCellText(list, cell, composed, TDL::kCapacity);
    if (composed[0]) {
      box->pen[0] = box->left;
      box->pen[1] = box->top;
      TDL::LayLiteral(box, composed);
      text_height = box->pen[1] - box->top;
    }
  }
  const int32_t align = TDL::ColumnAlignment(cell);
  // Codes 5 and 6 are justified in the same way as 2 and 3, within a box that covers the cell's
  // full width.
  box->justification = (align == 2 || align == 5)   ? KZTEXT_JUSTIFY_RIGHT
                       : (align == 3 || align == 6) ? KZTEXT_JUSTIFY_CENTRE
                                                    : KZTEXT_JUSTIFY_LEFT;
  // Text taller than the cell starts above it: height 30 and text height 50 move the top up by 10.
  box->top = s->text_offset + (height - text_height) * 0.5f + y;
  box->bottom = box->top + height;
  // The pen is placed again because the trial layout may have moved it and the top has changed
  // since.
  box->pen[0] = box->left;
  box->pen[1] = box->top;
  box->colour = lit ? cell->colour2 : cell->colour;
  box->shadow = (cell->flags & 4u) ? 1 : 0;
}

// Picks the style's narrow font when the text is wider than the given width on one line. The
// narrow font is not measured, so the text can still be too wide. A cell without a font uses the
// list's, and a text exactly as wide as the limit keeps its font.
uint32_t VelkoMenu_FitCellFont(const MENU_LIST* list, const MENU_LIST_CELL* cell, const char16_t* text, float width) {
  if (!list || !cell) return 0;
  const uint32_t font = cell->font ? cell->font : list->cell_font;
  const uint32_t narrow = list->style ? list->style->narrow_font : 0;
  if (!narrow || !text || !text[0]) return font;
  // LineWidth resets the shared text, so choose the font before setting that text up for drawing.
  return TDL::LineWidth(font, text) > width ? narrow : font;
}

// Gives the height, not the width, of the text wrapped in the width of a rectangle item. A missing
// item, an item without width or an empty text gives 0.
float VelkoMenu_MeasureElementText(MENU_LAYOUT* layout, uint32_t element_hash, const MENU_DRAW_TEXT* request,
                                   const TEXT_VALUE* text) {
  if (!layout || !request || !text) return 0.0f;
  const auto* element = reinterpret_cast<const MENU_RECTANGLE_ITEM*>(
      VelkoMenu_FindItemOfKind(layout, element_hash, static_cast<int32_t>(MENU_ITEM_RECTANGLE)));
  if (!element || element->width <= 0) return 0.0f;
  char16_t buffer[TDL::kCapacity];
  TDL::Expand(text, buffer);
  if (!buffer[0]) return 0.0f;
  GAMETEXT* t = GameText_GetMenuText();
  t->ResetStyle();
  t->left = 0.0f;
  t->right = static_cast<float>(element->width);
  t->top = 0.0f;
  t->bottom = MENU_TEXT_NO_LIMIT;
  t->font_key = request->font;
  t->SelectFont();
  if (request->option_a != 0xFFFFFFFFu) t->style = request->option_a;
  t->wrap = 1;
  t->delimiter = u'|';
  t->pen[0] = t->left;
  t->pen[1] = t->top;
  // The value is already expanded, so it is laid as a literal and braces in it are not expanded a
  // second time.
  TDL::LayLiteral(t, buffer);
  return t->pen[1] - t->top;
}

// ------------------------------------------------------------ line breaking

int32_t VelkoMenu_InitLineBreaker(MENU_LINE_BREAKER* record, char16_t* string, uint32_t font, float wrap_width) {
  if (!record) return 0;
  *record = {};
  record->string = string;
  record->font = font;
  record->wrap_width = wrap_width;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap) return 0;
  record->offsets = static_cast<uint32_t*>(
      heap->Alloc(MENU_LINE_OFFSETS * sizeof(uint32_t), 4, KZHEAP_PLACEMENT_DEFAULT, TDL::kFileHash, __LINE__));
  if (!record->offsets) return 0;
  record->active = 1;
  return 1;
}

// Clearing the record afterwards makes a second call harmless and stops later breaks and reads.
void VelkoMenu_FreeLineBreaker(MENU_LINE_BREAKER* record) {
  if (!record) return;
  if (record->offsets) Main_GetMainHeap()->Free(record->offsets, TDL::kFileHash, __LINE__);
  *record = {};
}

// Fills offsets with the start of each line plus one closing entry for the end of the last. With
// characters 10 wide and a wrap width of 45, "ab cd" gives 0, 3, 5 and returns 2, since 30 + 20
// passes 45. A wrap width of zero or less breaks only at line ends.
int32_t VelkoMenu_BreakLines(MENU_LINE_BREAKER* record) {
  if (!record || !record->active || !record->offsets) return 0;
  record->line_count = 0;
  char16_t* s = record->string;
  if (!s) {
    record->offsets[0] = 0;
    return 0;
  }
  GAMETEXT* text = GameText_GetMenuText();
  text->ResetStyle();
  text->font_key = record->font;
  text->SelectFont();
  text->delimiter = u'|';
  char16_t scratch[KZTEXT_STRINGBUFFER::kCapacity];
  KZTEXT_STRINGBUFFER pipe(text, scratch);

  const float wrap = record->wrap_width;
  uint32_t* offsets = record->offsets;
  int32_t lines = 0;
  int32_t start = 0;
  int32_t p = 0;
  float width = 0.0f;
  // Ends the current line with the next one starting at `next`.
  auto end_line = [&](int32_t next) {
    offsets[lines++] = static_cast<uint32_t>(start);
    start = next;
    width = 0.0f;
  };
  // Each pass moves p forward by at least one character, so the loop ends at the terminator or at
  // the line limit.
  while (s[p] && lines < MENU_LINE_LIMIT) {
    // The right quote is replaced in the caller's string itself, before it is measured, so width
    // and later drawing agree.
    if (s[p] == TDL::kRightQuote) s[p] = u'\'';
    const char16_t c = s[p];
    if (TDL::IsLineEnd(c)) {
      const char16_t d = s[p + 1];
      // A carriage return and line feed in either order are one line end, while two of the same
      // are two, which leaves an empty line between them. The line end belongs to the line it
      // closes.
      const int32_t next = p + ((TDL::IsLineEnd(d) && d != c) ? 2 : 1);
      end_line(next);
      p = next;
      continue;
    }
    if (TDL::IsBlank(c)) {
      int32_t q = p;
      while (TDL::IsBlank(s[q])) ++q;
      const float run = TDL::SpanWidth(&pipe, s + p, q - p);
      // A blank run that does not fit moves whole to the next line, which then begins with it. At
      // a line's start it never breaks.
      if (p > start && wrap > 0.0f && width + run >= wrap) {
        end_line(p);
      }
      width += run;
      p = q;
      continue;
    }
    // A word: up to the next blank or line end; a word joiner before or
    // after a blank run keeps it inside the word; a command between two
    // delimiters is skipped whole.
    int32_t q = p;
    for (;;) {
      char16_t e = s[q];
      if (!e || TDL::IsLineEnd(e)) break;
      if (e == TDL::kRightQuote) s[q] = e = u'\'';
      if (e == text->delimiter) {
        // Looks for the closing delimiter on the same line. Blanks inside a command therefore do
        // not split it, while a delimiter without a partner is an ordinary character.
        int32_t r = q + 1;
        while (s[r] && s[r] != text->delimiter && !TDL::IsLineEnd(s[r])) ++r;
        if (s[r] == text->delimiter && r > q + 1) {
          q = r + 1;
          continue;
        }
      }
      if (TDL::IsBlank(e)) {
        const bool joined_before = q > p && s[q - 1] == TDL::kWordJoiner;
        int32_t r = q;
        while (TDL::IsBlank(s[r])) ++r;
        if (!joined_before && s[r] != TDL::kWordJoiner) break;
        q = r;
        continue;
      }
      ++q;
    }
    const float word = TDL::SpanWidth(&pipe, s + p, q - p);
    // Reaching the wrap width is enough to break: at 100, a line of 60 takes a word of 39 but not
    // one of 40. A word at the start of a line stays there whole even when it is wider than the
    // limit.
    if (p > start && wrap > 0.0f && width + word >= wrap) end_line(p);
    width += word;
    p = q;
  }
  // The text past the last line kept is not reached.
  if (p > start && lines < MENU_LINE_LIMIT) {
    offsets[lines++] = static_cast<uint32_t>(start);
    start = p;
  }
  // The closing entry is written even when the line limit is reached, so offsets needs one more
  // place than there are lines.
  offsets[lines] = static_cast<uint32_t>(start);
  record->line_count = lines;
  return lines;
}

TEXT_VALUE VelkoMenu_GetLine(const MENU_LINE_BREAKER* record, int32_t index) {
  TEXT_VALUE out;
  out.word = TEXT_VALUE_EMPTY;
  if (!record || !record->offsets || !record->string || index < 0 || index >= MENU_LINE_LIMIT ||
      index >= record->line_count)
    return out;
  const uint32_t begin = record->offsets[index];
  uint32_t end = record->offsets[index + 1];
  while (end > begin && TDL::IsLineEnd(record->string[end - 1])) --end;
  if (end <= begin) return out;
  TEXT_VALUE::SetText(&out, record->string + begin, static_cast<int32_t>(end - begin));
  return out;
}

// Copies a scene text part's look and box into a text object and puts the pen at the box's corner,
// ready to print. The part itself is not changed.
void VelkoMenu_TextFromPart(GAMETEXT* text, const GFX_SCENE_TEXT* part, const float* position) {
  if (!text || !part) return;
  text->ResetStyle();
  text->style = part->style;
  // A font held by the part is used directly; only without one is the default selected by key.
  if (const KZFONT_DATA* font = part->font.get()) {
    text->font = font;
  } else {
    text->font_key = GAMETEXT_DEFAULT_FONT;
    text->SelectFont();
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) text->transform[r][c] = part->transform[r][c];
  // Negating row 1 turns the text's vertical axis over. The position goes into row 3, the
  // translation, so it is added as given and not flipped.
  for (int c = 0; c < 4; ++c) text->transform[1][c] = -text->transform[1][c];
  for (int c = 0; position && c < 3; ++c) text->transform[3][c] += position[c];
  text->left = part->left;
  text->right = part->right;
  text->top = part->top;
  text->bottom = part->bottom;
  text->justification = part->justification;
  text->wrap = part->wrap;
  text->shadow = part->shadow;
  text->shadow_colour = part->shadow_colour;
  text->colour = part->colour;
  text->pen[0] = part->left;
  text->pen[1] = part->top;
}

void VelkoMenu_FadeTextWithUiAlpha(GAMETEXT* text) {
  if (!text) return;
  const float alpha = GameText_GetUiAlpha();
  const auto fade = [alpha](uint32_t colour) {
    // Only the top byte is scaled, with fractions cut: 0x80 at 0.5 gives 64. The clamp below keeps
    // a factor above 1 from overflowing the byte.
    const auto a = static_cast<uint32_t>(static_cast<float>(colour >> 24) * alpha);
    return (colour & 0xFFFFFFu) | (a > 255u ? 255u : a) << 24;
  };
  text->colour = fade(text->colour);
  text->shadow_colour = fade(text->shadow_colour);
}
