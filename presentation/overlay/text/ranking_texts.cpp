/*
 * Writes the overlay texts that draw on stat rankings, ranked values and the script's presentation
 * variables. An expander reads its fields through the shared cursor, which moves on with each
 * read, so the order of reads is the token's grammar. A field is looked up in a key table and its
 * position there picks the row, stat or scope. The tombstone and slab dispatchers use up one field
 * and pass the same cursor to the expander they choose. Values reach the localized texts as pairs
 * of a record's address and a writer, mostly over locals.
 */
#include "presentation/overlay/text/ranking_texts.h"

#include "engine/text/format.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/hud/comparison_kinds.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/ranking_rows.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/service_calls.h"
#include "script/bind/presentation_variables.h"
#include "stats/ids/stat_ids.h"
#include "stats/names/stat_names.h"
#include "stats/ranking/leader_tables.h"
#include "stats/text/stat_text.h"
#include "stats/value/stat_value.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace ranking_texts_local {

namespace K = overlay_keys;
using service_calls::Ask;

constexpr int32_t kFractionKind = 3;  // the value type shown as a share
// Overlay_SetElementRankingValue and Overlay_ExpandStatRank must agree on this place: word 4 holds
// the column and word 5 the scope.
constexpr int32_t kRankWords = 4;     // the ranking value's column and scope words

// A text with arguments whose writers take their record's address.
void Write(KZSTRINGBUFFER* pipe, uint32_t text, FORMAT_ARGUMENT* arguments, int32_t count) {
  // The list only points at the caller's array, so the arguments and the records behind them must
  // stay alive through FormatString. The callers here keep both on their own stack.
  FORMAT_ARGUMENT_LIST list{0, count, arguments};
  Util_GetLocalize().FormatString(pipe, text, &list);
}
void Write(KZSTRINGBUFFER* pipe, uint32_t text, const void* record, FORMAT_ARG_WRITER writer) {
  FORMAT_ARGUMENT argument{record, writer};
  Write(pipe, text, &argument, 1);
}

// A name argument: the record through its token over the rest of the
// token that asked for it.
struct NAME_CELL {
  // Its real type follows kind: TEAMDATA for 1, PLAYERDATA for 0 and 2. WriteName casts on kind
  // alone, so a mismatch would read the wrong record.
  const void* record;
  const char16_t** cursor;
  int32_t kind;  // 0 a player, 1 a team, 2 a player's team
};
// The writer's own format argument is ignored. The name takes its fields from the cell's cursor
// instead, so whatever follows TITLE or TEAM in the outer token still shapes the name.
void WriteName(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const auto* c = static_cast<const NAME_CELL*>(value);
  if (c->kind == 1) {
    const auto* team = static_cast<const TEAMDATA*>(c->record);
    GameText_ExpandTeamToken(pipe, &team, c->cursor);
    return;
  }
  const auto* player = static_cast<const PLAYERDATA*>(c->record);
  if (c->kind == 2) GameText_ExpandPlayerTeamToken(&player, pipe, c->cursor);
  else GameText_ExpandPlayerToken(pipe, &player, c->cursor);
}

// Any side but 0 means away, so a side of 2 from SideOf has to be turned away before this call.
const TEAMDATA* SideTeam(int32_t side) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  return side ? Ask(s.Player_GetAwayGameTeam) : Ask(s.Player_GetHomeGameTeam);
}
// The home or away game team (the same team id: ranked records are the
// league's rows, the game teams the match's).
bool IsGameTeam(const TEAMDATA* team) {
  if (!team) return false;
  for (int32_t side = 0; side < 2; ++side)
    if (const TEAMDATA* t = SideTeam(side); t && (t == team || t->team_id == team->team_id)) return true;
  return false;
}
// A player's side by his two side bits: 0 home, 1 away, 2 neither.
int32_t SideOf(const PLAYERDATA* player) { return player ? static_cast<int32_t>((player->word116 >> 10) & 3u) : 2; }

// Gives the position of the first equal key, or -1. Callers use the position directly as an index
// into stats, scopes or texts, so the order of a key table has to match the array beside it.
int32_t IndexOf(uint32_t part, const uint32_t* keys, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (part == keys[i]) return i;
  return -1;
}

