// The defensive stick assist: a human who controls a defender keeps his
// own stick, but the control pass also runs that player's behaviour stack
// and bends the human's stick toward the computer's, by the user's assist
// strength (0 by default, which turns the main assist off).
//
// Three modes: ball-man (the pressure stance in live play; turns the stick
// by the falloff rule and blends the magnitude within bounds), chase (the
// stick follows the computer's toward a chased ball) and plain (a stick at
// 0.85 or more is pulled by at most half the strength in angle and the
// strength in magnitude). Only the stick magnitude and angle change; the
// buttons, requested move and argument stay the human's. The slow-down of a
// pressure stance against a planted man (x 0.899) stays even when a later
// gate ends the assist. Attackers, defenders outside locomotion or holding
// button 2, and the local variant 2 are left alone. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float BEHAVIOR_ASSIST_SLOW_DOWN = 0.899f;
constexpr float BEHAVIOR_ASSIST_PLAIN_LEVEL = 0.85f;

// The control pass's step for a user-held on-court player without assist
// flags; its behaviour stack runs once whenever a mode may apply.
void Actor_AssistHumanStick(GAME_ACTOR* player);
// The chase target of the actor's top entry: the loose-ball chase's chased
// ball or the rebound pursuit's go-for-ball answer; 0 otherwise.
int32_t Behavior_GetChaseTarget(GAME_ACTOR* actor);
