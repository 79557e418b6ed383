/*
 * Turns team records, rosters, streaks, game history and transactions into the numbers that set
 * how full and how loud a crowd is. The league data comes through one table of callbacks, which
 * must be installed first, since a missing callback reads as zero or as no answer. Condition rows
 * are counted against a team, and the weighted counts join its stored interest and hype to give
 * the crowd levels. A separate path moves interest and hype by a step taken from the winning
 * percentage and hands them to a write callback. Crowd energy is pure arithmetic on its arguments
 * and needs no callbacks.
 */
#include "presentation/arena/crowd/crowd_interest.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace crowd_interest_local {

// Shared by every query here and not locked, so replace it only while no query is running.
CROWD_INTEREST_SERVICES s;

constexpr int32_t kSeason = 19;
constexpr int32_t kAllScope = 21;

struct KNOT {
  float x, y;
};
// Knots must rise in x, because Curve takes the first knot beyond its input and divides by the gap
// between neighbours.
constexpr KNOT kHypeCurve[3] = {{0.65f, 0.5f}, {0.75f, 0.65f}, {1.0f, 0.85f}};
constexpr KNOT kEnergy1[7] = {{0.0f, 0.0f},  {0.125f, 0.15f}, {0.25f, 0.25f}, {0.375f, 0.45f},
                              {0.5f, 0.7f},  {0.625f, 0.85f}, {0.75f, 1.0f}};
constexpr KNOT kEnergy3[2] = {{0.0f, 0.85f}, {0.25f, 1.0f}};
constexpr KNOT kEnergy4[4] = {{0.0f, 1.0f}, {14.0f, 1.0f}, {15.0f, 0.9f}, {20.0f, 0.8f}};

struct STEP {
  float delta, limit;
};
// Limits rise and each is exclusive, so a percentage of exactly 0.3 takes -0.01 rather than -0.02.
// The infinite last limit catches everything from 0.6 up.
constexpr STEP kSteps[6] = {{-0.02f, 0.3f}, {-0.01f, 0.4f},  {-0.005f, 0.45f},
                            {0.0f, 0.525f}, {0.005f, 0.6f}, {0.01f, INFINITY}};

// Piecewise linear, clamped at both ends.
template <size_t N>
float Curve(const KNOT (&k)[N], float x) {
  // The negated test also sends a NaN to the first value. For example, 0.7 on kHypeCurve falls
  // between the first two knots: 0.5 + 0.05 * 0.15 / 0.1 = 0.575.
  if (!(x > k[0].x)) return k[0].y;
  for (size_t i = 1; i < N; ++i)
    if (x < k[i].x) return k[i - 1].y + (x - k[i - 1].x) * (k[i].y - k[i - 1].y) / (k[i].x - k[i - 1].x);
  return k[N - 1].y;
}

// A null team or an absent callback gives 0, so callers chain these without checks of their own.
int32_t I(int32_t (*f)(const void*), const void* t) { return f && t ? f(t) : 0; }
float F(float (*f)(const void*), const void* t) { return f && t ? f(t) : 0.0f; }

int32_t Division(const void* t) { return I(s.division, t); }
// Teams of division 6 or 7 are barred from most conditions, ranked against the playoff seeds and
// given lower floors. A null team has division 0 and so is not one of them.
bool Reserve(const void* t) {
  const int32_t d = Division(t);
  return d == 6 || d == 7;
}
int32_t Wins(const void* t, int32_t scope) { return s.wins && t ? s.wins(t, scope) : 0; }
int32_t Losses(const void* t, int32_t scope) { return s.losses && t ? s.losses(t, scope) : 0; }

bool Game(uintptr_t g, CROWD_INTEREST_GAME* out) { return g && s.describe_game && s.describe_game(g, out); }
uintptr_t Previous(uintptr_t g, const void* t) { return g && s.previous_game ? s.previous_game(g, t) : 0; }
uintptr_t Current() { return s.current_game ? s.current_game() : 0; }

int32_t StarCount(const void* t, float a) {
  const int32_t n = I(s.player_count, t);
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i) {
    const void* p = s.player ? s.player(t, i) : nullptr;
    if (p && s.overall_fraction && s.overall_fraction(p) >= a) ++count;
  }
  return count;
}

