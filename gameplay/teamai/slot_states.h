// Team AI's per-slot records of the offence and its help record, as the
// behaviour exits end them. Each side keeps one record per court slot 1..5:
// the slot's action state (0 none; the positioning behaviours set 1 to 6),
// the previous state, the time the state was left, two target words and a
// companion word; beside them the side's all-idle time, when no slot held a
// state any more. The help record holds the help mode (3 a double team),
// four actor words (the doubling defender and the doubled ball handler
// first) and three floats. The records are kept for real and cleared with
// the team-AI game-start reset. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct TEAMAI_SLOT_RECORD {
  int32_t state;
  int32_t previous_state;
  float leave_time;
  int32_t targets[2];
  int32_t companion;
  int32_t call;  // an index into the side's slot table of actors (0 none)
};
// The side's slot table of actors that slot records' calls index (entries
// 1..5; null none), 0 home, 1 away; null for any other side.
GAME_ACTOR** TeamAI_GetSlotTable(int32_t side);
struct TEAMAI_HELP_RECORD {
  int32_t mode;
  GAME_ACTOR* actors[4];
  float values[3];
};

// The record of the on-court player's team and court slot; null for any
// other actor.
TEAMAI_SLOT_RECORD* TeamAI_GetSlotRecord(const GAME_ACTOR* actor);
// The side's all-idle time (0 home, 1 away); 0 for any other side.
float TeamAI_GetAllIdleTime(int32_t side);
// A launcher that starts a slot's action sets it to +FLT_MAX (no idle time
// while a slot is busy); nothing for any other side.
void TeamAI_SetAllIdleTime(int32_t side, float time);
// For a player of the offence whose slot holds a state: the state becomes
// the previous one, the gameplay time the leave time and the state 0; when
// no slot of the side holds a state any more, the time is also the side's
// all-idle time. Nothing for anybody else.
void TeamAI_ClearSlotState(GAME_ACTOR* actor);
TEAMAI_HELP_RECORD* TeamAI_GetHelpRecord();
// The kind word of a side's team-AI record (its play kind; 0 until the team
// AI sets one), 0 home, 1 away; 0 for any other side.
int32_t TeamAI_GetRecordKind(int32_t side);
void TeamAI_SetRecordKind(int32_t side, int32_t kind);
void TeamAI_ResetSlotStates();
