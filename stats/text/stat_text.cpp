/*
 * Turns stat values, names, ranks and made/attempted pairs into localized text, driven by the
 * hashed parts of a format token. The Expand functions read a stat and a scope from the token in
 * either order, build a request and hand it to Stats_FormatStatTextArgument. That function works
 * out the request's value and picks a writer by the kind of text asked for, with
 * Stats_WriteStatValue doing the number formats. The token is read part by part through a cursor,
 * so each reader must leave it where the next one starts. Writers and match state come from a
 * shared services record whose empty entries have fallbacks or are skipped.
 */
#include "stats/text/stat_text.h"

#include <cmath>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "gameplay/anim/services/small_math.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/record_fields.h"
#include "stats/ids/stat_ids.h"
#include "stats/names/stat_names.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_value.h"

namespace stat_text_local {

// An empty number writer falls back to a default one, an empty expander writes nothing, and an
// empty active_match counts as no match running.
STATS_TEXT_SERVICES services = {};

// Selectors of the stat name forms.
constexpr uint32_t kSelectSingular = 0x3a5fe09fu;
constexpr uint32_t kSelectFourth = 0x397e6b45u;
constexpr uint32_t kSelectSixth = 0xcac66873u;
// This selector and the next depend on the season flag: form 5 or 2 here, form 6 or 3 for the
// next.
constexpr uint32_t kSelectSeasonOrGeneral = 0x25ac6aadu;
constexpr uint32_t kSelectSeasonOrThird = 0x36d8a4b5u;

// Number texts.
constexpr uint32_t kTextCount = 0xb6519d8du;
constexpr uint32_t kTextPercent = 0x8dcc3ba7u;
constexpr uint32_t kTextReal = 0xaf4d4868u;
constexpr uint32_t kTextTwoDigits = 0x01360355u;
constexpr uint32_t kTextThreeDigits = 0x48dfae4au;
constexpr uint32_t kTextHundredths = 0x504f290eu;
constexpr uint32_t kTextFloat = 0x2ebe3fe6u;
constexpr uint32_t kTextFloatB = 0x64904f18u;
constexpr uint32_t kTextMinutesSeconds = 0x5f79cd09u;
constexpr uint32_t kTextWhole = 0x4ffa2e4eu;
constexpr uint32_t kTextFraction = 0xe98e39bcu;
constexpr uint32_t kTextNumber = 0xcd6c63c4u;
constexpr uint32_t kTextThousandthsAbove = 0x68cd0436u;
constexpr uint32_t kTextThousandths = 0xb6b041c8u;
constexpr uint32_t kTextPositiveFloat = 0x9efc3e20u;
constexpr uint32_t kTextPositiveInt = 0x91c9e9f4u;

// Text argument kinds named only by their hash.
constexpr uint32_t kKindPositiveNumber = 0x521bc153u;
constexpr uint32_t kKindWholeNumber = 0xc2d7a2d0u;
constexpr uint32_t kKindLeagueRank = 0xf7d440b9u;
constexpr uint32_t kKindBehindTeam = 0xff215b46u;
// Read after the number's index; any other part, or none, selects the integer texts.
constexpr uint32_t kNumberAsFloat = 0x3ef19c25u;

// A match player's side: the away team when bits 10-11 of word +116 are set.
constexpr RECORD_FIELD kMatchSide = {116, 10, 2, 0};

FORMAT_ARG_WRITER IntWriter() { return services.format_int ? services.format_int : Util_WriteArgInt32; }
FORMAT_ARG_WRITER FloatWriter() { return services.format_float ? services.format_float : Util_WriteArgFloat; }
// Kept apart from IntWriter so that plain numbers can have their own writer, although both fall
// back to the same one.
FORMAT_ARG_WRITER NumberWriter() { return services.format_number ? services.format_number : Util_WriteArgInt32; }
int32_t MatchRunning() { return services.active_match && services.active_match() ? 1 : 0; }

int32_t Truncate(float v) { return Stats_SaturateToInt(v); }

void WriteText(KZSTRINGBUFFER* pipe, uint32_t text) { Util_GetLocalize().FormatString(pipe, text, nullptr); }
// The argument holds the address of the local copy of i, so it is valid only during the
// FormatString call.
void WriteInt(KZSTRINGBUFFER* pipe, uint32_t text, int32_t i) {
  FORMAT_ARGUMENT entry = {&i, IntWriter()};
  FORMAT_ARGUMENT_LIST list = {0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, text, &list);
}
void WriteFloat(KZSTRINGBUFFER* pipe, uint32_t text, float f) {
  FORMAT_ARGUMENT entry = {&f, FloatWriter()};
  FORMAT_ARGUMENT_LIST list = {0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, text, &list);
}
// The values are passed by address and must stay alive until the call returns; a is the text's
// first argument and b the second.
void WriteTwo(KZSTRINGBUFFER* pipe, uint32_t text, const void* a, FORMAT_ARG_WRITER wa, const void* b,
              FORMAT_ARG_WRITER wb) {
  FORMAT_ARGUMENT entries[2] = {{a, wa}, {b, wb}};
  FORMAT_ARGUMENT_LIST list = {0, 2, entries};
  Util_GetLocalize().FormatString(pipe, text, &list);
}

// These stats are held as fractions, so the writers multiply them by 100: 0.5 is shown as 50.
int32_t IsPercentStat(int32_t id) { return id == 109 || id == 110 || id == 112; }

}  // namespace stat_text_local
namespace STL = stat_text_local;