// One plus the number of conference rivals with a strictly better wins-minus-losses, so equal
// teams share a rank. A team at +20 among rivals at +25, +22 and +20 ranks 3.
int32_t ConferenceRank(const void* t) {
  const int32_t own = Wins(t, kSeason) - Losses(t, kSeason);
  const int32_t conference = I(s.conference, t);
  const int32_t n = s.league_size ? s.league_size() : 0;
  int32_t rank = 1;
  for (int32_t i = 0; i < n; ++i) {
    const void* o = s.team_by_slot ? s.team_by_slot(i) : nullptr;
    if (o && o != t && I(s.conference, o) == conference && Wins(o, kSeason) - Losses(o, kSeason) > own) ++rank;
  }
  return rank;
}

// Earlier games before the first one the team lost (unbeaten) or won.
int32_t Run(const void* t, bool unbeaten) {
  const int32_t mode = s.league_mode ? s.league_mode() : 0;
  if (mode == 1 || mode == 3) {
    // In these modes one signed streak serves both questions: -4 is a winless run of 4 and an
    // unbeaten run of 0.
    const int32_t streak = I(s.streak, t);
    return unbeaten ? (streak > 0 ? streak : 0) : (streak < 0 ? -streak : 0);
  }
  const uintptr_t current = Current();
  CROWD_INTEREST_GAME now{};
  if (!Game(current, &now)) return 0;
  int32_t count = 0;
  // The walk starts before the current game, which therefore never counts towards the run.
  for (uintptr_t g = Previous(current, t); g; g = Previous(g, t)) {
    CROWD_INTEREST_GAME e{};
    if (!Game(g, &e)) break;
    // Keeps the run within comparable games: from a kind 3 game only kind 3 games count, and from
    // kind 0 or 2 a kind 1 game ends the walk.
    if (now.kind == 3 && e.kind != 3) break;
    if ((now.kind == 0 || now.kind == 2) && e.kind == 1) break;
    if ((unbeaten ? e.loser : e.winner) == t) break;
    ++count;
  }
  return count;
}

// Looks back only through an unbroken stretch of kind 0 and 2 games; any other kind ends the
// search. With no earlier game the answer is 1.
int32_t NeverFirstTeam(const void* t) {
  for (uintptr_t g = Previous(Current(), t); g; g = Previous(g, t)) {
    CROWD_INTEREST_GAME e{};
    if (!Game(g, &e) || (e.kind != 0 && e.kind != 2)) break;
    if (e.first_team == t) return 0;
  }
  return 1;
}

// The date of the team's most recent earlier game as first team.
bool LastHomeDate(const void* t, int32_t* date) {
  // Unlike NeverFirstTeam, this walk crosses games of every kind. When it finds none, the date is
  // left untouched and Moves applies no date limit.
  for (uintptr_t g = Previous(Current(), t); g; g = Previous(g, t)) {
    CROWD_INTEREST_GAME e{};
    if (!Game(g, &e)) break;
    if (e.first_team == t) {
      *date = e.date;
      return true;
    }
  }
  return false;
}

// Over kind-1 transactions newer than the team's last home game: pairs
// joining the team (joined) or players leaving it who are on its roster.
int32_t Moves(const void* t, float a, float b, bool joined) {
  int32_t since = 0;
  const bool limited = LastHomeDate(t, &since);
  const int32_t n = s.transaction_count ? s.transaction_count() : 0;
  auto in_range = [&](const void* p) {
    // A missing player or rating becomes -1, which falls below any range starting at zero or more.
    // The range includes a but not b.
    const float f = p && s.overall_fraction ? s.overall_fraction(p) : -1.0f;
    return f >= a && f < b;
  };
  int32_t count = 0;
  for (int32_t r = 0; r < n; ++r) {
    CROWD_INTEREST_TRANSACTION x{};
    if (!s.transaction || !s.transaction(r, &x)) break;
    // Stopping here instead of skipping relies on transactions being listed newest first. One
    // dated the same day as the last home game is already too old.
    if (limited && x.date <= since) break;
    if (x.kind != 1 || !x.items) continue;
    // Each group is nine items: a team, then up to four player and team pairs. The group at 9 has
    // its players at 10, 12, 14 and 16, and each one's team right after.
    for (int32_t start : {0, 9, 18}) {
      if (start >= x.item_count || !x.items[start].is_team) continue;
      const bool own_group = x.items[start].team == t;
      // Arrivals are sought in other teams' groups, departures in the team's own.
      if (own_group == joined) continue;
      for (int32_t i = 0; i < 4; ++i) {
        const int32_t pi = start + 2 * i + 1, ti = start + 2 * i + 2;
        if (pi >= x.item_count) break;
        const CROWD_INTEREST_ITEM& p = x.items[pi];
        if (joined) {
          if (ti >= x.item_count) break;
          if (x.items[ti].team == t && in_range(p.player)) ++count;
        } else if (in_range(p.player)) {
          // Players are matched by unique id rather than by pointer, and the break counts each one
          // once.
          const int32_t id = p.player && s.unique_id ? s.unique_id(p.player) : -1;
          const int32_t m = I(s.player_count, t);
          for (int32_t k = 0; k < m; ++k) {
            const void* q = s.player ? s.player(t, k) : nullptr;
            if (q && s.unique_id && s.unique_id(q) == id) {
              ++count;
              break;
            }
          }
        }
      }
    }
  }
  return count;
}

