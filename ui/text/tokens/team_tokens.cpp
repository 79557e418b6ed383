/*
 * Turns one token about a team into text on a string buffer. The expander checks its pointers,
 * hashes the token's first name and switches on it; larger families such as names, records and
 * ranking go to local helpers, which read further options through the same cursor. Numbers come
 * from the team record, the stats and roster modules, or a shared table of function pointers that
 * other modules install and that may be unset. Values are then handed to a localized text chosen
 * by hash, so wording and punctuation stay out of this code. Since options are consumed as they
 * are read, the order of reads decides the meaning of the token.
 */
#include "ui/text/tokens/team_tokens.h"

#include <utility>

#include "gameplay/gametype/normal/rating_sliders.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/records/teams/team_season_record.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_league.h"
#include "stats/text/stat_text.h"
#include "stats/value/stat_value.h"
#include "ui/text/coach_text.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace team_tokens_local {

// The installed queries, held by value and empty at start. Any pointer in here can be null, so
// test one before calling it, as the code below does.
GAMETEXT_TEAM_QUERIES queries{};

// Texts that take one argument (TEXT_ONE) or a wins and losses pair. The two record texts take the
// same arguments in the same order, so a caller can swap one for the other freely.
constexpr uint32_t TEXT_ONE = 0x291F131Au;
constexpr uint32_t TEXT_RECORD = 0xE68C788Fu;
constexpr uint32_t TEXT_RECORD_B = 0xC2A2F5E1u;
constexpr uint32_t NAME_POSSESSIVE = 0xFEA352EDu;
constexpr int32_t STAT_WINS = 74, STAT_LOSSES = 75;
constexpr int32_t SCOPE_SEASON = 19, SCOPE_RECENT = 21;

// The group is the top six bits of word496, so 0x18000000 gives 6. Lower bits of the same word
// hold the name qualifier and the streak read further down.
int32_t Group(const TEAMDATA& t) { return static_cast<int32_t>(t.word496 >> 26); }
// Reads the next name and moves the cursor past it. A null rest gives 0, which the switches below
// treat as "no option given".
uint32_t Read(const char16_t** cursor) { return *cursor ? Util_ReadTokenNameHash(cursor) : 0u; }
// Stats come back as floats; the cast drops any fraction, which suits counts such as wins and
// losses.
int32_t Stat(const TEAMDATA* t, int32_t stat, int32_t scope) {
  return static_cast<int32_t>(Stats_GetTeamValue(t, stat, scope, 0));
}

void One(KZSTRINGBUFFER* pipe, int32_t n) { GAMETEXT_ARGS().Int(n).Write(pipe, TEXT_ONE); }
// The argument list keeps the address of amount, not a copy. That holds because the text is
// written within the same statement, while the parameter is still alive.
void Money(KZSTRINGBUFFER* pipe, int32_t amount) {
  GAMETEXT_ARGS().Cell(&amount, &GameText_WriteMoney).Write(pipe, TEXT_ONE);
}
void Record(KZSTRINGBUFFER* pipe, int32_t wins, int32_t losses, uint32_t text) {
  GAMETEXT_ARGS().Int(wins).Int(losses).Write(pipe, text);
}
// Takes one option from the cursor even if it is not the known one; any other name, or none, gives
// TEXT_RECORD_B.
void RecordWithOption(KZSTRINGBUFFER* pipe, const char16_t** cursor, int32_t wins, int32_t losses) {
  Record(pipe, wins, losses, Read(cursor) == 0xC4E70700u ? TEXT_RECORD : TEXT_RECORD_B);
}
// The option and the tie flag together pick one of four texts, all fed the same ordinal. The
// option is read first whether or not the place is tied, so the cursor ends at the same point
// either way.
void Place(KZSTRINGBUFFER* pipe, const char16_t** cursor, int32_t place, int32_t tied) {
  const bool ordinal = Read(cursor) == 0xC90A4919u;
  const uint32_t text = tied ? (ordinal ? 0x463277E3u : 0x437737D9u) : (ordinal ? 0x7DF58DF6u : 0xCB5F7D3Cu);
  GAMETEXT_ARGS().Cell(&place, &GameText_WriteOrdinal).Write(pipe, text);
}
// Standings move in half games, so a limit of 0.1 separates level (0.0) from the smallest real gap
// (0.5) without an exact float comparison. Negative values also get the fixed text.
void GamesBehind(KZSTRINGBUFFER* pipe, float v) {
  if (v <= 0.1f)
    GameText_WriteTextId(pipe, 0xF74267C2u);
  else
    GAMETEXT_ARGS().Real(v).Write(pipe, 0xE21EDB5Cu);
}

