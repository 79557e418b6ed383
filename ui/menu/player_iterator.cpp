/*
 * Maps an operation number onto the player group's own walk; this class holds no cursor.
 */
#include "ui/menu/player_iterator.h"

#include "render/playermodel/player_group.h"

MATCH_PLAYER* PLAYEREZMENU_ITERATOR::Operate(int32_t operation) {
  switch (operation) {
    case 1:
      return PlayerGroup_First();
    case 2:
      return PlayerGroup_Next();
    default:
      return nullptr;
  }
}
