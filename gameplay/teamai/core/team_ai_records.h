// The team AI's plans and the two 24-word per-team records the sideline
// restart zeroes. The team AI plans in each side's coach record
// (actors/team/team_coach_record.h); the end-game plan picks have no plans to
// choose from yet (none). Main thread only.
#pragma once
#include <cstdint>

struct TeamCoachRecord;
struct TEAM_GAME_RECORD;

constexpr int32_t TEAMAI_SIDE_RECORD_WORDS = 24;

// A team's current plan: phase 0..5 and its progress.
struct TEAMAI_PLAN {
  int32_t first_word;
  int32_t phase;
  float progress;
};

int32_t* TeamAI_GetSideRecord(int32_t side);  // 24 words
// Game start: both side records zeroed.
void TeamAI_ResetRecords();

// The end-game plans the team AI would pick for a record; none yet.
const TEAMAI_PLAN* TeamAI_PickEndGameDefencePlan(TeamCoachRecord* defence);
const TEAMAI_PLAN* TeamAI_PickEndGameOffencePlan(TeamCoachRecord* offence, int32_t flag);

// A team's control mode: the user bits (0..1) of its coach record's flag
// word; 0 without a team or record.
int32_t TeamAI_GetControlMode(const TEAM_GAME_RECORD* team);
