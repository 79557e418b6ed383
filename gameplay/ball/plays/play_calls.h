// The geometry and choice around set plays: the spline through four path
// point words, and the play a team calls from its play book, by the ball
// handler's preferred play categories, by play type with featured
// team-mates, or from the shared play book. A team's play book is the one
// whose id is its in-match team's id. Random draws come from the game
// generator, one per weighted candidate as written beside each operation.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// Catmull-Rom through the point words P0..P3 (x bits 8-19, z bits 20-31,
// signed, unscaled): P1 at t = 0, P2 at t = 1. Position (x, 0, z, 1) and
// its derivative in t (w 0).
void Ball_EvalPathSpline(const uint32_t points[4], float out_position[4], float out_tangent[4], float t);

// The team key of the team's play book; -1 without an in-match team.
int32_t Ball_GetTeamPlayBookKey(const TEAM_GAME_RECORD* team);

// The ball handler's call: his four preferred categories as play types,
// weights 0.4, 0.3, 0.2, 0.1, drawn one at a time (one draw per candidate
// still in the draw) until a type gives a play. 0 when none does.
uint32_t Ball_CallPlayForPlayer(GAME_ACTOR* handler);
// Play types 1 and 4..8: a play of categories 1, 6..10. Type 2: featured
// team-mates drawn for categories 2, 3 and 4, each later one replacing the
// play with a draw by attribute weight; type 3: the player featured for a
// team-mate drawn by role. 0 for type 0 and any other.
uint32_t Ball_PickPlayByType(int32_t type, TEAM_GAME_RECORD* team, GAME_ACTOR* player);
// A play of category c (mask 1 << c, plus 0x20 for 2 and 3) from the team's
// book with the player's and the team-mate's court slots in bits 20-22 and
// 23-25; plays whose featured slots fit the player's position class weigh
// 0.6 as a group, the others 0.4; one draw per play taken. 0 none.
uint32_t Ball_PickCategoryPlay(int32_t category, TEAM_GAME_RECORD* team, GAME_ACTOR* player, GAME_ACTOR* teammate,
                               int32_t force);
// A play of the shared play book (team key 34) with the variant and the
// category whose first featured slot is its ball handler's exactly when
// same_handler is set, uniformly at random (one draw per fitting play).
uint32_t Ball_PickSharedBookPlay(int32_t variant, int32_t category, int32_t same_handler);
