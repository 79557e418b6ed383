// The ball in the hands: from an animation's pose at a time, which hand or
// hands hold the ball and where, the same in the world for an actor (the
// ball's two hand targets), the hand reach toward a point, the blend of
// the ball's hand attachments over the catch and release windows, the
// contact correction of a catching hand and the launch of the ball from
// the hands. At game start two passes precompute the hold records of the
// hold table and the ball points of the pass table.
//
// Hand events: 75 and 77 the first hand's grips, 76 and 78 the second's;
// 85 and 86 the hands hold (79 reads as 85, 80 as 86). The first hand is
// the left (joint 13, or 14 for the large ball), the second the right (19,
// or 20); a mirrored animation swaps them. The large ball is held by the
// hold table's two special animations and, while rule bit 15 of rule word 2
// holds, by any animation with event 171 or 172. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_root.h"

struct ANIM_CLIP;
struct ANIM_REF;
struct GAME_ACTOR;
struct GAME_BALL;

// Points in the model frame of the animation's pose (or the world for the
// world form), w 1; the second joint is -1 when one hand holds.
struct ANIM_HAND_POINTS {
  float first[4];
  int32_t first_joint;
  float second[4];
  int32_t second_joint;
};

// The hand offsets in the hand's frame (cm), left then right: both hands
// on the normal ball, one hand on it, a carry by the side event only, the
// large ball.
extern const float ANIM_BALL_HAND_OFFSETS[8][3];

// 1 when the animation holds the large ball.
int32_t Anim_IsLargeBallAnimation(const ANIM_CLIP* animation);
// Fills out; returns the number of holding hands (1 or 2). With both hands
// holding, the hand whose grip changes next comes first, on equal times the
// first hand unless tie is set.
int32_t Anim_GetBallHandPoints(const ANIM_CLIP* animation, ANIM_HAND_POINTS* out, float time, int32_t tie);
// The first point turned by the animation's root heading at that time.
void Anim_GetBallPointInActorSpace(float out[4], const ANIM_CLIP* animation, float time, int32_t tie);
// The position of the joint that holds the ball at the time (the first
// holding hand's), in the animation's frame turned by its root heading then,
// w 1; the origin without the animation.
void Anim_GetBallJointPosition(float out[4], const ANIM_CLIP* animation, float time, int32_t tie);
// The ball at event 33 in the frame of the root then, less (x, z); returns
// the root's heading change from the start to then.
int32_t Anim_GetBallOffsetAtEvent33(float out[4], const ANIM_CLIP* animation, float x, float z, int32_t tie);
// The hand points in the world for the actor (its scale, heading and
// position), written into the hand targets of the ball it holds; the count.
int32_t Anim_GetBallHandWorldPoints(ANIM_HAND_POINTS* result, GAME_ACTOR* actor, const ANIM_CLIP* animation,
                                    float time, int32_t tie);

// A reach toward a world point by one hand joint: type 13, 14, 19 or 20,
// on hand slot 2, 0, 3 or 1; other types reach nothing.
struct ANIM_HAND_REACH_ENTRY {
  int32_t type;
  float target[4];
};
// While the hand's pose word is 1 or 6, sets the target on the hand's
// channel at weight 1 (0 while bit 6 of the first flag word is set); the
// apply form first moves the actor so that the hand meets the target.
void Anim_SetHandReachTarget(GAME_ACTOR* actor, const ANIM_HAND_REACH_ENTRY* entry);
void Anim_ApplyHandReach(GAME_ACTOR* actor, const ANIM_HAND_REACH_ENTRY* entry);

// The ball's two hand attachments over a catch window (fading in) and a
// release window (fading out); past the release the ball is let go.
struct ANIM_BALL_HAND_BLEND {
  float catch_start, catch_end;
  float release_start, release_end;
  float weights[2];  // out: first and second hand
  int32_t attached;  // out
};
void Anim_BlendBallHands(ANIM_BALL_HAND_BLEND* blend, const ANIM_HAND_POINTS* hands, float time);

