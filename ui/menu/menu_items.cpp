/*
 * Steps through a container's singly linked items and sets their times; a null argument gives null
 * or does nothing.
 */
#include "ui/menu/menu_items.h"

MENU_CONTAINER_ITEM* VelkoMenu_FirstItem(MENU_CONTAINER* container) { return container ? container->first : nullptr; }

MENU_CONTAINER_ITEM* VelkoMenu_NextItem(MENU_CONTAINER* container, MENU_CONTAINER_ITEM* item) {
  return container && item ? item->next : nullptr;
}

void VelkoMenu_SetItemTime(MENU_CONTAINER_ITEM* item, float seconds) {
  if (item) item->time = seconds;
}
