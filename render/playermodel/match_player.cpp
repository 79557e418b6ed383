#include "render/playermodel/match_player.h"

#include <cstring>

#include "league/records/record_guard.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_names.h"

namespace match_player_local {
constexpr uint32_t kInMatchMark = 1u << 14;  // word 52
}  // namespace match_player_local

void MatchPlayer_InitFromRecord(MATCH_PLAYER* player, const PLAYERDATA* row, int32_t side, const TEAMDATA* team,
                                const void* uniform, PLAYERLOADER_BASE* loader, int32_t load_argument,
                                int32_t clear_head_band, int32_t no_cloth, uint32_t option_word,
                                int32_t created_head_override) {
  if (row) std::memcpy(&player->row, row, sizeof(PLAYERDATA));
  const int32_t writable = RosterRecord_IsWritable(&player->row);
  if (writable) {
    player->row.word52 |= match_player_local::kInMatchMark;
    RosterRecord_MarkPlayerModified(&player->row);
  }
  player->roster_row = row;
  if (writable) player->row.word116 = (player->row.word116 & ~(3u << 10)) | ((static_cast<uint32_t>(side) & 3) << 10);
  player->head_morph = PlayerNames_IsCreated(&player->row) && row ? row->head.get() : nullptr;
  if (clear_head_band && writable) player->row.appearance[1] &= ~(3u << 8);
  player->team = team;
  player->uniform = uniform;
  player->staff = no_cloth;
  player->option_word = option_word;
  player->created_head_override = created_head_override;
  player->loader = loader;
  if (loader) loader->RequestLoad(player, load_argument);
}

void MatchPlayer_Release(MATCH_PLAYER* player) {
  if (player->loader) player->loader->Unload();
  player->head_morph = nullptr;
  player->roster_row = nullptr;
  player->row.word52 &= ~match_player_local::kInMatchMark;
}

void MatchPlayer_Refresh(MATCH_PLAYER* player, const PLAYERDATA* record) {
  if (player->loader) player->loader->Refresh(&player->row, record);
}
