// The steal reach a defender makes at the ball holder: the reach clip pair
// of the default clip set (resolved on use), mirrored to the hand on the
// side the ball is, aimed at the ball. The slap reach's search and its
// state's update use the same pair, aimed at where the ball will be. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct BALL_REACH_CHOICE;
struct BALL_REACH_QUERY;
struct BALL_STEAL_REACH_CHOICE;

// A holder farther than this is not reached for.
constexpr float BALL_STEAL_REACH_SEARCH = 182.88f;
// The reach's least rate (a low-rated stealer's).
constexpr float BALL_STEAL_REACH_MIN_RATE = 0.8f;
// How far (cm) the pair's jabbing hand is out to its side of the line the
// reach is played along: the plain clip's hand B to the left (-x), the
// mirrored one's hand A to the right.
constexpr float BALL_STEAL_REACH_JAB_SIDE = 20.0f;

// 1 with the choice filled (the pair, mirrored when the ball is on the
// hand-A side of the line to the holder, the heading that puts the ball
// where the jab is, BALL_STEAL_REACH_JAB_SIDE to the jabbing hand's side
// of the line, the planar distance to the holder); 0 without an opposing player holding the current ball within the
// search distance, or without the clips.
int32_t Ball_ChooseStealReach(GAME_ACTOR* actor, BALL_STEAL_REACH_CHOICE* out);

// The slap's reach: a ball the actor can get a hand to no farther than
// this (planar, cm) when the search's time has run is reached for.
constexpr float BALL_SLAP_REACH_SEARCH = 121.92f;
// The reach pair's hands go no higher: a ball above it (a shooter's on its
// way up) is the block's, not the slap's.
constexpr float BALL_SLAP_REACH_HEIGHT = 121.92f;

// The reach search of the default set. An interception (the query's
// BALL_REACH_CATCHES, move 111) is the move chooser's meeting with the
// pass in flight when there is one (Ball_ChooseMoveTarget). Otherwise the
// ball where it will be after the query's time (its predicted flight, or
// on its holder), within BALL_SLAP_REACH_SEARCH of the actor and no higher
// than BALL_SLAP_REACH_HEIGHT; the query's height row 2 and the high-reach
// mode find nothing (the pair's hands are low), and so does a shooter's
// ball. 1 with the steal reach's pair, mirrored to the ball's side, its
// hand in the move flags (bit 3), the heading, and in the offsets the way
// to the point (x, z), its height and the time.
int32_t Anim_SearchReach(BALL_REACH_CHOICE* out, GAME_ACTOR* actor, const BALL_REACH_QUERY* query);
// The slap state's update: the actor turns toward the target record's
// point; for the holder of the current ball, the contact timer older than
// 10 s is reset. Returns 0 (the state goes on).
int32_t Ball_UpdateSlapReach(GAME_ACTOR* actor);
