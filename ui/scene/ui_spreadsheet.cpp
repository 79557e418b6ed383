/*
 * Builds, lays out, steers and draws table elements from records lent by a shared pool. Building
 * turns the page and column elements with their settings into linked records and binds one
 * interface object, which supplies row data, sizes and cell drawing. Events and pointer input
 * change the selection, scroll targets or sort order. An update sorts, measures and scrolls in
 * that order when the sheet is dirty, and drawing reads the rectangles left by the last
 * measurement. A small white texture for soft-edged rectangles is also kept here.
 */
#include "ui/scene/ui_spreadsheet.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/memory/heap.h"
#include "render/resource/mesh_state.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_runtime.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_primitives.h"

namespace ui_spreadsheet_local {

// Sheet settings keys.
constexpr uint32_t kPositionX = 0x95F194B8u, kOffsetX = 0x17FF3730u;
// The position, offset, width and height keys hold the same hashes as the KZUI_ATTR_ constants for
// X, Y, Z, the offsets and the text size, so a changed hash has to change in both places.
constexpr uint32_t kPositionY = 0xE2F6A42Eu, kOffsetY = 0x60F807A6u;
constexpr uint32_t kPositionZ = 0x7BFFF594u, kOffsetZ = 0xF9F1561Cu;
constexpr uint32_t kWidth = 0x4DDB6A2Bu, kHeight = 0xF2E1E039u;
constexpr uint32_t kHorizontalAlign = 0x664570E0u, kVerticalAlign = 0x60861BE3u;
constexpr uint32_t kInterfaceId = 0x3C02D1CCu;
// Page keys.
constexpr uint32_t kPageHeaders = 0xDE94E2A1u, kPageRowSelect = 0x4D62008Du, kPageColumnSelect = 0x8B1BD6F7u;
constexpr uint32_t kPageCellSelect = 0x88C40F8Du, kPageKept = 0xB50DD1C5u, kPageSortable = 0xD6013EDFu;
constexpr uint32_t kVerticalMode = 0xAF1D40C9u, kHorizontalMode = 0xEF5F7D8Bu;
constexpr uint32_t kModeNever = 0xDBE48D14u, kModeAlways = 0xA108392Du;
constexpr uint32_t kPageTitle = 0xEAF7576Fu, kFrozenRows = 0x0B364746u, kFrozenColumns = 0x7A5B34D9u;
constexpr uint32_t kDataKind = 0xDC7D620Eu, kDataParameter = 0xED6CD1B0u, kSortColumn = 0x0F1C5A76u;
// Column keys.
constexpr uint32_t kColumnShown = 0xB50DD1C5u, kColumnSortable = 0x873783B1u, kColumnDescending = 0x47E134FAu;
// The order matters: entry i is stored in the i-th hash field of a column, counted from
// title_hash.
constexpr uint32_t kColumnHashes[5] = {0x35C9FE82u, 0x9848EA31u, 0xA1040B1Du, 0xDC7D620Eu, 0x4A64B31Eu};
constexpr uint32_t kColumnAlignment = 0x95411E54u, kColumnStyle = 0xFA154013u;

// Borrowed, not owned. While it is null no sheet can be built.
UI_SPREADSHEET_POOL* pool = nullptr;

float F(UI_VALUE* v) { return UI_VALUE::ToFloat(v, nullptr); }
int32_t I(UI_VALUE* v) { return UI_VALUE::ToInt(v, nullptr); }
uint32_t Hs(UI_VALUE* v) { return UI_VALUE::ToHash(v, nullptr); }

// Any nonzero value sets the bit, so settings need not be exactly 1.
void SetBit(uint32_t* flags, uint32_t bit, int32_t on) { *flags = on ? (*flags | bit) : (*flags & ~bit); }

// Gives 0 for a bar that is never shown, 2 for one that is always shown and 1 for any other hash.
// With 1, VelkoMenu_MeasureSpreadsheet decides from the content size.
int32_t BarMode(uint32_t h) { return h == kModeNever ? 0 : h == kModeAlways ? 2 : 1; }

}  // namespace ui_spreadsheet_local

// The three element-data iterators: each fills one record and never stops
// the walk.
class KZUIELEMENT_SHEETDATA_ITERATOR final : public KZUI_EVENTCOMMAND_ITERATOR_CALLBACK {
 public:
  explicit KZUIELEMENT_SHEETDATA_ITERATOR(UI_SPREADSHEET_SETTINGS* head) : head_(head) {}
  int Visit(uint32_t opcode, uint32_t count, UI_VALUE* v) override {
    namespace L = ui_spreadsheet_local;
    // Both a key and a value are read below, so a command with fewer than two values is passed
    // over.
    if (opcode != UICMD_SET_VALUE || count < 2) return 1;
    switch (L::Hs(&v[0])) {
      // Position and offset are added into a head that starts at zero, so their order does not
      // matter: a position of 100 and an offset of 20 give 120. A repeated key adds again, while
      // the other settings keep the last value.
      case L::kPositionX: case L::kOffsetX: head_->x += L::F(&v[1]); break;
      case L::kPositionY: case L::kOffsetY: head_->y += L::F(&v[1]); break;
      case L::kPositionZ: case L::kOffsetZ: head_->z += L::F(&v[1]); break;
      case L::kWidth: head_->width = L::F(&v[1]); break;
      case L::kHeight: head_->height = L::F(&v[1]); break;
      case L::kHorizontalAlign: head_->horizontal_alignment = L::I(&v[1]); break;
      case L::kVerticalAlign: head_->vertical_alignment = L::I(&v[1]); break;
      case L::kInterfaceId: head_->interface_id = L::Hs(&v[1]); break;
      default: break;
    }
    return 1;
  }

 private:
  UI_SPREADSHEET_SETTINGS* head_;
};

// Writes over the values of DefaultPage: a key that is absent leaves its default, and a repeated
// key keeps the last value.
class KZUIELEMENT_PAGEDATA_ITERATOR final : public KZUI_EVENTCOMMAND_ITERATOR_CALLBACK {
 public:
  explicit KZUIELEMENT_PAGEDATA_ITERATOR(UI_SPREADSHEET_PAGE* page) : page_(page) {}
  int Visit(uint32_t opcode, uint32_t count, UI_VALUE* v) override {
    namespace L = ui_spreadsheet_local;
    if (opcode != UICMD_SET_VALUE || count < 2) return 1;
    switch (L::Hs(&v[0])) {
      case L::kPageHeaders: L::SetBit(&page_->flags, SHEET_PAGE_HEADERS, L::I(&v[1])); break;
      case L::kPageRowSelect: L::SetBit(&page_->flags, SHEET_PAGE_ROW_SELECT, L::I(&v[1])); break;
      case L::kPageColumnSelect: L::SetBit(&page_->flags, SHEET_PAGE_COLUMN_SELECT, L::I(&v[1])); break;
      case L::kPageCellSelect: L::SetBit(&page_->flags, SHEET_PAGE_CELL_SELECT, L::I(&v[1])); break;
      case L::kPageKept: L::SetBit(&page_->flags, SHEET_PAGE_KEPT, L::I(&v[1])); break;
      case L::kPageSortable: L::SetBit(&page_->flags, SHEET_PAGE_SORTABLE, L::I(&v[1])); break;
      case L::kVerticalMode: page_->vertical_bar_mode = L::BarMode(L::Hs(&v[1])); break;
      case L::kHorizontalMode: page_->horizontal_bar_mode = L::BarMode(L::Hs(&v[1])); break;
      case L::kPageTitle: page_->title_hash = L::Hs(&v[1]); break;
      // Frozen counts are in shown rows and columns, not in data indices: layout compares them
      // with a counter that skips hidden ones.
      case L::kFrozenRows: page_->frozen_rows = L::I(&v[1]); break;
      case L::kFrozenColumns: page_->frozen_columns = L::I(&v[1]); break;
      case L::kDataKind: page_->data_kind = L::Hs(&v[1]); break;
      case L::kDataParameter: page_->data_parameter = L::Hs(&v[1]); break;
      case L::kSortColumn: page_->sort_column = L::I(&v[1]); break;
      default: break;
    }
    return 1;
  }

 private:
  UI_SPREADSHEET_PAGE* page_;
};

// Works over the values of DefaultColumn in the same way, with the hash fields handled by table
// and the other settings by the switch.
class KZUIELEMENT_COLUMNDATA_ITERATOR final : public KZUI_EVENTCOMMAND_ITERATOR_CALLBACK {
 public:
  explicit KZUIELEMENT_COLUMNDATA_ITERATOR(UI_SPREADSHEET_COLUMN* column) : column_(column) {}
  int Visit(uint32_t opcode, uint32_t count, UI_VALUE* v) override {
    namespace L = ui_spreadsheet_local;
    if (opcode != UICMD_SET_VALUE || count < 2) return 1;
    const uint32_t key = L::Hs(&v[0]);
    // The five hash fields are written as an array that starts at title_hash, so they must stay
    // adjacent and in the order of kColumnHashes.
    uint32_t* hashes = &column_->title_hash;
    for (int32_t i = 0; i < 5; ++i)
      if (key == L::kColumnHashes[i]) hashes[i] = L::Hs(&v[1]);
    switch (key) {
      case L::kColumnShown: L::SetBit(&column_->flags, SHEET_COLUMN_SHOWN, L::I(&v[1])); break;
      case L::kColumnSortable: L::SetBit(&column_->flags, SHEET_COLUMN_SORTABLE, L::I(&v[1])); break;
      case L::kColumnDescending: L::SetBit(&column_->flags, SHEET_COLUMN_DESCENDING_FIRST, L::I(&v[1])); break;
      case L::kWidth: column_->base_width = L::F(&v[1]); break;
      case L::kColumnAlignment: column_->alignment = L::I(&v[1]); break;
      case L::kColumnStyle: column_->style_hash = L::Hs(&v[1]); break;
      default: break;
    }
    return 1;
  }

 private:
  UI_SPREADSHEET_COLUMN* column_;
};

