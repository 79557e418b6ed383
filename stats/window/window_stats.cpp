#include "stats/window/window_stats.h"

#include <cstring>
#include <initializer_list>

#include "engine/memory/window.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "stats/ranking/stat_ranking.h"

namespace window_stats_local {

STATS_HISTORY_SERVICES history = {};
SCHEDULE* second_schedule = nullptr;

const DIRECTOR_EVENT* Newer(const DIRECTOR_EVENT* n) { return n && history.newer ? history.newer(n) : nullptr; }
int32_t Id(const DIRECTOR_EVENT* n) { return n && history.id ? history.id(n) : 0; }
float Stamp(const DIRECTOR_EVENT* n) { return n && history.stamp ? history.stamp(n) : 0.0f; }
const uint8_t* Part(const DIRECTOR_EVENT* n, int32_t i) {
  return n && history.part ? static_cast<const uint8_t*>(history.part(n, i)) : nullptr;
}
float Now() { return history.event_clock ? history.event_clock() : 0.0f; }
const DIRECTOR_EVENT* After(const DIRECTOR_EVENT* n, int32_t id, int32_t stop) {
  return n && history.find_after_until ? history.find_after_until(n, id, stop) : nullptr;
}
const DIRECTOR_EVENT* Before(const DIRECTOR_EVENT* n, int32_t id, int32_t stop) {
  return n && history.find_older_until ? history.find_older_until(n, id, stop) : nullptr;
}

uint32_t Word(const uint8_t* p, int32_t i) {
  uint32_t w;
  std::memcpy(&w, p + 4 * i, 4);
  return w;
}
float FloatWord(const uint8_t* p, int32_t i) {
  float f;
  std::memcpy(&f, p + 4 * i, 4);
  return f;
}
const PLAYERDATA* Ref(const uint8_t* p, int32_t i) {
  return p ? static_cast<const PLAYERDATA*>(Window_FromOffset(Word(p, i))) : nullptr;
}

TEAMDATA* Side(int32_t away) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  const auto get = away ? s.get_away_game_team : s.get_home_game_team;
  return get ? get() : nullptr;
}
// The in-match copy whose side the player's side bits name.
TEAMDATA* SideOf(const PLAYERDATA* player) { return player ? Side((player->word116 >> 10) & 3u) : nullptr; }
TEAMDATA* OtherSide(const TEAMDATA* team) { return team == Side(0) ? Side(1) : Side(0); }

// A payload's actor is read only when a match team copy lists him: the
// words are offsets, and one naming no match record is no actor.
bool IsMatchRecord(const PLAYERDATA* actor) {
  for (int32_t away = 0; away < 2; ++away) {
    const TEAMDATA* t = Side(away);
    for (int32_t i = 0; t && i < t->player_count && i < 20; ++i)
      if (t->players[i].get() == actor) return true;
  }
  return false;
}

bool Matches(const PLAYERDATA* actor, const PLAYERDATA* player, const TEAMDATA* team) {
  if (!actor) return false;
  return team ? IsMatchRecord(actor) && SideOf(actor) == team : actor == player;
}

// The nodes first..last inclusive, newer-ward; empty when first is null or
// is last's newer neighbour.
template <typename F>
void Scan(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, F&& visit) {
  if (!first || !last) return;
  const DIRECTOR_EVENT* stop = Newer(last);
  for (const DIRECTOR_EVENT* n = first; n && n != stop; n = Newer(n)) n = visit(n);
}

float Ratio(float a, float b) { return b == 0.0f ? 0.0f : a / b * 100.0f; }

// Shot-outcome part 0: word 0 shooter, words 1..4 spot and direction,
// byte 20 made, byte 22 kind, byte 24 points, word 7 situation bits.
bool Made(const uint8_t* outcome) { return outcome && outcome[20] != 0; }
int32_t Points(const uint8_t* outcome) { return outcome ? static_cast<int8_t>(outcome[24]) : 0; }

