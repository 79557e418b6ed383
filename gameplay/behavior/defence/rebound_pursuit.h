// The offence's rebound pursuit (BEHAVIOR_REBOUND_PURSUIT, whose row is
// Behavior_RunMove114Lane): after a shot or with a loose ball an attacker
// watches the shooter's release, then goes for a low ball, for the landing
// point once he may go (at most two of a side, the lane thinning), or
// stands off the basket at his stand-off distance; he holds back half a
// second while the most-marked player in his crowd is nearer the basket.
// It ends when he holds the ball, when the shot is over, or when an
// off-ball option starts. The ball's chase delay is the player's rebound
// delay after the shot started. The designated player's self lob needs the
// alley-oop code, which does not exist, so it is never tried.
//
// Parameter words: 0 the stand-off distance, 1 its stick magnitude, 2 the
// hold-back time, 3 the end of the shot watch, 4 the go-for-ball answer
// (Behavior_GetChaseTarget reads it), 5 the shot-watch mark, 6 the
// designated player's self-lob mark. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_PURSUIT_STAND_OFF = 0;
constexpr int32_t BEHAVIOR_PURSUIT_MAGNITUDE = 1;
constexpr int32_t BEHAVIOR_PURSUIT_HOLD_BACK = 2;
constexpr int32_t BEHAVIOR_PURSUIT_WATCH_END = 3;
constexpr int32_t BEHAVIOR_PURSUIT_GOING = 4;
constexpr int32_t BEHAVIOR_PURSUIT_WATCH = 5;
constexpr float BEHAVIOR_PURSUIT_HOLD_BACK_TIME = 0.5f;

int32_t Behavior_UpdateReboundPursuit(GAME_ACTOR* player, void* params);
