#include "stats/value/stat_formulas.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "league/game_mode/season/league_stat_formulas.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "stats/availability/stat_availability.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_league.h"
#include "stats/value/stat_value.h"
#include "stats/window/window_stats.h"

namespace stat_formulas_local {

// One formula serves both columns: its inputs come through the entry point
// of the record's own side, each read once, in the order written.
inline float V(const PLAYERDATA* p, int32_t id, int32_t scope, int32_t extra) {
  return Stats_GetPlayerValue(p, id, scope, extra);
}
inline float V(const TEAMDATA* t, int32_t id, int32_t scope, int32_t extra) {
  return Stats_GetTeamValue(t, id, scope, extra);
}


template <int32_t A, int32_t B>
struct RATIO {
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float a = V(r, A, s, x);
    const float b = V(r, B, s, x);
    return Stats_GuardedQuotient(a, b);
  }
};
template <int32_t X>
using PER_GAME = RATIO<X, STAT_GAMES_PLAYED>;

template <int32_t A, int32_t B>
struct SUM {
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float a = V(r, A, s, x);
    return a + V(r, B, s, x);
  }
};
template <int32_t A, int32_t B, int32_t C>
struct SUM3 {
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float a = V(r, A, s, x);
    const float b = V(r, B, s, x);
    return a + b + V(r, C, s, x);
  }
};
template <int32_t A, int32_t B>
struct DIFFERENCE {
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float a = V(r, A, s, x);
    return a - V(r, B, s, x);
  }
};

constexpr float kFreeThrowWeight = 0.44f;

struct WEIGHTED_FREE_THROWS {  // 153
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) { return kFreeThrowWeight * V(r, 2, s, x); }
};
struct THREE_POINT_POINTS {  // 179
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) { return 3.0f * V(r, 7, s, x); }
};

struct EFFICIENCY {  // 135
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), reb = V(r, 108, s, x), ast = V(r, 18, s, x), stl = V(r, 15, s, x);
    const float blk = V(r, 16, s, x), fga = V(r, 4, s, x), fgm = V(r, 3, s, x), fta = V(r, 2, s, x);
    const float ftm = V(r, 1, s, x), tov = V(r, 19, s, x);
    return (reb + pts + ast + stl + blk) - ((fta - ftm) + (fga - fgm) + tov);
  }
};

struct POINTS_PER_SHOT_WEIGHTED {  // 139
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), fga = V(r, 4, s, x), fta = V(r, 2, s, x);
    return Stats_GuardedQuotient(pts, kFreeThrowWeight * fta + fga);
  }
};

struct FREE_THROWS_PER_CHANCE {  // 140
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float ftm = V(r, 1, s, x), fga = V(r, 4, s, x), tov = V(r, 19, s, x), fta = V(r, 2, s, x);
    return Stats_GuardedQuotient(ftm, kFreeThrowWeight * fta + (tov + fga));
  }
};

// P / (Q + P) with P and Q the point totals raised to the exponent; 0 when
// both are 0. Season totals raised to 11.5 leave the float range, so an
// overflowing power takes the same share from the ratio of the totals.
float WinShare(float scored, float allowed, float exponent) {
  const float p = Util_Pow(scored, exponent), q = Util_Pow(allowed, exponent);
  const float sum = q + p;
  if (sum == 0.0f) return 0.0f;
  if (std::isfinite(sum)) return p / sum;
  const double ratio = std::pow(static_cast<double>(allowed) / static_cast<double>(scored), static_cast<double>(exponent));
  return static_cast<float>(1.0 / (1.0 + ratio));
}

struct WIN_EXPECTATION {  // 141
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), allowed = V(r, 76, s, x);
    return WinShare(pts, allowed, 11.5f);
  }
};
struct EXPECTED_WINS {  // 167
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), allowed = V(r, 76, s, x), games = V(r, 70, s, x);
    return WinShare(pts, allowed, 1.82f) * games;
  }
};

