/*
 * Counts win-loss records of the match's two teams under set conditions and prints them into
 * localized text. Overlay_FillOutcomeIndications runs one fill per row, side and location into a
 * shared table, and each fill walks the team's earlier games, tests a condition and tallies the
 * result. The handler's Expand only reads that table, so the fill has to run before a token can
 * print anything, and clearing unlinks the handler again. The margin functions near the end stand
 * apart: they recount from the schedule on every call and never touch the table.
 */
#include "presentation/overlay/team_outcomes.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/text/format.h"
#include "engine/text/float_text.h"
#include "gameplay/anim/services/small_math.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/presentation_gate.h"
#include "script/bind/script_globals.h"
#include "ui/text/game_text_parameters.h"

// The position of a key is its row number: RowOfKey turns a key into an index for the table's
// records, which the fill at the same position in kFills has counted. Reordering one list without
// the other would print one condition's record under another's name.
const uint32_t OUTCOME_ROW_KEYS[OUTCOME_ROWS] = {
    0x19CA16BFu, 0xEBE7F0CBu, 0xF957D49Eu, 0x0B7A32EAu, 0x1EE2E3F4u, 0xECCF0580u, 0xDBFD1CF3u,
    0xBA3F8488u, 0xEC65230Eu, 0x2F34D4FCu, 0x4F0A3393u, 0xC7FE8536u, 0x8EECC118u, 0x7F600598u,
    0x3346EBCFu, 0xFBDF535Cu, 0x4815EF2Cu, 0x095E8707u, 0x73E842B0u, 0xF53E0A6Du, 0xA792D075u,
    0x15A1B2FDu, 0xB96AC366u, 0x2154EA20u, 0x823F3FBCu, 0x61FF5657u, 0x391B30F4u};

namespace team_outcomes_local {

// Hashes both names once, on the first call. The index is not checked, so side must be 0 or 1.
uint32_t SideName(int32_t side) {
  static const uint32_t names[2] = {Util_HashWideStringUpper(u"HOME", 4), Util_HashWideStringUpper(u"AWAY", 4)};
  return names[side];
}
constexpr uint32_t kWinPercent = 0x0164cd83u;
constexpr uint32_t kTotal = 0x357b23eeu;
constexpr uint32_t kWins = 0x944d3c8du;
constexpr uint32_t kLosses = 0xdbd52f87u;

// Shared by the fill, the clear, the getters and Expand. Static storage lets Expand and callers of
// the getters keep pointers into it, but a refill changes the values under them.
OUTCOME_TABLE table;
OUTCOMEINDICATION_PARAMETER_HANDLER handler;

// Compares ids rather than pointers, so two records of the same team match. A null on either side
// never matches, which is how a game without a winner or loser falls through Tally uncounted.
bool SameTeam(const TEAMDATA* a, const TEAMDATA* b) { return a && b && a->team_id == b->team_id; }

// Adds to the counts and never resets them, so the caller must start from zero. A game that names
// the team as neither winner nor loser changes nothing.
void Tally(const SCHEDULE_GAME* g, const TEAMDATA* team, int32_t* wins, int32_t* losses) {
  if (SameTeam(RosterData_GetGameWinner(g), team)) ++*wins;
  else if (SameTeam(RosterData_GetGameLoser(g), team)) ++*losses;
}

// Any location other than 1 or 2 accepts every game, so 0 means home and away together.
bool InLocation(const SCHEDULE_GAME* g, const TEAMDATA* team, int32_t location) {
  if (location == 1) return RosterData_IsHomeTeam(g, team) != 0;
  if (location == 2) return RosterData_IsAwayTeam(g, team) != 0;
  return true;
}

// Calls visit for each counted game of the team in the location.
template <typename VISIT>
void EachCountedGame(const TEAMDATA* team, int32_t location, bool need_lines, VISIT visit) {
  // The current scheduled game marks the end of the range; without one there is nothing to count
  // against and visit is never called.
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!team || !current) return;
  const uint32_t before = RosterData_GetGameDate(current);
  for (const SCHEDULE_GAME* g = RosterData_GetFirstGameOfTeam(team); g; g = RosterData_GetNextGameOfTeam(g, team)) {
    // Stops at the first game on or after the current date, so games of the same day are left out
    // too. Ending the walk here instead of skipping relies on the team's games coming in date
    // order.
    if (RosterData_GetGameDate(g) >= before) break;
    // need_lines is set by the callers that read box-score stats. The quarter counter leaves it
    // off because it works from period scores alone.
    if (!RosterData_GameInvolvesTeam(g, team) || RosterData_IsGameKind1(g) || RosterData_IsGameKind3(g) ||
        RosterData_GetGameStatus(g) != 2 || (need_lines && !RosterData_GameHasTally(g)) || !InLocation(g, team, location))
      continue;
    visit(g);
  }
}

