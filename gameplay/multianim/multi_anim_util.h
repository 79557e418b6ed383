// The strategy objects through which gameplay code asks the multi-actor
// animations to let an actor go. No multi-actor animation exists yet, so
// no actor ever takes part in one: ending or releasing an actor's part
// leaves the actor as it is. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

class MULTI_ANIM_UTIL {
 public:
  // The actor's parameter block when its current state is the one the
  // strategy searches for; null otherwise.
  using CANDIDATE_CALLBACK = void* (*)(GAME_ACTOR* actor);

  explicit MULTI_ANIM_UTIL(CANDIDATE_CALLBACK candidate = nullptr) : candidate_(candidate) {}
  virtual ~MULTI_ANIM_UTIL() = default;
  CANDIDATE_CALLBACK Candidate() const { return candidate_; }

 private:
  CANDIDATE_CALLBACK candidate_;
};

// Ends the actor's multi-actor animation (flag 1: as the line-up does).
void MultiAnim_EndActorState(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor, int32_t flag);
// Releases the actor from the strategy's animation.
void MultiAnim_ReleaseActor(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
