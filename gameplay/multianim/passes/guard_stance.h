// The guard stance of a player off the ball (held while the ball is held
// or in a pass; its rows are chosen by the stick's direction class, the
// angles to the basket and the ball and the distance to the basket), the
// look state of the ball-look scripts, the small queries of the pass
// module, the deflection test, the user's aim point, the rim constants of
// the ball size and the module's load-time set-up. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct GAME_BALL;

// Row flag bits: 0 angles against the actor's target instead of the
// basket; 1..4 the direction-class mask (2, 4, 8, 16; 8 and 16 the side
// classes); 6 the stick check of a moving actor.
constexpr uint32_t GUARD_ROW_TARGET_RELATIVE = 1u << 0;
constexpr uint32_t GUARD_ROW_SIDE_A = 1u << 3;
constexpr uint32_t GUARD_ROW_SIDE_B = 1u << 4;
constexpr uint32_t GUARD_ROW_STICK_CHECK = 1u << 6;
constexpr uint32_t GUARD_ROW_CLASSES = 0x1eu;
constexpr int32_t GUARD_MOVING_ROWS = 64;
constexpr int32_t GUARD_STANDING_ROWS = 48;

struct GUARD_STANCE_ROW {
  ANIM_REF animation;  // stored use
  ANIM_REF mirrored;   // mirrored use
  int32_t indirect;    // the reference names a record whose animation is used
  uint32_t flags;
  int32_t disabled;
  float angle1, angle2;          // degrees
  float min_feet, max_feet;      // distance to the basket
  float start_time, turn_check_time, end_time;  // seconds, negative none
};
// The tables (the last row of each is its default).
GUARD_STANCE_ROW* MultiAnim_GetGuardRows(int32_t moving, int32_t* count);
GUARD_STANCE_ROW* MultiAnim_GetGuardDefaultRow(int32_t moving);

// 2 for a stick at or below 0.1 or within 8193 of the reference, 4 at
// 24577 or more, else 16 (negative difference) or 8; the stick angle in
// out.
int32_t MultiAnim_GetStickDirectionClass(int32_t* out_angle, const GAME_ACTOR* actor, int32_t reference);

struct GUARD_ROW_CHOICE {
  const GUARD_STANCE_ROW* row;
  int32_t mirrored;
  int32_t wanted;  // facing W
  int32_t turn;    // S = W - F
  int32_t facing;  // F
};
// The first row that fits as stored or mirrored (side bits exchanged,
// angles negated); 0 when none.
int32_t MultiAnim_FindGuardRow(const GAME_ACTOR* actor, int32_t moving, int32_t stick_angle,
                               const GUARD_STANCE_ROW* rows, int32_t count, GUARD_ROW_CHOICE* out);
// The row's flag word with its side bits exchanged (unless both are set).
uint32_t MultiAnim_MirrorGuardFlags(uint32_t flags);

