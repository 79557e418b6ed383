/*
 * Expands tokens about schedule and record rows, with one expander for each kind of row. They
 * share a shape: take the row's address out of its cell, return on null input, hash the first name
 * and switch on it. Longer forms read more names from the same cursor, so the order of those reads
 * is the order of the names in the token. Team and date forms pass what is left of the token to
 * the team and league date expanders. No state is kept here, but some forms depend on the browsed
 * team or on the first roster team.
 */
#include "ui/text/tokens/schedule_tokens.h"

#include <cstddef>
#include <cstring>

#include "engine/text/pipe.h"
#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/record_book.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

// The asserts pin the byte offsets of these rows, so inserting or resizing a field stops the
// build.
static_assert(offsetof(GAMETEXT_FIXTURE, away_slot) == 6, "fixture layout");
static_assert(offsetof(GAMETEXT_DATED_MESSAGE, text) == 24, "dated message layout");
// The offsets follow from the sizes: the label's 17 characters take 34 bytes, 48 + 34 = 82, and
// the name's 75 take 150, 82 + 150 = 232.
static_assert(offsetof(GAMETEXT_CREATE_ENTRY, first_date) == 16 && offsetof(GAMETEXT_CREATE_ENTRY, second_date) == 24 &&
                  offsetof(GAMETEXT_CREATE_ENTRY, label) == 48 && offsetof(GAMETEXT_CREATE_ENTRY, name) == 82 &&
                  offsetof(GAMETEXT_CREATE_ENTRY, description) == 232,
              "create entry layout");

namespace schedule_tokens_local {

constexpr uint32_t kHome = 0x4743E164u, kAway = 0x90CA4F65u, kTeam = 0xF2754BABu, kDate = 0xEF0E229Au;

// Reads the row's address out of its cell; a null cell and a cell holding null both come back as
// null. The type is taken on trust from the caller, since the value is untyped.
template <typename T>
const T* Record(const void* value) {
  return value ? *static_cast<const T* const*>(value) : nullptr;
}

// The team expander wants the address of a pointer; the parameter serves as that cell and lives
// until the call returns.
void Team(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor) {
  GameText_ExpandTeamToken(pipe, &team, cursor);
}

// Two levels are needed here: the expander takes the address of a pointer to the date, both of
// which are locals of this call.
void LeagueDate(KZSTRINGBUFFER* pipe, uint32_t date, const char16_t* rest) {
  const uint32_t* cell = &date;
  GameText_ExpandLeagueDate(pipe, &cell, rest);
}

// The opponent form both game kinds share: the first text before the
// other team when u is home, the second when u is away, else the third.
void Opponent(KZSTRINGBUFFER* pipe, const TEAMDATA* home, const TEAMDATA* away, const TEAMDATA* u,
              const char16_t** cursor, uint32_t before_home, uint32_t before_away, uint32_t neither) {
  if (!home || !away || !u) return;
  if (u == home) {
    // 0 stands for no lead text. The schedule game passes 0, so a home game shows just the other
    // team, while the fixture has a lead text for both cases.
    if (before_home) GameText_WriteTextId(pipe, before_home);
    Team(pipe, away, cursor);
  } else if (u == away) {
    GameText_WriteTextId(pipe, before_away);
    Team(pipe, home, cursor);
  } else {
    GameText_WriteTextId(pipe, neither);
  }
}

// Reads four bytes at a byte offset by copying, so the row needs no declared type and no
// alignment. The row must reach at least offset + 4 bytes.
uint32_t Word(const void* record, size_t offset) {
  uint32_t w;
  std::memcpy(&w, static_cast<const uint8_t*>(record) + offset, 4);
  return w;
}

}  // namespace schedule_tokens_local
namespace STK = schedule_tokens_local;