// Name slot k: its localized text when it has one, else its stored text;
// the possessive always follows the stored text.
const char16_t* SlotText(const TEAMDATA& t, int32_t k) {
  // Slots 0 to 3 in the same order as the hashes in SlotHash; keep both arrays in step. k is not
  // checked, so callers must stay within 0 to 3.
  const KZPTR32<char16_t>* texts[4] = {&t.name, &t.abbreviation, &t.text88, &t.text92};
  return texts[k]->get();
}
uint32_t SlotHash(const TEAMDATA& t, int32_t k) {
  const int32_t hashes[4] = {t.name_text_id, t.abbreviation_text_id, t.value104, t.value108};
  return static_cast<uint32_t>(hashes[k]);
}
void SlotName(KZSTRINGBUFFER* pipe, const TEAMDATA& t, int32_t k) {
  // A hash of 0 means the slot has no localized text, and the stored characters are written
  // instead.
  if (const uint32_t hash = SlotHash(t, k))
    GAMETEXT_ARGS().Text(hash).Write(pipe, TEXT_ONE);
  else
    GameText_WriteText(pipe, SlotText(t, k));
}
void SlotNamePossessive(KZSTRINGBUFFER* pipe, const TEAMDATA& t, int32_t k, const char16_t** cursor) {
  SlotName(pipe, t, k);
  // The possessive is worked out from the stored text even when a localized name was just written.
  // Without stored text the cursor stays where it is and nothing is added.
  const char16_t* stored = SlotText(t, k);
  if (stored && *cursor) *cursor = GameText_WritePossessive(pipe, stored, *cursor);
}
// Writes both season years ahead of a name, and nothing at all for a team without season years, so
// callers need no test of their own.
void SeasonPrefix(KZSTRINGBUFFER* pipe, const TEAMDATA* t) {
  int32_t previous, year;
  if (GameText_GetTeamSeasonYears(t, &previous, &year))
    GAMETEXT_ARGS().Int(previous).Int(year).Write(pipe, 0x1D830CEFu);
}

// Writes a name form, optionally led by a qualifier. The qualifier is a name of its own in the
// token, so when it is found a second read fetches the real form; without it the first read
// already is the form.
void NameForms(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor) {
  const TEAMDATA& t = *team;
  uint32_t part = Read(cursor);
  if (part == 0x8598AD84u) {
    // Bits 6 to 8 of word496 choose the qualifier text: a word of 0x80 gives 2. Values 3 and 4
    // share one text, and 0 and 5 to 7 add nothing, but the form that follows is still written.
    switch ((t.word496 >> 6) & 7u) {
      case 3:
      case 4: GameText_WriteTextId(pipe, 0x3369A75Eu); break;
      case 2: GameText_WriteTextId(pipe, 0x27A99F0Au); break;
      case 1: GameText_WriteTextId(pipe, 0xF306A00Fu); break;
      default: break;
    }
    part = Read(cursor);
  }
  switch (part) {
    case 0x0D0244DCu: SlotNamePossessive(pipe, t, 0, cursor); break;
    case 0x6CBA3BE1u:
      SeasonPrefix(pipe, team);
      SlotNamePossessive(pipe, t, 0, cursor);
      break;
    // Only the season's own year goes before the abbreviation here, unlike the form above, which
    // puts both years before the full name.
    case 0x2075A67Cu: {
      int32_t previous, year;
      if (GameText_GetTeamSeasonYears(team, &previous, &year)) GAMETEXT_ARGS().Int(year).Write(pipe, 0x76503BC4u);
      SlotNamePossessive(pipe, t, 1, cursor);
      break;
    }
    case 0x787C5212u: SlotNamePossessive(pipe, t, 1, cursor); break;
    // Two slots joined by a separator text. Only the last one may take the possessive, since it
    // ends the phrase.
    case 0x5DDAA5EBu:
      SlotName(pipe, t, 2);
      GameText_WriteTextId(pipe, 0x637573F3u);
      SlotNamePossessive(pipe, t, 0, cursor);
      break;
    case 0x9A8A2EF7u:
      if (queries.FrontEndPage_GetConferenceNameText)
        GameText_WriteTextId(pipe, queries.FrontEndPage_GetConferenceNameText(RosterRecord_GetTeamConference(team)));
      break;
    // The division is the four bits 23 to 26 of word756, so it is in 0 to 15 when it reaches the
    // query.
    case 0xD624DB58u:
      if (queries.FrontEndPage_GetDivisionNameText)
        GameText_WriteTextId(pipe,
                             queries.FrontEndPage_GetDivisionNameText(static_cast<int32_t>((t.word756 >> 23) & 15u)));
      break;
    default: break;
  }
}

