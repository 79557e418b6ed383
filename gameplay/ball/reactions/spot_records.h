// The ball module's spot records: per-key lists of animations that fit a
// spot by distance and angle to the attacked basket and by facing, and the
// pick among them that favours later records (each fitting side replaces
// the choice when a draw is divisible by the choices made so far plus one,
// d set at each record's start). The lists ship empty (the default clip
// set has none of these moves); tests and content install them. Main
// thread only; draws from the game's generator.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

struct BALL_SPOT_RECORD {
  ANIM_REF animation;
  ANIM_REF mirrored;
  int32_t partner_type;  // 0 none
  float facing_deg;
  float distance_min_ft, distance_max_ft;  // to the attacked basket
  float angle_min_deg, angle_max_deg;      // to the basket
  uint32_t spare[2];
};
static_assert(sizeof(BALL_SPOT_RECORD) == 48, "twelve words");

struct BALL_SPOT_RECORD_CHOICE {
  const BALL_SPOT_RECORD* record;
  int32_t side;  // 0 plain, 1 mirrored
  GAME_ACTOR* partner;
  float offset[5];  // dx, dz, 0, 0, 0.2 with a partner
};

// Distance (times the model scale) and angle windows, bounds included, and
// the physics facing within 45 degrees of facing -/+ the record's facing.
int32_t Ball_FitsSpotRecord(const BALL_SPOT_RECORD* record, const GAME_ACTOR* actor, int32_t facing,
                            int32_t mirrored);
// 1 when a record of the key's list was chosen. With `handed` only the
// player's side is tried: mirrored for handedness 0, plain for 1. A record
// with a partner type is not chosen: the partner's relative spot is not
// given.
int32_t Ball_PickSpotRecord(GAME_ACTOR* actor, int32_t key, int32_t handed, int32_t facing, BALL_SPOT_RECORD_CHOICE* out);

// The key's list; installing copies the records (a null list or count 0
// empties it). Ball_ClearSpotRecords empties every list.
void Ball_SetSpotRecords(int32_t key, const BALL_SPOT_RECORD* records, int32_t count);
const BALL_SPOT_RECORD* Ball_GetSpotRecords(int32_t key, int32_t* out_count);
void Ball_ClearSpotRecords();

// A pose record's error against (x, z, angle in degrees) with the side
// sign: squared feet of the offset plus the squared angle difference in
// units of 40 degrees.
struct BALL_POSE_RECORD {
  float x, z;
  int32_t angle;  // 16-bit
};
float Ball_PoseMatchScore(const BALL_POSE_RECORD* record, float x, float z, float angle_deg, int32_t sign);

// The nearest of the catch rows of the gameplay initialisation (8 or 12,
// ball_anim_tables.h: the heading and distance of each row's root travel):
// a row's end spot is the actor's position moved by its distance along its
// heading plus the facing; the nearest end within 60.96 cm of the target
// wins (strictly nearer); none: null. The rows carry no side flag, so no
// row is skipped by the actor's held hands.
struct BALL_CATCH_ROW;
const BALL_CATCH_ROW* Ball_PickCatchRow(const GAME_ACTOR* actor, const float target[4], int32_t use_short);
