// The fixed ways gameplay tests the kind of game: play type with its option
// or variant, league mode, the number and sides of the users; the poll of
// the skip button over all controller slots; and the gate and chance curves
// that decide whether an animation event may injure a player.
//
// What these ask of the layers above gameplay (the online input rows, the
// arena's controller-slot table and restored state, the career scene) comes
// through PLAYER_MODE_SERVICES; a null entry answers as a world without it:
// nothing pressed, no slot in use, the arena not being restored and the
// bench scene allowed. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct PLAYER_MODE_SERVICES {
  uint32_t (*input_pressed)(int32_t slot, int32_t frame);              // buttons pressed this frame
  void (*consume_input)(int32_t slot, int32_t frame, uint32_t mask);   // takes them from other readers
  int32_t (*slot_row_or)(int32_t default_row, int32_t unused, int32_t slot);  // marks the slot's row used
  int32_t (*is_slot_in_use)(int32_t slot);  // the slot's synchronised input row is in use
  int32_t (*is_arena_state_restored)();
  int32_t (*is_bench_scene_allowed)();  // the career scene lets the bench show
};
// The table is copied; null restores the empty world.
void Player_SetModeServices(const PLAYER_MODE_SERVICES* services);
const PLAYER_MODE_SERVICES* Player_GetModeServices();

// Predicates: 1 or 0.
int32_t Player_IsPlayType3Other();  // play type 3, option not 1, 2 or 4
int32_t Player_IsPlayType3Option0();
int32_t Player_IsPlayType3Option1();
int32_t Player_IsPlayType3Option2();
int32_t Player_IsPlayType3Option3();
int32_t Player_IsPlayType3Option4();
int32_t Player_IsPlayType4Variant1();
int32_t Util_IsPlayType4Or5();  // play type 4 or 5; every area above asks it here
// Play type not 4 or 5, a bench actor exists, and in league mode 3 the
// career scene allows it.
int32_t Player_IsBenchShown();
// Rule bit 13 of the game type, or the career option on in league mode 3.
int32_t Player_IsRuleBit13OrCareer();
// The rules' possession clock has run below 0 (0 at exactly 0).
int32_t Player_IsPossessionClockOut();

// 3 while a game type has started; 2 for play types 1, 2 and 5; else 1 when
// a user (a slot 0..9 with a user record) plays the home side and another
// user has any other side (none included), else 0.
int32_t Player_GetUserLayout();

// 1 when some controller slot 0..9 has button bit 2 (mask 4) pressed this
// frame; *slot (may be null) gets the last slot that pressed. Unless
// ignore_hold is set, 0 at once while gameplay is held. With consume the
// pressed bits are taken and the slot's row of the controller-slot table
// marked used; without it they stay for other readers.
int32_t Player_PollSkipButton(int32_t* slot, int32_t consume, int32_t ignore_hold);

// The injury chance curves: a count (5) and five (x, y) pairs over the
// rating, evaluated with Util_EvalPointTable.
constexpr int32_t PLAYER_INJURY_CURVE_POINTS = 5;
struct PLAYER_INJURY_CURVE {
  int32_t count;
  float points[2 * PLAYER_INJURY_CURVE_POINTS];
};
static_assert(sizeof(PLAYER_INJURY_CURVE) == 44, "count and five pairs");

enum PLAYER_INJURY_CURVE_ID : int32_t {
  PLAYER_INJURY_CURVE_LOW = 0,
  PLAYER_INJURY_CURVE_MEDIUM = 1,
  PLAYER_INJURY_CURVE_HIGH = 2,
};
constexpr int32_t PLAYER_INJURY_CLASSES = 6;
constexpr int32_t PLAYER_INJURY_SIZE_COLUMNS = 3;

// The curve of an id; null outside 0..2.
const PLAYER_INJURY_CURVE* Player_GetInjuryCurve(int32_t id);
// Column of a size difference d: 0 when d > 30, 2 when d <= -30, else 1.
int32_t Player_GetInjurySizeColumn(int32_t size_difference);
// The 6 x 3 pick by activity class (0..5) and column (0..2); null outside.
const PLAYER_INJURY_CURVE* Player_PickInjuryCurve(int32_t activity_class, int32_t column);
// The curve evaluated at a rating.
float Player_EvalInjuryCurve(const PLAYER_INJURY_CURVE* curve, float rating);

// Row: the actor's activity class; column: its size value (the second
// float of its player row, truncated) minus its assigned opponent's, column
// 1 without an assigned on-court opponent. Null for an actor without a
// player.
const PLAYER_INJURY_CURVE* Player_GetInjuryChanceCurve(const GAME_ACTOR* actor);

// 1 when an animation event may injure the actor: rule bit 6, a play type
// other than 3, 4, 5 and 8, the arena not being restored, a game state
// other than 1..4 and 10; the actor not held in the rules' contact record,
// more than 25 s on the game clock, no injury pending; at most two injured
// players in its team and at least one team-mate able to come in.
int32_t Player_CanInjuryOccur(const GAME_ACTOR* actor);
