// Balls held back for one player: the three-point shooter keeps the ball he
// will take next off the rack so that nobody else takes it first. A ball is
// named by its number in the ball list; the marks are cleared at game
// start. Main thread only.
#pragma once
#include <cstdint>

// The ball without a holder and not reserved nearest the point within the
// radius (planar), now reserved; its number, -1 when none.
int32_t Actor_ReserveNearestBall(const float point[4], float radius);
// Drops the mark of a ball number; -1 or an unknown number does nothing.
void Actor_ReleaseReservedBall(int32_t id);
int32_t Actor_IsBallReserved(int32_t id);
void Actor_ClearBallReservations();
