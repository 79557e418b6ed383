// What other subsystems read of the targets the behaviour stacks carry: the
// scripted move anywhere on a stack, the point a move behaviour heads for,
// and the team-mates near a player a moment ahead. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the scripted move (Behavior_ScriptedMove) is anywhere on the
// actor's stack.
int32_t Behavior_HasScriptedEntry(const GAME_ACTOR* actor);
// The target of the actor's move: the topmost entry of the move toward a
// target, else of the run to a spot, else of the walk to a spot; its first
// four parameter floats into out and 1. 0 and out untouched without one.
int32_t Behavior_GetMoveTarget(GAME_ACTOR* actor, float out[4]);
// The topmost entry of either of the two running moves (the move toward a
// target and the run to a spot): its target into out and 1. Else 0 and
// out (0, 0, 0, 1).
int32_t Behavior_GetMoveTargetPoint(const GAME_ACTOR* actor, float out[4]);
// Up to max on-court team-mates of the player, in the team's order, whose
// position t s ahead lies within radius of the player's own position t s
// ahead (planar). The count written to out; 0 without a player, a team or
// room.
int32_t Behavior_GatherNearbyPlayers(GAME_ACTOR* player, float radius, float t, GAME_ACTOR** out, int32_t max);
