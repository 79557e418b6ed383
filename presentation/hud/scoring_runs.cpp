/*
 * Turns made baskets into scoring runs and answers story questions about a team from those runs
 * and its box score. A basket first extends the scoring team's live runs, then moves the
 * opponent's live runs up by the points conceded, and runs that qualify on the way are copied to
 * the best-run table. The run queries start from that table and judge its entries by age on the
 * event clock. The bench and scorer stories use no tracker state and read the player stats when
 * asked.
 */
#include "presentation/hud/scoring_runs.h"

#include <algorithm>
#include <vector>

#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "presentation/events/possession_events.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/run_units.h"
#include "presentation/replay/director_events.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace scoring_runs_local {

constexpr uint32_t kThreePointMark = 0x400u;
constexpr int32_t kSubjectTeam = 1103;
constexpr int32_t kStarters = 5;
constexpr int32_t kFieldGoalPercentage = 109;

// All zeros means empty: a live slot with 0 points has no run yet, and EndedWithin rejects a best
// run whose end is not after its start.
PRESENTATION_RUN_TRACKER tracker{};

// Team 0 the away side (code side 1), team 1 the home side (code side 0).
int32_t CodeSide(int32_t team) { return team == 0 ? 1 : 0; }
int32_t Points(int32_t team) { return Presentation_GetSideScore(CodeSide(team)); }
int32_t Lead(int32_t team) { return Points(team) - Points(1 - team); }

int32_t TeamOfRecord(const TEAM_GAME_RECORD* record) {
  if (!record) return -1;
  if (record == Player_GetTeamGameRecord(0)) return 1;
  if (record == Player_GetTeamGameRecord(1)) return 0;
  return -1;
}
int32_t TeamOfCopy(const TEAMDATA* team) {
  if (!team) return -1;
  if (team == Presentation_GetSideTeam(0)) return 1;
  if (team == Presentation_GetSideTeam(1)) return 0;
  return -1;
}

bool EndedWithin(const PRESENTATION_BEST_RUN& b, float now, float window) {
  return b.end > b.start && b.end <= now && now - b.end <= window;
}

// Copies live run k to the best table if it qualifies. Three two-pointers without reply give 6
// points: slot 0 passes with 6 - 0 = 6, slot 1 fails with 5. The lead comes from the current
// score, so a level or trailing team records nothing.
void Offer(int32_t team, int32_t k, float now) {
  const PRESENTATION_LIVE_RUN& s = tracker.live[team][k];
  const int32_t lead = Lead(team);
  if (s.baskets < 3 || s.points - k < 6 || lead <= 0) return;
  PRESENTATION_BEST_RUN& b = tracker.best[team][k];
  // A recent run with more points is kept. Equal points replace it, which moves the end forward
  // when the same run is offered again without having grown.
  if (EndedWithin(b, now, Presentation_GetRunWindow()) && b.points > s.points) return;
  b = PRESENTATION_BEST_RUN{s.start, now, s.points, s.baskets, s.margin_at_start, lead};
}

// Stat sums over a team's players in list order; the bench is index 5 on.
struct PLAYER_LINE {
  const PLAYERDATA* player;
  float points, made, attempts, rebounds, turnovers, percentage;
};
std::vector<PLAYER_LINE> Lines(const TEAMDATA* team, bool bench_only) {
  std::vector<PLAYER_LINE> lines;
  int32_t index = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p), ++index) {
    if (bench_only && index < kStarters) continue;
    lines.push_back({p, Stats_GetPlayerValue(p, STAT_POINTS, 0, 0),
                     Stats_GetPlayerValue(p, STAT_FIELD_GOALS_MADE, 0, 0),
                     Stats_GetPlayerValue(p, STAT_FIELD_GOALS_ATTEMPTED, 0, 0),
                     Stats_GetPlayerValue(p, STAT_REBOUNDS, 0, 0), Stats_GetPlayerValue(p, STAT_TURNOVERS, 0, 0),
                     Stats_GetPlayerValue(p, kFieldGoalPercentage, 0, 0)});
  }
  return lines;
}