// A nonzero first is a format part the caller has already read, and format then starts after it.
// Otherwise the part is read from format, which may be null. An unknown or absent part falls
// through to the default form for the stat's value type.
void Stats_WriteStatValue(KZSTRINGBUFFER* pipe, int32_t id, float v, const char16_t* format, uint32_t first) {
  using namespace stat_text_local;
  // Only this local copy moves, so the caller's position in the token stays the same.
  const char16_t* cursor = format;
  const uint32_t token = first ? first : cursor ? Stats_ReadTokenPart(&cursor) : 0;
  switch (token) {
    case 0x82f6983bu:
      return WriteInt(pipe, kTextCount, Truncate(v));
    case "D2"_kzhash:
      return WriteInt(pipe, kTextTwoDigits, Truncate(v));
    case "D3"_kzhash:
      return WriteInt(pipe, kTextThreeDigits, Truncate(v));
    case 0x24af7e89u:
      return WriteInt(pipe, kTextHundredths, Truncate(v * 100.0f));
    case 0xb624fa46u:
      return WriteFloat(pipe, kTextFloat, v);
    case 0x2f2dabfcu:
    case 0xe6218b7au:
      return WriteFloat(pipe, kTextFloatB, v);
    case 0x179c7b4du:
      return WriteFloat(pipe, kTextFloat, v * 100.0f);
    // Here the stat decides the scale: 0.5 of a percent stat is written as 50, any other stat as
    // it is.
    case 0x232638e3u:
      return IsPercentStat(id) ? WriteFloat(pipe, kTextCount, v * 100.0f) : WriteFloat(pipe, kTextReal, v);
    // The value is in seconds and the factor is 1/60: 754 gives 12 minutes and 754 % 60 = 34
    // seconds.
    case "TIME"_kzhash: {
      const int32_t minutes = Truncate(v * 0.016666668f);
      const int32_t seconds = Truncate(v) % 60;
      return WriteTwo(pipe, kTextMinutesSeconds, &minutes, IntWriter(), &seconds, IntWriter());
    }
    case 0x7f2f14b7u:
      // The limit is the float epsilon, so 12.0 takes the whole text and 12.5 the one with a
      // fraction.
      return WriteFloat(pipe, Util_GetFractionalPart(v) < 1.1920929e-07f ? kTextWhole : kTextFraction, v);
    case 0xc90a4919u: {
      const int32_t i = Truncate(v);
      FORMAT_ARGUMENT entry = {&i, NumberWriter()};
      FORMAT_ARGUMENT_LIST list = {0, 1, &entry};
      return Util_GetLocalize().FormatString(pipe, kTextNumber, &list);
    }
    case 0xf9921a61u: {
      // From 1 up the text gets the value and its thousandths above 1, so 1.25 passes 1.25 and
      // 250. Below 1 it gets the thousandths alone, so 0.25 passes 250.
      if (v >= 1.0f) {
        const int32_t thousandths = Util_RoundToInt((v - 1.0f) * 1000.0f);
        return WriteTwo(pipe, kTextThousandthsAbove, &v, FloatWriter(), &thousandths, IntWriter());
      }
      return WriteInt(pipe, kTextThousandths, Util_RoundToInt(v * 1000.0f));
    }
    case "NAME"_kzhash:
      // Passing v lets the default name form choose the singular when a counted stat is exactly 1.
      return Stats_FormatStatName(pipe, id, cursor ? Stats_ReadTokenPart(&cursor) : 0, 0, v);
    default:
      break;
  }
  if (Stats_GetValueType(id) == STATS_VALUE_COUNT) return WriteFloat(pipe, kTextCount, v);
  // Stats 183 and 184 are scaled to percent only in this default form, not in the explicit formats
  // above.
  const bool percent = IsPercentStat(id) || id == 183 || id == 184;
  WriteFloat(pipe, percent ? kTextPercent : kTextReal, percent ? v * 100.0f : v);
}

