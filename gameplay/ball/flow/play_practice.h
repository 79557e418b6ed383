// The play practice (play type 3, option 4) and the pregame stages. Each
// run of the practice starts from a fresh set-up: the practising team gets
// the ball, its five players stand on the play's start spots (the handler's
// slot and the throw-in bits from the play record's flags), the defence takes its formation or, without one, a row along the
// baseline, and play resumes from a throw-in (state 8) or a short pause
// (state 9). Before the opening tip the warm-up may be skipped (state 4)
// and the pregame stage routine waits for the user's confirmation. Main
// thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

struct PLAY_PRACTICE_STATE {
  TEAM_GAME_RECORD* team;  // the practising team
  int32_t first_side;      // 1: the first team practises
  uint32_t play_call;      // 0: a random one of the playbook (none yet: no play)
  int32_t formation;       // 0 and 21 none; -1 a random one
  int32_t players_idle;
  int32_t active;
  int32_t user_defends;    // a user plays the defending side
  int32_t result;          // PLAY_PRACTICE_*: how the current run went
};
// The run's result: none, in progress (from its set-up), failed (an abort
// or a break of the play) or completed (the play's end or its shot).
constexpr int32_t PLAY_PRACTICE_NONE = 0;
constexpr int32_t PLAY_PRACTICE_RUNNING = 1;
constexpr int32_t PLAY_PRACTICE_FAILED = 2;
constexpr int32_t PLAY_PRACTICE_COMPLETED = 3;
PLAY_PRACTICE_STATE* Ball_GetPlayPractice();

constexpr float BALL_PRACTICE_DEFENCE_X = -850.0f;
constexpr float BALL_PRACTICE_DEFENCE_STEP = 100.0f;
constexpr float BALL_PRACTICE_DEFENCE_Z = -1450.0f;
constexpr float BALL_PRACTICE_DEFENCE_X_LIMIT = 670.56f;
constexpr float BALL_PRACTICE_DEFENCE_Z_LIMIT = 1341.12f;
constexpr float BALL_PRACTICE_PAUSE = 0.5f;

void Ball_StartPlayPractice();
// One run: the players on the play's spots, the ball to its handler, the
// run in progress; also the action of the restart callback that the end of
// a run arms.
void Ball_SetUpPlayPractice();

// The pregame stage record: stage 0..2 and its flags.
struct BALL_PREGAME_STAGE {
  int32_t stage;
  int32_t set_up_done;
  int32_t first_press;
  int32_t confirmed;
};
BALL_PREGAME_STAGE* Ball_GetPregameStage();
void Ball_SkipWarmUp();
int32_t Ball_UpdatePregameStage();
