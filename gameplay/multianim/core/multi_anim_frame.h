// The multi-actor module's share of the game-state frame: the actor reset
// after a stoppage with its request flag, the resume that ends a stoppage,
// the state-17 step with nothing to place or run, and the ball-flight
// prediction record, which stays inactive until multi-actor animations
// copy a ball into it.
//
// The reset runs once per request (the restart set-up of the rules asks
// for it; the frame step calls it every frame): every actor leaves its
// animation lock and group animation, the referees and the bench get their
// own behaviours back, and each actor comes back to play after a delay
// drawn from its window [F, G): bench players by their rank in their
// team's order of distance from half court, head coaches 3.5 s, second
// coaches at once, the others 0.5 to 0.9 s of held input. Main thread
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

// The bench players' waits by rank (seconds) and the rank table's size.
constexpr int32_t MULTIANIM_BENCH_RANKS = 7;
extern const float MULTIANIM_BENCH_DELAYS[MULTIANIM_BENCH_RANKS];
constexpr int32_t MULTIANIM_RANK_TABLE_ENTRIES = 107;
constexpr float MULTIANIM_COACH_DELAY = 3.5f;

// The reset's module words: the word it clears, the five-word stoppage
// record, the time it last ran and the word set when presentation option 2
// is on.
struct MULTIANIM_STOPPAGE_STATE {
  int32_t module_word;
  int32_t stoppage_record[5];
  float reset_time;
  int32_t presentation_word;
};
const MULTIANIM_STOPPAGE_STATE* MultiAnim_GetStoppageState();
// The rank of every bench actor id in its team's order of the last reset
// (team record 0 or 1); null for another side.
const int32_t* MultiAnim_GetBenchRankTable(int32_t side);

int32_t MultiAnim_IsStoppageResetRequested();
void MultiAnim_RequestStoppageReset();
// 0 when no reset was requested, else 1 after the reset.
int32_t MultiAnim_ResetActorsAfterStoppage();
// The game-flow step that ends a stoppage: nothing unless the rules ask
// for a resume and gameplay is not held; the reset, the rules' resume,
// then game state 14 with every player placed after a time-out, else 8.
void MultiAnim_ResumeAfterStoppage();
// Hears each of the reset's steps by name (null: off).
void MultiAnim_SetStoppageResetTrace(void (*trace)(const char* step));
void MultiAnim_StepGameState17();
// Prediction inactive, no reset requested.
void MultiAnim_ResetFrameState();

struct GAME_ACTOR;
// 1 for every actor that is not an on-court player; for a player 0 while
// the game type's phase holds players in place. No phase holds them yet.
int32_t MultiAnim_CanMoveFreely(const GAME_ACTOR* actor);
