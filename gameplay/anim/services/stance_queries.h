// What the defence behaviours ask of the animation layer about an actor's
// footing: whether he stands planted, and whether a user's defender holds
// the pressure stance against his man.
//
// Still time is the per-frame pass's stand-still time (seconds the body
// has stood; 0 while it moves). The locomotion state keeps no sub-mode
// record, so a player in locomotion counts as planted by his filtered
// speed alone. Nothing is kept. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float ANIM_PLANTED_SPEED = 0.2f;
// The pressure stance's reach with the distance rule: from the attacked
// basket and from the man.
constexpr float ANIM_PRESSURE_BASKET_RANGE = 853.44f;
constexpr float ANIM_PRESSURE_MAN_RANGE = 365.76f;

// 1 in free movement: the locomotion state or ANIM_STATE_LOCOMOTION.
int32_t Anim_IsInLocomotion(const GAME_ACTOR* actor);
// Outside locomotion 1 while the still time is above 0; in the locomotion
// state with a running entry 1 in kinds 0, 3 and 8; otherwise in
// locomotion 1 while the speed is at most 0.2. 0 without an animation state.
int32_t Anim_IsPlanted(const GAME_ACTOR* actor);
// 1 for an on-court player held by a user, not on offence and in
// locomotion when: with button 0 or 2 down, only while game actions 0 and
// 1 are both held; then, with his man holding the current ball, game
// action 0 held; otherwise, with the distance rule, within 853.44 of the
// attacked basket and 365.76 of his man. Else 0.
int32_t Anim_IsPressureStance(const GAME_ACTOR* actor, int32_t distance_rule);
// How much of the actor's run goes along the (unit, planar) direction: 0
// below 91.44 cm/s, else dot(velocity, direction) / 457.2, at most 1 (it
// may be negative).
float Anim_GetVelocityShare(const GAME_ACTOR* actor, const float direction[4]);