int32_t Key(const void* t) { return Wins(t, kSeason) + I(s.rating_word, t); }

int32_t OutOfTopEight(const void* t) {
  std::vector<const void*> list;
  if (!Reserve(t)) {
    const int32_t n = s.league_size ? s.league_size() : 0;
    for (int32_t i = 0; i < n; ++i) {
      const void* o = s.team_by_slot ? s.team_by_slot(i) : nullptr;
      if (o && I(s.conference, o) == I(s.conference, t)) list.push_back(o);
    }
  } else {
    for (int32_t i = 0; i < 16; ++i)
      if (const void* o = s.playoff_seed_team ? s.playoff_seed_team(i) : nullptr) list.push_back(o);
  }
  // The stable sort leaves teams with equal keys in slot or seed order. Key calls the services
  // again on every comparison, so their answers must not change during the sort.
  std::stable_sort(list.begin(), list.end(), [](const void* x, const void* y) { return Key(x) > Key(y); });
  // Without eight teams there is no eighth place to fall below.
  if (list.size() < 8) return 0;
  const int32_t w8 = Wins(list[7], kSeason);
  const int32_t key = Key(t);
  if (!Reserve(t)) {
    const auto at = std::find(list.begin(), list.end(), t);
    return at != list.end() && at - list.begin() >= 8 && key < w8 ? 1 : 0;
  }
  if (key >= w8) return 0;
  int32_t first = 0;
  // The list is sorted, so the first match is the division's team with the highest key. If the
  // division has no team among the seeds, first stays 0.
  for (const void* o : list)
    if (Division(o) == Division(t)) {
      first = Wins(o, kSeason);
      break;
    }
  return key < first ? 1 : 0;
}

// No games gives 0, the same as losing them all, so callers must look at the games count to tell
// the two apart.
float Percentage(const void* t, int32_t scope, int32_t* games) {
  const int32_t w = Wins(t, scope), l = Losses(t, scope);
  *games = w + l;
  return *games > 0 ? static_cast<float>(w) / static_cast<float>(*games) : 0.0f;
}

// Row order is priority: the first row with a nonzero count decides and later rows are not
// evaluated. The count scales the weight, so three players meeting a 0.2 star row give 0.6.
float FirstMet(const CROWD_CONDITION_ROW* rows, int32_t n, const void* t) {
  for (int32_t i = 0; i < n; ++i) {
    const int32_t c = Arena_CountCrowdCondition(rows[i], t);
    if (c) return rows[i].weight * static_cast<float>(c);
  }
  return 0.0f;
}

}  // namespace crowd_interest_local
namespace CIL = crowd_interest_local;