// Writes a wins and losses pair, or a streak, for the form named next in the token. The sources
// differ by form: season stats, franchise counters, the schedule, or the byte table in the team
// record.
void Records(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor) {
  const TEAMDATA& t = *team;
  // bytes356 holds eight win counts followed by eight loss counts; the same index in both halves
  // belongs to the same split.
  const uint8_t* wins = t.bytes356;
  const uint8_t* losses = t.bytes356 + 8;
  // Groups 6 and 7 write nothing for the three season record forms that test this flag; the other
  // forms do not look at it.
  const bool no_record = Group(t) == 6 || Group(t) == 7;
  // Counters lie in pairs, wins at 2k and losses at 2k + 1, so split(2) reads counters 4 and 5,
  // the conference pair.
  auto split = [&](int32_t k) {
    if (queries.Franchise_GetSplitCounter)
      Record(pipe, queries.Franchise_GetSplitCounter(team, 2 * k), queries.Franchise_GetSplitCounter(team, 2 * k + 1),
             TEXT_RECORD);
  };
  // No option counts as kind 0, all games. An unknown name gives -1, which callers must reject
  // before they pass the kind to a query.
  auto kind_of = [&](uint32_t part) { return part == 0 ? 0 : part == 0x4743E164u ? 1 : part == 0xA3552905u ? 2 : -1; };
  const uint32_t part = Read(cursor);
  switch (part) {
    case 0:
      if (!no_record) Record(pipe, Stat(team, STAT_WINS, SCOPE_SEASON), Stat(team, STAT_LOSSES, SCOPE_SEASON), TEXT_RECORD_B);
      return;
    case 0x5611CB51u:
      if (!no_record)
        RecordWithOption(pipe, cursor, Stat(team, STAT_WINS, SCOPE_SEASON), Stat(team, STAT_LOSSES, SCOPE_SEASON));
      return;
    case 0x5EE56564u:
      if (!no_record)
        RecordWithOption(pipe, cursor, RosterData_GetTeamSeasonStatAt(team, 0, 0, 0),
                         RosterData_GetTeamSeasonStatAt(team, 1, 0, 0));
      return;
    case 0xA8AA8680u:
      Record(pipe, Stat(team, STAT_WINS, SCOPE_RECENT), Stat(team, STAT_LOSSES, SCOPE_RECENT), TEXT_RECORD_B);
      return;
    case 0x2B57E425u:
    case 0x69233CF2u: {
      // These two forms have no counter of their own: they are the current totals less two
      // neighbouring splits, 4 and 5 or 6 and 7. With 30 wins, of which wins[4] is 6 and wins[5]
      // is 4, the form shows 20.
      const int32_t a = part == 0x2B57E425u ? 4 : 6;
      Record(pipe, RosterData_GetTeamCurrentStat(team, 0) - wins[a] - wins[a + 1],
             RosterData_GetTeamCurrentStat(team, 1) - losses[a] - losses[a + 1], TEXT_RECORD);
      return;
    }
    case 0x4743E164u: split(0); return;
    case 0xA3552905u: split(1); return;
    case 0x9A8A2EF7u: split(2); return;
    case 0xD624DB58u: split(3); return;
    case 0x8A8F9B58u: {
      if (!RosterData_HasSchedule()) return;
      // These locals hide the byte pointers of the same name inside this case only; the split
      // table after the switch still reads the pointers.
      int32_t wins = 0, losses = 0;
      GameText_CountRecentResults(RosterData_GetCurrentScheduledGame(), team, 10, &wins, &losses);
      Record(pipe, wins, losses, TEXT_RECORD_B);
      return;
    }
    case 0xFE420B73u: {
      const int32_t kind = kind_of(Read(cursor));
      if (kind >= 0 && queries.Franchise_GetRecentWins && queries.Franchise_GetRecentLosses)
        Record(pipe, queries.Franchise_GetRecentWins(team, kind), queries.Franchise_GetRecentLosses(team, kind),
               TEXT_RECORD_B);
      return;
    }
    case 0xE972DCAFu: {
      const uint32_t option = Read(cursor);
      // kind_of knows kinds 0 to 2 and gives -1 for the two names tested next, so those tests must
      // come after it. An unknown option or an unset query gives a streak of 0 and so the fixed
      // text.
      int32_t kind = kind_of(option);
      if (option == 0x266D79FCu) kind = 3;
      if (option == 0xE8B4FCBDu) kind = 4;
      const int32_t v = kind >= 0 && queries.Franchise_GetStreak ? queries.Franchise_GetStreak(team, kind) : 0;
      if (v > 0)
        GAMETEXT_ARGS().Int(v).Write(pipe, 0x5C3F6D81u);
      else if (v < 0)
        GAMETEXT_ARGS().Int(-v).Write(pipe, 0xC260FF61u);
      else
        GameText_WriteTextId(pipe, 0x88FE4A68u);
      return;
    }
    default: break;
  }
  // Position in this list is the index into the byte table, so the order must match the record's
  // layout. A name that is not listed matches nothing and writes nothing.
  static constexpr uint32_t kSplits[8] = {0xF99CA3C4u, 0x4656D23Cu, 0xB625A7C1u, 0xAC90B8FBu,
                                          0xB6B8745Au, 0x189DC832u, 0x56666E97u, 0x54F1D781u};
  for (int32_t k = 0; k < 8; ++k)
    if (part == kSplits[k]) Record(pipe, wins[k], losses[k], TEXT_RECORD);
}