bool BenchProduction(const TEAMDATA* team) {
  const std::vector<PLAYER_LINE> bench = Lines(team, true);
  float points = 0.0f, rebounds = 0.0f;
  int32_t eights = 0;
  for (const PLAYER_LINE& l : bench) {
    points += l.points;
    rebounds += l.rebounds;
    if (l.points >= 8.0f) ++eights;
  }
  const float team_points = Stats_GetTeamValue(team, STAT_POINTS, 0, 0);
  const float team_rebounds = Stats_GetTeamValue(team, STAT_REBOUNDS, 0, 0);
  // At 90 team points and 40 rebounds the bench needs about 36 points and 8 rebounds. Demanding
  // two players with 8 points also guarantees that scorers[0] and scorers[1] exist below.
  if (points < 0.4f * team_points || rebounds < 0.2f * team_rebounds || eights < 2) return false;
  std::vector<PLAYER_LINE> scorers = bench;
  std::stable_sort(scorers.begin(), scorers.end(),
                   [](const PLAYER_LINE& a, const PLAYER_LINE& b) { return a.points > b.points; });
  // Makes and attempts are pooled, not averaged: 1 of 1 and 3 of 10 give 4 / 11 = 0.36, which
  // fails.
  const float made = scorers[0].made + scorers[1].made;
  const float attempts = scorers[0].attempts + scorers[1].attempts;
  return attempts > 0.0f && made / attempts >= 0.4f;
}

// Returns the first match in list order, who need not be the top scorer. The turnover limit is
// exclusive, the other two are inclusive.
const PLAYERDATA* FirstScorer(const TEAMDATA* team, bool bench_only, float share, float turnovers_below,
                              float percentage) {
  const float team_points = Stats_GetTeamValue(team, STAT_POINTS, 0, 0);
  for (const PLAYER_LINE& l : Lines(team, bench_only))
    if (l.points >= share * team_points && l.turnovers < turnovers_below && l.percentage >= percentage) return l.player;
  return nullptr;
}

const TEAMDATA* SubjectTeam() { return static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(kSubjectTeam)); }

}  // namespace scoring_runs_local

namespace SRL = scoring_runs_local;

const PRESENTATION_RUN_TRACKER* Presentation_GetRunTracker() { return &SRL::tracker; }

void Presentation_ResetRunTracker() { SRL::tracker = PRESENTATION_RUN_TRACKER{}; }

float Presentation_GetRunWindow() {
  const int32_t p = Rules_GetCurrentPeriod();
  if (p == 5) return Rules_GetPeriodLength();
  if (p > 5) return 1.5f * Rules_GetOvertimeLength();
  return 1.5f * Rules_GetPeriodLength();
}

void Presentation_OnBasketForRuns(TEAM_GAME_RECORD* record, GAME_BALL* shot) {
  using namespace scoring_runs_local;
  const int32_t team = TeamOfRecord(record);
  if (team < 0) return;
  const RULES_STATE* r = Rules_GetState();
  int32_t p = Rules_GetTwoPointValue();
  if (r && r->free_throw_in_flight) {
    p = Rules_GetFreeThrowValue();
  } else if (shot && (shot->flags & kThreePointMark)) {
    p = Rules_GetThreePointValue();
  }
  // Further down p is an offset into the slots: a negative value would index before the array, and
  // zero would leave a started run looking empty.
  if (p <= 0) return;
  const int32_t m = Lead(team);
  const float t = Replay_GetEventClock();
  for (int32_t k = 0; k < PRESENTATION_RUN_SLOTS; ++k) {
    PRESENTATION_LIVE_RUN& s = tracker.live[team][k];
    if (s.points == 0) {
      s.start = t;
      // The lead is taken to include this basket already, so a three that makes it 5 starts the
      // run at a margin of 2.
      s.margin_at_start = m - p;
    }
    s.points += p;
    if (p > 1) ++s.baskets;
    Offer(team, k, t);
  }
  const int32_t other = 1 - team;
  PRESENTATION_LIVE_RUN* o = tracker.live[other];
  // Goes from high to low so that a slot is copied before a lower one overwrites it. For a three,
  // slot 1 moves to 4 and slot 0 to 3, slots 0 to 2 end empty, and the old runs of slots 2 to 4
  // are dropped, having conceded more than four points.
  for (int32_t k = PRESENTATION_RUN_SLOTS - 1; k >= 0; --k) {
    if (k + p < PRESENTATION_RUN_SLOTS) {
      o[k + p] = o[k];
      Offer(other, k + p, t);
    }
    if (k < p) {
      // A last offer at the old k before the slot is cleared. An 8-point run in slot 0 that
      // concedes a three fails in slot 3 with 8 - 3 = 5, but still passes here with 8 if the team
      // leads.
      Offer(other, k, t);
      o[k] = PRESENTATION_LIVE_RUN{};
    }
  }
}

