// The settings-side soundtrack playlist: the bits of its word and rows.
#include "league/game_mode/settings/soundtrack_playlist.h"

#include <gtest/gtest.h>

TEST(SoundtrackPlaylist, WordAndRowsKeepTheirBits) {
  GameMode_ResetPlaylist();
  GameMode_SetPlaylistRefreshA(1);
  GameMode_SetPlaylistRefreshB(1);
  GameMode_SetPlaybackEnded(1);
  GameMode_SetPlaylistCurrent(399);
  GameMode_SetPlaylistMode(2);
  EXPECT_EQ(GameMode_GetPlaylist()->word, 7u | (399u << 3) | (2u << 18));
  GameMode_SetPlaylistCurrent(0x8000 + 5);  // wider than bits 3..17: the rest stays
  EXPECT_EQ(GameMode_GetPlaylistCurrent(), 5);
  EXPECT_EQ(GameMode_GetPlaylistMode(), 2);
  EXPECT_EQ(GameMode_IsPlaybackEnded(), 1);
  GameMode_SetPlaybackEnded(0);
  GameMode_SetPlaylistRefreshA(0);
  EXPECT_EQ(GameMode_GetPlaylist()->word & 7u, 2u);

  GameMode_SetPlaylistRow(3, 27, 0xFFFF, 0xDEADBEEFu, 1);
  EXPECT_EQ(GameMode_GetPlaylist()->rows[3][0], 1u | (27u << 1) | (0xFFFFu << 16));
  int32_t row = -1, column = -1;
  uint32_t id = 0;
  EXPECT_EQ(GameMode_GetPlaylistRow(3, &row, &column, &id), 1);
  EXPECT_EQ(row, 27);
  EXPECT_EQ(column, 0xFFFF);
  EXPECT_EQ(id, 0xDEADBEEFu);
  GameMode_SetPlaylistRow(4, 1, 1, 1, 0);
  EXPECT_EQ(GameMode_CountPlaylistRows(), 1) << "a disabled row does not count";
  EXPECT_EQ(GameMode_GetPlaylistRow(400, &row, &column, &id), 0);
  EXPECT_EQ(row + column + int64_t(id), 0) << "outside the rows: zeros";
  GameMode_SetPlaylistRow(-1, 1, 1, 1, 1);
  EXPECT_EQ(GameMode_CountPlaylistRows(), 1);
  GameMode_ResetPlaylist();
}
