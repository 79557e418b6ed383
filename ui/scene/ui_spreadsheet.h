// Spreadsheet elements: an element of kind 0xC576A63F whose children of
// kind 0x449D3762 are its pages and whose grandchildren of kind 0x25A349D8
// are each page's columns. When the element's database is made, its
// settings, pages and columns are read from the elements' START_STATE
// command list 0x4ECEB9F1 into a layout state; an interface chosen by id
// (KZUISPREADSHEET_INTERFACE) supplies rows, sizes and all drawing, while
// this file lays the page out, keeps a row and column selection, scrolls,
// sorts, pages, reacts to navigation events and the pointer and drives the
// interface's drawing hooks.
//
// Everything comes from one pool (UI_SPREADSHEET_POOL) that the UI data
// side fills at start-up and hands over: layout states, page and column
// records, interface objects and an arena for the pointer arrays. The pool
// lives in the address window, so the element record keeps its state as a
// 32-bit window offset and the arrays hold offsets too. A sheet whose
// pages or columns do not fit what is free gets no state at all (it draws
// nothing), never a partial one. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct KZUIELEMENT;
struct UI_SYSTEM;
struct UI_SPREADSHEET_STATE;
struct UI_SPREADSHEET_PAGE;
struct UI_SPREADSHEET_COLUMN;

// Event and callback hashes of spreadsheet elements.
constexpr uint32_t SHEET_SETTINGS_EVENT = 0x4ECEB9F1u;
constexpr uint32_t SHEET_EVENT_DOWN = 0x2A6A7D8Fu;
constexpr uint32_t SHEET_EVENT_UP = 0xED7EEA1Au;
constexpr uint32_t SHEET_EVENT_RIGHT = 0x439EB7A4u;
constexpr uint32_t SHEET_EVENT_LEFT = 0x4CF20ADCu;
constexpr uint32_t SHEET_EVENT_NEXT_PAGE = 0xAF993111u;
constexpr uint32_t SHEET_EVENT_PREV_PAGE = 0xF624CCC5u;
constexpr uint32_t SHEET_EVENT_SORT = 0x03ADB7F9u;
constexpr uint32_t SHEET_EVENT_NEXT_FILTER = 0x065CF93Cu;
constexpr uint32_t SHEET_EVENT_PREV_FILTER = 0x981E3448u;
constexpr uint32_t SHEET_EVENT_REFRESH = 0xCB319D9Eu;
constexpr uint32_t SHEET_CALLBACK_OPENED = 0x81906A20u;
constexpr uint32_t SHEET_CALLBACK_CLOSED = 0x40925E29u;
constexpr uint32_t SHEET_CALLBACK_REFRESH = 0xACF290DCu;
constexpr uint32_t SHEET_CALLBACK_NEXT_FILTER = 0x8A53A69Fu;
constexpr uint32_t SHEET_CALLBACK_PREV_FILTER = 0xAC0B7198u;

// Page flag bits.
constexpr uint32_t SHEET_PAGE_HEADERS = 1u << 0;
constexpr uint32_t SHEET_PAGE_GRID_BETWEEN = 1u << 1;  // the cursor drawn between the two cell passes
constexpr uint32_t SHEET_PAGE_ROW_SELECT = 1u << 2;
constexpr uint32_t SHEET_PAGE_COLUMN_SELECT = 1u << 3;
constexpr uint32_t SHEET_PAGE_CELL_SELECT = 1u << 4;
constexpr uint32_t SHEET_PAGE_KEPT = 1u << 5;
constexpr uint32_t SHEET_PAGE_SORTABLE = 1u << 6;
constexpr uint32_t SHEET_PAGE_DESCENDING = 1u << 7;
// Column flag bits.
constexpr uint32_t SHEET_COLUMN_SHOWN = 1u << 0;
constexpr uint32_t SHEET_COLUMN_SORTABLE = 1u << 1;
constexpr uint32_t SHEET_COLUMN_DESCENDING_FIRST = 1u << 2;

constexpr int32_t SHEET_NONE = 0x7FFFFFFF;
constexpr uint32_t SHEET_BASE_ID = 0xF62113D5u;  // "BASE"

// What a page's rows come from: set on the page by the interface side.
class UI_SHEET_ROW_SOURCE {
 public:
  virtual ~UI_SHEET_ROW_SOURCE() = default;
  virtual int32_t RowCount() const = 0;
};

