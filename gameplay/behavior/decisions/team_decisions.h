// The decision routines of the behaviour module that are not positions:
// the per-player AI marks that team AI assigns and resets on a change of
// possession, the tests a defender or rebounder runs before he commits (a
// charge course, the pressure around a player, going up for the ball), the
// ball handler's dribble moves and move kinds with their cool-downs and
// weights, and a few small team and event routines. B is the attacked
// basket (0, 0, d x 1274.445), d the offence's attack direction. Draws
// come from the game generator. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct BEHAVIOR_NEARBY_OPPONENTS;
struct ACTOR_CONTROLLER;

// The stack flag word's AI marks.
constexpr uint32_t BEHAVIOR_MARK_ASSIGNED_SIDE = 1u << 2;
constexpr uint32_t BEHAVIOR_MARK_GAMBLE = 1u << 3;

void Behavior_AssignMatchups(const TEAM_GAME_RECORD* team);
void Behavior_RefreshMatchup(GAME_ACTOR* actor);
void Behavior_ResetPlayerMarks();
void Behavior_BackAwayInContact(GAME_ACTOR* actor);
int32_t Behavior_IsChargeCourse(const GAME_ACTOR* handler, const GAME_ACTOR* defender, int32_t flag);
// The opponents' pressure on the actor, each weighted by his angle off the
// way to the basket and his height: one at the near distance straight
// toward the basket, of equal height, counts 1; none beyond the far one.
float Behavior_GetDefensivePressure(GAME_ACTOR* actor);
GAME_ACTOR* Behavior_PickMateByRating22(const GAME_ACTOR* actor);
int32_t Behavior_MayGoUpForBall(GAME_ACTOR* actor);
int32_t Behavior_IsFreeForAi(GAME_ACTOR* actor);
int32_t Behavior_BackDownOrMove53(GAME_ACTOR* actor, const GAME_ACTOR* other, ACTOR_CONTROLLER* controller,
                                  const void* extra);
float Behavior_GetBasketLaneOpenness(const GAME_ACTOR* actor);
int32_t Behavior_IsDrivingAtBasket(GAME_ACTOR* actor);
void Behavior_RaisePossessionEvents(TEAM_GAME_RECORD* team);
int32_t Behavior_IsFocusFacingHolder();
// The module's focus actor the facing test reads; none until set.
void Behavior_SetFocusActor(GAME_ACTOR* actor);
int32_t Behavior_PickForwardMateSlot(const GAME_ACTOR* actor);
// In a called half-court play: the holder runs the called-play handler (or
// spots next to the play's player), a team-mate supports the holder; 1
// when something was pushed.
int32_t Behavior_FollowCalledPlay(GAME_ACTOR* actor);

// The dribble-move table, index 0 the none option.
constexpr int32_t BEHAVIOR_DRIBBLE_MOVES = 10;
struct BEHAVIOR_DRIBBLE_MOVE {
  float weight;
  float min_distance, max_distance;
  float cool_down;       // s
  uint32_t excluded;     // bits of move indexes excluded after it
  int32_t request[2];    // the requested move per side; -1 none
  int32_t attribute;     // the weight attribute; -1 none (weight 0)
};
extern const BEHAVIOR_DRIBBLE_MOVE BEHAVIOR_DRIBBLE_MOVE_TABLE[BEHAVIOR_DRIBBLE_MOVES];
int32_t Behavior_PickDribbleMove(GAME_ACTOR* actor, const int32_t* candidates, int32_t count);
// 1 when a dribble move was requested (or the step-table state stands in
// for one), else 0.
int32_t Behavior_TryDribbleMove(GAME_ACTOR* actor, int32_t heading);

// The move-kind table, kinds 1..9 at rows 0..8.
constexpr int32_t BEHAVIOR_DRIVE_MOVE_KINDS = 9;
struct BEHAVIOR_DRIVE_MOVE_KIND {
  float min_distance, max_distance;
  float depths[2];
  int32_t sector[2][2];  // two ranges of relative heading; equal ends mark an unused range
  float sector_distance;
  uint32_t flags;
  float min_time;
  int32_t attribute;  // -1: the sum of the two roster values
};
extern const BEHAVIOR_DRIVE_MOVE_KIND BEHAVIOR_DRIVE_MOVE_KIND_TABLE[BEHAVIOR_DRIVE_MOVE_KINDS];
int32_t Behavior_ChooseMoveKind(GAME_ACTOR* actor, const GAME_ACTOR* defender, const BEHAVIOR_NEARBY_OPPONENTS* nearby);