// Writes the team's rank or its record around the ranking's date. The ranking record is fetched
// once at the top and may be null, so forms that use its date return early without it.
void Ranking(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor) {
  const GAMETEXT_RANKING_RECORD* record =
      queries.GameMode_GetRankingRecord ? queries.GameMode_GetRankingRecord() : nullptr;
  // An unranked team or a missing record gives position 0, and then nothing is written.
  auto ordinal = [&] {
    const int32_t position = GameText_GetRankingPosition(record, team);
    if (position) GAMETEXT_ARGS().Cell(&position, &GameText_WriteOrdinal).Write(pipe, 0x7DF58DF6u);
  };
  auto since = [&](LEAGUE_DATE from, LEAGUE_DATE to) {
    int32_t wins = 0, losses = 0;
    RosterData_GetTeamRecordInRange(team, from, to, &wins, &losses, nullptr);
    return std::pair{wins, losses};
  };
  const uint32_t part = Read(cursor);
  switch (part) {
    // Without an option the place is shown only in season phase 13; in other phases a fixed text
    // stands in for it. The named form below shows the place in any phase.
    case 0:
      if (GameMode_GetSeasonPhase() == 13)
        ordinal();
      else
        GameText_WriteTextId(pipe, 0x8DB257A3u);
      return;
    case 0xBEEC0551u: ordinal(); return;
    case 0x48729C77u:
    case 0x9FF09BC2u:
    case 0xE0CE3E14u: {
      if (!record) return;
      const LEAGUE_DATE d = record->date;
      // The window ends on the ranking's date and starts one week, two weeks or 30 days before it,
      // depending on the form.
      const LEAGUE_DATE from = part == 0x48729C77u   ? RosterData_SubtractWeek(d)
                               : part == 0x9FF09BC2u ? RosterData_SubtractWeek(RosterData_SubtractWeek(d))
                                                     : RosterData_AddDays(d, -30);
      const auto [wins, losses] = since(from, d);
      Record(pipe, wins, losses, TEXT_RECORD);
      return;
    }
    // Finds the record as it stood at the ranking by taking the results since then from the season
    // totals: 40 and 20 now, with 3 and 1 since, gives 37 and 19.
    case 0x09AFCC0Bu: {
      if (!record) return;
      const auto [wins, losses] = since(record->date, GameMode_GetLeagueDate());
      Record(pipe, Stat(team, STAT_WINS, SCOPE_SEASON) - wins, Stat(team, STAT_LOSSES, SCOPE_SEASON) - losses,
             TEXT_RECORD);
      return;
    }
    default: return;
  }
}

