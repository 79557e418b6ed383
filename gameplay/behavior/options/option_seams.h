// The calls of the ball handler's option choice into behaviour, court
// evaluation, team AI, animation, ball and actor-core code that is not in
// the program yet, as named entries of one table that tests set. A null
// entry answers as a world without that code (the contest is the team AI's,
// measured on the players' positions), nobody runs a set-play handler
// behaviour, the game's drive flag is clear, the scorer of off-ball option
// 1 gives -1, no quick pass starts and no open side is found.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BEHAVIOR_OPTION_SEAMS {
  float (*TeamAI_EvaluateContest)(GAME_ACTOR* actor);
  int32_t (*Behavior_IsRunningSetPlayHandler)(GAME_ACTOR* actor);
  int32_t (*Behavior_IsDriveFlagSet)();
  float (*Behavior_OffBallOption1Score)(GAME_ACTOR* actor);
  int32_t (*Actor_TryQuickPass)(GAME_ACTOR* handler, int32_t flag);
  // The open side's offset in degrees (one of 45, -45, 120, -120, 180; 0
  // none found).
  int32_t (*Ball_FindOpenSideOffset)(GAME_ACTOR* actor);
  // The rows of the ball-handler action behaviour and its finishing
  // variant (null: BEHAVIOR_HANDLER_ACTION and BEHAVIOR_FINISH_ACTION), and
  // the reaction follow-up push.
  const struct BEHAVIOR_DESC* handler_action_row;
  const struct BEHAVIOR_DESC* finish_action_row;
  void (*Behavior_PushReactionFollowUp)(GAME_ACTOR* actor);
};
// The table is copied; null restores the empty world.
void Behavior_SetOptionSeams(const BEHAVIOR_OPTION_SEAMS* seams);
const BEHAVIOR_OPTION_SEAMS& Behavior_GetOptionSeams();

float Behavior_OptionSeamContest(GAME_ACTOR* actor);
int32_t Behavior_OptionSeamRunsSetPlayHandler(GAME_ACTOR* actor);
int32_t Behavior_OptionSeamDriveFlag();
float Behavior_OptionSeamOffBall1(GAME_ACTOR* actor);
int32_t Behavior_OptionSeamQuickPass(GAME_ACTOR* handler, int32_t flag);
int32_t Behavior_OptionSeamOpenSide(GAME_ACTOR* actor);
const struct BEHAVIOR_DESC* Behavior_OptionSeamActionRow(int32_t finishing);
void Behavior_OptionSeamReactionFollowUp(GAME_ACTOR* actor);
