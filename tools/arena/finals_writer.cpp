/*
 * Gathers the finals items and packs them, returning 0 on a null output or failed step.
 */
#include "tools/arena/finals_writer.h"

#include "tools/arena/arena_writer.h"
#include "tools/players/player_content_writer.h"

int FinalsWriter_BuildPackage(std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items;
  return out && arena_writer::ArenaWriter_FinalsItems(&items) && PlayerContentWriter_BuildPackage(items, out);
}
