// Team AI's defence marks as the defensive decisions read and write them:
// per side and court slot 1..5 the assigned mark and the on-ball flag (1
// when that slot's defender was last matched with the ball holder), the
// side's defence mode (20: a special defence with one designated defender),
// its designated defender and the team-AI flag byte
// (bit 4 holds the set-up factor of the mark distances off); beside them
// the two designated pairs (a defender that is a member of a pair is
// assigned the other member).
//
// They hold what the defensive decisions (defence_decisions.h) and tests
// write, and are cleared at the game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t TEAMAI_SPECIAL_DEFENCE_MODE = 20;
constexpr uint8_t TEAMAI_FLAG_NO_SETUP_FACTOR = 1u << 4;

struct TEAMAI_DEFENCE_MARKS {
  GAME_ACTOR* marks[6];  // by court slot 1..5; 0 unused
  int32_t on_ball[6];
  int32_t mode;
  GAME_ACTOR* designated;
  GAME_ACTOR* alternatives[6];  // by court slot: the special defence's other mark
  uint8_t flags;
};

// The record of the team's side; null for a null team.
TEAMAI_DEFENCE_MARKS* TeamAI_GetDefenceMarks(const TEAM_GAME_RECORD* team);
// The two designated pairs (four actor references, one pair a row).
GAME_ACTOR* (*TeamAI_GetDesignatedPairs())[2];
// The other member of the designated pair the actor belongs to; null.
GAME_ACTOR* TeamAI_GetPairedMember(const GAME_ACTOR* actor);
void TeamAI_ResetDefenceMarks();
