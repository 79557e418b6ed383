/*
 * Draws menu lists and records what the pointer is on. VelkoMenu_DrawLists advances each shown
 * list's timers, then renders it: rows with their cells, each through the draw operation bound to
 * it, then the scroll bars and the header. The same pass writes the hover and hit fields, where a
 * later part overrides an earlier one. A cell's text is composed into a local buffer, given a
 * fitting font and printed through the one shared menu text. A binding learns its cell from the
 * list's binding_row and binding_column, so these are set before it is called.
 */
#include "ui/menu/lists/list_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/font/text.h"
#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/gui_view.h"
#include "ui/text/spreadsheet_parameters.h"

namespace list_draw_local {

constexpr float kIconWidth = 16.0f;
constexpr float kDepth = 2.0f;
constexpr int32_t kTextCapacity = 256;
constexpr float kBarHeight = 20.0f;
constexpr float kMarkerWidth = 6.0f;
constexpr float kThumbShortest = 30.0f;
float change_period = 2.0f;  // the row and column offsets' change period
float tooltip_clock = 0.0f;  // one for the program

// Lists lay out on the 640 x 480 canvas with y down: their rectangle, rows
// and text boxes grow downwards. The GUI view looks at that canvas with y
// down too; its 448 rows are the canvas's less 16 at the top and bottom.
// Fills and texts both go through ViewY, so a cell's text stays in its row.
constexpr float kTop = 16.0f;
// Canvas y 16 becomes 0 in the view, and 464 becomes 448.
float ViewY(float y) { return y - kTop; }
// Sizes of zero or less draw nothing, so callers may pass a computed width, such as a bar at value
// 0, without a test.
void Fill(uint32_t colour, float x, float y, float width, float height) {
  if (width <= 0 || height <= 0) return;
  GameText_FillRect(colour, x, ViewY(y), kDepth, width, height);
}

// The value is the text's own address, so the text must stay alive until PrintString returns.
void WriteWide(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  pipe->WriteWideText(static_cast<const char16_t*>(value));
}

// The position and size are in canvas units. The shared menu text is reset and filled anew, so its
// earlier style does not carry over.
void Print(uint32_t font, const char16_t* text, uint32_t colour, float x, float y, float width, float height,
           int32_t justify, int32_t wrap) {
  if (!text[0]) return;
  GAMETEXT* t = GameText_GetMenuText();
  if (!t) return;
  t->ResetStyle();
  t->font_key = font;
  t->left = x;
  t->right = x + width;
  t->top = ViewY(y);
  t->bottom = ViewY(y + height);
  t->colour = colour;
  t->justification = justify;
  t->wrap = wrap;
  t->SelectFont();
  // Braces would be read as arguments: the text goes in as an argument.
  FORMAT_ARGUMENT argument{text, &WriteWide};
  FORMAT_ARGUMENT_LIST arguments{0, 1, &argument};
  t->PrintString(u"{0}", &arguments);
}

// Bits 8 to 11 of the column's format: 2 is right, 3 centred, anything else left, as in
// VelkoMenu_DrawCellIcon.
int32_t Justify(const MENU_LIST_CELL* cell) {
  uint32_t align = cell->column ? cell->column->format >> 8 & 15u : 0;
  return align == 2 ? KZTEXT_JUSTIFY_RIGHT : align == 3 ? KZTEXT_JUSTIFY_CENTRE : KZTEXT_JUSTIFY_LEFT;
}

// The width has both margins taken off already, so only the left one is added to x: a column of 80
// with margins of 4 and 6 passes 70, and its text runs from x + 4 to x + 74.
void DrawTextCell(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height, int32_t wrap) {
  char16_t text[kTextCapacity];
  VelkoMenu_GetCellText(list, cell, text, kTextCapacity);
  // A text too wide for the cell takes the style's narrow font.
  const uint32_t font = VelkoMenu_FitCellFont(list, cell, text, width);
  Print(font, text, cell->colour, x + list->style->cell_margin_left, y, width, height, Justify(cell), wrap);
}

}  // namespace list_draw_local