// The interface of a spreadsheet: 41 operations in slot order with the
// base's behaviour. element is the layout state it serves (null while
// unbound); view is the rectangle SetViewRect stores. Rectangles are
// {x, y, width, height} in UI units with y growing downward.
class KZUISPREADSHEET_INTERFACE {
 public:
  KZUISPREADSHEET_INTERFACE() = default;
  KZUISPREADSHEET_INTERFACE(const KZUISPREADSHEET_INTERFACE&) = delete;
  KZUISPREADSHEET_INTERFACE& operator=(const KZUISPREADSHEET_INTERFACE&) = delete;
  virtual ~KZUISPREADSHEET_INTERFACE() = default;                   // 0
  virtual float GetTitleHeight() { return 40.0f; }                  // 1
  virtual float GetHeaderHeight() { return 40.0f; }                 // 2
  virtual float GetRowHeight() { return 40.0f; }                    // 3
  virtual float GetRowGap() { return 5.0f; }                        // 4
  virtual float GetColumnGap() { return 5.0f; }                     // 5
  virtual float GetHorizontalBarHeight() { return 16.0f; }          // 6
  virtual float GetVerticalBarWidth() { return 16.0f; }             // 7
  virtual int32_t DrawPartialRows() { return 1; }                   // 8
  virtual int32_t DrawPartialColumns() { return 1; }                // 9
  virtual int32_t FreeRowScroll() { return 1; }                     // 10
  virtual int32_t FreeColumnScroll() { return 1; }                  // 11
  virtual int32_t GetRowCount();                                    // 12
  virtual int32_t IsRowShown(int32_t) { return 1; }                 // 13
  virtual int32_t GetRowSpan(int32_t) { return 1; }                 // 14
  virtual float GetRowOffset(int32_t) { return 0.0f; }              // 15
  virtual float GetColumnOffset(int32_t) { return 0.0f; }           // 16
  virtual int32_t* AllocIndexArray(int32_t count);                  // 17
  virtual void FreeIndexArray(int32_t* array);                      // 18
  virtual void SortRows(int32_t column, int32_t descending, int32_t* index);  // 19
  virtual void OnPageChanged(int32_t) {}                            // 20
  virtual void SetViewRect(const float rect[4]);                    // 21
  virtual void SetCursor(int32_t, int32_t, int32_t, int32_t, int32_t) {}  // 22
  virtual void SetCursorRect(const float[4], int32_t) {}            // 23
  virtual void Update(float) {}                                     // 24
  virtual void UpdateScroll(float* shown_x, float target_x, float target_y, float* shown_y, float seconds,
                            int32_t reset);                         // 25
  virtual void BeginDraw() {}                                       // 26
  virtual void EndDraw() {}                                         // 27
  virtual void DrawTitle(const float[4]) {}                         // 28
  virtual void DrawHeaderBackground(const float[4]) {}              // 29
  virtual void DrawColumnHeaderBackground(int32_t, int32_t, const float[4], const float[4]) {}  // 30
  virtual void DrawColumnHeader(int32_t, int32_t, const float[4], const float[4]) {}            // 31
  virtual void DrawCellBackground(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column,
                                  const float rect[4], const float clip[4]);                    // 32
  virtual void BeginRow(int32_t) {}                                                            // 33
  virtual void DrawCell(int32_t, int32_t, int32_t, int32_t, const float[4], const float[4]) {}  // 34
  virtual void DrawCursor(int32_t, int32_t, int32_t, float, float) {}                          // 35
  virtual void DrawVerticalBar(const float rect[4], float total, float offset, float visible);  // 36
  virtual void DrawHorizontalBar(const float rect[4], float total, float offset, float visible);  // 37
  virtual int32_t HitTestVerticalBar(const float rect[4], float y, float total, float offset, float visible);  // 38
  virtual int32_t HitTestHorizontalBar(const float rect[4], float x, float total, float offset,
                                       float visible);  // 39
  virtual uint32_t GetTypeId() { return SHEET_BASE_ID; }  // 40

  // The current page of the state served, or null.
  UI_SPREADSHEET_PAGE* Page() const;

  UI_SPREADSHEET_STATE* element = nullptr;
  float view[4] = {};
};

struct UI_SPREADSHEET_COLUMN {
  uint32_t flags;
  uint32_t title_hash;       // 0x35C9FE82
  uint32_t long_title_hash;  // 0x9848EA31
  uint32_t cell_text_hash;   // 0xA1040B1D
  uint32_t kind_hash;        // 0xDC7D620E
  uint32_t parameter_hash;   // 0x4A64B31E
  uint32_t kept[5];
  float base_width;
  int32_t width_mode;  // 0: the width is the base width
  int32_t alignment;   // 0x95411E54
  uint32_t style_hash;  // 0xFA154013
  float width;
};

