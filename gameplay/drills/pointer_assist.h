// Whether a side is steered through a pointing device: one flag per side
// (0 none, 1 home, 2 away, 3 further), two words that remember the
// offence's and the defence's pointer state was announced, and four
// records of the pointing users. No user has a pointing device in this
// system (the device query answers none), so every flag stays 0, every
// query answers 0 and the assist never acts. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t POINTER_ASSIST_RECORDS = 4;
constexpr int32_t POINTER_ASSIST_RECORD_WORDS = 28;
struct PointerAssistRecord {
  int32_t words[POINTER_ASSIST_RECORD_WORDS];  // word 0 the user index
};
static_assert(sizeof(PointerAssistRecord) == 112, "28 words");

// The flag of the team's side (team index 0, 1, 2, 3 names side 1, 2, 0,
// 3); 0 for a null team.
int32_t GameType_GetPointerSideFlag(const TEAM_GAME_RECORD* team);
// Clears every flag and the announced words, then refreshes.
void GameType_ResetPointerAssist();
// Clears the home and away flags, resets the records and flags the side
// of each user 0..9 with a pointing device (none has one).
void GameType_RefreshPointerAssist();
// Nothing while neither the home nor the away flag is set.
void GameType_StepPointerAssist();
const PointerAssistRecord* GameType_GetPointerAssistRecord(int32_t index);

// The actor queries: 0, 0 and 0xff000000 (no side is ever flagged).
int32_t GameType_IsPointerAssisted(const GAME_ACTOR* actor);
int32_t GameType_GetPointerAssistMode(const GAME_ACTOR* actor);
uint32_t GameType_GetPointerColour(const GAME_ACTOR* actor);