// The game score total with its missed free throws given.
float GameScore(float pts, float fgm, float fga, float missed_ft, float oreb, float dreb, float stl, float ast,
                float blk, float pf, float tov) {
  return pts + 0.4f * fgm - 0.7f * fga - 0.4f * missed_ft + 0.7f * oreb + 0.3f * dreb + stl + 0.7f * ast +
         0.7f * blk - 0.4f * pf - tov;
}
struct GAME_SCORE_PER_GAME {  // 142
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), fgm = V(r, 3, s, x), fga = V(r, 4, s, x), fta = V(r, 2, s, x);
    const float ftm = V(r, 1, s, x), oreb = V(r, 13, s, x), dreb = V(r, 14, s, x), stl = V(r, 15, s, x);
    const float ast = V(r, 18, s, x), blk = V(r, 16, s, x), pf = V(r, 17, s, x), tov = V(r, 19, s, x);
    const float games = V(r, 70, s, x);
    return Stats_GuardedQuotient(GameScore(pts, fgm, fga, fta - ftm, oreb, dreb, stl, ast, blk, pf, tov), games);
  }
};
struct GAME_SCORE_PER_GAME_AT_LEAST_ONE {  // 143
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), fgm = V(r, 3, s, x), fga = V(r, 4, s, x), missed = V(r, 177, s, x);
    const float oreb = V(r, 13, s, x), dreb = V(r, 14, s, x), stl = V(r, 15, s, x), ast = V(r, 18, s, x);
    const float blk = V(r, 16, s, x), pf = V(r, 17, s, x), tov = V(r, 19, s, x), games = V(r, 70, s, x);
    const float divisor = games >= 1.0f ? games : 1.0f;
    return GameScore(pts, fgm, fga, missed, oreb, dreb, stl, ast, blk, pf, tov) / divisor;
  }
};

struct EFFECTIVE_FROM_POINTS {  // 145
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), ftm = V(r, 1, s, x), fga = V(r, 4, s, x);
    return fga == 0.0f ? 0.0f : ((pts - ftm) / fga) * 0.5f;
  }
};
struct ASSISTS_LESS_TURNOVERS_PER_MINUTES {  // 154
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float ast = V(r, 18, s, x), tov = V(r, 19, s, x), minutes = V(r, 174, s, x);
    return minutes == 0.0f ? 0.0f : ((0.6666667f * ast - tov) / minutes) * 100.0f;
  }
};
struct EFFECTIVE_FIELD_GOALS {  // 155
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float threes = V(r, 7, s, x), fgm = V(r, 3, s, x), fga = V(r, 4, s, x);
    return Stats_GuardedQuotient(0.5f * threes + fgm, fga);
  }
};
struct ASSIST_RATIO {  // 165
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float ast = V(r, 18, s, x), weighted = V(r, 153, s, x), fga = V(r, 4, s, x), tov = V(r, 19, s, x);
    const float divisor = tov + (fga + weighted + ast);
    return divisor == 0.0f ? 0.0f : (ast / divisor) * 100.0f;
  }
};
struct TURNOVER_RATIO {  // 166
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float ast = V(r, 18, s, x), weighted = V(r, 153, s, x), fga = V(r, 4, s, x), tov = V(r, 19, s, x);
    const float divisor = (fga + weighted + ast) + tov;
    return divisor == 0.0f ? 0.0f : (tov / divisor) * 100.0f;
  }
};
struct POSSESSIONS_PER_GAME {  // 169
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float fga = V(r, 4, s, x), weighted = V(r, 153, s, x), oreb = V(r, 13, s, x), tov = V(r, 19, s, x);
    const float games = V(r, 70, s, x);
    return games == 0.0f ? 0.0f : ((weighted + fga + oreb + tov) * 0.96f) / games;
  }
};
struct TRUE_SHOOTING {  // 170
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), fga = V(r, 4, s, x), weighted = V(r, 153, s, x);
    return Stats_GuardedQuotient(pts, (weighted + fga) * 2.0f);
  }
};
struct POINTS_PER_SHOT {  // 171
  template <class R>
  static float F(const R* r, int32_t s, int32_t x) {
    const float pts = V(r, 55, s, x), fga = V(r, 4, s, x), weighted = V(r, 153, s, x);
    return Stats_GuardedQuotient(pts, weighted + fga);
  }
};

