// The multi-actor module's share of the game-state frame before
// multi-actor animations exist: the restart-pending flag (kept for the
// code that sets it), a restart and the state-17 step with nothing to
// place or run, and the ball-flight prediction record, which stays
// inactive until multi-actor animations copy a ball into it. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_BALL;

struct MULTIANIM_BALL_PREDICTION {
  int32_t active;
  const GAME_BALL* ball;  // the ball it copied
  int32_t event_count;
  float event_time;  // of its catch event
  float elapsed;
  int32_t no_catch;
};

MULTIANIM_BALL_PREDICTION* MultiAnim_GetBallPrediction();
// 1 and the time until the predicted ball reaches the height, or 0 when
// the prediction holds no flight of that ball (always, for now).
int32_t MultiAnim_PredictTimeToHeight(float* out_time, const GAME_BALL* ball, float height);

int32_t MultiAnim_RestartPending();
void MultiAnim_SetRestartPending(int32_t pending);
void MultiAnim_RunRestart();
void MultiAnim_StepGameState17();
// Prediction inactive, no restart pending.
void MultiAnim_ResetFrameState();

struct GAME_ACTOR;
// 1 for every actor that is not an on-court player; for a player 0 while
// the game type's phase holds players in place. No phase holds them yet.
int32_t MultiAnim_CanMoveFreely(const GAME_ACTOR* actor);
