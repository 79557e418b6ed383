// The ball sounds court evaluation starts: by the ball's speed, throttled
// to one every 0.2 s, at random no more than every 0.6 s, and its bounce
// by bounce count and speed. The sounds themselves, and the count of a
// ball's bounces, are the audio and ball code's, named by their role
// through COURTEVAL_BALL_SOUND_SERVICES; without it nothing plays (the
// throttles still run) and a ball has bounced once. The throttles keep the
// gameplay time of each ball's last sound, per ball number (0..15; others
// share the last). Main thread only.
#pragma once
#include <cstdint>

struct GAME_BALL;

enum COURTEVAL_BALL_SOUND : int32_t {
  COURTEVAL_SOUND_FAST = 0,    // speed at least 762
  COURTEVAL_SOUND_MEDIUM = 1,  // 152.4 .. 762
  COURTEVAL_SOUND_THROTTLED = 2,
  COURTEVAL_SOUND_RANDOM = 3,
  COURTEVAL_SOUND_BOUNCE_SOFT = 4,  // speed at most 800
  COURTEVAL_SOUND_BOUNCE_HARD = 5,
};

constexpr float COURTEVAL_THROTTLE_TIME = 0.2f;
constexpr float COURTEVAL_RANDOM_SOUND_TIME = 0.6f;
constexpr int32_t COURTEVAL_SOUND_BALLS = 16;

struct COURTEVAL_BALL_SOUND_SERVICES {
  void (*Audio_PlayBallSound)(int32_t sound, const GAME_BALL* ball, float volume);
  int32_t (*Ball_GetBounceCount)(const GAME_BALL* ball);
};
void CourtEval_SetBallSoundServices(const COURTEVAL_BALL_SOUND_SERVICES* services);
const COURTEVAL_BALL_SOUND_SERVICES& CourtEval_GetBallSoundServices();

void CourtEval_PlaySpeedSound(const GAME_BALL* ball);
void CourtEval_PlayThrottledSound(const GAME_BALL* ball);
void CourtEval_PlayRandomThrottledSound(const GAME_BALL* ball);
// Counts 1..6 (0 as 1) at volume 1 / count; nothing above 6.
void CourtEval_PlayBounceSound(const GAME_BALL* ball);
// Game start: every ball ready again.
void CourtEval_ResetBallSoundTimers();
