#include "ui/text/tokens/team_tokens.h"

#include "engine/hash/name_hash.h"
#include "stats/text/stat_text.h"

void GameText_ExpandTeamToken(KZSTRINGBUFFER* pipe, const TEAMDATA* const* team, const char16_t** cursor) {
  if (!team || !*team || !cursor || !*cursor) return;
  if (Stats_ReadTokenPart(cursor) == "STAT"_kzhash) Stats_ExpandTeamStatToken(pipe, *team, cursor);
}

void GameText_WriteTeamArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* rest = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &rest);
}