// ------------------------------------------------------------ beyond one record

float P(const PLAYERDATA* p, int32_t id, int32_t scope) { return Stats_GetPlayerValue(p, id, scope, 0); }
float T(const TEAMDATA* t, int32_t id, int32_t scope) { return Stats_GetTeamValue(t, id, scope, 0); }
const TEAMDATA* TeamOf(const PLAYERDATA* p) { return p ? p->team.get() : nullptr; }

// 137: rebounds against the league's. A league of one team has no other
// teams to average, so the rate is 0.
float LeagueReboundRate(const PLAYERDATA* p, int32_t c, int32_t) {
  const int32_t size = GameMode_GetLeagueSize();
  if (size <= 1) return 0.0f;
  const TEAMDATA* t = TeamOf(p);
  const int32_t b = Stats_GetTeamSeasonScope();
  const float own = T(t, 108, b);
  float others = 0.0f;
  for (int32_t slot = 0; slot < size; ++slot) {
    const TEAMDATA* u = GameMode_GetTeamBySlot(slot);
    if (u && u != t) others += T(u, 108, b);
  }
  const float r = static_cast<float>(Stats_SaturateToInt(own + others / static_cast<float>(size - 1)));
  const float g = r * P(p, 174, c);
  if (g == 0.0f) return 0.0f;
  const float team_minutes = T(t, 174, b);
  return team_minutes * P(p, 108, c) * 100.0f / g;
}

// 138: usage per 40 minutes, scaled by the league's pace against the team's.
float PaceAdjustedUsage(const PLAYERDATA* p, int32_t c, int32_t) {
  const float minutes = P(p, 174, c);
  const int32_t size = GameMode_GetLeagueSize();
  if (minutes == 0.0f || size <= 0) return 0.0f;
  const TEAMDATA* t = TeamOf(p);
  const int32_t b = Stats_GetTeamSeasonScope();
  float pace = 0.0f;
  for (int32_t slot = 0; slot < size; ++slot)
    if (const TEAMDATA* u = GameMode_GetTeamBySlot(slot)) pace += T(u, 114, b);
  const float allowed = T(t, 116, b);
  const float o = allowed + T(t, 114, b);
  const float factor = o > 0.0f ? (pace / static_cast<float>(size)) * 2.0f / o : 0.0f;
  const float fta = P(p, 2, c), fga = P(p, 4, c), ast = P(p, 18, c), tov = P(p, 19, c);
  return (fta * 0.44f + fga + ast * 0.33f + tov) * 40.0f * factor / minutes;
}

// 144: game score above the primary position's baseline, over 67 x 30.
constexpr float kPositionBaseline[8] = {11.0f, 10.5f, 10.5f, 11.5f, 10.6f, 0.0f, 0.0f, 0.0f};
float ValueOverBaseline(const PLAYERDATA* p, int32_t c, int32_t) {
  const float score = P(p, 143, c);
  const int32_t position = p ? RosterRecord_ReadField(p, PLAYERDATA_POSITION) & 7 : 0;
  const float minutes = P(p, 174, c);
  return (score - kPositionBaseline[position]) * minutes * 0.014925373f * 0.033333335f;
}

TEAMDATA* MatchSide(int32_t away) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  auto get = away ? s.get_away_game_team : s.get_home_game_team;
  return get ? get() : nullptr;
}

// 185: the share of the side's points in the running match.
float ShareOfTeamPoints(const PLAYERDATA* p, int32_t c, int32_t) {
  if (c != 0 || !p) return 0.0f;
  const TEAMDATA* side = RosterData_IsPlayerOnTeam(MatchSide(0), p) ? MatchSide(0)
                         : RosterData_IsPlayerOnTeam(MatchSide(1), p) ? MatchSide(1)
                                                                      : nullptr;
  if (!side) return 0.0f;
  const float own = P(p, 55, 0);
  return Stats_GuardedQuotient(own, T(side, 55, 0));
}

