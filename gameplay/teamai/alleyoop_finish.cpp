#include "gameplay/teamai/alleyoop_finish.h"

#include <cmath>

float TeamAI_GetCatchReachWeight(float now, float c) {
  const float w = now <= c ? (now - c + 0.0833f) * 20.0f : 1.0f - (now - c - 0.0333f) * 20.0f;
  return std::fmin(std::fmax(w, 0.0f), 1.0f);
}
