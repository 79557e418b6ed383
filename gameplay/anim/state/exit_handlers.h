// The exits of the transitional, paired, dribble, contact and block-attempt
// states: each undoes what its state put on the actor's shared records
// (the hold, a partner link, a model-scale change, a replay capture) and
// then runs the common exit. Most share the release R: the hold released
// (scale, radii, blend channel, partner links, hold flag and priority),
// hold flag and priority cleared again, then the common exit. Pair exits
// also start the cool-downs that keep a new pair from starting at once.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float ANIM_PAIR_COOLDOWN = 0.3f;       // s after a category 2 or 4 pair
constexpr float ANIM_LONG_PAIR_COOLDOWN = 1.0f;  // s after a category 7 pair
constexpr float ANIM_PAIR_REPEAT_COOLDOWN = 5.0f;  // s before the same two repeat a pair
constexpr int32_t ANIM_ROW_KIND_BACK_DOWN = 25;

// The release R, with and without the common exit.
void Anim_ReleaseAndExit(GAME_ACTOR* actor);
void Anim_ReleaseWithoutExit(GAME_ACTOR* actor);

void Anim_ExitRelease(GAME_ACTOR* actor);
void Anim_ExitPairCooldown(GAME_ACTOR* actor);
void Anim_ExitLongPairCooldown(GAME_ACTOR* actor);
void Anim_ExitDribbleState(GAME_ACTOR* actor);
void Anim_ExitContactSlide(GAME_ACTOR* actor);
void Anim_ExitTurnAndLeave(GAME_ACTOR* actor);
void Anim_ExitTurnInPlace(GAME_ACTOR* actor);
void Anim_ExitAttentionPath(GAME_ACTOR* actor);
void Anim_ExitCapturedTeamState(GAME_ACTOR* actor);
void Anim_ExitCapturedPath(GAME_ACTOR* actor);
void Anim_ExitTimedClip(GAME_ACTOR* actor);
void Anim_ExitBlockAttempt(GAME_ACTOR* actor);
