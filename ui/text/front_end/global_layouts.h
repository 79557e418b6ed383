// The global UI layouts (help legend, pop-up message, mode badges): a table
// of 22 layouts bound once at start-up and after the UI packages reload,
// with their on-bound and per-frame hooks; the help-legend bar that cycles
// the current menu's button hints; the legend queries of the menu's
// legend entries and the item operations on the process's current scene.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_ELEMENT_CONTEXT;
struct MENU_LAYOUT;
struct MENU_PROCESS;
struct MENU_LEGEND_ENTRY;
struct MENU_LIST;
struct MENU_LIST_CELL;
class KZTEXT;
struct MENU_SCENE_ITEM;
struct VELKO_LAYOUT_BINDINGS;

constexpr int32_t GAMETEXT_GLOBAL_LAYOUT_COUNT = 22;
constexpr uint32_t GAMETEXT_LEGEND_LAYOUT = 0x80654A72u;

struct GAMETEXT_GLOBAL_LAYOUT {
  uint32_t name_hash;
  const VELKO_LAYOUT_BINDINGS* bindings;
  int32_t bind_flag;
  void (*on_bound)(MENU_LAYOUT* layout);
  void (*frame_hook)(MENU_PROCESS* process);
  MENU_LAYOUT* layout;  // written at binding
};

// Finds and binds every row's layout (any context; a layout's name is the
// row's when it has none), runs the on-bound hooks, reads the layout-hide
// word, marks the layouts bound and clears the pop-up text.
void GameText_BindGlobalLayouts();
void GameText_RunLayoutFrameHooks(MENU_PROCESS* process);
MENU_LAYOUT* GameText_FindLegendLayout();
GAMETEXT_GLOBAL_LAYOUT* GameText_GetGlobalLayouts();
int32_t GameText_AreGlobalLayoutsBound();
// The word the legend-hide item reads, taken at binding; its source.
int32_t GameText_GetLayoutHideWord();
void GameText_SetLayoutHideSource(int32_t (*source)());
// Plays the legend items' segments on the process's scene and sets them to
// state 3.
void GameText_StartLegendItems(MENU_PROCESS* process);

// The current menu's legend: entries 0, 1, 20 and 21 are reserved; the
// count is of the others with a text that are enabled; entry n is the
// index of the n-th of those (-1 when there is none).
int32_t VelkoMenu_GetLegendCount(MENU_PROCESS* process);
int32_t VelkoMenu_GetLegendEntry(MENU_PROCESS* process, int32_t n);
// Writes legend entry 0..21 of the current menu: through its callback when
// it has one, else the localized text of its hash (nothing for none).
void VelkoMenu_WriteLegendEntry(MENU_PROCESS* process, int32_t entry, KZTEXT* text);
// The current menu's two page lists are its screen hooks A and B (null
// without a current instance); a page list's count is the hook's word.
const MENU_LEGEND_ENTRY* VelkoMenu_GetPageListA(MENU_PROCESS* process);
const MENU_LEGEND_ENTRY* VelkoMenu_GetPageListB(MENU_PROCESS* process);
int32_t VelkoMenu_GetPageCountA(MENU_PROCESS* process);
int32_t VelkoMenu_GetPageCountB(MENU_PROCESS* process);
// A page list writes its hint through its callback when it has one, else
// as the localized text of its hint hash (nothing for none).
void VelkoMenu_WritePageHint(MENU_PROCESS* process, const MENU_LEGEND_ENTRY* list, KZTEXT* text);
// The record a list row stands for (its row value); null for a null list
// or a row outside its rows.
const void* GameText_GetListRowRecord(const MENU_LIST* list, int32_t row);
// How far a scrolling list (one with its vertical bar and two rows or
// more) is scrolled: the height of the rows above its first shown row
// (each with the row gap) over the height its rows overhang its inner
// area; 0.5 for a list that does not scroll or whose first shown row
// starts past the end of that range.
float GameText_GetListScrollFraction(const MENU_LIST* list);
// Sort compare of stat columns (rows are player records; the stat is the
// sort column's key): the display values' difference, the raw values'
// when those are equal; 0 when either row has no record.
float GameText_CompareListRowsByStat(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t row_a,
                                     int32_t row_b);
