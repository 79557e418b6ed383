/*
 * Formats three stats of one player in one schedule game as integers, after checking that the game
 * holds a line for him.
 */
#include "ui/text/tokens/game_player_line.h"

#include "league/schedule/box_lines.h"
#include "ui/text/tokens/text_args.h"

void GameText_ExpandGamePlayerLine(KZSTRINGBUFFER* pipe, const GAMETEXT_GAME_PLAYER* ref, const char16_t**) {
  if (!pipe || !ref || !ref->game || !ref->player || !RosterData_PlayerHasGameLine(ref->game, ref->player)) return;
  constexpr int32_t kPoints = 55, kRebounds = 108, kAssists = 18;
  // The cast to an integer drops any fraction the value has.
  const auto value = [ref](int32_t stat) {
    return static_cast<int32_t>(RosterData_GetPlayerGameValue(ref->game, ref->player, stat));
  };
  GAMETEXT_ARGS().Int(value(kPoints)).Int(value(kRebounds)).Int(value(kAssists)).Write(pipe, GAMETEXT_GAME_PLAYER_LINE_TEXT);
}
