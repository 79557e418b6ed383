// Team AI's offence slot records and its help record. Each side keeps one
// record per court slot 1..5: the slot's floor spot (0 none), its action
// state (0 none; 2 setting a screen, 5 moving to a spot in front, 6 in a
// two-man action; the positioning behaviours set others), the last action
// state and the time it ended, the screen's cleared word and spot mask, the
// set-play flag, the roles the offence's role set-up gives (inside slot,
// scorer, shooter), two target words and a companion word; beside them the
// side's last-action time: the largest float while an action runs, the
// time the last one ended once no slot holds one. The help record holds the help mode (3 a double team),
// four actor words (the doubling defender and the doubled ball handler
// first) and three floats. The records are kept for real and cleared with
// the team-AI game-start reset. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct OFFENCE_SLOT_RECORD {
  int32_t spot;
  int32_t post_mark;       // 1: the slot's player is set up in the post
  int32_t state;           // the action state
  int32_t previous_state;  // the last action state
  float leave_time;        // when it ended
  int32_t screen_cleared;
  uint32_t screen_mask;  // the spots the slot's screen opens
  int32_t set_play;      // the slot's player takes part in the current set
  int32_t inside;
  int32_t scorer;
  int32_t shooter;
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
OFFENCE_SLOT_RECORD* TeamAI_GetSlotRecord(const GAME_ACTOR* actor);
// Side 0 home, 1 away, court slot 1..5; null for anything else.
OFFENCE_SLOT_RECORD* TeamAI_GetSlotRecordAt(int32_t side, int32_t slot);
// Each side's last-action time (0 home, 1 away): +FLT_MAX while an action
// runs, else the game time the side's last running action ended.
extern float TeamAI_LastOffenceActionTime[2];
// The side's last-action time; 0 for any other side.
float TeamAI_GetLastOffenceActionTime(int32_t side);
// A launcher that starts a slot's action sets it to +FLT_MAX (no idle time
// while a slot is busy); nothing for any other side.
void TeamAI_SetLastOffenceActionTime(int32_t side, float time);
// For a player of the offence whose slot holds a state: the state becomes
// the previous one, the gameplay time the leave time and the state 0; when
// no slot of the side holds a state any more, the time is also the side's
// last-action time. Nothing for anybody else.
void TeamAI_EndSlotAction(GAME_ACTOR* actor);
TEAMAI_HELP_RECORD* TeamAI_GetHelpRecord();
// The side's play state: the offence phase of its coach record (0 none,
// 2 fast break, 3 set play, 4 free offence, 5 a play that ends with the
// handler's move, 6 free play after a play), 0 home, 1 away; 0 for any
// other side. The setter stores the word alone, without a phase switch.
int32_t TeamAI_GetRecordKind(int32_t side);
void TeamAI_SetRecordKind(int32_t side, int32_t kind);
void TeamAI_ResetSlotStates();
