// Whether a referee sees a contact: a draw weighted by the kind's slider
// gate, kept in a ring of seven recent calls for the situation trackers;
// the watch that keeps a game from ending while a buzzer shot flies; the
// help sequence's start; the double-figure tests. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;
struct ANIM_REF;
struct GAME_BALL;
struct RULES_REFEREE_CALL;

constexpr float RULES_CALL_MERGE_WINDOW = 0.2f;
constexpr float RULES_BUZZER_RELEASE_WINDOW = 0.1f;
constexpr float RULES_BUZZER_WATCH_LIMIT = 10.0f;

// 1 when the call is made. Refused (0, no draw, no history) outside live
// play, in play types 4 and 5 and 3 but its options 1, 2, 4, and when the
// kind's gate (kinds 1..6) is not above 0 for the actor. p is clamped to
// 0..1; one draw. A call of the same kind and team within the merge window
// accumulates into its entry, else a new entry takes the ring position.
int32_t Rules_DrawRefereeCall(GAME_ACTOR* actor, int32_t kind, float p);
// The newest entry of the kind and team within the window; null none.
RULES_REFEREE_CALL* Rules_FindRecentRefereeCall(int32_t kind, const struct TEAM_GAME_RECORD* team, float window);
// Class 0, 1, 2 by the accumulated probability and the result.
int32_t Rules_ClassifyRefereeCall(const RULES_REFEREE_CALL* call);

// Whether the end-of-game code may end the game with the clock at 0: not
// while a buzzer shot is pending, before 0.1 s have passed, or while a shot
// released before the clock ran out is still in the air (up to 10 s).
int32_t Rules_CanGameEndNow();
// 1 when the ball's shot was released no later than the frame in which the
// clock ran out (the watch's start); read while the watch runs.
int32_t Rules_IsShotReleasedBeforeExpiry(const GAME_BALL* ball);
// Entering game state 11 (the clock ran out; the moment is kept) and each
// frame of it.
void Rules_StartBuzzerShotWatch();
void Rules_StepBuzzerShotTime(float dt);
void Rules_StepBuzzerShotWatch();
// The shot is close: periods 1 to 3, or the shooting team's margin at most
// the shot's value.
int32_t Rules_IsCloseShot();

// Help sequences: started only when idle (mode 1 or 2); the help defender
// is set either way. The ball handler when started, else the value.
GAME_ACTOR* Rules_StartHelpSequenceMode1(GAME_ACTOR* value, int32_t ignored, GAME_ACTOR* help_defender);
GAME_ACTOR* Rules_StartHelpSequenceMode2(GAME_ACTOR* value, int32_t ignored, GAME_ACTOR* help_defender);

// Double figures: the count of box-score categories above 9 is above 1, 2
// or 3. The count comes from the player's box line (scope clamped to 5).
int32_t Rules_HasDoubleDouble(GAME_ACTOR* player, int32_t scope);
int32_t Rules_HasTripleDouble(GAME_ACTOR* player, int32_t scope);
int32_t Rules_HasQuadrupleDouble(GAME_ACTOR* player, int32_t scope);

// 1 when the angle between the actor's facing and its planar direction to
// the point (16-bit units) is below the limit; 0 for a null actor.
int32_t Rules_IsPointWithinFacing(const GAME_ACTOR* actor, const float point[4], int32_t limit);
// 1 when the actor holds a ball, moves at 365.76 cm/s or more on a heading
// within 8192 (45 degrees) of both his facing and his way to the attacked
// basket, and pushes his stick to 0.8 or more.
constexpr float RULES_DRIVE_SPEED = 365.76f;
constexpr int32_t RULES_DRIVE_ANGLE = 8192;
constexpr float RULES_DRIVE_STICK = 0.8f;
int32_t Rules_IsDrivingWithStick(const GAME_ACTOR* actor);
// 1 when both exist, the angle at other between the way to the attacked
// basket and the way to actor is below 5462 (30 degrees) and they stand
// closer than 243.84 cm.
constexpr int32_t RULES_BASKET_LINE_ANGLE = 5462;
constexpr float RULES_BASKET_LINE_RANGE = 243.84f;
int32_t Rules_IsCloseBehindOnBasketLine(const GAME_ACTOR* actor, const GAME_ACTOR* other);

// The tendency shot code (0..16, five bits of the shot record) of a shot of
// the kind by the actor's animation state: 7 or 8 in a category-10/11
// state by bit 13 of the action flag word; 2 with input bit 3; 8 in a
// category-38 state; in the move-17 shot state, the second shot state or
// a category-39 (multi-actor) shot state with a move of 22..29 a code by
// that move; for kinds 4 and 5 (or in a category-39 state) a code by kind;
// else 7 with input bit 2, 8 under a running animation script, or 0. The
// input bits are those of the actor's control record's button word.
int32_t Rules_GetTendencyShotCode(const GAME_ACTOR* actor, int32_t kind);

// The players a defender watches, best first, with their weights (any
// array may be null; count entries are written). Under bit 11 of rule word
// 2 the opponent of his court slot alone (weight 1); in a drill that makes
// the ball holder every defender's man, the on-court holder alone (none in
// the local variant); otherwise the situation trackers' ranking with the
// gaps between consecutive weights, which answers 0 and writes nothing for
// an actor that is not a defender of slot 1..5. The first two give 1 and
// zero gaps. Its reader, the arena's crowd focus, is not in the program.
int32_t Rules_GetGuardFocus(GAME_ACTOR* actor, GAME_ACTOR** players, float* weights, float* gaps, int32_t count);
// The entry's animation: a named entry (neither 0 nor the no-animation
// hash) not yet resolved is resolved once and keeps the animation; null
// for a null entry. It is the clip reading rule (Anim_GetRefAnimation),
// through which the multi-actor and ball-action tables read their entries.
ANIM_CLIP* Rules_GetAnimationRef(ANIM_REF* entry);