namespace LDL = list_draw_local;

float VelkoMenu_ListIconWidth() { return LDL::kIconWidth; }

// The length is the track's share of rows in view, and the offset the share of scrolling done.
// With first 10, 10 of 30 rows in view and a track of 200, the length is 66.7 and the offset half
// of 132.3, about 66.2. At the last scroll position the thumb ends one unit short of the track.
void VelkoMenu_ListThumb(int32_t first, int32_t in_view, int32_t count, float track, float* offset, float* length) {
  *offset = 0;
  *length = LDL::kThumbShortest;
  // Past this test count - in_view is above zero, so the division by it holds.
  if (count <= 0 || in_view <= 0 || in_view >= count) return;
  *length = std::max(LDL::kThumbShortest, track * static_cast<float>(in_view) / static_cast<float>(count));
  *offset = static_cast<float>(first) / static_cast<float>(count - in_view) * (track - *length - 1.0f);
}

// Takes off both margins and, above 100, 11 % and one unit more: a column of 120 with margins of 4
// and 4 leaves 112, then 98.68. Exactly 100 stays 100.
float VelkoMenu_ListCellDrawWidth(const MENU_LIST* list, float column_width) {
  float w = column_width - list->style->cell_margin_left - list->style->cell_margin_right;
  return w > 100.0f ? w - 0.11f * w - 1.0f : w;
}

void VelkoMenu_UpdateListTimers(MENU_LIST* list, float dt) {
  if (!list) return;
  // Grows by 0.05 a second and stops at 100.
  list->growth = std::min(100.0f, list->growth + dt * 0.05f);
  // The power makes the decay independent of the frame rate: two steps of half a second shrink it
  // as much as one of a second. The small cut-off ends it at exactly 0.
  list->decay *= std::pow(0.6f, dt);
  if (list->decay < 0.001f) list->decay = 0.0f;
  // The selected row's place within the view: row 12 with first row 10 is 2, so scrolling the list
  // changes it as well as moving the selection.
  int32_t row_offset = list->selected_row - list->first_row;
  if (row_offset != list->row_offset) {
    list->previous_row_offset = list->row_offset;
    list->row_offset = row_offset;
  }
  // The clock runs on through a change instead of restarting, so the previous offset is kept for
  // at most one period, not for a full one.
  list->row_clock += dt;
  if (list->row_clock >= LDL::change_period) {
    list->row_clock = 0;
    list->previous_row_offset = list->row_offset;
  }
  if (list->selected_column != list->column_offset) {
    list->previous_column_offset = list->column_offset;
    list->column_offset = list->selected_column;
    // Moving to another column starts the header tooltip's delay again.
    LDL::tooltip_clock = 0;
  }
  list->column_clock += dt;
  if (list->column_clock >= LDL::change_period) {
    list->column_clock = 0;
    list->previous_column_offset = list->column_offset;
  }
  // An empty list holds the clock at 0.
  LDL::tooltip_clock = list->row_count > 0 ? LDL::tooltip_clock + dt : 0.0f;
}

float VelkoMenu_GetListTooltipClock() { return LDL::tooltip_clock; }

// Nothing before 0.3 seconds, then a rise of 1.155 a second: 0.81 at one second, full from about
// 1.17. After 2 seconds it drops to 0 at once.
float VelkoMenu_ListTooltipOpacity(float clock) {
  if (clock < 0.3f || clock > 2.0f) return 0.0f;
  return std::min(1.0f, (clock - 0.3f) * 0.33f * 3.5f);
}