float ShotPoints(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  const float ft = Stats_CountShots(f, l, p, t, Rules_GetFreeThrowValue(), 1, 0);
  const float two = Stats_CountShots(f, l, p, t, Rules_GetTwoPointValue(), 1, 0);
  const float three = Stats_CountShots(f, l, p, t, Rules_GetThreePointValue(), 1, 0);
  return ft * static_cast<float>(Rules_GetFreeThrowValue()) + two * static_cast<float>(Rules_GetTwoPointValue()) +
         three * static_cast<float>(Rules_GetThreePointValue());
}

// The points bytes of the subject's made shot outcomes that pass the test.
template <typename F>
float MadePointsWhere(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l,
                      F&& test) {
  if (!p && !t) return 0.0f;
  float sum = 0.0f;
  Scan(f, l, [&](const DIRECTOR_EVENT* n) {
    const uint8_t* o = Id(n) == STATS_EVENT_SHOT_OUTCOME ? Part(n, 0) : nullptr;
    if (o && Made(o) && Matches(Ref(o, 0), p, t) && test(n, o)) sum += static_cast<float>(Points(o));
    return n;
  });
  return sum;
}

bool PossessionHolds(const DIRECTOR_EVENT* n, int32_t id) {
  if (!history.possession_of || !history.last_of_possession) return false;
  return history.last_of_possession(id, history.possession_of(n)) != nullptr;
}

float InLanePoints(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return MadePointsWhere(p, t, f, l, [](const DIRECTOR_EVENT*, const uint8_t* o) {
    if (Points(o) != 2) return false;
    const float d = FloatWord(o, 4);
    const float spot[4] = {-d * FloatWord(o, 1), FloatWord(o, 2), d * FloatWord(o, 3), 0.0f};
    return Rules_IsPointInBounds(spot, 0.0f) &&
           (Rules_IsPointInLaneFor(spot, -1.0f, 0.0f) || Rules_IsPointInLaneFor(spot, 1.0f, 0.0f));
  });
}

template <int32_t V, int32_t MADE>
float Shots(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  const int32_t value = V == 1 ? Rules_GetFreeThrowValue() : V == 2 ? Rules_GetTwoPointValue() : Rules_GetThreePointValue();
  return Stats_CountShots(f, l, p, t, value, MADE, 0);
}
template <int32_t MADE>
float FieldGoals(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return Shots<2, MADE>(p, t, f, l) + Shots<3, MADE>(p, t, f, l);
}
template <Stats_WindowStat MADE, Stats_WindowStat ALL>
float Percent(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return Ratio(MADE(p, t, f, l), ALL(p, t, f, l));
}
template <float (*S)(const DIRECTOR_EVENT*, const DIRECTOR_EVENT*, const PLAYERDATA*, const TEAMDATA*, int32_t),
          int32_t ARG>
float With(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return S(f, l, p, t, ARG);
}
template <int32_t KIND>
float Fouls(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return Stats_CountFoulsOfKind(f, l, p, t, KIND);
}

