// The behaviour module's share of a stoppage and of the game's end, as the
// dead-ball flow and the game-end reactions use it before the behaviours
// themselves are written: the warp-to-restart and side-line-warped flags,
// the rows pushed for restarts and reactions (each stays on the stack until
// something pops it; the walk to a point walks there and turns to its
// heading, and the wait keeps the stick released and ends at its word 6),
// the stoppage's actor preparation, the two end actions
// that lead from a dead-ball sequence to the inbound, and the reaction
// timing. No reaction timing exists yet: the level and every delay are 0,
// so no reaction is pushed and nobody on the bench joins the players,
// until the code that times reactions (or a test) sets them. No actor is a
// star. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// Restart rows and their parameter views.
extern const BEHAVIOR_DESC Behavior_GoToPoint;
extern const BEHAVIOR_DESC Behavior_GoToRestartSpot;
struct BEHAVIOR_GO_TO_POINT_PARAMS {
  float point[4];
  int32_t heading;  // 16-bit angle
};
struct BEHAVIOR_RESTART_SPOT_PARAMS {
  int32_t code;  // the slot or order code of the spot
};

// Game-end rows; their parameters are 32-bit words.
extern const BEHAVIOR_DESC Behavior_GameEndMove;
extern const BEHAVIOR_DESC Behavior_StarGameEnd;
extern const BEHAVIOR_DESC Behavior_CoachGameEnd;
extern const BEHAVIOR_DESC Behavior_CoachDunk;
extern const BEHAVIOR_DESC Behavior_RushToTeammate;
extern const BEHAVIOR_DESC Behavior_Wait;
struct BEHAVIOR_WORD_PARAMS {
  int32_t words[BEHAVIOR_PARAM_BYTES / 4];
};

// Set: the next restart set-up carries due substitutions out at once and
// puts everyone on his place directly. Setting it (either way) clears bit 7
// of every actor's second animation flag word.
void Behavior_SetWarpToRestart(int32_t on);
int32_t Behavior_IsWarpToRestart();
void Behavior_SetSidelineWarped(int32_t on);
int32_t Behavior_IsSidelineWarped();
// The rules' stoppage word, with bit 7 of every actor's second animation
// flag word cleared so no actor carries the last stoppage's mark into the
// next.
void Behavior_SetStoppageWord(int32_t value);

// The point of the centre line level with the actor (z = 0); 0 and nothing
// written without an actor or its physics.
int32_t Behavior_GetCentreLineSpot(const GAME_ACTOR* actor, float out[4]);
BEHAVIOR_ENTRY* Behavior_PushGoToPoint(GAME_ACTOR* actor, const float point[4], int32_t heading);
// Pushes the walk to the restart spot of a slot or order code: the
// placement seams' restart table when one is installed, else the
// free-throw line-up place of that index (0 the line; 1..9 the lane and
// the places behind it).
BEHAVIOR_ENTRY* Behavior_SendToRestartSpot(GAME_ACTOR* actor, int32_t code);
// 1 once every computer-controlled on-court player but the shooter walks
// to his restart spot (the row on top of his stack) and stands on it:
// within the steer's arrival tolerance of his code's spot. A player whose
// code has no spot is not waited for.
int32_t Behavior_IsFreeThrowLaneSet(const GAME_ACTOR* shooter);
// The restart warp: every bench actor straight onto its stored seat
// (teleported), answering how many moved; then every court-side actor of
// kinds 6 to 12 still in play onto its stand position and heading.
int32_t Behavior_WarpBenchToSeats();
void Behavior_WarpSidelineActors(int32_t value);

// The break between periods: every player's behaviour stack but the kept
// one's (null: none) is emptied and his stick released, so that nothing of
// the last play (a loose-ball chase at the buzzer) runs on into the next
// period's restart.
void Behavior_ClearStacksForBreak(GAME_ACTOR* kept);

// Every actor's behaviour stack forgets its decision and ball times for the
// stoppage. The flag is the stoppage kind; only 1 is used.
void TeamAI_PrepareDeadBall(int32_t flag);
// The count of preparations since the last reset (read by tests and the
// replay checks).
int32_t TeamAI_GetDeadBallPrepareCount();
void TeamAI_ResetDeadBallPrepareCount();

// The end actions of the inbound sequences: the sequence record cleared,
// game state 14, the inbound set-up; the second also starts the play
// transition.
void Rules_EndDeadBallToInbound();
void Rules_EndDeadBallToInboundWithTransition();

// Reaction timing.
struct BEHAVIOR_REACTION_TIMING {
  int32_t level;       // 0..2
  float player_delay;  // seconds; 0 no reaction
  float bench_delay;
  float coach_delay;
  int32_t bench_joins;  // 1: bench players join the players on the court
};
BEHAVIOR_REACTION_TIMING* Behavior_GetReactionTiming();
void Behavior_ResetReactionTiming();
int32_t GameMode_GetReactionLevel();
float TeamAI_GetPlayerReactionDelay(const GAME_ACTOR* actor);
float TeamAI_GetBenchReactionDelay(const GAME_ACTOR* actor);
float TeamAI_GetCoachReactionDelay(const GAME_ACTOR* actor);
int32_t TeamAI_IsBenchJoiningPlayers(const GAME_ACTOR* actor);
// The actor of the team's top-rated roster player; the team AI picks none
// yet (null).
GAME_ACTOR* TeamAI_GetTopRatedActor(const TEAM_GAME_RECORD* team);
void TeamAI_PushRushToTeammate(GAME_ACTOR* actor);
// The team AI seats no bench yet: nothing moves.
void TeamAI_SeatBench(TEAM_GAME_RECORD* team);

// The coaches' meeting record that the losing coaches' behaviour fills.
constexpr int32_t BEHAVIOR_COACH_MEETING_BYTES = 608;
uint8_t* Behavior_GetCoachMeetingRecord();
