// Cells of a menu list: each is bound to its column's kind, which fixes
// what it holds and the four operations measuring, drawing and sorting
// call on it.
#include <cmath>
#include <cstring>

#include "engine/font/text.h"
#include "engine/text/pipe.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/lists/cell_widths.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/text/game_text_draw.h"

namespace list_cells_local {

constexpr float kBarWidth = 128.0f;
constexpr int32_t kTextCapacity = MENU_CELL_COMPARE_TEXT;

// A list without a style gets 19 units a line, so the fixed heights below also work without one.
float Line(MENU_LIST* list) { return list->style ? list->style->line_height : 19.0f; }
float OneLine(MENU_LIST* list, MENU_LIST_CELL*) { return Line(list); }
float TwoLines(MENU_LIST* list, MENU_LIST_CELL*) { return 2 * Line(list); }
float ThreeLines(MENU_LIST* list, MENU_LIST_CELL*) { return 3 * Line(list); }
float FourLines(MENU_LIST* list, MENU_LIST_CELL*) { return 4 * Line(list); }
// The width of kinds 9 and 11 to 14, which ask no room of their column: their text is drawn
// wrapped in whatever width it has.
float Zero(MENU_LIST*, MENU_LIST_CELL*) { return 0.0f; }

// Ties by cell position: the later cell in memory sorts after.
// The sort direction is taken into account so that ties keep their order
// whichever way the list is sorted.
float ByPosition(const MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b) {
  // The pointer order means something only when both cells lie in one array.
  float order = a > b ? 1.0f : (a < b ? -1.0f : 0.0f);
  return list && list->sort_descending ? -order : order;
}

// Taking the array by reference ties the pipe's capacity to the buffer's real size.
void Render(const TEXT_VALUE* text, char16_t (&out)[kTextCapacity]) {
  out[0] = 0;
  KZSTRINGBUFFER pipe(out, kTextCapacity);
  TEXT_VALUE::Write(text, &pipe);
}

// Orders by raw 16-bit units, not by a language's rules: 'Z' (90) comes before 'a' (97), and a
// prefix before the longer text, since its ending zero is the smaller unit.
int32_t CompareUnits(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (!*a) return 0;
  }
}

}  // namespace list_cells_local

namespace LCL = list_cells_local;

namespace list_cells_local {

// Measures with the one shared menu text and overwrites its font and style, so a caller that had
// set it up for drawing must do so again. The count leaves out the ending zero; no units, or no
// menu text, measure 0.
float MeasureUnits(uint32_t font, const char16_t* buffer, int32_t count) {
  if (count == 0) return 0.0f;
  GAMETEXT* menu_text = GameText_GetMenuText();
  if (!menu_text) return 0.0f;
  menu_text->ResetStyle();
  menu_text->font_key = font;
  menu_text->SelectFont();
  char16_t scratch[KZTEXT_STRINGBUFFER::kCapacity];
  KZTEXT_STRINGBUFFER pipe(menu_text, scratch);
  int32_t white = 0;
  return pipe.MeasureSpan(buffer, count, &white);
}

int32_t Length(const char16_t* units) {
  int32_t count = 0;
  while (units[count]) ++count;
  return count;
}

}  // namespace list_cells_local

float VelkoMenu_MeasureListText(uint32_t font, const TEXT_VALUE* text) {
  char16_t buffer[LCL::kTextCapacity];
  LCL::Render(text, buffer);
  return LCL::MeasureUnits(font, buffer, LCL::Length(buffer));
}

float VelkoMenu_MeasureCellBindingText(MENU_LIST* list, MENU_LIST_CELL* cell) {
  if (!cell || !cell->column) return 0.0f;
  // Kind 8 keeps no text: its value binding is asked each time.
  if ((cell->column->format & 15u) == 8) {
    // The binding's value belongs to this call and is released after measuring; for the other
    // kinds the cell keeps its text, so nothing is released.
    TEXT_VALUE text = VelkoMenu_CallBindingText(list, cell->column->value);
    float width = VelkoMenu_MeasureListText(cell->font, &text);
    TEXT_VALUE::Release(&text);
    return width;
  }
  return VelkoMenu_MeasureListText(cell->font, &cell->text);
}

