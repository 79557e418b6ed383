// The reactions of the players and bench players to game events, as the
// event hooks' reaction table (gameplay/players/events/event_hooks.h) calls
// them, the launchers of the reaction, walk and seat behaviours, the spot
// tests of the walk and the star player passing the opponents' bench.
//
// A staggered reaction (React134 .. React142Or144) draws r once: the
// single-move handlers drop the reaction when r >= 0.6 and the actor is not
// standing (seat state neither 0 nor 7), the two-move handlers take the
// first move when r < 0.4. Each staggered reaction advances one shared
// cycle counter (0..10, never reset: it wraps) and starts at gameplay time
// + 2 x the delay table's entry at the new counter. React148Now starts at
// once and leaves the counter alone. A new reaction of an actor replaces a
// pending one (the timed-reaction row on an unpinned top is popped first).
//
// The reaction row is Behavior_TimedReaction, whose update is the sideline
// routine Player_UpdateBenchReaction; the walk, team-spot, seat-walk and
// bench-idle rows are the sideline rows of sideline_rows.h. Draws come from
// the game generator. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_STAGGER_ENTRIES = 11;
extern const float BEHAVIOR_STAGGER_DELAYS[BEHAVIOR_STAGGER_ENTRIES];
// The stick magnitudes of the substitute's walk and of the walk back to the
// bench (0.5 when the current or previous game state is 17).
constexpr float BEHAVIOR_REACTION_WALK_SPEED = 0.68f;
constexpr float BEHAVIOR_REACTION_SLOW_WALK_SPEED = 0.5f;
// The four approach animations of the seat module (name hashes).
constexpr int32_t BEHAVIOR_SEAT_APPROACHES = 4;
extern const uint32_t BEHAVIOR_SEAT_APPROACH_HASHES[BEHAVIOR_SEAT_APPROACHES];

// The timed reaction's block: start time (-1 once started), move, and the
// bench column at the push (1 for actors that are not bench players or
// have no team record).
struct BEHAVIOR_TIMED_REACTION_PARAMS {
  float start_time;
  int32_t move;
  int32_t column;
};
static_assert(offsetof(BEHAVIOR_TIMED_REACTION_PARAMS, column) == 8, "timed reaction word 2");

extern const BEHAVIOR_DESC Behavior_TimedReaction;

// Game start: the seat approaches are resolved again on first use and the
// stagger counter starts at 0.
void Behavior_ResetEventReactions();
// The shared stagger counter (0..10) as the last staggered reaction left it.
int32_t Behavior_GetReactionStagger();

BEHAVIOR_ENTRY* Behavior_PushTimedReaction(GAME_ACTOR* actor, float start_time, int32_t move);
// Pushes Behavior_RequestMoveAtTime under the same replace rule.
BEHAVIOR_ENTRY* Behavior_PushMoveAtTime(GAME_ACTOR* actor, float start_time, int32_t move);
// Replaces a walk to the seat on an unpinned top. The target is the stand
// spot (Player_GetStandTarget, plain) facing the stand heading (0xC000
// without one); of the four approach animations that resolve, the one whose
// start facing lies nearest the heading to the target gives the arrival
// pose, start facing and animation; with none the row keeps no animation
// and walks straight to the seat. Sets bits 2 and 3 of the AI record's
// half-word, clears bit 6 and sets bit 0 of its first flag word.
BEHAVIOR_ENTRY* Behavior_PushWalkToBenchSeat(GAME_ACTOR* actor, float stick_magnitude);

// The reaction-table handlers (actor, the dispatch's argument).
void Behavior_React134(GAME_ACTOR* actor, int32_t argument);
void Behavior_React135(GAME_ACTOR* actor, int32_t argument);
void Behavior_React136(GAME_ACTOR* actor, int32_t argument);
void Behavior_React138(GAME_ACTOR* actor, int32_t argument);
void Behavior_React139(GAME_ACTOR* actor, int32_t argument);
void Behavior_React140Or145(GAME_ACTOR* actor, int32_t argument);
void Behavior_React141Or145(GAME_ACTOR* actor, int32_t argument);
void Behavior_React142Or144(GAME_ACTOR* actor, int32_t argument);
void Behavior_React148Now(GAME_ACTOR* actor, int32_t argument);
// Event 23: the entering bench player walks to where the on-court player he
// replaces stands (his team's substitution pair); nothing without a pair
// naming him or without its leaving actor.
void Behavior_OnSubstituteEnter(GAME_ACTOR* actor, int32_t argument);
// Event 24: the bench idle, then (argument 1) the placement at once or the
// walk to the bench seat.
void Behavior_OnReturnToPlaces(GAME_ACTOR* actor, int32_t argument);
// Event 20, the stoppage reset: the actor is put on his stand spot.
void Behavior_HandleEvent20(GAME_ACTOR* actor, int32_t argument);

// 1 only when the heading to the target is within 60 degrees of the
// actor's facing, the target is nearer than 152.4 cm, the spot is clear of
// everybody (angle 0x1555) and the closing step starts.
int32_t Behavior_IsSpotOpenForWalk(GAME_ACTOR* actor, const float target[4], int32_t allowance);
// 1 when Player_IsSpotClearOf holds against every other actor of the
// on-court player, bench, coach and second-coach lists.
int32_t Behavior_IsSpotClearOfAll(GAME_ACTOR* actor, const float target[4], int32_t angle);
// At crowd momentum 0.6 or more a player of rating 03 >= 70 beyond the
// opposing side marker's line (z past 518.16 on the marker's half, x above
// 640.08) raises event 19 for the opposing team.
void Behavior_CheckStarPassesBench(GAME_ACTOR* player);

// 1 when the actor stands: seat state 0 or 7 (getting up), or no
// animation state.
int32_t Behavior_IsStanding(const GAME_ACTOR* actor);

// 1: no event is filtered out yet.
int32_t Behavior_IsEventHookAllowed(const GAME_ACTOR* actor, int32_t event);
void Behavior_PrepareEventHook(GAME_ACTOR* actor);
