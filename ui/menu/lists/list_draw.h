// Drawing of menu lists on the UI canvas (640 x 480, y down): the header
// row with its sort marker, the rows and their cells, the selection
// highlight and the scroll bars, through the GUI view's fills and the shared
// menu text. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/lists/menu_list.h"

class KZSTRINGBUFFER;

// Every shown list of the process's current instance; the focused one
// shows its scroll bars.
void VelkoMenu_DrawLists(MENU_PROCESS* process);
void VelkoMenu_DrawList(MENU_LIST* list);
// The rows, cells, caps, bars and header; with measure_only the visible
// rows are only walked. Records what the pointer is over (the hovered row
// and column, the hit part and a bar's scroll target). Returns 1.
int32_t VelkoMenu_RenderList(MENU_LIST* list, int32_t measure_only);
// pointer: the list's pointer position, or null.
void VelkoMenu_DrawListHeader(MENU_LIST* list, int32_t last_column, float left, float top, const float* pointer);
// A pointer above the thumb asks for the top (target 0), below it for the
// bottom (1).
void VelkoMenu_DrawListScrollBarV(MENU_LIST* list, int32_t visible_rows, const float* pointer);
// A pointer beside the thumb asks for its share of the track, negative on
// the left.
void VelkoMenu_DrawListScrollBarH(MENU_LIST* list, const float* pointer);
// The horizontal thumb: track x 0.875 ^ (columns - 1), at least 25.
float VelkoMenu_ListHorizontalThumb(int32_t columns, float track);
// position: the row's left (right) edge and top; size: the cap's width and
// height.
void VelkoMenu_DrawListCapLeft(MENU_LIST* list, const float* position, const float* size);
void VelkoMenu_DrawListCapRight(MENU_LIST* list, const float* position, const float* size);
// The two header icons' and the kind-6 icons' width.
float VelkoMenu_ListIconWidth();
// The vertical thumb: its top offset and length within a track of length
// track for a window of in_view rows from first of count; at least 30 long,
// 30 at 0 when every row is in view.
void VelkoMenu_ListThumb(int32_t first, int32_t in_view, int32_t count, float track, float* offset, float* length);
// The width a cell draws in: the column's less the two cell margins, and
// above 100 less a further 11 % and 1.
float VelkoMenu_ListCellDrawWidth(const MENU_LIST* list, float column_width);
// Advances the list's timers and the shared header-tooltip clock by dt.
void VelkoMenu_UpdateListTimers(MENU_LIST* list, float dt);
// The shared header-tooltip clock, and the tooltip's opacity for it: 0
// before 0.3 s and after 2.0 s.
float VelkoMenu_GetListTooltipClock();
float VelkoMenu_ListTooltipOpacity(float clock);

// Cell draw operations by kind.
void VelkoMenu_DrawCellBinding(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
void VelkoMenu_DrawCellClipped(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
void VelkoMenu_DrawCellNumber(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
void VelkoMenu_DrawCellNumberFaded(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width,
                                   float height);
void VelkoMenu_DrawCellIcon(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
void VelkoMenu_DrawCellBar(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
void VelkoMenu_DrawCellText(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
void VelkoMenu_DrawCellBoxed(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
void VelkoMenu_DrawCellComposed(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
// Kinds 10-14 compose their text into a pipe their value binding receives
// as its extra object; this is that text's width.
float VelkoMenu_MeasureComposedText(MENU_LIST* list, MENU_LIST_CELL* cell);
// What a cell draws as text (its own, or what its binding gives or
// composes), into out of capacity characters.
void VelkoMenu_GetCellText(MENU_LIST* list, MENU_LIST_CELL* cell, char16_t* out, int32_t capacity);