// Lists the honoured numbers with a separator text between them. No numbers, or either query
// unset, gives one fixed text instead of an empty list.
void Honoured(KZSTRINGBUFFER* pipe, const TEAMDATA* team) {
  const int32_t n = queries.Franchise_CountHonouredNumbers ? queries.Franchise_CountHonouredNumbers(team) : 0;
  if (n <= 0 || !queries.honoured_number) {
    GameText_WriteTextId(pipe, 0xB239FDABu);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    const int32_t number = queries.honoured_number(team, i);
    if (number == 100)
      GameText_WriteTextId(pipe, 0xEBEC1F88u);
    else
      One(pipe, number);
    // The separator goes in only while another entry follows, so the list does not end with one.
    if (i + 1 < n) GameText_WriteTextId(pipe, 0xF683B75Du);
  }
}

}  // namespace team_tokens_local
namespace TTL = team_tokens_local;

// Points at the live table, so a later GameText_SetTeamQueries changes what an earlier caller sees
// through this pointer.
const GAMETEXT_TEAM_QUERIES* GameText_GetTeamQueries() { return &TTL::queries; }

// The struct is copied, so the caller's own may go away afterwards. Functions left null in it
// replace earlier ones; nothing is merged.
void GameText_SetTeamQueries(const GAMETEXT_TEAM_QUERIES* queries) {
  TTL::queries = queries ? *queries : GAMETEXT_TEAM_QUERIES{};
}

int32_t GameText_GetTeamSeasonYears(const TEAMDATA* team, int32_t* previous_year, int32_t* year) {
  if (!RosterRecord_HasSeasonYear(team)) return 0;
  // Either output may be null when the caller needs only one year or just the answer. A byte139 of
  // 96 gives 95 and 96.
  if (previous_year) *previous_year = team->byte139 - 1;
  if (year) *year = team->byte139;
  return 1;
}

int32_t GameText_GetRankingPosition(const GAMETEXT_RANKING_RECORD* record, const TEAMDATA* team) {
  if (!record || !team) return 0;
  // The count is capped at the size of slots, so a larger value in the record cannot run past the
  // array.
  const int32_t count = record->count < 32 ? record->count : 32;
  // An entry of 0xFF holds no team but keeps its position: a team in slots[4] is fifth even when
  // slots[3] is 0xFF.
  for (int32_t i = 0; i < count; ++i)
    if (record->slots[i] != 0xFF && GameMode_GetTeamBySlot(record->slots[i]) == team) return i + 1;
  return 0;
}

// Walks back through the team's schedule from the given game, which itself is not counted. Both
// outputs are set to zero before any check, so they hold valid counts on every early return; they
// must not be null.
void GameText_CountRecentResults(const void* game, const TEAMDATA* team, int32_t count, int32_t* wins,
                                 int32_t* losses) {
  *wins = *losses = 0;
  if (!game || !team) return;
  const SCHEDULE_GAME* g = static_cast<const SCHEDULE_GAME*>(game);
  for (int32_t n = 0; n < count; ++n) {
    g = RosterData_GetPreviousGameOfTeam(g, team);
    if (!g) return;
    if (!RosterData_IsGamePlayed(g)) continue;
    // A played game whose winner is another team counts as a loss.
    if (RosterData_GetGameWinner(g) == team)
      ++*wins;
    else
      ++*losses;
  }
}

