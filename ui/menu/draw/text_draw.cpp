#include "ui/menu/draw/text_draw.h"

#include "engine/font/text.h"
#include "engine/localize/localize.h"
#include "engine/memory/main_heap.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/text_value.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/game_text_parameters.h"

namespace text_draw_local {

constexpr int32_t kCapacity = 2048;
constexpr uint32_t kFileHash = 0x5B7E64A1u;

constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kReturn = u'\r';
constexpr char16_t kTab = u'\t';
constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr char16_t kWordJoiner = u'\u2060';
constexpr char16_t kRightQuote = u'\u2019';

void Expand(const TEXT_VALUE* value, char16_t (&out)[kCapacity]) {
  out[0] = 0;
  KZSTRINGBUFFER pipe(out, kCapacity);
  if (value) TEXT_VALUE::Write(value, &pipe);
  pipe.Terminate();
}

// The shared text reset and set up from the request: for a measure with
// no limits and no wrapping, else in the request's box.
GAMETEXT* Prepare(const MENU_DRAW_TEXT* request, float width, int32_t measure) {
  GAMETEXT* text = GameText_GetMenuText();
  text->ResetStyle();
  VelkoMenu_LayoutFromDrawText(text, request, width);
  if (measure) {
    text->left = 0.0f;
    text->right = MENU_TEXT_NO_LIMIT;
    text->justification = KZTEXT_JUSTIFY_LEFT;
    text->wrap = 0;
    text->smallest_scale = 0.0f;
  }
  text->pen[0] = text->left;
  text->pen[1] = text->top;
  return text;
}

void PrintLocalized(GAMETEXT* text, uint32_t hash, int32_t measure) {
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  if (measure)
    text->MeasureText(hash, &list);
  else
    text->PrintText(hash, &list);
}

bool IsBlank(char16_t c) { return c == u' ' || c == kTab || c == kZeroWidthSpace; }
bool IsLineEnd(char16_t c) { return c == kLineFeed || c == kReturn; }

// Width of text[0..count) skipping the zero-width marks the font lacks.
float SpanWidth(KZTEXT_STRINGBUFFER* pipe, const char16_t* text, int32_t count) {
  float width = 0.0f;
  int32_t start = 0;
  for (int32_t i = 0; i <= count; ++i) {
    if (i < count && text[i] != kZeroWidthSpace && text[i] != kWordJoiner) continue;
    if (i > start) width += pipe->MeasureSpan(text + start, i - start, nullptr);
    start = i + 1;
  }
  return width;
}

}  // namespace text_draw_local

namespace TDL = text_draw_local;