#define KZ_ROW(a, b, w, c) {a, b, w, CROWD_CONDITION_##c}
// Read through FirstMet, so the rank thresholds must stay in rising order. If no earlier row is
// met, rank 8 fails the rows up to 6 and stops at 10 for -0.04; with the 15 row's neighbours
// reordered, a looser threshold would hide a tighter one.
const CROWD_CONDITION_ROW Arena_CrowdTableA[19] = {
    KZ_ROW(15, 0, 1.0f, TEAM_ID),           KZ_ROW(5, 0, 1.0f, TEAM_ID),
    KZ_ROW(10, 0, 1.0f, TEAM_ID),           KZ_ROW(25, 0, 0.25f, STAR_COUNT),
    KZ_ROW(0.95f, 0, 0.2f, STAR_COUNT),     KZ_ROW(0.9f, 0, 0.15f, CONFERENCE_RANK),
    KZ_ROW(1.0f, 0, 0.15f, STAR_COUNT),     KZ_ROW(0.85f, 0, 0.1f, CONFERENCE_RANK),
    KZ_ROW(2, 0, 0.05f, CONFERENCE_RANK),   KZ_ROW(3, 0, 0.05f, CONFERENCE_RANK),
    KZ_ROW(4, 0, 0.05f, CONFERENCE_RANK),   KZ_ROW(5, 0, 0.05f, CONFERENCE_RANK),
    KZ_ROW(6, 0, -0.03f, CONFERENCE_RANK),  KZ_ROW(10, 0, -0.04f, CONFERENCE_RANK),
    KZ_ROW(11, 0, -0.05f, CONFERENCE_RANK), KZ_ROW(12, 0, -0.06f, CONFERENCE_RANK),
    KZ_ROW(13, 0, -0.07f, CONFERENCE_RANK), KZ_ROW(14, 0, -0.08f, CONFERENCE_RANK),
    KZ_ROW(15, 0, 0.25f, PLAYERS_JOINED),
};
// All rows of this table are summed, so their order does not matter and several can apply at once.
const CROWD_CONDITION_ROW Arena_CrowdTableB[8] = {
    KZ_ROW(0.9f, 1.01f, 0.15f, NEVER_FIRST_TEAM),       KZ_ROW(0, 0, 0.15f, PLAYERS_JOINED),
    KZ_ROW(0.8f, 0.9f, 0.07f, UNBEATEN_RUN),            KZ_ROW(5, 0, -0.07f, WINLESS_RUN),
    KZ_ROW(5, 0, -0.08f, TRADED_ROSTER_PLAYERS),        KZ_ROW(0.9f, 1.01f, -0.05f, TRADED_ROSTER_PLAYERS),
    KZ_ROW(0.8f, 0.9f, -0.1f, OUT_OF_TOP_EIGHT),        KZ_ROW(0, 0, 0.25f, WINNING_RECORD),
};
// Read through FirstMet like table A, so order matters here too. The USER_TEAM row's thresholds
// are ignored.
const CROWD_CONDITION_ROW Arena_CrowdTableC[16] = {
    KZ_ROW(0.65f, 10, 0.25f, STAR_COUNT),   KZ_ROW(0.95f, 0, 0.2f, STAR_COUNT),
    KZ_ROW(0.9f, 0, 0.15f, CONFERENCE_RANK), KZ_ROW(1.0f, 0, 0.15f, STAR_COUNT),
    KZ_ROW(0.85f, 0, 0.1f, USER_TEAM),      KZ_ROW(0, 0, 0.1f, CONFERENCE_RANK),
    KZ_ROW(2, 0, 0.05f, CONFERENCE_RANK),   KZ_ROW(3, 0, 0.05f, CONFERENCE_RANK),
    KZ_ROW(4, 0, 0.05f, CONFERENCE_RANK),   KZ_ROW(5, 0, 0.05f, CONFERENCE_RANK),
    KZ_ROW(6, 0, -0.03f, CONFERENCE_RANK),  KZ_ROW(10, 0, -0.04f, CONFERENCE_RANK),
    KZ_ROW(11, 0, -0.05f, CONFERENCE_RANK), KZ_ROW(12, 0, -0.06f, CONFERENCE_RANK),
    KZ_ROW(13, 0, -0.07f, CONFERENCE_RANK), KZ_ROW(14, 0, -0.08f, CONFERENCE_RANK),
};
#undef KZ_ROW

// The table is copied, so the caller's struct may go away afterwards, but the functions it points
// to must stay callable. Null resets the table.
void Arena_SetCrowdInterestServices(const CROWD_INTEREST_SERVICES* services) {
  CIL::s = services ? *services : CROWD_INTEREST_SERVICES{};
}

