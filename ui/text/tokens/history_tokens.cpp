/*
 * Expands the tokens of history, record and living-season rows: an expander reads a hashed name
 * from the token text, switches on it and writes a text id filled with values from the row. Row
 * unwraps the cell that points at the row, except for league records, whose cell is the record
 * kind itself. Text left after a name picks a form or goes on to a nested expander. The selected
 * player, the selected team and the depth-chart expander come from one shared callback table,
 * empty until GameText_SetLivingSeasonServices fills it. An unknown name writes nothing, save in
 * living-season rows, which hand it to the depth-chart expander.
 */
#include "ui/text/tokens/history_tokens.h"

#include "engine/text/pipe.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "stats/value/stat_value.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace history_tokens_local {

// Text for a record side or player whose id is -1.
constexpr uint32_t kNone = 0xBA1D139Fu;
// Indexed by name_index. The size 19 is repeated as the bound in GameText_ExpandNumberedListToken,
// so the two must change together.
constexpr uint32_t kListNames[19] = {0xEF45476Cu, 0xB767FE94u, 0x6D92B2E5u, 0xACD4037Bu, 0x040E8CEBu,
                                     0x326DD991u, 0x41CE307Fu, 0xF65A1A41u, 0xAB3381CEu, 0xBE003C77u,
                                     0x359F1723u, 0x50FE4AFCu, 0x5DDB18C2u, 0x2D1D8050u, 0x57080D01u,
                                     0xE80332A6u, 0xC1EFF335u, 0x32592253u, 0x0751292Au};

template <typename T>
const T* Row(const void* value) {
  // The cell holds the row's address, not the row, hence the double step. A null cell gives null,
  // and a null pointer inside it is passed back, so one test in the caller covers both.
  return value ? *static_cast<const T* const*>(value) : nullptr;
}
// Null and empty strings both count as no text, which sends callers to their fallback.
bool Filled(const char16_t* t) { return t && *t; }

// "first second", each part written as it is stored.
void Pair(KZSTRINGBUFFER* pipe, const char16_t* first, const char16_t* second) {
  // A null part becomes an empty string, so the separating space is written even when one part is
  // missing.
  GameText_WriteText(pipe, first ? first : u"");
  pipe->WriteWide(u" ", 1);
  GameText_WriteText(pipe, second ? second : u"");
}

// Gives GameText_ExpandTeamToken the (pipe, cell, format) shape passed to Cell. The target wants
// the address of a cursor, so it gets a local one, and a null format becomes an empty text.
void Team(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &cursor);
}
void Player(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &cursor);
}

// Shared by the player, team-mark and depth-entry functions below. Its entries start null, so an
// entry is tested before it is called.
GAMETEXT_LIVING_SEASON_SERVICES living{};

const PLAYERDATA* SelectedPlayer() {
  return living.LivingSeason_GetSelectedPlayer ? living.LivingSeason_GetSelectedPlayer() : nullptr;
}

// The heading texts of row kinds 0..6 and 14.
constexpr uint32_t kHeadings[7] = {0xCC723DC7u, 0xEDCC87F0u, 0xE99E005Fu, 0xDC1E2555u,
                                   0xAEC298B8u, 0x7FC1B26Fu, 0xA93744F9u};
constexpr uint32_t kPlainMark = 0x52276741u;
constexpr uint32_t kSeasonLineText = 0x556076BCu;

}  // namespace history_tokens_local
namespace HTL = history_tokens_local;

// The table is copied, so the caller's struct need not outlive the call. Null puts back the empty
// table.
void GameText_SetLivingSeasonServices(const GAMETEXT_LIVING_SEASON_SERVICES* services) {
  HTL::living = services ? *services : GAMETEXT_LIVING_SEASON_SERVICES{};
}