namespace ui_spreadsheet_local {

// Starting values of a page record taken from the pool, whose memory still holds what its last
// user left. Bars start in the mode that depends on the content size.
UI_SPREADSHEET_PAGE DefaultPage() {
  UI_SPREADSHEET_PAGE p;
  std::memset(&p, 0, sizeof p);
  p.flags = 0xAFu;
  p.vertical_bar_mode = p.horizontal_bar_mode = 1;
  p.applied_descending = 1;
  // Marks that no sort has been applied yet; VelkoMenu_SortSpreadsheetRows compares it with the
  // wanted column.
  p.applied_sort_column = SHEET_NONE;
  return p;
}

// A column without settings is 100 wide. The current width stays 0 until the sheet is measured,
// which copies the base width into it.
UI_SPREADSHEET_COLUMN DefaultColumn() {
  UI_SPREADSHEET_COLUMN c;
  std::memset(&c, 0, sizeof c);
  c.flags = 7u;
  c.base_width = 100.0f;
  c.alignment = 2;
  return c;
}

// Counts direct children only. The build sizes its arrays with this count and then walks the same
// children, so both must test the same kind.
int32_t CountKind(KZUIELEMENT* e, uint32_t kind) {
  int32_t n = 0;
  for (KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling()) n += c->kind == kind;
  return n;
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
float Round(float v) { return v < 0.0f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

// Takes null as hidden, so the result of Column() can be passed in directly.
int32_t Shown(const UI_SPREADSHEET_COLUMN* c) { return c && (c->flags & SHEET_COLUMN_SHOWN) ? 1 : 0; }

// Null when the sheet is null, has no pages or has a page index out of range. The functions that
// work on a page use this as their entry test.
UI_SPREADSHEET_PAGE* Current(const UI_SPREADSHEET_STATE* s) {
  if (!s || s->head.page_count <= 0 || s->current_page < 0 || s->current_page >= s->head.page_count) return nullptr;
  return s->Page(s->current_page);
}

// Does not test the sheet; callers come here after Current() or a test of their own. A finished
// build always has an interface, since it gives up without one.
KZUISPREADSHEET_INTERFACE* Iface(const UI_SPREADSHEET_STATE* s) { return s->head.interface_object; }

// Takes a row index, not a position, so positions go through RowAt first. A row spanning 2 units
// of 24 is 48 high.
float RowHeight(UI_SPREADSHEET_STATE* s, int32_t row) {
  KZUISPREADSHEET_INTERFACE* i = Iface(s);
  return static_cast<float>(i->GetRowSpan(row)) * i->GetRowHeight();
}

// Rounded current width of a column (0 when hidden).
float ColumnWidth(const UI_SPREADSHEET_PAGE* p, int32_t c) {
  const UI_SPREADSHEET_COLUMN* col = p->Column(c);
  return Shown(col) ? Round(col->width) : 0.0f;
}

float Clamp(float v, float lo, float hi) { return v > hi ? hi : (v < lo ? lo : v); }

// Intersects two rectangles given as x, y, width, height. {10, 0, 50, 20} within {30, 0, 100, 20}
// gives {30, 0, 30, 20}; without overlap the width or height comes out as 0, never negative.
void Clip(const float r[4], const float bounds[4], float out[4]) {
  const float x0 = std::fmax(r[0], bounds[0]), y0 = std::fmax(r[1], bounds[1]);
  const float x1 = std::fmin(r[0] + r[2], bounds[0] + bounds[2]), y1 = std::fmin(r[1] + r[3], bounds[1] + bounds[3]);
  out[0] = x0;
  out[1] = y0;
  out[2] = std::fmax(x1 - x0, 0.0f);
  out[3] = std::fmax(y1 - y0, 0.0f);
}

// Returns a sheet's records from the inside out: index arrays, columns, column arrays, pages, the
// page array, the interface and last the state. The state must come last because the lists are
// reached through it.
void FreeRecords(UI_SPREADSHEET_POOL* pl, UI_SPREADSHEET_STATE* s) {
  uint32_t* pages = static_cast<uint32_t*>(Window_FromOffset(s->head.pages));
  for (int32_t i = 0; pages && i < s->head.page_count; ++i) {
    auto* p = static_cast<UI_SPREADSHEET_PAGE*>(Window_FromOffset(pages[i]));
    if (!p) continue;
    // The index array goes back through the interface that allocated it, so this has to happen
    // before the interface is returned below.
    if (p->order && s->head.interface_object) s->head.interface_object->FreeIndexArray(p->order);
    p->order = nullptr;
    p->order_count = 0;
    uint32_t* columns = static_cast<uint32_t*>(Window_FromOffset(p->columns));
    for (int32_t c = 0; columns && c < p->column_count; ++c)
      if (void* col = Window_FromOffset(columns[c])) VelkoMenu_PoolReturn(pl, UI_POOL_COLUMN, col);
    if (columns) VelkoMenu_PoolFreeArray(pl, columns, p->column_count);
    VelkoMenu_PoolReturn(pl, UI_POOL_PAGE, p);
  }
  if (pages) VelkoMenu_PoolFreeArray(pl, pages, s->head.page_count);
  s->head.pages = 0;
  s->head.page_count = 0;
  if (s->head.interface_object) {
    // Unbinds the interface from the sheet, so that its Page() no longer reaches a state that is
    // back in the pool.
    s->head.interface_object->element = nullptr;
    VelkoMenu_PoolReturn(pl, UI_POOL_INTERFACE, s->head.interface_object);
  }
  s->head.interface_object = nullptr;
  VelkoMenu_PoolReturn(pl, UI_POOL_STATE, s);
}

}  // namespace ui_spreadsheet_local
namespace USL = ui_spreadsheet_local;

// ------------------------------------------------------------------ records

UI_SPREADSHEET_COLUMN* UI_SPREADSHEET_PAGE::Column(int32_t i) const {
  // The array holds 32-bit window offsets rather than pointers, and each is turned back into a
  // pointer when read. An index out of range gives null, which callers use in place of a range
  // test.
  const uint32_t* a = static_cast<const uint32_t*>(Window_FromOffset(columns));
  return a && i >= 0 && i < column_count ? static_cast<UI_SPREADSHEET_COLUMN*>(Window_FromOffset(a[i])) : nullptr;
}

// Maps a position in the displayed order to a data row. With order {2, 0, 1}, position 0 is row 2.
// A page that is not sortable, has no order array or is asked past its end returns the position
// itself.
int32_t UI_SPREADSHEET_PAGE::RowAt(int32_t position) const {
  if ((flags & SHEET_PAGE_SORTABLE) && order && position >= 0 && position < order_count) return order[position];
  return position;
}

UI_SPREADSHEET_PAGE* UI_SPREADSHEET_STATE::Page(int32_t i) const {
  const uint32_t* a = static_cast<const uint32_t*>(Window_FromOffset(head.pages));
  return a && i >= 0 && i < head.page_count ? static_cast<UI_SPREADSHEET_PAGE*>(Window_FromOffset(a[i])) : nullptr;
}

// ---------------------------------------------------------------- interface

UI_SPREADSHEET_PAGE* KZUISPREADSHEET_INTERFACE::Page() const { return USL::Current(element); }

// Counts the rows of the current page only, and gives 0 when the interface is unbound or the page
// has no row source. The member named element holds the sheet state, which the build sets.
int32_t KZUISPREADSHEET_INTERFACE::GetRowCount() {
  UI_SPREADSHEET_PAGE* p = Page();
  return p && p->row_source ? p->row_source->RowCount() : 0;
}

// Memory from here must be given back through FreeIndexArray. A count of 0 or less gives null,
// which the sort code takes as no order.
int32_t* KZUISPREADSHEET_INTERFACE::AllocIndexArray(int32_t count) {
  if (count <= 0) return nullptr;
  return static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<size_t>(count)));
}

void KZUISPREADSHEET_INTERFACE::FreeIndexArray(int32_t* array) { std::free(array); }

// Ignores the column and the direction and writes the identity order 0, 1, 2 and so on. The array
// must have room for GetRowCount() entries.
void KZUISPREADSHEET_INTERFACE::SortRows(int32_t, int32_t, int32_t* index) {
  const int32_t n = GetRowCount();
  for (int32_t i = 0; index && i < n; ++i) index[i] = i;
}

void KZUISPREADSHEET_INTERFACE::SetViewRect(const float rect[4]) { std::memcpy(view, rect, sizeof view); }

// Jumps straight to the target and ignores the elapsed time and the last argument.
void KZUISPREADSHEET_INTERFACE::UpdateScroll(float* shown_x, float target_x, float target_y, float* shown_y, float,
                                             int32_t) {
  *shown_x = target_x;
  *shown_y = target_y;
}

void KZUISPREADSHEET_INTERFACE::DrawCellBackground(int32_t, int32_t, int32_t, int32_t, const float rect[4],
                                                   const float[4]) {
  VelkoMenu_DrawSolidQuad(rect, 0x80000080u);
}

// Draws the track first and the thumb over it, with the thumb's place and length taken along y.
// The hit test uses the same VelkoMenu_SheetThumb, so both agree on where the thumb lies.
void KZUISPREADSHEET_INTERFACE::DrawVerticalBar(const float r[4], float total, float offset, float visible) {
  VelkoMenu_DrawSolidQuad(r, 0xFF404040u);
  float start, length;
  VelkoMenu_SheetThumb(r[1], r[3], total, offset, visible, &start, &length);
  const float thumb[4] = {r[0], start, r[2], length};
  VelkoMenu_DrawSolidQuad(thumb, 0xFFC0C0C0u);
}

void KZUISPREADSHEET_INTERFACE::DrawHorizontalBar(const float r[4], float total, float offset, float visible) {
  VelkoMenu_DrawSolidQuad(r, 0xFF404040u);
  float start, length;
  VelkoMenu_SheetThumb(r[0], r[2], total, offset, visible, &start, &length);
  const float thumb[4] = {start, r[1], length, r[3]};
  VelkoMenu_DrawSolidQuad(thumb, 0xFFC0C0C0u);
}

namespace ui_spreadsheet_local {
// Divides a bar by a point p: 4 is the first 10 units, 3 the rest before the thumb, 2 the thumb, 1
// the part after it and 0 the last 10 units. For a bar from 100 to 300 with its thumb at 175 to
// 225, 105 gives 4, 150 gives 3, 200 gives 2, 250 gives 1 and 295 gives 0. The thumb wins where it
// covers an end zone.
int32_t Zone(float s, float L, float p, float total, float position, float visible) {
  float c, t;
  VelkoMenu_SheetThumb(s, L, total, position, visible, &c, &t);
  if (p < c) return p < s + 10.0f ? 4 : 3;
  if (p > c + t) return p > s + L - 10.0f ? 0 : 1;
  return 2;
}
}  // namespace ui_spreadsheet_local