struct UI_SPREADSHEET_PAGE {
  uint32_t flags;
  int32_t vertical_bar_mode;    // 0 never, 1 when needed, 2 always
  int32_t horizontal_bar_mode;  // the same
  uint32_t title_hash;          // 0xEAF7576F
  uint32_t kept_word;
  int32_t frozen_rows;
  int32_t frozen_columns;
  int32_t column_count;
  uint32_t columns;  // window offset of column_count column offsets
  uint32_t data_kind;       // 0xDC7D620E
  uint32_t data_parameter;  // 0xED6CD1B0
  UI_SHEET_ROW_SOURCE* row_source;
  int32_t selected_row;     // position in the row order
  int32_t selected_column;  // column index
  int32_t sort_column;
  float scroll_x, scroll_y;
  uint32_t kept_words[3];
  int32_t shown_rows, shown_columns;
  int32_t selected_shown_row, selected_shown_column;
  int32_t* order;
  int32_t order_count;
  int32_t applied_descending;
  int32_t applied_sort_column;

  UI_SPREADSHEET_COLUMN* Column(int32_t i) const;
  // The row at a position: through the order when the page is sortable.
  int32_t RowAt(int32_t position) const;
};

struct UI_SPREADSHEET_SETTINGS {
  float x, y, z, width, height;
  int32_t pointer_input;
  int32_t horizontal_alignment, vertical_alignment;
  int32_t page_count;
  uint32_t pages;  // window offset of page_count page offsets
  KZUISPREADSHEET_INTERFACE* interface_object;
  uint32_t interface_id;
};

struct UI_SPREADSHEET_STATE {
  UI_SPREADSHEET_SETTINGS head;
  float corners[2][4];
  int32_t current_page;
  int32_t applied_page;
  int32_t interface_words[2];
  int32_t dirty;
  int32_t key_input;
  int32_t pointer_input;
  int32_t pointer_moved, pointer_button;
  float pointer_x, pointer_y;
  float area[4], body[4], rows[4], content[4], title[4], header[4];
  float horizontal_bar[4], vertical_bar[4];
  float selected_x, selected_width, selected_y, selected_height;
  float shown_scroll_x, shown_scroll_y;
  int32_t horizontal_bar_shown, vertical_bar_shown;
  float total_height, total_width, frozen_height, frozen_width;
  KZUIELEMENT* element;
  UI_SYSTEM* system;

  UI_SPREADSHEET_PAGE* Page(int32_t i) const;
};

// The records as the data side names them.
using SHEET_STATE = UI_SPREADSHEET_STATE;
using SHEET_PAGE = UI_SPREADSHEET_PAGE;
using SHEET_COLUMN = UI_SPREADSHEET_COLUMN;

// A list node of the pool: an object and its links.
struct UI_POOL_NODE {
  UI_POOL_NODE* prev;
  UI_POOL_NODE* next;
  void* object;
};
struct UI_POOL_LIST {
  UI_POOL_NODE head;  // sentinel
  void Init() { head.prev = head.next = &head; head.object = nullptr; }
  int32_t Empty() const { return head.next == &head; }
};
// A free block of the arena.
struct UI_POOL_BLOCK {
  UI_POOL_BLOCK* next;
  uint64_t size;
};

enum UI_POOL_KIND : int32_t {
  UI_POOL_STATE = 0,
  UI_POOL_PAGE = 1,
  UI_POOL_COLUMN = 2,
  UI_POOL_INTERFACE = 3,
  UI_POOL_KINDS = 4,
};

struct UI_SPREADSHEET_POOL {
  UI_POOL_LIST spare;  // nodes not holding an object
  UI_POOL_LIST free_list[UI_POOL_KINDS];
  UI_POOL_LIST used_list[UI_POOL_KINDS];
  UI_POOL_BLOCK* arena;  // free blocks, address order
};

void VelkoMenu_InitSpreadsheetPool(UI_SPREADSHEET_POOL* pool);
// The nodes become spare nodes of the list.
void VelkoMenu_LinkPoolNodes(UI_POOL_LIST* list, UI_POOL_NODE* nodes, int32_t count);
// Memory for the arena (in the window: the arrays hold offsets).
void VelkoMenu_AddPoolRegion(UI_SPREADSHEET_POOL* pool, void* memory, uint64_t size);
// count 32-bit slots, zeroed; null when the arena has no room.
uint32_t* VelkoMenu_PoolAllocArray(UI_SPREADSHEET_POOL* pool, int32_t count);
void VelkoMenu_PoolFreeArray(UI_SPREADSHEET_POOL* pool, uint32_t* slots, int32_t count);
// An object of a kind becomes free in the pool (takes a spare node); 0
// without one.
int32_t VelkoMenu_PoolAdd(UI_SPREADSHEET_POOL* pool, int32_t kind, void* object);
// Free to used and back; taking an interface picks the first free one
// whose GetTypeId is the id.
void* VelkoMenu_PoolTake(UI_SPREADSHEET_POOL* pool, int32_t kind);
KZUISPREADSHEET_INTERFACE* VelkoMenu_PoolTakeInterface(UI_SPREADSHEET_POOL* pool, uint32_t id);
void VelkoMenu_PoolReturn(UI_SPREADSHEET_POOL* pool, int32_t kind, void* object);
int32_t VelkoMenu_PoolFreeCount(const UI_SPREADSHEET_POOL* pool, int32_t kind);