float SecondChance(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return MadePointsWhere(p, t, f, l,
                         [](const DIRECTOR_EVENT* n, const uint8_t*) { return PossessionHolds(n, STATS_EVENT_OFFENSE_REBOUND); });
}
float AssistedPoints(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return MadePointsWhere(p, t, f, l,
                         [](const DIRECTOR_EVENT* n, const uint8_t*) { return PossessionHolds(n, STATS_EVENT_ASSIST); });
}
float FastBreakPoints(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return MadePointsWhere(p, t, f, l, [](const DIRECTOR_EVENT* n, const uint8_t*) {
    return Before(n, STATS_EVENT_FAST_BREAK, STATS_EVENT_PLAY_START) != nullptr;
  });
}
float Rebounds(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return Stats_CountRebounds(f, l, p, t, 1) + Stats_CountRebounds(f, l, p, t, 0);
}
float PossessionTime(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  int32_t count = 0;
  return Stats_SumPossessionTime(f, l, p, t, &count);
}
float AveragePossession(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  int32_t count = 0;
  const float sum = Stats_SumPossessionTime(f, l, p, t, &count);
  return count ? sum / static_cast<float>(count) : 0.0f;
}
float ShareOfSidePoints(const PLAYERDATA* p, const TEAMDATA*, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  if (!p) return 0.0f;
  const float side = ShotPoints(nullptr, SideOf(p), f, l);
  return side == 0.0f ? 0.0f : ShotPoints(p, nullptr, f, l) / side;
}
float AllowedShare(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  if (!p && !t) return 0.0f;
  const float opponents = ShotPoints(nullptr, OtherSide(t ? t : SideOf(p)), f, l);
  return opponents == 0.0f ? 0.0f : Stats_SumPointsAgainstDefender(f, l, p, t) / opponents;
}
float SituationMakes(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return Stats_CountShots(f, l, p, t, Rules_GetTwoPointValue(), 1, 1) +
         Stats_CountShots(f, l, p, t, Rules_GetThreePointValue(), 1, 1);
}
float AllFouls(const PLAYERDATA* p, const TEAMDATA* t, const DIRECTOR_EVENT* f, const DIRECTOR_EVENT* l) {
  return Stats_CountActionEvents(f, l, p, t, STATS_EVENT_FOUL);
}

using W = Stats_WindowStat;
constexpr W kTwoPercent = Percent<Shots<2, 1>, Shots<2, 0>>;
constexpr W kHandlers[STATS_WINDOW_STAT_COUNT] = {
    Shots<1, 0>, Shots<1, 1>, Percent<Shots<1, 1>, Shots<1, 0>>,
    Shots<2, 0>, Shots<2, 1>, kTwoPercent,
    Shots<3, 0>, Shots<3, 1>, kTwoPercent,  // 8 is 5's handler
    FieldGoals<0>, FieldGoals<1>, Percent<FieldGoals<1>, FieldGoals<0>>,
    With<Stats_CountKind3Shots, 0>, With<Stats_CountKind3Shots, 1>,
    Percent<With<Stats_CountKind3Shots, 1>, With<Stats_CountKind3Shots, 0>>,
    With<Stats_CountMarkedShots, 0>, With<Stats_CountMarkedShots, 1>,
    Percent<With<Stats_CountMarkedShots, 1>, With<Stats_CountMarkedShots, 0>>,
    With<Stats_CountQualifiedShots, 0>, With<Stats_CountQualifiedShots, 1>,
    Percent<With<Stats_CountQualifiedShots, 1>, With<Stats_CountQualifiedShots, 0>>,
    ShotPoints, InLanePoints, SecondChance, AssistedPoints,
    Rebounds, With<Stats_CountRebounds, 1>, With<Stats_CountRebounds, 0>,
    With<Stats_CountActionEvents, STATS_EVENT_TURNOVER>, With<Stats_CountActionEvents, STATS_EVENT_BLOCK>,
    With<Stats_CountActionEvents, STATS_EVENT_STEAL>,
    PossessionTime, AveragePossession, ShareOfSidePoints, AllowedShare, FastBreakPoints, SituationMakes, AllFouls,
    Fouls<0>, Fouls<1>, Fouls<2>, Fouls<3>, Fouls<4>, Fouls<5>, Fouls<6>, Fouls<7>,
    Fouls<8>, Fouls<9>, Fouls<10>, Fouls<11>, Fouls<12>, Fouls<13>, Fouls<14>, Fouls<15>,
    Fouls<17>, Fouls<18>, Fouls<19>, Fouls<20>, Fouls<21>, Fouls<22>,
    Fouls<25>, Fouls<26>, Fouls<24>, Fouls<23>,
};

