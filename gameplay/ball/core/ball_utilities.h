// Small ball services the animation, multi-actor and ball code share: the
// contact-pair tables a contact kind chooses from, the joint and reach of a
// directed deflection, and the free-state table: the game states in which
// a ball holder may act with the ball (shoot). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct KZMATRIX;

// A row: the shooter's and the defender's animation, a flag word, three
// reserved words, the distance (inches), the angle window (degrees) and a
// flag.
struct BALL_CONTACT_PAIR_ROW {
  ANIM_REF shooter;
  ANIM_REF defender;
  uint32_t flags;
  int32_t reserved[3];
  float distance;
  float angle_min;
  float angle_max;
  int32_t flag;
};
// The two distances a row may hold, in inches.
constexpr float BALL_CONTACT_PAIR_SHORT = 22.0f;
constexpr float BALL_CONTACT_PAIR_LONG = 40.0f;
constexpr int32_t BALL_CONTACT_PAIR_KINDS = 8;
// The row counts of kinds 0..7.
constexpr int32_t BALL_CONTACT_PAIR_ROWS[BALL_CONTACT_PAIR_KINDS] = {4, 13, 6, 18, 4, 11, 5, 9};
// The table and its row count of kind 0..7; nothing when an output is
// missing or for any other kind.
void Ball_GetContactPairTable(int32_t kind, const BALL_CONTACT_PAIR_ROW** out_table, int32_t* out_count);

// Deflection flags that pick the reach joint.
constexpr uint32_t BALL_DEFLECT_FLAG_LOW_ON_BALL = 0x80000u;   // joint 19, 487.68 cm
constexpr uint32_t BALL_DEFLECT_FLAG_LOW = 0x2000u;            // joint 13, 487.68 cm
constexpr uint32_t BALL_DEFLECT_FLAG_LONG_ON_BALL = 0x100000u;  // joint 20, 609.6 cm
constexpr uint32_t BALL_DEFLECT_FLAG_LONG = 0x4000u;            // joint 14, 609.6 cm
constexpr float BALL_DEFLECT_REACH = 487.68f;
constexpr float BALL_DEFLECT_LONG_REACH = 609.6f;
// The reach of a directed deflection; the chosen joint's position (the
// translation of its matrix in the skeleton's joint matrices, w 1) into
// out_point. Joint 20 (on the ball) or 14 at 487.68 cm unless a flag picks
// another. Without joints the point is left alone.
float Ball_GetDeflectReachPoint(uint32_t flags, int32_t on_ball, const KZMATRIX* joints, float out_point[4]);

// The free-state table by game state (0..19). Its rows are the ball
// module's content: the opening (2), where the teaser's featured player
// dunks or shoots (the rules count nothing there), the shoot-around of the
// warm-up (3) and live play (10).
int32_t Ball_IsFreeStateEntrySet(int32_t game_state);
// The game start hands the table to the animation layer's holder test.
void Ball_InstallFreeStates();
