// What the pass code asks of the multi-actor animations: the pass-match
// search over the pass animation table and the start of the found pair,
// the receiver a requested pass move names, the deny records (a player's
// deny test and value, the deny-capable test, the deny partner), the
// pending pass of a passer, the set-play spot and cut target, the catch
// spot, and whether a player is busy in or held by a multi-actor animation.
// They are named entries the multi-actor code installs; empty, the world
// has none of them: no pass match is found (so no pass launches), no
// receiver is named, nobody denies, no pass is pending, no spot exists and
// nobody is busy or held. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// The passer's chosen pass animation entry.
struct MULTIANIM_PASS_ENTRY {
  uint32_t pass_flags[2];
  float release_heading;  // degrees
  float release_offset[4];
  float release_velocity[4];
  float release_time;  // s
  int32_t kind;
  const ANIM_CLIP* animation;  // the passer's (its root heading at time 0)
};
// The receiver's catch descriptor.
struct MULTIANIM_CATCH_DESCRIPTOR {
  const ANIM_CLIP* catch_animation[2];  // normal, mirrored
  uint32_t flags;
  float start_offset[4];
  float hand_offset[4];
  float reach[4];
  int32_t reach_angle;
  float catch_time;  // s
  float length;      // s
};
struct MULTIANIM_PASS_MATCH {
  MULTIANIM_PASS_ENTRY entry;
  MULTIANIM_CATCH_DESCRIPTOR catch_descriptor;
  int32_t mirrored;
};

struct MULTIANIM_PASS_SEAMS {
  // 1 and the match for the heading from passer to receiver relative to
  // the passer's facing.
  int32_t (*MultiAnim_FindPassMatch)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t heading,
                                     MULTIANIM_PASS_MATCH* out);
  void (*MultiAnim_StartPassPair)(GAME_ACTOR* passer, GAME_ACTOR* receiver, const MULTIANIM_PASS_MATCH* match,
                                  int32_t heading, float rate);
  GAME_ACTOR* (*MultiAnim_ChoosePassReceiver)(GAME_ACTOR* passer, int32_t move, int32_t argument, float magnitude,
                                              int32_t angle);
  int32_t (*MultiAnim_TestDeny)(GAME_ACTOR* player, float* value);
  int32_t (*MultiAnim_IsDenyCapable)(const GAME_ACTOR* actor);
  GAME_ACTOR* (*MultiAnim_GetDenyPartner)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_GetPendingPassTarget)(const GAME_ACTOR* passer, float out[4]);
  int32_t (*MultiAnim_GetSetPlaySpot)(const GAME_ACTOR* reference, float out[4]);
  int32_t (*MultiAnim_GetSetPlayCutTarget)(const GAME_ACTOR* player, const GAME_ACTOR* reference, float out[4]);
  int32_t (*MultiAnim_GetCatchSpot)(const GAME_ACTOR* reference, float out[4]);
  int32_t (*MultiAnim_IsBusy)(const GAME_ACTOR* player);
  int32_t (*MultiAnim_IsHeldByPartner)(const GAME_ACTOR* player);
};
// The table is copied; null restores the empty world.
void MultiAnim_SetPassSeams(const MULTIANIM_PASS_SEAMS* seams);
// The installed table (a caller adds an entry to what is installed).
const MULTIANIM_PASS_SEAMS* MultiAnim_GetPassSeams();

int32_t MultiAnim_FindPassMatch(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t heading, MULTIANIM_PASS_MATCH* out);
void MultiAnim_StartPassPair(GAME_ACTOR* passer, GAME_ACTOR* receiver, const MULTIANIM_PASS_MATCH* match,
                             int32_t heading, float rate);
GAME_ACTOR* MultiAnim_ChoosePassReceiver(GAME_ACTOR* passer, int32_t move, int32_t argument, float magnitude,
                                         int32_t angle);
// 1 when the player's deny test holds, with its value.
int32_t MultiAnim_TestDeny(GAME_ACTOR* player, float* value);
int32_t MultiAnim_IsDenyCapable(const GAME_ACTOR* actor);
GAME_ACTOR* MultiAnim_GetDenyPartner(const GAME_ACTOR* actor);
// The deny class of the actor's animation: the class table {0, 3, 1, 2, 0}
// at its deny kind (class 3 blocks a pass lane).
int32_t MultiAnim_GetDenyClass(const GAME_ACTOR* actor);
int32_t MultiAnim_GetPendingPassTarget(const GAME_ACTOR* passer, float out[4]);
int32_t MultiAnim_GetSetPlaySpot(const GAME_ACTOR* reference, float out[4]);
int32_t MultiAnim_GetSetPlayCutTarget(const GAME_ACTOR* player, const GAME_ACTOR* reference, float out[4]);
int32_t MultiAnim_GetCatchSpot(const GAME_ACTOR* reference, float out[4]);
int32_t MultiAnim_IsBusy(const GAME_ACTOR* player);
int32_t MultiAnim_IsHeldByPartner(const GAME_ACTOR* player);