namespace stat_text_local {

// Number k of the request by the next token ("0".."3", anything else 0).
float PickNumber(const StatTextArgument& r, const char16_t** cursor) {
  // The part is consumed even when it matches no index, so the next read gets the part after it.
  switch (Stats_ReadTokenPart(cursor)) {
    case "1"_kzhash:
      return r.numbers[1];
    case "2"_kzhash:
      return r.numbers[2];
    case "3"_kzhash:
      return r.numbers[3];
    default:
      return r.numbers[0];
  }
}

// The order of reads is fixed: first the index of the number, then its float or integer form. Zero
// and negative numbers use the plain texts even when positive forms are asked for.
void WriteNumberKind(KZSTRINGBUFFER* pipe, const StatTextArgument& r, const char16_t** cursor, bool positive_forms) {
  const float n = PickNumber(r, cursor);
  const bool positive = positive_forms && n > 0.0f;
  if (Stats_ReadTokenPart(cursor) == kNumberAsFloat) return WriteFloat(pipe, positive ? kTextPositiveFloat : kTextFraction, n);
  WriteInt(pipe, positive ? kTextPositiveInt : kTextHundredths, Truncate(n));
}

// Calls the writer directly instead of going through a localized text, so the rest of the token
// serves as the number's own format.
void WriteNumber(KZSTRINGBUFFER* pipe, int32_t i, const char16_t* format) { NumberWriter()(pipe, &i, format); }

// The leader tables are addressed by category and scope choice, so both ids are translated first.
// The player goes before the team; the caller makes sure that one of them is set.
int32_t LeagueRank(const StatTextArgument& r) {
  const int32_t category = Stats_FindCategoryOfStat(r.stat_id);
  const int32_t choice = Stats_FindScopeChoice(r.scope);
  return r.player ? Stats_GetPlayerLeagueRank(r.player, 0, category, choice)
                  : Stats_GetTeamLeagueRank(r.team, 0, category, choice);
}

// The text-only stats in place of a value: 214..216 by their writers.
void WriteTextStat(KZSTRINGBUFFER* pipe, const StatTextArgument& r) {
  // Guards the table index below: 214 is row 0 and 216 row 2, and other ids write nothing.
  if (r.stat_id < STATS_FIRST_TEXT_ID || r.stat_id >= STATS_FIRST_TEXT_ID + STATS_TEXT_COUNT) return;
  const STAT_TEXT_PAIR& row = Stats_TextStatTable[static_cast<size_t>(r.stat_id - STATS_FIRST_TEXT_ID)];
  if (r.player)
    row.player(pipe, r.player, r.scope);
  else if (r.team)
    row.team(pipe, r.team, r.scope);
}

// The first record set wins, in the order player, season player, team. Text-only and invalid ids
// give 0, so callers may ask for the value before they know the kind of stat.
float RequestValue(const StatTextArgument& r) {
  if (r.stat_id >= STATS_FIRST_INVALID_ID) return 0.0f;
  if (r.player) return Stats_GetPlayerValue(r.player, r.stat_id, r.scope, 0);
  if (r.season_player) return Stats_GetPlayerSeasonRecordStat(r.season_player, r.stat_id, r.scope, 0);
  if (r.team) return Stats_GetTeamValue(r.team, r.stat_id, r.scope, 0);
  return 0.0f;
}

// The index found is the scope number itself. Hash 0 means that no part was left in the token, and
// it is turned away before the search.
int32_t FindScopeName(uint32_t hash) {
  if (hash == 0) return -1;
  for (int32_t i = 0; i < STATS_SCOPE_NAME_COUNT; ++i)
    if (Stats_ScopeNameTable[i] == hash) return i;
  return -1;
}

// Shared by players and teams; the value getter is a template argument, so both record types use
// the same steps. The result is 1 even when there was no record to read.
template <typename RECORD, float (*VALUE)(const RECORD*, int32_t, int32_t, int32_t)>
int32_t WriteMadeAttempted(KZSTRINGBUFFER* pipe, const RECORD* record, int32_t scope, int32_t made_id,
                           int32_t attempted_id) {
  // Scopes 15 to 17 are read even without a record. In other scopes a null record gives 0 made and
  // 0 attempted, and the text is still written.
  const bool readable = record || (scope >= 15 && scope <= 17);
  const float attempted = readable ? VALUE(record, attempted_id, scope, 0) : 0.0f;
  const float made = readable ? VALUE(record, made_id, scope, 0) : 0.0f;
  WriteTwo(pipe, STATS_MADE_ATTEMPTED_TEXT, &made, FloatWriter(), &attempted, FloatWriter());
  return 1;
}

}  // namespace stat_text_local