// The guard stance's parameter block.
struct GUARD_STANCE_BLOCK {
  uint32_t flags;
  float turn_rate;       // angle units a second
  float remaining_turn;  // angle units
  float turn_end;        // game times; -1 none
  float turn_check;
  float end_time;
};
extern const ANIM_STATE_DESC GUARD_STANCE_STATE;  // 0x4c000000
extern const ANIM_STATE_DESC LOOK_STATE;          // 0x2b000000
void MultiAnim_EnterGuardStance(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateGuardStance(GAME_ACTOR* actor);
void MultiAnim_EnterLookState(GAME_ACTOR* actor);
void MultiAnim_FinishLookState(GAME_ACTOR* actor, const struct ANIM_CLIP* ended);
void MultiAnim_ExitLookState(GAME_ACTOR* actor);

void MultiAnim_SwitchToFreeState(GAME_ACTOR* actor);
int32_t MultiAnim_IsInInboundPassState(const GAME_ACTOR* actor);
int32_t MultiAnim_IsStateBusy(const GAME_ACTOR* actor);
int32_t MultiAnim_IsFacingMotion(const GAME_ACTOR* actor, int32_t limit, int32_t* difference);
void MultiAnim_RequestMoveAndStep(GAME_ACTOR* actor, int32_t move, int32_t argument);
int32_t MultiAnim_HeadingToBallHandler(const GAME_ACTOR* actor);
// The requested move and argument set (the hook hears it); 0 while locked,
// else the move table's state at once: 1.
int32_t MultiAnim_RequestMoveState(GAME_ACTOR* actor, int32_t move, int32_t argument);
// With the first flag word's bit 8, the current clip's last hand event at
// or before its time (23: 1, 24: 0); otherwise bit 0 of that word.
int32_t MultiAnim_GetHeldBallHand(const GAME_ACTOR* actor);
struct MULTIANIM_TIMED_VALUE {
  int32_t value;
  float expiry;  // game time
};
int32_t MultiAnim_GetTimedValue(const MULTIANIM_TIMED_VALUE* record);
// A point 91.44 cm from the actor: side 0 toward the basket he attacks, 1
// and 2 at +-0x4000 of the heading toward the ball's on-court holder (else
// his ball), 3 along it.
void MultiAnim_PointAroundActor(const GAME_ACTOR* actor, int32_t side, float out[4]);
// A point 60.96 cm from the actor: side 0 toward his ball, 1 and 2 at
// +-0x4000 of that heading, 3 toward the basket he attacks.
void MultiAnim_PointBesideActor(const GAME_ACTOR* actor, int32_t side, float out[4]);

// Whether the defender can get a hand to the ball on its way; the handler
// written out (null none).
int32_t MultiAnim_CanDeflectBall(GAME_ACTOR* defender, GAME_BALL* ball, GAME_ACTOR** out_handler,
                                 const float base[4]);
// 0 for a computer-controlled actor; for a user's the floor point under
// the cursor, held to 243.84 cm from the actor (result 0 when held).
int32_t MultiAnim_GetUserAimPoint(float out[4], int32_t controller, const GAME_ACTOR* actor);

// The rim and backboard contact constants of the ball step for the ball
// size (x = ball scale x 11.811).
struct BALL_RIM_CONSTANTS {
  float words[26];
  int32_t flags[4];
  float rest[6];
  int32_t count;
};
void MultiAnim_SetBallRimConstants(float ball_scale);
const BALL_RIM_CONSTANTS* MultiAnim_GetBallRimConstants();

// Per-player scratch records, thirteen words each.
constexpr int32_t PASS_SCRATCH_WORDS = 13;
struct PASS_SCRATCH_RECORD {
  int32_t words[PASS_SCRATCH_WORDS];
};
void MultiAnim_ClearScratchRecord(PASS_SCRATCH_RECORD* record);
void MultiAnim_LinkScratchRecords();
PASS_SCRATCH_RECORD* MultiAnim_GetScratchRecord(const GAME_ACTOR* actor);

// A timed reference record of the module: two animations, five words it
// does not read, a start and end time (end 0 or less: the first
// animation's length) and the first animation's root travel (x, z) between
// them, filled at load.
struct MULTIANIM_TIMED_RECORD {
  ANIM_REF first;
  ANIM_REF second;
  int32_t unread[5];
  float start_time;
  float end_time;
  float root_delta[2];
};
// A reference list: references up to the first that does not resolve
// (counted), and linked records up to the first null (counted).
constexpr int32_t MULTIANIM_REFERENCE_LIST_MAX = 1000;
struct MULTIANIM_REFERENCE_LIST {
  ANIM_REF* references;  // at most MULTIANIM_REFERENCE_LIST_MAX
  int32_t count;
  void* const* linked;
  int32_t linked_count;
};
// Hash 0 and the no-animation hash are never looked up.
void MultiAnim_ResolveReferenceTable(ANIM_REF* table, int32_t count);
// The module's own table of single references, resolved first at set-up.
ANIM_REF* MultiAnim_GetReferenceTable(int32_t* count);
void MultiAnim_ResolveGuardRows();
void MultiAnim_ResolveTimedRecords(MULTIANIM_TIMED_RECORD* records, int32_t count);
void MultiAnim_ResolveReferenceLists(MULTIANIM_REFERENCE_LIST* lists, int32_t count);

// The module's game-start set-up: its reference table and both guard
// tables resolved, the pass
// plan's operations given to the pass flow, the ball paths emptied, the
// scratch records linked, the rim constants set.
void MultiAnim_SetUpPassHelpers();
