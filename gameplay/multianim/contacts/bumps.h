// Opponent bumps: when an off-ball offensive player and the defender
// matched to him touch, the two may play a two-actor bump instead of a
// plain collision, held together in the two bump states (0x48000000, the
// offence's and the defence's) while either stick may turn the pair. The
// 14 bump records and the 15 used near the basket are data; the default
// clip set's one bump names the first record's clip, the others name none.
// No module gives the re-bump delay curves yet: both are 0 s. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;

extern const ANIM_STATE_DESC MULTIANIM_STATE_BUMP_OFFENCE;  // 0x48000000
extern const ANIM_STATE_DESC MULTIANIM_STATE_BUMP_DEFENCE;  // 0x48000000

struct MULTIANIM_BUMP_RECORD {
  ANIM_REF refs[2];  // a two-actor animation per side: slot 0 the leader
  int32_t word;
  float angle_window_1[2];  // degrees: the leader's heading to the basket
  float angle_window_2[2];  // degrees: the follower's
  float distance_window[2];  // feet
  float start_time, end_time;  // seconds of the animation; end 0 none
  float leader_offset[2];      // x, z cm
};
constexpr int32_t MULTIANIM_BUMP_RECORDS = 14;
constexpr int32_t MULTIANIM_NEAR_BUMP_RECORDS = 15;
struct MULTIANIM_BUMP_LIST {
  MULTIANIM_BUMP_RECORD* records;
  int32_t count;
};
// 0 the 14 records, 1 the 15 near-basket ones; tests may install theirs
// (null restores the defaults).
MULTIANIM_BUMP_LIST MultiAnim_GetBumpList(int32_t near);
void MultiAnim_SetBumpLists(const MULTIANIM_BUMP_LIST* lists);
// Drops the clips the default records found, which an unloaded package
// takes with it.
void MultiAnim_ForgetBumpClips();
void MultiAnim_ResolveBumpRecords();

// The bump data of both actors' parameter blocks.
struct MULTIANIM_BUMP_WORDS {
  GAME_ACTOR* partner;
  float alignment[2];
  int32_t zero[2];
  float blend;
  float start_time;
  float end_time;  // -1 none
  int32_t facing;
  int32_t near;
};

int32_t MultiAnim_TryBump(GAME_ACTOR* a, GAME_ACTOR* b);
int32_t MultiAnim_IsBumpAllowed(const GAME_ACTOR* actor);
int32_t MultiAnim_IsInBumpZone(const GAME_ACTOR* actor);
int32_t MultiAnim_MayBump(GAME_ACTOR* actor, GAME_ACTOR* partner);
int32_t MultiAnim_IsBumpTargetOk(const GAME_ACTOR* actor);
int32_t MultiAnim_ShouldLeaveBump(const GAME_ACTOR* actor, float start_time, int32_t facing);
int32_t MultiAnim_GetBumpLead(const GAME_ACTOR* actor);
int32_t MultiAnim_IsBumping(const GAME_ACTOR* actor);
// For an actor in the off-ball move state: the heading and planar distance
// to its wanted point, 1; otherwise both outs 0, result 0.
int32_t MultiAnim_GetOffBallMoveTarget(const GAME_ACTOR* actor, int32_t* out_heading, float* out_distance);
// Sector classes 4 3 3 2 2 1 1 0 0 7 7 6 6 5 5 4 of (to - from) in 22.5
// degree steps: 4 straight ahead, 0 straight behind.
int32_t MultiAnim_GetDirectionClass(int32_t from, int32_t to);
// The best record of the list for the pair (distance, then heading error);
// null when none passes the final test (106.68 cm and a quarter turn for a
// human pair, 76.2 cm and 80 degrees otherwise).
const MULTIANIM_BUMP_RECORD* MultiAnim_FindBumpRecord(GAME_ACTOR* leader, GAME_ACTOR* follower,
                                                      MULTIANIM_BUMP_LIST list, int32_t* out_side);
void MultiAnim_EnterBump(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateBumpOffence(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateBumpDefence(GAME_ACTOR* actor);
void MultiAnim_ExitBump(GAME_ACTOR* actor);
void MultiAnim_TurnBumpPair(GAME_ACTOR* actor, GAME_ACTOR* partner);
// What the physics calls when an actor collides or lands; both end in the
// animation code's landing handling (a seam; empty: nothing more). The
// collision reset: inside a named script only the script's flags 1 and
// 19 stay; otherwise the blend channel resets with a foot below the floor,
// and while a root-motion adjustment runs the root height offset goes to 0
// at scale 1, the channel resetting again with a foot below -3.048 cm; a
// holder outside the shot categories 10 and 11 is reported bumped; the
// contact cool-down is cleared. The landing reset: the root height motion
// (offset, speed and acceleration 0, scale 1) and the cool-down.
void MultiAnim_ResetOnCollision(GAME_ACTOR* actor, int32_t arg);
void MultiAnim_ResetOnLanding(GAME_ACTOR* actor, int32_t arg);
float MultiAnim_GetLastBumpExitTime(const GAME_ACTOR* actor);
void MultiAnim_ResetBumpTimes();