void Stats_SetTextServices(const STATS_TEXT_SERVICES* services) { STL::services = services ? *services : STATS_TEXT_SERVICES{}; }
const STATS_TEXT_SERVICES& Stats_GetTextServices() { return STL::services; }

// Returns 0 at the end of the string or at the closing brace, without moving. Callers take 0 as no
// part given and use their defaults.
uint32_t Stats_ReadTokenPart(const char16_t** cursor) {
  if (!cursor || !*cursor || **cursor == u'\0' || **cursor == u'}') return 0;
  const uint32_t hash = Util_ReadTokenNameHash(cursor);
  // If the name was the last part, the hash reader has gone past the brace. Stepping back makes
  // the next call return 0; otherwise it would read the text after the token as another part.
  if ((*cursor)[-1] == u'}') --*cursor;  // stay at the token's end
  return hash;
}

// Negative input wraps upward: -1.25 leaves -0.25, which becomes 0.75. Whole negative numbers
// still give zero.
float Util_GetFractionalPart(float x) {
  const float f = x - std::trunc(x);
  return f < 0.0f ? f + 1.0f : f;
}

// Writes nothing for a stat without a text row. The value matters only in the default case; an
// explicit selector fixes the form, apart from the two that also look at season.
void Stats_FormatStatName(KZSTRINGBUFFER* pipe, int32_t stat_id, uint32_t selector, int32_t season, float value) {
  const STAT_TEXT_ROW* row = Stats_FindStatTextRow(stat_id);
  if (!row) return;
  int32_t form;  // 1..6
  switch (selector) {
    case STL::kSelectSingular:
      form = 1;
      break;
    case STL::kSelectFourth:
      form = 4;
      break;
    case "SEASON"_kzhash:
      form = 5;
      break;
    case STL::kSelectSixth:
      form = 6;
      break;
    case STL::kSelectSeasonOrGeneral:
      form = season ? 5 : 2;
      break;
    case STL::kSelectSeasonOrThird:
      form = season ? 6 : 3;
      break;
    default:
      // The season form comes first. Otherwise only a counted stat with a value of exactly 1 takes
      // the singular; 0, 2 and averaged stats take form 2.
      form = season ? 5 : Stats_GetValueType(stat_id) != STATS_VALUE_COUNT ? 2 : value == 1.0f ? 1 : 2;
      break;
  }
  // Forms count from 1, the row's texts from 0.
  STL::WriteText(pipe, row->text[form - 1]);
}

// The value 0 keeps the default selector from choosing the singular.
void Stats_WriteStatName(KZSTRINGBUFFER* pipe, int32_t stat_id, uint32_t selector, int32_t season) {
  Stats_FormatStatName(pipe, stat_id, selector, season, 0.0f);
}

// The value is a bare stat id, so there is no number to agree with, and the season form depends on
// whether a match is running. Leading NAME parts are skipped until the actual selector or the end
// of the token.
void Stats_FormatStatIdArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!value || !format) return;
  const char16_t* cursor = format;
  uint32_t selector = Stats_ReadTokenPart(&cursor);
  while (selector == "NAME"_kzhash) selector = Stats_ReadTokenPart(&cursor);
  Stats_FormatStatName(pipe, *static_cast<const int32_t*>(value), selector, !STL::MatchRunning(), 0.0f);
}

