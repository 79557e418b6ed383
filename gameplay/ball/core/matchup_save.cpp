/*
 * Passes both matchup tables through a stream in one fixed field order, with the same code for
 * writing and reading. Ball_SaveMatchupTables works on copies of the tables and the stream, and
 * hands back cursor and read tables only when every field passed.
 */
#include "gameplay/ball/core/matchup_save.h"

#include <cstring>

#include "gameplay/teamai/core/team_ai_save.h"

namespace matchup_save_local {
// A 16-bit counter as two little-endian bytes.
int32_t Counter(TEAMAI_STREAM* s, uint16_t* value) {
  // 0x0123 goes out as 0x23, 0x01; a read replaces both bytes before they are joined again.
  uint8_t b[2] = {static_cast<uint8_t>(*value & 0xffu), static_cast<uint8_t>(*value >> 8)};
  if (!TeamAI_SerializeBytes(s, b, 2)) return 0;
  if (s->mode == TEAMAI_STREAM_READ) *value = static_cast<uint16_t>(b[0] | (b[1] << 8));
  return 1;
}
// The order of these calls is the stream's layout. A failure clears ok, but the later fields are
// still visited.
int32_t Team(TEAMAI_STREAM* s, MATCHUP_TABLE* t) {
  int32_t ok = 1;
  for (PLAYERDATA*& p : t->players) ok &= TeamAI_SerializePlayerRef(s, &p);
  for (auto& row : t->own)
    for (uint16_t& c : row) ok &= Counter(s, &c);
  for (auto& row : t->mirrored)
    for (uint16_t& c : row) ok &= Counter(s, &c);
  ok &= TeamAI_SerializeWord(s, &t->count);
  for (auto& row : t->assisters)
    for (PLAYERDATA*& p : row) ok &= TeamAI_SerializePlayerRef(s, &p);
  return ok;
}
}  // namespace matchup_save_local

int32_t Ball_SaveMatchupTables(TEAMAI_STREAM* stream) {
  // The room needed is 2 x 4564 = 9128 bytes, tested in every mode.
  if (!stream || !stream->cursor || !stream->end || stream->cursor > stream->end ||
      static_cast<uint64_t>(stream->end - stream->cursor) < BALL_MATCHUP_STREAM_BYTES)
    return 0;
  MATCHUP_TABLE* tables[2] = {MultiAnim_GetMatchupTable(0), MultiAnim_GetMatchupTable(1)};
  if (!tables[0] || !tables[1]) return 0;
  // Work on copies: a read commits only when every reference checked.
  MATCHUP_TABLE copies[2] = {*tables[0], *tables[1]};
  TEAMAI_STREAM s = *stream;
  int32_t ok = 1;
  for (MATCHUP_TABLE& t : copies) ok &= matchup_save_local::Team(&s, &t);
  if (!ok) return 0;
  if (stream->mode == TEAMAI_STREAM_READ) {
    *tables[0] = copies[0];
    *tables[1] = copies[1];
  }
  stream->cursor = s.cursor;
  return 1;
}