// Items of the process's current scene by hash: played to their end, or
// given a phase.
void VelkoMenu_JumpItemToEnd(MENU_PROCESS* process, uint32_t item_hash);
void VelkoMenu_SetItemState(MENU_PROCESS* process, uint32_t item_hash, int32_t state);

// Help legend.
constexpr float GAMETEXT_LEGEND_PERIOD = 2.0f;
struct GAMETEXT_LEGEND_STATE {
  int32_t active;
  int32_t index;
  float timer;
  int32_t automatic;
  int32_t fade_done;
  int32_t scroll_flag;
  int32_t scroll_position, scroll_limit;
  uint32_t popup_text;
  int32_t popup_shown;
};
GAMETEXT_LEGEND_STATE* GameText_GetLegendState();
void GameText_BeginLegend(MENU_PROCESS* process);
void GameText_EndLegend();
// The legend bar's item, each frame: with more than one entry its timer
// runs down by the process's frame time; half a second before the change
// the fade-out plays, at 0 the next entry comes (after the last: entry 20's
// step when that entry is enabled, else the first) with two more seconds.
// A menu without the legend-scroll flag (bit 8) only rewinds the item.
void GameText_AutoScrollLegend(MENU_PROCESS* process, MENU_LAYOUT* layout, MENU_SCENE_ITEM* item);
// Four entries a page, two seconds a page, while more than four are shown.
void GameText_PageLegend(MENU_PROCESS* process, MENU_LAYOUT* layout);
void GameText_ScrollLegendUp();
void GameText_ScrollLegendDown();
void GameText_SetLegendScrollFlag(int32_t value);
void GameText_SetPopupText(uint32_t text_hash);

// Element callbacks of the global layouts' items.
// The pop-up item: with a text set and state 1 it plays its first segment
// and the state becomes 0; with no text and state 0 its second, state 1.
void GameText_AnimatePopup(MENU_LAYOUT* layout, MENU_SCENE_ITEM* item);
// The legend's presence: hidden on a covered menu; plays in when the count
// becomes non-zero and out when it drops to 0 (its last count kept).
void GameText_UpdateLegendPresence(MENU_PROCESS* process, MENU_LAYOUT* layout, MENU_SCENE_ITEM* item,
                                   int32_t* last_count);
// Item 0xAFCE66BA past 230 frames plays its timer segment.
void GameText_UpdateBadgeTimer(MENU_LAYOUT* layout);
// Node rows of the global layouts. The mode badge ({i32 0, 1 or 2}) shows
// its node outside career mode (0), in career mode without the career flag
// (1) or with it (2), else hides it; the pending-hide node is hidden while
// the word taken at binding is non-zero.
void GameText_ModeBadgeCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_PendingHideCallback(const MENU_ELEMENT_CONTEXT* context);
// Item rows: the item shown while the i32 its parameter points at is not
// 0; shown while the current menu's value equals the parameter's i32;
// hidden when the context names a process.
void GameText_VisibleWhenTrueCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_VisibleOnMenuValueCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_HideItemCallback(const MENU_ELEMENT_CONTEXT* context);
// Text rows (the context's text holds the part): the localized text of
// the parameter's hash; the text of the kind byte that the record the
// parameter points at begins with; the title text, lit white while the
// current menu's flag bit 4 is set, else grey; the pop-up's text; a
// legend entry while the legend is active ({i32 kind}: 0 the legend's own
// text, 2-5 the counted entry kind - 2 after the shown one, others none).
void GameText_LocalizedTextCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_KindTextCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_DimmedTitleCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_PopupTextCallback(const MENU_ELEMENT_CONTEXT* context);
void GameText_LegendEntryCallback(const MENU_ELEMENT_CONTEXT* context);
// The text of a record's kind byte (0 for kind 10; kinds above 25 one
// fixed text).
uint32_t GameText_GetKindText(uint32_t kind);
// The page arrow's next time in seconds: an eighth of the way from its
// time (in frames, clamped to start..end) to where the scroll fraction
// puts it.
float GameText_PageArrowTime(float start_frame, float end_frame, float fraction, float time_frames);