template <int32_t ID>
float OpponentStat(const TEAMDATA* t, int32_t c, int32_t) {  // 183, 184
  const TEAMDATA* o = Stats_GetOpponentTeam(t, c);
  return o ? T(o, ID, c) : 0.0f;
}

// 188 the opponent's turnovers less the team's (theirs read first), 195 the
// team's rebounds less the opponent's.
template <int32_t ID, bool THEIRS_FIRST>
float Margin(const TEAMDATA* t, int32_t c, int32_t x) {
  const TEAMDATA* o = Stats_GetOpponentTeam(t, c);
  if (!o) return 0.0f;
  const float first = Stats_GetTeamValue(THEIRS_FIRST ? o : t, ID, c, x);
  return first - Stats_GetTeamValue(THEIRS_FIRST ? t : o, ID, c, x);
}

template <int32_t OWN, int32_t THEIRS>
float ShareAgainstOpponent(const TEAMDATA* t, int32_t c, int32_t x) {  // 192, 193, 194
  const TEAMDATA* o = Stats_GetOpponentTeam(t, c);
  if (!o) return 0.0f;
  const float a = Stats_GetTeamValue(t, OWN, c, x);
  const float e = Stats_GetTeamValue(o, THEIRS, c, x);
  return a == 0.0f ? 0.0f : a / (e + a);
}

// 186 guards (positions 0, 1), 187 forwards and centres (2..4): the running
// match's points, the sum kept whole after each player.
template <int32_t FIRST, int32_t LAST>
float PositionPoints(const TEAMDATA* t, int32_t c, int32_t) {
  if (c != 0 || !t) return 0.0f;
  float sum = 0.0f;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(t); p; p = RosterRecord_GetNextPlayer(t, p)) {
    const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
    if (position >= FIRST && position <= LAST) sum = static_cast<float>(Stats_SaturateToInt(sum + P(p, 55, 0)));
  }
  return sum;
}

// 189..191: bytes of the presentation's possession records, found from the
// newest history event toward older ones.
const uint8_t* PossessionRecordOf(const DIRECTOR_EVENT* event) {
  const STATS_HISTORY_SERVICES& h = Stats_GetHistoryServices();
  if (!event || !h.possession_of || !h.possession_record) return nullptr;
  return static_cast<const uint8_t*>(h.possession_record(h.possession_of(event)));
}
template <class TEST>
const uint8_t* NewestRecordWhere(TEST&& test) {
  const STATS_HISTORY_SERVICES& h = Stats_GetHistoryServices();
  if (!h.newest || !h.older) return nullptr;
  for (const DIRECTOR_EVENT* n = h.newest(); n; n = h.older(n)) {
    const uint8_t* record = PossessionRecordOf(n);
    if (record && test(record)) return record;
  }
  return nullptr;
}
float LeadChanges(const TEAMDATA* t, int32_t, int32_t) {  // 189
  const STATS_HISTORY_SERVICES& h = Stats_GetHistoryServices();
  const uint8_t* record = t && h.newest ? PossessionRecordOf(h.newest()) : nullptr;
  return record ? static_cast<float>(static_cast<int8_t>(record[69])) : 0.0f;
}
float TimesTied(const TEAMDATA* t, int32_t, int32_t) {  // 191
  const uint8_t* record = t ? NewestRecordWhere([](const uint8_t*) { return true; }) : nullptr;
  return record ? static_cast<float>(static_cast<int8_t>(record[71])) : 0.0f;
}
// 190: the side's largest lead (bits 16..23 of its part's first word) in the
// newest record of a possession the side had.
float LargestLead(const TEAMDATA* t, int32_t, int32_t) {
  if (!t) return 0.0f;
  const uint32_t away = t == MatchSide(0) ? 0u : 1u;
  const uint8_t* record = NewestRecordWhere([away](const uint8_t* r) {
    uint32_t offence;
    std::memcpy(&offence, r, 4);
    return offence == away + 1;
  });
  return record ? static_cast<float>(static_cast<int8_t>(record[away ? 34 : 10])) : 0.0f;
}

template <int32_t FLAG>
float GamesBehind(const TEAMDATA* t, int32_t c, int32_t) {  // 196, 197
  return c == 19 || c == 20 ? Stats_GetGamesBehind(FLAG, t, c) : 0.0f;
}

