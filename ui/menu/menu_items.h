// The scene items of a menu container as overlays walk them: each item
// keeps its end time and its current animation time. Until the layouts
// exist a container is a plain list that its owner links; nothing in the
// program binds one yet. Main thread only.
#pragma once
#include <cstdint>

struct MENU_ITEM {
  float end_time;
  float time;
  MENU_ITEM* next;
};

struct MENU_CONTAINER {
  MENU_ITEM* first;
};

MENU_ITEM* VelkoMenu_FirstItem(MENU_CONTAINER* container);
MENU_ITEM* VelkoMenu_NextItem(MENU_CONTAINER* container, MENU_ITEM* item);
void VelkoMenu_SetItemTime(MENU_ITEM* item, float seconds);