constexpr STAT_WINDOW_PRESET kPresets[STATS_WINDOW_PRESET_COUNT] = {
    {0, 1, 1, 0},    {1, 1, 1, 0},    {2, 1, 1, 0},    {3, 1, 1, 0},    {5, 1, 1, 0},    {10, 1, 1, 0},
    {1, 0, 1, 0},    {2, 0, 1, 0},    {3, 0, 1, 0},    {5, 0, 1, 0},    {10, 0, 1, 0},
    {10, 1, 0, 0},   {30, 1, 0, 0},   {60, 1, 0, 0},   {120, 1, 0, 0},  {180, 1, 0, 0},  {300, 1, 0, 0},
    {600, 1, 0, 0},  {10, 0, 0, 0},   {30, 0, 0, 0},   {60, 0, 0, 0},   {120, 0, 0, 0},  {180, 0, 0, 0},
    {300, 0, 0, 0},  {600, 0, 0, 0},
    {0, 1, 0, 1},    {1, 1, 0, 1},    {2, 1, 0, 1},    {3, 1, 0, 1},    {4, 1, 0, 1},    {5, 1, 0, 1},
    {6, 1, 0, 1},
};

bool StatInRange(int32_t s) { return static_cast<uint32_t>(s) < static_cast<uint32_t>(STATS_WINDOW_STAT_COUNT); }

// The play's first node is its start; it ends at the first possession
// opener before the next play start, else at the newest node.
const DIRECTOR_EVENT* PlayEnd(const DIRECTOR_EVENT* start) {
  const DIRECTOR_EVENT* end = After(start, STATS_EVENT_POSSESSION_INFO, STATS_EVENT_PLAY_START);
  return end ? end : (history.newest ? history.newest() : nullptr);
}
bool Qualifies(const DIRECTOR_EVENT* start, const TEAMDATA* team, int32_t scoring_only) {
  const uint8_t* p = Part(start, 0);
  if (!p || static_cast<const void*>(Ref(p, 0)) != static_cast<const void*>(team)) return false;
  if (!scoring_only) return true;
  const DIRECTOR_EVENT* outcome = After(start, STATS_EVENT_SHOT_OUTCOME, STATS_EVENT_PLAY_START);
  return outcome && Made(Part(outcome, 0));
}

float PlayWalk(const PLAYERDATA* player, const TEAMDATA* team, Stats_WindowStat handler, int32_t count,
               int32_t scoring_only, int32_t most_recent) {
  const DIRECTOR_EVENT* nth = Stats_FindNthRecentPlay(team, count, scoring_only);
  const DIRECTOR_EVENT* start = nth;
  const DIRECTOR_EVENT* stop = history.newest ? history.newest() : nullptr;
  if (!most_recent) {
    start = After(history.oldest ? history.oldest() : nullptr, STATS_EVENT_PLAY_START, 0);
    stop = nth;
  }
  float sum = 0.0f;
  const DIRECTOR_EVENT* n = start;
  for (; n && count > 0 && n != stop; n = After(n, STATS_EVENT_PLAY_START, 0)) {
    if (!Qualifies(n, team, scoring_only)) continue;
    sum += handler(player, player ? nullptr : team, n, PlayEnd(n));
    --count;
  }
  return sum;
}

}  // namespace window_stats_local

namespace WSL = window_stats_local;

void Stats_SetHistoryServices(const STATS_HISTORY_SERVICES* services) {
  WSL::history = services ? *services : STATS_HISTORY_SERVICES{};
}

const STATS_HISTORY_SERVICES& Stats_GetHistoryServices() { return WSL::history; }

Stats_WindowStat Stats_GetWindowStatHandler(int32_t window_stat) {
  return WSL::StatInRange(window_stat) ? WSL::kHandlers[window_stat] : nullptr;
}

