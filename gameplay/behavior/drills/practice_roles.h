// The coached practice's behaviours: the practice-role family (members
// 1..16, one row each, pushed under a pinned top with the member's fixed
// mode word), the stand-by, and the mentor's talking and results phases.
// A member's mode says when its action starts: 0 at once, 1 while the
// practice sequence runs a play (states 3 and 4), 2 once the ball handler
// has started the play (moved 91.44 from where he stood at the push, or
// let the ball go). Until then the player stands with his stick released.
// The members (a table, kPracticeRoles):
//   1 guards his man on his line to the basket; 2 sags to the midpoint of
//   his man and the basket he defends; 3 guards the ball handler; 4 holds
//   the spot he stood at, facing the ball; 5 walks to the low block of its
//   value (128 the left, 129 the right) and ends there; 6 sets a screen beside the ball
//   handler's defender; 7 waits for the ball handler (ends when he starts);
//   8 boxes his man out from a shot; 9 denies his man the ball; 10 goes to
//   the perimeter spot of its value (61 and 62 the left and right corner,
//   63 and 64 the left and right wing); 11 cuts to the basket and ends
//   there; 12 waits (the practice wait); 13 idles at a point facing the
//   user's player (the practice idle); 14 faces the ball; 15 drifts to the
//   weak-side wing away from the ball; 16 helps in the lane between the
//   ball and his basket.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_PRACTICE_ROLES = 16;
constexpr int32_t BEHAVIOR_ROLE_PRACTICE_WAIT = 12;
constexpr int32_t BEHAVIOR_ROLE_PRACTICE_IDLE = 13;
constexpr float BEHAVIOR_ROLE_HANDLER_START = 91.44f;
constexpr int32_t BEHAVIOR_ROLE_POST_LEFT = 128;
constexpr float BEHAVIOR_ROLE_BLOCK_X = 213.36f;
constexpr float BEHAVIOR_ROLE_BLOCK_Z = 1097.28f;
constexpr float BEHAVIOR_ROLE_SCREEN_GAP = 76.2f;
constexpr float BEHAVIOR_ROLE_BOX_GAP = 91.44f;
constexpr float BEHAVIOR_ROLE_SPEED = 0.8f;
constexpr float BEHAVIOR_ROLE_FACE_STICK = 0.1f;

// The practice behaviours' parameters: the base words (largest float, 0, 0,
// the point (0, 0, 0, 1), -1, 0, 0), the mode word, then the member's own.
struct BEHAVIOR_PRACTICE_PARAMS {
  float deadline;
  int32_t words[2];
  float point[4];  // member 13's idle point
  int32_t actor;
  int32_t more[2];
  int32_t mode;
  int32_t member;  // 1..16; 0 the stand-by and the mentor's phases
  int32_t value;
  int32_t started;
  float home[4];        // where the player stood at the push
  float handler_at[4];  // where the ball handler stood at the push
  BEHAVIOR_ACTOR_REF handler;
  alignas(16) unsigned char delegated[64];  // the block of a guard row the member runs
};

// Member k (1..16) under the pinned top, with its mode and, for members 5
// and 10, the value; null for another k or without an actor.
BEHAVIOR_ENTRY* Behavior_PushRoleBehaviour(GAME_ACTOR* actor, int32_t member, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushPracticeWait(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushPracticeIdle(GAME_ACTOR* actor, const float point[4]);
// The member of the actor's top entry, 0 when it is no practice role.
int32_t Behavior_GetTopRoleMember(GAME_ACTOR* actor);
// 1 when the top is member 12 or 13.
int32_t Behavior_IsPracticeWaitOnTop(GAME_ACTOR* actor);
// The stand-by: the player stands, his stick released, with no target and
// no deadline.
BEHAVIOR_ENTRY* Behavior_PushStandBy(GAME_ACTOR* actor);
// The mentor's talking and results phases: he stands facing the first
// user's player.
BEHAVIOR_ENTRY* Behavior_PushTalkingPhase(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushResultsPhase(GAME_ACTOR* actor);

extern const BEHAVIOR_DESC BEHAVIOR_PRACTICE_ROLE;
extern const BEHAVIOR_DESC BEHAVIOR_PRACTICE_STAND_BY;
extern const BEHAVIOR_DESC BEHAVIOR_PRACTICE_TALKING;
extern const BEHAVIOR_DESC BEHAVIOR_PRACTICE_RESULTS;
