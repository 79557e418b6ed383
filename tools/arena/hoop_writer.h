// The court's made-up baskets and balls. The hoop scene "baskets" carries
// both baskets, each as four tagged parts: the unit (post and arm on the
// root, the backboard frame on the swinging joint 1, the rim ring on joint
// 2, which pivots at the glass), the glass, the floor reflection's copy and
// the rim mirrored in the glass (one joint). Joint 3, the basket's frame,
// hangs from the root at the default transform, so a bent rim never moves
// where dunks and hangs are placed. The stanchion clocks' 16 digit and 4
// light materials are small quads on the posts. The nets "net_home" and
// "net_away" are cones of one part on two joints.
//
// The ball scene "ball" (one part, a low sphere of the ball's radius) and
// "ball_shadow" (its part "Ball" casts the ball's shadow) make the ball
// package.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

// The hoop scene and the two nets, for the game data package; 1 on success.
int HoopWriter_HoopItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The ball scene and the ball's shadow scene; 1 on success.
int HoopWriter_BallItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The ball package ("kavball.iff") of those two scenes; 1 on success.
int HoopWriter_BuildBallPackage(std::vector<uint8_t>* out);
