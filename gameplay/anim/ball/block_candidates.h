// Block-attempt candidates: the block table, the context a block is chosen
// in and the scoring that picks a row of the table.
//
// Every row names a plain and a mirrored animation and carries a flag word;
// its other fields (minimum rating, contact offset and time, vertical
// values, group, board offsets) are derived from the animations when the
// table is resolved at game start. A row is scored in its plain form and
// then its mirrored form by where the blocker's hand is at the row's
// contact time against where the target will be then; the strictly
// cheapest form wins, so ties keep the earlier row and the plain form.
// Rows whose animation is missing are never chosen.
//
// The table is reached through a descriptor so tests can install their
// own; the shipped table fills its first two rows (the default set's block
// jump, Anim_ResolveBlockTable) and leaves the rest empty. Writes into the hand's reach channel go through the service
// table (the reach channels and their solver sit in their own module).
// Deterministic: no draws. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct KZMATRIX;

struct ANIM_CLIP;
struct GAME_ACTOR;

constexpr int32_t BLOCK_TABLE_ROWS = 133;

// Row flag bits.
constexpr uint32_t BLOCK_ROW_MULTI_SLOT0 = 0x1u;
constexpr uint32_t BLOCK_ROW_MULTI_SLOT1 = 0x40u;
constexpr uint32_t BLOCK_ROW_HAND_B_PLAIN = 0x8u;     // with 0x4: the blocking hand by form
constexpr uint32_t BLOCK_ROW_HAND_B_MIRRORED = 0x4u;
constexpr uint32_t BLOCK_ROW_JUMP_TURN_ANY = 0x300u;  // the turn follows the jump heading (shot kinds but 0)
constexpr uint32_t BLOCK_ROW_JUMP_TURN = 0x400u;      // ... always
constexpr uint32_t BLOCK_ROW_BOARD = 0x4000u;
constexpr uint32_t BLOCK_ROW_ELITE = 0x8000u;
constexpr uint32_t BLOCK_ROW_AIM_CURRENT = 0x10080u;
constexpr uint32_t BLOCK_ROW_TIMED = 0x660000u;

struct BLOCK_CANDIDATE_ROW {
  ANIM_REF plain;
  ANIM_REF mirrored;
  uint32_t flags;
  // Derived at game start.
  int32_t min_rating;
  float contact_offset[3];  // cm at scale 1, from the root at its start facing
  float contact_time;       // s: the contact event
  int32_t vertical_adjust;  // non-zero: the contact height is adjusted
  float vertical_range;     // cm
  float vertical_values[3];  // s of clip time: the rise starts, peaks and ends
  float window_start;        // s: the earliest start of a re-chosen row
  int32_t group_id;          // rows of one id are siblings; negative: none
  float board_offset[2];     // x, z cm
  float board_angles[2];     // degrees
};

struct BLOCK_TABLE {
  BLOCK_CANDIDATE_ROW* rows;
  int32_t count;
};
// The block-table resolver of game start: names the shipped rows, resolves
// their clips and derives their fields (contact where the plain form's
// blocking hand stands highest; no minimum rating, no siblings, no
// vertical adjustment).
void Anim_ResolveBlockTable();
// The clip's pose at t on its own root (world points from its start): the
// skeleton's world matrices into world (one a joint of the player
// skeleton); answers the root's heading.
int32_t Anim_SampleClipWorldPose(const ANIM_CLIP* clip, float t, KZMATRIX* world);
// Where the joint stands highest in the clip, sampled every step from 0 to
// its duration: the first such time into *time and the joint's world point
// (x, y, z) there into point; *time 0 and point untouched when no
// sample rises above -FLT_MAX.
void Anim_FindJointHighest(const ANIM_CLIP* clip, int32_t joint, float step, float* time, float point[3]);
// Forgets the shipped rows' clips (their package is unloaded).
void Anim_ForgetBlockTableClips();
// The installed table (the shipped one by default); null restores it.
const BLOCK_TABLE* Anim_GetBlockTable();
void Anim_SetBlockTable(const BLOCK_TABLE* table);

// The clip a form of a row plays: the row's animation, or its slot-0 or
// slot-1 clip for a multi-actor row; null when missing.
const ANIM_CLIP* Anim_GetBlockRowClip(const BLOCK_CANDIDATE_ROW* row, int32_t mirrored);
// The row's flags as the form sees them: the mirrored form swaps the four
// left/right pairs.
uint32_t Anim_GetBlockRowFlags(const BLOCK_CANDIDATE_ROW* row, int32_t mirrored);