// The one place that turns any kind of cell into text for drawing. Kinds 8 and 10 to 14 call their
// binding here, so binding_row and binding_column must already name this cell.
void VelkoMenu_GetCellText(MENU_LIST* list, MENU_LIST_CELL* cell, char16_t* out, int32_t capacity) {
  out[0] = 0;
  if (!cell || !cell->column || capacity <= 0) return;
  KZSTRINGBUFFER pipe(out, capacity);
  uint32_t kind = cell->column->format & 15u;
  if (kind == 4 || kind == 5) {
    TEXT_VALUE text = VelkoMenu_FormatCellNumber(cell->column->format >> 4 & 15u,
                                                 kind == 4 ? cell->value.real : static_cast<float>(cell->value.integer));
    TEXT_VALUE::Write(&text, &pipe);
    TEXT_VALUE::Release(&text);
  } else if (kind == 8) {
    TEXT_VALUE text = VelkoMenu_CallBindingText(list, cell->column->value);
    TEXT_VALUE::Write(&text, &pipe);
    TEXT_VALUE::Release(&text);
  } else if (kind >= 10 && kind <= 14) {
    // The binding writes straight into the pipe, so there is no value to release.
    VelkoMenu_CallBindingExtra(list, cell->column->value, &pipe);
  } else {
    TEXT_VALUE::Write(&cell->text, &pipe);
  }
}

// Composes the text as the draw does, then wraps it in a value to share the list's text measure.
// The buffer must outlive the value, which is released before the return.
float VelkoMenu_MeasureComposedText(MENU_LIST* list, MENU_LIST_CELL* cell) {
  char16_t text[LDL::kTextCapacity];
  VelkoMenu_GetCellText(list, cell, text, LDL::kTextCapacity);
  TEXT_VALUE value;
  TEXT_VALUE::SetText(&value, text, -1);
  float width = VelkoMenu_MeasureListText(cell->font, &value);
  TEXT_VALUE::Release(&value);
  return width;
}

// The text operations from here to VelkoMenu_DrawCellComposed differ only in wrapping: the clipped
// and composed ones pass 1, the others 0.
void VelkoMenu_DrawCellBinding(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float w, float h) {
  LDL::DrawTextCell(list, cell, x, y, w, h, 0);
}
void VelkoMenu_DrawCellClipped(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float w, float h) {
  LDL::DrawTextCell(list, cell, x, y, w, h, 1);
}
void VelkoMenu_DrawCellNumber(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float w, float h) {
  LDL::DrawTextCell(list, cell, x, y, w, h, 0);
}
// Draws exactly as VelkoMenu_DrawCellNumber does; no fading is applied here.
void VelkoMenu_DrawCellNumberFaded(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float w, float h) {
  LDL::DrawTextCell(list, cell, x, y, w, h, 0);
}
void VelkoMenu_DrawCellText(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float w, float h) {
  LDL::DrawTextCell(list, cell, x, y, w, h, 0);
}
void VelkoMenu_DrawCellBoxed(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float w, float h) {
  LDL::DrawTextCell(list, cell, x, y, w, h, 0);
}
void VelkoMenu_DrawCellComposed(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float w, float h) {
  LDL::DrawTextCell(list, cell, x, y, w, h, 1);
}

void VelkoMenu_DrawCellIcon(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height) {
  // Values other than the two icons' draw nothing but keep the width.
  if (cell->value.integer != 0 && cell->value.integer != 1) return;
  uint32_t align = cell->column ? cell->column->format >> 8 & 15u : 0;
  // Centred in a width of 40, the 16-unit icon starts at x + 12; aligned right, at x + 24.
  float left = align == 2 ? x + width - LDL::kIconWidth : align == 3 ? x + width / 2 - LDL::kIconWidth / 2 : x;
  float top = y + (height - LDL::kIconWidth) / 2;
  LDL::Fill(cell->value.integer == 0 ? list->style->text_colour : list->style->marker_colour, left, top, LDL::kIconWidth,
          LDL::kIconWidth);
}

void VelkoMenu_DrawCellBar(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height) {
  // The clamp keeps the filled part within the cell: 51 fills a fifth of the width, and anything
  // from 255 up fills it all. From 127 the bar takes the marker colour.
  float value = std::clamp(cell->value.real, 0.0f, 255.0f);
  uint32_t colour = value >= 127.0f ? list->style->marker_colour : list->style->highlight_colour;
  float top = y + (height - 16.0f) / 2;
  LDL::Fill(list->style->row_colour, x, top, width, LDL::kBarHeight);
  LDL::Fill(colour, x, top, width * value / 255.0f, LDL::kBarHeight);
}

