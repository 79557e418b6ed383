// A player's line of one schedule game: his points, rebounds and assists
// in that game from its box-score lines. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

class KZSTRINGBUFFER;
struct PLAYERDATA;
struct SCHEDULE_GAME;

// A player of a game.
struct GAMETEXT_GAME_PLAYER {
  const SCHEDULE_GAME* game;
  const PLAYERDATA* player;
};
constexpr uint32_t GAMETEXT_GAME_PLAYER_LINE_TEXT = "GAMETEXT_GAME_PLAYER_LINE"_kzhash;  // {0} pts...

// Writes the line in its text; nothing without a game, a player or his
// line in the game. The rest of the token is left unread.
void GameText_ExpandGamePlayerLine(KZSTRINGBUFFER* pipe, const GAMETEXT_GAME_PLAYER* ref, const char16_t** cursor);
