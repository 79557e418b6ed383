/*
 * Writes text for simulated games and venues: a team's totals from its box-score block, one line
 * of the play log, and a venue's names, classes and seasons. The three expanders take a cell
 * holding a record pointer, read one or more names from the format and write nothing for a null
 * record or an unknown first name. Totals are summed from the byte counters on each call. The one
 * piece of shared state is the query for the selected player, which must be set before that
 * player's counts can appear.
 */
#include "ui/text/tokens/event_tokens.h"

#include <cmath>

#include "league/roster/history/arena_records.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace event_tokens_local {

constexpr uint32_t KIND_NAMES[22] = {
    0x9D25A0A7u, 0x3FF0D7A5u, 0xBD806ABFu, 0xA10390E7u, 0x62557811u, 0x04EC4AFCu, 0x40F7E816u, 0x450A5F8Cu,
    0x6A008F51u, 0x86376076u, 0xA530DAEEu, 0xAF3C92BFu, 0x0535250Bu, 0x9B48AD11u, 0xE406491Eu, 0x1B436371u,
    0x213F3284u, 0xD81F86E6u, 0xCB0BE91Au, 0x3F52C0C2u, 0x2B2E4FDDu, 0xA1EFCE18u,
};
// Indexed by a five-bit field that can reach 31, so the reader checks against 15 first; the two
// class tables are likewise shorter than their fields allow.
constexpr uint32_t VENUE_KINDS[15] = {0xAA56419Bu, 0x8B3F5A3Cu, 0x092B6FB0u, 0xAF714E15u, 0xEB5CF4D8u,
                                      0xC96CF2DEu, 0x52F64831u, 0x92AF23ABu, 0xBEB23BAEu, 0x9C0F8DA9u,
                                      0x3D946716u, 0xEED8ACA2u, 0x6261EC70u, 0x88834C6Cu, 0xDF5A6957u};
constexpr uint32_t VENUE_CLASSES_B[6] = {0x0A961D21u, 0xE9381FCBu, 0x50E5CB2Fu,
                                         0x5854423Eu, 0x2CF442F2u, 0xAD8E61FDu};
constexpr uint32_t VENUE_CLASSES_C[3] = {0xE6F3D863u, 0x3CE68068u, 0xDD2C284Fu};
struct CLASSIC {
  int32_t venue, first, last;
};
// Ids 561 and 563 are absent, so rows are matched by id and not by their offset from 551.
constexpr CLASSIC CLASSICS[12] = {{551, 85, 86}, {552, 85, 86}, {553, 89, 92}, {554, 89, 90},
                                  {555, 89, 90}, {556, 89, 90}, {557, 90, 91}, {558, 91, 92},
                                  {559, 94, 98}, {560, 94, 95}, {562, 95, 96}, {564, 96, 98}};

// A name part: its text by hash when set, else the stored text; the
// possessive follows the stored text either way.
const char16_t* NamePart(KZSTRINGBUFFER* pipe, uint32_t hash, const char16_t* text, const char16_t* rest) {
  if (hash)
    GameText_WriteTextId(pipe, hash);
  else
    GameText_WriteText(pipe, text);
  return GameText_WritePossessive(pipe, text ? text : u"", rest);
}
void Extra(KZSTRINGBUFFER* pipe, const char16_t* extra) {
  if (!extra || !*extra) return;
  GameText_WriteText(pipe, u" (");
  GameText_WriteText(pipe, extra);
  GameText_WriteText(pipe, u")");
}

// While this is null, the selected player's token writes nothing.
const PLAYERDATA* (*box_score_player)() = nullptr;