float VelkoMenu_MeasureCellIcon(MENU_LIST*, MENU_LIST_CELL*) { return VelkoMenu_ListIconWidth(); }

// The format from bit 12 up holds a fixed width. With 200 there and margins of 4 and 6 the bar is
// 190 wide. A column without a fixed width, or with margins wider than itself, gets 128.
float VelkoMenu_MeasureCellBar(MENU_LIST* list, MENU_LIST_CELL* cell) {
  if (!cell || !cell->column || cell->column->format < MENU_COLUMN_FIXED) return LCL::kBarWidth;
  float width = static_cast<float>(cell->column->format >> 12) - list->style->cell_margin_left -
                list->style->cell_margin_right;
  return width < 0.0f ? LCL::kBarWidth : width;
}

static float MeasureFormatted(MENU_LIST* list, MENU_LIST_CELL* cell) {
  if (!cell || !cell->column) return 0.0f;
  uint32_t kind = cell->column->format & 15u;
  float value = kind == 4 ? cell->value.real : static_cast<float>(cell->value.integer);
  TEXT_VALUE text = VelkoMenu_FormatCellNumber(cell->column->format >> 4 & 15u, value);
  float width = VelkoMenu_MeasureListText(cell->font, &text);
  TEXT_VALUE::Release(&text);
  // In a list with a header row, a kind 4 cell asks for at least two icon widths, 32 units.
  if (kind == 4 && list && (list->flags & MENU_LIST_HEADER)) width = std::max(width, 2 * VelkoMenu_ListIconWidth());
  return width;
}

void VelkoMenu_GetCellCompareText(const MENU_LIST_CELL* cell, char16_t* out) {
  out[0] = 0;
  KZSTRINGBUFFER pipe(out, LCL::kTextCapacity);
  TEXT_VALUE::Write(&cell->text, &pipe);
}

// Takes texts already rendered by VelkoMenu_GetCellCompareText, so a sort can render each cell
// once and compare it many times. Equal texts fall back to the cells' positions, so 0 comes back
// only for a cell against itself.
float VelkoMenu_CompareCellTexts(const MENU_LIST* list, const MENU_LIST_CELL* a, const char16_t* text_a,
                                 const MENU_LIST_CELL* b, const char16_t* text_b) {
  int32_t order = LCL::CompareUnits(text_a, text_b);
  return order ? static_cast<float>(order) : LCL::ByPosition(list, a, b);
}

float VelkoMenu_CompareCellText(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t) {
  char16_t ta[LCL::kTextCapacity], tb[LCL::kTextCapacity];
  LCL::Render(&a->text, ta);
  LCL::Render(&b->text, tb);
  return VelkoMenu_CompareCellTexts(list, a, ta, b, tb);
}

float VelkoMenu_CompareCellBindingText(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t,
                                       int32_t) {
  // Kind 8 cells hold no text; they are asked for it as they are compared.
  auto text_of = [&](const MENU_LIST_CELL* cell, char16_t (&out)[LCL::kTextCapacity]) {
    if (cell->column && (cell->column->format & 15u) == 8) {
      TEXT_VALUE text = VelkoMenu_CallBindingText(list, cell->column->value);
      LCL::Render(&text, out);
      TEXT_VALUE::Release(&text);
    } else {
      LCL::Render(&cell->text, out);
    }
  };
  char16_t ta[LCL::kTextCapacity], tb[LCL::kTextCapacity];
  text_of(a, ta);
  text_of(b, tb);
  int32_t order = LCL::CompareUnits(ta, tb);
  return order ? static_cast<float>(order) : LCL::ByPosition(list, a, b);
}

