// The default answer to two on-court players whose collision shapes touch
// and whose contact callbacks did not take the touch: either a busy player
// met from the side plays a short direct-response clip (a side row picked
// by the angle at which he is met), or the player driving into the other
// turns away from him (a turn row picked by his heading). Most touches end
// in no clip at all; the other player is never changed.
//
// Every decision is made from the two players as they stand; the only
// lasting effects are the responder's switch into the turn-in-place state
// (locked, parameter words 0..2 the selection: row index, mirror flag,
// turn), the responder's two contact factors and the other's ball release
// time. A row whose animation is missing starts nothing.
//
// Calls into other modules (collision shapes, the ball's catch on a
// contact and its release time, the speed factor, the behaviour-stack row
// tests, the turn-in-place check, the stance flags) go through a services
// table; an empty entry answers as a world without that code (no shapes
// overlap, no catch, no release change, nothing refused, stance flags 0).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// Row flag bits.
constexpr uint32_t CONTACT_ROW_SOURCE_PLAIN = 0x3u;     // 0 the reference, 1..3 multi-actor slot 0..2
constexpr uint32_t CONTACT_ROW_SOURCE_MIRRORED = 0xCu;  // the same; 3 the pose table
constexpr uint32_t CONTACT_ROW_DIRECT = 0x10u;
constexpr uint32_t CONTACT_ROW_TURN_AWAY = 0x20u;
constexpr uint32_t CONTACT_ROW_TEAMMATES = 0x40u;
constexpr uint32_t CONTACT_ROW_OPPONENTS = 0x80u;
constexpr uint32_t CONTACT_ROW_SLOW = 0x100u;  // committed or slow approach
constexpr uint32_t CONTACT_ROW_SPEED_LOW = 0x200u;
constexpr uint32_t CONTACT_ROW_SPEED_MID = 0x400u;
constexpr uint32_t CONTACT_ROW_SPEED_HIGH = 0x800u;
constexpr uint32_t CONTACT_MATCH_WEAK = 0x1000u;
constexpr uint32_t CONTACT_MATCH_MID = 0x2000u;
constexpr uint32_t CONTACT_MATCH_STRONG = 0x4000u;
constexpr uint32_t CONTACT_MATCH_BITS = 0x7000u;
constexpr uint32_t CONTACT_ROW_OUTSIDE_LIVE = 0x8000u;  // outside game state 10
constexpr uint32_t CONTACT_ROW_PREFERRED = 0x10000u;
constexpr uint32_t CONTACT_FIRST_NO_BALL = 0x20000u;
constexpr uint32_t CONTACT_FIRST_HOLDER = 0x40000u;
constexpr uint32_t CONTACT_FIRST_SHOOTING = 0x80000u;
constexpr uint32_t CONTACT_FIRST_STANCE = 0x2000000u;
constexpr uint32_t CONTACT_SECTOR_AHEAD = 0x100000u;
constexpr uint32_t CONTACT_SECTOR_RIGHT = 0x200000u;  // d > 0
constexpr uint32_t CONTACT_SECTOR_BEHIND = 0x400000u;
constexpr uint32_t CONTACT_SECTOR_LEFT = 0x800000u;   // d <= 0
constexpr uint32_t CONTACT_ROW_STATE_BIT3 = 0x1000000u;  // sets bit 3 of flag_word2

struct CONTACT_ROW {
  ANIM_REF plain;
  ANIM_REF mirrored;
  int32_t angle;  // degrees
  float speed_factor;
  uint32_t flags;
};

constexpr int32_t CONTACT_SIDE_ROW_COUNT = 26;
constexpr int32_t CONTACT_TURN_ROW_COUNT = 18;
// The references resolve in place on first use.
extern CONTACT_ROW CONTACT_SIDE_ROWS[CONTACT_SIDE_ROW_COUNT];
extern CONTACT_ROW CONTACT_TURN_ROWS[CONTACT_TURN_ROW_COUNT];

// What a row picker hands the clip start.
struct CONTACT_SELECTION {
  CONTACT_ROW* row;  // null: none
  int32_t row_index;
  int32_t mirrored;
  int32_t turn;  // the 16-bit heading to take
};

struct CONTACT_RESPONSE_SERVICES {
  int32_t (*Actor_CollisionShapesOverlap)(GAME_ACTOR* a, GAME_ACTOR* b, uint32_t mask_a, uint32_t mask_b);
  // 1 when the player takes the ball over on the contact.
  int32_t (*Ball_TryCatchOnContact)(GAME_ACTOR* player, GAME_ACTOR* other, int32_t word, int32_t flag);
  float (*Anim_GetSpeedFactor)(GAME_ACTOR* actor, int32_t flag);
  // The holder's ball is not released before the time.
  void (*Ball_SetReleaseTime)(GAME_ACTOR* holder, float time);
  // 1 when the behaviour top is one of the two set-play rows or is matched
  // against the opponent windows.
  int32_t (*Behavior_IsTopContactBound)(GAME_ACTOR* actor);
  // The turn-in-place state's own check of an actor in it; 1 passes.
  int32_t (*Anim_CheckTurnInPlace)(GAME_ACTOR* actor);
  // The pose-table clip of a mirrored row's reference.
  const ANIM_CLIP* (*Anim_GetPoseTableClip)(ANIM_REF* ref);
};
void Anim_SetContactResponseServices(const CONTACT_RESPONSE_SERVICES* services);  // null: all empty
CONTACT_RESPONSE_SERVICES Anim_GetContactResponseServices();  // the table in use

// 1 when a contact clip started. The restart with direct first cleared
// happens at most once.
int32_t Anim_RespondToPlayerCollision(GAME_ACTOR* a, GAME_ACTOR* b, int32_t direct_first);

int32_t Anim_IsFreeForContact(GAME_ACTOR* actor);
int32_t Anim_MayRespondToContact(GAME_ACTOR* first, GAME_ACTOR* second);
uint32_t Anim_GetContactApproachFlags(GAME_ACTOR* actor, const float velocity[4]);
// The side bit of the mover M's velocity v toward the target T (u the
// target's, subtracted with closing set); 0 no match.
uint32_t Anim_FindContactMatch(GAME_ACTOR* target, const float v[4], GAME_ACTOR* mover, const float u[4],
                               int32_t closing);
float Anim_ScoreContactDirection(GAME_ACTOR* player, float out_direction[4], const float velocity[4],
                                 int32_t* out_heading);
float Anim_ScoreContactApproach(GAME_ACTOR* player, const float direction[4], GAME_ACTOR* other);
int32_t Anim_PickContactRowBySide(GAME_ACTOR* player, GAME_ACTOR* other, CONTACT_ROW* rows, int32_t count,
                                  uint32_t required, uint32_t excluded, CONTACT_SELECTION* out);
int32_t Anim_PickContactRowByHeading(int32_t count, GAME_ACTOR* a, GAME_ACTOR* b, CONTACT_ROW* rows,
                                     uint32_t required, uint32_t excluded, CONTACT_SELECTION* out);
int32_t Anim_MayTurnAwayFromContact(GAME_ACTOR* turner, GAME_ACTOR* other);
// 0 only when the row's clip is missing (nothing changes then).
int32_t Anim_StartTurnAwayClip(GAME_ACTOR* actor, GAME_ACTOR* other, const CONTACT_SELECTION* selection);
// The row's clip in the form the selection names; null when missing.
const ANIM_CLIP* Anim_GetContactRowClip(CONTACT_ROW* row, int32_t mirrored);