int32_t KZUISPREADSHEET_INTERFACE::HitTestVerticalBar(const float r[4], float y, float total, float offset,
                                                      float visible) {
  return USL::Zone(r[1], r[3], y, total, offset, visible);
}

int32_t KZUISPREADSHEET_INTERFACE::HitTestHorizontalBar(const float r[4], float x, float total, float offset,
                                                        float visible) {
  return USL::Zone(r[0], r[2], x, total, offset, visible);
}

// The thumb's length is the visible share of the bar, and its start moves over the space left. A
// bar at 100 of length 200 with total 1000, visible 250 and position 375 has a thumb of length 50
// at 100 + 375 / 750 * 150 = 175. The position is not clamped here, so callers that draw do it
// first.
void VelkoMenu_SheetThumb(float s, float L, float total, float position, float visible, float* start,
                          float* length) {
  // A bar whose visible part covers the whole content has nowhere to move
  // its thumb: it fills the bar from the start instead of dividing by 0.
  if (!(total > 0.0f) || !(total - visible > 0.0f)) {
    *start = s;
    *length = L;
    return;
  }
  *length = L * visible / total;
  *start = s + position / (total - visible) * (L - *length);
}

// --------------------------------------------------------------------- pool

void VelkoMenu_InitSpreadsheetPool(UI_SPREADSHEET_POOL* pl) {
  // The lists are rings through their own head node. They must be initialised before any other
  // pool call, because linking and walking follow the head's links at once.
  pl->spare.Init();
  for (int32_t k = 0; k < UI_POOL_KINDS; ++k) {
    pl->free_list[k].Init();
    pl->used_list[k].Init();
  }
  // No array can be allocated until VelkoMenu_AddPoolRegion supplies memory.
  pl->arena = nullptr;
}

namespace ui_spreadsheet_local {
// Leaves the node's own links as they were, so callers link it into another list right away.
void Unlink(UI_POOL_NODE* n) {
  n->prev->next = n->next;
  n->next->prev = n->prev;
}
void PushBack(UI_POOL_LIST* l, UI_POOL_NODE* n) {
  n->prev = l->head.prev;
  n->next = &l->head;
  l->head.prev->next = n;
  l->head.prev = n;
}
// Linear search by object address, needed because records hold no pointer back to their node.
UI_POOL_NODE* Find(UI_POOL_LIST* l, void* object) {
  for (UI_POOL_NODE* n = l->head.next; n != &l->head; n = n->next)
    if (n->object == object) return n;
  return nullptr;
}
}  // namespace ui_spreadsheet_local

// The nodes stay in the caller's memory and must outlive the list. VelkoMenu_PoolAdd takes one
// from the spare list per object, so that list has to be filled first.
void VelkoMenu_LinkPoolNodes(UI_POOL_LIST* list, UI_POOL_NODE* nodes, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    nodes[i].object = nullptr;
    USL::PushBack(list, &nodes[i]);
  }
}

void VelkoMenu_AddPoolRegion(UI_SPREADSHEET_POOL* pl, void* memory, uint64_t size) {
  auto start = reinterpret_cast<uintptr_t>(memory);
  const uintptr_t aligned = (start + 15u) & ~uintptr_t{15};
  // The region must still have room for a block header once its start is aligned; a smaller one is
  // ignored.
  if (!memory || size < aligned - start + sizeof(UI_POOL_BLOCK)) return;
  auto* b = reinterpret_cast<UI_POOL_BLOCK*>(aligned);
  // Sizes stay multiples of 16, so the pieces cut from a block keep its alignment. Memory at
  // 0x1008 of size 100 starts at 0x1010 and keeps 92 rounded down to 80 bytes.
  b->size = (size - (aligned - start)) & ~uint64_t{15};
  b->next = pl->arena;
  pl->arena = b;
}

namespace ui_spreadsheet_local {
// Bytes of an array of 32-bit slots, rounded up to 16: 3 slots take 16 bytes and 5 take 32.
uint64_t ArrayBytes(int32_t count) { return (static_cast<uint64_t>(count) * 4u + 15u) & ~uint64_t{15}; }
}  // namespace ui_spreadsheet_local

uint32_t* VelkoMenu_PoolAllocArray(UI_SPREADSHEET_POOL* pl, int32_t count) {
  if (!pl || count <= 0) return nullptr;
  // An array is never smaller than a block header, because a header is written into it when it is
  // freed.
  const uint64_t need = std::max<uint64_t>(USL::ArrayBytes(count), sizeof(UI_POOL_BLOCK));
  for (UI_POOL_BLOCK** link = &pl->arena; *link; link = &(*link)->next) {
    UI_POOL_BLOCK* b = *link;
    // First fit: the first block that is large enough is used, even if a later one would fit more
    // closely.
    if (b->size < need) continue;
    uint8_t* out;
    if (b->size - need >= sizeof(UI_POOL_BLOCK)) {
      // Taken from the block's end: the block stays in the list.
      b->size -= need;
      out = reinterpret_cast<uint8_t*>(b) + b->size;
    } else {
      *link = b->next;
      // What would be left is too small to hold a header, so the whole block leaves the list.
      out = reinterpret_cast<uint8_t*>(b);
    }
    // Cleared slots read as offset 0, so a page array that is only partly filled can be told apart
    // from its filled entries.
    std::memset(out, 0, need);
    return reinterpret_cast<uint32_t*>(out);
  }
  return nullptr;
}

void VelkoMenu_PoolFreeArray(UI_SPREADSHEET_POOL* pl, uint32_t* slots, int32_t count) {
  if (!pl || !slots || count <= 0) return;
  auto* b = reinterpret_cast<UI_POOL_BLOCK*>(slots);
  // No size is stored with an array; it is worked out again from the count in the same way as on
  // allocation.
  b->size = std::max<uint64_t>(USL::ArrayBytes(count), sizeof(UI_POOL_BLOCK));
  // Kept in address order, merged with its neighbours.
  UI_POOL_BLOCK** link = &pl->arena;
  while (*link && *link < b) link = &(*link)->next;
  b->next = *link;
  *link = b;
  // Joins with the following block first, so that the join below passes the combined size on.
  // Freeing 0x20 bytes at 0x40 between free blocks of 0x20 bytes at 0x20 and 0x60 ends as one
  // block at 0x20 of size 0x60.
  if (b->next && reinterpret_cast<uint8_t*>(b) + b->size == reinterpret_cast<uint8_t*>(b->next)) {
    b->size += b->next->size;
    b->next = b->next->next;
  }
  if (link != &pl->arena) {
    // Unless it is the list head, link points at the next field of the preceding block, so
    // subtracting the field's offset gives that block.
    auto* prev = reinterpret_cast<UI_POOL_BLOCK*>(reinterpret_cast<uint8_t*>(link) - offsetof(UI_POOL_BLOCK, next));
    if (reinterpret_cast<uint8_t*>(prev) + prev->size == reinterpret_cast<uint8_t*>(b)) {
      prev->size += b->size;
      prev->next = b->next;
    }
  }
}

// Offers an object for later use. It takes a spare node that stays with the object from then on,
// moving between the free and used lists; without a spare node nothing is added and 0 comes back.
int32_t VelkoMenu_PoolAdd(UI_SPREADSHEET_POOL* pl, int32_t kind, void* object) {
  if (!pl || kind < 0 || kind >= UI_POOL_KINDS || pl->spare.Empty()) return 0;
  UI_POOL_NODE* n = pl->spare.head.next;
  USL::Unlink(n);
  n->object = object;
  USL::PushBack(&pl->free_list[kind], n);
  return 1;
}

// Hands out the first free object with its contents as they were; the caller must initialise it.
// Null when the kind is out of range or has none free.
void* VelkoMenu_PoolTake(UI_SPREADSHEET_POOL* pl, int32_t kind) {
  if (!pl || kind < 0 || kind >= UI_POOL_KINDS || pl->free_list[kind].Empty()) return nullptr;
  UI_POOL_NODE* n = pl->free_list[kind].head.next;
  USL::Unlink(n);
  USL::PushBack(&pl->used_list[kind], n);
  return n->object;
}

// Interfaces differ in type, so the first free one with the wanted type id is taken instead of the
// front of the list. One interface serves one sheet at a time, and null means that none of that
// type is free.
KZUISPREADSHEET_INTERFACE* VelkoMenu_PoolTakeInterface(UI_SPREADSHEET_POOL* pl, uint32_t id) {
  if (!pl) return nullptr;
  UI_POOL_LIST& l = pl->free_list[UI_POOL_INTERFACE];
  for (UI_POOL_NODE* n = l.head.next; n != &l.head; n = n->next) {
    auto* i = static_cast<KZUISPREADSHEET_INTERFACE*>(n->object);
    if (i && i->GetTypeId() == id) {
      USL::Unlink(n);
      USL::PushBack(&pl->used_list[UI_POOL_INTERFACE], n);
      return i;
    }
  }
  return nullptr;
}

void VelkoMenu_PoolReturn(UI_SPREADSHEET_POOL* pl, int32_t kind, void* object) {
  if (!pl || !object || kind < 0 || kind >= UI_POOL_KINDS) return;
  // Only an object on the used list is moved, so returning one twice or returning a foreign one
  // does nothing.
  if (UI_POOL_NODE* n = USL::Find(&pl->used_list[kind], object)) {
    USL::Unlink(n);
    // Returned to the front, so the record freed last is taken next.
    n->next = pl->free_list[kind].head.next;
    n->prev = &pl->free_list[kind].head;
    n->next->prev = n;
    pl->free_list[kind].head.next = n;
  }
}

// Counts by walking the list. The build compares these counts with what it needs before it takes
// anything.
int32_t VelkoMenu_PoolFreeCount(const UI_SPREADSHEET_POOL* pl, int32_t kind) {
  if (!pl || kind < 0 || kind >= UI_POOL_KINDS) return 0;
  int32_t n = 0;
  for (const UI_POOL_NODE* x = pl->free_list[kind].head.next; x != &pl->free_list[kind].head; x = x->next) ++n;
  return n;
}