// For hand 0 or 1 of a catching or shooting player (categories 17 and 19):
// the point must lie on the ball's side of the plane through the anchor
// with normal n, or behind it by at most 25.4 cm times the ratio (1..2) of
// the point's distance from the anchor to the stored offset's length. 1
// with offset := point - anchor when it does (or the hand is not checked);
// 0 with point := anchor + offset.
int32_t Anim_CorrectHandContact(const GAME_ACTOR* actor, int32_t index, float point[4], const float anchor[4],
                                const float n[4], float offset[4]);

// What the launch asks of the game type: its tracker of a launched ball;
// unset, none tracks it.
struct ANIM_BALL_HANDS_SERVICES {
  void (*track_launched_ball)(GAME_BALL* ball, GAME_ACTOR* actor);
};
void Anim_SetBallHandsServices(const ANIM_BALL_HANDS_SERVICES* services);  // copied; null clears
const ANIM_BALL_HANDS_SERVICES& Anim_GetBallHandsServices();
// Lets the ball the actor holds fly from between its hands: the ball's
// flight parameters, 975.36 cm/s along the heading and 1219.2 cm/s up.
// Nothing without a held ball.
void Anim_LaunchBallFromHands(GAME_ACTOR* actor);

// ------------------------------------------------------------ load time

// flags: bit 0 from the mirrored layer, bit 6 from the alternate one,
// bit 4 no travel; written: bit 1 a travel phase, bits 2-3 the hand side
// (4 left, 8 right, 12 both).
constexpr uint32_t ANIM_HOLD_MIRRORED = 1u << 0;
constexpr uint32_t ANIM_HOLD_TRAVEL = 1u << 1;
constexpr uint32_t ANIM_HOLD_SIDE_MASK = 0xCu;
constexpr uint32_t ANIM_HOLD_NO_TRAVEL = 1u << 4;
constexpr uint32_t ANIM_HOLD_ALTERNATE = 1u << 6;

struct ANIM_HOLD_RECORD {
  const ANIM_CLIP* clip;
  const ANIM_CLIP* mirrored;
  const ANIM_CLIP* alternate;
  uint32_t flags;
  int32_t has_event;  // the time is event 21's
  float event_time;
  float root[4];  // root position at the event time, w 1
  int32_t heading;
  float travel_start;  // events 40 and 41 (the clip's end without 41)
  float travel_end;
  float inverse_length;
  float travel_event;  // event 48; the lowest float when absent
  float travel_length;  // planar root travel over the phase
  float height_gain;    // root height at the event time over the take-off's
  float blend_value;    // where the event time lies in the phase, 0..1
  float side_axis[4];   // the heading's world axes
  float forward_axis[4];
};

struct ANIM_BALL_POINT_RECORD {
  const ANIM_REF* a;
  const ANIM_REF* b;
  float event_time;  // event 21, 0 when absent
  float ball_point[4];  // relative to the root at that time
  ANIM_ROOT_DELTA root_motion;  // from the start to that time
};

// The tables the two passes run over; with none installed they run over
// nothing.
struct ANIM_BALL_HAND_TABLES {
  ANIM_HOLD_RECORD* hold_records;
  int32_t hold_count;
  const ANIM_CLIP* large_ball[2];  // the hold table's two special animations
  ANIM_REF* const* pass_rows;      // each row's first reference; the second follows it
  int32_t pass_count;
  ANIM_BALL_POINT_RECORD* pass_records;
};
void Anim_SetBallHandTables(const ANIM_BALL_HAND_TABLES* tables);  // copied; null clears

void Anim_PrecomputeHoldRecord(ANIM_HOLD_RECORD* record, int32_t event);
// Every hold record whose animation has event 20, and its world axes.
void Anim_PrepareRowFrames();
void Anim_PrecomputeBallPoints(ANIM_REF* const* rows, int32_t count, ANIM_BALL_POINT_RECORD* records);
// The game-start step over the installed pass rows.
void Anim_PrecomputePassBallPoints();