namespace list_draw_local {

constexpr float kCapWidth = 6.0f;
constexpr float kThumbShortestH = 25.0f;

// What to add to an x in the list's own units to get a screen x.
float OriginX(const MENU_LIST* list) { return list->screen_left - list->left; }

// The right and bottom edges are left out, so a point on the border of two touching cells hits
// only one. A null point is inside nothing.
bool Inside(const float* p, float x, float y, float w, float h) {
  return p && p[0] >= x && p[0] < x + w && p[1] >= y && p[1] < y + h;
}

// The first of the owner's pointer records the list listens to; false
// without one.
bool ListPointer(const MENU_LIST* list, float* out) {
  if (!list->owner) return false;
  for (int32_t i = 0; i < MENU_USER_SLOTS; ++i) {
    const MENU_POINTER_RECORD& p = list->owner->pointers[i];
    // A record with x below 0 counts as no pointer, and the next slot is tried.
    if (!VelkoMenu_TestListMark(list, i) || p.x < 0) continue;
    out[0] = p.x;
    out[1] = p.y;
    return true;
  }
  return false;
}

// Visible columns in drawing order: the frozen ones, then from the first
// scrolled one while they fit.
template <typename F>
void ForColumns(MENU_LIST* list, F f) {
  const MENU_LIST_STYLE* s = list->style;
  float x = OriginX(list) + list->inner_left;
  const float right = OriginX(list) + list->inner_right;
  for (int32_t v = 0; v < list->visible_columns; ++v) {
    // With one frozen column and first_column 3, this draws columns 0, 3, 4 and so on, closed up
    // without a hole.
    if (v >= list->frozen_count && v < list->first_column) continue;
    const float w = VelkoMenu_GetListColumnWidth(list, v);
    // Stops at the first column that does not fit, even if a narrower one follows, so the columns
    // drawn after the frozen ones stay consecutive.
    if (x + w > right) break;
    f(v, x, w);
    x += w + s->column_gap;
  }
}

// The column of the n-th visible column of a page that is not transposed.
const MENU_LIST_COLUMN* ColumnOf(MENU_LIST* list, int32_t n) {
  const MENU_LIST_PAGE* page = list->page ? *list->page : nullptr;
  if (!page || page->transposed || !page->columns || n < 0 || n >= list->visible_columns) return nullptr;
  return page->columns[VelkoMenu_GetVisibleColumnIndex(list, n)];
}

// A column's header text, written by its header binding into the shared
// menu text: laid out in units of 1 / 0.65 and drawn at 0.65, squeezed to
// the cell, placed by the column's alignment (0 left, 1 right, else
// centred).
constexpr float kHeaderScale = 0.65f;
void HeaderText(MENU_LIST* list, int32_t n, float x, float top, float width) {
  const MENU_LIST_COLUMN* column = ColumnOf(list, n);
  GAMETEXT* t = column && column->header ? GameText_GetMenuText() : nullptr;
  if (!t) return;
  const MENU_LIST_STYLE* s = list->style;
  t->ResetStyle();
  t->font_key = s->header_font;
  t->SelectFont();
  t->transform[0][0] = t->transform[1][1] = kHeaderScale;
  // Dividing by the scale cancels it at drawing: an edge meant for x 130 is laid out at 200 and
  // drawn back at 130.
  t->left = (x + s->header_margin_x) / kHeaderScale;
  t->right = (x + width - s->header_margin_x) / kHeaderScale;
  t->top = ViewY(top + s->header_margin_y) / kHeaderScale;
  t->bottom = ViewY(top + s->header_height) / kHeaderScale;
  t->colour = s->text_colour;
  const uint32_t align = column->format >> 8 & 15u;
  t->justification = align == 0 ? KZTEXT_JUSTIFY_LEFT : align == 1 ? KZTEXT_JUSTIFY_RIGHT : KZTEXT_JUSTIFY_CENTRE;
  t->wrap = 0;
  t->smallest_scale = 0.0f;  // any width squeezes in
  // A header belongs to no row, so row 0 is named with the column before the binding is called;
  // the column is put back to 0 afterwards.
  list->binding_row = 0;
  list->binding_column = VelkoMenu_GetVisibleColumnIndex(list, n);
  VelkoMenu_CallBindingExtra(list, column->header, t);
  list->binding_column = 0;
}

}  // namespace list_draw_local