UI_SPREADSHEET_POOL* VelkoMenu_GetSpreadsheetPool() { return USL::pool; }

// Releasing a sheet uses the pool set here, not one remembered by the sheet, so sheets have to be
// released before the pool is replaced.
void VelkoMenu_SetSpreadsheetProvider(UI_SPREADSHEET_POOL* provider) { USL::pool = provider; }

UI_SPREADSHEET_STATE* VelkoMenu_GetSheetState(const KZUIELEMENT* element) {
  return element ? static_cast<UI_SPREADSHEET_STATE*>(Window_FromOffset(element->sheet_state)) : nullptr;
}

// ------------------------------------------------------------------- build

void VelkoMenu_BuildSpreadsheet(KZUIELEMENT* element, UI_SYSTEM* system) {
  UI_SPREADSHEET_POOL* pl = USL::pool;
  // An element that already has a sheet is left as it is, so a repeated call takes no second set
  // of records.
  if (!element || !pl || element->sheet_state) return;
  UI_SPREADSHEET_SETTINGS head;
  std::memset(&head, 0, sizeof head);
  // Pointer input is on by default; the settings iterator has no key that changes it.
  head.pointer_input = 1;
  KZUIELEMENT_SHEETDATA_ITERATOR sheet(&head);
  VelkoMenu_ForEachElementCommand(element, UI_STATE_START, SHEET_SETTINGS_EVENT, &sheet);

  // Everything the sheet needs must be free before anything is taken: a
  // sheet gets all its records or none.
  const int32_t page_count = USL::CountKind(element, KZUI_KIND_SHEET_PAGE);
  int32_t column_total = 0;
  for (KZUIELEMENT* c = element->FirstChild(); c; c = c->NextSibling())
    if (c->kind == KZUI_KIND_SHEET_PAGE) column_total += USL::CountKind(c, KZUI_KIND_SHEET_COLUMN);
  if (VelkoMenu_PoolFreeCount(pl, UI_POOL_STATE) < 1 || VelkoMenu_PoolFreeCount(pl, UI_POOL_PAGE) < page_count ||
      VelkoMenu_PoolFreeCount(pl, UI_POOL_COLUMN) < column_total)
    return;
  // The counts above have shown that a state is free, so the result is not tested. The page and
  // column takes below rest on the same check.
  auto* s = static_cast<UI_SPREADSHEET_STATE*>(VelkoMenu_PoolTake(pl, UI_POOL_STATE));
  std::memset(s, 0, sizeof *s);
  KZUISPREADSHEET_INTERFACE* iface = VelkoMenu_PoolTakeInterface(pl, head.interface_id);
  if (!iface) {
    // Only the state has been taken so far, so it is the only record to give back.
    VelkoMenu_PoolReturn(pl, UI_POOL_STATE, s);
    return;
  }
  // The settings were gathered before any record was taken, and they move into the state only once
  // an interface is found.
  s->head = head;
  s->head.interface_object = iface;
  uint32_t* pages = page_count ? VelkoMenu_PoolAllocArray(pl, page_count) : nullptr;
  // A sheet without pages is not a failure: it is built with no page array, and Current() then
  // gives null.
  int32_t failed = page_count && !pages;
  s->head.pages = Window_ToOffset(pages);
  s->head.page_count = pages ? page_count : 0;
  int32_t pi = 0;
  for (KZUIELEMENT* pe = element->FirstChild(); pe && !failed; pe = pe->NextSibling()) {
    if (pe->kind != KZUI_KIND_SHEET_PAGE) continue;
    auto* p = static_cast<UI_SPREADSHEET_PAGE*>(VelkoMenu_PoolTake(pl, UI_POOL_PAGE));
    *p = USL::DefaultPage();
    // The slot is filled at once, so the page can be reached through the state if a later step
    // fails.
    pages[pi++] = Window_ToOffset(p);
    const int32_t nc = USL::CountKind(pe, KZUI_KIND_SHEET_COLUMN);
    uint32_t* columns = nc ? VelkoMenu_PoolAllocArray(pl, nc) : nullptr;
    if (nc && !columns) {
      failed = 1;
      break;
    }
    // The count is stored together with the array; if the array could not be allocated, the page
    // keeps the 0 of its defaults.
    p->columns = Window_ToOffset(columns);
    p->column_count = nc;
    int32_t ci = 0;
    for (KZUIELEMENT* ce = pe->FirstChild(); ce; ce = ce->NextSibling()) {
      if (ce->kind != KZUI_KIND_SHEET_COLUMN) continue;
      auto* col = static_cast<UI_SPREADSHEET_COLUMN*>(VelkoMenu_PoolTake(pl, UI_POOL_COLUMN));
      *col = USL::DefaultColumn();
      KZUIELEMENT_COLUMNDATA_ITERATOR it(col);
      VelkoMenu_ForEachElementCommand(ce, UI_STATE_START, SHEET_SETTINGS_EVENT, &it);
      columns[ci++] = Window_ToOffset(col);
    }
    KZUIELEMENT_PAGEDATA_ITERATOR it(p);
    // The commands come from the page element, while those of its columns were read from the
    // column elements above.
    VelkoMenu_ForEachElementCommand(pe, UI_STATE_START, SHEET_SETTINGS_EVENT, &it);
  }
  if (failed) {
    // The arena had no room for an array: nothing of the sheet is kept.
    s->head.page_count = pi;
    USL::FreeRecords(pl, s);
    return;
  }
  // Until this point the interface's Page() gives null and its row count is 0, so it cannot see a
  // sheet that is half built.
  iface->element = s;
  s->pointer_input = s->head.pointer_input;
  s->key_input = 1;
  s->element = element;
  s->system = system;
  // Needs the settings already copied into the state. It also marks the sheet dirty, so the first
  // update lays it out.
  VelkoMenu_SetSpreadsheetArea(s);
  s->current_page = 0;
  // No page has been applied yet, so the first measurement counts as a page change and tells the
  // interface.
  s->applied_page = SHEET_NONE;
  s->interface_words[0] = 0;
  s->interface_words[1] = SHEET_NONE;
  // Makes the first update test the pointer even if it has not moved since the sheet appeared.
  s->pointer_moved = 1;
  s->pointer_button = 0;
  if (UI_SPREADSHEET_PAGE* first = s->Page(0); first && (first->flags & SHEET_PAGE_SORTABLE)) {
    const UI_SPREADSHEET_COLUMN* c = first->Column(first->sort_column);
    // The starting direction comes from the sort column itself; an index without a column gives
    // ascending.
    USL::SetBit(&first->flags, SHEET_PAGE_DESCENDING, c && (c->flags & SHEET_COLUMN_DESCENDING_FIRST));
  }
  // Set last, so a build that gave up leaves 0 here and can be tried again.
  element->sheet_state = Window_ToOffset(s);
}

void VelkoMenu_ReleaseSpreadsheet(KZUIELEMENT* element) {
  UI_SPREADSHEET_STATE* s = VelkoMenu_GetSheetState(element);
  if (!s) return;
  USL::FreeRecords(USL::pool, s);
  // Cleared so that the element no longer leads to returned records and can be built again.
  element->sheet_state = 0;
}

// Turns the position, size and alignment into the sheet's rectangle. Alignment 0 puts the position
// at the left or top edge, 1 at the right or bottom and any other value at the centre. The
// position's y is negated because sheet rectangles grow downward. With x 0, width 200 and
// horizontal alignment 2, the left edge is -100; with y 50 and vertical alignment 0, the top is
// -50.
void VelkoMenu_SetSpreadsheetArea(UI_SPREADSHEET_STATE* s) {
  const UI_SPREADSHEET_SETTINGS& h = s->head;
  const float dx = h.horizontal_alignment == 0 ? 0.0f : h.horizontal_alignment == 1 ? h.width : h.width * 0.5f;
  const float dy = h.vertical_alignment == 0 ? 0.0f : h.vertical_alignment == 1 ? h.height : h.height * 0.5f;
  const float left = h.x - dx, top = -h.y - dy;
  const float corners[2][4] = {{left, top, h.z, 1.0f}, {left + h.width, top + h.height, h.z, 1.0f}};
  std::memcpy(s->corners, corners, sizeof corners);
  s->area[0] = left;
  s->area[1] = top;
  s->area[2] = h.width;
  s->area[3] = h.height;
  s->dirty = 1;
}

// ------------------------------------------------------------------ layout

UI_SPREADSHEET_PAGE* VelkoMenu_GetSpreadsheetPage(const UI_SPREADSHEET_STATE* s) { return USL::Current(s); }

// A sheet without a current page answers 0, the same as its first column.
int32_t VelkoMenu_GetSpreadsheetColumn(const UI_SPREADSHEET_STATE* s) {
  const UI_SPREADSHEET_PAGE* p = USL::Current(s);
  return p ? p->selected_column : 0;
}

// Keeps the order array in step with the row count, and sorts again only when the count, the sort
// column or the direction has changed. It must run before measuring, which reads rows through
// RowAt.
void VelkoMenu_SortSpreadsheetRows(UI_SPREADSHEET_STATE* s) {
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p || !(p->flags & SHEET_PAGE_SORTABLE)) return;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  const int32_t n = i->GetRowCount();
  int32_t changed = 0;
  if (n != p->order_count || (n > 0 && !p->order)) {
    if (p->order) i->FreeIndexArray(p->order);
    p->order = i->AllocIndexArray(n);
    // If the allocation fails the count stays 0, so RowAt returns the plain order and the next
    // call tries again.
    p->order_count = p->order ? n : 0;
    // The sort starts from a complete identity order, so an interface may reorder the entries in
    // place.
    for (int32_t k = 0; k < p->order_count; ++k) p->order[k] = k;
    changed = 1;
  }
  const int32_t descending = (p->flags & SHEET_PAGE_DESCENDING) ? 1 : 0;
  if (changed || p->sort_column != p->applied_sort_column || descending != p->applied_descending) {
    if (p->order) i->SortRows(p->sort_column, descending, p->order);
    p->applied_sort_column = p->sort_column;
    p->applied_descending = descending;
  }
}