void WriteLabel(KZSTRINGBUFFER* pipe, int32_t stat) {
  // The writer takes the address of the stat id, not the id itself; the parameter lives until the
  // text is written.
  Write(pipe, OVERLAY_TEXT_STAT_LABEL, &stat, &Stats_FormatStatIdArgument);
}
void WritePairLabel(KZSTRINGBUFFER* pipe, int32_t first, int32_t second) {
  FORMAT_ARGUMENT a[2] = {{&first, &Stats_FormatStatIdArgument}, {&second, &Stats_FormatStatIdArgument}};
  Write(pipe, OVERLAY_TEXT_PAIR_LABEL, a, 2);
}
// The place as an ordinal ({0}) and the stat's label ({1}).
void WritePlace(KZSTRINGBUFFER* pipe, uint32_t text, int32_t place, int32_t stat) {
  // The ordinal writer takes the address of a pointer to the number, one level more than the stat
  // id writer beside it, hence the extra cell.
  const int32_t* cell = &place;
  FORMAT_ARGUMENT a[2] = {{&cell, &GameText_WriteOrdinal}, {&stat, &Stats_FormatStatIdArgument}};
  Write(pipe, text, a, 2);
}

// A stat's place in the league's ranking in a scope, 0 unranked or no ranking.
int32_t PlaceIn(const void* record, int32_t kind, int32_t stat, int32_t scope) {
  // The stat id is first turned into a ranking column, negative when the ranking has none, and the
  // scope into the ranking's own choice. Stat ids and scopes must not be passed to
  // Stats_GetRankPlace directly.
  const int32_t column = Overlay_GetStatRankingColumn(stat);
  return column < 0 ? 0 : Stats_GetRankPlace(record, kind, column, Stats_FindScopeChoice(scope));
}

// The SlabOverlay element's player and his side's game team; null for a
// player of neither side.
const PLAYERDATA* SlabPlayer(const TEAMDATA** team) {
  // A miss at any step (no element, no player parameter, a parameter of another kind) leaves the
  // player null, which SideOf turns into 2, so one test covers all of them. The team is set only
  // on success; callers start it as null.
  const OVERLAY_ELEMENT* e = Overlay_FindElementByName(u"SlabOverlay");
  const OVERLAY_PARAMETER* p = e ? Overlay_FindParameter(e->parameters, K::kPlayer) : nullptr;
  const auto* player = p && p->kind == 1 ? static_cast<const PLAYERDATA*>(Overlay_GetParameterObject(p, 0)) : nullptr;
  const int32_t side = SideOf(player);
  if (side > 1) return nullptr;
  *team = SideTeam(side);
  return player;
}

// A player's stat columns: a scope's name, or one of the picked stats'
// value in a column's scope (its league place there in place mode) or
// its label.
struct PLAYER_COLUMNS {
  const PLAYERDATA* player;
  const TEAMDATA* team;
  // Points at the script variables' picks, stat_count of them: 3 for the tombstone, 5 for the
  // slab. A pick of 0 or less is an empty column and writes nothing.
  const int32_t* stats;
  int32_t stat_count;
  const int32_t* scopes;  // the two columns'
  // Nonzero writes the league place where the value would stand. The slab sets it in its mode 2,
  // the tombstone leaves it 0.
  int32_t places;
};
// A scope name takes one field, a stat takes two: the stat's key, then a column or the label. With
// the second stat key and the first column key, n is 1 and column is 0, so stats[1] is written in
// scopes[0].
void ExpandPlayerColumns(KZSTRINGBUFFER* pipe, const char16_t** cursor, const PLAYER_COLUMNS& c) {
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (const int32_t s = IndexOf(part, K::kScopeNames, 2); s >= 0) {
    Stats_WriteScopeText(pipe, c.scopes[s], 0);
    return;
  }
  // The search stops at the number of picks, so with 3 stats the fourth key finds nothing, stat
  // becomes 0 and the next line returns before the array is read.
  const int32_t n = IndexOf(part, K::kColumnStats, c.stat_count);
  const int32_t stat = n >= 0 ? c.stats[n] : 0;
  if (stat <= 0) return;
  const uint32_t what = Overlay_ReadTokenField(cursor);
  const int32_t column = IndexOf(what, K::kColumns, 2);
  // In place mode an unranked player gets place 0 and the cell stays blank; it does not fall back
  // to his value.
  if (column >= 0 && c.places) {
    if (const int32_t place = PlaceIn(c.player, STATS_RANK_PLAYERS, stat, c.scopes[column]))
      WritePlace(pipe, OVERLAY_TEXT_PLAYER_PLACE, place, stat);
  } else if (column >= 0) {
    const STAT_RANKED_VALUE value{c.player, c.team, stat, c.scopes[column]};
    Stats_FormatRankedValue(pipe, &value, nullptr);
  } else if (what == K::kLabel) {
    WriteLabel(pipe, stat);
  }
}

}  // namespace ranking_texts_local

