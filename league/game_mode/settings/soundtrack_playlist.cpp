#include "league/game_mode/settings/soundtrack_playlist.h"

namespace soundtrack_playlist_local {
GAMEMODE_PLAYLIST playlist = {};

void SetBit(uint32_t bit, int32_t flag) {
  if (flag)
    playlist.word |= bit;
  else
    playlist.word &= ~bit;
}
constexpr uint32_t kCurrentMask = 0x7FFFu << 3;
}  // namespace soundtrack_playlist_local

namespace SPL = soundtrack_playlist_local;

GAMEMODE_PLAYLIST* GameMode_GetPlaylist() { return &SPL::playlist; }
void GameMode_ResetPlaylist() { SPL::playlist = {}; }

int32_t GameMode_CountPlaylistRows() {
  int32_t n = 0;
  for (const auto& r : SPL::playlist.rows) n += int32_t(r[0] & 1u);
  return n;
}

int32_t GameMode_GetPlaylistRow(int32_t i, int32_t* row, int32_t* column, uint32_t* id) {
  uint32_t w = 0, d = 0;
  if (i >= 0 && i < GAMEMODE_PLAYLIST_ROWS) {
    w = SPL::playlist.rows[i][0];
    d = SPL::playlist.rows[i][1];
  }
  if (row) *row = int32_t((w >> 1) & 0x7FFFu);
  if (column) *column = int32_t(w >> 16);
  if (id) *id = d;
  return int32_t(w & 1u);
}

void GameMode_SetPlaylistRow(int32_t i, int32_t row, int32_t column, uint32_t id, int32_t enabled) {
  if (i < 0 || i >= GAMEMODE_PLAYLIST_ROWS) return;
  SPL::playlist.rows[i][0] =
      (enabled ? 1u : 0u) | ((uint32_t(row) & 0x7FFFu) << 1) | ((uint32_t(column) & 0xFFFFu) << 16);
  SPL::playlist.rows[i][1] = id;
}

int32_t GameMode_GetPlaylistCurrent() { return int32_t((SPL::playlist.word & SPL::kCurrentMask) >> 3); }
void GameMode_SetPlaylistCurrent(int32_t index) {
  SPL::playlist.word = (SPL::playlist.word & ~SPL::kCurrentMask) | ((uint32_t(index) << 3) & SPL::kCurrentMask);
}
int32_t GameMode_GetPlaylistMode() { return int32_t(SPL::playlist.word >> 18); }
void GameMode_SetPlaylistMode(int32_t mode) {
  SPL::playlist.word = (SPL::playlist.word & 0x3FFFFu) | (uint32_t(mode) << 18);
}
void GameMode_SetPlaybackEnded(int32_t flag) { SPL::SetBit(4u, flag); }
int32_t GameMode_IsPlaybackEnded() { return (SPL::playlist.word >> 2) & 1u; }
void GameMode_SetPlaylistRefreshA(int32_t flag) { SPL::SetBit(1u, flag); }
void GameMode_SetPlaylistRefreshB(int32_t flag) { SPL::SetBit(2u, flag); }
int32_t GameMode_IsPlaylistRefreshA() { return SPL::playlist.word & 1u; }
int32_t GameMode_IsPlaylistRefreshB() { return (SPL::playlist.word >> 1) & 1u; }