// Works out the page's rectangles and content sizes. The title is cut from the top, rows and
// columns are summed, bars take their space, scroll targets are clamped and the remaining
// rectangles follow from what is left. Nonzero moved also refreshes the selected row's place and
// height.
void VelkoMenu_MeasureSpreadsheet(UI_SPREADSHEET_STATE* s, int32_t moved) {
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p) return;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  const int32_t page_changed = s->applied_page != s->current_page;
  std::memcpy(s->body, s->area, sizeof s->body);
  s->title[1] = s->body[1];
  s->title[3] = i->GetTitleHeight();
  s->body[1] += s->title[3];
  s->body[3] -= s->title[3];
  s->header[1] = s->title[1] + s->title[3];
  s->header[3] = i->GetHeaderHeight();
  i->SetCursor(p->selected_row, p->selected_column, p->selected_shown_row, p->selected_shown_column, page_changed);

  // Rows.
  const int32_t n = i->GetRowCount();
  int32_t shown = 0;
  for (int32_t k = 0; k < n; ++k) shown += i->IsRowShown(p->RowAt(k)) ? 1 : 0;
  p->shown_rows = shown;
  // The selection is kept by its place among the shown rows, not by data row. If 10 shown rows
  // shrink to 4, place 7 becomes 3, and after a new sort the same place may hold another row.
  p->selected_shown_row = shown ? std::clamp(p->selected_shown_row, 0, shown - 1) : 0;
  const float row_gap = i->GetRowGap();
  float total = 0.0f, frozen = 0.0f;
  for (int32_t k = 0, v = 0; k < n; ++k) {
    const int32_t row = p->RowAt(k);
    if (!i->IsRowShown(row)) continue;
    const float h = USL::RowHeight(s, row);
    if (v == p->selected_shown_row) {
      // Stores the position k, not the data row: selected_row goes through RowAt wherever the data
      // row is needed.
      p->selected_row = k;
      if (moved) {
        s->selected_y = total;
        s->selected_height = h;
      }
    }
    total += h + row_gap;
    if (v < p->frozen_rows) frozen += h + row_gap;
    ++v;
  }
  // Each shown row added a gap after itself, so the last one is taken off again. Three rows of 20
  // with a gap of 2 sum to 66 and leave 64.
  if (shown) total -= row_gap;
  // The frozen size loses its last gap as well, and code that places the scrolled part adds it
  // back when the size is not 0.
  if (frozen != 0.0f) frozen -= row_gap;
  s->total_height = total;
  s->frozen_height = frozen;

  // Columns.
  int32_t shown_columns = 0;
  for (int32_t c = 0; c < p->column_count; ++c) shown_columns += USL::Shown(p->Column(c));
  p->shown_columns = shown_columns;
  p->selected_shown_column = shown_columns ? std::clamp(p->selected_shown_column, 0, shown_columns - 1) : 0;
  const float column_gap = i->GetColumnGap();
  float width = 0.0f, frozen_w = 0.0f;
  for (int32_t c = 0, v = 0; c < p->column_count; ++c) {
    UI_SPREADSHEET_COLUMN* col = p->Column(c);
    if (!USL::Shown(col)) {
      if (col) col->width = 0.0f;
      continue;
    }
    // In mode 0 the width follows the base width at every layout; other modes keep the width they
    // have.
    if (col->width_mode == 0) col->width = col->base_width;
    // Whole widths keep the sums here equal to those of ColumnWidth, which drawing and hit tests
    // use.
    col->width = USL::Round(col->width);
    if (v == p->selected_shown_column) {
      p->selected_column = c;
      // Measured from the first shown column, without the scroll or the sheet's own position.
      s->selected_x = width;
      s->selected_width = col->width;
    }
    width += col->width + column_gap;
    if (v < p->frozen_columns) frozen_w += col->width + column_gap;
    ++v;
  }
  if (shown_columns) width -= column_gap;
  if (frozen_w != 0.0f) frozen_w -= column_gap;
  s->total_width = width;
  s->frozen_width = frozen_w;

  // Scroll bars.
  s->horizontal_bar_shown = p->horizontal_bar_mode == 2;
  s->vertical_bar_shown = p->vertical_bar_mode == 2;
  const float bar_h = i->GetHorizontalBarHeight(), bar_w = i->GetVerticalBarWidth();
  int32_t first_horizontal = 0;
  // A bar takes space from the other direction, so showing one can make the other necessary. That
  // is why the horizontal test is repeated after the vertical one.
  if (p->horizontal_bar_mode == 1 && s->total_width > s->area[2]) {
    s->body[3] -= bar_h;
    s->horizontal_bar_shown = first_horizontal = 1;
  }
  if (p->vertical_bar_mode == 1 && s->total_height > s->area[3]) {
    s->body[2] -= bar_w;
    s->vertical_bar_shown = 1;
    // With an area 200 by 100, bars of 10 and content of 195 by 120, the width fits at first. The
    // vertical bar leaves only 190, so the horizontal one is needed too.
    if (!s->horizontal_bar_shown && p->horizontal_bar_mode == 1 && s->total_width > s->area[2] - bar_w) {
      s->body[3] -= bar_h;
      s->horizontal_bar_shown = 1;
    }
  }
  // The opposite case: content of 210 by 95 in the same area shows the horizontal bar first, and
  // the remaining height of 90 then calls for the vertical one.
  if (first_horizontal && !s->vertical_bar_shown && p->vertical_bar_mode == 1 &&
      s->total_height > s->area[3] - bar_h) {
    s->body[2] -= bar_w;
    s->vertical_bar_shown = 1;
  }

  // The upper limit is applied before the 0. When the content is smaller than the view the limit
  // is negative, and the outer maximum brings the scroll back to 0.
  p->scroll_x = std::fmax(std::fmin(p->scroll_x, s->total_width - s->body[2]), 0.0f);
  p->scroll_y = std::fmax(std::fmin(p->scroll_y, s->total_height - s->body[3]), 0.0f);

  std::memcpy(s->rows, s->body, sizeof s->rows);
  s->rows[1] += s->header[3];
  s->rows[3] -= s->header[3];
  // What remains beside the frozen columns and below the frozen rows. The bars run along this part
  // only.
  s->content[0] = s->rows[0] + s->frozen_width;
  s->content[1] = s->rows[1] + s->frozen_height;
  s->content[2] = s->rows[2] - s->frozen_width;
  s->content[3] = s->rows[3] - s->frozen_height;
  s->horizontal_bar[0] = s->content[0];
  s->horizontal_bar[2] = s->content[2];
  s->horizontal_bar[3] = bar_h;
  // Placed from the outer area, not from the body, which may already have given up the space the
  // bar occupies.
  s->horizontal_bar[1] = s->area[1] + s->area[3] - bar_h;
  s->vertical_bar[0] = s->area[0] + s->area[2] - bar_w;
  s->vertical_bar[1] = s->content[1];
  s->vertical_bar[2] = bar_w;
  s->vertical_bar[3] = s->content[3];
  // Left until now because a vertical bar may have narrowed the body since the title's height was
  // taken.
  s->title[0] = s->header[0] = s->body[0];
  s->title[2] = s->header[2] = s->body[2];

  if (page_changed) {
    i->OnPageChanged(s->current_page);
    // On a new page the scroll is sent with no elapsed time and a last argument of 1, unlike the
    // call in each update.
    i->UpdateScroll(&s->shown_scroll_x, p->scroll_x, p->scroll_y, &s->shown_scroll_y, 0.0f, 1);
    // Sent again because the selection may have been clamped after the first call above.
    i->SetCursor(p->selected_row, p->selected_column, p->selected_shown_row, p->selected_shown_column, 1);
    s->applied_page = s->current_page;
  }
  s->dirty = 0;
}

namespace ui_spreadsheet_local {

// Snap the scroll to the boundary after the item the scroll point lies
// strictly inside (past the frozen ones).
template <typename SIZE>
float Snap(float scroll, int32_t count, int32_t frozen, float frozen_size, float gap, SIZE size) {
  float start = 0.0f;
  for (int32_t v = 0; v < count; ++v) {
    const float end = start + size(v);
    // Finds the first scrolled item that ends at or after the scroll point. With items of 50, no
    // gap and nothing frozen, a scroll of 70 lies inside the second item and becomes 100, so the
    // view starts on a whole item. A scroll of 100 is already on a boundary and stays.
    if (v >= frozen && end >= frozen_size + std::floor(scroll)) {
      const float point = frozen_size + scroll;
      if (point > start && point < end) return end - frozen_size;
      return scroll;
    }
    start = end + gap;
  }
  return scroll;
}

}  // namespace ui_spreadsheet_local

// Changes the scroll targets just enough to bring the selection into view, then moves them to item
// boundaries unless the interface allows free scrolling. It relies on the selection's place and
// the rectangles of the last measurement.
void VelkoMenu_KeepSelectionVisible(UI_SPREADSHEET_STATE* s) {
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p) return;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  const float cgap = i->GetColumnGap(), rgap = i->GetRowGap();
  // The space at the left covered by frozen columns, with the gap that follows them; 0 when
  // nothing is frozen.
  const float fw = s->frozen_width + (s->frozen_width != 0.0f ? cgap : 0.0f);
  const float fh = s->frozen_height + (s->frozen_height != 0.0f ? rgap : 0.0f);
  // A selection in a frozen column starts before this edge, so it brings the scroll back to 0. On
  // the other side, columns of 100 without gaps in a view of 250 with the one at 300 selected need
  // a scroll of 400 - 250 = 150, which the step below moves on to 200.
  if (s->selected_x < p->scroll_x + fw) p->scroll_x = std::fmax(s->selected_x - fw, 0.0f);
  else if (s->selected_x + s->selected_width > p->scroll_x + s->rows[2])
    p->scroll_x = s->selected_x + s->selected_width - s->rows[2];
  if (!i->FreeColumnScroll()) {
    // Maps the shown index back to the column index, as Snap counts shown columns only. The first
    // 64 shown columns take part.
    int32_t shown[64];
    int32_t n = 0;
    for (int32_t c = 0; c < p->column_count && n < 64; ++c)
      if (USL::Shown(p->Column(c))) shown[n++] = c;
    p->scroll_x = USL::Snap(p->scroll_x, n, p->frozen_columns, s->frozen_width, cgap,
                            [&](int32_t v) { return USL::ColumnWidth(p, shown[v]); });
  }
  if (s->selected_y < p->scroll_y + fh) p->scroll_y = std::fmax(s->selected_y - fh, 0.0f);
  else if (s->selected_y + s->selected_height > p->scroll_y + s->rows[3])
    p->scroll_y = s->selected_y + s->selected_height - s->rows[3];
  // The same boundary rule as Snap, written out here because hidden rows have to be skipped during
  // the walk.
  if (!i->FreeRowScroll()) {
    const int32_t n = i->GetRowCount();
    float start = 0.0f;
    for (int32_t k = 0, v = 0; k < n; ++k) {
      const int32_t row = p->RowAt(k);
      if (!i->IsRowShown(row)) continue;
      const float end = start + USL::RowHeight(s, row);
      if (v >= p->frozen_rows && end >= s->frozen_height + std::floor(p->scroll_y)) {
        const float point = s->frozen_height + p->scroll_y;
        if (point > start && point < end) p->scroll_y = end - s->frozen_height;
        break;
      }
      start = end + rgap;
      ++v;
    }
  }
}