float VelkoMenu_CompareCellFloat(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t) {
  float d = a->value.real - b->value.real;
  return d != 0.0f ? d : LCL::ByPosition(list, a, b);
}

float VelkoMenu_CompareCellInt(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t) {
  // Subtracted in 64 bits because two 32-bit values can lie further apart than 32 bits hold:
  // 2,000,000,000 less -2,000,000,000 is 4,000,000,000. The float may round a large difference but
  // never turns a nonzero one into 0.
  int64_t d = static_cast<int64_t>(a->value.integer) - b->value.integer;
  return d != 0 ? static_cast<float>(d) : LCL::ByPosition(list, a, b);
}

// Has no tie-break: equal values give 0 and their order is left to the caller.
float VelkoMenu_CompareCellValue(MENU_LIST*, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t) {
  // Kind 6 holds integers, kind 7 floats.
  if (a->column && (a->column->format & 15u) == 7) return a->value.real - b->value.real;
  return static_cast<float>(static_cast<int64_t>(a->value.integer) - b->value.integer);
}

// The kinds using this keep no value in the cell, so the row index decides: the later row sorts
// after.
float VelkoMenu_CompareCellRows(MENU_LIST*, const MENU_LIST_CELL*, const MENU_LIST_CELL*, int32_t row_a,
                                int32_t row_b) {
  return row_b < row_a ? 1.0f : -1.0f;
}

