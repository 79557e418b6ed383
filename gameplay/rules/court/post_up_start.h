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

// The post input: a posting holder's stored request (the start's value
// and value2, the move and its argument) turned into a pass out of the
// post, a post move of the back-down, a shot or the hold exit, by the
// class of his post sub-state (RULES_POST_INPUT_CLASSES: 0 the plain
// back-down, 1 the stick's exit (B), 2 the window's (C), 3 the shooting
// sub-states (A), 4 the sealed ones (E), 5 the face-up ones (F)). Without
// a stored request nothing runs; a request that started something is
// taken (the words cleared). Each handler answers 1 when something
// started.
constexpr int32_t RULES_POST_SUB_STATES = 20;
extern const int8_t RULES_POST_INPUT_CLASSES[RULES_POST_SUB_STATES];
constexpr int32_t RULES_POST_HOLD_SUB_STATE = 10;
constexpr float RULES_POST_EXIT_STICK = 0.7f;
constexpr float RULES_POST_REPEAT_TIME = 0.1f;  // a second request this soon counts as the stick
void Rules_HandlePostInput(GAME_ACTOR* holder);
// The class of the actor's post sub-state; -1 outside the table or
// without a state.
int32_t Rules_GetPostInputClass(const GAME_ACTOR* actor);
// A: past the post moves' accept test, moves 66 and 68 held back while
// the post phase word is 3 and 67 and 69 while it is 4; the pass, the
// post move, then a shot request shoots and a stick of 0.7 or more takes
// the hold exit.
int32_t Rules_HandlePostInputA(GAME_ACTOR* holder, int32_t request, int32_t value);
// B: the pass and the post move; then only with the stick at 0.7 or more,
// or a second request within 0.1 s of the first: the hold exit once the
// back-down is broken, else the face-up.
int32_t Rules_HandlePostInputB(GAME_ACTOR* holder, int32_t request, int32_t value);
// C: the post move only inside the move window (bits 0x80000020 of the
// state flags), else a shot request shoots.
int32_t Rules_HandlePostInputC(GAME_ACTOR* holder, int32_t request, int32_t value);
// D: C first; in the hold sub-state the re-post; then, with bit 8 of the
// state flags, the stick at 0.7 or more (or in sub-state 4 a second
// request within 0.1 s) takes the hold exit, else the request as a spin
// or drop step of the back-down.
int32_t Rules_HandlePostInputD(GAME_ACTOR* holder, int32_t request, int32_t value);
// E: bits 1 and 2 of the post flags cleared (sub-state 15 with state flag
// 0x40 and not 0x20 trades 0x1a0 for 0x240); the pass, the post move;
// alone with the stick past 0.5 the holder returns to the default state,
// else the pair is bound again in contact slot 18 (sub-state 15) or 17.
int32_t Rules_HandlePostInputE(GAME_ACTOR* holder, int32_t request, int32_t value);
// F: C first; the stick at 0.7 or more takes the hold exit, else the
// face-up.
int32_t Rules_HandlePostInputF(GAME_ACTOR* holder, int32_t request, int32_t value);
// The hold exit: the post sub-state 10 with its timer 0 and bit 6 of the
// post flags cleared; the holder keeps the post state, holding the ball.
void Rules_LeavePostToHold(GAME_ACTOR* holder);

// Animation event 39, a point a post move or another animation may be cut
// at: a posting holder's requests are dispatched; a post defender in a
// sub-state of class 1 returns to the default state; anyone else, unless
// the clip's flag word has any of 0x7000, ends his animation there, taking
// his state's pending move and argument as the controller's request when
// the controller is idle (stick at most 0.5, no request), and only when
// there is one.
void Rules_OnAnimEvent39(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);

// The check of a ball holder's stored request (his state's pending move
// and argument): without the ball he goes to the default state; else his
// lock is cleared and the request replayed through his controller: a pass
// (1..16) from the default state, stepped at once; a shot kind (17, 19..41)
// stepped into the move table's shot state; 53 the forced post-up request;
// anything else the default state.
void Rules_CheckPendingPostRequest(GAME_ACTOR* actor);

// The post services' entries these routines fill: the retry of a post-up
// from another state and the engagement of a defender in the post.
void Rules_InstallPostUpStart();
