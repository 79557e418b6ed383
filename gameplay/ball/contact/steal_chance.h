// A defender's chance of taking the ball from its holder, from the two
// players' ratings by the situation (a holder posting up with the ball in
// his hands, or any other), the game's scale level and side of control,
// the states the two are in and the holder's handling; and the notice that
// restarts the post-up protect animation when a dribble move leaves a
// protect row. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/ball/reach_types.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// The two points of a reach's contact (the stealer's hand and the ball).
struct BALL_STEAL_CONTACT {
  float points[2][4];
};

// What the reach search is asked with: the tuning row (0..2 by the ball's
// height class), the high-reach mode, the time to the ball (s), the
// situation flags and the priority.
struct BALL_REACH_QUERY {
  int32_t row;
  int32_t high_reach;
  float time;
  uint32_t flags;
  int32_t priority;
  int32_t rating27;
};
// The query of a reach for the requested move (110 or 111): non-zero when
// the reach search found one (written to out).
int32_t Ball_ChooseReachAction(BALL_REACH_CHOICE* out, GAME_ACTOR* actor, int32_t requested_move, int32_t flag);
// The query alone (for the tests and the search).
void Ball_BuildReachQuery(BALL_REACH_QUERY* out, GAME_ACTOR* actor, int32_t requested_move);

// The slap-reach state (category 0x29); its enter, which takes the
// pre-chosen move, is the slap reach's own.
extern const ANIM_STATE_DESC BALL_SLAP_REACH_STATE;
// A reach chosen for move 110 is kept in the actor's slot request with the
// category 0x29, and the actor enters the slap-reach state (lock bit
// cleared, move index -1). 0 when no reach fits.
int32_t Ball_StartSlapReach(GAME_ACTOR* actor);

// The two steal-reach states (category 0x2a); their enters are the steal
// reach's own.
extern const ANIM_STATE_DESC BALL_STEAL_REACH_STATES[2];
// The enter of the defender's on-ball decision state (descriptor id 0):
// the second steal reach when the animation code's steal-reach test holds;
// else, outside a dead ball and the contact guard, a target (the pass
// receiver of a ball in flight, else the player holder) with a shooter is
// slapped at (unless locked), and one farther than 121.92 cm when the
// slap's search reaches his ball (Ball_StartSlapReach); a nearer one, a
// far ball out of the slap's reach (or none of those cases) first tries
// the contact pair with the holder, then the alternatives against a holder
// in category 0x14 or 0x15, then the first steal reach.
extern const ANIM_STATE_DESC BALL_ON_BALL_DECISION_STATE;
void Ball_EnterOnBallDecision(GAME_ACTOR* actor);

// The steal tables' knots {rating difference, chance}.
struct BALL_STEAL_KNOT {
  float difference, chance;
};
// Situation 0 a holder posting up with the ball in his hands (6 knots),
// 1 any other holder (7 knots); the play-type-4 column with play_type_4.
const BALL_STEAL_KNOT* Ball_GetStealTable(int32_t situation, int32_t play_type_4, int32_t* out_count);
// The scale of a stealer by the game's scale level 0..4 (clamped).
float Ball_GetStealScale(int32_t level, int32_t user_controlled);

// Without a contact the chance in [0, 1] (0 when either player is
// missing); with one, 1.0 when the reach test passes (the chance mapped
// onto the margin -6..-14 below 11.811 x the ball scale minus the distance
// between the contact's points), else 0.0.
float Ball_GetStealChance(GAME_ACTOR* holder, GAME_ACTOR* stealer, const BALL_STEAL_CONTACT* contact);

// The chance that a slap reach catches the ball: the actor's rating 40
// over {(35, 0.15), (50, 0.35), (75, 0.55), (99, 0.8)} times the
// difficulty level's factor for a user-controlled team {2.0, 1.8, 1.2,
// 0.9, 0.8} or a computer one {0.2, 0.55, 0.8, 1.1, 1.15}, before the
// side adjustment.
float Ball_GetSlapCatchChance(const GAME_ACTOR* actor);

// A shooter and a defender bound into a contact-shot pair: 0 while the
// multi-actor contact-pair switch is set, for team-mates, a holder without
// a ball or outside a shooting category, a protected ball, or a player
// already paired; kind 7 above a 243.84 cm reach, else 6. On a start, 1 in
// the low word and the pair kind (2 with the animation's flag bit 2, else
// 1) in the high word.
int32_t Ball_TryContactShotPair(GAME_ACTOR* holder, GAME_ACTOR* defender);

// A holder posting up whose protect row restarts (rows 0..14 and 22)
// replays the protect animation: with the ball in the hands, else for the
// row. Outside the local play variant 2 and only for the current ball's
// player holder.
void Ball_OnProtectEnded(GAME_ACTOR* actor);
// 1 for the protect rows whose end restarts the protect animation.
int32_t Ball_IsRestartingProtectRow(int32_t row);