// Sets the style's defaults, then lets the kind, the format's low four bits, choose the stored
// value and the operations that measuring, drawing and sorting call through the cell. The list
// must have a style. The cell keeps the column's address, so the column must outlive it.
void VelkoMenu_BindListCell(MENU_LIST* list, MENU_LIST_CELL* cell, int32_t row, int32_t column,
                            const MENU_LIST_COLUMN* d) {
  if (!list || !cell || !d) return;
  cell->column = d;
  cell->font = list->cell_font;
  cell->colour = list->style->text_colour;
  cell->colour2 = list->style->second_colour;
  // Bits 0 and 2 are cleared, the others kept, and bit 2 then follows the style: flags of 7 become
  // 2, or 6 when cell_flag is set.
  cell->flags = (cell->flags & ~1u & ~4u) | (list->style->cell_flag ? 4u : 0u);
  cell->word = 0;
  cell->object = 0;
  // Set before a binding is called: the call passes the list but no row or column, so these two
  // fields name the cell. They stay set on return.
  list->binding_row = row;
  list->binding_column = column;
  uint32_t kind = d->format & 15u;
  cell->measure_height = &LCL::OneLine;
  switch (kind) {
    case 0:
      cell->text = VelkoMenu_CallBindingText(list, d->value);
      cell->measure_width = &VelkoMenu_MeasureCellBindingText;
      cell->draw = &VelkoMenu_DrawCellBinding;
      cell->compare = &VelkoMenu_CompareCellText;
      break;
    // Kinds 1, 2 and 3 reserve two, three and four lines however short the text is.
    case 1:
    case 2:
    case 3:
      cell->text = VelkoMenu_CallBindingText(list, d->value);
      cell->measure_width = &VelkoMenu_MeasureCellBindingText;
      cell->measure_height = kind == 1 ? &LCL::TwoLines : kind == 2 ? &LCL::ThreeLines : &LCL::FourLines;
      cell->draw = &VelkoMenu_DrawCellClipped;
      cell->compare = &VelkoMenu_CompareCellBindingText;
      break;
    case 4:
      cell->value.real = VelkoMenu_CallBindingFloat(list, d->value);
      cell->measure_width = &MeasureFormatted;
      cell->draw = &VelkoMenu_DrawCellNumber;
      cell->compare = &VelkoMenu_CompareCellFloat;
      break;
    case 5:
      cell->value.integer = static_cast<int32_t>(VelkoMenu_CallBindingInt(list, d->value));
      cell->measure_width = &MeasureFormatted;
      cell->draw = &VelkoMenu_DrawCellNumberFaded;
      cell->compare = &VelkoMenu_CompareCellInt;
      break;
    case 6:
      cell->value.integer = static_cast<int32_t>(VelkoMenu_CallBindingInt(list, d->value));
      cell->measure_width = &VelkoMenu_MeasureCellIcon;
      cell->draw = &VelkoMenu_DrawCellIcon;
      cell->compare = &VelkoMenu_CompareCellValue;
      break;
    case 7:
      cell->value.real = VelkoMenu_CallBindingFloat(list, d->value);
      cell->measure_width = &VelkoMenu_MeasureCellBar;
      cell->draw = &VelkoMenu_DrawCellBar;
      cell->compare = &VelkoMenu_CompareCellValue;
      break;
    // Kind 8 stores nothing; measuring, drawing and comparing each call the binding again, so a
    // changed text shows without binding the cell anew.
    case 8:
      cell->measure_width = &VelkoMenu_MeasureCellBindingText;
      cell->draw = &VelkoMenu_DrawCellText;
      cell->compare = &VelkoMenu_CompareCellBindingText;
      break;
    // Kind 9 asks for no width and takes its height from the wrapped text instead, so the height
    // depends on the column's final width.
    case 9:
      cell->text = VelkoMenu_CallBindingText(list, d->value);
      cell->measure_width = &LCL::Zero;
      cell->measure_height = &VelkoMenu_MeasureWrappedCell;
      cell->draw = &VelkoMenu_DrawCellClipped;
      cell->compare = &VelkoMenu_CompareCellBindingText;
      break;
    // Kinds 10 to 14 compose their text into a pipe when it is needed and keep none, hence the
    // compare by row.
    case 10:
      cell->measure_width = &VelkoMenu_MeasureComposedText;
      cell->draw = &VelkoMenu_DrawCellBoxed;
      cell->compare = &VelkoMenu_CompareCellRows;
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      cell->measure_width = &LCL::Zero;
      // Kinds 11 to 13 have fixed heights of two to four lines; 14 measures what the binding
      // composes.
      cell->measure_height = kind == 11 ? &LCL::TwoLines : kind == 12 ? &LCL::ThreeLines : kind == 13 ? &LCL::FourLines
                                                                                                    : &VelkoMenu_MeasureComposedCell;
      cell->draw = &VelkoMenu_DrawCellComposed;
      cell->compare = &VelkoMenu_CompareCellRows;
      break;
    // A null height means one line; a null width measures 0 in MENU_CELL_WIDTHS and a null draw is
    // passed over by VelkoMenu_RenderList.
    default:  // 15: the column's own operations
      cell->text = VelkoMenu_CallBindingText(list, d->value);
      cell->measure_width = d->width;
      cell->measure_height = d->height ? d->height : &LCL::OneLine;
      cell->draw = d->draw;
      cell->compare = d->compare;
      break;
  }
  // A column's own compare replaces the kind's, whichever kind it is.
  if (d->compare) cell->compare = d->compare;
}

