/*
 * Writes the lines of the quick-resume summaries from a stored state, without looking at a loaded
 * game. The first name of a token picks the summary and the second, read from the same cursor,
 * picks the line within it. The offline and online franchise summaries share one function, in
 * which a flag changes the opponent and standing forms. Division and conference names come through
 * the team queries, and a missing query gives text id 0.
 */
#include "ui/text/tokens/quick_resume_tokens.h"

#include "engine/text/pipe.h"
#include "league/records/teams/team_queries.h"
#include "ui/scene/quick_resume.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace quick_resume_tokens_local {

// Indexed by status_kind 0..3; kind 4 has its own branch and must not index this table.
constexpr uint32_t kStatusTexts[4] = {0xBEAD441Au, 0x07C8D026u, 0x324380FBu, 0xFCEEBE63u};

bool Filled(const char16_t* text) { return text && *text; }

// Writes the lead text and then the opponent straight after it, so any space between them has to
// come from the lead text. Callers check the opponent first, or the lead would stand alone.
void HomeOrAway(KZSTRINGBUFFER* pipe, uint8_t home, const char16_t* opponent) {
  GameText_WriteTextId(pipe, home ? 0x62B581A0u : 0xFF909FB8u);
  GameText_WriteText(pipe, opponent);
}

void Franchise(KZSTRINGBUFFER* pipe, const QUICK_RESUME_FRANCHISE& s, bool online, const char16_t** cursor) {
  const GAMETEXT_TEAM_QUERIES* q = GameText_GetTeamQueries();
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x1BCEEF80u: GameText_WriteText(pipe, s.team_name); return;
    case 0xF2754BABu: GameText_WriteText(pipe, s.team_name0); return;
    case 0x6BCC5817u:
      // Kind 4 without a place leaves out the win and loss line instead of writing it.
      if (s.place == 0 && s.status_kind == 4) return;
      GAMETEXT_ARGS().Int(s.wins).Int(s.losses).Write(pipe, 0xE8DA156Eu);
      return;
    case 0xEAA8A84Bu:
      if (!online && Filled(s.opponent)) HomeOrAway(pipe, s.home, s.opponent);
      return;
    case 0xD7A51188u: {
      // This name has two meanings: online it is the opponent's text, offline the standing or
      // status line.
      if (online) return GameText_WriteText(pipe, s.opponent);
      if (s.status_kind == 4) {
        // Place 0 means no standing to show. Place 2 is written as an ordinal with the division's
        // name, in a separate text when the place is shared.
        if (!s.place) return;
        const uint32_t division =
            q && q->FrontEndPage_GetDivisionNameText ? q->FrontEndPage_GetDivisionNameText(s.division) : 0u;
        GAMETEXT_ARGS()
            .IntWith(s.place, &GameText_WriteOrdinal)
            .Text(division)
            .Write(pipe, s.place_shared ? 0x255C0CC3u : 0x3E0FDC7Au);
      } else if (s.status_kind < 4) {
        // Kinds below 4 name the conference, which is not stored but derived from the division.
        const int32_t conference = RosterRecord_GetConferenceOfDivision(s.division);
        const uint32_t name =
            q && q->FrontEndPage_GetConferenceNameText ? q->FrontEndPage_GetConferenceNameText(conference) : 0u;
        GAMETEXT_ARGS().Text(name).Write(pipe, kStatusTexts[s.status_kind]);
      }
      return;
    }
    default: return;
  }
}

void Career(KZSTRINGBUFFER* pipe, const QUICK_RESUME_CAREER& c, const char16_t** cursor) {
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x2722D70Au:
      // Position 5 has entries in the position tables, so the whole line is stopped here and not
      // left to the position writer.
      if (c.byte2 == 5) return;
      // The position goes through the position vocabulary, whose form name comes from the text. A
      // byte1 of exactly 100 selects a different text, which is given the same two arguments.
      GAMETEXT_ARGS()
          .IntWith(c.byte2, &GameText_ExpandPositionToken)
          .Int(c.byte1)
          .Write(pipe, c.byte1 == 100 ? 0xD956A49Au : 0x9888F8B0u);
      return;
    case 0x32BAFD88u:
      if (Filled(c.opponent)) GameText_WriteTextId(pipe, 0x25CD9265u);
      return;
    case 0x4D0B8BB1u: GameText_WriteText(pipe, c.name_a); return;
    case 0x638FF309u: GameText_WriteText(pipe, c.name_b); return;
    case 0xEAA8A84Bu:
      if (Filled(c.opponent)) HomeOrAway(pipe, c.home, c.opponent);
      return;
    default: return;
  }
}

}  // namespace quick_resume_tokens_local

void GameText_ExpandQuickResumeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  // The value is the address of a pointer to the state, so both levels are tested before use.
  const auto* state = *static_cast<const QUICK_RESUME_STATE* const*>(value);
  if (!state) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x2234D0C5u: return quick_resume_tokens_local::Franchise(pipe, state->franchise, false, &cursor);
    case 0xC89C8CEFu: return quick_resume_tokens_local::Franchise(pipe, state->online[0], true, &cursor);
    case 0x42A3AB02u: return quick_resume_tokens_local::Career(pipe, state->career, &cursor);
    default: return;
  }
}
