// The catalogue of alley-oop finishes: each ALLEYOOP_FINISH names a finish
// clip and its mirror, where the basket lies from the clip's start, the
// angle windows it fits, who may use it and its draw weight; at load the
// times and points the selection and the receiver states need are derived
// from its clip. Beside the seven record tables: the self-lob fallback
// rows, the two approach turns and the wait and approach clips.
//
// A record whose clip does not resolve is marked unusable by the
// derivation and no scan offers it. The tables ship with one record, the
// default set's standing alley-oop layup (first of the main table); the
// rest are unnamed, so unusable, and tests install rows. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;

// Stored flag bits.
constexpr uint32_t ALLEYOOP_SKILL_BITS = 0x7u;
constexpr uint32_t ALLEYOOP_SIZE_BITS = 0x38u;
constexpr uint32_t ALLEYOOP_STANDING = 0x40u;
constexpr uint32_t ALLEYOOP_LOB_A = 0x80u;
constexpr uint32_t ALLEYOOP_LOB_STRICT = 0x100u;
constexpr uint32_t ALLEYOOP_NO_APPROACH_TURN = 0x200u;
// Derived flag bits: 0 a layup (no event 33); 1 the clip did not resolve.
constexpr uint32_t ALLEYOOP_DERIVED_LAYUP = 0x1u;
constexpr uint32_t ALLEYOOP_DERIVED_UNUSABLE = 0x2u;
// Catch hands.
constexpr uint32_t ALLEYOOP_HAND_FIRST = 0x4000u;
constexpr uint32_t ALLEYOOP_HAND_SECOND = 0x100000u;

struct ALLEYOOP_FINISH {
  ANIM_REF* animation;
  ANIM_REF* mirror_animation;
  float basket_x, basket_z;
  float extra_rise;
  int32_t approach_window[2];  // degrees
  int32_t pass_window[2];
  int32_t facing_window[2];
  float rate;
  uint32_t flags;
  float weight;
  int32_t unused_a[2];
  // Derived.
  float catch_root[4];  // relative to the basket
  float ball_at_catch[4];
  float lead_in_end;
  float takeoff_travel[2];
  float distance_after_lead_in;
  float start_distance;
  float release_joint_height;
  float catch_distance;
  float takeoff_time;
  float catch_time;
  float release_time;
  float takeoff_root_height;
  float peak_rise;
  uint32_t catch_hands;
  uint32_t derived_flags;
  int32_t unused_b[2];
};

enum ALLEYOOP_TABLE_ID : int32_t {
  ALLEYOOP_TABLE_MAIN,
  ALLEYOOP_TABLE_MAIN_EXTRA,
  ALLEYOOP_TABLE_TRAIL,
  ALLEYOOP_TABLE_TRAIL_EXTRA,
  ALLEYOOP_TABLE_LOB,
  ALLEYOOP_TABLE_SELF,
  ALLEYOOP_TABLE_SELF_EXTRA,
  ALLEYOOP_TABLE_COUNT
};
// 214, 32, 64, 32, 64, 153 and 32 records.
extern const int32_t ALLEYOOP_TABLE_SIZES[ALLEYOOP_TABLE_COUNT];
// The table's records (scanned first to last); null outside the ids.
ALLEYOOP_FINISH* TeamAI_GetAlleyOopTable(int32_t table);
// 1 for the extra tables: they take part only with rule bit 15.
int32_t TeamAI_IsExtraAlleyOopTable(int32_t table);
// 1 when a scan may offer the record: derived, its clip resolved, and its
// table in play.
int32_t TeamAI_IsAlleyOopUsable(const ALLEYOOP_FINISH* record, int32_t table);

struct ALLEYOOP_FALLBACK_ROW {
  ANIM_REF* animation;
  float distance;
};
extern ALLEYOOP_FALLBACK_ROW ALLEYOOP_FALLBACK_ROWS[3];
struct ALLEYOOP_APPROACH_TURN {
  ANIM_REF* animation;
  ANIM_REF* mirror;
  int32_t minimum, maximum;  // degrees
  uint32_t mask;
};
extern ALLEYOOP_APPROACH_TURN ALLEYOOP_APPROACH_TURNS[2];
extern ANIM_REF AlleyOopWaitAnim;
extern ANIM_REF AlleyOopApproachAnim;
extern float AlleyOopApproachSpeed;

// The selection context's words the approach-turn test reads.
struct ALLEYOOP_TURN_CONTEXT {
  int32_t basket_heading;  // 16-bit direction from the receiver to the basket
  int32_t facing;
  uint32_t required_flags;
  uint32_t flag_mask;
};

void TeamAI_ResolveAlleyOopTables();
// The team AI's table resolution of the game start: the alley-oop tables.
void TeamAI_ResolveTables();
void TeamAI_DeriveAlleyOopFinish(ALLEYOOP_FINISH* record);
void TeamAI_MirrorAlleyOopFinish(ALLEYOOP_FINISH* out, const ALLEYOOP_FINISH* record);
const ANIM_CLIP* TeamAI_FindApproachTurn(const ALLEYOOP_TURN_CONTEXT* context);
