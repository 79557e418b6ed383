#include "stats/value/stat_live.h"

#include <array>
#include <cmath>
#include <cstring>

#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/schedule/schedule.h"
#include "league/season/split_stats.h"
#include "stats/availability/stat_availability.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_value.h"

namespace stat_live_local {

using READ = float (*)(const BoxScoreBlock& block, int32_t row);

// "Counter k" of a period entry follows its 32-bit points (block counters
// 0 and 1); pair words 1, 2 and block words 1..10 are the entry's pair and
// group counters in order; the group's last words hold a signed 32-bit
// block value and a signed 16-bit block word.
template <int K>
float Counter(const BoxScoreBlock& b, int32_t row) {
  return b.period_rows[row][K + 1];
}
template <int K>
float Pair(const BoxScoreBlock& b, int32_t row) {
  return b.period_pairs[row][K - 1];
}
template <int K>
float Word(const BoxScoreBlock& b, int32_t row) {
  return b.period_groups[row][K - 1];
}
template <READ A, READ B>
float Sum(const BoxScoreBlock& b, int32_t row) {
  return A(b, row) + B(b, row);
}
template <READ A>
float TimesTwoPointValue(const BoxScoreBlock& b, int32_t row) {
  return A(b, row) * static_cast<float>(Rules_GetTwoPointValue());
}
float Points(const BoxScoreBlock& b, int32_t row) { return static_cast<float>(Player_GetBoxPoints(&b, row)); }
float BlockValue(const BoxScoreBlock& b, int32_t row) {
  int32_t v = 0;
  std::memcpy(&v, &b.period_groups[row][10], sizeof(v));
  return static_cast<float>(v);
}
float SignedWord(const BoxScoreBlock& b, int32_t row) { return static_cast<int16_t>(b.period_groups[row][12]); }
float Value56(const BoxScoreBlock& b, int32_t row) {
  return 1.5f * Pair<2>(b, row) + 3.0f * (Word<1>(b, row) + Word<2>(b, row));
}
float Value57(const BoxScoreBlock& b, int32_t row) { return Points(b, row) + 1.5f * (Pair<1>(b, row) + Word<5>(b, row)); }
float Value58(const BoxScoreBlock& b, int32_t row) { return Value56(b, row) + Value57(b, row); }

const BoxScoreBlock* TeamBlock(int32_t away) {
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(away ? 1 : 0);
  return team ? team->box_score : nullptr;
}

template <READ R>
float PlayerRead(const PLAYERDATA* p, int32_t period) {
  const BoxScoreBlock* b = p && period >= 0 ? Player_GetGameStats(p) : nullptr;
  return b ? R(*b, Player_GetBoxScoreRow(period)) : 0.0f;
}
template <READ R>
float TeamRead(int32_t away, int32_t period) {
  const BoxScoreBlock* b = period >= 0 ? TeamBlock(away) : nullptr;
  return b ? R(*b, Player_GetBoxScoreRow(period)) : 0.0f;
}

int32_t CourtSeconds(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = p ? Player_GetGameState(p) : nullptr;
  return s ? static_cast<int32_t>(s->rules_record.court_timer.value) : 0;
}
float PlayerCourtSeconds(const PLAYERDATA* p, int32_t) { return static_cast<float>(CourtSeconds(p)); }
float PlayerEntered(const PLAYERDATA* p, int32_t) { return CourtSeconds(p) > 0 ? 1.0f : 0.0f; }
// One second of allowance before the first minute counts.
float PlayerMinutes(const PLAYERDATA* p, int32_t) {
  const int32_t s = CourtSeconds(p) - 1;
  return s > 0 ? std::ceil(static_cast<float>(s) * (1.0f / 60.0f)) : 0.0f;
}
float PlayerZero(const PLAYERDATA*, int32_t) { return 0.0f; }
template <int N>
float PlayerDoubleFigures(const PLAYERDATA* p, int32_t period) {
  return Player_CountDoubleFigureStats(p, period) >= N ? 1.0f : 0.0f;
}

float TeamOne(int32_t, int32_t) { return 1.0f; }
float TeamZero(int32_t, int32_t) { return 0.0f; }
float TeamTurnovers(int32_t away, int32_t period) { return float(Player_GetTeamGroupStat5PlusTotalA(away, period)); }
float TeamOtherTurnovers(int32_t away, int32_t period) { return TeamTurnovers(away ? 0 : 1, period); }
float TeamDoubleFigures2(int32_t away, int32_t period) { return float(Player_CountTeamDoubleFigures2(away, period)); }
float TeamDoubleFigures3(int32_t away, int32_t period) { return float(Player_CountTeamDoubleFigures3(away, period)); }
float TeamDoubleFigures4(int32_t away, int32_t period) { return float(Player_CountTeamDoubleFigures4(away, period)); }
float TeamTimeoutCount(int32_t away, int32_t) { return float(Player_GetTeamTimeoutsLeft(away)); }
float TeamFoulsToGive(int32_t away, int32_t) { return float(Player_GetTeamFoulsToGive(away)); }

template <READ R>
constexpr STAT_LIVE_ACCESSOR Both() {
  return {PlayerRead<R>, TeamRead<R>};
}
template <READ R>
constexpr STAT_LIVE_ACCESSOR PlayerOnly() {
  return {PlayerRead<R>, nullptr};
}

constexpr std::array<STAT_LIVE_ACCESSOR, STATS_LIVE_ACCESSOR_ROWS> BuildAccessors() {
  std::array<STAT_LIVE_ACCESSOR, STATS_LIVE_ACCESSOR_ROWS> t{};
  t[1] = Both<Counter<1>>();
  t[2] = Both<Counter<2>>();
  t[3] = Both<Sum<Counter<3>, Counter<5>>>();
  t[4] = Both<Sum<Counter<4>, Counter<6>>>();
  t[5] = Both<Counter<3>>();
  t[6] = Both<Counter<4>>();
  t[7] = Both<Counter<5>>();
  t[8] = Both<Counter<6>>();
  t[9] = Both<Counter<23>>();
  t[10] = Both<TimesTwoPointValue<Counter<23>>>();
  t[11] = Both<Counter<24>>();
  t[12] = Both<TimesTwoPointValue<Counter<24>>>();
  t[13] = Both<Pair<1>>();
  t[14] = Both<Pair<2>>();
  t[15] = Both<Word<1>>();
  t[16] = Both<Word<2>>();
  t[17] = PlayerOnly<Word<3>>();
  t[18] = Both<Word<5>>();
  t[19] = {PlayerRead<Word<6>>, TeamTurnovers};
  t[20] = {nullptr, TeamOtherTurnovers};
  t[21] = Both<Word<7>>();
  t[22] = Both<Counter<12>>();
  t[23] = Both<Counter<14>>();
  t[24] = Both<Counter<13>>();
  t[25] = Both<Counter<39>>();
  t[26] = Both<Counter<37>>();
  t[27] = Both<Counter<38>>();
  t[28] = Both<Counter<15>>();
  t[29] = Both<Counter<11>>();
  t[30] = Both<Counter<9>>();
  t[31] = Both<Counter<10>>();
  t[32] = Both<Counter<36>>();
  t[33] = Both<Counter<34>>();
  t[34] = Both<Counter<35>>();
  t[35] = Both<TimesTwoPointValue<Counter<16>>>();
  t[36] = Both<Counter<17>>();
  t[37] = Both<Counter<16>>();
  t[38] = Both<Counter<20>>();
  t[39] = Both<Counter<18>>();
  t[40] = Both<Counter<19>>();
  t[41] = Both<Counter<27>>();
  t[42] = Both<Counter<25>>();
  t[43] = Both<Counter<26>>();
  t[44] = Both<Word<4>>();
  t[45] = Both<Counter<30>>();
  t[46] = Both<Counter<28>>();
  t[47] = Both<Counter<29>>();
  t[48] = Both<Counter<33>>();
  t[49] = Both<Counter<31>>();
  t[50] = Both<Counter<32>>();
  t[51] = Both<Counter<42>>();
  t[52] = Both<Counter<40>>();
  t[53] = Both<Counter<41>>();
  t[54] = {PlayerCourtSeconds, nullptr};
  t[55] = Both<Points>();
  t[56] = PlayerOnly<Value56>();
  t[57] = PlayerOnly<Value57>();
  t[58] = PlayerOnly<Value58>();
  t[67] = Both<Counter<21>>();
  t[68] = Both<Counter<22>>();
  t[70] = {PlayerEntered, TeamOne};
  t[72] = {PlayerMinutes, nullptr};
  t[73] = {PlayerZero, TeamZero};
  t[77] = PlayerOnly<BlockValue>();
  t[78] = {PlayerDoubleFigures<2>, TeamDoubleFigures2};
  t[79] = {PlayerDoubleFigures<3>, TeamDoubleFigures3};
  t[80] = {PlayerDoubleFigures<4>, TeamDoubleFigures4};
  t[91] = {nullptr, TeamTimeoutCount};
  t[97] = PlayerOnly<SignedWord>();
  t[98] = Both<Counter<17>>();
  t[101] = Both<Counter<7>>();
  t[102] = Both<Counter<8>>();
  t[103] = {nullptr, TeamFoulsToGive};
  return t;
}

bool InMatch() {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  return s.get_active_match && s.get_active_match();
}

// The team's side: away for the away in-match copy or the away set-up team.
int32_t SideOf(const TEAMDATA* team) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  const TEAMDATA* away = s.get_away_game_team ? s.get_away_game_team() : nullptr;
  return team && (team == away || team == GameMode_GetAwayTeam()) ? 1 : 0;
}

