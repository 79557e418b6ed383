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