// The caller releases the result. The format comes from four bits of the column's format word, so
// values up to 15 can arrive; those without a case get the default text. Conversions to integer
// cut toward zero: in case 1, 0.756 becomes 75.6 and prints 75.
TEXT_VALUE VelkoMenu_FormatCellNumber(uint32_t number_format, float value) {
  TEXT_VALUE out;
  // A localized format with up to four integer arguments, or one float.
  auto with_ints = [&](uint32_t id, const int32_t* numbers, int32_t count) {
    TEXT_VALUE format;
    TEXT_VALUE::SetLocalized(&format, id | 1u);
    // The entries hold the numbers' addresses, so the numbers must live until FromText returns,
    // and count must not pass 4.
    TEXT_BUILD_ARGUMENT entries[4];
    for (int32_t i = 0; i < count; ++i) entries[i] = {&numbers[i], TextValue_ArgInt};
    TEXT_ARG_LIST list{0, count, entries};
    TEXT_VALUE::FromText(&out, &format, &list);
  };
  auto with_int = [&](uint32_t id, int32_t n) { with_ints(id, &n, 1); };
  auto with_float = [&](uint32_t id, float f) {
    TEXT_VALUE format;
    TEXT_VALUE::SetLocalized(&format, id | 1u);
    TEXT_ARGS<1> args{{{&f, TextValue_ArgFloat}}};
    TEXT_VALUE::FromText(&out, &format, args.get());
  };
  switch (number_format) {
    case 0: with_int(0x103CDAF3, static_cast<int32_t>(value)); break;
    case 1: with_int(0xFA9E8D71, static_cast<int32_t>(value * 100.0f)); break;
    case 2: with_float(0x70471043, value * 100.0f); break;
    case 3:
      // Both sides print 50 less the value's size, each through its own text: 10 gives 40 in the
      // first, -10 gives 40 in the second. Zero takes the second, with 50.
      if (value > 0)
        with_int(0x47AD2BE1, 50 - static_cast<int32_t>(value));
      else
        with_int(0x4051D6EF, static_cast<int32_t>(value) + 50);
      break;
    case 4:
    case 6: with_float(0x70471043, value); break;
    case 7: with_float(0x3CF43AEB, value); break;
    case 5: {
      // Half a thousandth is added before the cut, which rounds to the nearest thousandth: 0.3
      // becomes 300.5, then 300, with digits 3, 0 and 0.
      int32_t a = static_cast<int32_t>((value + 0.0005f) * 1000.0f);
      int32_t digits[3] = {a / 100 % 10, a / 10 % 10, a % 10};
      // Digits of a negative number would carry signs, so it takes the default text. A value such
      // as -0.001 still cuts to 0 and prints as three zeros.
      if (a < 0) {
        TEXT_VALUE::SetLocalized(&out, 0x13DB3C55);
        break;
      }
      if (a < 1000) {
        with_ints(0x79E9FEF9, digits, 3);
      } else {
        // 1.25 gives 1250 and so the numbers 1, 2, 5 and 0.
        const int32_t numbers[4] = {a / 1000, digits[0], digits[1], digits[2]};
        with_ints(0xBECB9D37, numbers, 4);
      }
      break;
    }
    case 8: {
      int32_t whole = static_cast<int32_t>(value);
      float fraction = value - static_cast<float>(whole);
      // Both texts get just the whole part, and the fraction only chooses between them: 6.5 prints
      // 6 through the first, 6.1 prints 6 through the text of case 0.
      if (fraction >= 0.25f) {
        with_int(0x41E414B3, whole);
      } else {
        with_int(0x103CDAF3, whole);
      }
      break;
    }
    default: TEXT_VALUE::SetLocalized(&out, 0x13DB3C55); break;
  }
  return out;
}

MENU_CELL_WIDTHS::MENU_CELL_WIDTHS() = default;
MENU_CELL_WIDTHS::~MENU_CELL_WIDTHS() = default;

// The cell's width operation, compared by address, decides whether a result can be remembered;
// other operations are called straight through at each measure.
float MENU_CELL_WIDTHS::Measure(MENU_LIST* list, MENU_LIST_CELL* cell) {
  if (!cell->measure_width) return 0.0f;
  // Kind 8 asks its binding at every measure; other texts are kept in the cell.
  if (cell->measure_width == &VelkoMenu_MeasureCellBindingText && cell->column && (cell->column->format & 15u) != 8)
    return Text(cell);
  if (cell->measure_width == &MeasureFormatted && cell->column) return Number(list, cell);
  return cell->measure_width(list, cell);
}

