// The finish of the catching state (category 0x11): a referee's catch ends
// in the post recovery clip; a catch with its post flag set (the state's
// pending-catch word, the one the catch's move capture reads) goes on into
// a post move of the multi-actor code when one may start; any other catch
// takes the move asked for during it, else the controller's requested
// move. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// The post recovery clip's keys: the resource of the clip kind looked up
// in the animation group, then in any group, then without a name.
constexpr uint32_t BALL_POST_RECOVERY_NAME = 0x97AEEB2Du;
constexpr uint32_t BALL_POST_RECOVERY_UNCUT = 0x800u;  // a clip flag: a referee's catch then ends as any
constexpr float BALL_POST_RECOVERY_BLEND = 1.0f / 6.0f;
// The kind of post-up a catch's post move starts (the rules' kinds: 2, a
// post-up close to the basket).
constexpr int32_t BALL_POST_CATCH_KIND = 2;

// 1 when the catch went on into a post move.
int32_t Ball_StartPostMoveFromCatch(GAME_ACTOR* actor);
void Ball_FinishPostIdle(GAME_ACTOR* actor, const ANIM_CLIP* animation);
