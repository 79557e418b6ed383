/*
 * Packs the mascot's items into a club package and names its file; a null output or failed item
 * step gives 0, and the number is padded to at least three digits.
 */
#include "tools/arena/club_writer.h"

#include <cstdio>

#include "tools/arena/arena_writer.h"
#include "tools/players/player_content_writer.h"

int ClubWriter_BuildPackage(std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items;
  return out && arena_writer::ArenaWriter_MascotItems(&items) && PlayerContentWriter_BuildPackage(items, out);
}

std::string ClubWriter_FileName(int32_t team_id, int32_t low) {
  char name[32];
  std::snprintf(name, sizeof name, low ? "team_%03d_lo.iff" : "team_%03d.iff", static_cast<int>(team_id));
  return name;
}
