// The offence's 21 floor spots (the rules' court spot table, in the
// attacking team's frame) and the formations a computer offence spreads
// by: each on-court player holds at most one spot (the offence slot
// record's spot and the side's holder map); a formation row names, for the
// ball handler's spot, the spots of the other players; a fill row places
// those the formation leaves over; a reaction row answers a pass to a
// perimeter spot. Rows are written for left and centre ball spots; a ball
// on the right side uses them mirrored. A permutation search matches the
// players to a row's spots by their spot costs.
//
// The formation, fill and reaction tables carry the examples the design
// gives plus made-up rows of the same kind (marked in the source): tuning
// compiled in, so that a computer offence spreads in a default match.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t TEAMAI_FLOOR_SPOTS = 21;
constexpr uint32_t TEAMAI_SPOTS_RIGHT = 0xaa550u;   // 4, 6, 8, 10, 13, 15, 17, 19
constexpr uint32_t TEAMAI_SPOTS_LEFT = 0x154aa0u;   // 5, 7, 9, 11, 14, 16, 18, 20
constexpr uint32_t TEAMAI_SPOTS_PERIMETER = 0xff8u;  // 3..11
constexpr uint32_t TEAMAI_SPOTS_HIGH = 0x1fff8u;     // 3..16
constexpr uint32_t TEAMAI_SPOTS_POSTS = 0x1e0000u;   // 17..20
constexpr uint32_t TEAMAI_SPOTS_LOW_POSTS = 0x180000u;  // 19, 20
constexpr uint32_t TEAMAI_ANY_SPOT = 0xffffffffu;

inline constexpr uint32_t TeamAI_SpotBit(int32_t spot) {
  return spot >= 0 && spot < TEAMAI_FLOOR_SPOTS ? 1u << spot : 0u;
}
// Right-side spots mirror to the next spot, left-side to the previous one,
// the others to themselves; a mask by swapping each pair of bits.
int32_t TeamAI_MirrorSpot(int32_t spot);
uint32_t TeamAI_MirrorSpotMask(uint32_t mask);
// The spot's world point for a team: x and z times its attack direction.
void TeamAI_GetSpotPoint(const TEAM_GAME_RECORD* team, int32_t spot, float out[4]);
// The neighbour mask of a spot (the mirrored spots' built from their
// partners at game start); 0 outside 0..20.
uint32_t TeamAI_GetSpotNeighbours(int32_t spot);
// The player-value kind 0..3 of a spot: attribute 0..91 read by it, or -1
// when the spot has none of that kind.
int32_t TeamAI_GetSpotValueAttribute(int32_t spot, int32_t kind);
// The value 0..100 of that kind for the player (0 without one).
int32_t TeamAI_GetSpotValue(const GAME_ACTOR* player, int32_t spot, int32_t kind);

// The holder of a spot of the team's side; null for none or anything
// outside 0..20.
GAME_ACTOR* TeamAI_SpotHolder(const TEAM_GAME_RECORD* team, int32_t spot);
// The player's spot (0 none).
int32_t TeamAI_GetSpot(const GAME_ACTOR* player);
// Game time of the last spot change.
// The game time of the last change of a spot holder.
extern float TeamAI_LastSpotChangeTime;
float TeamAI_GetSpotChangeTime();
void TeamAI_SetSpotChangeTime(float time);

struct FORMATION_ROW {
  int32_t ball_spot;
  int32_t count;  // 1..3
  int32_t spots[3];
  uint32_t allowed_fill;    // TEAMAI_ANY_SPOT: any
  uint32_t forbidden_fill;
};
struct FILL_ROW {
  int32_t count;  // 1..3
  int32_t spots[3];
};
struct REACTION_ROW {
  int32_t ball_spot;  // 3, 5, 7 or 9
  int32_t variant;    // 0 or 1
  int32_t count;      // 0..3
  int32_t spots[3];
  uint32_t movers;  // the spots whose holders may move
};
const FORMATION_ROW* TeamAI_GetFormationRows(int32_t five_a_side, int32_t* count);
// Row index of the reaction table; null outside it.
const REACTION_ROW* TeamAI_GetReactionRow(int32_t index);

