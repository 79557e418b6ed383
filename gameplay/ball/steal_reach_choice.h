// The steal reach a defender makes at the ball holder: the reach clip pair
// of the default clip set (resolved on use), mirrored to the hand on the
// side the ball is, aimed at the holder. The slap reach's search, play and
// update use the same pair, aimed at where the ball will be. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/ball/steal_chance.h"

struct GAME_ACTOR;
struct BALL_STEAL_REACH_CHOICE;

// A holder farther than this is not reached for.
constexpr float BALL_STEAL_REACH_SEARCH = 182.88f;
// The reach's least rate (a low-rated stealer's).
constexpr float BALL_STEAL_REACH_MIN_RATE = 0.8f;

// 1 with the choice filled (the pair, mirrored when the ball is on the
// actor's hand-A side, the heading to the holder, the planar distance to
// him); 0 without an opposing player holding the current ball within the
// search distance, or without the clips.
int32_t Ball_ChooseStealReach(GAME_ACTOR* actor, BALL_STEAL_REACH_CHOICE* out);

struct BALL_ACTION_TUNING;

// The slap's reach: a ball the actor can get a hand to no farther than
// this (planar, cm) when the search's time has run is reached for.
constexpr float BALL_SLAP_REACH_SEARCH = 121.92f;
// The reach pair's hands go no higher: a ball above it (a shooter's on its
// way up) is the block's, not the slap's.
constexpr float BALL_SLAP_REACH_HEIGHT = 121.92f;
// The slap state's turn toward its stored target, 16-bit units a second.
constexpr float BALL_SLAP_TURN_RATE = 32768.0f;

// The slap reach's words in its state (category 0x29): the reach's words
// (read as the steal reach's are), the point the search aimed the hand at
// (x, y, z, the time it is reached) and the catch word: set when the ball
// aimed at is a pass in flight, which the reaching hands may catch.
struct BALL_SLAP_REACH_WORDS {
  BALL_REACH_WORDS reach;
  float target[4];
  int32_t catch_word;
};

// The reach search of the default set: the ball where it will be after
// the query's time (its flight under gravity, or on its holder), within
// BALL_SLAP_REACH_SEARCH of the actor and no higher than
// BALL_SLAP_REACH_HEIGHT; the query's height row 2 and the high-reach mode
// find nothing (the pair's hands are low), and so does a shooter's ball. 1 with the steal reach's pair,
// mirrored to the ball's side, its hand in the move flags (bit 3), the
// heading and the aimed-at point in the offsets.
int32_t Anim_SearchReach(BALL_REACH_CHOICE* out, GAME_ACTOR* actor, const BALL_REACH_QUERY* query);
// Plays the choice's animation (the mirrored one when mirrored) turned to
// its heading at the tuning's speed factor, locks the state and writes the
// slap words: the reach's move flags, contact pending, the side, the
// contact time, and the target with its catch word.
void Anim_PlayChoiceAction(GAME_ACTOR* actor, const BALL_REACH_CHOICE* choice, const BALL_ACTION_TUNING* tuning);
// 1 while the actor's slap state aims at a ball its hands may catch.
int32_t Anim_IsTargetCaught(const GAME_ACTOR* actor);
// The slap state's update: the actor turns toward the stored target; for
// the holder of the current ball, the contact timer older than 10 s is
// reset. Returns 0 (the state goes on).
int32_t Ball_UpdateSlapReach(GAME_ACTOR* actor);