void GameText_ExpandScheduleGameToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const SCHEDULE_GAME* game = STK::Record<SCHEDULE_GAME>(value);
  if (!pipe || !game || !format) return;
  const char16_t* cursor = format;
  // Team 0 is treated as home and team 1 as away in this expander, and the score calls use the
  // same numbers as sides.
  const TEAMDATA* home = RosterData_GetGameTeam0(game);
  const TEAMDATA* away = RosterData_GetGameTeam1(game);
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x6F01B6B3u:
      return STK::Opponent(pipe, home, away, GameMode_GetBrowsedTeam(), &cursor, 0, 0xD481603Au, 0x9616894Du);
    case 0xD417E547u: {
      const TEAMDATA* u = GameMode_GetBrowsedTeam();
      if (!home || !away || !u) return;
      // A game the browsed team does not play in gets the neutral text and no score.
      if (u != home && u != away) return GameText_WriteTextId(pipe, 0x9616894Du);
      const int32_t side = u == home ? 0 : 1;
      // The browsed team's points come first whichever side it is on. With 98 for side 0, 104 for
      // side 1 and the browsed team away, side is 1 and 104, 98 is written with the first text.
      const int32_t mine = RosterData_GetGameScore(game, side), theirs = RosterData_GetGameScore(game, 1 - side);
      // Equal scores write nothing, which includes a game still at 0 to 0.
      if (mine != theirs) GAMETEXT_ARGS().Int(mine).Int(theirs).Write(pipe, mine > theirs ? 0x17D0564Fu : 0x15D91E69u);
      return;
    }
    case 0xC5CDF5E1u: {
      // This form reads three names in all: the form, the period and the side. The period has to
      // be read even for the total, or the side would be taken from the wrong name.
      const uint32_t period = Util_ReadTokenNameHash(&cursor);
      static constexpr uint32_t kPeriods[4] = {0x5F401173u, 0xC64940C9u, 0xB14E705Fu, 0x2F2AE5FCu};
      int32_t p = -1;  // -1 the total
      if (period == 0xB0997E3Cu) {
        // Period 4 is shown just for a marked game; for others the token writes nothing, not a 0.
        if (!RosterData_IsGameMarked(game)) return;
        p = 4;
      } else if (period != 0x357B23EEu) {
        // The search leaves the index in p: 0xB14E705F stops at 2. Reaching 4 means the name is
        // not listed, which is why period 4 is set in its own branch above.
        for (p = 0; p < 4 && kPeriods[p] != period; ++p) {
        }
        if (p == 4) return;
      }
      const uint32_t side_name = Util_ReadTokenNameHash(&cursor);
      const int32_t side = side_name == STK::kHome ? 0 : side_name == STK::kAway ? 1 : -1;
      // -1 marks an unknown side and must not reach the score calls.
      if (side < 0) return;
      const int32_t points = p < 0 ? RosterData_GetGameScore(game, side) : RosterData_GetGamePeriodScore(game, side, p);
      GAMETEXT_ARGS().Int(points).Write(pipe, 0x07043DC2u);
      return;
    }
    case STK::kTeam: {
      const uint32_t which = Util_ReadTokenNameHash(&cursor);
      // An unknown name and a null winner both end as a null team, which writes nothing.
      const TEAMDATA* team = which == STK::kHome   ? home
                             : which == STK::kAway ? away
                             : which == 0xFC0EA788u ? RosterData_GetGameWinner(game)
                                                    : nullptr;
      if (team) STK::Team(pipe, team, &cursor);
      return;
    }
    case STK::kDate: return STK::LeagueDate(pipe, RosterData_GetGameDate(game), cursor);
    default: return;
  }
}

void GameText_ExpandFixtureToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const GAMETEXT_FIXTURE* fixture = STK::Record<GAMETEXT_FIXTURE>(value);
  if (!pipe || !fixture || !format) return;
  const char16_t* cursor = format;
  const TEAMDATA* home = GameMode_GetTeamBySlot(fixture->home_slot);
  // The marker is tested before the lookup, so 0x7FFF is not used as a league slot.
  const bool none = fixture->away_slot == GAMETEXT_FIXTURE_NO_TEAM;
  const TEAMDATA* away = none ? nullptr : GameMode_GetTeamBySlot(fixture->away_slot);
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x6F01B6B3u:
      // Without an away team the opponent form is empty, but the home team and the date can still
      // be written.
      if (none) return;
      // The view is that of roster team 0, not of the browsed team as in the schedule game's form.
      return STK::Opponent(pipe, home, away, RosterData_GetTeam(0), &cursor, 0xBF121747u, 0xCCF1A63Au, 0x73691BDFu);
    case STK::kTeam: {
      const uint32_t which = Util_ReadTokenNameHash(&cursor);
      const TEAMDATA* team = which == STK::kHome ? home : which == STK::kAway ? away : nullptr;
      if (team) STK::Team(pipe, team, &cursor);
      return;
    }
    case STK::kDate: return STK::LeagueDate(pipe, fixture->date, cursor);
    default: return;
  }
}