int32_t Presentation_GetCurrentRun(const TEAMDATA* copy, PRESENTATION_CURRENT_RUN* out) {
  using namespace scoring_runs_local;
  PRESENTATION_CURRENT_RUN none{-1.0f, -1.0f, -1, -1, -1, -1, -1, -1, -1, -1};
  const int32_t team = TeamOfCopy(copy);
  const float now = Replay_GetEventClock();
  const float window = Presentation_GetRunWindow();
  int32_t chosen = -1;
  for (int32_t k = 0; team >= 0 && k < PRESENTATION_RUN_SLOTS; ++k) {
    const PRESENTATION_BEST_RUN& b = tracker.best[team][k];
    if (!EndedWithin(b, now, window)) continue;
    // Compares net points: 8 in slot 0 and 10 in slot 2 are both 8 ahead, so slot 0 stays chosen.
    if (chosen < 0 || b.points - k > tracker.best[team][chosen].points - chosen) chosen = k;
  }
  if (chosen < 0) {
    if (out) *out = none;
    return 0;
  }
  const PRESENTATION_BEST_RUN& b = tracker.best[team][chosen];
  if (out)
    *out = PRESENTATION_CURRENT_RUN{b.start, b.end, b.points, b.baskets, b.margin_at_start, b.lead,
                                    Overlay_QuantizeRunLength(b.start), Overlay_QuantizeRunLength(b.end), chosen,
                                    tracker.live[team][chosen].start == b.start ? 1 : 0};
  return 1;
}

int32_t Presentation_IsTeamOnRun(const TEAMDATA* copy) {
  using namespace scoring_runs_local;
  const int32_t team = TeamOfCopy(copy);
  if (team < 0) return 0;
  const float now = Replay_GetEventClock();
  // Fixed at 1.5 periods, so in period 5 a run that ended 1.2 periods ago counts here although
  // Presentation_GetCurrentRun, with its one-period window, passes it over.
  const float window = 1.5f * Rules_GetPeriodLength();
  for (const PRESENTATION_BEST_RUN& b : tracker.best[team])
    if (EndedWithin(b, now, window)) return 1;
  return 0;
}

int32_t Presentation_TestStoryOfTeam(const TEAMDATA* team, int32_t kind, const PLAYERDATA** player) {
  using namespace scoring_runs_local;
  // Cleared first, so the early returns and the kinds without a player leave null here.
  if (player) *player = nullptr;
  if (!team) return 0;
  switch (kind) {
    case 0: return 0;
    case 2: return BenchProduction(team) ? 1 : 0;
    case 3:
    case 4: {
      const PLAYERDATA* p =
          kind == 3 ? FirstScorer(team, true, 0.2f, 6.0f, 0.3f) : FirstScorer(team, false, 0.33f, 7.0f, 0.4f);
      if (player) *player = p;
      return p ? 1 : 0;
    }
    default: return Presentation_IsTeamOnRun(team);
  }
}

int32_t Presentation_TestTeamStory(int32_t kind) {
  return Presentation_TestStoryOfTeam(SRL::SubjectTeam(), kind, nullptr);
}

const PLAYERDATA* Presentation_FindStoryPlayer(int32_t kind) {
  const PLAYERDATA* player = nullptr;
  if (kind == 3 || kind == 4) Presentation_TestStoryOfTeam(SRL::SubjectTeam(), kind, &player);
  return player;
}