void GameText_ExpandSeasonAverageToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const SEASON_AVERAGE_ROW* row = HTL::Row<SEASON_AVERAGE_ROW>(value);
  if (!pipe || !row || !format) return;
  const char16_t* cursor = format;
  // Games sit in the 12 bits from bit 18, so 0..4095. With 82 games, a total of 2050 averages
  // 25.0.
  const int32_t games = static_cast<int32_t>((row->word16 >> 18) & 0xFFFu);
  // No games: every average is 0, not a division by zero.
  auto average = [&](uint32_t total) {
    const float a = games ? static_cast<float>(total) / static_cast<float>(games) : 0.0f;
    GAMETEXT_ARGS().Real(a).Write(pipe, 0x3DBD8E28u);
  };
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x1C81C0E6u: return average(row->total_a);
    case 0x2EEA71B1u: return average(row->word12 & 0x7FFFu);
    case 0x3E1552FEu: return average((row->word12 >> 15) & 0x1FFFu);
    case 0x8577FD4Eu: return average((row->word16 >> 5) & 0x1FFFu);
    case 0xD74249AFu: return average(row->total_d);
    case 0xF46A500Du: GAMETEXT_ARGS().Int(games).Write(pipe, 0x189FDA87u); return;
    case 0x801F78B9u: {
      // Three bits, so 0..7. The position expander gets the cursor, which already stands past this
      // token's name.
      const int32_t position = static_cast<int32_t>((row->word24 >> 11) & 7u);
      return GameText_ExpandPositionToken(pipe, &position, cursor);
    }
    case 0x68B693B2u: {
      const char16_t* first = row->first_name.get();
      // The first name alone decides this: without one the fixed text is written, even if a
      // surname is stored or the token asks for it.
      if (!HTL::Filled(first)) return GameText_WriteTextId(pipe, 0x15A22EE7u);
      const uint32_t form = Util_ReadTokenNameHash(&cursor);
      if (form == 0x65252CE7u) return GameText_WriteText(pipe, first);
      if (form == 0x7C4E4414u) return GameText_WriteText(pipe, row->surname.get() ? row->surname.get() : u"");
      // A missing or unknown form name falls through to the full name.
      return HTL::Pair(pipe, first, row->surname.get());
    }
    default: return;
  }
}

void GameText_ExpandRecordHolderToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const RECORD_HOLDER_ROW* row = HTL::Row<RECORD_HOLDER_ROW>(value);
  if (!pipe || !row || !format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x0AC1BB96u: {
      // A second name picks the side; if it is absent or different, the first side is used.
      const bool second = Util_ReadTokenNameHash(&cursor) == 0x5F916AFAu;
      const auto& texts = second ? row->second_side : row->first_side;
      // The ids are signed bytes, so a stored 0xFF widens to -1 and matches the test for no team
      // below.
      const int32_t team_id = second ? row->second_team_id : row->first_team_id;
      // Stored order is turned round on output: texts[1] comes first, although texts[0] decides
      // whether the side has texts. The player's pair below keeps its stored order.
      if (HTL::Filled(texts[0].get())) return HTL::Pair(pipe, texts[1].get(), texts[0].get());
      if (team_id == -1) return GameText_WriteTextId(pipe, HTL::kNone);
      GAMETEXT_ARGS().Cell(RosterData_FindTeamById(team_id, nullptr), &HTL::Team).Write(pipe, 0x68013905u);
      return;
    }
    case 0xB0FB93D9u:
      if (HTL::Filled(row->player[0].get())) return HTL::Pair(pipe, row->player[0].get(), row->player[1].get());
      if (row->player_id == -1) return GameText_WriteTextId(pipe, HTL::kNone);
      if (row->player_id == 0) return;
      GAMETEXT_ARGS().Cell(RosterData_FindPlayerById(row->player_id), &HTL::Player).Write(pipe, 0xD7D46299u);
      return;
    default: return;
  }
}

void GameText_ExpandNumberedListToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const NUMBERED_LIST_ROW* row = HTL::Row<NUMBERED_LIST_ROW>(value);
  if (!pipe || !row || !format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u: {
      // A custom name wins without a look at name_index. An index outside 0..18 gives text id 0
      // instead of reading past the table.
      const uint32_t name = row->custom                                      ? row->custom_name
                            : row->name_index >= 0 && row->name_index < 19 ? HTL::kListNames[row->name_index]
                                                                             : 0u;
      GAMETEXT_ARGS().Text(name).Write(pipe, 0x70422213u);
      return;
    }
    case 0x545C2AC7u: {
      // A count past the row's values reads only the values it has.
      const int32_t n = row->count < 0 ? 0 : row->count > NUMBERED_LIST_VALUES ? NUMBERED_LIST_VALUES : row->count;
      GAMETEXT_ARGS().Int(n).Write(pipe, 0x772AAF76u);
      for (int32_t i = 0; i < n; ++i) {
        // A zero ends the list early with its own text. The last counted value uses a different
        // text from those before it. Values 4, 7 with count 2 write the count 2, then 5, then 8 in
        // the last-value text; values 4, 7, 0 with count 3 write 3, 5, 8 and the ending text.
        if (row->values[i] == 0) return GameText_WriteTextId(pipe, 0x73AA895Fu);
        GAMETEXT_ARGS().Int(row->values[i] + 1).Write(pipe, i == n - 1 ? 0x70422213u : 0x2252641Bu);
      }
      return;
    }
    default: return;
  }
}