// Clamps the stored count to the array, -1 to 0 and 20 to 15, so loops over the players stay in
// bounds.
int32_t PlayerCount(const GAMETEXT_SIM_TEAM& b) {
  return b.player_count < 0 ? 0 : b.player_count > GAMETEXT_SIM_TEAM_PLAYERS ? GAMETEXT_SIM_TEAM_PLAYERS : b.player_count;
}
// Period k's counters start at byte 21k, so counter 4 is the sum of bytes 4, 25, 46, 67 and 88.
int32_t EntrySum(const GAMETEXT_SIM_PLAYER& e, int32_t c) {
  int32_t s = 0;
  for (int32_t k = 0; k < SIM_PERIODS; ++k) s += e.counters[21 * k + c];
  return s;
}
// S(c): counter c over the block's players and the five periods.
int32_t Sum(const GAMETEXT_SIM_TEAM& b, int32_t c) {
  // At most 15 players times 5 periods times 255 is 19125, far within the range of the sum.
  int32_t s = 0;
  for (int32_t i = 0; i < PlayerCount(b); ++i) s += EntrySum(b.players[i], c);
  return s;
}
void Total(KZSTRINGBUFFER* pipe, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, 0x880D3313u); }
void Ratio(KZSTRINGBUFFER* pipe, int32_t made, int32_t attempted) {
  // Without attempts the ratio is written as 0 and no division takes place; 3 of 8 gives 0.375.
  GAMETEXT_ARGS().Real(attempted ? static_cast<float>(made) / static_cast<float>(attempted) : 0.0f).Write(pipe, 0xFB43627Au);
}

}  // namespace event_tokens_local
namespace ETL = event_tokens_local;

void GameText_SetBoxScorePlayerQuery(const PLAYERDATA* (*query)()) { ETL::box_score_player = query; }

void GameText_ExpandSimTeamTotalsToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  using namespace event_tokens_local;
  const GAMETEXT_SIM_TEAM* block = value ? *static_cast<const GAMETEXT_SIM_TEAM* const*>(value) : nullptr;
  if (!pipe || !block || !format || !*format) return;
  const GAMETEXT_SIM_TEAM& b = *block;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  static constexpr uint32_t kSingles[5] = {0x412AD665u, 0xFA4879D5u, 0x2A5E6D7Au, 0x8292D5DAu, 0x3AA0FC44u};
  // The five names map in order to counters 16 to 20.
  for (int32_t i = 0; i < 5; ++i)
    if (name == kSingles[i]) {
      Total(pipe, Sum(b, 16 + i));
      return;
    }
  // Counters 4 to 11 form four pairs, even for made and odd for attempted. The pair 12 and 13
  // stays out of these totals and has its own ratio below.
  const int32_t made = Sum(b, 4) + Sum(b, 6) + Sum(b, 8) + Sum(b, 10);
  const int32_t attempted = Sum(b, 5) + Sum(b, 7) + Sum(b, 9) + Sum(b, 11);
  switch (name) {
    case 0xF9AC6618u: {
      static constexpr uint32_t kPeriods[SIM_PERIODS] = {0xD037ED48u, 0x199D7901u, 0x511CD876u, 0x912C6EC3u,
                                                         0xB0997E3Cu};
      // Nothing left gives 0; a name that is no period, all five.
      const uint32_t part = Util_ReadTokenNameHash(&cursor);
      const bool any = part != 0;
      int32_t period = -1;
      for (int32_t k = 0; k < SIM_PERIODS; ++k)
        if (part == kPeriods[k]) period = k;
      // Counter 21 lies one past a period's 21 bytes: period 0 reads byte 21, which is also where
      // period 1's counter 0 would be, and period 4 reads byte 105, the last one, which is why the
      // array has one extra byte.
      int32_t v = 0;
      for (int32_t i = 0; any && i < PlayerCount(b); ++i)
        for (int32_t k = 0; k < SIM_PERIODS; ++k)
          if (period < 0 || period == k) v += b.players[i].counters[21 * k + 21];
      Total(pipe, v);
      return;
    }
    // Adds two team values to the players' counters; team value 0 is left out and has a name of
    // its own.
    case 0xC64D0092u: Total(pipe, Sum(b, 14) + Sum(b, 15) + b.team_values[1] + b.team_values[2]); return;
    case 0xBADA3640u: Total(pipe, b.team_values[0]); return;
    case 0x963637D3u: GAMETEXT_ARGS().Int(made).Write(pipe, 0x0414A32Eu); return;
    case 0x9F807BF8u: GAMETEXT_ARGS().Int(attempted).Write(pipe, 0x0414A32Eu); return;
    case 0x3FCBE2B7u: Ratio(pipe, made, attempted); return;
    case 0x50E30F2Eu: Ratio(pipe, Sum(b, 10), Sum(b, 11)); return;
    case 0xB271F663u: Ratio(pipe, Sum(b, 12), Sum(b, 13)); return;
    case 0xD1CAE4CAu: {
      // The selection is matched by pointer, so the block must hold the same record the query
      // returns. Without a match nothing is written and the second name stays unread.
      const PLAYERDATA* selected = box_score_player ? box_score_player() : nullptr;
      const GAMETEXT_SIM_PLAYER* entry = nullptr;
      for (int32_t i = 0; selected && i < PlayerCount(b); ++i)
        if (b.players[i].player == selected) entry = &b.players[i];
      if (!entry) return;
      int32_t m = 0, a = 0;
      switch (Util_ReadTokenNameHash(&cursor)) {
        case 0x0F422E4Fu:
          // The comma keeps both sums in the loop body: c takes 4, 6, 8 and 10 for made and c + 1
          // the attempts, the same pairs as in the team totals.
          for (int32_t c = 4; c <= 10; c += 2) m += EntrySum(*entry, c), a += EntrySum(*entry, c + 1);
          break;
        case 0x0FD14A62u: m = EntrySum(*entry, 10), a = EntrySum(*entry, 11); break;
        case 0x8BFC6F91u: m = EntrySum(*entry, 12), a = EntrySum(*entry, 13); break;
        default: return;
      }
      GAMETEXT_ARGS().Int(m).Int(a).Write(pipe, 0x41B5E8F3u);
      return;
    }
    default: return;
  }
}

