// The two team AI records (home first) as the behaviour modules read and
// write them, before the team AI that fills them is built: the five match
// players the team AI tracks, the five on-court pairs, the words around
// them, the plan words and the marks the restarts clear. Nothing fills them
// yet, so they hold what the behaviour modules and a restored snapshot
// write; the end-game plan picks have no plans to choose from (none). The
// two 24-word per-team records the sideline restart zeroes sit beside
// them. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t TEAMAI_TRACKED_PLAYERS = 5;
constexpr int32_t TEAMAI_FURTHER_WORDS = 8;
constexpr int32_t TEAMAI_SIDE_RECORD_WORDS = 24;

// A team's current plan: phase 0..5 and its progress.
struct TEAMAI_PLAN {
  int32_t first_word;
  int32_t phase;
  float progress;
};

struct TEAMAI_RECORD {
  // The snapshot's fields, in its order.
  PLAYERDATA* tracked[TEAMAI_TRACKED_PLAYERS];
  int32_t tracked_word;
  struct {
    GAME_ACTOR* actor;
    PLAYERDATA* player;
  } pairs[TEAMAI_TRACKED_PLAYERS];
  int32_t pairs_word;
  int32_t further[TEAMAI_FURTHER_WORDS];
  // The plan and the restarts' marks (the record's kind word is
  // slot_states.h's TeamAI_GetRecordKind).
  int32_t called_play;  // 0 none
  int32_t call_flag;    // word 8: a computer holder follows the team's call
  int32_t word13;       // 3 with kind 5 keeps a marked screen up
  float last_touch_time;  // the team's last touch of the ball (gameplay time)
  GAME_ACTOR* designated;
  const TEAMAI_PLAN* plan;
  const TEAMAI_PLAN* defence_plan;
  int32_t mark23;
  int32_t marks49_51[3];
};

// Side 0 home, 1 away; null for any other side.
TEAMAI_RECORD* TeamAI_GetRecord(int32_t side);
int32_t* TeamAI_GetSideRecord(int32_t side);  // 24 words
// Game start: both records and both side records zeroed.
void TeamAI_ResetRecords();

// The end-game plans the team AI would pick for a record; none yet.
const TEAMAI_PLAN* TeamAI_PickEndGameDefencePlan(TEAMAI_RECORD* defence);
const TEAMAI_PLAN* TeamAI_PickEndGameOffencePlan(TEAMAI_RECORD* offence, int32_t flag);
