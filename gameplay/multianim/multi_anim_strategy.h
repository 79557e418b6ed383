// The strategy objects that end and release actors' multi-actor
// animations before any multi-actor animation plays: an object has no
// animation, so ending an actor's state or releasing the actor leaves its
// animation as it is and only counts the call. MULTI_ANIM_UTIL is the base
// strategy; the arena-introduction one is built on first use. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTI_ANIM_PATH_CANDIDATE;

struct MULTI_ANIM_UTIL {
  int32_t ended;     // actors whose state it ended
  int32_t released;  // actors it released
  float clear_radius = 30.48f;  // what GetClearRadius answers; the hand-off's is wider

  // Path clearance and placement (path_clearance.*): 1 when no other
  // player blocks the paths between the candidate's start points; puts
  // the participants in place; the radius of the path test (30.48 cm).
  static int32_t ValidateAgainstActors(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_PATH_CANDIDATE* candidate);
  static void AlignParticipants(const MULTI_ANIM_UTIL* util, MULTI_ANIM_PATH_CANDIDATE* candidate);
  static float GetClearRadius(const MULTI_ANIM_UTIL* util);
};

MULTI_ANIM_UTIL* MultiAnim_GetBaseUtil();
MULTI_ANIM_UTIL* MultiAnim_GetStadiumIntroUtil();
// Forgets both objects' counts.
void MultiAnim_ResetUtils();

void MultiAnim_EndActorState(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor, int32_t flag);
void MultiAnim_ReleaseActor(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