// ------------------------------------------------------------------- moves

void VelkoMenu_MoveSpreadsheetRow(UI_SPREADSHEET_STATE* s, int32_t step, int32_t scroll) {
  // The step must be 1 or -1: a step of 0 would never get past a hidden row, and the shown index
  // below changes by exactly one.
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p || !(p->flags & (SHEET_PAGE_ROW_SELECT | SHEET_PAGE_CELL_SELECT))) return;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  const int32_t n = i->GetRowCount();
  int32_t q = p->selected_row + step;
  while (q >= 0 && q < n && !i->IsRowShown(p->RowAt(q))) q += step;
  // At either end the selection stays where it is; it does not wrap round.
  if (q < 0 || q >= n) return;
  const float gap = i->GetRowGap();
  const float new_h = USL::RowHeight(s, p->RowAt(q));
  // Going down passes the old row, going up passes the new one. With rows of 20 and 30 and a gap
  // of 2, moving from the first to the second adds 22, and moving back takes off 20 + 2 = 22.
  const float delta = step > 0 ? s->selected_height + gap : -(new_h + gap);
  s->selected_y += delta;
  s->selected_height = new_h;
  p->selected_shown_row += step > 0 ? 1 : -1;
  p->selected_row = q;
  // With scroll set, the view moves by the same distance, so the selection keeps its place on
  // screen as far as the limits allow.
  if (scroll)
    p->scroll_y = std::fmax(std::fmin(p->scroll_y + delta, s->total_height - s->rows[3]), 0.0f);
  VelkoMenu_KeepSelectionVisible(s);
}

void VelkoMenu_MoveSpreadsheetColumn(int32_t step, UI_SPREADSHEET_STATE* s) {
  // The counterpart of VelkoMenu_MoveSpreadsheetRow for columns, with the step before the sheet in
  // its parameters. It works on column indices directly, as columns have no sort order.
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p || !(p->flags & (SHEET_PAGE_COLUMN_SELECT | SHEET_PAGE_CELL_SELECT))) return;
  int32_t q = p->selected_column + step;
  while (q >= 0 && q < p->column_count && !USL::Shown(p->Column(q))) q += step;
  if (q < 0 || q >= p->column_count) return;
  const float gap = USL::Iface(s)->GetColumnGap();
  const float new_w = USL::ColumnWidth(p, q);
  // Uses the old width before the next line replaces it, so the two lines must keep this order.
  s->selected_x += step > 0 ? s->selected_width + gap : -(new_w + gap);
  s->selected_width = new_w;
  p->selected_shown_column += step > 0 ? 1 : -1;
  p->selected_column = q;
  VelkoMenu_KeepSelectionVisible(s);
}

// Selects the shown row at a distance y from the top of the content, with no scroll in it. Scroll
// bar clicks use it to move by a whole view.
void VelkoMenu_SelectSpreadsheetRowAt(UI_SPREADSHEET_STATE* s, float y) {
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p) return;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  y = USL::Clamp(y, 0.0f, s->total_height);
  const float gap = i->GetRowGap();
  const int32_t n = i->GetRowCount();
  float start = 0.0f;
  for (int32_t k = 0, v = 0; k < n; ++k) {
    const int32_t row = p->RowAt(k);
    if (!i->IsRowShown(row)) continue;
    const float h = USL::RowHeight(s, row);
    // The gap below a row belongs to that row: with rows of 20 and a gap of 2, a y of 21 selects
    // the first and 22 the second.
    if (y >= start && y < start + h + gap) {
      p->selected_row = k;
      p->selected_shown_row = v;
      s->selected_y = start;
      s->selected_height = h;
      break;
    }
    start += h + gap;
    ++v;
  }
  VelkoMenu_KeepSelectionVisible(s);
}

// Selects the shown column at a distance x from the left of the content, with each gap counted to
// the column before it.
void VelkoMenu_SelectSpreadsheetColumnAt(UI_SPREADSHEET_STATE* s, float x) {
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p) return;
  x = USL::Clamp(x, 0.0f, s->total_width);
  const float gap = USL::Iface(s)->GetColumnGap();
  float start = 0.0f;
  for (int32_t c = 0, v = 0; c < p->column_count; ++c) {
    UI_SPREADSHEET_COLUMN* col = p->Column(c);
    if (!USL::Shown(col)) continue;
    if (col->width_mode == 0 || col->width_mode == 1) col->width = col->base_width;
    const float w = USL::Round(col->width);
    if (x >= start && x < start + w + gap) {
      p->selected_column = c;
      p->selected_shown_column = v;
      s->selected_x = start;
      s->selected_width = w;
      break;
    }
    start += w + gap;
    ++v;
  }
  VelkoMenu_KeepSelectionVisible(s);
}

void VelkoMenu_NextSpreadsheetPage(UI_SPREADSHEET_STATE* s) {
  if (!s || s->head.page_count <= 0) return;
  // Wraps round: with 3 pages, page 2 is followed by page 0. The dirty mark makes the next update
  // measure the new page, and pointer_moved has the pointer tested against its cells.
  s->current_page = (s->current_page + 1) % s->head.page_count;
  s->dirty = 1;
  s->pointer_moved = 1;
}

void VelkoMenu_PrevSpreadsheetPage(UI_SPREADSHEET_STATE* s) {
  if (!s || s->head.page_count <= 0) return;
  // The page count is added first because the remainder of a negative number would be negative in
  // C++: from page 0 of 3 this gives (3 + 0 - 1) % 3 = 2.
  s->current_page = (s->head.page_count + s->current_page - 1) % s->head.page_count;
  s->dirty = 1;
  s->pointer_moved = 1;
}

// ------------------------------------------------------------------ events

void VelkoMenu_SpreadsheetEvent(KZUIELEMENT* element, UI_SYSTEM* system, uint32_t event) {
  UI_SPREADSHEET_STATE* s = VelkoMenu_GetSheetState(element);
  if (!s || s->head.page_count <= 0) return;
  // Handled before the key input test, so a sheet that takes no keys can still be refreshed.
  if (event == SHEET_EVENT_REFRESH) {
    s->dirty = 1;
    UI_SYSTEM::DispatchElementCallback(system, SHEET_CALLBACK_REFRESH, element);
    return;
  }
  if (!s->key_input) return;
  // A move on a page not laid out since it changed would scroll against
  // stale rectangles: lay it out first.
  if (s->dirty) {
    // This order is needed: measuring reads the sorted order, and keeping the selection in view
    // reads the measured places.
    VelkoMenu_SortSpreadsheetRows(s);
    VelkoMenu_MeasureSpreadsheet(s, 1);
    VelkoMenu_KeepSelectionVisible(s);
  }
  switch (event) {
    case SHEET_EVENT_DOWN: VelkoMenu_MoveSpreadsheetRow(s, 1, 0); break;
    case SHEET_EVENT_UP: VelkoMenu_MoveSpreadsheetRow(s, -1, 0); break;
    case SHEET_EVENT_RIGHT: VelkoMenu_MoveSpreadsheetColumn(1, s); break;
    case SHEET_EVENT_LEFT: VelkoMenu_MoveSpreadsheetColumn(-1, s); break;
    case SHEET_EVENT_NEXT_PAGE: VelkoMenu_NextSpreadsheetPage(s); break;
    case SHEET_EVENT_PREV_PAGE: VelkoMenu_PrevSpreadsheetPage(s); break;
    case SHEET_EVENT_SORT: {
      UI_SPREADSHEET_PAGE* p = USL::Current(s);
      const UI_SPREADSHEET_COLUMN* c = p ? p->Column(p->selected_column) : nullptr;
      // Both the page and the selected column must allow sorting, otherwise the event has no
      // effect.
      if (!p || !(p->flags & SHEET_PAGE_SORTABLE) || !c || !(c->flags & SHEET_COLUMN_SORTABLE)) break;
      // Sorting by the same column again turns the direction round, while another column begins
      // with its own first direction.
      if (p->sort_column == p->selected_column) {
        p->flags ^= SHEET_PAGE_DESCENDING;
      } else {
        p->sort_column = p->selected_column;
        USL::SetBit(&p->flags, SHEET_PAGE_DESCENDING, (c->flags & SHEET_COLUMN_DESCENDING_FIRST) != 0);
      }
      // The rows are not sorted here; the next layout notices the changed column or direction and
      // sorts then.
      s->dirty = 1;
      break;
    }
    case SHEET_EVENT_NEXT_FILTER: UI_SYSTEM::DispatchElementCallback(system, SHEET_CALLBACK_NEXT_FILTER, element); break;
    case SHEET_EVENT_PREV_FILTER: UI_SYSTEM::DispatchElementCallback(system, SHEET_CALLBACK_PREV_FILTER, element); break;
    default: break;
  }
}

// ------------------------------------------------------------------ update