// A null format is accepted here and gives the stat's default form.
void Stats_FormatStatValueArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!value) return;
  const StatValueArgument* a = static_cast<const StatValueArgument*>(value);
  Stats_WriteStatValue(pipe, a->stat_id, a->value, format, 0);
}

void Stats_FormatRankedValue(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* a = static_cast<const STAT_RANKED_VALUE*>(value);
  if (!pipe || !a || (!a->player && !a->team)) return;
  // The team is dropped when a player is set, so the request has one subject.
  const StatTextArgument r{a->player, a->player ? nullptr : a->team, nullptr, a->stat_id, a->scope, 0, {}};
  // Text-only stats have no number and must leave before the value is read.
  if (r.stat_id >= STATS_FIRST_INVALID_ID) return STL::WriteTextStat(pipe, r);
  Stats_WriteStatValue(pipe, r.stat_id, STL::RequestValue(r), format, 0);
}

// Reads from the current position but does not advance the caller's cursor.
void Stats_ExpandStatValueToken(KZSTRINGBUFFER* pipe, const StatValueArgument* value, const char16_t** cursor) {
  if (!pipe || !value) return;
  Stats_WriteStatValue(pipe, value->stat_id, value->value, cursor ? *cursor : nullptr, 0);
}

// The main dispatcher: it takes the kind, computes the value once for all cases, then lets the
// chosen writer read the remaining parts from the cursor. Kinds whose record is missing write
// nothing.
void Stats_FormatStatTextArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!value || !format) return;
  const StatTextArgument& r = *static_cast<const StatTextArgument*>(value);
  const char16_t* cursor = format;
  // A pending kind was already taken from the token while looking for a scope name. Reading again
  // here would skip a part.
  const uint32_t kind = r.token_kind ? r.token_kind : Stats_ReadTokenPart(&cursor);
  const float v = STL::RequestValue(r);
  switch (kind) {
    case "NUMBER"_kzhash:
      return STL::WriteNumberKind(pipe, r, &cursor, false);
    case STL::kKindPositiveNumber:
      return STL::WriteNumberKind(pipe, r, &cursor, true);
    case "PLAYER"_kzhash:
      // The expander gets the address of the pointer and the cursor, so it can read the rest of
      // the token itself.
      if (r.player && STL::services.expand_player) STL::services.expand_player(pipe, &r.player, &cursor);
      return;
    case "TEAM"_kzhash:
      if (r.team && STL::services.expand_team) STL::services.expand_team(pipe, &r.team, &cursor);
      return;
    case "SUBJECT"_kzhash:
      // The season player goes first here, whereas RequestValue puts the player first. With both
      // set, the name shown and the value come from different records.
      if (r.season_player) {
        if (STL::services.expand_season_player) STL::services.expand_season_player(pipe, &r.season_player, &cursor);
      } else if (r.player) {
        if (STL::services.expand_player) STL::services.expand_player(pipe, &r.player, &cursor);
      } else if (r.team && STL::services.expand_team) {
        STL::services.expand_team(pipe, &r.team, &cursor);
      }
      return;
    case "NAME"_kzhash:
      if (Stats_FindStatTextRow(r.stat_id))
        Stats_FormatStatName(pipe, r.stat_id, Stats_ReadTokenPart(&cursor), r.scope >= 19, v);
      return;
    // Only counted stats are written; an averaged stat leaves the text empty.
    case STL::kKindWholeNumber:
      if (Stats_GetValueType(r.stat_id) == STATS_VALUE_COUNT) STL::WriteNumber(pipe, STL::Truncate(v), cursor);
      return;
    // As a kind, TIME names the scope. The minutes and seconds form is reached by VALUE followed
    // by TIME, because Stats_WriteStatValue then reads the second part.
    case "TIME"_kzhash:
      Stats_WriteScopeText(pipe, r.scope, Stats_ReadTokenPart(&cursor));
      return;
    case STL::kKindLeagueRank:
      if (r.player || r.team) STL::WriteNumber(pipe, STL::LeagueRank(r), cursor);
      return;
    case STL::kKindBehindTeam: {
      if (!r.player) return;
      // The request's team comes first; without one, the side field in the player's record picks
      // the away or the home team of the match.
      const TEAMDATA* team = r.team ? r.team
                             : RosterRecord_ReadField(r.player, STL::kMatchSide) ? GameMode_MatchGetAwayGameTeam()
                                                                                : GameMode_MatchGetHomeGameTeam();
      // The rest of the team's value without the player: a team with 80 and a player with 22 give
      // 58, written in whatever format follows in the token.
      const StatValueArgument behind = {r.stat_id, Stats_GetTeamValue(team, r.stat_id, r.scope, 0) - v};
      Stats_FormatStatValueArgument(pipe, &behind, cursor);
      return;
    }
    case "VALUE"_kzhash:
      if (r.stat_id >= STATS_FIRST_INVALID_ID) return STL::WriteTextStat(pipe, r);
      return Stats_WriteStatValue(pipe, r.stat_id, v, cursor, 0);
    // A number format given directly, such as D2, ends up here and is passed on to
    // Stats_WriteStatValue.
    default:
      if (r.stat_id >= STATS_FIRST_INVALID_ID) return STL::WriteTextStat(pipe, r);
      // The kind is the value's own format: read again, or the pending name.
      return r.token_kind ? Stats_WriteStatValue(pipe, r.stat_id, v, cursor, r.token_kind)
                          : Stats_WriteStatValue(pipe, r.stat_id, v, format, 0);
  }
}

