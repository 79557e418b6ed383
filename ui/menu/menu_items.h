// The scene items of an overlay's container as the overlays walk them:
// each item keeps its end time and its current animation time. A container
// is a plain list its owner links, not a menu layout (whose items are
// MENU_ITEM); nothing in the program binds one yet. Main thread only.
#pragma once
#include <cstdint>

struct MENU_CONTAINER_ITEM {
  float end_time;
  float time;
  MENU_CONTAINER_ITEM* next;
};

struct MENU_CONTAINER {
  MENU_CONTAINER_ITEM* first;
};

MENU_CONTAINER_ITEM* VelkoMenu_FirstItem(MENU_CONTAINER* container);
MENU_CONTAINER_ITEM* VelkoMenu_NextItem(MENU_CONTAINER* container, MENU_CONTAINER_ITEM* item);
void VelkoMenu_SetItemTime(MENU_CONTAINER_ITEM* item, float seconds);