constexpr int32_t TEAMAI_SEARCH_CANDIDATES = 4;
struct SPOT_SEARCH {
  GAME_ACTOR* candidates[TEAMAI_SEARCH_CANDIDATES];
  float cost_cache[TEAMAI_SEARCH_CANDIDATES][TEAMAI_FLOOR_SPOTS];  // 0: not computed yet
  int32_t count;
  int32_t row;
  int32_t order;
  int32_t mirrored;
  int32_t one_big;
  // The search's own caching switch (the benchmark's uncached twin).
  int32_t no_cache;
};
// A row's spots and count, as the search and the spot order read them.
struct SPOT_ROW {
  int32_t count;
  const int32_t* spots;
};

// The order tables: row k's three entries name candidates.
const int32_t* TeamAI_GetOrder(int32_t candidates, int32_t order);

// Lower is better.
float TeamAI_GetSpotCost(GAME_ACTOR* player, int32_t spot);
float TeamAI_GetOrderCost(SPOT_SEARCH* search, const SPOT_ROW& row, int32_t order);
// The lowest average cost (first on ties) and its order; 3.4028235e38 and
// order -1 when the row needs more players than the search holds.
float TeamAI_FindBestOrder(SPOT_SEARCH* search, const SPOT_ROW& row, int32_t* out_order);
int32_t TeamAI_ChooseFormationRow(const FORMATION_ROW* rows, int32_t count, SPOT_SEARCH* search, int32_t ball_spot);
int32_t TeamAI_ChooseFillRow(const FILL_ROW* rows, int32_t count, SPOT_SEARCH* search, uint32_t allowed,
                             uint32_t forbidden);
// The cheapest reaction row (its index and order stored in the search);
// 3.4028235e38 when none fits.
float TeamAI_ChooseReactionRow(int32_t receiver_spot, SPOT_SEARCH* search, int32_t ball_spot, int32_t variant);

// One spot a court slot 1..5 (0 none) and the mask of the slots filled
// (bit k for slot k).
struct SPOT_LIST {
  int32_t spots[6];
  uint32_t filled;
};
void TeamAI_ApplySpotOrder(SPOT_LIST* out, const SPOT_ROW& row, const SPOT_SEARCH* search);
// 1 when a formation was found for the ball handler at the ball spot.
int32_t TeamAI_BuildFormation(SPOT_LIST* out, GAME_ACTOR* handler, int32_t ball_spot);
// Same, with every cost computed afresh (the benchmark's comparison).
int32_t TeamAI_BuildFormationUncached(SPOT_LIST* out, GAME_ACTOR* handler, int32_t ball_spot);
void TeamAI_RefreshFormation(GAME_ACTOR* handler);
void TeamAI_MoveToFormation(TEAM_GAME_RECORD* team, const SPOT_LIST* spots, int32_t include_busy);
void TeamAI_MoveToSpot(GAME_ACTOR* player, int32_t spot);
void TeamAI_TakeSpot(GAME_ACTOR* player, int32_t spot);
void TeamAI_LeaveSpot(GAME_ACTOR* player);
// 1 while a fixed behaviour is on the player's stack or his state is of
// category 0x44.
int32_t TeamAI_IsPlayerBusy(GAME_ACTOR* player);
// Takes the first free spot of {10, 6, 15, 13} (mirrored when asked) and
// sends him there; 1 when a spot was taken.
int32_t TeamAI_FillFreeSpot(GAME_ACTOR* player, int32_t mirrored);
void TeamAI_GoToSpotInFront(GAME_ACTOR* player, int32_t mode, int32_t heading);
void TeamAI_FindSpotMates(int32_t ball_spot, GAME_ACTOR* player, const GAME_ACTOR* excluded, int32_t variant,
                          SPOT_SEARCH* search);
int32_t TeamAI_HasReaction(GAME_ACTOR* player, GAME_ACTOR* other, int32_t ball_spot);
// Sets the offence player's slot action state and the side's last-action
// time to the largest float; nothing for a player off the offence.
void TeamAI_MarkOffenceSlotAction(GAME_ACTOR* player, int32_t state);
// The rating of a point for an offence player: how close a team-mate (in
// mode 1 only inside players, in mode 3 only those in the set) stands who
// is himself well placed, plus half the lane openness term. Higher is
// better.
float TeamAI_RateFloorSpot(const float point[4], const GAME_ACTOR* player, int32_t mode);
// The mask's spot 1..20 with the highest rating (the first on ties); 0
// when the mask names none of them.
int32_t TeamAI_ChooseOpenFloorSpot(const GAME_ACTOR* player, uint32_t mask, int32_t mode);
// Game start: the holders, the spot-change time and the mirrored neighbour
// masks.
void TeamAI_ResetFloorSpots();
