// The distance bands and mask scores of the locomotion set choice: each
// measure falls in one of three bands split by two thresholds; a band
// whose bit the current set holds keeps its bounds widened by 45.72 cm, so
// a player at a band edge keeps his set. Main thread only.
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

int32_t MultiAnim_CountBits(uint64_t value);
// The share of the wanted bits the entry mask holds, less 0.01 per entry
// bit not wanted; 0 wanted scores 0 less the extras.
float MultiAnim_ScoreMask(uint64_t wanted, uint64_t entry);
