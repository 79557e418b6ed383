// Where around the hoop a shot is aimed before it is launched: the outcome
// class drawn from the shot record (distance, quality, forced outcomes),
// the make-chance surfaces over distance and the second parameter, and one
// target generator per class. Targets are horizontal offsets from the
// basket centre (cm, y = 0), turned by the shot's direction. Main thread
// only; every draw comes from the game's generator.
#pragma once
#include <cstdint>

struct BALL_SHOT_RECORD;

// 0 far half of the rim, 1 scattered, 2 clean, 3 rim band, 4..8 sectors.
constexpr int32_t BALL_SHOT_CLASSES = 9;

struct BALL_CHANCE_ROW {
  float distance;  // cm
  float x[3];
  float y[3];
};
constexpr int32_t BALL_CHANCE_ROWS = 5;
struct BALL_CHANCE_SURFACE {
  BALL_CHANCE_ROW rows[BALL_CHANCE_ROWS];
};
extern const BALL_CHANCE_SURFACE BALL_MAKE_OFF_RIM_SURFACE;
extern const BALL_CHANCE_SURFACE BALL_CLEAN_MAKE_SURFACE;

// Each bracketing row's curve at v, interpolated by distance and held
// within the pair; beyond the last row the last row's value; never below 0.
float Ball_EvalChanceSurface(const BALL_CHANCE_SURFACE* surface, float distance, float v);

int32_t Ball_ChooseShotOutcome(const BALL_SHOT_RECORD* record);

// The class generator's target (metres); forced: class 2 with the record's
// forced-make flag, else 1. The extra word gets -1 (2 from class 8 below
// quality 0.33) when given.
void Ball_PickShotTarget(float out_target[4], const BALL_SHOT_RECORD* record, int32_t forced, float quality,
                         int32_t* out_extra);

// The generators (offsets in cm, w 0).
void Ball_TargetRimRing(float out[4], const BALL_SHOT_RECORD* record);
void Ball_TargetScatter(float out[4], const BALL_SHOT_RECORD* record);
void Ball_TargetSwish(float out[4], const BALL_SHOT_RECORD* record);
void Ball_TargetRimBand(float out[4], const BALL_SHOT_RECORD* record);
// Classes 4..8; 2 when class 8 was drawn below quality 0.33, else -1.
int32_t Ball_TargetSector(float out[4], const BALL_SHOT_RECORD* record, int32_t shot_class, float quality);
// The sector size factor: 1 - quality with a forced make, else
// 1 / (1 - quality), 15 from quality 1 on (the reciprocal turns negative).
float Ball_SectorFactor(int32_t forced_make, float quality);
