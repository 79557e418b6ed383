// The player behaviours' share of the practice modes: the practice update of
// the team records reports no change, and the practice offence and
// defence rows stay on a stack until something pops them. The guarding
// target is the defender's matchup opponent; the ball time of every player
// (his stack's rebound delay) reads "never", since the player AI has no
// movement that brings a player to the ball yet. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_BALL;

extern const BEHAVIOR_DESC Behavior_PracticeOffence;
extern const BEHAVIOR_DESC Behavior_PracticeDefence;
// The committed-move row: a ball holder with it on top is committed (the
// second committed row is Behavior_Committed, anywhere on the stack).
extern const BEHAVIOR_DESC Behavior_CommittedMove;

// 1 when the practice update of either team record (offence first)
// reports a change; no practice update changes anything yet.
int32_t Behavior_UpdatePracticeTeams();
// Clears the transient control bit of every actor's behaviour stack (bit 0
// of its flag word).
void Behavior_ClearActorFlags();
// Pushes the practice offence row on a cleared stack unless the stack
// already holds it.
void Behavior_EnsurePracticeOffence(GAME_ACTOR* player);
// The same for the practice defence row; a pinned top entry stays on top.
void Behavior_EnsurePracticeDefence(GAME_ACTOR* player);
GAME_ACTOR* Behavior_GetGuardTarget(GAME_ACTOR* defender);
// Every player's stack gets the time it needs to reach the ball.
void Behavior_UpdateBallTimes(const GAME_BALL* ball);

// The switch that shows play art also to users with assist flags (off).
int32_t Behavior_IsArtForAssistedUsers();
void Behavior_SetArtForAssistedUsers(int32_t on);