void VelkoMenu_LayoutFromDrawText(GAMETEXT* box, const MENU_DRAW_TEXT* request, float width) {
  if (!box || !request) return;
  if (width > MENU_TEXT_WIDTH_LIMIT) width = MENU_TEXT_WIDTH_LIMIT;
  const bool limited = width > 0.0f;
  const float x = request->x;
  const float y = request->y;
  box->top = y;
  box->bottom = MENU_TEXT_NO_LIMIT;
  switch (request->alignment) {
    case 0:
    case MENU_TEXT_ALIGN_LEFT:
      box->left = x;
      box->right = limited ? x + width : MENU_TEXT_NO_LIMIT;
      box->justification = KZTEXT_JUSTIFY_LEFT;
      break;
    case MENU_TEXT_ALIGN_RIGHT:
      box->left = limited ? x - width : -MENU_TEXT_NO_LIMIT;
      box->right = x;
      box->justification = KZTEXT_JUSTIFY_RIGHT;
      break;
    case MENU_TEXT_ALIGN_CENTRE:
      // Without a width the box reaches the limit on both sides of x, so
      // that the text still centres on x.
      box->left = x - (limited ? width * 0.5f : MENU_TEXT_NO_LIMIT);
      box->right = x + (limited ? width * 0.5f : MENU_TEXT_NO_LIMIT);
      box->justification = KZTEXT_JUSTIFY_CENTRE;
      break;
    case MENU_TEXT_ALIGN_CLIP_BOX:
      box->left = request->clip_left;
      box->right = request->clip_right;
      box->top = request->clip_top;
      box->bottom = request->clip_bottom;
      box->justification = KZTEXT_JUSTIFY_LEFT;
      break;
    case MENU_TEXT_ALIGN_BOX_RIGHT:
    case MENU_TEXT_ALIGN_BOX_CENTRE:
      box->left = x;
      box->right = x + width;
      box->justification =
          request->alignment == MENU_TEXT_ALIGN_BOX_RIGHT ? KZTEXT_JUSTIFY_RIGHT : KZTEXT_JUSTIFY_CENTRE;
      break;
    default:
      box->left = x;
      box->right = MENU_TEXT_NO_LIMIT;
      box->justification = KZTEXT_JUSTIFY_LEFT;
      break;
  }
  box->font = nullptr;
  box->font_key = request->font;
  box->SelectFont();
  box->colour = request->colour;
  box->shadow_colour = request->shadow_colour;
  for (int i = 0; i < 4; ++i) box->shadow_offset[i] = request->shadow_offset[i];
  box->shadow = (request->option_b & MENU_TEXT_OPTION_SHADOW) ? 1 : 0;
  if (request->option_a != 0xFFFFFFFFu) box->style = request->option_a;
  box->wrap = request->wrap;
  box->smallest_scale = request->smallest_scale;
  box->delimiter = u'|';
}

float VelkoMenu_MeasureDrawText(const MENU_DRAW_TEXT* request, uint32_t text_hash) {
  if (!request) return 0.0f;
  GAMETEXT* text = TDL::Prepare(request, 0.0f, 1);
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
  return height > line ? height : line;
}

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

float VelkoMenu_MeasureBindingText(MENU_LIST* list, const void* binding) {
  if (!list || !binding) return 0.0f;
  char16_t text[TDL::kCapacity];
  text[0] = 0;
  {
    KZSTRINGBUFFER pipe(text, TDL::kCapacity);
    VelkoMenu_CallBindingExtra(list, static_cast<MENU_BINDING_SLOT>(binding), &pipe);
    pipe.Terminate();
  }
  return text[0] ? VelkoMenu_MeasureFontString(list->cell_font, text) : 0.0f;
}

float VelkoMenu_MeasureWrappedCell(MENU_LIST* list, MENU_LIST_CELL* cell) { return TDL::CellHeight(list, cell, 0); }

float VelkoMenu_MeasureComposedCell(MENU_LIST* list, MENU_LIST_CELL* cell) { return TDL::CellHeight(list, cell, 1); }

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

void VelkoMenu_FreeLineBreaker(MENU_LINE_BREAKER* record) {
  if (!record) return;
  if (record->offsets) Main_GetMainHeap()->Free(record->offsets, TDL::kFileHash, __LINE__);
  *record = {};
}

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
  while (s[p] && lines < MENU_LINE_LIMIT) {
    if (s[p] == TDL::kRightQuote) s[p] = u'\'';
    const char16_t c = s[p];
    if (TDL::IsLineEnd(c)) {
      const char16_t d = s[p + 1];
      const int32_t next = p + ((TDL::IsLineEnd(d) && d != c) ? 2 : 1);
      end_line(next);
      p = next;
      continue;
    }
    if (TDL::IsBlank(c)) {
      int32_t q = p;
      while (TDL::IsBlank(s[q])) ++q;
      const float run = TDL::SpanWidth(&pipe, s + p, q - p);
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
    if (p > start && wrap > 0.0f && width + word >= wrap) end_line(p);
    width += word;
    p = q;
  }
  // The text past the last line kept is not reached.
  if (p > start && lines < MENU_LINE_LIMIT) {
    offsets[lines++] = static_cast<uint32_t>(start);
    start = p;
  }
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