// One side of a block: the shooter (the ball alone when actor is null) or
// the blocker.
struct BLOCK_PARTICIPANT {
  GAME_ACTOR* actor;
  int32_t root_facing;  // 16-bit: the root-motion facing
  int32_t facing;
  float position[4];
  float position_copy[4];  // y: the player's height
  float scale;
  int32_t jumping;
  int32_t jump_heading;
  float jump_height;
  float predicted[4];
  int32_t has_contact_event;
  float contact_event_time;  // s to the clip's contact event
  int32_t sector;            // 0 behind, 1 and 3 the sides, 2 in front
  // Motion the prediction fills.
  float speed;           // cm/s
  int32_t move_heading;  // 16-bit
  int32_t moving;
  float head[4];  // the head (joint 15) at the prediction time, 22.86 cm toward the basket
};

struct BLOCK_CONTEXT {
  BLOCK_PARTICIPANT shooter;
  BLOCK_PARTICIPANT blocker;
  float target[4];
  float target_time;
  float target_velocity[4];  // cm/s
  int32_t ballistic;
  int32_t shot_kind;   // 0..6
  int32_t block_type;  // 1 and 6 are tested
  int32_t force_current;  // aim at the shooter's current position
  int32_t value;
  int32_t held;           // the ball is held
  float ball_position[4];
  float contact_time;  // s: what a timed row must match
};

struct BLOCK_OPTIONS {
  int32_t elite;
  int32_t weak;
  int32_t skill;
  int32_t block_rating;
};

struct BLOCK_SELECTION {
  const ANIM_CLIP* animation;
  int32_t mirrored;
  int32_t turn;  // 16-bit
  float contact_to_target[2];  // x, z
  float blend_weight;
  float time_to_contact;
  const BLOCK_CANDIDATE_ROW* row;  // null: none chosen
  float rate;
  float target[4];
  float contact[4];
  float start_displacement[4];
  float planar_distance;
  float height_difference;
  float vertical_adjust;
  int32_t new_facing;
  const ANIM_CLIP* sibling;  // the blend partner
  float cost;
};

// Scores every row in table order; 1 when one was chosen into out (cleared
// of its row first). Rows fit when (form flags & mask) == value.
int32_t Anim_ScoreBlockCandidates(GAME_ACTOR* blocker, uint32_t mask, uint32_t value, int32_t no_rating_check,
                                  const BLOCK_CONTEXT* context, const BLOCK_OPTIONS* options, BLOCK_SELECTION* out);
// The target a row meets and the time it is met at; late is set when the
// extrapolated ball is already falling by then.
void Anim_PredictBlockTarget(const BLOCK_CANDIDATE_ROW* row, const BLOCK_CONTEXT* context,
                             const BLOCK_OPTIONS* options, float out_target[4], float* out_time, int32_t* out_late);
// Blends the chosen row with the sibling whose contact point brings the
// hand nearer the target (the selection is updated in place).
void Anim_FindBlockBlendPartner(BLOCK_SELECTION* selection, const BLOCK_CONTEXT* context, int32_t facing_offset,
                                float x, float z, int32_t shot_kind);
// 1 when a sibling whose contact point is strictly nearer the target
// replaced the chosen row in out; rate, turn and facing are kept.
int32_t Anim_RematchBlockInGroup(const BLOCK_SELECTION* selection, const BLOCK_CONTEXT* context,
                                 const BLOCK_OPTIONS* options, BLOCK_SELECTION* out);

// ---------------------------------------------------------------- geometry

// The row's contact point for a root at (x, z) with the facing.
void Anim_GetBlockRowContactPoint(float out[4], const BLOCK_CANDIDATE_ROW* row, float scale, int32_t facing,
                                  float x, float z, int32_t mirrored);
// The offset already in out, scaled by the actor's model scale, turned by
// the facing and placed at (x, z).
void Anim_OffsetToWorld(float out[4], const GAME_ACTOR* actor, float x, float z, int32_t facing);
// 1..3: 1 when the hand comes from the basket side of the target.
float Anim_GetBlockDirectionFactor(const float point[4], const float target[4], const float basket[4]);
// 48.006 cm in front of the attacked basket towards the actor, at rim height.
void Anim_GetRimFrontPoint(const GAME_ACTOR* actor, float out[4]);
// The rim front point and the time to the release event (31) of the
// actor's clip; 0 when the clip has none or it has passed.
void Anim_GetRimTargetAfterRelease(const GAME_ACTOR* actor, float out[4], float* out_time);
// Where a held shot leaves the shooter's hands.
void Anim_GetShooterReleasePoint(float out[4], const BLOCK_PARTICIPANT* participant, const GAME_ACTOR* actor);
// The actor's position after dt of its current clip's root motion (its
// position without a clip).
void Anim_PredictActorPosition(float dt, const GAME_ACTOR* actor, float out[4]);

