// The distance bands, size classes and mask scores of the locomotion set
// choice: each measure falls in one of three bands split by two
// thresholds; a band whose bit the current set holds keeps its bounds
// widened by 45.72 cm, so a player at a band edge keeps his set. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct LOCOMOTION_SET;

constexpr float LOCOMOTION_BAND_HYSTERESIS = 45.72f;  // cm

// The band bit (bits[0] near, bits[1] middle, bits[2] far) of the measure
// against the thresholds t0 < t1; held: the current set's mask low word.
uint32_t MultiAnim_GetBandBit(float measure, float t0, float t1, const uint32_t bits[3], uint32_t held);
// The two band thresholds, blended by the approach factor w (0..1) or not.
void MultiAnim_GetAssignmentThresholds(int32_t blended, float w, float out[2]);
void MultiAnim_GetBallThresholds(int32_t blended, float w, float out[2]);
// The basket band: 0x1000000 / 0x2000000 inside 304.8 cm (split at 182.88,
// 213.36 while the current set holds 0x1000000), 0x4000000 to 701.04,
// 0x8000000 beyond.
uint32_t MultiAnim_GetBasketBandBit(float basket_distance, const LOCOMOTION_SET* current);
// The planar distance to the ball handler, else to the ball.
float MultiAnim_GetRangeToBallSide(const GAME_ACTOR* actor);

// The assignment, ball and basket band bits of the actor. The assignment
// record read is the first present of the target's, the reference's, the
// ball handler's and the actor's own. The assignment measure is the
// basket distance in assignment modes 3 and 4, the range to the ball side
// when the reference is the target (thresholds blended by the handler's
// approach), 0 with the ball-side flag, else the distance to the target's
// assignment point (30480 cm without one). A target that is no on-court
// player or defends, or the actor himself outside game states 10 and 18,
// takes the far assignment band (the latter the far ball band too).
uint64_t MultiAnim_GetDistanceBands(const GAME_ACTOR* actor, uint64_t bits, const GAME_ACTOR* target,
                                    const GAME_ACTOR* reference, int32_t ball_side, const LOCOMOTION_SET* current);
// The ball handler's approach factor 0..1: his stick magnitude times how
// far (up to a quarter turn) his stick points off straight away from the
// basket, while his state timer is 0; else 0.
float MultiAnim_GetHandlerApproachFactor(const GAME_ACTOR* handler);

// Size classes, in the high word: the height class c (under 193.04 cm 0,
// under 208.28 cm 1, else 2) as bit 0x100 << c, and the rating class r of
// the reach rating mix (variant 0; thresholds 60 and 75 in height class 0,
// 50 and 69 in classes 1 and 2) as bit 0x800 << r.
constexpr uint32_t LOCOMOTION_HEIGHT_CLASS_BITS = 0x700u;
constexpr uint32_t LOCOMOTION_RATING_CLASS_BITS = 0x3800u;
uint64_t MultiAnim_GetSizeClassBits(const GAME_ACTOR* actor);

int32_t MultiAnim_CountBits(uint64_t value);
// The share of the wanted bits the entry mask holds, less 0.01 per entry
// bit not wanted; 0 wanted scores 0 less the extras.
float MultiAnim_ScoreMask(uint64_t wanted, uint64_t entry);