// Modes 0-4 test the team's own value, 5-9 the opponent's, and 10-13 compare the two and ignore b
// and c. Only the range modes 4 and 9 use c, and both their ends are inclusive: with b 90 and c
// 99, a value of 90 or 99 passes and 100 does not. An unknown mode counts no game.
bool Meets(int32_t mode, float own, float opp, float b, float c) {
  switch (mode) {
    case 0: return own > b;
    case 1: return own >= b;
    case 2: return own < b;
    case 3: return own <= b;
    case 4: return b <= own && own <= c;
    case 5: return opp > b;
    case 6: return opp >= b;
    case 7: return opp < b;
    case 8: return opp <= b;
    case 9: return b <= opp && opp <= c;
    case 10: return own > opp;
    case 11: return own >= opp;
    case 12: return own < opp;
    case 13: return own <= opp;
    default: return false;
  }
}

// Sums one stat over the side's lines whose stat 71 is 0, the mark of a player who did not start.
// Missing lines are skipped, and a side without lines gives 0.
float BenchSum(const SCHEDULE_GAME* g, int32_t side, int32_t stat_id) {
  float sum = 0.0f;
  const int32_t n = RosterData_GetLineCount(&g->lines, side);
  for (int32_t i = 0; i < n; ++i) {
    const BOX_LINE* line = RosterData_GetGameLine(&g->lines, side, i);
    if (line && RosterData_GetBoxLineStat(line, 71) == 0.0f) sum += RosterData_GetBoxLineStat(line, stat_id);
  }
  return sum;
}

// The team's margin over the first n quarters of a game.
int32_t QuarterMargin(const SCHEDULE_GAME* g, const TEAMDATA* team, int32_t n) {
  // Anything but the home team is taken as the away side, so the caller must already know that the
  // team played in this game. Periods are numbered from 0 and at most three are summed. Quarters
  // of 25-20 and 18-24 with n 2 give 5 - 6 = -1.
  const int32_t own_side = RosterData_IsHomeTeam(g, team) ? 0 : 1;
  int32_t margin = 0;
  for (int32_t q = 0; q < n && q < 3; ++q)
    margin += RosterData_GetGamePeriodScore(g, own_side, q) - RosterData_GetGamePeriodScore(g, 1 - own_side, q);
  return margin;
}

// A sign of 1 accepts margins of 1 and more, -1 accepts -1 and less, and 0 accepts only an exact
// tie.
bool BeyondSign(int32_t m, int32_t sign) { return m == sign || (sign < 0 && m < sign) || (sign > 0 && m > sign); }

// Rows 0-5: the quarter-lead counter, location 0 only.
template <int32_t QUARTERS, int32_t SIGN>
void QuarterRow(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t location) {
  // For home-only and away-only locations the counts keep the zeros the caller put there, so these
  // rows read 0-0 in those columns.
  if (location == 0) Overlay_CountQuarterLeadRecord(wins, losses, QUARTERS, SIGN, 0, team);
}
// B100 carries the lower bound in hundredths so that a fraction fits an integer template argument:
// 50 becomes 0.5 and 9000 becomes 90. C is not scaled, so the row <2, 4, 9000, 99> tests 90 <= own
// <= 99.
template <int32_t STAT, int32_t MODE, int32_t B100, int32_t C>
void StatRow(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t location) {
  Overlay_CountStatRecord(team, wins, losses, STAT, static_cast<float>(B100) / 100.0f, static_cast<float>(C), MODE,
                          location);
}
// Passes 0 for both bounds because the bench rows use only modes 10 and 12, which compare the two
// benches with each other.
template <int32_t MODE>
void BenchRow(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t location) {
  Overlay_CountBenchRecord(team, wins, losses, 55, 0.0f, 0.0f, MODE, location);
}