constexpr int32_t Row(int32_t id) { return id - STATS_FIRST_FORMULA_ID; }

template <class FORMULA>
constexpr STAT_FORMULA_PAIR Both() {
  return {&FORMULA::template F<PLAYERDATA>, &FORMULA::template F<TEAMDATA>};
}

constexpr std::array<STAT_FORMULA_PAIR, STATS_FORMULA_COUNT> BuildFormulas() {
  std::array<STAT_FORMULA_PAIR, STATS_FORMULA_COUNT> t{};
  t[Row(108)] = Both<SUM<13, 14>>();
  t[Row(109)] = t[Row(149)] = Both<RATIO<3, 4>>();
  t[Row(110)] = t[Row(152)] = Both<RATIO<1, 2>>();
  t[Row(111)] = Both<RATIO<5, 6>>();
  t[Row(112)] = t[Row(150)] = Both<RATIO<7, 8>>();
  t[Row(113)] = Both<PER_GAME<97>>();
  t[Row(114)] = Both<PER_GAME<55>>();
  t[Row(115)] = Both<PER_GAME<69>>();
  t[Row(116)] = Both<PER_GAME<76>>();
  t[Row(117)] = Both<PER_GAME<18>>();
  t[Row(118)] = t[Row(127)] = Both<PER_GAME<19>>();
  t[Row(119)] = Both<PER_GAME<13>>();
  t[Row(120)] = Both<PER_GAME<14>>();
  t[Row(121)] = t[Row(126)] = Both<PER_GAME<108>>();
  t[Row(122)] = Both<PER_GAME<15>>();
  t[Row(123)] = Both<PER_GAME<16>>();
  t[Row(124)] = t[Row(164)] = Both<PER_GAME<17>>();
  t[Row(125)] = Both<PER_GAME<174>>();
  t[Row(128)] = Both<DIFFERENCE<3, 7>>();
  t[Row(129)] = Both<DIFFERENCE<4, 8>>();
  t[Row(130)] = Both<PER_GAME<67>>();
  t[Row(131)] = Both<RATIO<18, 19>>();
  t[Row(132)] = Both<RATIO<15, 19>>();
  t[Row(133)] = Both<RATIO<15, 17>>();
  t[Row(134)] = Both<RATIO<16, 17>>();
  t[Row(135)] = Both<EFFICIENCY>();
  t[Row(136)] = Both<PER_GAME<135>>();
  t[Row(137)] = {&LeagueReboundRate, nullptr};
  t[Row(138)] = {&PaceAdjustedUsage, nullptr};
  t[Row(139)] = Both<POINTS_PER_SHOT_WEIGHTED>();
  t[Row(140)] = Both<FREE_THROWS_PER_CHANCE>();
  t[Row(141)] = Both<WIN_EXPECTATION>();
  t[Row(142)] = Both<GAME_SCORE_PER_GAME>();
  t[Row(143)] = Both<GAME_SCORE_PER_GAME_AT_LEAST_ONE>();
  t[Row(144)] = {&ValueOverBaseline, nullptr};
  t[Row(145)] = Both<EFFECTIVE_FROM_POINTS>();
  t[Row(146)] = Both<DIFFERENCE<114, 116>>();
  t[Row(147)] = Both<DIFFERENCE<55, 76>>();
  t[Row(148)] = Both<PER_GAME<74>>();
  t[Row(151)] = Both<RATIO<128, 129>>();
  t[Row(153)] = Both<WEIGHTED_FREE_THROWS>();
  t[Row(154)] = Both<ASSISTS_LESS_TURNOVERS_PER_MINUTES>();
  t[Row(155)] = Both<EFFECTIVE_FIELD_GOALS>();
  t[Row(156)] = Both<PER_GAME<4>>();
  t[Row(157)] = Both<PER_GAME<3>>();
  t[Row(158)] = Both<PER_GAME<2>>();
  t[Row(159)] = Both<PER_GAME<1>>();
  t[Row(160)] = Both<PER_GAME<8>>();
  t[Row(161)] = Both<PER_GAME<7>>();
  t[Row(162)] = Both<PER_GAME<6>>();
  t[Row(163)] = Both<PER_GAME<5>>();
  t[Row(165)] = Both<ASSIST_RATIO>();
  t[Row(166)] = Both<TURNOVER_RATIO>();
  t[Row(167)] = Both<EXPECTED_WINS>();
  t[Row(168)] = Both<DIFFERENCE<70, 167>>();
  t[Row(169)] = Both<POSSESSIONS_PER_GAME>();
  t[Row(170)] = Both<TRUE_SHOOTING>();
  t[Row(171)] = Both<POINTS_PER_SHOT>();
  t[Row(172)] = Both<RATIO<37, 36>>();
  t[Row(173)] = Both<RATIO<101, 102>>();
  t[Row(174)] = Both<SUM<72, 73>>();
  t[Row(175)] = Both<RATIO<55, 174>>();
  t[Row(176)] = Both<DIFFERENCE<4, 3>>();
  t[Row(177)] = Both<DIFFERENCE<2, 1>>();
  t[Row(178)] = Both<DIFFERENCE<8, 7>>();
  t[Row(179)] = Both<THREE_POINT_POINTS>();
  t[Row(180)] = Both<SUM3<82, 83, 84>>();
  t[Row(181)] = Both<SUM<85, 86>>();
  t[Row(182)] = Both<SUM<87, 88>>();
  t[Row(183)] = {nullptr, &OpponentStat<109>};
  t[Row(184)] = {nullptr, &OpponentStat<112>};
  t[Row(185)] = {&ShareOfTeamPoints, nullptr};
  t[Row(186)] = {nullptr, &PositionPoints<0, 1>};
  t[Row(187)] = {nullptr, &PositionPoints<2, 4>};
  t[Row(188)] = {nullptr, &Margin<19, true>};
  t[Row(189)] = {nullptr, &LeadChanges};
  t[Row(190)] = {nullptr, &LargestLead};
  t[Row(191)] = {nullptr, &TimesTied};
  t[Row(192)] = {nullptr, &ShareAgainstOpponent<13, 14>};
  t[Row(193)] = {nullptr, &ShareAgainstOpponent<14, 13>};
  t[Row(194)] = {nullptr, &ShareAgainstOpponent<108, 108>};
  t[Row(195)] = {nullptr, &Margin<108, false>};
  t[Row(196)] = {nullptr, &GamesBehind<0>};
  t[Row(197)] = {nullptr, &GamesBehind<1>};
  for (int32_t id = 198; id <= 203; ++id) t[Row(id)] = {&GameMode_LeagueStatFormula, nullptr};
  return t;
}

}  // namespace stat_formulas_local