void GameText_ExpandGameEventToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  using namespace event_tokens_local;
  const SIM_GAME_EVENT* e = value ? *static_cast<const SIM_GAME_EVENT* const*>(value) : nullptr;
  if (!pipe || !e || !format || !*format) return;
  const char16_t* cursor = format;
  if (Util_ReadTokenNameHash(&cursor) != 0x19982A4Fu) return;
  const bool prefix = Util_ReadTokenNameHash(&cursor) == 0xB52CA755u;
  if (e->kind < 0 || e->kind > 21) return;
  const uint32_t kind = KIND_NAMES[e->kind];
  // A clock of 7.25 gives 7 minutes and 0.25 * 60 = 15 seconds.
  const float whole = std::floor(e->clock);
  const int32_t m = static_cast<int32_t>(whole);
  const int32_t s = static_cast<int32_t>(std::round((e->clock - whole) * 60.0f));
  // Lines without a player or team carry the clock in their own text, so the prefix is kept to
  // named lines and the clock is not written twice.
  const bool named = e->second_player || e->first_player || e->team;
  if (prefix && named)
    GAMETEXT_ARGS().Int(m).Int(s).Cell(e->team, &GameText_WriteTeamArgument).Write(pipe, 0x8378B074u);
  // The order decides: an event with a second player takes the two-player text even if its team is
  // set too.
  if (e->second_player) {
    GAMETEXT_ARGS()
        .Text(kind)
        .Cell(e->first_player, &GameText_WritePlayerArgument)
        .Cell(e->second_player, &GameText_WritePlayerArgument)
        .Write(pipe, 0xF6AF6BEDu);
  } else if (e->first_player) {
    GAMETEXT_ARGS().Text(kind).Cell(e->first_player, &GameText_WritePlayerArgument).Write(pipe, 0xF519EA9Bu);
  } else if (e->team) {
    GAMETEXT_ARGS().Text(kind).Write(pipe, e->kind == 11 ? 0x868D8C61u : 0xE97AF12Au);
  } else if (e->kind == 0) {
    // Kind 0 with nobody named writes the clock and then the period's name, leaving its kind text
    // out.
    GAMETEXT_ARGS().Int(m).Int(s).Write(pipe, 0x7E8078D8u);
    GameText_WritePeriodName(pipe, e->period);
  } else {
    GAMETEXT_ARGS().Int(m).Int(s).Text(kind).Write(pipe, 0xE50DC2E3u);
  }
}

