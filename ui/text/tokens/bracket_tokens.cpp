/*
 * Expands tokens for a playoff series, a group-playoff entry and the arena-music players. Each
 * expander reads a name through the caller's cursor, which moves past it, and answers with a
 * value, a fixed text or a nested team or player expansion. The player expansion gets the same
 * cursor, so it continues with the rest of the token. Absent teams, players and values write
 * nothing, apart from the fixed texts for an unknown side 1 and for a score that cannot be shown.
 */
#include "ui/text/tokens/bracket_tokens.h"

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "ui/text/record_parameters.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace bracket_tokens_local {

constexpr uint32_t kValue = 0xC882FFD2u;

// Adapts the team expander to the argument-writer signature: the value is a cell holding a team
// pointer, and a null format becomes an empty one so the expander gets a valid cursor.
void Team(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &cursor);
}
void TeamText(KZSTRINGBUFFER* pipe, const TEAMDATA* team) { GAMETEXT_ARGS().Cell(team, &Team).Write(pipe, 0x7D983AE6u); }
void Value(KZSTRINGBUFFER* pipe, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, kValue); }

// Entry i names word i of the handler's data, so the order here must match the order of the words.
constexpr uint32_t kArenaWords[GAMETEXT_ARENA_MUSIC_WORDS] = {
    0x78C5135Fu, 0x0FC223C9u, 0x96CB7273u, 0xE1CC42E5u, 0x7FA8D746u, 0x08AFE7D0u, 0x91A6B66Au,
    0xE6A186FCu, 0x761E9B6Du, 0x0119ABFBu, 0x61DE221Eu, 0x16D91288u, 0x8FD04332u, 0xF8D773A4u,
    0x66B3E607u, 0x11B4D691u, 0x88BD872Bu, 0xFFBAB7BDu, 0x6F05AA2Cu, 0x18029ABAu};

}  // namespace bracket_tokens_local
namespace BTL = bracket_tokens_local;

void GameText_ExpandTreeToken(KZSTRINGBUFFER* pipe, const GAMETEXT_TREE_SERIES* s, const char16_t** cursor) {
  if (!pipe || !s || !cursor || !*cursor) return;
  const TEAMDATA* t0 = s->team[0];
  const TEAMDATA* t1 = s->team[1];
  const bool unknown = s->reserved != 0;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0xFA06FE22u: if (t0) BTL::TeamText(pipe, t0); return;
    case 0x4A4FCA73u:
      if (unknown) GameText_WriteTextId(pipe, 0x245E16AAu);
      else if (t1) BTL::TeamText(pipe, t1);
      return;
    // Zero wins are written and negative ones are not; for the seeds below it is 0 that writes
    // nothing.
    case 0x3550D6C8u: if (t0 && !unknown && s->wins[0] >= 0) BTL::Value(pipe, s->wins[0]); return;
    case 0x298CFE9Eu: if (t1 && s->wins[1] >= 0) BTL::Value(pipe, s->wins[1]); return;
    case 0x2C5C68C1u: if (t0 && s->seed[0]) BTL::Value(pipe, s->seed[0]); return;
    case 0x9C155C90u: if (t1 && s->seed[1]) BTL::Value(pipe, s->seed[1]); return;
    // Wins of 3 and 1 are passed as 1, then 3. With a team missing or a negative count, a fixed
    // text replaces the score.
    case 0xBE848566u:
      // Side 1's wins come first.
      if (t0 && t1 && s->wins[0] >= 0 && s->wins[1] >= 0)
        GAMETEXT_ARGS().Int(s->wins[1]).Int(s->wins[0]).Write(pipe, 0xCCE7F853u);
      else
        GameText_WriteTextId(pipe, 0x58FFC86Eu);
      return;
    default: return;
  }
}

void GameText_ExpandGroupPlayoffToken(KZSTRINGBUFFER* pipe, const uint32_t* words, const char16_t** cursor) {
  if (!pipe || !words || !cursor || !*cursor) return;
  const auto* team = static_cast<const TEAMDATA*>(Window_FromOffset(words[2]));
  if (!team) return;
  static constexpr uint32_t kValues[6] = {0x944D3C8Du, 0xDBD52F87u, 0x650C4AA8u, 0xD74249AFu, 0x615E2F98u, 0xFF3ABA3Bu};
  const uint32_t name = Util_ReadTokenNameHash(cursor);
  if (name == 0x0AC1BB96u) {
    const bool short_form = Util_ReadTokenNameHash(cursor) == 0x787C5212u;
    const int32_t hash = short_form ? team->abbreviation_text_id : team->name_text_id;
    // A text id wins over the stored string, which serves only when the id is 0.
    if (hash) return GAMETEXT_ARGS().Text(static_cast<uint32_t>(hash)).Write(pipe, BTL::kValue);
    const char16_t* text = short_form ? team->abbreviation.get() : team->name.get();
    if (text) GameText_WriteText(pipe, text);
    return;
  }
  // Name i maps to word 3 + i, so the sixth name reads word 8.
  for (int32_t i = 0; i < 6; ++i)
    if (kValues[i] == name) return BTL::Value(pipe, static_cast<int32_t>(words[3 + i]));
}

void GameText_ExpandArenaMusicToken(KZSTRINGBUFFER* pipe, const uint32_t* words, const char16_t** cursor) {
  if (!pipe || !words || !cursor || !*cursor) return;
  const uint32_t name = Util_ReadTokenNameHash(cursor);
  for (int32_t i = 0; i < GAMETEXT_ARENA_MUSIC_WORDS; ++i) {
    if (BTL::kArenaWords[i] != name) continue;
    const auto* player = static_cast<const PLAYERDATA*>(Window_FromOffset(words[i]));
    if (player) GameText_ExpandPlayerToken(pipe, &player, cursor);
    return;
  }
}
