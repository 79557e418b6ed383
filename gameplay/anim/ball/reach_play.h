// The play of a chosen reach (the slap-reach state's enter hands its choice
// here) and the caught test of its target record: a reach that catches
// (an interception) names where and when its hands meet the ball, and a
// touch of them then takes the ball instead of slapping it.
// Main thread only.
#pragma once
#include <cstdint>

struct BALL_ACTION_TUNING;
struct BALL_REACH_CHOICE;
struct GAME_ACTOR;

// The choice's animation (its mirrored one when mirrored) starts at once
// turned to the choice's heading. A catching choice (BALL_REACH_CATCHES
// with a time to the meeting in its offset's fourth word) plays at the rate
// that brings the hands of the interception clip up and out to the
// meeting's distance (up first, nearer) at that time (never below the choice's least rate, at most
// twice as fast); any other at the tuning's speed factor (1 without one),
// never below its least rate. The state's target record gets the meeting
// point (x, y, z, 1), its game time (now plus the offset's fourth word) and
// the catch word; the state's reach words (BALL_REACH_WORDS) get the
// choice's move flags, contact pending, the side (1 unless mirrored) and
// the time.
void Anim_PlayChoiceAction(GAME_ACTOR* actor, const BALL_REACH_CHOICE* choice, const BALL_ACTION_TUNING* tuning);
// 1 when the actor's reach state (category 0x29) played a catching choice.
int32_t Anim_IsTargetCaught(const GAME_ACTOR* actor);

// The target record's words (ANIM_STATE::target_record).
constexpr int32_t ANIM_TARGET_MEET_TIME = 4;
constexpr int32_t ANIM_TARGET_CATCH_WORD = 10;
