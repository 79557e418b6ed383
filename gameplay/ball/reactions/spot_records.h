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
  // Where the partner stands: cm across (to the right) and ahead of the
  // actor in the frame of the asked facing; x turns over for the mirrored
  // side.
  float partner_spot[2];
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
// with a partner type is chosen only with a partner (Ball_FindSpotPartner),
// who is written out with his offset.
int32_t Ball_PickSpotRecord(GAME_ACTOR* actor, int32_t key, int32_t handed, int32_t facing, BALL_SPOT_RECORD_CHOICE* out);
// The same walk for the actor with a given partner: a record with a
// partner type is chosen only when that partner passes
// Ball_CheckSpotPartner.
int32_t Ball_PickSpotRecordFor(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t key, int32_t handed, int32_t facing,
                               BALL_SPOT_RECORD_CHOICE* out);

// The partner of a record: a team-mate in the type's state (5: categories
// 0x48, 0x2a, 0x29 or a pass state 0x0c, 0x1e, 0x1f; 6 and 7: category
// 0x54; others: the locomotion state or category 0x25) whose timed flag is
// clear, facing within 45 degrees of the asked facing, and standing
// nearer than 60.96 cm to the record's partner spot. The nearest wins; the
// offset is {dx, dz, 0, 0, 0.2}, from him to the spot. Null: none.
GAME_ACTOR* Ball_FindSpotPartner(const GAME_ACTOR* actor, int32_t type, const BALL_SPOT_RECORD* record, int32_t facing,
                                 int32_t mirrored, float out_offset[5]);
// The same test for one given partner: 1 with the offset written.
int32_t Ball_CheckSpotPartner(const GAME_ACTOR* actor, const GAME_ACTOR* partner, int32_t type,
                              const BALL_SPOT_RECORD* record, int32_t facing, int32_t mirrored, float out_offset[5]);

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

// A pose table row (28 bytes): the travel heading and the end facing
// (16-bit turns from the actor's facing) and the end offset (cm, across and
// ahead in the actor's frame).
struct BALL_POSE_ROW {
  uint32_t name_hash;
  int32_t heading;
  int32_t facing;
  float offset[3];  // x, y, z
  uint32_t flags;
};
static_assert(sizeof(BALL_POSE_ROW) == 28, "seven words");
// The row with the smallest error (strictly) against the target point and
// the wanted end facing: (|heading - bearing to the target| / 2^14)^2 +
// (|end facing - facing| x 9.154994e-5)^2 + the squared planar offset
// error x 0.021872265^2. 1 with the row's world heading and index; 0 for
// an empty table.
int32_t Ball_PickNearestPoseRow(const BALL_POSE_ROW* rows, int32_t count, const float target[4], const GAME_ACTOR* actor,
                                int32_t facing, int32_t* out_heading, int32_t* out_row);

// The nearest of the catch rows of the gameplay initialisation (8 or 12,
// ball_anim_tables.h: the heading and distance of each row's root travel):
// a row's end spot is the actor's position moved by its distance along its
// heading plus the facing; the nearest end within 60.96 cm of the target
// wins (strictly nearer); none: null. The rows carry no side flag, so no
// row is skipped by the actor's held hands.
struct BALL_CATCH_ROW;
const BALL_CATCH_ROW* Ball_PickCatchRow(const GAME_ACTOR* actor, const float target[4], int32_t use_short);