// The live scopes from the period entries p(k), c the current period.
template <typename P>
float ByScope(int32_t scope, P p) {
  const int32_t c = Rules_GetCurrentPeriod();
  switch (scope) {
    case 0: case 1: case 2: case 3: case 4: return p(scope);
    case 5: return p(c);
    case 6: return c <= 1 ? 0.0f : p(c - 1);
    case 7: return p(2) + p(1);
    case 8: return p(4) + p(3);
    case 9: return c > 2 ? p(4) + p(3) : p(2) + p(1);
    case 10: return c <= 2 ? 0.0f : p(2) + p(1);
    case 11: return p(5);
    default: return 0.0f;
  }
}

bool HasRow(int32_t id) { return id >= 0 && id < STATS_LIVE_ACCESSOR_ROWS; }

}  // namespace stat_live_local

namespace SLV = stat_live_local;

const std::array<STAT_LIVE_ACCESSOR, STATS_LIVE_ACCESSOR_ROWS> LIVE_STAT_ACCESSOR_TABLE = SLV::BuildAccessors();

int32_t Stats_GetFastPathPlayerValue(float* out, const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra) {
  if (scope < 28 || scope > 31) return 0;
  if (!RosterData_IsStoredStatC(stat_id) && !Stats_IsDerived(stat_id)) return 0;
  *out = Stats_GetPlayerValueByScope(player, stat_id, scope, extra);
  return 1;
}