namespace SFL = stat_formulas_local;

float Stats_GuardedQuotient(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

const std::array<STAT_FORMULA_PAIR, STATS_FORMULA_COUNT> Stats_FormulaTable = SFL::BuildFormulas();

float Stats_EvaluatePlayerFormula(int32_t stat_id, int32_t scope, const PLAYERDATA* player, int32_t extra) {
  if (!player && (scope < 15 || scope > 17)) return 0.0f;
  if (stat_id < STATS_FIRST_FORMULA_ID || stat_id >= STATS_FIRST_FORMULA_ID + STATS_FORMULA_COUNT) return 0.0f;
  const STAT_PLAYER_FORMULA f = Stats_FormulaTable[SFL::Row(stat_id)].player;
  return f ? f(player, scope, extra) : 0.0f;
}

float Stats_EvaluateTeamFormula(int32_t stat_id, int32_t scope, const TEAMDATA* team, int32_t extra) {
  if (!team && scope != 16 && scope != 17) return 0.0f;
  if (stat_id < STATS_FIRST_FORMULA_ID || stat_id >= STATS_FIRST_FORMULA_ID + STATS_FORMULA_COUNT) return 0.0f;
  const STAT_TEAM_FORMULA f = Stats_FormulaTable[SFL::Row(stat_id)].team;
  return f ? f(team, scope, extra) : 0.0f;
}