namespace RKT = ranking_texts_local;

void Overlay_ExpandLeaderRow(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_RANKING& r = Overlay_GetCurrentRanking();
  if (!pipe || !r.selected) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  const int32_t title = RKT::IndexOf(part, RKT::K::kLeaderTitles, 5);
  const int32_t team_row = RKT::IndexOf(part, RKT::K::kLeaderTeams, 5);
  const int32_t stat_row = RKT::IndexOf(part, RKT::K::kStats, 5);
  // Turns the matched key into a rank counted from 1: the third stat key has index 2 and gives 3.
  // When no table matches, the sum is 1 + -1 = 0 and no entry is looked up.
  const int32_t n = 1 + (title >= 0 ? title : team_row >= 0 ? team_row : stat_row);
  const void* entry = n >= 1 ? Overlay_GetRankedEntry(n) : nullptr;
  if (!entry) return;  // a rank without an entry
  const bool players = r.kind == STATS_RANK_PLAYERS;
  const auto* player = players ? static_cast<const PLAYERDATA*>(entry) : nullptr;
  // A ranked player is judged by his team, so the highlight test below works on a team for both
  // kinds of ranking.
  const TEAMDATA* team = players ? RosterData_GetPlayerTeam(player) : static_cast<const TEAMDATA*>(entry);
  const int32_t lit = RKT::IsGameTeam(team) ? 1 : 0;
  if (title >= 0 || team_row >= 0) {
    // In a team ranking the title already names the team, so the TEAM rows stay empty there.
    if (team_row >= 0 && !players) return;
    const RKT::NAME_CELL cell{entry, cursor, team_row >= 0 ? 2 : players ? 0 : 1};
    RKT::Write(pipe, OVERLAY_TEXT_LEADER_NAME[lit], &cell, &RKT::WriteName);
    return;
  }
  // Just one of player and team is set, which tells the value writer whose stat to take. A
  // player's team is left out although it is known here.
  const STAT_RANKED_VALUE value{player, players ? nullptr : team, Stats_GetCategoryStat(r.column), r.scope};
  // Shares have a plain and a highlighted text of their own, picked by lit. Other values are
  // written bare, between an opening and a closing text when highlighted.
  if (Stats_GetValueType(value.stat_id) == RKT::kFractionKind) {
    RKT::Write(pipe, OVERLAY_TEXT_LEADER_FRACTION[lit], &value, &Stats_FormatRankedValue);
    return;
  }
  // Opening and closing texts belong together: both hang on the same flag, and no return may come
  // between them.
  if (lit) GameText_WriteTextId(pipe, OVERLAY_TEXT_LEADER_OPEN);
  Stats_FormatRankedValue(pipe, &value, nullptr);
  if (lit) GameText_WriteTextId(pipe, OVERLAY_TEXT_LEADER_CLOSE);
}

// Stores what Overlay_ExpandStatRank later reads from the same element. The player may be null;
// the league leader is still found then, while his place and value write nothing.
int32_t Overlay_SetElementRankingValue(OVERLAY_ELEMENT* element, int32_t column, const PLAYERDATA* player,
                                       int32_t scope) {
  OVERLAY_PARAMETER* p = element ? Overlay_GetOrAddParameter(&element->parameters, RKT::K::kStatRank) : nullptr;
  if (!p) return 0;
  p->kind = 5;
  Overlay_SetParameterObject(p, 0, player);
  p->words[RKT::kRankWords] = static_cast<uint32_t>(column);
  p->words[RKT::kRankWords + 1] = static_cast<uint32_t>(scope);
  return 1;
}