int32_t VelkoMenu_UpdateSpreadsheet(UI_SPREADSHEET_STATE* s, float seconds) {
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p) return 0;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  // Layout comes first because everything below reads its rectangles and the selection's place.
  if (s->dirty) {
    VelkoMenu_SortSpreadsheetRows(s);
    VelkoMenu_MeasureSpreadsheet(s, 1);
    VelkoMenu_KeepSelectionVisible(s);
  }
  i->SetViewRect(s->body);
  i->SetCursor(p->selected_row, p->selected_column, p->selected_shown_row, p->selected_shown_column, 0);
  // The selection's rectangle is given without the scroll taken off; the scroll goes to the
  // interface separately.
  const float cursor[4] = {s->rows[0] + s->selected_x, s->rows[1] + s->selected_y, s->selected_width,
                           s->selected_height};
  i->SetCursorRect(cursor, 0);
  i->Update(seconds);
  // Moves the shown scroll towards the target on the page. Drawing and hit tests use the shown
  // values, so they agree while an interface is still on its way there.
  i->UpdateScroll(&s->shown_scroll_x, p->scroll_x, p->scroll_y, &s->shown_scroll_y, seconds, 0);
  // A resting pointer without a button is skipped. A held button passes this test at every update,
  // so pressing on a bar repeats its action.
  if (s->pointer_input && (s->pointer_moved || s->pointer_button)) VelkoMenu_SpreadsheetPointer(s);
  return 1;
}

// Only records the pointer; the next update acts on it. The moved mark is set here but not
// cleared, so a move stays noted until the pointer has been handled.
void VelkoMenu_SetSpreadsheetPointer(UI_SPREADSHEET_STATE* s, uint32_t button, float x, float y) {
  if (!s) return;
  if (x != s->pointer_x || y != s->pointer_y) s->pointer_moved = 1;
  s->pointer_button = button ? 1 : 0;
  s->pointer_x = x;
  s->pointer_y = y;
}

namespace ui_spreadsheet_local {
// Both edges count as inside, so a point on a border shared by two rectangles lies in both.
int32_t Inside(const float r[4], float x, float y) {
  return x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3];
}
}  // namespace ui_spreadsheet_local

void VelkoMenu_SpreadsheetPointer(UI_SPREADSHEET_STATE* s) {
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p) return;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  const float px = s->pointer_x, py = s->pointer_y;
  // Hovering selects, but only after a move, so a pointer at rest does not take back a selection
  // made with keys.
  if (s->pointer_moved && USL::Inside(s->rows, px, py)) {
    int32_t changed_column = 0;
    if (p->flags & (SHEET_PAGE_COLUMN_SELECT | SHEET_PAGE_CELL_SELECT)) {
      const float gap = i->GetColumnGap();
      const float scrolled_left = s->rows[0] + s->frozen_width + (s->frozen_width != 0.0f ? gap : 0.0f);
      float x = s->rows[0], content_x = 0.0f;
      for (int32_t c = 0, v = 0; c < p->column_count; ++c) {
        if (!USL::Shown(p->Column(c))) continue;
        // At the first column that is not frozen, x restarts beside the frozen ones with the
        // scroll taken off. content_x keeps running without the scroll, as selected_x needs it.
        if (v == p->frozen_columns) x = scrolled_left - std::floor(s->shown_scroll_x);
        const float start = x, w = USL::ColumnWidth(p, c);
        const float left = v < p->frozen_columns ? s->rows[0] : scrolled_left;
        // The left limit keeps a scrolled column from being hit where frozen columns cover it. The
        // column's extra offset and the gap after it count as part of the column.
        if (px >= std::fmax(start, left) && px < start + w + i->GetColumnOffset(v) + gap) {
          if (c != p->selected_column) {
            p->selected_column = c;
            p->selected_shown_column = v;
            s->selected_x = content_x;
            s->selected_width = w;
            changed_column = 1;
          }
          break;
        }
        x += w + gap;
        content_x += w + gap;
        ++v;
      }
    }
    int32_t changed_row = 0;
    if (p->flags & (SHEET_PAGE_ROW_SELECT | SHEET_PAGE_CELL_SELECT)) {
      const float gap = i->GetRowGap();
      const int32_t n = i->GetRowCount();
      const float scrolled_top = s->rows[1] + s->frozen_height + (s->frozen_height != 0.0f ? gap : 0.0f);
      float y = s->rows[1], content_y = 0.0f;
      for (int32_t k = 0, v = 0; k < n; ++k) {
        const int32_t row = p->RowAt(k);
        if (!i->IsRowShown(row)) continue;
        // Rows follow the same scheme as columns: frozen ones lie at fixed places, and the rest
        // start below them, moved up by the scroll.
        if (v == p->frozen_rows) y = scrolled_top - std::floor(s->shown_scroll_y);
        const float h = USL::RowHeight(s, row);
        const float top = v < p->frozen_rows ? s->rows[1] : scrolled_top;
        // The part of a scrolled row that lies under the frozen rows does not react, and the row
        // offset and gap extend its lower edge.
        if (py >= std::fmax(y, top) && py < y + h + i->GetRowOffset(v) + gap) {
          if (k != p->selected_row) {
            p->selected_row = k;
            p->selected_shown_row = v;
            s->selected_y = content_y;
            s->selected_height = h;
            changed_row = 1;
          }
          break;
        }
        y += h + gap;
        content_y += h + gap;
        ++v;
      }
    }
    if (changed_row || changed_column) VelkoMenu_KeepSelectionVisible(s);
  }
  if (s->pointer_button && s->horizontal_bar_shown && USL::Inside(s->horizontal_bar, px, py)) {
    // The zones are those of Zone(): the ends move by one column and the track beside the thumb by
    // one view width. Each moves the selection, and the scroll follows it. The thumb itself has no
    // action.
    switch (i->HitTestHorizontalBar(s->horizontal_bar, px, s->total_width, std::floor(s->shown_scroll_x),
                                    s->rows[2])) {
      case 0: VelkoMenu_MoveSpreadsheetColumn(1, s); break;
      case 1: VelkoMenu_SelectSpreadsheetColumnAt(s, s->selected_x + s->rows[2]); break;
      case 3: VelkoMenu_SelectSpreadsheetColumnAt(s, s->selected_x - s->rows[2]); break;
      case 4: VelkoMenu_MoveSpreadsheetColumn(-1, s); break;
      default: break;
    }
  }
  if (s->pointer_button && s->vertical_bar_shown && USL::Inside(s->vertical_bar, px, py)) {
    switch (i->HitTestVerticalBar(s->vertical_bar, py, s->total_height, std::floor(s->shown_scroll_y), s->rows[3])) {
      // The vertical bar works alike: its end zones step by one row, and the track moves the
      // selection by the height of the rows area.
      case 0:
        VelkoMenu_MoveSpreadsheetRow(s, 1, 0);
        s->pointer_moved = 0;
        return;
      case 4:
        VelkoMenu_MoveSpreadsheetRow(s, -1, 0);
        s->pointer_moved = 0;
        return;
      case 1: VelkoMenu_SelectSpreadsheetRowAt(s, s->selected_y + s->rows[3]); break;
      case 3: VelkoMenu_SelectSpreadsheetRowAt(s, s->selected_y - s->rows[3]); break;
      default: break;
    }
  }
  s->pointer_moved = 0;
}

// -------------------------------------------------------------------- draw

void VelkoMenu_DrawSolidQuad(const float r[4], uint32_t colour) {
  // Sheet rectangles grow downward; the UI view's y grows upward. Depth 1
  // of the quads is moved to -2, in front of the UI view's near plane (0.95
  // in front of its eye at 0).
  static const float kFlip[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, -3, 1}};
  const float x = r[0], y = r[1], w = r[2], h = r[3];
  // The corners go top left, top right, bottom left, bottom right, as a triangle strip needs them.
  // The right and bottom edges reach one unit past the rectangle.
  const GFX_PLAIN_VERTEX v[4] = {{x, y, 1.0f, colour, 0, 0},
                                 {x + w + 1.0f, y, 1.0f, colour, 0, 0},
                                 {x, y + h + 1.0f, 1.0f, colour, 0, 0},
                                 {x + w + 1.0f, y + h + 1.0f, 1.0f, colour, 0, 0}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, v, 4, nullptr, kFlip);
}

namespace ui_spreadsheet_local {

// A column or row that passed clipping. Columns fill all of full and clip, while rows supply only
// the vertical parts (entries 1 and 3); a cell takes x and width from its column and y and height
// from its row.
struct VISIBLE {
  int32_t index;  // column index or row position
  int32_t item;   // row index for rows
  int32_t shown;  // shown index
  float full[4];
  float clip[4];
};

}  // namespace ui_spreadsheet_local