// The position is the row's edge: this cap ends there, while the right one starts there.
void VelkoMenu_DrawListCapLeft(MENU_LIST* list, const float* position, const float* size) {
  if (list && position && size)
    LDL::Fill(list->style->header_colour, position[0] - size[0], position[1], size[0], size[1]);
}

void VelkoMenu_DrawListCapRight(MENU_LIST* list, const float* position, const float* size) {
  if (list && position && size) LDL::Fill(list->style->header_colour, position[0], position[1], size[0], size[1]);
}

void VelkoMenu_DrawListHeader(MENU_LIST* list, int32_t last_column, float left, float top, const float* pointer) {
  if (!list || !(list->flags & MENU_LIST_HEADER)) return;
  const MENU_LIST_STYLE* s = list->style;
  const float oy = list->screen_top;
  LDL::Fill(s->header_colour, left, top, list->inner_right - list->inner_left, s->header_height);
  // Without rows there is nothing to sort, so the header neither takes pointer hits nor shows the
  // sort marker.
  const bool sortable = list->row_count > 0;
  LDL::ForColumns(list, [&](int32_t v, float x, float w) {
    if (v > last_column) return;
    if (sortable && LDL::Inside(pointer, x, top, w, s->header_height)) {
      list->hover_column = v;
      list->hit_part = MENU_LIST_HIT_HEADER;
    }
    if ((list->flags & MENU_LIST_HEADER_TOOLTIP) && (list->flags & MENU_LIST_FOCUSED) && v == list->selected_column) {
      // The opacity becomes the alpha byte over the header colour's low 24 bits: 0.5 gives 127.
      // The fill comes before the header text, which stays on top.
      const float opacity = VelkoMenu_ListTooltipOpacity(LDL::tooltip_clock);
      if (opacity > 0.0f)
        LDL::Fill(static_cast<uint32_t>(opacity * 255.0f) << 24 | (s->header_colour & 0xFFFFFFu), x, oy + 28.35f, w,
                  s->header_height);
    }
    LDL::HeaderText(list, v, x, top, w);
    if ((list->flags & MENU_LIST_SORTED) && (list->flags & MENU_LIST_FOLLOW_COLUMNS) && sortable &&
        v == list->sort_column)
      LDL::Fill(s->marker_colour, x + w - LDL::kMarkerWidth, top + (list->sort_descending ? 14 : 4), LDL::kMarkerWidth,
                4);
  });
}

// Draws the track and its thumb on the side the style names. A point on the thumb itself asks for
// no scroll.
void VelkoMenu_DrawListScrollBarV(MENU_LIST* list, int32_t visible_rows, const float* pointer) {
  if (!list) return;
  const MENU_LIST_STYLE* s = list->style;
  const float ox = LDL::OriginX(list), top = list->screen_top + list->inner_top;
  const float track = list->inner_bottom - list->inner_top;
  const float bar_x =
      s->vertical_bar_side == 0 ? ox + list->inner_left - s->vertical_bar_width : ox + list->inner_right;
  float offset = 0, length = track;
  VelkoMenu_ListThumb(list->first_row, visible_rows, list->row_count, track, &offset, &length);
  LDL::Fill(s->row_colour, bar_x, top, s->vertical_bar_width, track);
  LDL::Fill(s->marker_colour, bar_x, top + offset, s->vertical_bar_width, length);
  // Within 10 units left and 15 right of the bar, inside the track: a
  // scroll towards the end the pointer is on.
  if (pointer && pointer[0] >= bar_x - 10.0f && pointer[0] <= bar_x + s->vertical_bar_width + 15.0f &&
      pointer[1] >= top && pointer[1] <= top + track) {
    if (pointer[1] < top + offset) {
      list->scroll_target = 0.0f;
      list->hit_part = MENU_LIST_HIT_VERTICAL_BAR;
    } else if (pointer[1] > top + offset + length) {
      list->scroll_target = 1.0f;
      list->hit_part = MENU_LIST_HIT_VERTICAL_BAR;
    }
  }
}