// Row 19 counts scores below 0, which no game has: it always reads 0-0.
constexpr OUTCOME_FILL kFills[OUTCOME_ROWS] = {
    QuarterRow<1, 1>,         QuarterRow<1, -1>,        QuarterRow<2, 1>,         QuarterRow<2, -1>,
    QuarterRow<3, 1>,         QuarterRow<3, -1>,        StatRow<109, 0, 50, 0>,   StatRow<109, 2, 50, 0>,
    StatRow<109, 2, 30, 0>,   StatRow<109, 10, 0, 0>,   StatRow<109, 12, 0, 0>,   StatRow<7, 10, 0, 0>,
    StatRow<7, 12, 0, 0>,     StatRow<2, 10, 0, 0>,     StatRow<2, 12, 0, 0>,     StatRow<108, 10, 0, 0>,
    StatRow<108, 12, 0, 0>,   StatRow<19, 10, 0, 0>,    StatRow<19, 12, 0, 0>,    StatRow<55, 2, 0, 0>,
    StatRow<2, 4, 9000, 99>,  StatRow<55, 0, 10000, 0>, StatRow<55, 7, 9000, 0>,  StatRow<55, 9, 9000, 99>,
    StatRow<55, 5, 10000, 0>, BenchRow<10>,             BenchRow<12>};

// Returns -1 for an unknown key; the result indexes the table, so callers must test it first.
int32_t RowOfKey(uint32_t key) {
  for (int32_t r = 0; r < OUTCOME_ROWS; ++r)
    if (OUTCOME_ROW_KEYS[r] == key) return r;
  return -1;
}

void WriteCount(KZSTRINGBUFFER* pipe, int32_t value) {
  FORMAT_ARGUMENT entry{&value, &Util_WriteArgInt32};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, OUTCOME_COUNT_TEXT, &list);
}

}  // namespace team_outcomes_local
namespace TOL = team_outcomes_local;

// Adds to the caller's counts without clearing them. Passing true for need_lines keeps out games
// without box-score lines, whose stats could not be compared.
void Overlay_CountStatRecord(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t stat_id, float b, float c,
                             int32_t mode, int32_t location) {
  if (!wins || !losses) return;
  TOL::EachCountedGame(team, location, true, [&](const SCHEDULE_GAME* g) {
    const float own = RosterData_GetTeamGameStat(g, team, stat_id);
    const float opp = RosterData_GetTeamGameStat(g, RosterData_GetGameOpponent(g, team), stat_id);
    if (TOL::Meets(mode, own, opp, b, c)) TOL::Tally(g, team, wins, losses);
  });
}

// Works like the stat form, except that both values are summed from the lines of non-starters, so
// the side index has to be worked out for each game: the team may be at home in one and away in
// the next.
void Overlay_CountBenchRecord(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t stat_id, float b, float c,
                              int32_t mode, int32_t location) {
  if (!wins || !losses) return;
  TOL::EachCountedGame(team, location, true, [&](const SCHEDULE_GAME* g) {
    const int32_t side = RosterData_IsHomeTeam(g, team) ? 0 : 1;
    const float own = TOL::BenchSum(g, side, stat_id), opp = TOL::BenchSum(g, 1 - side, stat_id);
    if (TOL::Meets(mode, own, opp, b, c)) TOL::Tally(g, team, wins, losses);
  });
}