// Binds the two stat ids at compile time, so each pair has the plain function signature that the
// text table stores.
template <int32_t MADE, int32_t ATTEMPTED>
int32_t Stats_WriteMadeAttemptedText(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, int32_t scope) {
  return STL::WriteMadeAttempted<PLAYERDATA, Stats_GetPlayerValue>(pipe, player, scope, MADE, ATTEMPTED);
}
// The template body is in this source file, so other source files can link only to the pairs
// instantiated here.
template int32_t Stats_WriteMadeAttemptedText<3, 4>(KZSTRINGBUFFER*, const PLAYERDATA*, int32_t);
template int32_t Stats_WriteMadeAttemptedText<1, 2>(KZSTRINGBUFFER*, const PLAYERDATA*, int32_t);
template int32_t Stats_WriteMadeAttemptedText<7, 8>(KZSTRINGBUFFER*, const PLAYERDATA*, int32_t);

// The team writers use the same id pairs as the player ones, so both columns of a table row
// describe the same stat.
int32_t Stats_WriteTeamFieldGoals(KZSTRINGBUFFER* pipe, const TEAMDATA* team, int32_t scope) {
  return STL::WriteMadeAttempted<TEAMDATA, Stats_GetTeamValue>(pipe, team, scope, 3, 4);
}
int32_t Stats_WriteTeamFreeThrows(KZSTRINGBUFFER* pipe, const TEAMDATA* team, int32_t scope) {
  return STL::WriteMadeAttempted<TEAMDATA, Stats_GetTeamValue>(pipe, team, scope, 1, 2);
}
int32_t Stats_WriteTeamThreePointers(KZSTRINGBUFFER* pipe, const TEAMDATA* team, int32_t scope) {
  return STL::WriteMadeAttempted<TEAMDATA, Stats_GetTeamValue>(pipe, team, scope, 7, 8);
}

// Indexed by stat id less the first text id, so the row order is fixed: 214, 215, 216.
const std::array<STAT_TEXT_PAIR, STATS_TEXT_COUNT> Stats_TextStatTable = {{
    {&Stats_WriteMadeAttemptedText<3, 4>, &Stats_WriteTeamFieldGoals},
    {&Stats_WriteMadeAttemptedText<1, 2>, &Stats_WriteTeamFreeThrows},
    {&Stats_WriteMadeAttemptedText<7, 8>, &Stats_WriteTeamThreePointers},
}};

