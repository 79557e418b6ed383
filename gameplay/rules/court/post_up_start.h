// The rules' post-up start: a ball holder backs a defender down in the
// post (he into the post-up state, the defender into the post-defence
// state, paired through the multi-actor code) or posts up alone, by the
// kind of start (0 standing, 1 from a drive, 2 close to the basket) and
// his distance from the basket he attacks; the request, after-catch and
// solo forms find the defender themselves.
// The choice, the pair and the announcement go through the post services
// of the player code (players/events/post_up.h), which the game start
// fills. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_EVENT;
struct GAME_ACTOR;

constexpr float RULES_POST_NEAR = 152.4f;          // no post-up closer, unless of kind 2
constexpr float RULES_POST_DRIVE_RANGE = 914.4f;   // a drive's post-up beyond it is a standing one
constexpr float RULES_POST_SOLO_RANGE = 762.0f;    // a defender beyond it may be dropped
constexpr float RULES_POST_STICK_MIN = 0.3f;
constexpr int32_t RULES_POST_STICK_LIMIT = 12744;  // about 70 degrees

// The full form: 1 when the post-up started. Refused while one is active
// and flag is set, under the override's bit 9, without a ball, too near
// the basket for the kind, or with no post move for the pair or alone.
int32_t Rules_StartPostUp(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t a, int32_t flag, int32_t kind, int32_t c,
                          int32_t value, int32_t value2, int32_t input);
// Live play only, for a requested post-up (move 53) or when forced: the
// post defender found by the multi-actor code, dropped when he is locked
// outside category 2 and not guarding, or when a wide holder's stick
// (0.3 or more) points 70 degrees or more away from him.
int32_t Rules_StartPostUpOnRequest(GAME_ACTOR* holder, int32_t input, int32_t forced);
// As the request form, without the request and the stick test.
int32_t Rules_StartPostUpAfterCatch(GAME_ACTOR* holder, int32_t input);
// The current ball's player holder alone (kind 0), in live play, outside
// the local variant 2, not already posting up and not locked.
int32_t Rules_StartSoloPostUp(int32_t input);
// A pass out of the post for move kinds 1..16: refused while the state
// flags have bit 2 without bit 8; the controller's request and value set
// and the pass started in the pass state, with the flags 0x400 when flag
// is set and the team AI marks the holder's pass-out (0x4400 with a
// pending partner as well). 1 when it started.
int32_t Rules_StartPostPass(GAME_ACTOR* holder, int32_t kind, int32_t value, int32_t flag);

// The post input: the dispatcher of a posting holder's requests by his
// post sub-state's class and the class of a sub-state (-1 none). Both sit
// with code not written yet (the class table and the per-class handlers'
// multi-actor moves): null entries do nothing and give no class.
struct RULES_POST_INPUT_SEAMS {
  void (*Rules_HandlePostInput)(GAME_ACTOR* holder);
  int32_t (*Rules_GetPostInputClass)(const GAME_ACTOR* actor);
};
void Rules_SetPostInputSeams(const RULES_POST_INPUT_SEAMS* seams);  // copied; null: all empty
const RULES_POST_INPUT_SEAMS& Rules_GetPostInputSeams();
// Animation event 39, a point a post move or another animation may be cut
// at: a posting holder's requests are dispatched; a post defender in a
// sub-state of class 1 returns to the default state; anyone else, unless
// the clip's flag word has any of 0x7000, ends his animation there, taking
// his state's pending move and argument as the controller's request when
// the controller is idle (stick at most 0.5, no request), and only when
// there is one.
void Rules_OnAnimEvent39(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);

// The post services' entries these routines fill: the retry of a post-up
// from another state and the engagement of a defender in the post.
void Rules_InstallPostUpStart();
