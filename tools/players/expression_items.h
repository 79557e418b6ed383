// The faces' made-up expression animations for "gamedata.iff": the idle
// loop of row 0 (under both variants' names), the blink of row 1, the four
// eye darts of rows 2-5, a smile (row 6) and a shout (row 7) under both
// variants' names, as curve animations of a few face values and joints.
#pragma once
#include <vector>

#include "tools/players/player_content_writer.h"

// Appends the items; 1 on success.
int ExpressionItems_Write(std::vector<PLAYER_CONTENT_ITEM>* items);