float Stats_CountShots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                       const TEAMDATA* team, int32_t value, int32_t made_only, int32_t situation) {
  if (!player && !team) return 0.0f;
  float count = 0.0f;
  const bool free_throws = value == Rules_GetFreeThrowValue();
  const int32_t stop_id = WSL::Id(last);
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    const int32_t id = WSL::Id(n);
    if (id == STATS_EVENT_SHOT_OUTCOME) {
      const uint8_t* o = WSL::Part(n, 0);
      if (!o || !WSL::Matches(WSL::Ref(o, 0), player, team) || WSL::Points(o) != value) return n;
      if (made_only && !WSL::Made(o)) return n;
      if (situation && !(WSL::Word(o, 7) & 1u)) return n;
      count += 1.0f;
      return n;
    }
    const uint8_t* s = id == STATS_EVENT_SHOT_INITIATED && free_throws ? WSL::Part(n, 1) : nullptr;
    if (!s || !WSL::Matches(WSL::Ref(s, 0), player, team) || WSL::Word(s, 1) != 7) return n;
    const DIRECTOR_EVENT* at = n;
    for (const int32_t ft : {STATS_EVENT_FT1, STATS_EVENT_FT2, STATS_EVENT_FT3}) {
      const DIRECTOR_EVENT* found = WSL::After(n, ft, stop_id);
      if (!found) continue;
      const uint8_t* p = WSL::Part(found, 0);
      if (!made_only || (p && WSL::Word(p, 1) != 0)) count += 1.0f;
      at = found;
    }
    return at;
  });
  return count;
}

float Stats_CountKind3Shots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                            const TEAMDATA* team, int32_t made_only) {
  if (!player && !team) return 0.0f;
  float count = 0.0f;
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    const uint8_t* o = WSL::Id(n) == STATS_EVENT_SHOT_OUTCOME ? WSL::Part(n, 0) : nullptr;
    if (o && WSL::Matches(WSL::Ref(o, 0), player, team) && o[22] == 3 && (!made_only || WSL::Made(o))) count += 1.0f;
    return n;
  });
  return count;
}

float Stats_SumPointsAgainstDefender(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last,
                                     const PLAYERDATA* player, const TEAMDATA* team) {
  if (!player && !team) return 0.0f;
  float sum = 0.0f;
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    const uint8_t* s = WSL::Id(n) == STATS_EVENT_SHOOT ? WSL::Part(n, 1) : nullptr;
    if (!s || !WSL::Matches(WSL::Ref(s, 1), player, team)) return n;
    const DIRECTOR_EVENT* outcome = WSL::After(n, STATS_EVENT_SHOT_OUTCOME, STATS_EVENT_PLAY_END);
    const uint8_t* o = WSL::Part(outcome, 0);
    if (o && WSL::Made(o)) sum += static_cast<float>(WSL::Points(o));
    return n;
  });
  return sum;
}

float Stats_CountRebounds(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                          const TEAMDATA* team, int32_t offensive) {
  if (!player && !team) return 0.0f;
  float count = 0.0f;
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    const uint8_t* r = WSL::Id(n) == STATS_EVENT_REBOUND ? WSL::Part(n, 0) : nullptr;
    if (r && WSL::Matches(WSL::Ref(r, 0), player, team) && (r[4] != 0 ? 1 : 0) == offensive) count += 1.0f;
    return n;
  });
  return count;
}

float Stats_CountMarkedShots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                             const TEAMDATA* team, int32_t made_only) {
  if (!player && !team) return 0.0f;
  float count = 0.0f;
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    const uint8_t* s = WSL::Id(n) == STATS_EVENT_SHOOT ? WSL::Part(n, 1) : nullptr;
    if (!s || !WSL::Matches(WSL::Ref(s, 0), player, team) || WSL::Word(s, 6) == 0) return n;
    const DIRECTOR_EVENT* outcome = WSL::After(n, STATS_EVENT_SHOT_OUTCOME, STATS_EVENT_POSSESSION_INFO);
    if (outcome && (!made_only || WSL::Made(WSL::Part(outcome, 0)))) count += 1.0f;
    return n;
  });
  return count;
}

float Stats_CountActionEvents(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                              const TEAMDATA* team, int32_t event_id) {
  if (!player && !team) return 0.0f;
  int32_t part = 0;
  switch (event_id) {
    case STATS_EVENT_BLOCK: case STATS_EVENT_FOUL: case STATS_EVENT_STEAL: part = 0; break;
    case STATS_EVENT_TURNOVER: part = 1; break;
    default: return 0.0f;
  }
  float count = 0.0f;
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    const uint8_t* a = WSL::Id(n) == event_id ? WSL::Part(n, part) : nullptr;
    if (a && WSL::Matches(WSL::Ref(a, 0), player, team)) count += 1.0f;
    return n;
  });
  return count;
}

