// The court's made-up baskets and balls. The hoop scene "baskets" carries
// both baskets, each as four tagged parts: the unit (post and arm on the
// root, the backboard frame on the swinging joint 1, the rim ring on joint
// 2, which pivots at the glass), the glass, the floor reflection's copy and
// the rim mirrored in the glass (one joint). Joint 3, the basket's frame,
// hangs from the root at the default transform, so a bent rim never moves
// where dunks and hangs are placed. The stanchion clocks' 16 digit and 4
// light materials are small quads on the posts. The nets "net_home" and
// "net_away" are cloths of five rings hung from the rim (the top ring on
// joint 0, the ball's sphere on joint 1), each a scene whose mesh takes
// the cloth's vertices and a cloth item of the same name. The court indicators'
// ring and arrow lie flat with three chevrons each, every material
// taking the indicator's colour; the broadcast's player ring
// "player_ring" lies flat too, its one node holding the player's colour in
// both its colour parameters. The street venues' shadow model for the
// players, "street_shadow", is a dark disc on the floor.
//
// The ball scene "ball" (one part, a low sphere of the ball's radius) and
// "ball_shadow" (its part "Ball" casts the ball's shadow) make each of the
// six ball packages the match loader picks from: three balls told apart by
// their colour, each with a low-detail form of a coarser sphere.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

// The hoop scene, the two nets, the court indicators, the player ring and the street shadow
// model, for the game data package; 1 on success.
int HoopWriter_HoopItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The stored cloth item of either net.
std::vector<uint8_t> HoopWriter_NetCloth();
// The ball packages in the loader's order: "ababall.iff", "kavball.iff",
// "tovrball.iff", then their "_lo" forms.
struct HOOP_WRITER_BALL_FILE {
  const char* name;
  std::array<float, 4> colour;
  int low;
};
constexpr int32_t HOOP_WRITER_BALL_FILE_COUNT = 6;
extern const HOOP_WRITER_BALL_FILE HOOP_WRITER_BALL_FILES[HOOP_WRITER_BALL_FILE_COUNT];
// The ball scene and the ball's shadow scene of a package; 1 on success.
int HoopWriter_BallItems(std::vector<PLAYER_CONTENT_ITEM>* items, int32_t file = 1);
// The ball package of those two scenes; 1 on success.
int HoopWriter_BuildBallPackage(std::vector<uint8_t>* out, int32_t file = 1);
