// The gameplay queries beside the event glue that the ball, defence and
// presentation code ask: whether a player in the lane threatens the basket
// against his defender, the team-mate of a defender who could take his man
// more cheaply, the star test and the offence's spot masks. Nothing is kept. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float COURTEVAL_LANE_THREAT_SPEED = 121.92f;
constexpr float COURTEVAL_FREE_DEFENDER_MARGIN = 60.96f;
constexpr int32_t COURTEVAL_STAR_RATING = 60;

// 0 unless the player stands in the lane. Then 1 while he screens (a state
// of category 0x23) or holds the ball, when the defender has the step-out
// row on his stack, or when his speed toward the basket is above both his
// lateral speed and 121.92 cm/s.
int32_t CourtEval_IsLaneThreat(const GAME_ACTOR* player, GAME_ACTOR* defender);
// Of the defender's team-mates not helping (help kind 0 in the control
// record), the one whose distance to the player plus his stay cost is
// lowest, when that is below the defender's own by more than 60.96; else
// none.
GAME_ACTOR* CourtEval_FindFreeDefenderByCost(GAME_ACTOR* defender, const GAME_ACTOR* player);
// 1 for a player whose rating 7 is at least 60, unless his name hash is in
// the table of excluded players.
int32_t CourtEval_IsStarPlayer(const GAME_ACTOR* player);

// The floor spots around a ball holder: his spot, the bit of it, and the
// bits of his team-mates' spots (the holder of the ball left out) with the
// spots their screens open. A player's spot is his slot record's, or the
// nearest of spots 3..20 when the record names none.
struct COURTEVAL_SPOT_MASKS {
  int32_t spot;
  uint32_t own_mask;
  uint32_t teammate_mask;
  int32_t unused[2];
};
constexpr uint32_t COURTEVAL_NEAREST_SPOT_MASK = 0xfffffff8u;
// Zero for a holder outside the teams.
void CourtEval_GetSpotMasks(const GAME_ACTOR* holder, COURTEVAL_SPOT_MASKS* out);
