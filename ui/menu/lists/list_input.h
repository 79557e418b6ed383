// What list screens do with their lists on the hooks' events: creation on
// activation from the menu's list set-up, release on deactivation, and the
// moves of focused lists by up, down, left, right, the wheel, pages, tabs
// and the three action buttons, and the screen hooks their headers show.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_LIST;
class KZTEXT;

void VelkoMenu_HandleListEvent(MENU_PROCESS* process, int32_t event);
// The per-list steps; 1 when the list changed.
int32_t VelkoMenu_ListUp(MENU_LIST* list);
int32_t VelkoMenu_ListDown(MENU_LIST* list);
int32_t VelkoMenu_ListSelectLeft(MENU_LIST* list);
int32_t VelkoMenu_ListSelectRight(MENU_LIST* list);
int32_t VelkoMenu_ListWheel(MENU_LIST* list, float wheel);
int32_t VelkoMenu_NextListTab(MENU_LIST* list);
int32_t VelkoMenu_PreviousListTab(MENU_LIST* list);
// Button 0, 1 or 2 (buttons 2, 5 and 15): the definition's, the page's and
// the selected column's action bindings in turn; 1 when one handled it.
int32_t VelkoMenu_ListAction(MENU_LIST* list, int32_t button);
// The selection takes the row and column the pointer hovered in the list's
// last drawing; 1 when it changed.
int32_t VelkoMenu_ListFollowHover(MENU_LIST* list);
// Every list the pointer was over, by the part it was over in the list's
// last drawing: the header runs the button-5 action, a cell follows the
// hover and runs the button-2 action, the vertical bar pages half the rows
// that fit towards its target, the horizontal bar takes up to two column
// steps.
void VelkoMenu_ListPointerSelect(MENU_PROCESS* process);
// From the first visible row down, the rows whose running bottom stays
// above the list's bottom, and the one that reaches it.
int32_t VelkoMenu_CountRowsThatFit(MENU_LIST* list);

// The list screens' header hooks, each update, from the focused lists of
// the top instance: a list with pages whose current page has rows makes
// screen hook A its title binding with the page count as the hook's word;
// a tab group then clears the style word, gives the word after it the
// current tab's word and hook B's word the tab count; without one a list
// with tabs whose definition has a subtitle binding makes screen hook B
// that binding with the list's tab count. A hook's value is the list's
// index in the instance.
void VelkoMenu_UpdateListHeaderHooks(MENU_PROCESS* process);
// The hooks' writers: the current page's title binding, and the list
// definition's subtitle binding, each handed the text object as its extra.
void VelkoMenu_CallListTitleBinding(MENU_PROCESS* process, int32_t list_index, KZTEXT* text);
void VelkoMenu_CallListSubtitleBinding(MENU_PROCESS* process, int32_t list_index, KZTEXT* text);
