// The rules' answers about the run of the game that the intensity and
// late-game code ask: each team's 50 scoring-run counters (kept here for
// the scoring code that fills them; none has run yet, so they stay clear),
// the game's leading scorer (none while no points are credited to a
// player) and whether the inbound spot lies in the frontcourt. Main thread
// only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

constexpr int32_t RULES_SCORING_RUNS = 50;

struct RULES_SCORING_RUN {
  int32_t count;
  int32_t value;
};

// The two teams' counters (0 home, 1 away); null for another team.
RULES_SCORING_RUN* Rules_GetScoringRuns(const TEAM_GAME_RECORD* team);
void Rules_ClearScoringRuns();
// The largest count c among the team's counters with c at least the
// minimum and at least its own index; the index and the stored value. 0 and
// all outputs 0 when none.
int32_t Rules_GetScoringRun(const TEAM_GAME_RECORD* team, int32_t* count, int32_t* index, int32_t* value,
                            int32_t minimum);
// 1 and the scorer's team and value when a leading scorer exists; 0 (null,
// 0) otherwise.
int32_t Rules_GetLeadingScorer(const TEAM_GAME_RECORD** team, float* value);
// 0 under drill flag-2 0x1. Otherwise 1 when, in play type 4, in play type
// 3 with option 2, or with rule bit 17, the throw-in spot lies in the
// frontcourt of the inbounding team (the
// offence when none is named).
int32_t Rules_IsThrowInSpotInFrontcourt();