// The pool the runtime takes sheets from (VelkoMenu_SetSpreadsheetProvider).
UI_SPREADSHEET_POOL* VelkoMenu_GetSpreadsheetPool();

// The element's state, or null.
UI_SPREADSHEET_STATE* VelkoMenu_GetSheetState(const KZUIELEMENT* element);

void VelkoMenu_BuildSpreadsheet(KZUIELEMENT* element, UI_SYSTEM* system);
void VelkoMenu_ReleaseSpreadsheet(KZUIELEMENT* element);
// Events without commands reach the spreadsheet here.
void VelkoMenu_SpreadsheetEvent(KZUIELEMENT* element, UI_SYSTEM* system, uint32_t event);
int32_t VelkoMenu_UpdateSpreadsheet(UI_SPREADSHEET_STATE* state, float seconds);
void VelkoMenu_DrawSpreadsheet(UI_SPREADSHEET_STATE* state);
void VelkoMenu_SetSpreadsheetPointer(UI_SPREADSHEET_STATE* state, uint32_t button, float x, float y);
void VelkoMenu_SpreadsheetPointer(UI_SPREADSHEET_STATE* state);

void VelkoMenu_SetSpreadsheetArea(UI_SPREADSHEET_STATE* state);
void VelkoMenu_SortSpreadsheetRows(UI_SPREADSHEET_STATE* state);
void VelkoMenu_MeasureSpreadsheet(UI_SPREADSHEET_STATE* state, int32_t moved);
void VelkoMenu_KeepSelectionVisible(UI_SPREADSHEET_STATE* state);
UI_SPREADSHEET_PAGE* VelkoMenu_GetSpreadsheetPage(const UI_SPREADSHEET_STATE* state);
int32_t VelkoMenu_GetSpreadsheetColumn(const UI_SPREADSHEET_STATE* state);
void VelkoMenu_MoveSpreadsheetRow(UI_SPREADSHEET_STATE* state, int32_t step, int32_t scroll);
void VelkoMenu_MoveSpreadsheetColumn(int32_t step, UI_SPREADSHEET_STATE* state);
void VelkoMenu_NextSpreadsheetPage(UI_SPREADSHEET_STATE* state);
void VelkoMenu_PrevSpreadsheetPage(UI_SPREADSHEET_STATE* state);
void VelkoMenu_SelectSpreadsheetRowAt(UI_SPREADSHEET_STATE* state, float y);
void VelkoMenu_SelectSpreadsheetColumnAt(UI_SPREADSHEET_STATE* state, float x);

// Scroll bar geometry: thumb start and length along a bar of start s and
// length L (a bar whose content fits puts the thumb at s).
void VelkoMenu_SheetThumb(float s, float L, float total, float position, float visible, float* start, float* length);

// A flat quad {x, y, w, h} (y down) in a colour, in the current view.
void VelkoMenu_DrawSolidQuad(const float rect[4], uint32_t colour);

// The UI's white texture (name 0x1D69DBE1): 4 x 4 A8R8G8B8, every texel
// 0x00FFFFFF but the opaque inner four, both address modes clamped. Made
// once at UI start (again only after a release); null until then.
constexpr uint32_t UI_WHITE_TEXTURE_NAME = 0x1D69DBE1u;
struct GFX_TEXTURE* VelkoMenu_CreateWhiteTexture();
void VelkoMenu_ReleaseWhiteTexture();
struct GFX_TEXTURE* VelkoMenu_GetWhiteTexture();
struct GFX_SCENE_NODE;
// The white texture on the node's texture parameter 0x309548B4.
void VelkoMenu_BindWhiteTexture(GFX_SCENE_NODE* node);
// Maps the rectangle onto the white texture's opaque centre through the
// node's parameters 0x2E643A9D and 0xB76D6B27 (the reset form: nothing
// is mapped, both (0, 0, 0, 0.375)).
void VelkoMenu_SetNodeSoftRect(GFX_SCENE_NODE* node, float x, float y, float width, float height);
void VelkoMenu_ResetNodeSoftRect(GFX_SCENE_NODE* node);
