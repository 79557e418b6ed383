#include "gameplay/courteval/presentation/ball_sounds.h"

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"

namespace ball_sounds_local {

constexpr float kFast = 762.0f;
constexpr float kMedium = 152.4f;
constexpr float kHardBounce = 800.0f;
constexpr int32_t kMaxBounces = 6;

COURTEVAL_BALL_SOUND_SERVICES services{};
// The gameplay time of each ball's last throttled and random sound; a
// ball that has played none is ready.
float throttled[COURTEVAL_SOUND_BALLS];
float random_time[COURTEVAL_SOUND_BALLS];
bool played[2][COURTEVAL_SOUND_BALLS];

// 1 when the sound's time has come, which then restarts.
bool Due(int32_t which, float* last, int32_t slot, float wait) {
  const float now = GameTimer_GetRootSeconds();
  if (played[which][slot] && now - last[slot] < wait) return false;
  played[which][slot] = true;
  last[slot] = now;
  return true;
}

int32_t Slot(const GAME_BALL* ball) {
  const int32_t n = ball->index;
  return n < 0 ? 0 : n >= COURTEVAL_SOUND_BALLS ? COURTEVAL_SOUND_BALLS - 1 : n;
}

float Speed(const GAME_BALL* ball) {
  const float* v = ball->velocity;
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

void Play(int32_t sound, const GAME_BALL* ball, float volume) {
  if (services.Audio_PlayBallSound) services.Audio_PlayBallSound(sound, ball, volume);
}

}  // namespace ball_sounds_local

namespace bsnd = ball_sounds_local;

void CourtEval_SetBallSoundServices(const COURTEVAL_BALL_SOUND_SERVICES* services) {
  bsnd::services = services ? *services : COURTEVAL_BALL_SOUND_SERVICES{};
}
const COURTEVAL_BALL_SOUND_SERVICES& CourtEval_GetBallSoundServices() { return bsnd::services; }

void CourtEval_PlaySpeedSound(const GAME_BALL* ball) {
  if (!ball) return;
  const float speed = bsnd::Speed(ball);
  if (speed >= bsnd::kFast)
    bsnd::Play(COURTEVAL_SOUND_FAST, ball, 1.0f);
  else if (speed >= bsnd::kMedium)
    bsnd::Play(COURTEVAL_SOUND_MEDIUM, ball, 1.0f);
}

void CourtEval_PlayThrottledSound(const GAME_BALL* ball) {
  if (!ball) return;
  if (!bsnd::Due(0, bsnd::throttled, bsnd::Slot(ball), COURTEVAL_THROTTLE_TIME)) return;
  bsnd::Play(COURTEVAL_SOUND_THROTTLED, ball, 1.0f);
}

void CourtEval_PlayRandomThrottledSound(const GAME_BALL* ball) {
  if (!ball) return;
  if (Util_GetGameRandomGenerator().Next() & 1u) return;
  if (!bsnd::Due(1, bsnd::random_time, bsnd::Slot(ball), COURTEVAL_RANDOM_SOUND_TIME)) return;
  bsnd::Play(COURTEVAL_SOUND_RANDOM, ball, 1.0f);
}

void CourtEval_PlayBounceSound(const GAME_BALL* ball) {
  if (!ball) return;
  int32_t count = bsnd::services.Ball_GetBounceCount ? bsnd::services.Ball_GetBounceCount(ball) : 1;
  if (count == 0) count = 1;
  if (count < 1 || count > bsnd::kMaxBounces) return;
  const int32_t sound = bsnd::Speed(ball) <= bsnd::kHardBounce ? COURTEVAL_SOUND_BOUNCE_SOFT : COURTEVAL_SOUND_BOUNCE_HARD;
  bsnd::Play(sound, ball, 1.0f / static_cast<float>(count));
}

void CourtEval_ResetBallSoundTimers() {
  for (bool* p : bsnd::played)
    for (int32_t i = 0; i < COURTEVAL_SOUND_BALLS; ++i) p[i] = false;
}
