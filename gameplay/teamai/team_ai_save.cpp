#include "gameplay/teamai/team_ai_save.h"

#include <cstring>

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"

namespace team_ai_save_local {
constexpr int32_t kSideSlots = 12;
constexpr uint32_t kSideBits = 3u << 10;
}  // namespace team_ai_save_local

uint32_t TeamAI_GetSaveDataSize() { return 0; }
void TeamAI_WriteSaveData(void*) {}
void TeamAI_ReadSaveData(const void*) {}

int32_t TeamAI_GetGameSlot(const PLAYERDATA* player) {
  if (!player) return -1;
  const int32_t slot = Player_GetGamePlayerSlot(player);
  if (slot < 0 || slot >= team_ai_save_local::kSideSlots) return -1;
  return (player->word116 & team_ai_save_local::kSideBits) ? slot + team_ai_save_local::kSideSlots : slot;
}

PLAYERDATA* TeamAI_GetPlayerOfGameSlot(int32_t slot) {
  if (slot < 0 || slot >= TEAMAI_GAME_SLOTS) return nullptr;
  // The side's walk may hold players beyond the match's twelve; the slot
  // names the in-match record, whatever its place in the walk.
  const bool away = slot >= team_ai_save_local::kSideSlots;
  for (PLAYERDATA* p = away ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p;
       p = away ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p))
    if (TeamAI_GetGameSlot(p) == slot) return p;
  return nullptr;
}

int32_t TeamAI_SerializePlayerRef(TEAMAI_STREAM* stream, PLAYERDATA** reference) {
  if (!stream || !reference || !stream->cursor || !stream->end || stream->end - stream->cursor < 4) return 0;
  int32_t ok = 1;
  if (stream->mode == TEAMAI_STREAM_WRITE) {
    const int32_t slot = TeamAI_GetGameSlot(*reference);
    if (*reference && slot < 0) ok = 0;
    const uint32_t v = static_cast<uint32_t>(slot);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    std::memcpy(stream->cursor, bytes, 4);
  } else if (stream->mode == TEAMAI_STREAM_READ) {
    const uint8_t* b = stream->cursor;
    const int32_t slot = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    *reference = TeamAI_GetPlayerOfGameSlot(slot);
    if (slot != -1 && !*reference) ok = 0;
  }
  stream->cursor += 4;
  return ok;
}

int32_t TeamAI_SerializeBytes(TEAMAI_STREAM* stream, void* object, uint32_t n) {
  if (!stream || !stream->cursor || !stream->end || stream->cursor > stream->end) return 0;
  if (static_cast<uint64_t>(stream->end - stream->cursor) < n) return 0;
  if (n && !object && (stream->mode == TEAMAI_STREAM_WRITE || stream->mode == TEAMAI_STREAM_READ)) return 0;
  if (n && stream->mode == TEAMAI_STREAM_WRITE) std::memcpy(stream->cursor, object, n);
  if (n && stream->mode == TEAMAI_STREAM_READ) std::memcpy(object, stream->cursor, n);
  stream->cursor += n;
  return 1;
}

int32_t TeamAI_SerializeWordPair(TEAMAI_STREAM* stream, void* record) {
  if (!record) return 0;
  uint8_t* words = static_cast<uint8_t*>(record);
  if (!TeamAI_SerializeBytes(stream, words + 8, 4)) return 0;
  return TeamAI_SerializeBytes(stream, words + 12, 4);
}