void VelkoMenu_DrawSpreadsheet(UI_SPREADSHEET_STATE* s) {
  if (!s || !s->head.interface_object) return;
  KZUISPREADSHEET_INTERFACE* i = USL::Iface(s);
  UI_SPREADSHEET_PAGE* p = USL::Current(s);
  if (!p) {
    // The begin and end calls stay paired even when there is no page to draw.
    i->BeginDraw();
    i->EndDraw();
    return;
  }
  i->BeginDraw();
  const float cgap = i->GetColumnGap(), rgap = i->GetRowGap();
  // Rounded down to whole units, as in VelkoMenu_SpreadsheetPointer, so that the cell under the
  // pointer is the one drawn there.
  const float sx = std::floor(s->shown_scroll_x), sy = std::floor(s->shown_scroll_y);
  // Visible columns: frozen ones from the rows' left, then the scrolled.
  constexpr int32_t kMaxColumns = 64, kMaxRows = 256;
  // Fixed arrays on the stack: collecting stops at 64 visible columns and 256 visible rows.
  USL::VISIBLE cols[kMaxColumns];
  int32_t nc = 0;
  {
    float x = s->rows[0];
    const float scrolled_left = s->rows[0] + s->frozen_width + (s->frozen_width != 0.0f ? cgap : 0.0f);
    for (int32_t c = 0, v = 0; c < p->column_count && nc < kMaxColumns; ++c) {
      if (!USL::Shown(p->Column(c))) continue;
      // The column offset widens the drawn rectangle only. The next column's start is advanced by
      // the plain width, so its neighbours do not move.
      const float w = USL::ColumnWidth(p, c) + i->GetColumnOffset(v);
      if (v == p->frozen_columns) x = scrolled_left - sx;
      const float full[4] = {x, s->header[1], w, s->header[3]};
      x += USL::ColumnWidth(p, c) + cgap;
      // Scrolled columns are cut where the frozen ones end. With rows at x 0, a frozen width of
      // 50, a gap of 2 and a scroll of 30, a first scrolled column of width 100 runs from 22 to
      // 122 and is clipped to 52 to 122.
      const float bounds[4] = {v < p->frozen_columns ? s->rows[0] : scrolled_left, s->header[1],
                               s->rows[0] + s->rows[2] - (v < p->frozen_columns ? s->rows[0] : scrolled_left),
                               s->header[3]};
      float clip[4];
      USL::Clip(full, bounds, clip);
      // Counted before the tests below, so the shown index also includes columns that lie out of
      // view.
      ++v;
      if (clip[2] <= 0.0f) continue;
      // An interface that does not draw partial columns gets only those that fit completely.
      if (!i->DrawPartialColumns() && clip[2] < full[2]) continue;
      USL::VISIBLE& e = cols[nc++];
      e.index = c;
      e.item = c;
      e.shown = v - 1;
      std::memcpy(e.full, full, sizeof full);
      std::memcpy(e.clip, clip, sizeof clip);
    }
  }
  USL::VISIBLE rows[kMaxRows];
  int32_t nr = 0;
  {
    const int32_t n = i->GetRowCount();
    float y = s->rows[1];
    const float scrolled_top = s->rows[1] + s->frozen_height + (s->frozen_height != 0.0f ? rgap : 0.0f);
    for (int32_t k = 0, v = 0; k < n && nr < kMaxRows; ++k) {
      const int32_t row = p->RowAt(k);
      if (!i->IsRowShown(row)) continue;
      const float h = USL::RowHeight(s, row);
      if (v == p->frozen_rows) y = scrolled_top - sy;
      const float full[4] = {0.0f, y, 0.0f, h + i->GetRowOffset(v)};
      y += h + rgap;
      const float top = v < p->frozen_rows ? s->rows[1] : scrolled_top;
      const float bounds[4] = {s->rows[0], top, s->rows[2], s->rows[1] + s->rows[3] - top};
      ++v;
      // A row above its bounds is skipped. One at or past the bottom ends the walk, since the rows
      // after it lie lower still.
      if (full[1] + full[3] <= bounds[1] || full[1] >= bounds[1] + bounds[3]) {
        if (full[1] >= bounds[1] + bounds[3]) break;
        continue;
      }
      const float clip_top = std::fmax(full[1], bounds[1]);
      const float clip_bottom = std::fmin(full[1] + full[3], bounds[1] + bounds[3]);
      if (!i->DrawPartialRows() && (clip_top > full[1] || clip_bottom < full[1] + full[3])) continue;
      USL::VISIBLE& e = rows[nr++];
      e.index = k;
      e.item = row;
      e.shown = v - 1;
      std::memcpy(e.full, full, sizeof full);
      // Only the vertical parts are set; the cell loop takes the horizontal ones from the column.
      e.clip[1] = clip_top;
      e.clip[3] = clip_bottom - clip_top;
    }
  }
  if (s->title[3] > 0.0f) i->DrawTitle(s->title);
  if (s->header[3] > 0.0f) i->DrawHeaderBackground(s->header);
  const int32_t column_flag = (p->flags & SHEET_PAGE_COLUMN_SELECT) ? 1 : 0;
  const int32_t row_flag = (p->flags & SHEET_PAGE_ROW_SELECT) ? 1 : 0;
  const int32_t cell_flag = (p->flags & SHEET_PAGE_CELL_SELECT) ? 1 : 0;
  // The first pass draws every background and the second the contents, so a background cannot
  // cover the text of a neighbouring cell.
  for (int32_t pass = 0; pass < 2; ++pass) {
    // With this flag the cursor lies over the backgrounds but under the contents; without it, the
    // cursor is drawn after both passes.
    if (pass == 1 && (p->flags & SHEET_PAGE_GRID_BETWEEN))
      i->DrawCursor(column_flag, row_flag, cell_flag, sx, sy);
    if ((p->flags & SHEET_PAGE_HEADERS) && s->header[3] > 0.0f) {
      for (int32_t c = 0; c < nc; ++c) {
        if (pass == 0) i->DrawColumnHeaderBackground(cols[c].index, cols[c].shown, cols[c].full, cols[c].clip);
        else i->DrawColumnHeader(cols[c].index, cols[c].shown, cols[c].full, cols[c].clip);
      }
    }
    for (int32_t r = 0; r < nr; ++r) {
      if (!i->IsRowShown(rows[r].item)) continue;
      // Announced only before the cell contents; the background pass does not call it.
      if (pass == 1) i->BeginRow(rows[r].item);
      for (int32_t c = 0; c < nc; ++c) {
        const float full[4] = {cols[c].full[0], rows[r].full[1], cols[c].full[2], rows[r].full[3]};
        const float clip[4] = {cols[c].clip[0], rows[r].clip[1], cols[c].clip[2], rows[r].clip[3]};
        if (pass == 0) i->DrawCellBackground(rows[r].item, cols[c].index, rows[r].shown, cols[c].shown, full, clip);
        else i->DrawCell(rows[r].item, cols[c].index, rows[r].shown, cols[c].shown, full, clip);
      }
    }
  }
  if (!(p->flags & SHEET_PAGE_GRID_BETWEEN)) i->DrawCursor(column_flag, row_flag, cell_flag, sx, sy);
  if (s->horizontal_bar_shown) {
    // An interface may let the shown scroll run outside the range for a while. Clamping it here
    // keeps the thumb within its bar.
    const float pos = std::fmax(std::fmin(sx, s->total_width - s->rows[2]), 0.0f);
    i->DrawHorizontalBar(s->horizontal_bar, s->total_width, pos, s->rows[2]);
  }
  if (s->vertical_bar_shown) {
    const float pos = std::fmax(std::fmin(sy, s->total_height - s->rows[3]), 0.0f);
    i->DrawVerticalBar(s->vertical_bar, s->total_height, pos, s->rows[3]);
  }
  i->EndDraw();
}

// ------------------------------------------------------- white texture

// The texture record, its texels (in the UI heap: the record keeps them as
// an offset) and whether it is made.
struct UI_WHITE_TEXTURE {
  alignas(16) GFX_TEXTURE texture;
  uint32_t* texels;
  int32_t made;
};

namespace ui_spreadsheet_local {
UI_WHITE_TEXTURE white_texture = {};
// References under short names into the single record, so they always show its current state.
GFX_TEXTURE& white = white_texture.texture;
uint32_t*& white_texels = white_texture.texels;
int32_t& white_made = white_texture.made;
constexpr uint32_t kTextureParameter = 0x309548B4u;
constexpr uint32_t kSoftRectX = 0x2E643A9Du, kSoftRectY = 0xB76D6B27u;
constexpr uint32_t kWhiteTag = 0x1D69DBE1u;
}  // namespace ui_spreadsheet_local

GFX_TEXTURE* VelkoMenu_CreateWhiteTexture() {
  // Made once; later calls get the same texture until it is released.
  if (USL::white_made) return &USL::white;
  KZHEAPINTERFACE* heap = VelkoMenu_GetUiHeap();
  if (!heap) return nullptr;
  // The 64 bytes hold 4 x 4 texels of 4 bytes. They are kept after a failed creation or a release,
  // so another attempt uses them again.
  if (!USL::white_texels)
    USL::white_texels = static_cast<uint32_t*>(heap->Alloc(64, 16, KZHEAP_PLACEMENT_DEFAULT, USL::kWhiteTag, __LINE__));
  if (!USL::white_texels) return nullptr;
  // The four middle texels are opaque and the border is transparent. The border is white as well,
  // so filtering between the two fades only the alpha and does not darken the colour.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x)
      USL::white_texels[y * 4 + x] = (x == 1 || x == 2) && (y == 1 || y == 2) ? 0xFFFFFFFFu : 0x00FFFFFFu;
  constexpr uint32_t kA8R8G8B8 = 21, kClamp = 3;
  std::memset(static_cast<void*>(&USL::white), 0, sizeof USL::white);
  if (!Gfx_CreateTexture(&USL::white, kA8R8G8B8, 4, 4, 1, 1, 1, USL::white_texels, 0, 0, nullptr,
                         UI_WHITE_TEXTURE_NAME))
    return nullptr;
  // Coordinates outside the texture then read the transparent border instead of repeating the
  // white middle.
  Gfx_SetSamplerValue(&USL::white, GFX_SAMPLER_ADDRESS_U, kClamp, 0);
  Gfx_SetSamplerValue(&USL::white, GFX_SAMPLER_ADDRESS_V, kClamp, 0);
  // Set only after creation has succeeded, so after a failure the next call tries again.
  USL::white_made = 1;
  return &USL::white;
}

void VelkoMenu_ReleaseWhiteTexture() {
  if (!USL::white_made) return;
  Gfx_ReleaseTexture(&USL::white);
  // The texels stay allocated for a later creation; only the texture is released.
  USL::white_made = 0;
}

GFX_TEXTURE* VelkoMenu_GetWhiteTexture() { return USL::white_made ? &USL::white : nullptr; }

void VelkoMenu_BindWhiteTexture(GFX_SCENE_NODE* node) {
  if (node && USL::white_made) Gfx_SetSceneTexture(node, USL::kTextureParameter, &USL::white);
}

void VelkoMenu_SetNodeSoftRect(GFX_SCENE_NODE* node, float x, float y, float w, float h) {
  if (!node) return;
  const float a = 1.0f / ((w + 0.25f) * 2.0f), b = 1.0f / ((h + 0.25f) * 2.0f);
  Gfx_SetSceneFloat4Parameter(node, USL::kSoftRectX, a, 0.0f, 0.0f, -(x - 0.125f) * a + 0.25f);
  Gfx_SetSceneFloat4Parameter(node, USL::kSoftRectY, 0.0f, b, 0.0f, -(y - 0.125f) * b + 0.25f);
}

// With zero factors each position gets the constant 0.375, the centre of the second of four
// texels. That texel is opaque, so nothing is faded.
void VelkoMenu_ResetNodeSoftRect(GFX_SCENE_NODE* node) {
  if (!node) return;
  Gfx_SetSceneFloat4Parameter(node, USL::kSoftRectX, 0.0f, 0.0f, 0.0f, 0.375f);
  Gfx_SetSceneFloat4Parameter(node, USL::kSoftRectY, 0.0f, 0.0f, 0.0f, 0.375f);
}
