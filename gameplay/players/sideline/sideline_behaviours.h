// The actors beside the court: substitutes walking to the scorer's table
// (event 21) and back to their places (event 22), the update routines of
// the sideline rows (face a point, the scorer's-table move, the return to
// one's spot, the bench reaction, standing at one's place, the group walk),
// the small bench pushes, and the per-frame upkeep of the handler candidate
// and of the two teams' off-ball calls with the execution of a call and
// the marked player's reaction.
//
// Update routines take the actor and its entry's parameter block (views in
// gameplay/behavior/courtside/sideline_rows.h) and return 0 to stay, 1 to be popped,
// 2 to run the new top again after a push, 3 to be popped and run the new
// top again. Pushes go under a pinned top entry. Times are gameplay times;
// the frame time is the root timer's last step.
//
// A walk speed divides by the actor's scale: a scale of 0 counts as 1.
//
// The stand point of an actor is its kind's stand position, else its own
// sideline spot (the team's bench centre, or (822.96, 0, 0, 1) without a
// team, for a spot within 60.96 of centre court); its heading the kind's,
// else -16384.
//
// A bench player's seat is the venue's bench seat marker of his side with
// the index of his place (ACTOR_VENUE_SERVICES); without it (762, 0, 0, 1).
// Draws come from the game generator, in the order the routines name them.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct BEHAVIOR_ENTRY;

// The hook a team's coach hears when one of his players walks to the
// table (null: none); the coach's state word then reads 9.
void Player_SetSidelineCoachHook(void (*hook)(GAME_ACTOR* coach));
constexpr int32_t PLAYER_COACH_STATE_SUBSTITUTION = 9;
int32_t Player_GetSidelineCoachState(int32_t side);
// Game start: both coach state words 0.
void Player_ResetSidelineState();

// 0 when a hook was raised (21: event 23 or 22; 22: event 21; 23: event
// 22), -1 otherwise.
int32_t Player_DispatchSubstitutionWalk(int32_t code, GAME_ACTOR* actor);
// When the actor's top entry (below any waits) is a walk, face or
// scorer's-table move of code 21, dispatches code 21 again.
void Player_RedispatchWalkToTable(GAME_ACTOR* actor);
// Event 21: the walk to the scorer's table. Takes the first free court-side
// slot of the actor's side (all five taken: the walk ends at (0, 0, 0, 1)).
// Draws, in order: the table-approach chance, the approach move (only with
// the approach) or the face's fidget timer, and the start delay when the
// actor stands at his spot.
void Player_WalkToScorersTable(GAME_ACTOR* actor, int32_t argument);
// Event 22: back from the table to the actor's own place.
void Player_ReturnFromScorersTable(GAME_ACTOR* actor, int32_t argument);

int32_t Player_UpdateSidelineFace(GAME_ACTOR* actor, void* params);
int32_t Player_UpdateScorerTableMove(GAME_ACTOR* actor, void* params);
int32_t Player_UpdateReturnToSpot(GAME_ACTOR* actor, void* params);
int32_t Player_UpdateBenchReaction(GAME_ACTOR* actor, void* params);
int32_t Player_UpdateSidelineStand(GAME_ACTOR* actor, void* params);
int32_t Player_UpdateGroupWalk(GAME_ACTOR* actor, void* params);

// Pushes the wait row with that end time; its player word is the bench
// player's in-match row, else null. Null (nothing pushed) for a null actor
// or a full stack.
BEHAVIOR_ENTRY* Player_PushBenchWait(GAME_ACTOR* actor, float end_time);
// Bench players, coaches and second coaches only, and only without a seat
// settle on the stack: the two settle rows, then a wait of 0.2r.
void Player_PushSeatSettle(GAME_ACTOR* actor);
// Puts the actor on its stand point (kept off obstacles) facing its stand
// heading, in the stand state, sideline state 0.
void Player_WarpToStandSpot(GAME_ACTOR* actor);
// 1 while Player_WarpToStandSpot runs.
int32_t Player_IsWarpingToStandSpot();
// Nothing when a ball watch is on the stack. Without a spot the actor holds
// his position in the ready stance; with one he walks to (spot x, his
// height, attack direction x spot z).
void Player_PushBallWatch(GAME_ACTOR* actor, const float spot[4]);

// Per frame: the candidate to hand the ball to (Player_GetHandlerCandidate)
// of a user-controlled holder in live play, else null.
void Player_UpdateHandlerCandidate(float dt);
// Per frame: a call whose team lost the ball is reset; a call from another
// game state or whose caller no longer holds the ball is cleared; a
// recent-player mark that is no longer current is cleared.
void Player_UpdateOffBallCalls();
// A shown call (state 1) is carried out: a play when the caller called
// himself, else the pass to the target; then the record is reset.
void Player_RunOffBallCall(TEAM_GAME_RECORD* team);
// A silent call (state 2) becomes the caller's reaction {47, 102, 103,
// 104}[level - 1, clamped]; then the record is reset.
void Player_RunSilentOffBallCall(TEAM_GAME_RECORD* team, int32_t level);
// Codes 47, 102, 103 and 104 start the marked player's reaction (variants
// 0, 1, 3 and 2), marking a candidate first when no actor is marked.
void Player_StartMarkedPlayerReaction(int32_t code);