float Stats_CountFoulsOfKind(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                             const TEAMDATA* team, int32_t kind) {
  if (!player && !team) return 0.0f;
  float count = 0.0f;
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    if (WSL::Id(n) != STATS_EVENT_FOUL) return n;
    const uint8_t* a = WSL::Part(n, 0);
    const uint8_t* k = WSL::Part(n, 1);
    if (a && k && WSL::Matches(WSL::Ref(a, 0), player, team) && static_cast<int32_t>(WSL::Word(k, 5)) == kind)
      count += 1.0f;
    return n;
  });
  return count;
}

float Stats_SumPossessionTime(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                              const TEAMDATA* team, int32_t* out_count) {
  int32_t count = 0;
  float sum = 0.0f;
  const TEAMDATA* side = team ? team : WSL::SideOf(player);
  if (side) {
    // The duration's second word names the team copy that had the ball.
    WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
      const uint8_t* d = WSL::Id(n) == STATS_EVENT_POSSESSION_DURATION ? WSL::Part(n, 0) : nullptr;
      if (d && WSL::Word(d, 1) != 0 && Window_FromOffset(WSL::Word(d, 1)) == side) {
        ++count;
        sum += WSL::FloatWord(d, 0);
      }
      return n;
    });
  }
  if (out_count) *out_count = count;
  return sum;
}

float Stats_CountQualifiedShots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                                const TEAMDATA* team, int32_t made_only) {
  if (!player && !team) return 0.0f;
  float count = 0.0f;
  WSL::Scan(first, last, [&](const DIRECTOR_EVENT* n) {
    const uint8_t* o = WSL::Id(n) == STATS_EVENT_SHOT_OUTCOME ? WSL::Part(n, 0) : nullptr;
    if (!o) return n;
    const uint8_t* s = WSL::Part(WSL::Before(n, STATS_EVENT_SHOOT, STATS_EVENT_PLAY_START), 1);
    if (s && WSL::Matches(WSL::Ref(s, 0), player, team) && WSL::Word(s, 15) != 0 && WSL::Word(s, 5) == 0 &&
        static_cast<int32_t>(WSL::Word(s, 8)) > 12 && (!made_only || WSL::Made(o)))
      count += 1.0f;
    return n;
  });
  return count;
}

float Stats_GetTimeWindowValue(const PLAYERDATA* player, const TEAMDATA* team, int32_t window_stat, float from,
                               float to) {
  if ((!player && !team) || !WSL::StatInRange(window_stat)) return 0.0f;
  if (from < 0.0f) from = 0.0f;
  const float now = WSL::Now();
  if (to > now || to == -1.0f) to = now;
  const DIRECTOR_EVENT* first = nullptr;
  const DIRECTOR_EVENT* last = nullptr;
  float previous = 0.0f;
  for (const DIRECTOR_EVENT* n = WSL::history.oldest ? WSL::history.oldest() : nullptr; n && !(previous > to);
       n = WSL::Newer(n)) {
    const float stamp = WSL::Stamp(n);
    if (!first && stamp >= from) {
      first = n;
      if (to == now) {
        last = WSL::history.newest ? WSL::history.newest() : n;
        break;
      }
    }
    if (stamp <= to) last = n;
    previous = stamp;
  }
  return WSL::kHandlers[window_stat](player, team, first, last);
}

float Stats_GetPlayerTimeWindowValue(const PLAYERDATA* player, int32_t window_stat, float from, float to) {
  return player ? Stats_GetTimeWindowValue(player, nullptr, window_stat, from, to) : 0.0f;
}

float Stats_GetTeamTimeWindowValue(const TEAMDATA* team, int32_t window_stat, float from, float to) {
  return team ? Stats_GetTimeWindowValue(nullptr, team, window_stat, from, to) : 0.0f;
}