// Only schedule 0 is counted; any other choice leaves the counts as they are.
void Overlay_CountQuarterLeadRecord(int32_t* wins, int32_t* losses, int32_t quarters, int32_t sign, int32_t schedule,
                                    const TEAMDATA* team) {
  if (!wins || !losses || schedule != 0) return;
  TOL::EachCountedGame(team, 0, false, [&](const SCHEDULE_GAME* g) {
    if (TOL::BeyondSign(TOL::QuarterMargin(g, team, quarters), sign)) TOL::Tally(g, team, wins, losses);
  });
}

void Overlay_FillOutcomeIndications() {
  std::memset(&TOL::table, 0, sizeof TOL::table);
  // The fills go in after the clear and before the early returns, so the table holds its functions
  // even when the presentation is blocked and every record stays 0-0.
  std::memcpy(TOL::table.fills, TOL::kFills, sizeof TOL::kFills);
  if (Overlay_IsPresentationBlocked()) return;
  const TEAMDATA* teams[2] = {GameMode_GetHomeTeam(), GameMode_GetAwayTeam()};
  if (!teams[0] || !teams[1]) return;
  for (int32_t row = 0; row < OUTCOME_ROWS; ++row)
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t location = 0; location < OUTCOME_LOCATIONS; ++location) {
        // Fresh zeros for each cell, since the fills only add. One pass makes 27 rows x 2 sides x
        // 3 locations = 162 calls, each a walk over a team's games, which is why the results are
        // stored and not counted per text.
        int32_t wins = 0, losses = 0;
        TOL::table.fills[row](teams[side], &wins, &losses, location);
        TOL::table.sides[side].records[row].pairs[location][0] = wins;
        TOL::table.sides[side].records[row].pairs[location][1] = losses;
      }
  // Linking after the list head's predecessor puts the handler at the end of the list. It happens
  // only once all records are counted, and not at all after an early return.
  TOL::handler.LinkFront(GameText_GetParameterList()->prev);
}

void Overlay_ClearOutcomeIndications() {
  std::memset(&TOL::table, 0, sizeof TOL::table);
  TOL::handler.Unlink();
}

const OUTCOME_TABLE* Overlay_GetOutcomeTable() { return &TOL::table; }
const OUTCOME_TALLY_BLOCK* Overlay_GetOutcomeBlock(int32_t side) {
  return side == 0 || side == 1 ? &TOL::table.sides[side] : nullptr;
}
OUTCOMEINDICATION_PARAMETER_HANDLER* Overlay_GetOutcomeHandler() { return &TOL::handler; }

// Reads the token parts strictly in order: side, condition, then field. Each read moves the
// cursor, so the order cannot change. An unknown side or condition, or a location out of range,
// ends the expansion with nothing written.
intptr_t OUTCOMEINDICATION_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                     const char16_t** cursor) {
  if (!pipe || !cursor || !*cursor || !**cursor) return 0;
  const uint32_t side_name = Util_ReadTokenNameHash(cursor);
  const int32_t side = side_name == TOL::SideName(0) ? 0 : side_name == TOL::SideName(1) ? 1 : -1;
  if (side < 0) return 0;
  const int32_t row = TOL::RowOfKey(Util_ReadTokenNameHash(cursor));
  if (row < 0) return 0;
  // The location comes from the script global at expansion time, so the same token can print the
  // overall, home or away record.
  const int32_t location = Script_GetGlobalInt(OUTCOME_LOCATION_GLOBAL);
  if (location < 0 || location >= OUTCOME_LOCATIONS) return 0;
  const int32_t* pair = TOL::table.sides[side].records[row].pairs[location];
  const int32_t wins = pair[0], losses = pair[1], games = wins + losses;
  // A record without games counts as ratio 0, which avoids the division by zero and prints as 0
  // thousandths.
  const float x = games ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f;
  switch (Util_ReadTokenNameHash(cursor)) {
    case TOL::kWinPercent:
      // Wins never exceed games, so this branch is taken only by an unbeaten record such as 5-0,
      // where the ratio is 1 and the thousandths above it are 0.
      if (x >= 1.0f) {
        float ratio = x;
        int32_t above = Util_RoundToInt((x - 1.0f) * 1000.0f);
        FORMAT_ARGUMENT entries[2] = {{&ratio, &Util_WriteArgFloat}, {&above, &Util_WriteArgInt32}};
        FORMAT_ARGUMENT_LIST list{0, 2, entries};
        Util_GetLocalize().FormatString(pipe, OUTCOME_PERFECT_TEXT, &list);
      } else {
        // A 2-1 record gives 0.6667, printed from the integer 667.
        int32_t thousandths = Util_RoundToInt(x * 1000.0f);
        FORMAT_ARGUMENT entry{&thousandths, &Util_WriteArgInt32};
        FORMAT_ARGUMENT_LIST list{0, 1, &entry};
        Util_GetLocalize().FormatString(pipe, OUTCOME_RATIO_TEXT, &list);
      }
      break;
    case TOL::kTotal: TOL::WriteCount(pipe, games); break;
    case TOL::kWins: TOL::WriteCount(pipe, wins); break;
    case TOL::kLosses: TOL::WriteCount(pipe, losses); break;
    default: break;
  }
  return 0;
}

