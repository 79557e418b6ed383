// What the restart and presentation placements need of animation: the
// pending move, the stand state, the state scratch and the restart stand
// spots (the turn is the root motion's Anim_TurnActorTo; the move spring and
// the state switch are the state record's, anim_state.h).
//
// No spot-choice entries exist for a stand-spot search to walk, so no
// actor has a stand spot for a restart (Anim_FindStandSpot finds none)
// and the placement takes the behaviours' spot point instead; no blended
// animation runs, so a restart of one does nothing. A spot-choice entry
// carries the spot point and heading of its first and second clip. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_STATE_DESC;


extern const ANIM_STATE_DESC Anim_StandState;

// The spot of one clip of a spot choice: point (x, y, z, w) and heading.
struct ANIM_SPOT_CLIP {
  float point[4];
  int32_t heading;
};
struct ANIM_SPOT_CHOICE {
  ANIM_SPOT_CLIP clips[2];  // first, second (taken with the alternate flag)
};
// A restart stand spot as the search returns it and the restart keeps it.
struct ANIM_STAND_SPOT {
  const ANIM_SPOT_CHOICE* choice;
  int32_t alternate;
  int32_t spot_index;
  int32_t valid;  // kept spots: 0 is not used
};

void Anim_ClearPendingMove(GAME_ACTOR* actor);
int32_t Anim_IsInStandState(const GAME_ACTOR* actor);
// Restarts a blended animation when the state's choice has the blend flag:
// no blended animation exists yet.
void Anim_RestartBlend(GAME_ACTOR* actor);
// 1 when the actor has a stand spot for the restart; none has yet (0, the
// record untouched).
int32_t Anim_FindStandSpot(GAME_ACTOR* actor, ANIM_STAND_SPOT* out, int32_t restart);
// Records the spot index in the actor's stand state; no clip plays yet.
void Anim_PrepareSpotChoice(GAME_ACTOR* actor, const ANIM_STAND_SPOT* spot, int32_t restart);
// The spot's point and heading from the clip (0 first, 1 second); 0 and
// nothing written without a choice.
int32_t Anim_GetSpotHeading(const GAME_ACTOR* actor, int32_t clip, const ANIM_STAND_SPOT* spot, float out_point[4],
                            int32_t* out_heading);
// Every bench actor returns to its default animation.
void Anim_ResetBenchActors();
