#include "ui/text/tokens/player_tokens.h"

#include "engine/hash/name_hash.h"
#include "stats/text/stat_text.h"

void GameText_ExpandPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor) {
  if (!player || !*player || !cursor || !*cursor) return;
  if (Stats_ReadTokenPart(cursor) == "STAT"_kzhash) Stats_ExpandPlayerStatToken(pipe, *player, cursor);
}

void GameText_ExpandSeasonPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player,
                                      const char16_t** cursor) {
  GameText_ExpandPlayerToken(pipe, player, cursor);
}

void GameText_WritePlayerArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* rest = format ? format : u"";
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &rest);
}
