// Scoring runs and the box-score story tests the highlight packages ask.
// Every made basket feeds the run tracker: per team five live runs, slot k
// the run during which the opponent scored exactly k points, and the best
// run recorded for each k (at least three baskets worth more than one
// point, six points more than the opponent's k, while the team leads).
// Team 0 is the away side, team 1 the home side. Times are the history's
// event clock. Main thread only.
#pragma once
#include <cstdint>

struct GAME_BALL;
struct PLAYERDATA;
struct TEAMDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t PRESENTATION_RUN_SLOTS = 5;

struct PRESENTATION_LIVE_RUN {
  float start;
  int32_t margin_at_start;
  int32_t points;
  int32_t baskets;  // baskets worth more than one point
};
struct PRESENTATION_BEST_RUN {
  float start, end;
  int32_t points, baskets, margin_at_start, lead;
};
struct PRESENTATION_RUN_TRACKER {
  PRESENTATION_LIVE_RUN live[2][PRESENTATION_RUN_SLOTS];
  PRESENTATION_BEST_RUN best[2][PRESENTATION_RUN_SLOTS];
};
const PRESENTATION_RUN_TRACKER* Presentation_GetRunTracker();

// Cleared at the presentation's reset and shutdown and at each period's end.
void Presentation_ResetRunTracker();
// A basket of the team's (the shot carries the three-point mark 0x400):
// the free-throw value while a free throw scores, else three or two.
void Presentation_OnBasketForRuns(TEAM_GAME_RECORD* team, GAME_BALL* shot);
// How long a finished run stays current: 1.5 periods in periods 1 to 4,
// one period in the fifth, 1.5 overtimes after it.
float Presentation_GetRunWindow();

// A team's current run: among its best runs that ended within the window
// before now, the one most points ahead of the opponent's (the lower slot
// on ties). -1 in every field (and 0 returned) for a record that is not
// one of the match's teams or a team without a current run.
struct PRESENTATION_CURRENT_RUN {
  float start, end;
  int32_t points, baskets, margin_at_start, lead;
  int32_t start_unit, end_unit;  // the periods of its start and end, 1..5
  int32_t slot;
  int32_t ongoing;  // its start is still the live slot's
};
int32_t Presentation_GetCurrentRun(const TEAMDATA* team, PRESENTATION_CURRENT_RUN* out);
// 1 while any best run of the team ended within 1.5 periods before now.
int32_t Presentation_IsTeamOnRun(const TEAMDATA* team);

// The story tests on the subject team (subject 1103): 0 never; 2 bench
// production; 3 a bench scorer; 4 a go-to scorer; 1 and others the team is
// on a run. 0 without a subject team.
int32_t Presentation_TestTeamStory(int32_t kind);
// The player of story 3 or 4 on the subject team; null for none.
const PLAYERDATA* Presentation_FindStoryPlayer(int32_t kind);
// The same test on a given in-match team copy; the story player of kinds
// 3 and 4 is written when asked for.
int32_t Presentation_TestStoryOfTeam(const TEAMDATA* team, int32_t kind, const PLAYERDATA** player);
