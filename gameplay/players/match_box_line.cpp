/*
 * Keeps the running match's box lines in one static pool and does the reads and writes on them. A
 * record is tied to its line by its pointer sitting at the same index in the owners array, so it
 * must be attached before its line can be found, and a reset cuts all those ties at once. The
 * adders put an amount into a period's block and into the total; the readers take any of the six
 * blocks. Bad arguments read as zero or change nothing.
 */
#include "gameplay/players/match_box_line.h"

#include <cstring>
#include <initializer_list>

namespace match_box_line_local {

// owners[i] holds the record that lines[i] belongs to, and a null owner marks a free slot. The two
// team lines have no owner and are not part of the search.
struct POOL {
  const void* owners[MATCH_BOX_POOL];
  MATCH_BOX_LINE lines[MATCH_BOX_POOL];
  MATCH_BOX_LINE teams[2];
};
POOL pool = {};

bool ValidBlock(int32_t block) { return block >= 0 && block < MATCH_BOX_BLOCKS; }
bool ValidPeriod(int32_t period) { return period >= 0 && period < MATCH_BOX_PERIODS; }
bool ValidCounter(int32_t counter) { return counter >= 0 && counter < MATCH_BOX_COUNTERS; }

}  // namespace match_box_line_local

namespace MBL = match_box_line_local;

MATCH_BOX_LINE* Player_GetMatchBoxLine(const void* match_player) {
  if (!match_player) return nullptr;
  for (int32_t i = 0; i < MATCH_BOX_POOL; ++i)
    if (MBL::pool.owners[i] == match_player) return &MBL::pool.lines[i];
  return nullptr;
}

MATCH_BOX_LINE* Player_AttachMatchBoxLine(const void* match_player) {
  if (!match_player) return nullptr;
  // Looking first makes a second attach return the same line with its counts intact instead of
  // using up another slot.
  if (MATCH_BOX_LINE* line = Player_GetMatchBoxLine(match_player)) return line;
  for (int32_t i = 0; i < MATCH_BOX_POOL; ++i) {
    if (MBL::pool.owners[i]) continue;
    MBL::pool.owners[i] = match_player;
    // The reset leaves old counts in the player lines, so a slot has to be cleared when it is
    // handed out.
    Player_ClearBoxLine(&MBL::pool.lines[i]);
    return &MBL::pool.lines[i];
  }
  return nullptr;
}

void Player_ResetMatchBoxLines() {
  // A line pointer fetched before this still points into the pool and may later belong to another
  // record.
  for (const void*& owner : MBL::pool.owners) owner = nullptr;
  Player_ClearBoxLine(&MBL::pool.teams[0]);
  Player_ClearBoxLine(&MBL::pool.teams[1]);
}

MATCH_BOX_LINE* Player_GetTeamBoxLine(int32_t side) {
  return side == 0 || side == 1 ? &MBL::pool.teams[side] : nullptr;
}

int32_t Player_GetBoxCounter(const MATCH_BOX_LINE* line, int32_t block, int32_t counter) {
  if (!line || !MBL::ValidBlock(block) || !MBL::ValidCounter(counter)) return 0;
  const uint16_t raw = line->blocks[block].counters[counter];
  // A stored 65533 reads as -3 for the plus-minus and as 65533 for another counter.
  return counter == MATCH_BOX_PLUS_MINUS ? static_cast<int16_t>(raw) : raw;
}

int32_t Player_GetBoxPoints(const MATCH_BOX_LINE* line, int32_t block) {
  return line && MBL::ValidBlock(block) ? line->blocks[block].points : 0;
}

float Player_GetBoxSeconds(const MATCH_BOX_LINE* line, int32_t block) {
  return line && MBL::ValidBlock(block) ? line->blocks[block].seconds : 0.0f;
}

int32_t Player_GetBoxTeamValue(const MATCH_BOX_LINE* line, int32_t block, int32_t value) {
  if (!line || !MBL::ValidBlock(block) || value < 0 || value >= MATCH_BOX_TEAM_VALUES) return 0;
  return line->blocks[block].team_values[value];
}

void Player_AddBoxCounter(MATCH_BOX_LINE* line, int32_t period, int32_t counter, int32_t amount) {
  if (!line || !MBL::ValidPeriod(period) || !MBL::ValidCounter(counter)) return;
  // The period check stops at 4, so the two blocks differ and the total is not added to twice.
  for (int32_t block : {period, MATCH_BOX_TOTAL}) {
    uint16_t& c = line->blocks[block].counters[counter];
    c = static_cast<uint16_t>(c + static_cast<uint32_t>(amount));
  }
}

void Player_AddBoxPoints(MATCH_BOX_LINE* line, int32_t period, int32_t amount) {
  if (!line || !MBL::ValidPeriod(period)) return;
  for (int32_t block : {period, MATCH_BOX_TOTAL})
    line->blocks[block].points =
        static_cast<int32_t>(static_cast<uint32_t>(line->blocks[block].points) + static_cast<uint32_t>(amount));
}

void Player_AddBoxTeamValue(MATCH_BOX_LINE* line, int32_t period, int32_t value, int32_t amount) {
  if (!line || !MBL::ValidPeriod(period) || value < 0 || value >= MATCH_BOX_TEAM_VALUES) return;
  for (int32_t block : {period, MATCH_BOX_TOTAL}) {
    int32_t& v = line->blocks[block].team_values[value];
    // Unsigned addition makes an overflow wrap; signed overflow would be undefined.
    v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(amount));
  }
}

void Player_AddBoxSeconds(MATCH_BOX_LINE* line, int32_t period, float seconds) {
  if (!line || !MBL::ValidPeriod(period)) return;
  line->blocks[period].seconds += seconds;
  line->blocks[MATCH_BOX_TOTAL].seconds += seconds;
}

void Player_SetBoxSeconds(MATCH_BOX_LINE* line, float seconds) {
  if (line) line->blocks[MATCH_BOX_TOTAL].seconds = seconds;
}

void Player_ClearBoxLine(MATCH_BOX_LINE* line) {
  if (line) std::memset(line, 0, sizeof(*line));
}
