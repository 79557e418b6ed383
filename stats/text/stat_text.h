// Stats in localized texts: the three format callbacks the formatter calls
// for a stat id, a stat value and a whole stat text argument (names,
// numbers in the form the field asks for, ranks, scope names, subjects);
// the made-attempted texts of the text-only stats 214..216; and the stat
// token expanders the player and team text handlers hand the rest of a
// token to. Token parts are read up to the field's closing brace and never
// past it, so a field's format cannot reach the text after the field.
// The texts' wording is the localisation package's. Main thread only.
#pragma once
#include <array>
#include <cstdint>

#include "engine/text/format.h"

class KZSTRINGBUFFER;
struct PLAYERDATA;
struct TEAMDATA;

struct StatValueArgument {
  int32_t stat_id;
  float value;
};

// One record serves the format field and the token request: the token kind
// is the request's pending name hash, the season-record player its third
// reference.
struct StatTextArgument {
  const PLAYERDATA* player;         // may be null
  const TEAMDATA* team;             // may be null
  const PLAYERDATA* season_player;  // read only from his season records
  int32_t stat_id;
  int32_t scope;
  uint32_t token_kind;  // 0: read from the format
  float numbers[4];     // the NUMBER fields' values
};
using STAT_TEXT_REQUEST = StatTextArgument;

// What the text providers lend the stat texts: their number writers and
// subject expanders, and whether a match is running. The shell fills it; an
// empty number writer is the engine's writer of the same kind, an empty
// expander writes nothing and no match runs without the entry.
struct STATS_TEXT_SERVICES {
  FORMAT_ARG_WRITER format_int;     // value: int32_t
  FORMAT_ARG_WRITER format_float;   // value: float
  FORMAT_ARG_WRITER format_number;  // value: int32_t, with its own sub-formats
  void (*expand_player)(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
  void (*expand_team)(KZSTRINGBUFFER* pipe, const TEAMDATA* const* team, const char16_t** cursor);
  void (*expand_season_player)(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
  int32_t (*active_match)();
};
// The table is copied; null empties it.
void Stats_SetTextServices(const STATS_TEXT_SERVICES* services);
const STATS_TEXT_SERVICES& Stats_GetTextServices();

// The next part of a token (its upper-case name hash, 0 for an empty part);
// at the token's closing brace or the text's end it reads 0 and stays.
uint32_t Stats_ReadTokenPart(const char16_t** cursor);

// One text of the stat's row, chosen by the selector, the season flag and
// the value (1.0 exactly picks the singular form of a count).
void Stats_FormatStatName(KZSTRINGBUFFER* pipe, int32_t stat_id, uint32_t selector, int32_t season, float value);
void Stats_WriteStatName(KZSTRINGBUFFER* pipe, int32_t stat_id, uint32_t selector, int32_t season);

// Format callbacks: value points at an int32_t stat id, a StatValueArgument
// or a StatTextArgument; format is the field's text after its colon.
void Stats_FormatStatIdArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Stats_FormatStatValueArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Stats_FormatStatTextArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// A ranked value: a player's (or, without one, a team's) value of a stat
// in a scope, written in the stat's display form (the field's format, else
// its value type); the text-only stats 214..216 write their made-attempted
// text. value points at the record itself; nothing without a subject.
struct STAT_RANKED_VALUE {
  const PLAYERDATA* player;
  const TEAMDATA* team;
  int32_t stat_id;
  int32_t scope;
};
void Stats_FormatRankedValue(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// A stat's value or name as the rest of a token asks (its forms are the
// value argument's): the token's remaining parts are the format.
void Stats_ExpandStatValueToken(KZSTRINGBUFFER* pipe, const StatValueArgument* value, const char16_t** cursor);
// The value writer behind them: the form of the first format token, which
// is first_token when the caller has read it (a request's pending name),
// else read from format; no token, or one outside the forms, writes the
// value by its value type.
void Stats_WriteStatValue(KZSTRINGBUFFER* pipe, int32_t stat_id, float value, const char16_t* format,
                          uint32_t first_token);

// The made-attempted texts of 214 (field goals), 215 (free throws) and 216
// (threes): made and attempted as the two float arguments of one text.
constexpr uint32_t STATS_MADE_ATTEMPTED_TEXT = 0x56c8c538u;
using STAT_PLAYER_TEXT = int32_t (*)(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, int32_t scope);
using STAT_TEAM_TEXT = int32_t (*)(KZSTRINGBUFFER* pipe, const TEAMDATA* team, int32_t scope);
struct STAT_TEXT_PAIR {
  STAT_PLAYER_TEXT player;
  STAT_TEAM_TEXT team;
};
constexpr int32_t STATS_FIRST_TEXT_ID = 214;
constexpr int32_t STATS_TEXT_COUNT = 3;
extern const std::array<STAT_TEXT_PAIR, STATS_TEXT_COUNT> Stats_TextStatTable;
int32_t Stats_WriteTeamFieldGoals(KZSTRINGBUFFER* pipe, const TEAMDATA* team, int32_t scope);
int32_t Stats_WriteTeamFreeThrows(KZSTRINGBUFFER* pipe, const TEAMDATA* team, int32_t scope);
int32_t Stats_WriteTeamThreePointers(KZSTRINGBUFFER* pipe, const TEAMDATA* team, int32_t scope);
// The player writers: one instance per row (made, attempted).
template <int32_t MADE, int32_t ATTEMPTED>
int32_t Stats_WriteMadeAttemptedText(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, int32_t scope);

// x minus its integer part, plus 1 when that is negative: [0, 1).
float Util_GetFractionalPart(float x);

// Stat tokens: a stat name then an optional scope name (or a format name,
// handed on as the pending hash), or a scope name then a stat name.
constexpr int32_t STATS_SCOPE_NAME_COUNT = 39;
extern const uint32_t Stats_ScopeNameTable[STATS_SCOPE_NAME_COUNT];
void Stats_ExpandPlayerStatToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor);
void Stats_ExpandTeamStatToken(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor);
void Stats_ExpandStatToken(KZSTRINGBUFFER* pipe, const STAT_TEXT_REQUEST* request, const char16_t** cursor);
void Stats_ExpandStatTokenScope(KZSTRINGBUFFER* pipe, const STAT_TEXT_REQUEST* request, const char16_t** cursor);
void Stats_ExpandScopeTokenStat(KZSTRINGBUFFER* pipe, const STAT_TEXT_REQUEST* request, const char16_t** cursor);
extern template int32_t Stats_WriteMadeAttemptedText<3, 4>(KZSTRINGBUFFER*, const PLAYERDATA*, int32_t);
extern template int32_t Stats_WriteMadeAttemptedText<1, 2>(KZSTRINGBUFFER*, const PLAYERDATA*, int32_t);
extern template int32_t Stats_WriteMadeAttemptedText<7, 8>(KZSTRINGBUFFER*, const PLAYERDATA*, int32_t);