int32_t Stats_GetFastPathTeamValue(float* out, const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra) {
  if (scope < 28 || scope > 31) return 0;
  if (!RosterData_IsStoredStatD(stat_id) && !Stats_IsDerived(stat_id)) return 0;
  *out = Stats_GetTeamValueByScope(team, stat_id, scope, extra);
  return 1;
}

float Stats_GetLivePeriodPlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t period) {
  const STAT_LIVE_PLAYER_ACCESSOR a = SLV::HasRow(stat_id) ? LIVE_STAT_ACCESSOR_TABLE[stat_id].player : nullptr;
  return a ? a(player, period) : 0.0f;
}

float Stats_GetLivePeriodTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t period) {
  const STAT_LIVE_TEAM_ACCESSOR a = SLV::HasRow(stat_id) ? LIVE_STAT_ACCESSOR_TABLE[stat_id].team : nullptr;
  return a ? a(SLV::SideOf(team), period) : 0.0f;
}

float Stats_GetLivePlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope) {
  if (!SLV::HasRow(stat_id) || !LIVE_STAT_ACCESSOR_TABLE[stat_id].player || !SLV::InMatch()) return 0.0f;
  if (!player || !Player_GetGameStats(player) || !Stats_IsPlayerStatAvailable(stat_id, 0)) return 0.0f;
  return SLV::ByScope(scope, [&](int32_t k) { return Stats_GetLivePeriodPlayerValue(player, stat_id, k); });
}

float Stats_GetLiveTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  if (!SLV::HasRow(stat_id) || !LIVE_STAT_ACCESSOR_TABLE[stat_id].team || !SLV::InMatch()) return 0.0f;
  if (!team || !Stats_IsTeamStatAvailable(stat_id, 0) || !SLV::TeamBlock(SLV::SideOf(team))) return 0.0f;
  return SLV::ByScope(scope, [&](int32_t k) { return Stats_GetLivePeriodTeamValue(team, stat_id, k); });
}