// Each column beyond the first shortens the thumb by an eighth, never below 25: four columns on a
// track of 200 give about 134.
float VelkoMenu_ListHorizontalThumb(int32_t columns, float track) {
  return std::max(LDL::kThumbShortestH, track * std::pow(0.875f, static_cast<float>(std::max(columns, 1) - 1)));
}

void VelkoMenu_DrawListScrollBarH(MENU_LIST* list, const float* pointer) {
  if (!list || list->visible_columns < 2) return;
  const MENU_LIST_STYLE* s = list->style;
  const float left = LDL::OriginX(list) + list->inner_left;
  const float track = list->inner_right - list->inner_left;
  const float y = list->screen_top + list->inner_bottom;
  const float h = s->horizontal_bar_height > 0 ? s->horizontal_bar_height : 8.0f;
  float total = 0, before = 0;
  // The thumb's place follows the widths before the selected column: with widths of 50, 100 and 50
  // and the third selected, 150 of 200 gives a share of 0.75.
  for (int32_t v = 0; v < list->visible_columns; ++v) {
    const float w = VelkoMenu_GetListColumnWidth(list, v);
    if (v < list->selected_column) before += w;
    total += w;
  }
  const float share = total > 0 ? before / total : 0.0f;
  // Limiting the thumb to the track keeps the clamp's lower bound from passing its upper one,
  // which std::clamp requires.
  const float thumb = std::min(track, VelkoMenu_ListHorizontalThumb(list->visible_columns, track));
  const float centre = std::clamp(left + share * track, left + thumb / 2, left + track - thumb / 2);
  LDL::Fill(s->row_colour, left, y, track, h);
  LDL::Fill(s->marker_colour, centre - thumb / 2, y, thumb, h);
  if (LDL::Inside(pointer, left, y, track, h) && track > 0) {
    // The target is the pointer's place along the track, negative left of the thumb and positive
    // right of it: 50 into a track of 200, left of the thumb, gives -0.25.
    const float at = (pointer[0] - left) / track;
    if (pointer[0] < centre - thumb / 2) {
      list->scroll_target = -at;
      list->hit_part = MENU_LIST_HIT_HORIZONTAL_BAR;
    } else if (pointer[0] > centre + thumb / 2) {
      list->scroll_target = at;
      list->hit_part = MENU_LIST_HIT_HORIZONTAL_BAR;
    }
  }
}