// The outputs are written only on a match, and either may be null. Id 559 in the low 11 bits gives
// 94 and 98.
int32_t GameText_FindClassicVenueSeasons(const STADIUMDATA* row, int32_t* first, int32_t* last) {
  if (!row) return 0;
  const int32_t venue = static_cast<int32_t>(row->word48 & 0x7FFu);
  for (const ETL::CLASSIC& c : ETL::CLASSICS)
    if (c.venue == venue) {
      if (first) *first = c.first;
      if (last) *last = c.last;
      return 1;
    }
  return 0;
}

void GameText_ExpandVenueToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  using namespace event_tokens_local;
  const STADIUMDATA* v = value ? *static_cast<const STADIUMDATA* const*>(value) : nullptr;
  if (!pipe || !v || !format || !*format) return;
  const char16_t* cursor = format;
  const uint32_t hash0 = static_cast<uint32_t>(v->value0), hash1 = static_cast<uint32_t>(v->value4);
  const char16_t* name = v->texts[0].get();
  const char16_t* second = v->texts[1].get();
  const char16_t* extra = v->texts[7].get();
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u:
      switch (Util_ReadTokenNameHash(&cursor)) {
        case 0x0D0244DCu: NamePart(pipe, hash0, name, cursor); break;
        case 0x787C5212u: NamePart(pipe, hash1, second, cursor); break;
        case 0x333692B3u:
          NamePart(pipe, hash0, name, cursor);
          Extra(pipe, extra);
          break;
        case 0x8D10EB74u:
          NamePart(pipe, hash1, second, cursor);
          Extra(pipe, extra);
          break;
        case 0xCDCD4F7Fu: {
          NamePart(pipe, hash1, second, cursor);
          Extra(pipe, extra);
          int32_t first = 0, last = 0;
          if (GameText_FindClassicVenueSeasons(v, &first, &last))
            GAMETEXT_ARGS().Int(first).Int(last).Write(pipe, 0x541AC251u);
          break;
        }
        default: break;
      }
      break;
    case 0x1BCEEF80u: {
      const uint32_t form = Util_ReadTokenNameHash(&cursor);
      if (form == 0x0D0244DCu || form == 0x787C5212u) {
        // This pair has no hash to prefer, so the stored text is written directly, followed by the
        // possessive handling.
        const char16_t* text = v->texts[form == 0x0D0244DCu ? 5 : 6].get();
        GameText_WriteText(pipe, text);
        GameText_WritePossessive(pipe, text ? text : u"", cursor);
      }
      break;
    }
    case 0x4AF79689u: {
      // word48 packs several fields: the id in bits 0 to 10, the kind in 17 to 21 and two classes
      // in 22 to 24 and 25 to 26. Here the value 3 has no text and writes nothing.
      const uint32_t c = (v->word48 >> 25) & 3u;
      if (c < 3) GameText_WriteTextId(pipe, VENUE_CLASSES_C[c]);
      break;
    }
    case 0xBA4BBA9Du: {
      const uint32_t k = (v->word48 >> 17) & 31u;
      if (k < 15) GameText_WriteTextId(pipe, VENUE_KINDS[k]);
      break;
    }
    case 0xEB57CF88u: {
      const uint32_t c = (v->word48 >> 22) & 7u;
      if (c < 6) GameText_WriteTextId(pipe, VENUE_CLASSES_B[c]);
      break;
    }
    case 0x54C7104Bu: GameText_WriteText(pipe, v->texts[8].get()); break;
    case 0x73DB2D38u: GAMETEXT_ARGS().Int(v->value44).Write(pipe, 0xE4155DCAu); break;
    default: break;
  }
}
