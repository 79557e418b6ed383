// Handing the court spots of the attack half to the offence's five court
// slots: the per-spot neighbour and ball-side exclusion masks, the nearest
// spot of a mask, the spot chooser with its perimeter and low-block
// limits, recording a spot in a layout (side counts, free masks) and the
// best spots of a list for several players at once.
// Spots are mirrored by the offence's attack direction (the rules state's
// offence). Pure over positions and ratings; main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t RULES_SPOTS_POSITIVE_SIDE = 0xAA550u;  // 4, 6, 8, 10, 13, 15, 17, 19
constexpr uint32_t RULES_SPOTS_NEGATIVE_SIDE = 0x154AA0u;  // 5, 7, 9, 11, 14, 16, 18, 20
// A side is closed once this many spots of it are taken.
constexpr int32_t RULES_SPOTS_PER_SIDE = 3;

// The spots given to one team's court slots 1..5 (stored at slot - 1).
struct CourtSpotLayout {
  float positions[5][4];
  int32_t spots[5];
  uint32_t free_mask;
  uint32_t second_free_mask;
  uint32_t occupied_slots;  // bit slot - 1
  int32_t positive_count;
  int32_t negative_count;
};

// Fills the negative-side spots' neighbour and exclusion masks from their
// positive-side partners (4 -> 5, 6 -> 7 ... 19 -> 20) with each mask's
// pairs swapped, so both sides of the floor close alike. Run at game start
// (the rules reset); a query before any start runs it first.
void Rules_MirrorCourtSpotMasks();
// The spots too close to use together with the spot; 0 outside 0..20.
uint32_t Rules_GetCourtSpotNeighbours(int32_t spot);
// The spots also closed when the spot is taken for the ball side.
uint32_t Rules_GetCourtSpotExclusions(int32_t spot);
// The offence's spot of the mask nearest the position (planar, squared;
// the lower index wins a tie); 0 for an empty mask or no position.
int32_t Rules_FindNearestCourtSpot(const float position[4], uint32_t mask);
// 1 and the offence's spot of the mask nearest the actor, or 0 (out 0)
// when none qualifies. Restricted: spots 3..11 need rating 33 of at least
// 10, spots 17..20 court slot 4 or 5.
int32_t Rules_ChooseCourtSpot(const GAME_ACTOR* actor, int32_t* out_spot, uint32_t mask, int32_t restricted);
// Records the spot for the actor's court slot: the side count (a third
// spot closes the side in the free mask), the mirrored position, the
// index and the occupied bit; then the spot and its neighbours leave the
// free mask and the spot the second mask, or with the ball-side flag the
// spot, its neighbours and its exclusions leave both. 0 and nothing
// changed for a slot outside 1..5 or a spot outside 0..20.
int32_t Rules_AssignCourtSpot(CourtSpotLayout* layout, const GAME_ACTOR* actor, int32_t spot, int32_t ball_side);

// The orders of four spot-list entries the assignment tries: the first row
// for one player, two rows for two, six for three, all 24 for four.
constexpr int32_t RULES_SPOT_ORDERS = 24;
const int32_t* Rules_GetSpotOrder(int32_t row);  // null outside 0..23
// How well the order suits the first count players: player i takes the
// spot of list entry order[i] (its low five bits) and adds his play
// attribute (the third for spots 17..20, else the fourth) / 99 times the
// spot's value for him (its fourth, else its first value kind); a perimeter
// spot 3..11 that rates below 0.01 adds -50 instead.
float Rules_ScoreSpotOrder(const int32_t* order, GAME_ACTOR* const* players, const int32_t* spot_list, int32_t count);
// Gives spots of the list (four entries) to up to n players of the offence
// without one in the layout, in team order (at most four, the width of an
// order): the best-scoring order (the earlier on ties) is assigned as
// Rules_AssignCourtSpot does without the ball-side flag. Returns how many
// players took a spot.
int32_t Rules_AssignBestCourtSpots(int32_t n, CourtSpotLayout* layout, const int32_t* spot_list);