void GameText_ExpandRecordEntryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const RECORDDATA* entry = STK::Record<RECORDDATA>(value);
  if (!pipe || !entry || !format) return;
  const char16_t* cursor = format;
  // The record's kind selects both its name and the text that formats its value.
  const int32_t kind = RosterData_GetRecordField(entry, RECORDBOOK_STAT_ROW);
  switch (const uint32_t name = Util_ReadTokenNameHash(&cursor)) {
    case 0xB0FB93D9u: {
      const char16_t* a = entry->first_text.get();
      const char16_t* b = entry->second_text.get();
      if (a) GameText_WriteText(pipe, a);
      if (b) {
        // The space goes in between two present parts, so a holder with one name gets no stray
        // blank.
        if (a) pipe->WriteWide(u" ", 1);
        GameText_WriteText(pipe, b);
      }
      return;
    }
    case 0xEA239A84u: GAMETEXT_ARGS().Real(entry->value).Write(pipe, RosterData_GetRecordKindValueText(kind)); return;
    case 0xFA68B4B9u: GameText_WriteTextId(pipe, RosterData_GetRecordKindNameText(kind)); return;
    case 0x1E5FCB28u:
    case 0x9C0BDACEu: {
      const int32_t year = RosterData_GetRecordField(entry, RECORDBOOK_YEAR);
      // Year 0 means the record has no date.
      if (year == 0) return;
      // The record counts months from 1 and the date from 0, hence the - 1: a stored month 3
      // becomes 2.
      const GAMETEXT_DATE date{0, 0, 0, RosterData_GetRecordField(entry, RECORDBOOK_DAY),
                               RosterData_GetRecordField(entry, RECORDBOOK_MONTH) - 1, year};
      // The fuller text needs the second name and a month or day to show. A stored month 0 and day
      // 0 become -1 and 0, so the year text is used.
      const uint32_t text = name == 0x9C0BDACEu && (date.month > 0 || date.day != 0) ? 0xF0AB505Bu : 0x6F88754Cu;
      GAMETEXT_ARGS().Cell(&date, &GameText_ExpandDate).Write(pipe, text);
      return;
    }
    default: return;
  }
}

void GameText_ExpandDatedMessageToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const GAMETEXT_DATED_MESSAGE* message = STK::Record<GAMETEXT_DATED_MESSAGE>(value);
  // An empty token is refused before a name is read.
  if (!pipe || !message || !format || !*format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68DDF2FEu: GameText_WriteTextId(pipe, message->text); return;
    case 0x9C0BDACEu: GAMETEXT_ARGS().Cell(&message->date, &GameText_ExpandDate).Write(pipe, 0xDA291D55u); return;
    default: return;
  }
}

void GameText_ExpandCreateEntryToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const GAMETEXT_CREATE_ENTRY* entry = STK::Record<GAMETEXT_CREATE_ENTRY>(value);
  if (!pipe || !entry || !format || !*format) return;
  const char16_t* cursor = format;
  // Unpacks a date and time pair into a local that lives until Write has run.
  auto date = [&](uint32_t d, uint32_t t) {
    const LEAGUE_DATE when = GameText_LeagueDateFromPacked(d, t);
    GAMETEXT_ARGS().Cell(&when, &GameText_ExpandLeagueDate).Write(pipe, 0x4FB9C06Eu);
  };
  // The texts are stored in place: a full buffer without its terminator
  // is cut at the buffer's end.
  auto text = [&](const char16_t* t, int32_t capacity) {
    int32_t n = 0;
    while (n < capacity && t[n]) ++n;
    // Writes by length, so the stored text needs no terminator; an empty one writes zero
    // characters.
    pipe->WriteWide(t, n);
  };
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x330FBCABu: return date(entry->first_date, entry->first_time);
    case 0x58E321A7u: return date(entry->second_date, entry->second_time);
    // The capacities repeat the array sizes of GAMETEXT_CREATE_ENTRY and must change with them, or
    // the scan could run into the next field.
    case 0x68B693B2u: return text(entry->name, 75);
    case 0x83431479u: return text(entry->label, 17);
    case 0xE0E7D2CEu: return text(entry->description, 128);
    default: return;
  }
}

void GameText_ExpandUniformToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  // The row stays untyped and is read by offset: flags at 4, name text at 16 and team text at 20.
  const void* row = value ? *static_cast<const void* const*>(value) : nullptr;
  if (!pipe || !row || !format) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u: {
      if (const uint32_t name = STK::Word(row, 16)) GameText_WriteTextId(pipe, name);
      // The home or away text is optional and follows the name when the token asks for it with a
      // second name. It is written even if the name's id is 0; bit 0 of the flags picks which one.
      if (Util_ReadTokenNameHash(&cursor) == 0x027A22F5u)
        GameText_WriteTextId(pipe, STK::Word(row, 4) & 1u ? 0xFF97B945u : 0x61646B50u);
      return;
    }
    case 0x8FE87114u:
      if (const uint32_t team = STK::Word(row, 20)) GameText_WriteTextId(pipe, team);
      return;
    default: return;
  }
}