int32_t Arena_CountCrowdCondition(const CROWD_CONDITION_ROW& row, const void* t) {
  if (!t) return 0;
  const auto c = row.condition;
  // Division 6 and 7 teams can meet only the two conditions named here; every other row counts 0
  // for them.
  if (c != CROWD_CONDITION_OUT_OF_TOP_EIGHT && c != CROWD_CONDITION_USER_TEAM && CIL::Reserve(t)) return 0;
  switch (c) {
    case CROWD_CONDITION_TEAM_ID:
      return static_cast<float>(CIL::I(CIL::s.team_id, t)) == row.a ? 1 : 0;
    case CROWD_CONDITION_STAR_COUNT:
      return CIL::StarCount(t, row.a);
    case CROWD_CONDITION_CONFERENCE_RANK:
      return static_cast<float>(CIL::ConferenceRank(t)) <= row.a ? 1 : 0;
    case CROWD_CONDITION_UNBEATEN_RUN:
    case CROWD_CONDITION_WINLESS_RUN: {
      const int32_t run = CIL::Run(t, c == CROWD_CONDITION_UNBEATEN_RUN);
      // Returns the length of the run, not 1, so the weight grows with it: a winless run of 6 on a
      // -0.07 row adds -0.42.
      return static_cast<float>(run) >= row.a ? run : 0;
    }
    case CROWD_CONDITION_NEVER_FIRST_TEAM:
      return CIL::NeverFirstTeam(t);
    case CROWD_CONDITION_PLAYERS_JOINED:
      return CIL::Moves(t, row.a, row.b, true);
    case CROWD_CONDITION_TRADED_ROSTER_PLAYERS:
      return CIL::Moves(t, row.a, row.b, false);
    case CROWD_CONDITION_OUT_OF_TOP_EIGHT:
      return CIL::OutOfTopEight(t);
    case CROWD_CONDITION_WINNING_RECORD: {
      int32_t games = 0;
      const float pct = CIL::Percentage(t, CIL::kSeason, &games);
      // Needs at least one game besides the row's own minimum, since a threshold of 0 would
      // otherwise accept an unplayed season.
      return games > 0 && pct >= row.a && static_cast<float>(games) >= row.b ? 1 : 0;
    }
    case CROWD_CONDITION_USER_TEAM:
      return CIL::s.user_team && CIL::s.user_team() == t ? 1 : 0;
  }
  return 0;
}

// Writes all four floats. The opponent matters only for the floors, and only outside modes 0 and
// 4.
void Arena_ComputeCrowdLevel(float out[4], const void* team, const void* opponent, const void*) {
  const int32_t mode = CIL::s.league_mode ? CIL::s.league_mode() : 0;
  const float interest = CIL::F(CIL::s.interest, team), hype = CIL::F(CIL::s.hype, team);
  float f, g;
  if (mode == 0 || mode == 4) {
    // The row count is written out by hand here and for table C, so it must change with the table.
    const float sum = CIL::FirstMet(Arena_CrowdTableA, 19, team);
    f = std::fmin(std::fmax(sum + interest, 0.65f), 1.0f);
    // A bonus counts half towards hype but a penalty counts in full. With sum 0.2, interest 0.6
    // and hype 0.5, f is 0.8 and g is 0.6.
    g = std::fmax((sum > 0.0f ? sum / 2.0f : sum) + hype, 0.5f);
  } else {
    float b = 0.0f;
    for (const CROWD_CONDITION_ROW& row : Arena_CrowdTableB)
      b += row.weight * static_cast<float>(Arena_CountCrowdCondition(row, team));
    const float c = CIL::FirstMet(Arena_CrowdTableC, 16, team);
    // The lower floors apply only when both teams are in division 6 or 7.
    const bool reserves = CIL::Reserve(team) && CIL::Reserve(opponent);
    const float floor1 = reserves ? 0.325f : 0.65f, floor2 = reserves ? 0.25f : 0.5f;
    f = std::fmin(std::fmax(b + interest + c, floor1), 1.0f);
    const float bc = b + c;
    g = std::fmax((bc > 0.0f ? bc / 2.0f : bc) + hype, floor2);
  }
  // g has no upper clamp of its own; taking the smaller value keeps out[0] at or below out[1], and
  // so at most 1.
  out[0] = std::fmin(f, g);
  out[1] = f;
  out[2] = 0.75f;
  out[3] = 0.25f;
}

