// The two 24-word per-team records the sideline restart zeroes. The team
// AI plans in each side's coach record (actors/team/team_coach_record.h):
// its end-game plans are the late-game table rows (actors/team/late_game.h).
// Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

constexpr int32_t TEAMAI_SIDE_RECORD_WORDS = 24;

int32_t* TeamAI_GetSideRecord(int32_t side);  // 24 words
// Game start: both side records zeroed.
void TeamAI_ResetRecords();

// A team's control mode: the user bits (0..1) of its coach record's flag
// word; 0 without a team or record.
int32_t TeamAI_GetControlMode(const TEAM_GAME_RECORD* team);