// The month is zero-based and is not range-checked here, so callers must keep it in 0..11.
void GameText_WriteMonthName(int32_t month, KZSTRINGBUFFER* pipe) {
  if (!pipe) return;
  const GAMETEXT_DATE date{0, 0, 0, 0, month, 0};
  GAMETEXT_ARGS().Cell(&date, &GameText_ExpandDate).Write(pipe, 0xA3C0FCDEu);
}

// Points at the live table, so the result is not null but its entries may be, and a later set call
// changes what it shows.
const GAMETEXT_LIVING_SEASON_SERVICES* GameText_GetLivingSeasonServices() { return &HTL::living; }

void GameText_ExpandPlayerHistoryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const PLAYER_HISTORY_ROW* row = HTL::Row<PLAYER_HISTORY_ROW>(value);
  // Kinds 19..24 alone are history rows; others write nothing, as does a missing selected player.
  if (!pipe || !row || !format || row->kind < 19 || row->kind > 24) return;
  const PLAYERDATA* player = HTL::SelectedPlayer();
  if (!player) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x0AC1BB96u: {
      const TEAMDATA* first = RosterData_GetPlayerSeasonTeam(player, 0, row->kind, row->years_back);
      const TEAMDATA* second = RosterData_GetPlayerSeasonTeam(player, 1, row->kind, row->years_back);
      // Slots 0 and 1 are two possible teams of the same season. An empty slot 0 gives the no-team
      // text even if slot 1 is filled.
      if (!first) return GameText_WriteTextId(pipe, 0x828B245Cu);
      if (second) {
        GAMETEXT_ARGS().Cell(first, &HTL::Team).Cell(second, &HTL::Team).Write(pipe, 0x2F469ADBu);
        return;
      }
      GAMETEXT_ARGS().Cell(first, &HTL::Team).Write(pipe, 0xC31AF767u);
      return;
    }
    case 0x8D179E83u: {
      if (row->kind == 19 && GameMode_GetLeagueMode() == 2) return GameText_WriteTextId(pipe, 0x258C0E30u);
      if (row->kind == 24) return GameText_WriteTextId(pipe, 0xE7C06E8Au);
      // The season is named by its first year. Index 3 with one year back gives 2013, written as
      // 13 and 14; index 0 with twelve back gives 1999, written as 99 and 0.
      const int32_t season = 2011 + GameMode_GetSeasonIndex() - row->years_back;
      // Two-digit years, never negative.
      const int32_t a = ((season % 100) + 100) % 100, b = ((season + 1) % 100 + 100) % 100;
      GAMETEXT_ARGS().Int(a).Int(b).Write(pipe, 0xCA589244u);
      return;
    }
    default: return;
  }
}

void GameText_ExpandLeagueRecordToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const char16_t* cursor = format;
  if (Util_ReadTokenNameHash(&cursor) != 0x9D04A06Du) return;
  // A kind outside the league's records has none (the getter would read the first).
  const int32_t kind = *static_cast<const int32_t*>(value);
  const LEAGUE_RECORD_ENTRY* entry = kind >= 0 && kind < LEAGUE_HEADER_RECORDS ? GameMode_GetLeagueRecord(kind) : nullptr;
  const int32_t id = entry ? static_cast<int32_t>(entry->holder) : -1;
  // A record counts if its value is above 0, its holder id is not negative and the player is
  // found. Failing one of these leads to the no-record text.
  const PLAYERDATA* holder = entry && entry->value > 0 && id >= 0 ? RosterData_FindPlayerById(id) : nullptr;
  if (!holder) return GameText_WriteTextId(pipe, 0xDC19C280u);
  GAMETEXT_ARGS()
      .Int(entry->value)
      .Cell(holder, &HTL::Player)
      .Cell(&entry->detail, &GameText_ExpandLeagueDate)
      .Write(pipe, 0x489F283Bu);
}

void GameText_WriteTeamMark(KZSTRINGBUFFER* pipe, const TEAMDATA* team) {
  const TEAMDATA* selected =
      HTL::living.LivingSeason_GetSelectedTeam ? HTL::living.LivingSeason_GetSelectedTeam() : nullptr;
  // The null test matters: with no team selected, a null team would otherwise equal the null
  // selection and get the selected mark.
  GameText_WriteTextId(pipe, team && team == selected ? 0xD2256DF6u : HTL::kPlainMark);
}