// The position is the scope number, so the order must not change: CAREER is at 24, the scope that
// the ranking code tests for, HOME at 28 and PLAYOFFS at 38.
const uint32_t Stats_ScopeNameTable[STATS_SCOPE_NAME_COUNT] = {
    0xb86b3efeu, 0x5f401173u, 0xc64940c9u, 0xb14e705fu, 0x2f2ae5fcu, 0xedceeac7u, 0x1649f609u, 0xfe720f0du,
    0x677b5eb7u, 0x81aea8e8u, 0xe872b496u, 0xb0997e3cu, 0x3003c43bu, 0x075affaeu, 0xdf25415fu, 0x5feb970fu,
    0xfc02b134u, 0xe79ae47cu, 0x1c12204bu, 0xe356bdb5u, 0xa1344df1u, 0x385d7207u, 0xa16810e6u, 0xa3c7831bu,
    0x42a3ab02u, 0x72b2ad25u, 0x49fcfb2eu, 0xc3831f83u, 0x4743e164u, 0x90ca4f65u, 0x6f34f4b1u, 0x2a6ad43fu,
    0x61371821u, 0xad44d4f2u, 0x23cbd311u, 0x736618dcu, 0x50c85a3eu, 0x26a1d01au, 0xa1891605u,
};
// Ties the literals to the hash function: if the hash changed, the build would stop here instead
// of scope names silently failing to match.
static_assert("CAREER"_kzhash == 0x42a3ab02u && "HOME"_kzhash == 0x4743e164u && "PLAYOFFS"_kzhash == 0xa1891605u,
              "scope names");

void Stats_ExpandPlayerStatToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor) {
  const STAT_TEXT_REQUEST request = {player, nullptr, nullptr, 0, 0, 0, {}};
  Stats_ExpandStatToken(pipe, &request, cursor);
}

void Stats_ExpandTeamStatToken(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor) {
  const STAT_TEXT_REQUEST request = {nullptr, team, nullptr, 0, 0, 0, {}};
  Stats_ExpandStatToken(pipe, &request, cursor);
}

// Accepts a stat then a scope, or a scope then a stat. Stats are looked up first, so a name known
// as both counts as a stat. A part that is neither writes nothing, but the cursor has already
// moved past it.
void Stats_ExpandStatToken(KZSTRINGBUFFER* pipe, const STAT_TEXT_REQUEST* request, const char16_t** cursor) {
  if (!request || !cursor || !*cursor) return;
  const uint32_t h = Stats_ReadTokenPart(cursor);
  // Only the subject is carried over; stat, scope, kind and numbers start again from zero.
  STAT_TEXT_REQUEST next = {request->player, request->team, request->season_player, 0, 0, 0, {}};
  if (const int32_t id = Stats_FindStatByNameHash(h)) {
    next.stat_id = id;
    return Stats_ExpandStatTokenScope(pipe, &next, cursor);
  }
  const int32_t scope = STL::FindScopeName(h);
  if (scope < 0) return;
  next.scope = scope;
  Stats_ExpandScopeTokenStat(pipe, &next, cursor);
}

void Stats_ExpandStatTokenScope(KZSTRINGBUFFER* pipe, const STAT_TEXT_REQUEST* request, const char16_t** cursor) {
  if (!request || !cursor || !*cursor) return;
  STAT_TEXT_REQUEST next = {request->player, request->team, request->season_player, request->stat_id, 0, 0, {}};
  // The default when no scope is named: 0 during a match, 19 otherwise.
  next.scope = STL::MatchRunning() ? 0 : 19;
  // The part may be a scope or already the kind of text, so it is kept as the pending kind until
  // the scope lookup decides.
  next.token_kind = Stats_ReadTokenPart(cursor);
  const int32_t scope = STL::FindScopeName(next.token_kind);
  if (scope >= 0) {
    next.scope = scope;
    // The part was a scope, so the kind is still to be read. With CAREER then VALUE, the scope
    // becomes 24 and the formatter reads VALUE; with VALUE alone, it stays pending and the default
    // scope holds.
    next.token_kind = 0;
  }
  Stats_FormatStatTextArgument(pipe, &next, *cursor);
}

// The scope is already known and the stat is required: without a valid one, nothing is written. No
// kind is read here, so the formatter takes it from the next part.
void Stats_ExpandScopeTokenStat(KZSTRINGBUFFER* pipe, const STAT_TEXT_REQUEST* request, const char16_t** cursor) {
  if (!request || !cursor || !*cursor) return;
  STAT_TEXT_REQUEST next = {request->player, request->team, request->season_player, 0, request->scope, 0, {}};
  const int32_t id = Stats_FindStatByNameHash(Stats_ReadTokenPart(cursor));
  if (id == 0) return;
  next.stat_id = id;
  Stats_FormatStatTextArgument(pipe, &next, *cursor);
}
