// The scene player group's players as a menu walks them: operation 1 the
// first player, 2 the next; null after the last and for any other
// operation.
//
// Main thread only.
#pragma once
#include <cstdint>

struct MATCH_PLAYER;

class PLAYEREZMENU_ITERATOR {
 public:
  MATCH_PLAYER* Operate(int32_t operation);
};