// Returns 1 on every path. With measure_only set no cell, bar or header is drawn, but the hover,
// hit and pointer fields below are still rewritten.
int32_t VelkoMenu_RenderList(MENU_LIST* list, int32_t measure_only) {
  if (!list || !list->style) return 1;
  const MENU_LIST_STYLE* s = list->style;
  const float ox = LDL::OriginX(list), oy = list->screen_top;
  float pointer[2] = {-1, -1};
  const bool pointed = LDL::ListPointer(list, pointer);
  const float* p = pointed ? pointer : nullptr;
  // Cleared on each pass, since the parts drawn below only set them on a hit.
  list->hover_row = list->hover_column = -1;
  list->hit_part = MENU_LIST_HIT_NONE;
  if (p && LDL::Inside(p, list->screen_left, list->screen_top, list->screen_right - list->screen_left,
                       list->screen_bottom - list->screen_top))
    list->pointer_word |= MENU_LIST_POINTER_OVER;
  else
    list->pointer_word &= ~MENU_LIST_POINTER_OVER;
  const bool caps = list->flags & MENU_LIST_END_CAPS;
  float y = oy + list->inner_top;
  int32_t last_column = -1;
  // The cells' texts name this list's values through the list parameters.
  if (!measure_only) GameText_BindSheetParameterList(list);
  // Stops at the last row even when rows_in_view reaches past it, so row_cells is not read beyond
  // row_count.
  for (int32_t r = list->first_row; r < list->first_row + list->rows_in_view && r < list->row_count; ++r) {
    const float h = VelkoMenu_GetListRowHeight(list, r);
    if (measure_only) {
      y += h + s->row_gap;
      continue;
    }
    // The selected row is highlighted only in lists that follow rows or both.
    const bool selected = r == list->selected_row && (list->flags & (MENU_LIST_FOLLOW_ROWS | MENU_LIST_FOLLOW_BOTH));
    LDL::Fill(selected ? s->highlight_colour : s->row_colour, ox + list->inner_left, y,
              list->inner_right - list->inner_left, h);
    float row_right = ox + list->inner_left;
    LDL::ForColumns(list, [&](int32_t v, float x, float w) {
      MENU_LIST_CELL* cell = &list->row_cells[r][VelkoMenu_GetVisibleColumnIndex(list, v)];
      // Set before the draw, because some kinds call their binding while drawing.
      list->binding_row = r;
      list->binding_column = VelkoMenu_GetVisibleColumnIndex(list, v);
      if (cell->draw) cell->draw(list, cell, x, y, VelkoMenu_ListCellDrawWidth(list, w), h);
      // Tested against the whole column width, not the narrower draw width, so the margins react
      // to the pointer too.
      if (LDL::Inside(p, x, y, w, h)) {
        list->hover_row = r;
        list->hover_column = v;
        list->hit_part = MENU_LIST_HIT_CELL;
      }
      last_column = std::max(last_column, v);
      row_right = x + w;
    });
    // The right cap sits at the end of the last column drawn, which may lie short of the row's
    // fill.
    if (caps) {
      const float at_left[2] = {ox + list->inner_left, y}, at_right[2] = {row_right, y}, size[2] = {LDL::kCapWidth, h};
      VelkoMenu_DrawListCapLeft(list, at_left, size);
      VelkoMenu_DrawListCapRight(list, at_right, size);
    }
    y += h + s->row_gap;
  }
  list->binding_row = list->binding_column = 0;
  if (measure_only) return 1;
  if ((list->flags & MENU_LIST_FOCUSED) && (list->flags & MENU_LIST_FOLLOW_ROWS) && list->vertical_bar)
    VelkoMenu_DrawListScrollBarV(list, list->rows_in_view, p);
  if ((list->flags & MENU_LIST_FOCUSED) && (list->flags & MENU_LIST_FOLLOW_COLUMNS) && list->horizontal_bar)
    VelkoMenu_DrawListScrollBarH(list, p);
  // When no cell was drawn, as in an empty list, the header still shows all its columns that fit.
  if (last_column < 0) last_column = list->visible_columns - 1;
  // Drawn after the rows and bars, so the header lies over them and its hit replaces theirs.
  VelkoMenu_DrawListHeader(list, last_column, ox + list->inner_left, oy + list->header_top, p);
  // The bars lie outside the list's rectangle.
  if (list->hit_part != MENU_LIST_HIT_NONE) list->pointer_word |= MENU_LIST_POINTER_OVER;
  return 1;
}

void VelkoMenu_DrawList(MENU_LIST* list) {
  if (!list || !(list->flags & MENU_LIST_SHOWN) || !list->style) return;
  VelkoMenu_RenderList(list, 0);
}

void VelkoMenu_DrawLists(MENU_PROCESS* process) {
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i) {
    MENU_LIST* list = VelkoMenu_GetList(process, i);
    if (!list || !(list->flags & MENU_LIST_SHOWN)) continue;
    // Timers advance before the draw, so the tooltip and offsets are current in this frame. A
    // hidden list is passed over, and its clocks stand still.
    VelkoMenu_UpdateListTimers(list, process->frame_seconds);
    VelkoMenu_DrawList(list);
  }
}
