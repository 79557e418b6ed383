// The settings-side soundtrack playlist: one word and 400 rows of 8 bytes
// that the music player rebuilds its list from and writes back to. The
// word holds two refresh bits (0 and 1), the playback-ended bit (2), the
// current song's index (bits 3..17) and the mode (bits 18 and up); a row
// holds its enabled bit (bit 0), the song table row (bits 1..15) and
// column (bits 16..31) in its first word and the song id in its second.
// It has no place in the stored settings block: it lives for the run.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GAMEMODE_PLAYLIST_ROWS = 400;

struct GAMEMODE_PLAYLIST {
  uint32_t word;
  uint32_t rows[GAMEMODE_PLAYLIST_ROWS][2];
};
static_assert(sizeof(GAMEMODE_PLAYLIST) == 4 + GAMEMODE_PLAYLIST_ROWS * 8);

GAMEMODE_PLAYLIST* GameMode_GetPlaylist();
void GameMode_ResetPlaylist();
// Rows whose enabled bit is set.
int32_t GameMode_CountPlaylistRows();
// The enabled bit of row i (0 outside 0..399, outputs 0), with its fields.
int32_t GameMode_GetPlaylistRow(int32_t i, int32_t* row, int32_t* column, uint32_t* id);
void GameMode_SetPlaylistRow(int32_t i, int32_t row, int32_t column, uint32_t id, int32_t enabled);
int32_t GameMode_GetPlaylistCurrent();
void GameMode_SetPlaylistCurrent(int32_t index);
int32_t GameMode_GetPlaylistMode();
void GameMode_SetPlaylistMode(int32_t mode);
void GameMode_SetPlaybackEnded(int32_t flag);
int32_t GameMode_IsPlaybackEnded();
void GameMode_SetPlaylistRefreshA(int32_t flag);
void GameMode_SetPlaylistRefreshB(int32_t flag);
int32_t GameMode_IsPlaylistRefreshA();
int32_t GameMode_IsPlaylistRefreshB();