// Reads the token's first name and writes the matching text. It calls itself for tokens that pass
// the rest on, and each call uses up a name, so nested tokens move forward through the text.
void GameText_ExpandTeamToken(KZSTRINGBUFFER* pipe, const TEAMDATA* const* cell, const char16_t** cursor) {
  using namespace team_tokens_local;
  // The test of *cell also covers the opponent form below, which may pass a cell holding null.
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const TEAMDATA* team = *cell;
  const TEAMDATA& t = *team;
  const bool league = GameMode_GetLeagueMode() != 0;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x009C0519u: {
      // The option is read before the test for season years, so the cursor passes it even when
      // nothing gets written.
      const uint32_t option = Read(cursor);
      int32_t previous, year;
      if (!GameText_GetTeamSeasonYears(team, &previous, &year)) break;
      GAMETEXT_ARGS().Int(previous).Int(year).Write(pipe, 0x2425C2EEu);
      if (option == 0xD7AFD022u) GameText_WriteTextId(pipe, 0xAD1556F5u);
      break;
    }
    case 0x162D1295u: Stats_ExpandTeamStatToken(pipe, team, cursor); break;
    case 0x1AADC03Fu: SlotName(pipe, t, 3); break;
    case 0x1BCEEF80u:
      switch (Read(cursor)) {
        case 0x6CBA3BE1u:
          SeasonPrefix(pipe, team);
          SlotNamePossessive(pipe, t, 2, cursor);
          break;
        case 0x0D0244DCu:
        case 0x68B693B2u: SlotNamePossessive(pipe, t, 2, cursor); break;
        case 0x787C5212u: SlotNamePossessive(pipe, t, 1, cursor); break;
        default: break;
      }
      break;
    case 0x22387B2Fu: {
      // The division's place in the table that ranks stat 197.
      Stats_FinishRankingTable(2);
      int32_t group = 0;
      if (!Stats_GetTeamGroup(&group, team, 2)) break;
      Place(pipe, cursor, Stats_GetTeamRankInGroup(2, group, 0, team), Stats_IsTeamRankShared(team, group, 2, 0));
      break;
    }
    case 0x60732D3Bu: One(pipe, RosterData_GetTeamRatingAPercent(team)); break;
    case 0xE4E00B6Fu: One(pipe, RosterData_GetTeamRatingBPercent(team)); break;
    case 0x9F2CCD1Fu: Ranking(pipe, team, cursor); break;
    case 0xE9A49BB7u: {
      int32_t points = 0;
      float seconds = 0.0f;
      if (queries.scoring_run && queries.scoring_run(team, &points, &seconds))
        GAMETEXT_ARGS().Int(points).Write(pipe, 0x4601668Eu);
      break;
    }
    case 0xF4987429u: {
      int32_t points = 0;
      float seconds = 0.0f;
      if (!queries.scoring_run || !queries.scoring_run(team, &points, &seconds)) break;
      // Fractions of a second are dropped before the split: 95.7 becomes 95 and is written as 1
      // and 35. This t hides the team reference within the case.
      const int32_t t = static_cast<int32_t>(seconds);
      GAMETEXT_ARGS().Int(t / 60).Int(t % 60).Write(pipe, 0xD23195FBu);
      break;
    }
    // value376 is kept in tenths, so 215 is written as 21.5.
    case 0x234F7BC6u: GAMETEXT_ARGS().Real(t.value376 * 0.1f).Write(pipe, 0xE1A801D4u); break;
    case 0x266C58E8u: {
      const int32_t stat = Read(cursor) == 0x9A8A2EF7u ? 197 : 196;
      GamesBehind(pipe, Stats_GetTeamValue(team, stat, SCOPE_SEASON, 0));
      break;
    }
    case 0x3E3CDDCCu: {
      int32_t seed = 0, tied = 0;
      RosterRecord_GetConferenceSeed(team, &seed, &tied);
      Place(pipe, cursor, seed, tied);
      break;
    }
    case 0x437689BFu: {
      // Three outcomes: a fixed text for a team no user controls, another when the owner's name is
      // unset or empty, and otherwise the name between two texts.
      if (!GameMode_IsUserTeam(team)) {
        GameText_WriteTextId(pipe, 0x2820442Au);
        break;
      }
      const char16_t* owner = queries.owner_name ? queries.owner_name(team) : nullptr;
      if (!owner || !*owner) {
        GameText_WriteTextId(pipe, 0xD73846AAu);
        break;
      }
      GameText_WriteTextId(pipe, 0x83568108u);
      GameText_WriteText(pipe, owner);
      GameText_WriteTextId(pipe, 0x11B0F9F8u);
      break;
    }
    case 0x5301C46Fu:
      // For group 0 the text receives the team itself, and the format inside its field picks the
      // form. Other groups pass just the localized full name.
      if (Group(t) == 0)
        GAMETEXT_ARGS().Cell(team, &GameText_WriteTeamArgument).Write(pipe, 0x6BFE5CC3u);
      else
        GAMETEXT_ARGS().Text(SlotHash(t, 0)).Write(pipe, 0x879BD383u);
      break;
    case 0x5611CB51u: One(pipe, RosterData_GetTeamOverallPercent(team)); break;
    case 0x56E84E19u:
      // Acts as a condition: the rest of the token is expanded for the same team only in group 4,
      // and is left unread otherwise.
      if (Group(t) == 4) GameText_ExpandTeamToken(pipe, cell, cursor);
      break;
    case 0x6048147Eu: Record(pipe, Stat(team, STAT_WINS, SCOPE_RECENT), Stat(team, STAT_LOSSES, SCOPE_RECENT), TEXT_RECORD); break;
    case 0x62D10724u: GameText_WriteText(pipe, t.text380.get()); break;
    case 0x67FAC2F6u: {
      const RECORD_MATCH_SERVICES& match = RosterRecord_GetMatchServices();
      const TEAMDATA* home = match.get_home_game_team ? match.get_home_game_team() : nullptr;
      if (!home) break;
      // Teams are compared by team_id here, not by address. The home side gets the away team,
      // which may be null, and any other team gets the home side.
      const TEAMDATA* opponent =
          home->team_id == t.team_id ? (match.get_away_game_team ? match.get_away_game_team() : nullptr) : home;
      GameText_ExpandTeamToken(pipe, &opponent, cursor);
      break;
    }
    case 0x68B693B2u: NameForms(pipe, team, cursor); break;
    case 0x6BCC5817u: Records(pipe, team, cursor); break;
    case 0x70C734C1u: One(pipe, RosterRecord_GetAverageAge(team)); break;
    // In a league mode this shows payroll; outside one it shows the roster count beside 15.
    case 0x77711128u:
      if (league)
        Money(pipe, t.payroll);
      else
        GAMETEXT_ARGS().Int(t.player_count).Int(15).Write(pipe, 0xF2342781u);
      break;
    case 0x830A30FDu:
      if (league) Money(pipe, t.payroll);
      break;
    case 0x74F9B01Bu: {
      // The coaching boost of the team's side in the current match.
      const RECORD_MATCH_SERVICES& match = RosterRecord_GetMatchServices();
      const TEAMDATA* home = match.get_home_game_team ? match.get_home_game_team() : nullptr;
      // A team that is not the home team counts as side 1, also when no home team is known.
      const int32_t side = home == team ? 0 : 1;
      const int32_t kind = GameType_GetBoostKind(side);
      // Kind 4 leaves out the texts on both sides of the level; the same test is repeated after it
      // so that they appear as a pair.
      if (kind != 4) GameText_WriteTextId(pipe, 0x266DDF07u);
      GAMETEXT_ARGS().Int(GameType_GetBoostLevel(side)).Write(pipe, 0x1D6C8063u);
      if (kind != 4) GameText_WriteTextId(pipe, 0x4AF51708u);
      break;
    }
    case 0x92813E83u:
      if (Read(cursor) == 0x190BBDBCu) One(pipe, t.player_count);
      break;
    case 0x944D3C8Du: One(pipe, Stat(team, STAT_WINS, SCOPE_SEASON)); break;
    case 0x94543C4Fu: One(pipe, t.bytes122[0]); break;
    case 0x9733451Bu: One(pipe, t.bytes126[0]); break;
    case 0x9C7F010Fu: GAMETEXT_ARGS().Real(Stats_GetTeamValue(team, 91, 0, 0)).Real(7.0f).Write(pipe, 0x3120937Eu); break;
    case 0xA0B657DCu: Money(pipe, t.payroll); break;
    case 0xA7A91694u:
      switch (Read(cursor)) {
        case 0xD624DB58u: GAMETEXT_ARGS().Cell(team, &GameText_WriteTeamArgument).Write(pipe, 0xFE83FB72u); break;
        case 0x9A8A2EF7u: GAMETEXT_ARGS().Cell(team, &GameText_WriteTeamArgument).Write(pipe, 0xF2262F61u); break;
        default: break;
      }
      break;
    case 0xB8E83FD5u:
      GamesBehind(pipe, Read(cursor) == 0x9A8A2EF7u ? RosterRecord_GetGamesBehind(team)
                                                    : RosterRecord_GetDivisionGamesBehind(team));
      break;
    case 0xC80DAF7Cu:
      // A team without this staff member writes nothing. The address of the local pointer serves
      // as the cell the coach expander expects.
      if (const COACHDATA* coach = RosterData_GetTeamStaff(team, 0, 0)) GameText_ExpandCoachToken(pipe, &coach, cursor);
      break;
    case 0xCB9F372Bu: One(pipe, t.bytes122[1]); break;
    case 0xCFB93A5Eu:
      if (queries.Franchise_GetPayrollRoomB) Money(pipe, queries.Franchise_GetPayrollRoomB(team, 0, 1.0f));
      break;
    case 0xD2A1EFA3u: Honoured(pipe, team); break;
    case 0xDBD52F87u: One(pipe, Stat(team, STAT_LOSSES, SCOPE_SEASON)); break;
    case 0xE176CE4Cu: One(pipe, t.bytes126[1]); break;
    case 0xE956F9BBu:
      if (t.value120 == 0)
        GameText_WriteTextId(pipe, 0x46B58698u);
      else
        One(pipe, t.value120);
      break;
    case 0xE972DCAFu: {
      // The streak is a signed byte in bits 10 to 17. The int8_t cast restores its sign: 0xFD
      // becomes -3, which is written as 3 in the losing text, where without the cast it would read
      // as 253 wins.
      const int32_t streak = static_cast<int8_t>((t.word496 >> 10) & 0xFFu);
      if (streak > 0)
        GAMETEXT_ARGS().Int(streak).Write(pipe, 0x2E361035u);
      else if (streak < 0)
        GAMETEXT_ARGS().Int(-streak).Write(pipe, 0x48EB8D40u);
      else
        GameText_WriteTextId(pipe, 0xF74267C2u);
      break;
    }
    case 0xF2D9437Du: {
      int32_t place = 1, tied = 0;
      RosterRecord_GetDivisionStanding(team, &place, &tied);
      Place(pipe, cursor, place, tied);
      break;
    }
    case 0xF3CF5774u:
      if (queries.Franchise_GetPayrollRoomA) Money(pipe, queries.Franchise_GetPayrollRoomA(team, 0, 1.0f));
      break;
    case 0xFA387529u: GameText_WriteText(pipe, t.text372.get()); break;
    default: break;
  }
}

// Lets a team be an argument of a localized text, so such texts can hold team tokens of their own.
// The cursor is a local copy, so the caller's format pointer does not move, and a null format
// becomes an empty token.
void GameText_WriteTeamArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* rest = format ? format : u"";
  GameText_ExpandTeamToken(pipe, static_cast<const TEAMDATA* const*>(value), &rest);
}
