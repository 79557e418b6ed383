// The steps of a defender's spot against one man that stand on their own:
// where he anchors (the man, looked ahead by his speed, shaded off the
// defender's side and held to the pick-up range), the least cushion a
// driving man leaves, the sideways shade by the man's angle to the basket,
// the pressure window, the funnel heading and the court clamp of every
// spot. Distances in cm, angles 16-bit. Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_CONTEXT;
struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;

// The anchor: the inbound spot at a throw-in; else the man's position, or
// where he runs to in the anchor look-ahead (0.15 to 0.2 s by his speed)
// while he moves; y 0. Then shaded by the angle and held to the range.
void CourtEval_GetGuardAnchor(const COURTEVAL_GUARD_CONTEXT* c, float anchor[4]);
// Within 274.32 of each other: the anchor slides across the line from the
// man to the defender by the anchor-shading curve of the angle between
// that line and the line to the anchor (1 at 30 degrees, 0 from 60).
void CourtEval_ShadeAnchorByAngle(const COURTEVAL_GUARD_CONTEXT* c, float anchor[4]);
// Before the man is picked up: onto the circle of the range (plus the ball
// bonus) about the basket, or no farther from the end line than the ball
// bonus less the (negative) range.
void CourtEval_ClampToPickupRange(const COURTEVAL_GUARD_CONTEXT* c, float point[4]);
// The least cushion of a man driving at the basket past his defender.
float CourtEval_GetMinimumCushion(const COURTEVAL_GUARD_CONTEXT* c);
// A sideways shift of at most 30 cm by the man's angle off the court's
// long line, fading in between 10 and 20 ft from the basket and gone at
// tightness 1.
void CourtEval_GetLateralShade(const COURTEVAL_GUARD_CONTEXT* c, float shade[4]);
// GUARD_SPOT_PRESSURE (0x200) in the pressure stance, or when the defender
// stands within 40 degrees of the man's basket line, 213.36 of him and
// 83.82 off the line, in the last T s (2 to 4 by rating 12) of his slot's
// pressure window; else 0.
uint32_t CourtEval_GetPressureFlag(const COURTEVAL_GUARD_CONTEXT* c);
// The point moves toward the basket when the defender's gap to his man
// (looked ahead 0.15 s) passes the lower gap a: by up to half its way there
// at the upper gap b, scaled by how fast the man runs at the basket and by
// the point's distance from it, and held to the recover limit of the
// defender's distance to the point. Nothing while the recover is
// suppressed.
void CourtEval_RecoverTowardBasket(const COURTEVAL_GUARD_CONTEXT* c, float point[4], float a, float b);
// The inbound set-up suppresses the recover until the defence frame step
// clears it.
void CourtEval_SetRecoverSuppressed(int32_t suppressed);
int32_t CourtEval_IsRecoverSuppressed();
// With four or more a side, against a man holding the ball within about
// 9 ft of the point and the defender, for a man-to-man guard whose
// behaviour's word 5 asks it: a driving man shades the point across his
// basket line toward the defender's assignment (most at a 90 degree drive
// angle); a standing one shades it to his strong hand's side (or to a
// screener's side), 91.44 at most.
void CourtEval_ShadeBallHandler(const COURTEVAL_GUARD_CONTEXT* c, float point[4]);
// The screener the handler shading reads; null when none.
void CourtEval_SetHandlerScreener(GAME_ACTOR* screener);
GAME_ACTOR* CourtEval_GetHandlerScreener();
// The heading a defender at the point turns his man by: in the attacked
// half toward the basket bent by the funnel table, else toward the
// sideline by the court side (the other-side curve when the funnel side
// names the other side).
int32_t CourtEval_GetFunnelHeading(int32_t funnel_side, const float point[4]);
// Outside live play x ±579.12 and z ±1249.68. In live play the corners are
// cut by the 220.7557 arc, then x ±670.56 and z ±1386.84. A point behind
// the basket as the man sees it becomes the point 30.48 in front of it.
void CourtEval_ClampGuardSpot(const COURTEVAL_GUARD_CONTEXT* c, float point[4]);
// The basket the offence attacks, (0, 0, d x 1274.445, 1).
void CourtEval_GetAttackedBasket(float out[4]);
// The actor's velocity; zero without a physics record.
const float* CourtEval_GetVelocityOrStill(const GAME_ACTOR* actor);
// 1 for an actor in the first state of category 0x14 (the frozen reaction).
int32_t CourtEval_IsFrozenReaction(const GAME_ACTOR* actor);
// The pick-up edge's extra cushion (0 against a frozen man or one in a busy
// move, bit 0x40): 91.44 at the range's edge, shrinking to 0 once he is
// 457.2 inside it.
float Actor_GetPickupEdgeCushion(const COURTEVAL_GUARD_CONTEXT* c);
// Within 274.32 of a man who runs at the basket (more than 0.4 of his run)
// while the defender is farther than 304.8 from it: the point moves ahead
// along the man's run to the lead distance (longer with buttons 0x1 or 0x4
// down) when the defender is not already that far ahead in that direction.
void CourtEval_LeadRunningOpponent(const COURTEVAL_GUARD_CONTEXT* c, float point[4]);
// 1 when the defender is beaten by his man for the spot (he may sprint):
// never with the man in the back court at a throw-in; a man-to-man guard
// near the basket and on his way is not, unless his behaviour's word 4
// marks him behind; a close defender level with a man far from the basket
// is not; else by the contest value (1 - v > 0.6).
int32_t CourtEval_IsDefenderBeaten(GAME_ACTOR* defender, const GAME_ACTOR* opponent, const COURTEVAL_GUARD_SPOT* spot);
// The spot against a man far from the basket at a pick-up level of 1 or
// more: the anchor pushed toward the basket by the body widths (and the
// pick-up edge cushion, flags 0xc), then 76.2 along the funnel heading (his
// basket heading for a defender out of the square stance).
void CourtEval_ComputeFarGuardSpot(const COURTEVAL_GUARD_CONTEXT* c, COURTEVAL_GUARD_SPOT* spot);
// How well defender A contests opponent B (0 or more): both looked ahead
// (B by his rating-26 share of A's, 0.5..1.5; no look-ahead against a post
// move), the distance table (count, then x, y pairs) of their gap times
// the angle table at the angles off the basket line, 0.7 from B's side and
// 0.3 from A's, turned by A's facing.
float CourtEval_GetContestValue(const GAME_ACTOR* defender, const GAME_ACTOR* opponent, const float* distance_table,
                                const float* angle_table, float look_ahead);

// The point on the line from the attacked basket toward the actor at
// min(distance, his basket distance - 91.44) from the basket; the basket
// itself for an actor within 0.01 of it.
void CourtEval_GetBasketPointToward(float point[4], const GAME_ACTOR* actor, float distance);
// A driving man (move magnitude 0.625 or more) pushes the defender's spot
// along his move by the share x of the larger of his move's pull along the
// court and toward the basket, when the defender is within 243.84 of the
// spot; 1 when it pushed.
int32_t CourtEval_PushSpotWithDrive(const GAME_ACTOR* defender, const GAME_ACTOR* opponent, float share,
                                    COURTEVAL_GUARD_SPOT* spot);
// Keeps a spot out of the lane (with a 30.48 margin) unless the man is
// within 152.4 of it or a zone plays without the zone lane rule: against a
// man not picked up (outside play states 4 and 5) the spot moves to x =
// ±350.52 by his side and the result is 0; else it goes to the nearer of
// the point 152.4 from the man toward it and the lane edge point (in a
// zone, out across the nearer lane line), and the result is 1.
int32_t CourtEval_KeepSpotOutOfLane(float spot[4], const GAME_ACTOR* defender, const GAME_ACTOR* opponent);