void Overlay_ExpandStatRank(KZSTRINGBUFFER* pipe, const char16_t** cursor, const OVERLAY_ELEMENT* element) {
  const OVERLAY_PARAMETER* p = element ? Overlay_FindParameter(element->parameters, RKT::K::kStatRank) : nullptr;
  // Only a parameter of kind 5 holds the column and scope in these words, so another kind under
  // the same name is left unread.
  if (!pipe || !p || p->kind != 5) return;
  const auto* player = static_cast<const PLAYERDATA*>(Overlay_GetParameterObject(p, 0));
  const auto column = static_cast<int32_t>(p->words[RKT::kRankWords]);
  const auto scope = static_cast<int32_t>(p->words[RKT::kRankWords + 1]);
  const int32_t stat = Stats_GetCategoryStat(column);
  if (!stat) return;
  const STAT_RANKED_VALUE value{player, nullptr, stat, scope};
  switch (Overlay_ReadTokenField(cursor)) {
    case RKT::K::kRankPlace: {
      const int32_t place = player ? Stats_GetRankPlace(player, STATS_RANK_PLAYERS, column, Stats_FindScopeChoice(scope)) : 0;
      // Only the first two places have a text: place 1 takes entry 0, place 2 entry 1, and 0 or 3
      // and beyond write nothing. The text's argument is the player's value, since the place is
      // already in the choice of text.
      if (place == 1 || place == 2) RKT::Write(pipe, OVERLAY_TEXT_RANK_PLACE[place - 1], &value, &Stats_FormatRankedValue);
      break;
    }
    case RKT::K::kLeagueLeader:
      // Rank 1 of the stored column, found without the element's player. The cursor goes on into
      // the player token, so the rest of the token picks the form of the name.
      if (const auto* leader = static_cast<const PLAYERDATA*>(Stats_GetRankedRecord(1, column, scope, STATS_RANK_PLAYERS)))
        GameText_ExpandPlayerToken(pipe, &leader, cursor);
      break;
    case RKT::K::kRankValue:
      if (player) Stats_FormatRankedValue(pipe, &value, cursor ? *cursor : nullptr);
      break;
    default: break;
  }
}

void Overlay_ExpandTombstone(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  // The part must fit the current mode. A panel text can therefore hold the tokens of several
  // modes, and those of the other modes print nothing.
  const int32_t mode = Script_PresentationVariables().tombstone_mode;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == RKT::K::kLeaders && mode == 1) Overlay_ExpandLeaderRow(pipe, cursor);
  else if (part == RKT::K::kSchedule && mode == 2) Overlay_ExpandScheduleRow(pipe, cursor);
  else if (part == RKT::K::kTombstoneTeamStat && mode == 3) Overlay_ExpandTombstoneTeamStat(pipe, cursor);
  else if (part == RKT::K::kPlayer && mode == 4) Overlay_ExpandTombstonePlayerStat(pipe, cursor);
}

void Overlay_ExpandTombstoneTeamStat(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  const TEAMDATA* team = Overlay_GetTombstoneTeam();
  if (!pipe || !team) return;
  const int32_t n = RKT::IndexOf(Overlay_ReadTokenField(cursor), RKT::K::kStats, 5);
  const int32_t stat = n >= 0 ? v.tombstone_stats[n] : 0;
  if (stat <= 0) return;
  const uint32_t what = Overlay_ReadTokenField(cursor);
  if (what == RKT::K::kTitle) {
    RKT::WriteLabel(pipe, stat);
  } else if (what == RKT::K::kTeamPlace) {
    // Team places use the first tombstone scope only; the second serves the player columns.
    if (const int32_t place = RKT::PlaceIn(team, STATS_RANK_TEAMS, stat, v.tombstone_scopes[0]))
      RKT::WritePlace(pipe, OVERLAY_TEXT_TEAM_PLACE, place, stat);
  }
}

void Overlay_ExpandTombstonePlayerStat(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  const PLAYERDATA* player = Overlay_GetTombstonePlayer();
  const int32_t side = RKT::SideOf(player);
  // A null player has side 2 as well, so this one test stops both a missing player and one on
  // neither side before SideTeam is asked.
  if (!pipe || side > 1) return;
  RKT::ExpandPlayerColumns(pipe, cursor, {player, RKT::SideTeam(side), v.tombstone_stats, 3, v.tombstone_scopes, 0});
}