void GameText_ExpandDepthEntryForRow(int32_t row_kind, KZSTRINGBUFFER* pipe, const void* cell, const char16_t* format) {
  // These three kinds have no depth-chart entry to show, so they stop before the callback.
  if (!pipe || !format || row_kind == 0 || row_kind == 6 || row_kind == 14) return;
  if (HTL::living.GameMode_ExpandDepthEntryToken) HTL::living.GameMode_ExpandDepthEntryToken(pipe, cell, format);
}

void GameText_ExpandLivingSeasonRowToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const LIVING_SEASON_ROW* row = HTL::Row<LIVING_SEASON_ROW>(value);
  if (!pipe || !row || !format) return;
  const int32_t kind = row->kind;
  const bool heading = row->entry[0] == 0;
  const void* entry = row->entry;
  // The depth-chart expander takes a cell, so it gets the address of a local pointer to the entry.
  // Both locals must stay alive through the call.
  const void* entry_cell = &entry;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  // The season line's stats: row kind 1 only, nothing without games.
  int32_t stat = -1;
  bool seconds = false;
  switch (name) {
    case 0x16681DEFu: stat = 114; break;
    case 0x629B191Cu: stat = 117; break;
    case 0x7E0165BAu: stat = 119; break;
    case 0xD2847313u: stat = 122; break;
    case 0x85A9F8D4u: stat = 123; break;
    case 0xAEF75D23u: stat = 126; break;
    case 0x9C6C26FCu: stat = 149, seconds = true; break;
    case 0x6CFD5A26u: stat = 150, seconds = true; break;
    case 0x1BE7CD83u: stat = 152, seconds = true; break;
    default: break;
  }
  const PLAYERDATA* player = HTL::SelectedPlayer();
  // Without a selected player each value is 0. The test of stat 70 below then stops the stat
  // names, while the games name still writes 0.
  auto value_of = [&](int32_t id) { return player ? Stats_GetPlayerValue(player, id, 23, 0) : 0.0f; };
  if (stat >= 0) {
    if (kind != 1) return GameText_ExpandDepthEntryForRow(kind, pipe, entry_cell, format);
    if (value_of(70) == 0.0f) return;
    if (seconds) return GameText_WriteSeconds(pipe, value_of(stat));
    GAMETEXT_ARGS().Real(value_of(stat)).Write(pipe, HTL::kSeasonLineText);
    return;
  }
  if (name == 0xF46A500Du) {
    if (kind == 1) {
      GAMETEXT_ARGS().Int(static_cast<int32_t>(value_of(70))).Write(pipe, 0x70422213u);
      return;
    }
    if (!heading) return GameText_ExpandDepthEntryForRow(kind, pipe, entry_cell, format);
    // Heading kinds 2..5 and 7..13 get the plain mark. Kinds 15..44 stand for team slots 0..29, so
    // kind 17 is slot 2. Kinds 0, 6 and 14 write nothing.
    if (kind >= 2 && kind <= 13 && kind != 6) return GameText_WriteTextId(pipe, HTL::kPlainMark);
    if (kind >= 15 && kind <= 44) return GameText_WriteTeamMark(pipe, GameMode_GetTeamBySlot(kind - 15));
    return;
  }
  if (name == 0xBA4BBA9Du) {
    if (!heading) {
      // The same text as kHeadings[1], so kind 1 reads alike whether or not its entry is zero.
      if (kind == 1) return GameText_WriteTextId(pipe, 0xEDCC87F0u);
      return GameText_ExpandDepthEntryForRow(kind, pipe, entry_cell, format);
    }
    // Zero-based months for kinds 7..13, running from October to April: kind 10 reads kMonths[3],
    // which is 0, January.
    static constexpr int32_t kMonths[7] = {9, 10, 11, 0, 1, 2, 3};
    if (kind >= 0 && kind <= 6) return GameText_WriteTextId(pipe, HTL::kHeadings[kind]);
    if (kind >= 7 && kind <= 13) return GameText_WriteMonthName(kMonths[kind - 7], pipe);
    if (kind == 14) return GameText_WriteTextId(pipe, 0x60A1EDC8u);
    if (kind >= 15 && kind <= 44) {
      // A slot without a team writes nothing here, whereas the mark branch above writes the plain
      // mark for it.
      if (const TEAMDATA* team = GameMode_GetTeamBySlot(kind - 15))
        GAMETEXT_ARGS().Cell(team, &HTL::Team).Write(pipe, 0x1591DAF3u);
    }
    return;
  }
  // Any other name: the entry's expander reads the rest from that name on,
  // as it does wherever a row hands the entry on.
  GameText_ExpandDepthEntryForRow(kind, pipe, entry_cell, format);
}
