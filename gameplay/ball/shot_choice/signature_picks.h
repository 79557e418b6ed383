// The ball module's signature choice: a query from the actor's situation
// (handedness, state and bonus classes, the facing offset, the distance and
// angle to the attacked basket), the module's signature entry lists by kind
// and the uniform pick among the entries that fit, with the kind's
// fallbacks. The shot start's signature entry of a shot category comes from
// here. Main thread only; draws from the game's generator.
//
// An entry fits when its key is the query's and the side-adjusted angle
// (negated for a mirrored pick) lies in its angle window; side bits 0 and 1
// name the handedness the entry serves (bit 0 handedness 0, bit 1 non-zero)
// and swap for a mirrored pick. The distance window is carried but no pick
// tests it.
//
// The shipped lists hold the default clip set's jump shot (kind 16, key 0,
// and the shot start's package 22, key 0, for either hand), layup (kind 17,
// key 0) and dunk (kind 18, key 1); tests install their own.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;
struct MULTIANIM_SIGNATURE_PICK;

struct BALL_SIGNATURE_QUERY {
  int32_t kind;
  int32_t key;
  int32_t handedness;     // 0 or 1
  int32_t side;           // the side bit the pick asks for: 1 or 2
  int32_t state_class;    // 4, 2, 1 or 8
  int32_t bonus_class;    // 5, 10 or 0
  int32_t facing_offset;  // 16-bit: the facing less the angle to the basket
  float distance_ft;
  float angle_deg;        // the facing offset in degrees
};

struct BALL_SIGNATURE_ROW {
  int32_t kind;
  int32_t key;
  float angle_min_deg, angle_max_deg;
  float distance_min_ft, distance_max_ft;
  uint32_t sides;  // bit 0, bit 1
  ANIM_REF animation;
  ANIM_REF mirrored;
  int32_t sub_kind_index;  // 0..4
  float angles_deg[2];
  float speed;
  uint32_t flags;  // bit 5: the entry carries its own heading signature
};

// The query of a kind for the actor: 0 for no actor or no physics record.
int32_t Ball_BuildSignatureQuery(GAME_ACTOR* actor, int32_t kind, BALL_SIGNATURE_QUERY* out);
// One fitting row of the list (uniform among them; *out_mirrored says which
// side), or null.
const BALL_SIGNATURE_ROW* Ball_PickSignatureEntry(const BALL_SIGNATURE_QUERY* q, const BALL_SIGNATURE_ROW* rows,
                                                  int32_t count, int32_t* out_mirrored);
// The kind's entry for the actor with its retries and fallback keys (kind
// 17 the other side; 16, 17, 19, 20 key 0; 18 key 1; 30, 32, 33 key 2; 31
// key 10): 1 and the pick written, else 0 and nothing written.
int32_t Ball_PickSignatureAnimation(GAME_ACTOR* actor, int32_t kind, MULTIANIM_SIGNATURE_PICK* out);
// The kind's fallback key; -1 for a kind without one.
int32_t Ball_GetSignatureFallbackKey(int32_t kind);

// The module's list (the shipped rows until replaced); a null list
// restores them, a count of 0 empties it. The rows are copied.
void Ball_SetSignatureRows(const BALL_SIGNATURE_ROW* rows, int32_t count);
BALL_SIGNATURE_ROW* Ball_GetSignatureRows(int32_t* out_count);