void Overlay_ExpandSlab(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  switch (Overlay_ReadTokenField(cursor)) {
    case RKT::K::kSlabPair: Overlay_ExpandSlabItem(pipe, cursor); break;
    case RKT::K::kSlabGeneric: Overlay_ExpandSlabGeneric(pipe, cursor); break;
    case RKT::K::kSlabHomeAway: Overlay_ExpandSlabHomeAway(pipe, cursor); break;
    default: break;
  }
}

void Overlay_ExpandSlabHomeAway(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const TEAMDATA* team = nullptr;
  const PLAYERDATA* player = RKT::SlabPlayer(&team);
  if (!pipe || !player) return;
  const uint32_t where = Overlay_ReadTokenField(cursor);
  // HOME picks scope 2 and AWAY scope 3; 0 marks another field and is refused once the stat field
  // has been read too.
  const int32_t scope = where == RKT::K::kHome ? 2 : where == RKT::K::kAway ? 3 : 0;
  // Runs in step with the kPerGame keys: the second key has index 1 and gives stat 121.
  constexpr int32_t kPerGameStats[3] = {114, 121, 117};
  const int32_t n = RKT::IndexOf(Overlay_ReadTokenField(cursor), RKT::K::kPerGame, 3);
  if (!scope || n < 0) return;
  GAMETEXT_ARGS().Real(Stats_GetPlayerValue(player, kPerGameStats[n], scope, 0)).Write(pipe, OVERLAY_TEXT_ONE_DECIMAL);
}

void Overlay_ExpandSlabGeneric(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  const TEAMDATA* team = nullptr;
  const PLAYERDATA* player = RKT::SlabPlayer(&team);
  if (!pipe || !player) return;
  // The last value turns on league places instead of values when the slab's mode is 2.
  RKT::ExpandPlayerColumns(pipe, cursor, {player, team, v.slab_stats, 5, v.slab_scopes, v.slab_mode == 2});
}

void Overlay_ExpandSlabItem(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const TEAMDATA* team = nullptr;
  const PLAYERDATA* player = RKT::SlabPlayer(&team);
  if (!pipe || !player) return;
  // One row for each kPairs key, in the order the pair text takes its arguments: the third key
  // gives stats 7 and 8. The last three rows put the higher id first, so the second can't be
  // worked out as the first plus one.
  constexpr int32_t kPairStats[6][2] = {{1, 2}, {3, 4}, {7, 8}, {157, 156}, {159, 158}, {161, 160}};
  const int32_t n = RKT::IndexOf(Overlay_ReadTokenField(cursor), RKT::K::kPairs, 6);
  if (n < 0) return;
  const uint32_t what = Overlay_ReadTokenField(cursor);
  if (const int32_t c = RKT::IndexOf(what, RKT::K::kColumns, 2); c >= 0) {
    // Both halves share the column's scope, so the two numbers in a cell cover the same games.
    const int32_t scope = Script_PresentationVariables().slab_scopes[c];
    const STAT_RANKED_VALUE first{player, team, kPairStats[n][0], scope};
    const STAT_RANKED_VALUE second{player, team, kPairStats[n][1], scope};
    FORMAT_ARGUMENT a[2] = {{&first, &Stats_FormatRankedValue}, {&second, &Stats_FormatRankedValue}};
    RKT::Write(pipe, OVERLAY_TEXT_PAIR_VALUES, a, 2);
  } else if (what == RKT::K::kLabel) {
    RKT::WritePairLabel(pipe, kPairStats[n][0], kPairStats[n][1]);
  }
}

