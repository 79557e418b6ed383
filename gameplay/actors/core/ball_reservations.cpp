/*
 * Marks balls as taken in a 32-bit mask, one bit per ball number, and searches the ball list for
 * the nearest unmarked one.
 */
#include "gameplay/actors/core/ball_reservations.h"

#include <cfloat>

#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/core/ball_game_order.h"

namespace ball_reservations_local {
uint32_t reserved = 0;  // bit n: ball number n
// Keeps the shifts below within the 32 bits of the mask.
bool Valid(int32_t id) { return id >= 0 && id < 32; }
}  // namespace ball_reservations_local

namespace BRL = ball_reservations_local;

int32_t Actor_ReserveNearestBall(const float point[4], float radius) {
  if (!point) return -1;
  GAME_BALL* best = nullptr;
  float best_d = radius * radius;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->holder || !BRL::Valid(b->index) || Actor_IsBallReserved(b->index)) continue;
    const float dx = b->position[0] - point[0];
    const float dz = b->position[2] - point[2];
    const float d = dx * dx + dz * dz;
    // Squared distances are compared, so no root is needed. With <=, a ball exactly on the radius
    // counts, and of two equally near balls the later in the list wins.
    if (d <= best_d) {
      best_d = d;
      best = b;
    }
  }
  if (!best) return -1;
  BRL::reserved |= 1u << best->index;
  return best->index;
}

void Actor_ReleaseReservedBall(int32_t id) {
  if (BRL::Valid(id)) BRL::reserved &= ~(1u << id);
}

int32_t Actor_IsBallReserved(int32_t id) { return BRL::Valid(id) && (BRL::reserved >> id & 1u) ? 1 : 0; }

void Actor_ClearBallReservations() { BRL::reserved = 0; }