// The joint's position in the participant's current clip dt ahead (at most
// its end), scaled by the model scale, turned by the physics facing and
// placed at the participant's position; the position without a clip.
void Anim_PredictJointPosition(const BLOCK_PARTICIPANT* participant, int32_t joint, float dt, float out[4]);
// Ors the bit into both words unless the actor moves faster than 45.72
// cm/s: the root speed of its root-driven clip so far, or its physics
// speed while an early blend (0.3 s at most) into another clip runs.
void Anim_AddFlagIfSlow(const GAME_ACTOR* actor, uint32_t bit, uint32_t* word1, uint32_t* word2);
// The holder of the current ball when he is an on-court player about to
// release from a root-driven clip (its event 40 at least 0.1 s ahead) in
// the attacked half, facing his root and outside the action state: 1 with
// the time to the release; 0 otherwise.
int32_t Anim_GetShooterReleaseTime(float* out_time);

// ---------------------------------------------------------------- participants

// Fills a participant from an actor, or (actor null) from the ball alone
// at ball_position.
void Anim_FillBlockParticipant(GAME_ACTOR* actor, BLOCK_PARTICIPANT* out, const float ball_position[4]);
// The sector code (0 behind, 1, 3 the sides, 2 in front) of other seen
// from the participant advanced by its speed for dt.
int32_t Anim_GetParticipantSector(const BLOCK_PARTICIPANT* participant, const BLOCK_PARTICIPANT* other, float dt);
// Predicts the participant dt ahead (from its clip with the flag, else
// along its motion kept 152 cm inside the court) and its sector of other.
void Anim_PredictParticipant(BLOCK_PARTICIPANT* participant, const BLOCK_PARTICIPANT* other, float dt,
                             int32_t flag);
// The shooter a block is aimed at: the holder, else the ball handler, else
// the last holder of a loose ball still in a shooting state; null none.
GAME_ACTOR* Anim_GetBlockShooter(const struct GAME_BALL* ball);
// The point a block of the shot kind aims at: head height for kinds 0 and
// 5, the rim front for 3, the shooting state's target for 1, 2 and 4 (else
// the actor's position dt ahead).
void Anim_GetBlockTargetByKind(float out[4], GAME_ACTOR* actor, int32_t shot_kind, float dt);
// For kinds but 0 and 5, without a blend and near the target: the target
// projected on the hand's swing (the contact offset turned 20 degrees
// either side) when that is nearer; 1 with out set.
int32_t Anim_AdjustBlockContactAlongSwing(int32_t shot_kind, const BLOCK_SELECTION* selection,
                                          const BLOCK_PARTICIPANT* blocker, uint32_t flags, float out[4]);

// ---------------------------------------------------------------- hand reach

// What the blocks ask of the modules that keep jumps and reach channels.
struct BLOCK_CANDIDATE_SERVICES {
  // Writes the hand's reach channel (hand 0 or 1) with the target, weight
  // and mode, passes it through the reach solver and returns the solved
  // point in out. Null: nothing is reached for.
  void (*write_reach)(GAME_ACTOR* actor, int32_t hand, const float target[4], float weight, int32_t mode,
                      float out[4]);
  // The jump height and heading of the actor's physics record. Null: not
  // jumping (height 0, heading the facing).
  void (*jump_state)(const GAME_ACTOR* actor, float* height, int32_t* heading);
  // The shot target the actor's shooting state keeps; 0 without one.
  int32_t (*shot_target)(const GAME_ACTOR* actor, float out[4]);
};
const BLOCK_CANDIDATE_SERVICES* Anim_GetBlockCandidateServices();
void Anim_SetBlockCandidateServices(const BLOCK_CANDIDATE_SERVICES* services);  // null: none

// The reach weight of the block's hand at clip time c (0 outside the ramp).
float Anim_GetBlockHandWeight(const BLOCK_CANDIDATE_ROW* row, float c, float rate, float duration);
// Each frame of a block: pulls the blocking hand of the block state's
// chosen row to its target and keeps the solved point in the state's
// block record. 1 when the channel was written.
int32_t Anim_UpdateBlockHandReach(GAME_ACTOR* blocker);