float Arena_GetInterestStep(float pct) {
  for (const CIL::STEP& st : CIL::kSteps)
    if (pct < st.limit) return st.delta;
  // Reached only when no limit compares greater, as with a NaN.
  return CIL::kSteps[5].delta;
}

float Arena_GetHypeCurve(float interest) { return CIL::Curve(CIL::kHypeCurve, interest); }

void Arena_UpdateTeamHype(const void* team) {
  if (!team) return;
  int32_t games = 0;
  const float pct = CIL::Percentage(team, CIL::kSeason, &games);
  // Six games are needed before a record moves anything, so early results cause no swings.
  if (games <= 5) return;
  const float interest = std::fmin(std::fmax(CIL::F(CIL::s.interest, team) + Arena_GetInterestStep(pct), 0.001f), 1.0f);
  // The curve never gives less than 0.5, so low interest has to cap it: interest 0.4 gives hype
  // 0.4, while 0.75 gives about 0.65.
  const float hype = std::fmin(std::fmax(Arena_GetHypeCurve(interest), 0.0f), interest);
  if (CIL::s.write_interest_hype) CIL::s.write_interest_hype(team, interest, hype);
}

void Arena_UpdateMatchHype(const void* team, const void* opponent) {
  const int32_t mode = CIL::s.league_mode ? CIL::s.league_mode() : 0;
  if (mode != 1 && mode != 3) return;
  Arena_UpdateTeamHype(team);
  Arena_UpdateTeamHype(opponent);
}

void Arena_GetTeamHype(const void* team, float* out_curve, float* out_sum) {
  int32_t games = 0;
  const float pct = CIL::Percentage(team, CIL::kAllScope, &games);
  // With no games the percentage is 0, which would otherwise cost the team -0.02. Nothing is
  // written back here, and the sum is not clamped.
  const float delta = games != 0 ? Arena_GetInterestStep(pct) : 0.0f;
  const float sum = delta + CIL::F(CIL::s.interest, team);
  if (out_curve) *out_curve = Arena_GetHypeCurve(sum);
  if (out_sum) *out_sum = sum;
}

float Arena_GetCrowdEnergy(const float* r, int32_t kind, float game_time, float time_left, int32_t score,
                           int32_t score2) {
  if (!r) return 1.0f;
  // Share of the game played, held to 0..1: 720 with 180 left gives 0.75. A zero game time gives 0
  // instead of a division by zero.
  const float e = game_time != 0.0f ? std::fmin(std::fmax((game_time - time_left) / game_time, 0.0f), 1.0f) : 0.0f;
  switch (kind) {
    case 0: return r[0];
    case 1: {
      // Moves from r[0] to r[1] as the game goes on, arriving when three quarters are played. With
      // r of 0.4 and 0.8 and e at 0.1875, the curve gives 0.2 and the result is 0.48.
      const float v = r[0] + (r[1] - r[0]) * CIL::Curve(CIL::kEnergy1, e);
      return std::fmin(std::fmax(v, std::fmin(r[0], r[1])), std::fmax(r[0], r[1]));
    }
    case 2: return r[1];
    case 3: return CIL::Curve(CIL::kEnergy3, e) * r[1];
    default: break;
  }
  // Kinds other than 0 to 3 depend on the margin, whichever side leads. A 17 point margin gives
  // 0.86 of r[1], and with 30 left the 0.8 cut makes that 0.688.
  const int32_t margin = score > score2 ? score - score2 : score2 - score;
  float v = CIL::Curve(CIL::kEnergy4, static_cast<float>(margin)) * r[1];
  // The shortest time is tested first so that the strongest cut wins; in the reverse order a
  // margin of 12 with 10 left would take 0.85 instead of 0.75.
  if (time_left < 15.0f && margin > 6)
    v *= 0.75f;
  else if (time_left < 60.0f && margin > 9)
    v *= 0.8f;
  else if (time_left < 120.0f && margin > 9)
    v *= 0.85f;
  return v;
}

// Refers to the live table, so a later Arena_SetCrowdInterestServices call shows through it.
const CROWD_INTEREST_SERVICES& Arena_GetCrowdInterestServices() { return CIL::s; }