float Stats_GetPlayerPlayWindowValue(const PLAYERDATA* player, int32_t window_stat, int32_t count,
                                     int32_t scoring_only, int32_t most_recent) {
  if (!player || !WSL::StatInRange(window_stat)) return 0.0f;
  const TEAMDATA* team = WSL::SideOf(player);
  return team ? WSL::PlayWalk(player, team, WSL::kHandlers[window_stat], count, scoring_only, most_recent) : 0.0f;
}

float Stats_GetTeamPlayWindowValue(const TEAMDATA* team, int32_t window_stat, int32_t count, int32_t scoring_only,
                                   int32_t most_recent) {
  if (!team || !WSL::StatInRange(window_stat)) return 0.0f;
  return WSL::PlayWalk(nullptr, team, WSL::kHandlers[window_stat], count, scoring_only, most_recent);
}

DIRECTOR_EVENT* Stats_FindNthRecentPlay(const TEAMDATA* team, int32_t count, int32_t scoring_only) {
  if (!team || !WSL::history.newest) return nullptr;
  const DIRECTOR_EVENT* result = nullptr;
  for (const DIRECTOR_EVENT* n = WSL::Before(WSL::history.newest(), STATS_EVENT_PLAY_START, 0); n;
       n = WSL::Before(n, STATS_EVENT_PLAY_START, 0)) {
    if (!WSL::Qualifies(n, team, scoring_only)) continue;
    result = n;
    // A count below 1 never stops the walk: the oldest qualifying play.
    if (count > 0 && --count == 0) break;
  }
  return const_cast<DIRECTOR_EVENT*>(result);
}

const STAT_WINDOW_PRESET* Stats_GetWindowPreset(int32_t preset) {
  return static_cast<uint32_t>(preset) < static_cast<uint32_t>(STATS_WINDOW_PRESET_COUNT) ? &WSL::kPresets[preset]
                                                                                          : nullptr;
}

namespace window_stats_local {
template <typename R, typename PLAYS, typename SPAN>
float Preset(const R* record, int32_t window_stat, int32_t preset, PLAYS plays, SPAN span) {
  const STAT_WINDOW_PRESET* row = Stats_GetWindowPreset(preset);
  if (!record || !row || !StatInRange(window_stat)) return 0.0f;
  if (row->by_possessions || row->by_second_unit)
    return plays(record, window_stat, static_cast<int32_t>(row->amount), row->by_second_unit, row->last);
  const float t = Now();
  return row->last ? span(record, window_stat, t - row->amount, t) : span(record, window_stat, 0.0f, t - row->amount);
}
}  // namespace window_stats_local

float Stats_GetPlayerWindowPresetValue(const PLAYERDATA* player, int32_t window_stat, int32_t preset) {
  return WSL::Preset(player, window_stat, preset, Stats_GetPlayerPlayWindowValue, Stats_GetPlayerTimeWindowValue);
}

float Stats_GetTeamWindowPresetValue(const TEAMDATA* team, int32_t window_stat, int32_t preset) {
  return WSL::Preset(team, window_stat, preset, Stats_GetTeamPlayWindowValue, Stats_GetTeamTimeWindowValue);
}

float Stats_GetPlayerWindowStat(const PLAYERDATA* player, int32_t window_stat, int32_t window_kind) {
  return Stats_GetPlayerWindowPresetValue(player, window_stat, window_kind);
}

float Stats_GetTeamWindowStat(const TEAMDATA* team, int32_t window_stat, int32_t window_kind) {
  return Stats_GetTeamWindowPresetValue(team, window_stat, window_kind);
}

float Stats_GetTeamWindowStatSinceEvent(const PLAYERDATA* player, const TEAMDATA* team, int32_t window_stat,
                                        int32_t after, int32_t event_kind) {
  return player && team ? Stats_GetWindowSinceEvent(player, team, window_stat, after, event_kind) : 0.0f;
}

void Stats_CreateSecondSchedule() {
  if (!WSL::second_schedule) WSL::second_schedule = RosterData_AllocSchedule(nullptr, SCHEDULE_DEFAULT_CAPACITIES);
}

SCHEDULE* Stats_GetSecondSchedule() { return WSL::second_schedule; }