// Looks the rendered units up in an open-addressing table. A repeat saves the measuring, not the
// rendering, since the units are the key.
float MENU_CELL_WIDTHS::Text(MENU_LIST_CELL* cell) {
  char16_t buffer[LCL::kTextCapacity];
  LCL::Render(&cell->text, buffer);
  const int32_t count = LCL::Length(buffer);
  if (count == 0) return 0.0f;
  // An FNV-1a hash over whole 16-bit units, seeded with the font. It only picks the starting slot
  // and rejects quickly; font, length and units are still compared, so a collision cannot return
  // another text's width.
  uint32_t hash = 2166136261u ^ cell->font;
  for (int32_t i = 0; i < count; ++i) hash = (hash ^ buffer[i]) * 16777619u;
  // Made at first use, so a pass without texts allocates nothing. The entries start zeroed, which
  // marks them free; the units do not, and are read only where an entry points.
  if (!texts_) {
    texts_ = std::make_unique<TEXT_ENTRY[]>(kTextSlots);
    units_ = std::make_unique_for_overwrite<char16_t[]>(kUnits);
  }
  uint32_t slot = hash & (kTextSlots - 1);
  for (;; slot = (slot + 1) & (kTextSlots - 1)) {
    const TEXT_ENTRY& e = texts_[slot];
    // Length 0 marks a free slot, and empty texts have returned above, so a filled slot cannot
    // look free. At most half the slots fill, so the probe always ends.
    if (e.length == 0) break;
    if (e.hash == hash && e.font == cell->font && e.length == static_cast<uint32_t>(count) &&
        std::memcmp(&units_[e.offset], buffer, sizeof(char16_t) * count) == 0)
      return e.width;
  }
  const float width = LCL::MeasureUnits(cell->font, buffer, count);
  // Half full, or out of room for the units: later texts are measured as they come.
  if (text_count_ < kTextSlots / 2 && units_used_ + static_cast<uint32_t>(count) <= kUnits) {
    std::memcpy(&units_[units_used_], buffer, sizeof(char16_t) * count);
    texts_[slot] = {hash, cell->font, units_used_, static_cast<uint32_t>(count), width};
    units_used_ += static_cast<uint32_t>(count);
    ++text_count_;
  }
  return width;
}

// Keyed by the raw number, so a repeat skips the formatting too. The header flag is part of the
// key because MeasureFormatted widens kind 4 cells by it.
float MENU_CELL_WIDTHS::Number(MENU_LIST* list, MENU_LIST_CELL* cell) {
  const uint32_t format = cell->column->format;
  uint32_t bits;
  // The float's bits are compared, not its value: 0.0 and -0.0 get separate entries, and a NaN
  // finds its own again.
  if ((format & 15u) == 4) std::memcpy(&bits, &cell->value.real, 4);
  else bits = static_cast<uint32_t>(cell->value.integer);
  const uint32_t header = list && (list->flags & MENU_LIST_HEADER) ? 1u : 0u;
  if (!numbers_) numbers_ = std::make_unique<NUMBER_ENTRY[]>(kNumberSlots);
  uint32_t hash = 2166136261u;
  for (uint32_t w : {format, bits, cell->font, header}) hash = (hash ^ w) * 16777619u;
  uint32_t slot = hash & (kNumberSlots - 1);
  for (;; slot = (slot + 1) & (kNumberSlots - 1)) {
    const NUMBER_ENTRY& e = numbers_[slot];
    if (!e.used) break;
    if (e.format == format && e.bits == bits && e.font == cell->font && e.header == header) return e.width;
  }
  const float width = MeasureFormatted(list, cell);
  // At most 512 of the 1,024 slots fill, which keeps free slots for the probe above to stop at;
  // further numbers are measured each time.
  if (number_count_ < kNumberSlots / 2) {
    numbers_[slot] = {format, bits, cell->font, header, width, 1};
    ++number_count_;
  }
  return width;
}