int32_t Overlay_GetComparisonStat(int32_t slot) {
  // These are comparison kinds, not stat ids; Presentation_GetComparisonKindStat turns them into
  // stats on the way out.
  constexpr int32_t kDefaults[5] = {1, 3, 5, 7, 12};
  if (slot < 0 || slot > 4) return 0;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const int32_t current = RKT::Ask(s.Presentation_GetComparisonKind);
  const int32_t year = RKT::Ask(s.GameMode_GetHistoricEraYear);
  // A year of 0 or less means no era. In these games the slots keep their default kinds, and the
  // current kind only decides the substitute stat below.
  if (RKT::Ask(s.GameMode_GetPlayType) == 8 && year > 0 && year <= 1978) {
    // The older games kept no such counts.
    const int32_t stat = Presentation_GetComparisonKindStat(kDefaults[slot]);
    // Stats 7 and 112 are swapped for 18, or for 17 when the current kind is 6; other stats pass
    // unchanged.
    return stat == 7 || stat == 112 ? (current == 6 ? 17 : 18) : stat;
  }
  bool is_default = false;
  for (int32_t kind : kDefaults) is_default = is_default || kind == current;
  // A current kind outside the defaults takes slot 0 and pushes the others down by one, dropping
  // the last: with kind 6 the slots show 6, 1, 3, 5, 7. With kind 5, already a default, they stay
  // 1, 3, 5, 7, 12.
  const int32_t kind = is_default ? kDefaults[slot] : slot == 0 ? current : kDefaults[slot - 1];
  return Presentation_GetComparisonKindStat(kind);
}

void Overlay_ExpandTeamComparison(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  // Labels and values number their slots alike and both ask Overlay_GetComparisonStat, which keeps
  // label n over the value of slot n.
  if (const int32_t n = RKT::IndexOf(part, RKT::K::kCompareLabels, 5); n >= 0) {
    GameText_WriteTextId(pipe, Presentation_GetStatLabelText(Overlay_GetComparisonStat(n)));
    return;
  }
  const int32_t n = RKT::IndexOf(part, RKT::K::kCompareSlots, 5);
  if (n < 0) return;
  // Any field other than HOME counts as the away side, a missing one included.
  const TEAMDATA* team = RKT::SideTeam(Overlay_ReadTokenField(cursor) == RKT::K::kHome ? 0 : 1);
  if (!team) return;
  const int32_t stat = Overlay_GetComparisonStat(n);
  if (stat == 110 || stat == 112) {
    // Free throws and threes compare made and attempted.
    const int32_t made = stat == 110 ? 1 : 7;
    // The attempts have the id right after the made ones: 110 compares stats 1 and 2, 112 compares
    // 7 and 8.
    const STAT_RANKED_VALUE first{nullptr, team, made, 0};
    const STAT_RANKED_VALUE second{nullptr, team, made + 1, 0};
    FORMAT_ARGUMENT a[2] = {{&first, &Stats_FormatRankedValue}, {&second, &Stats_FormatRankedValue}};
    RKT::Write(pipe, OVERLAY_TEXT_PAIR_VALUES, a, 2);
    return;
  }
  const STAT_RANKED_VALUE value{nullptr, team, stat, 0};
  RKT::Write(pipe, OVERLAY_TEXT_COMPARE_VALUE[Stats_GetValueType(stat) == RKT::kFractionKind ? 1 : 0], &value,
             &Stats_FormatRankedValue);
}

void Overlay_ExpandFeaturedPlayers(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const int32_t n = RKT::IndexOf(Overlay_ReadTokenField(cursor), RKT::K::kFivePlayers, 5);
  if (n < 0) return;
  // The lines follow subject 232's team; unchanged it keeps them.
  Overlay_BuildStarterStatLines();
  const PLAYERDATA* player = Overlay_GetStarterStatPlayer(n);
  if (!player) return;
  // The next field is only tried as a STAT key. If it is none, the cursor goes back here, so the
  // player token gets that field as its own first one; without this the name would lose its form.
  const char16_t* rest = cursor ? *cursor : nullptr;
  if (const int32_t k = RKT::IndexOf(Overlay_ReadTokenField(cursor), RKT::K::kStats, 3); k >= 0) {
    StatValueArgument pair{0, 0.0f};
    // The id is returned and the value comes back through the pointer. An id of 0 means no stat in
    // that place, and nothing is written.
    pair.stat_id = Overlay_GetStarterStat(n, k, &pair.value);
    if (pair.stat_id) Stats_ExpandStatValueToken(pipe, &pair, cursor);
    return;
  }
  if (cursor) *cursor = rest;
  GameText_ExpandPlayerToken(pipe, &player, cursor);
}
