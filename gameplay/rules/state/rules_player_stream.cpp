/*
 * Copies the front part of a player's rules record to or from a stream at its cursor, with one
 * size function deciding how much moves in both directions.
 */
#include "gameplay/rules/state/rules_player_stream.h"

#include <cstddef>
#include <cstring>

#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/snapshot_stream.h"

uint32_t Rules_GetPlayerRecordStreamSize() {
  return static_cast<uint32_t>(offsetof(PLAYER_RULES_RECORD, court_timer));
}

int32_t Rules_SerializePlayerRecord(TEAMAI_STREAM* stream, PLAYER_RULES_RECORD* record) {
  // A cursor past the end must be refused here: the unsigned cast below would turn the negative
  // remainder into a huge one.
  if (!stream || !record || !stream->cursor || stream->cursor > stream->end) return 0;
  const uint32_t size = Rules_GetPlayerRecordStreamSize();
  if (static_cast<size_t>(stream->end - stream->cursor) < size) return 0;
  if (stream->mode == TEAMAI_STREAM_WRITE)
    std::memcpy(stream->cursor, record, size);
  else if (stream->mode == TEAMAI_STREAM_READ)
    std::memcpy(static_cast<void*>(record), stream->cursor, size);
  stream->cursor += size;
  return 1;
}