int32_t Overlay_CountMarginRecord(int32_t* wins, int32_t* losses, int32_t quarters, int32_t margin, int32_t source,
                                  const TEAMDATA* team) {
  // Returns before the counts are cleared, so on these inputs the caller's values stay as they
  // were. Past this point both start from zero, unlike in the counters above, which add.
  if (!wins || !losses || quarters == 0 || !team) return 0;
  *wins = *losses = 0;
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  // Source 1 covers the whole schedule and needs no current game; any other source does, as its
  // range ends there.
  if (source != 1 && !current) return 0;
  const int32_t count = RosterData_GetGameCount();
  for (int32_t i = 0; i < count; ++i) {
    const SCHEDULE_GAME* g = RosterData_GetGameAt(i);
    // Walks the full schedule rather than one team's games, and again depends on date order to
    // stop early.
    if (source != 1 && RosterData_GetGameDate(g) >= RosterData_GetGameDate(current)) break;
    if (RosterData_IsGameKind1(g) || RosterData_IsGameKind3(g) || RosterData_GetGameStatus(g) != 2) continue;
    if (!RosterData_GameInvolvesTeam(g, team)) continue;
    // With quarters 4 only marked games pass, yet the margin still covers the first three quarters
    // because QuarterMargin stops there.
    if (quarters > 4 || (quarters == 4 && !RosterData_IsGameMarked(g))) continue;
    const int32_t m = TOL::QuarterMargin(g, team, quarters);
    if (m == margin || (margin < 0 && m < margin) || (margin > 0 && m > margin)) {
      // Every matching game the team did not win goes to the losses, so the sum returned is the
      // number of matching games.
      if (TOL::SameTeam(RosterData_GetGameWinner(g), team)) ++*wins;
      else ++*losses;
    }
  }
  return *wins + *losses;
}

namespace team_outcomes_local {
// Field picks wins, losses, games or, for any other value, the win ratio. The zeros matter because
// the count can return without writing to them.
float Margin(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source, int32_t field) {
  int32_t wins = 0, losses = 0;
  const int32_t games = Overlay_CountMarginRecord(&wins, &losses, quarters, margin, source, team);
  if (field == 0) return static_cast<float>(wins);
  if (field == 1) return static_cast<float>(losses);
  if (field == 2) return static_cast<float>(games);
  return games ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f;
}
}  // namespace team_outcomes_local

// This getter and the three after it each walk the schedule anew; nothing is kept between calls.
float Overlay_GetMarginWins(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source) {
  return TOL::Margin(team, quarters, margin, source, 0);
}
float Overlay_GetMarginLosses(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source) {
  return TOL::Margin(team, quarters, margin, source, 1);
}
float Overlay_GetMarginGames(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source) {
  return TOL::Margin(team, quarters, margin, source, 2);
}
float Overlay_GetMarginRatio(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source) {
  return TOL::Margin(team, quarters, margin, source, 3);
}
