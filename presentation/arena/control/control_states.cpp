/*
 * Supplies the fixed state table from which a user's control machine is built, with the tests,
 * updates, exits and word programs its rows point to. A state test reads the running user's action
 * record, controller mode and the shared selection entries; when it passes, the state's
 * transitions run in list order, through handlers or through programs that reach the C++ code by
 * function index. Selections are shared records with one owner at a time: an opener claims the
 * entry, the matching state's update times it, and closing it marks the input as consumed so that
 * most other state tests fail. Game facts come through the optional hooks of the world services,
 * and results go out as move requests, bits in the controller's button word and changes to the
 * entries. Nearly everything here depends on the running row, so it has meaning only while a
 * machine is being run.
 */
#include "presentation/arena/control/control_states.h"

#include <cstddef>
#include <initializer_list>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "presentation/arena/control/control_handlers.h"
#include "presentation/arena/control/control_world.h"

namespace control_states_local {

// Hooks in this table can be null. The one-line wrappers below test the pointer before the call
// and fall back to 0, false or -1, so a game without some hook still gets a defined answer.
const CONTROL_WORLD_SERVICES& W() { return Controller_World(); }

constexpr int32_t kCareerMode = 3;
constexpr int32_t kEntryClipboardHome = 0;
// The digits in these names are the action whose hold closes the entry, not the index: the entry
// driven by action 40 sits at index 2 of the selection block. The clipboard has two entries, index
// 0 for side 0 and index 1 for the other side.
constexpr int32_t kEntry40 = 2;
constexpr int32_t kEntry42 = 4;
constexpr int32_t kEntry29 = 7;
constexpr int32_t kEntry20 = 8;
// Measured in the same unit as the frame time that HoldRule adds up.
constexpr float kHoldToClose = 0.3f;

int32_t Row() { return Controller_GetRunningRow(); }
int32_t Consumed() {
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  return r ? r->input_consumed : 0;
}
// Without a player or controller the mode reads 0, a value that no state test accepts, so the
// states chosen by mode all stay off.
int32_t Mode() {
  const ACTOR_CONTROLLER* c = Controller_RunningController();
  return c ? c->mode : 0;
}
bool ModeIn(std::initializer_list<int32_t> modes) {
  const int32_t m = Mode();
  for (int32_t v : modes)
    if (m == v) return true;
  return false;
}
int32_t GameState() { return W().game_state ? W().game_state() : 0; }
int32_t BallState() { return W().ball_state ? W().ball_state() : 0; }
int32_t Kind() { return W().game_type_kind ? W().game_type_kind() : 0; }
int32_t Phase() { return Controller_GetGameplayPhase(); }
bool PhaseNot2() { return Phase() != 2; }
int32_t PlayType() { return W().play_type ? W().play_type() : 0; }
int32_t PlayTypeOption() { return W().play_type_option ? W().play_type_option() : 0; }
bool Variant1() { return W().is_play_type4_variant1 && W().is_play_type4_variant1(); }
// The two special game types are ruled out together in most tests, which is why the ordinary play
// states and the special ones cannot apply at once.
bool DunkOrKind2() { return Controller_IsDunkContestMode() || Kind() == 2; }
int32_t Side() { return Controller_RunningSide(); }
bool DrillRole() { return W().has_drill_role_actor && W().has_drill_role_actor(Side()); }
bool ForcedOffBall() { return W().is_forced_off_ball && W().is_forced_off_ball(Side()); }
bool ClipboardHolds() { return W().clipboard_engaged && W().clipboard_engaged(Side()); }
bool RuleBit(int32_t word, int32_t bit) { return W().rule_bit && W().rule_bit(word, bit); }
bool DrillOption() { return W().drill_option && W().drill_option(); }
bool DrillFlag(uint32_t mask) { return W().drill_flag && W().drill_flag(mask); }
int32_t LeagueMode() { return W().league_mode ? W().league_mode() : 0; }
GAME_ACTOR* Me() { return Controller_RunningPlayer(); }
// The fallback is -1 rather than 0 so that a missing player or hook cannot be mistaken for a real
// animation category in the equality tests below.
int32_t Category() { return W().anim_category && Me() ? W().anim_category(Me()) : -1; }
bool FacingUp() { return W().is_facing_up && Me() && W().is_facing_up(Me()); }
uint32_t AnimStateFlags() { return W().anim_state_flags && Me() ? W().anim_state_flags(Me()) : 0u; }
uint32_t PlayerStateFlags() { return W().player_state_flags && Me() ? W().player_state_flags(Me()) : 0u; }
int32_t CameraFlag(int32_t which) { return W().camera_player_flag && Me() ? W().camera_player_flag(Me(), which) : 0; }
// Situation 1 is asked first and hides situation 2 when both hooks answer yes; 0 means neither.
int32_t SideSituation() {
  if (W().Player_IsSideSituation1 && W().Player_IsSideSituation1(Side())) return 1;
  return W().Player_IsSideSituation2 && W().Player_IsSideSituation2(Side()) ? 2 : 0;
}
bool HasButton(int32_t action) { return !Controller_IsActionUnmapped(Row(), action); }
bool HasStick(int32_t action) { return !Controller_IsStickUnmapped(Row(), action); }
bool Down(int32_t action) { return Controller_IsActionHeld(Row(), action) != 0; }
bool Pressed(int32_t action) { return Controller_IsActionPressed(Row(), action) != 0; }
int32_t Option(int32_t which) { return W().user_option ? W().user_option(Row(), which) : 0; }

// Slot 1, or slot 3 with role 0x11: the career player's own slots.
bool CareerSlot() {
  GAME_ACTOR* p = Me();
  const int32_t slot = W().court_slot && p ? W().court_slot(p) : 0;
  if (slot == 1) return true;
  // Just the low five bits of the role word are compared, so whatever the higher bits hold does
  // not affect the match.
  return slot == 3 && W().role_word && (W().role_word(p) & 0x1fu) == 0x11u;
}

// Looks for one other player on the running side whose two low blocking bits are both clear. Flags
// of 4 give 4 & 3 = 0 and count as unblocked; flags of 5 give 1 and do not. Without a blocking
// hook everybody counts as unblocked, but without a side hook nobody qualifies.
bool OtherUnblocked() {
  GAME_ACTOR* me = Me();
  if (!W().first_on_court || !W().next_on_court) return false;
  for (GAME_ACTOR* p = W().first_on_court(); p; p = W().next_on_court(p)) {
    if (p == me || !W().side || W().side(p) != Side()) continue;
    const uint32_t blocking = W().blocking_flags ? W().blocking_flags(p) & 3u : 0u;
    if (!blocking) return true;
  }
  return false;
}

// An entry belongs to one user at a time: another user's open entry is
// not taken over.
void Open(int32_t index, float timer, int32_t mode) {
  CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(index);
  // The owner may open its own entry again, which restarts the timer and the hold count; a closed
  // entry can be claimed by anyone, whatever owner it still carries.
  if (!e || (e->open && e->owner != Row())) return;
  e->open = 1;
  e->owner = Row();
  e->timer = timer;
  e->held = 0.0f;
  e->mode = mode;
}
// Closing also consumes the running user's input, so the press that made the choice is not taken
// up by state tests that check the flag afterwards. The owner field is left as it was, so
// ownership must be judged together with the open flag. A bad index changes nothing, the flag
// included.
void Close(int32_t index) {
  CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(index);
  if (!e) return;
  e->open = 0;
  e->timer = 0.0f;
  if (USER_ACTION_RECORD* r = Controller_RunningRecord()) r->input_consumed = 1;
}

// Times an open entry by its mode. Mode 0 closes when the timer has run out, mode 1 ignores the
// timer, and mode 2 closes on release. With mode 1, a 0.1 tap leaves the entry open, while a hold
// that reaches 0.3 turns it into mode 2 and the release then closes it. Unlike Close, this does
// not consume the input.
void HoldRule(int32_t index, int32_t action, float dt) {
  CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(index);
  if (!e || !e->open) return;
  e->timer -= dt;
  // The button is read for the entry's owner, not for the running row, so the hold count follows
  // the user who opened it.
  const bool down = Controller_IsActionHeld(e->owner, action) != 0;
  // A release drops the count to zero, so separate presses do not add up: two holds of 0.2 never
  // reach the limit of 0.3.
  e->held = down ? e->held + dt : 0.0f;
  if (e->held >= kHoldToClose) e->mode = 2;
  // Every way of closing waits for the button to be up. A mode 0 entry whose timer runs out during
  // a hold therefore stays open until the release.
  if ((e->mode == 2 || (e->mode == 0 && e->timer <= 0.0f)) && !down) e->open = 0;
}

bool EntryOpen(int32_t index) {
  const CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(index);
  return e && e->open;
}

bool SwitchRunning() { return W().Rules_IsTemporarySwitchRunning && W().Rules_IsTemporarySwitchRunning(); }
void EndSwitch() {
  if (SwitchRunning() && W().Rules_EndTemporarySwitch) W().Rules_EndTemporarySwitch();
}

// Functions the programs call, by their operand index.
enum FUNCTION : int32_t {
  // These values index kFunctions, so the two lists must keep the same order. A name inserted in
  // one place alone would make the programs call the wrong function without any compile error.
  F_CONSUME,
  F_OPEN_CLIPBOARD,
  F_REQUEST_SELECTION42,
  F_CLOSE_SELECTION42,
  F_REQUEST,
  F_REQUEST_CALLER,
  F_OPEN_SELECTION40,
  F_OPEN_SELECTION42,
  F_CAN_OPEN_SELECTION42,
  F_OFF_BALL_IN_PLAY,
  F_CANCEL_PENDING_CALL,
  F_FLAG21,
  F_MOVE114_ALLOWED,
  F_ACTION25_HELD,
  F_GAME_STATE10,
  F_COUNT
};
// The helpers called for their effect return nothing, so the comma expression runs them and then
// supplies the 0 result that the call signature demands.
float Consume(int32_t, int32_t, float) { return Controller_ConsumeInput(), 0.0f; }
float OpenClipboard(int32_t n, int32_t, float) { return Controller_OpenClipboardByAction(n), 0.0f; }
float RequestSelection42(int32_t n, int32_t, float) { return Controller_RequestSelection42Move(n), 0.0f; }
float CloseSelection42(int32_t, int32_t, float) { return Controller_CloseSelection42(), 0.0f; }
// The operand n is the move number written after the function index, as in CALL_N, F_REQUEST, 118.
// With CALL_LAST the functions get the action that PRESSED_RECORDED noted instead.
float Request(int32_t n, int32_t, float) { return Controller_RequestMove(n), 0.0f; }
float RequestCaller(int32_t n, int32_t, float) { return Controller_RequestCallerMove(n), 0.0f; }
float OpenSelection40(int32_t, int32_t, float) { return Controller_OpenSelection40(), 0.0f; }
float OpenSelection42(int32_t, int32_t, float) { return Controller_OpenSelection42(), 0.0f; }
// The predicates turn their 0 or 1 into a float, since a condition reads any non-zero result as
// true.
float CanOpenSelection42(int32_t, int32_t, float) { return static_cast<float>(Controller_CanOpenSelection42()); }
float OffBallInPlay(int32_t, int32_t, float) { return static_cast<float>(Controller_IsOffBallInPlay()); }
float CancelPendingCall(int32_t n, int32_t, float) { return Controller_CancelPendingCall(n), 0.0f; }
float Flag21(int32_t, int32_t, float) { return static_cast<float>(Controller_HasControllerFlag21()); }
float Move114Allowed(int32_t, int32_t, float) { return static_cast<float>(Controller_IsMove114Allowed()); }
float Action25Held(int32_t, int32_t, float) { return static_cast<float>(Controller_IsAction25Held()); }
float GameState10(int32_t, int32_t, float) { return static_cast<float>(Controller_IsGameState10()); }

constexpr CONTROL_PROGRAM_FUNCTION kFunctions[F_COUNT] = {
    &Consume,      &OpenClipboard,      &RequestSelection42, &CloseSelection42, &Request,
    &RequestCaller, &OpenSelection40,   &OpenSelection42,    &CanOpenSelection42, &OffBallInPlay,
    &CancelPendingCall, &Flag21,        &Move114Allowed,     &Action25Held,     &GameState10};

// Program words: statements, conditions and values.
enum WORD : int32_t {
  // Operators come before their operands, and AND and OR take exactly two, so longer tests nest to
  // the right: OR a OR b c. A missing or extra word shifts the meaning of everything after it.
  // Fractions are whole numbers of 4096ths, like the timeout word: 819 is about 0.2 and 2048 is
  // 0.5.
  DONE = 1, STOP = 2, TIMEOUT = 4, SET_FLOAT = 7, NODE_FLOAT = 8, AND = 9, OR = 10, NOT = 11, LESS_EQUAL = 17,
  LESS = 16, GREATER = 14, LITERAL = 20, CALL = 21, FUNCTION_TEST = 22, CALL_N = 26, FIXED = 19,
  CALL_LAST = 29, STICK_MAGNITUDE = 30, BUTTON_PRESSED = 43, ACTION_DOWN = 56, ACTION_PRESSED = 57,
  ACTION_RELEASED = 58, PRESSED_RECORDED = 60
};
constexpr int32_t NT = CONTROL_NO_TIMEOUT_WORD;
// Each wait in these programs is written as two conditions. Most have no use for the second, and a
// literal 0 fills its place with something that cannot become true; leaving it out would make the
// next statement be read as a condition.
#define KZ_NEVER LITERAL, 0

// The literal 1 is true at once, so this program does not wait for any button before it consumes
// the input.
constexpr int32_t kConsume[] = {TIMEOUT, NT, LITERAL, 1, KZ_NEVER, CALL, F_CONSUME, DONE};
// Any of actions 30 to 33 will do. The recorded action is handed on by CALL_LAST, although
// Controller_OpenClipboardByAction ignores which one it was.
constexpr int32_t kClipboard[] = {TIMEOUT, NT, OR, PRESSED_RECORDED, 33, OR, PRESSED_RECORDED, 32, OR,
                                  PRESSED_RECORDED, 31, PRESSED_RECORDED, 30, KZ_NEVER, CALL_LAST, F_OPEN_CLIPBOARD,
                                  DONE};
// Both sides of an OR run, so the chain is written last action first: the
// first pressed of 34..39, 43 is the one left recorded.
constexpr int32_t kSelection42Choice[] = {
    TIMEOUT, NT, OR, PRESSED_RECORDED, 43, OR, PRESSED_RECORDED, 39, OR, PRESSED_RECORDED, 38, OR,
    PRESSED_RECORDED, 37, OR, PRESSED_RECORDED, 36, OR, PRESSED_RECORDED, 35, PRESSED_RECORDED, 34, KZ_NEVER,
    CALL_LAST, F_REQUEST_SELECTION42, CALL, F_CLOSE_SELECTION42, DONE};
constexpr int32_t kDunkerAction6[] = {TIMEOUT, NT, ACTION_PRESSED, 6, KZ_NEVER, CALL_N, F_REQUEST, 7, DONE};
// The recorded action, 34 to 38, becomes the argument of Controller_RequestCallerMove, which turns
// it into a court slot.
constexpr int32_t kCaller[] = {TIMEOUT, NT, OR, PRESSED_RECORDED, 38, OR, PRESSED_RECORDED, 37, OR,
                               PRESSED_RECORDED, 36, OR, PRESSED_RECORDED, 35, PRESSED_RECORDED, 34, KZ_NEVER,
                               CALL_LAST, F_REQUEST_CALLER, DONE};
constexpr int32_t kOpenSelection40[] = {TIMEOUT, NT, ACTION_PRESSED, 40, KZ_NEVER, CALL, F_OPEN_SELECTION40, STOP};
constexpr int32_t kInboundAction11[] = {TIMEOUT, NT, ACTION_PRESSED, 11, KZ_NEVER, CALL_N, F_REQUEST, 118, STOP};
constexpr int32_t kState8Action16[] = {TIMEOUT, NT, ACTION_PRESSED, 16, KZ_NEVER, CALL_N, F_REQUEST, 118, STOP};
// The press and the permission must hold in the same evaluation, so a press made while the
// selection cannot be opened is not remembered for later.
constexpr int32_t kOpenSelection42[] = {TIMEOUT, NT, AND, ACTION_PRESSED, 42, FUNCTION_TEST, F_CAN_OPEN_SELECTION42,
                                        KZ_NEVER, CALL, F_OPEN_SELECTION42, STOP};
// A wait cannot start with word 22 (the call statement): a lone function
// test is ANDed with a true literal.
constexpr int32_t kPendingCallInPlay[] = {TIMEOUT, NT, AND, FUNCTION_TEST, F_OFF_BALL_IN_PLAY, LITERAL, 1, KZ_NEVER,
                                          CALL_LAST, F_CANCEL_PENDING_CALL, DONE};
// After the press the stopwatch is set to 819 / 4096, about 0.2 seconds, and the second wait pairs
// the release of action 29 with the stopwatch having reached 0. This is the one wait here with a
// real second condition in place of the literal 0. Nothing records an action, which is harmless
// because Controller_CancelPendingCall ignores its argument.
constexpr int32_t kPendingCallAction29[] = {TIMEOUT, NT, ACTION_PRESSED, 29, KZ_NEVER, SET_FLOAT, 0, 819,
                                            ACTION_RELEASED, 29, LESS_EQUAL, NODE_FLOAT, 0, FIXED, 0,
                                            CALL_LAST, F_CANCEL_PENDING_CALL, DONE};
constexpr int32_t kMove114[] = {TIMEOUT, NT, AND, ACTION_PRESSED, 28, AND, FUNCTION_TEST, F_FLAG21, NOT,
                                FUNCTION_TEST, F_MOVE114_ALLOWED, KZ_NEVER, CALL_N, F_REQUEST, 114, DONE};
// ACTION_DOWN is combined with the tuned hold test, so the length of hold needed is set by the
// tuning in Controller_IsAction25Held and not by this program.
constexpr int32_t kMove124[] = {TIMEOUT, NT, AND, ACTION_DOWN, 25, AND, FUNCTION_TEST, F_ACTION25_HELD,
                                FUNCTION_TEST, F_GAME_STATE10, KZ_NEVER, CALL_N, F_REQUEST, 124, DONE};
constexpr int32_t kMove126[] = {TIMEOUT, NT, AND, ACTION_PRESSED, 26, FUNCTION_TEST, F_GAME_STATE10, KZ_NEVER,
                                CALL_N, F_REQUEST, 126, DONE};
constexpr int32_t kButton15Move121[] = {TIMEOUT, NT, BUTTON_PRESSED, 15, KZ_NEVER, CALL_N, F_REQUEST, 121, DONE};
// Two waits in a row: the stick must first be below about 0.2 and then go above 0.5. A stick that
// is already pushed when the program starts does not request the move until it has come back
// towards the centre.
constexpr int32_t kStick1Move121[] = {TIMEOUT, NT, LESS, STICK_MAGNITUDE, 1, FIXED, 819, KZ_NEVER,
                                      GREATER, STICK_MAGNITUDE, 1, FIXED, 2048, KZ_NEVER,
                                      CALL_N, F_REQUEST, 121, DONE};
constexpr int32_t kButtonsMove123[] = {TIMEOUT, NT, OR, BUTTON_PRESSED, 12, OR, BUTTON_PRESSED, 13, OR,
                                       BUTTON_PRESSED, 14, BUTTON_PRESSED, 15, KZ_NEVER, CALL_N, F_REQUEST, 123, DONE};
#undef KZ_NEVER

// Takes the length from the array itself, so the interpreter's limit follows when words are added
// or removed. The test table is null with a count of 0 because no program here uses statement 3.
template <size_t N>
constexpr CONTROL_PROGRAM Program(const int32_t (&words)[N]) {
  return CONTROL_PROGRAM{words, static_cast<int32_t>(N), kFunctions, F_COUNT, nullptr, 0};
}

// Indexed by CONTROL_PROGRAM_ID, so the order here must be that of the enumeration; a swap would
// silently give transitions each other's programs.
constexpr CONTROL_PROGRAM kPrograms[CONTROL_PROGRAM_COUNT] = {
    Program(kConsume),           Program(kClipboard),         Program(kSelection42Choice),
    Program(kDunkerAction6),     Program(kCaller),            Program(kOpenSelection40),
    Program(kInboundAction11),   Program(kState8Action16),    Program(kOpenSelection42),
    Program(kPendingCallInPlay), Program(kPendingCallAction29), Program(kMove114),
    Program(kMove124),           Program(kMove126),           Program(kButton15Move121),
    Program(kStick1Move121),     Program(kButtonsMove123)};

const CONTROL_PROGRAM* P(CONTROL_PROGRAM_ID id) { return &kPrograms[id]; }

// A transition carries either a handler or a program, and these two macros leave the other pointer
// null. The node chooses what to run by whether a handler is set.
#define KZ_H(test, handler) {&test, nullptr, &handler}
#define KZ_P(test, id) {&test, P(id), nullptr}

const CONTROL_TRANSITION_DESC kClipboardState[] = {KZ_P(Controller_TestAlways, CONTROL_PROGRAM_CONSUME)};
// The order of rows in this and the following lists is a priority: nodes run from the top and the
// first move requested in a frame wins. Moving a row can change which of two simultaneous inputs
// is answered.
const CONTROL_TRANSITION_DESC kSelection40[] = {
    KZ_H(Controller_TestAlways, Controller_HandleSelection40Slot),
    KZ_H(Controller_CanStick4Flick, Controller_HandleStick4Flick),
    KZ_H(Controller_CanStick5Dribble, Controller_HandleStick5Dribble),
    KZ_H(Controller_CanStick5MoveWithBall, Controller_HandleStick5Move)};
// The five slot rows need call_follow_up to be clear, while the follow-up row needs it set and
// entry 29 closed. The same list thus serves both halves of a call, first the choice of slot and
// then what follows it.
const CONTROL_TRANSITION_DESC kSelection29[] = {
    KZ_H(Controller_CanCallSlot, Controller_HandleSelection29Slot1),
    KZ_H(Controller_CanCallSlot, Controller_HandleSelection29Slot2),
    KZ_H(Controller_CanCallSlot, Controller_HandleSelection29Slot3),
    KZ_H(Controller_CanCallSlot, Controller_HandleSelection29Slot4),
    KZ_H(Controller_CanCallSlot, Controller_HandleSelection29Slot5),
    KZ_H(Controller_HasCallFollowUp, Controller_HandleCallFollowUp),
    KZ_H(Controller_CanStick5MoveWithBall, Controller_HandleStick5Move)};
const CONTROL_TRANSITION_DESC kSelection42[] = {KZ_P(Controller_TestAlways, CONTROL_PROGRAM_SELECTION42_CHOICE)};
const CONTROL_TRANSITION_DESC kSelection20[] = {
    KZ_H(Controller_IsSelection20Open, Controller_HandleSelection20Slot1),
    KZ_H(Controller_IsSelection20Open, Controller_HandleSelection20Slot2),
    KZ_H(Controller_IsSelection20Open, Controller_HandleSelection20Slot3),
    KZ_H(Controller_IsSelection20Open, Controller_HandleSelection20Slot4),
    KZ_H(Controller_IsSelection20Open, Controller_HandleSelection20Slot5)};
const CONTROL_TRANSITION_DESC kDunker[] = {KZ_H(Controller_TestAlways, Controller_CaptureHeldActions),
                                           KZ_P(Controller_TestNever, CONTROL_PROGRAM_DUNKER_ACTION6)};
const CONTROL_TRANSITION_DESC kSpecialOffBall[] = {KZ_H(Controller_TestAlways, Controller_CaptureHeldActions)};
// Rows that share a stick or button rely on their tests to keep apart. For example,
// Controller_CanStick5Dribble needs the player to be facing up and
// Controller_CanStick5MoveWithBall needs the opposite, so at most one of them passes.
const CONTROL_TRANSITION_DESC kWithBall[] = {
    KZ_H(Controller_TestAlways, Controller_CaptureHeldActions),
    KZ_H(Controller_TestAlways, Controller_HandleAction2Hold),
    KZ_P(Controller_TestAlways, CONTROL_PROGRAM_CLIPBOARD),
    KZ_P(Controller_IsAnotherPlayerCalling, CONTROL_PROGRAM_CALLER),
    KZ_H(Controller_CanUseAction6, Controller_HandleAction6),
    KZ_H(Controller_CanUseAction6, Controller_HandleAction4),
    KZ_H(Controller_CanSlotTap, Controller_HandleSlotTap),
    KZ_H(Controller_CanStick4Flick, Controller_HandleStick4Flick),
    KZ_H(Controller_CanAction8Move, Controller_HandleAction8Move),
    KZ_H(Controller_CanStick0Angle, Controller_HandleStick0Angle),
    KZ_H(Controller_CanStick5Dribble, Controller_HandleStick5Dribble),
    KZ_H(Controller_CanStick5MoveWithBall, Controller_HandleStick5Move),
    KZ_H(Controller_CanStick5Option, Controller_HandleDisabled),
    KZ_P(Controller_CanOpenSelection40, CONTROL_PROGRAM_OPEN_SELECTION40),
    KZ_H(Controller_CanUseAction29, Controller_HandleAction29),
    KZ_H(Controller_CanStick3Flick, Controller_HandleStick3Flick),
    KZ_H(Controller_CanStick3Gesture, Controller_HandleStick3Gesture),
    KZ_H(Controller_TestDisabled, Controller_HandleDisabled),
    KZ_H(Controller_HasAction7Button, Controller_HandleAction7Taps),
    KZ_H(Controller_HasAction9Button, Controller_HandleAction9Taps),
    KZ_H(Controller_TestAlways, Controller_HandleAction10),
    KZ_H(Controller_TestAlways, Controller_HandleAction0DoubleTap),
    KZ_H(Controller_CanAction1DoubleTap, Controller_HandleAction1DoubleTap),
    KZ_H(Controller_CanStick0Turn, Controller_HandleStick0Turn),
    KZ_H(Controller_IsPhaseActiveNot2, Controller_SwallowAction25)};
// Actions 11 and 16 both request move 118, but their tests split the game states: the first
// refuses state 8 and the second accepts nothing else. The rows tested by
// Controller_CanAction16Move and those tested by Controller_CanStick1Push are split in the same
// way by ball state.
const CONTROL_TRANSITION_DESC kWithoutBall[] = {
    KZ_H(Controller_TestAlways, Controller_CaptureHeldActions),
    KZ_P(Controller_TestAlways, CONTROL_PROGRAM_CLIPBOARD),
    KZ_P(Controller_CanInboundMove, CONTROL_PROGRAM_INBOUND_ACTION11),
    KZ_P(Controller_CanState8Move, CONTROL_PROGRAM_STATE8_ACTION16),
    KZ_H(Controller_CanState8Option, Controller_HandleSlotMove),
    KZ_H(Controller_CanAction12Move, Controller_HandleAction12),
    KZ_H(Controller_CanAction12Move, Controller_HandleAction13),
    KZ_H(Controller_TestAlways, Controller_HandleAction17Or12),
    KZ_H(Controller_CanAction16Move, Controller_HandleAction28),
    KZ_H(Controller_CanAction16Move, Controller_HandleAction16Or8),
    KZ_H(Controller_CanAction16Move, Controller_HandleAction27Or28),
    KZ_H(Controller_CanAction16, Controller_HandleAction16),
    KZ_P(Controller_CanDefenceMoveNotStunned, CONTROL_PROGRAM_OPEN_SELECTION42),
    KZ_P(Controller_HasPendingCall, CONTROL_PROGRAM_PENDING_CALL_IN_PLAY),
    KZ_P(Controller_HasPendingCall, CONTROL_PROGRAM_PENDING_CALL_ACTION29),
    KZ_H(Controller_TestAlways, Controller_PassTriggerHandler),
    KZ_H(Controller_InCategory12, Controller_HandleStick1Flick),
    KZ_H(Controller_InCategory4B, Controller_HandleAction1Or2),
    KZ_H(Controller_InCategory4B, Controller_HandleStick5Sector),
    KZ_H(Controller_CanStick1Push, Controller_HandleStick1Push),
    KZ_H(Controller_CanStick1Push, Controller_HandleAction18),
    KZ_H(Controller_IsPhaseActiveNot2, Controller_SwallowAction25)};
// Opens selection 42 on the plain defence test, whereas the list for play without the ball also
// asks that the player's animation can be interrupted.
const CONTROL_TRANSITION_DESC kDefence[] = {
    KZ_H(Controller_TestAlways, Controller_CaptureHeldActions),
    KZ_P(Controller_TestAlways, CONTROL_PROGRAM_CLIPBOARD),
    KZ_H(Controller_CanDefenceMove, Controller_HandleAction21),
    KZ_H(Controller_CanDefenceMove, Controller_HandleAction21Tap),
    KZ_H(Controller_TestAlways, Controller_HandleAction22),
    KZ_H(Controller_CanAction24Move, Controller_HandleAction24),
    KZ_H(Controller_CanAction24Release, Controller_HandleAction24Release),
    KZ_H(Controller_TestAlways, Controller_HandleAction27Or28),
    KZ_H(Controller_TestAlways, Controller_HandleAction23),
    KZ_H(Controller_CanStick6Push, Controller_HandleStick6Push),
    KZ_P(Controller_TestAlways, CONTROL_PROGRAM_MOVE114),
    KZ_P(Controller_AllowsRule16Moves, CONTROL_PROGRAM_MOVE124),
    KZ_P(Controller_AllowsRule16Moves, CONTROL_PROGRAM_MOVE126),
    KZ_H(Controller_InCategory4B, Controller_HandleAction1Or2),
    KZ_H(Controller_InCategory4B, Controller_HandleStick5Sector),
    KZ_P(Controller_CanDefenceMove, CONTROL_PROGRAM_OPEN_SELECTION42),
    KZ_P(Controller_HasPendingCall, CONTROL_PROGRAM_PENDING_CALL_IN_PLAY),
    KZ_H(Controller_CanDefenceMove, Controller_HandleAction20),
    KZ_H(Controller_IsPhaseActiveNot2, Controller_SwallowAction25)};
const CONTROL_TRANSITION_DESC kMode4[] = {KZ_P(Controller_TestAlways, CONTROL_PROGRAM_BUTTON15_MOVE121),
                                          KZ_P(Controller_TestAlways, CONTROL_PROGRAM_STICK1_MOVE121),
                                          KZ_H(Controller_TestDisabled, Controller_HandleMove121Option)};
const CONTROL_TRANSITION_DESC kMode5[] = {KZ_P(Controller_TestAlways, CONTROL_PROGRAM_CLIPBOARD),
                                          KZ_P(Controller_TestAlways, CONTROL_PROGRAM_BUTTONS_MOVE123)};
const CONTROL_TRANSITION_DESC kPhase2[] = {KZ_H(Controller_TestAlways, Controller_HandleSkipInput)};
const CONTROL_TRANSITION_DESC kKind2[] = {KZ_H(Controller_TestAlways, Controller_CaptureHeldMoveActions)};
#undef KZ_H
#undef KZ_P

// Deduces the number of rows from the list, so transition_count cannot drift from the array when a
// row is added.
template <size_t N>
constexpr int32_t Count(const CONTROL_TRANSITION_DESC (&)[N]) {
  return static_cast<int32_t>(N);
}
#define KZ_S(test, update, exit, list) {test, update, exit, Count(list), list}
// Fourteen states with 94 transitions make one machine. Ten machines use all 140 pool states, so a
// further state here needs a larger CONTROL_STATE_POOL; nodes take 940 of the 1110. The selection
// states come before the play states, and several states can apply together, so their order also
// decides whose request is first. A null exit suits states whose updates leave no flag behind.
const CONTROL_MACHINE_STATE_DESC kStates[CONTROL_MACHINE_STATE_COUNT] = {
    KZ_S(&Controller_IsClipboardOwner, &Controller_UpdateClipboardMode, nullptr, kClipboardState),
    KZ_S(&Controller_IsSelection40Owner, &Controller_UpdateSelection40, &Controller_ExitSelection40, kSelection40),
    KZ_S(&Controller_IsSelection29Owner, &Controller_UpdateSelection29, &Controller_ExitSelection29, kSelection29),
    KZ_S(&Controller_IsSelection42Owner, &Controller_UpdateSelection42, nullptr, kSelection42),
    KZ_S(&Controller_IsSelection20Owner, &Controller_UpdateSelection20, &Controller_ExitSelection20, kSelection20),
    KZ_S(&Controller_IsDunkContestDunker, &Controller_ApplyHeldActions, &Controller_ClearHeldActions, kDunker),
    KZ_S(&Controller_IsSpecialTypeWithoutBall, &Controller_ApplyHeldActions, &Controller_ClearHeldActions,
         kSpecialOffBall),
    KZ_S(&Controller_IsPlayWithBall, &Controller_ApplyHeldActions, &Controller_ClearHeldActions, kWithBall),
    KZ_S(&Controller_IsPlayWithoutBall, &Controller_ApplyHeldActions, &Controller_ClearHeldActions, kWithoutBall),
    KZ_S(&Controller_IsDefence, &Controller_ApplyDefenceHeldActions, &Controller_ClearHeldActions, kDefence),
    KZ_S(&Controller_IsControlMode4, nullptr, nullptr, kMode4),
    KZ_S(&Controller_IsControlMode5, nullptr, nullptr, kMode5),
    KZ_S(&Controller_IsPhase2, nullptr, nullptr, kPhase2),
    KZ_S(&Controller_IsGameTypeKind2, &Controller_ApplyHeldActions, &Controller_ClearHeldActions, kKind2)};
#undef KZ_S

}  // namespace control_states_local

namespace CSL = control_states_local;

const CONTROL_MACHINE_STATE_DESC* Controller_GetStateTable() { return CSL::kStates; }
int32_t Controller_GetStateCount() { return CONTROL_MACHINE_STATE_COUNT; }
// An id outside the table gives null, so callers must be ready for that; P, used inside this table
// code, does no such check.
const CONTROL_PROGRAM* Controller_GetProgram(int32_t id) {
  return id >= 0 && id < CONTROL_PROGRAM_COUNT ? &CSL::kPrograms[id] : nullptr;
}

// ------------------------------------------------------------ the context

USER_ACTION_RECORD* Controller_RunningRecord() { return Controller_GetActionRecord(Controller_GetRunningRow()); }
GAME_ACTOR* Controller_RunningPlayer() {
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  return r ? r->actor : nullptr;
}
ACTOR_CONTROLLER* Controller_RunningController() {
  GAME_ACTOR* p = Controller_RunningPlayer();
  return p && CSL::W().controller ? CSL::W().controller(p) : nullptr;
}
// No player and no hook both read as side 0, which is also the side that uses clipboard entry 0.
int32_t Controller_RunningSide() {
  GAME_ACTOR* p = Controller_RunningPlayer();
  return p && CSL::W().side ? CSL::W().side(p) : 0;
}
// Points into the shared block rather than at a copy, so writes through it are seen by every
// user's machine.
CONTROL_SELECTION_ENTRY* Controller_GetSelectionEntry(int32_t index) {
  CONTROL_SELECTION_ENTRY* block = Controller_GetSelectionBlock();
  return index >= 0 && index < CONTROL_SELECTION_ENTRIES ? &block[index] : nullptr;
}
// The open flag has to be checked along with the owner, because closing an entry leaves the old
// owner's row in it.
int32_t Controller_OwnsOpenEntry(int32_t index) {
  const CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(index);
  return e && e->open && e->owner == Controller_GetRunningRow() ? 1 : 0;
}
// Needs play type 4 with option 2 and no network game; without the network hook the game counts as
// local.
int32_t Controller_IsDunkContestMode() {
  const bool network = CSL::W().is_network_game && CSL::W().is_network_game();
  return CSL::PlayType() == 4 && CSL::PlayTypeOption() == 2 && !network ? 1 : 0;
}
int32_t Controller_GetGameplayPhase() { return CSL::W().gameplay_phase ? CSL::W().gameplay_phase() : 0; }
// Changes just the bits given and keeps the rest of the word. Clearing 0x40 in 0x45 leaves 0x05.
void Controller_SetWord7Flag(uint32_t flag, int32_t on) {
  if (ACTOR_CONTROLLER* c = Controller_RunningController()) c->buttons = on ? (c->buttons | flag) : (c->buttons & ~flag);
}

// ------------------------------------------------------------ state tests

int32_t Controller_IsClipboardOwner() {
  if (CSL::Consumed()) return 0;
  return Controller_OwnsOpenEntry(CSL::Side() == 0 ? CSL::kEntryClipboardHome : 1);
}
// The selection is refused in phase 2 and outside modes 1, 2 and 6 even if the entry is still open
// and owned, so a change of mode ends the state without closing the entry by itself.
int32_t Controller_IsSelection40Owner() {
  return !CSL::Consumed() && CSL::PhaseNot2() && CSL::ModeIn({1, 2, 6}) && Controller_OwnsOpenEntry(CSL::kEntry40);
}
// There are two ways in. The first needs unconsumed input, mode 1, 2 or 6, and either an owned
// entry 29 or a pending follow-up. The second needs an available call and the user's call option,
// and looks at neither the mode nor the consumed flag. Before both, phase 2 refuses, an entry 40
// opened by any user refuses, and career mode demands a career slot unless entry 29 is already
// open.
int32_t Controller_IsSelection29Owner() {
  if (!CSL::PhaseNot2()) return 0;
  if (CSL::LeagueMode() == CSL::kCareerMode && !CSL::EntryOpen(CSL::kEntry29) && !CSL::CareerSlot()) return 0;
  if (CSL::EntryOpen(CSL::kEntry40)) return 0;
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  const bool follow_up = r && r->call_follow_up;
  if (!CSL::Consumed() && CSL::ModeIn({1, 2, 6}) && (Controller_OwnsOpenEntry(CSL::kEntry29) || follow_up)) return 1;
  GAME_ACTOR* p = CSL::Me();
  const bool call = p && CSL::W().call_available && CSL::W().call_available(p);
  return call && CSL::W().call_option && CSL::W().call_option(CSL::Row()) ? 1 : 0;
}
// Mode 3 is shared with the defence state, which steps aside while this user owns entry 42. In
// mode 1 the state for play without the ball makes no such check, so both can apply there.
int32_t Controller_IsSelection42Owner() {
  return !CSL::Consumed() && CSL::PhaseNot2() && CSL::ModeIn({3, 1}) && Controller_OwnsOpenEntry(CSL::kEntry42);
}
int32_t Controller_IsSelection20Owner() {
  return !CSL::Consumed() && CSL::PhaseNot2() && CSL::Mode() == 3 && Controller_OwnsOpenEntry(CSL::kEntry20);
}
// The dunker is checked for null before the comparison, so a missing dunker cannot match a missing
// player.
int32_t Controller_IsDunkContestDunker() {
  if (CSL::Consumed() || !Controller_IsDunkContestMode()) return 0;
  GAME_ACTOR* dunker = CSL::W().contest_dunker ? CSL::W().contest_dunker() : nullptr;
  return dunker && dunker == CSL::Me() && Controller_CanPlayWithBall() ? 1 : 0;
}
// Differs from Controller_IsPlayWithoutBall by the special game types and by having no phase
// check, so it can apply in phase 2 as well.
int32_t Controller_IsSpecialTypeWithoutBall() { return Controller_CanPlayWithoutBall() && CSL::DunkOrKind2() ? 1 : 0; }
int32_t Controller_IsPlayWithBall() {
  return Controller_CanPlayWithBall() && !CSL::DunkOrKind2() && CSL::PhaseNot2() ? 1 : 0;
}
int32_t Controller_IsPlayWithoutBall() {
  return Controller_CanPlayWithoutBall() && !CSL::DunkOrKind2() && CSL::PhaseNot2() ? 1 : 0;
}
// Entry 42 matters here only when this user owns it; a selection opened by somebody else does not
// suspend this user's defence.
int32_t Controller_IsDefence() {
  return !CSL::Consumed() && !CSL::DunkOrKind2() && CSL::Mode() == 3 && !Controller_OwnsOpenEntry(CSL::kEntry42) &&
                 CSL::PhaseNot2()
             ? 1
             : 0;
}
// Modes 4 and 5 do not look at the phase, so either can apply together with the phase 2 state.
int32_t Controller_IsControlMode4() { return !CSL::Consumed() && CSL::Mode() == 4 ? 1 : 0; }
int32_t Controller_IsControlMode5() { return !CSL::Consumed() && CSL::Mode() == 5 ? 1 : 0; }
int32_t Controller_IsPhase2() { return !CSL::Consumed() && CSL::Phase() == 2 ? 1 : 0; }
int32_t Controller_IsGameTypeKind2() { return !CSL::Consumed() && CSL::Kind() == 2 ? 1 : 0; }

// Shared by the ordinary and the contest states. An owned entry 40 or 29 or a pending follow-up
// hands the buttons to the selection states, and a side that is forced off the ball is refused
// here and taken up by Controller_CanPlayWithoutBall.
int32_t Controller_CanPlayWithBall() {
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  if (!r || r->call_follow_up || r->input_consumed || !CSL::ModeIn({2, 6})) return 0;
  if (Controller_OwnsOpenEntry(CSL::kEntry40) || Controller_OwnsOpenEntry(CSL::kEntry29)) return 0;
  return !CSL::DrillRole() && !CSL::ForcedOffBall() ? 1 : 0;
}
// A forced side passes whatever its mode is: a player in mode 2 then gets the controls for play
// without the ball. The consumed flag, a drill role and an engaged clipboard are tested first and
// still refuse.
int32_t Controller_CanPlayWithoutBall() {
  if (CSL::Consumed() || CSL::DrillRole() || CSL::ClipboardHolds()) return 0;
  return CSL::ForcedOffBall() || CSL::Mode() == 1 ? 1 : 0;
}

// ------------------------------------------------------- updates and exits

void Controller_UpdateClipboardMode(float) {
  const int32_t side = CSL::Side();
  if (CSL::W().clipboard_engaged && CSL::W().clipboard_engaged(side)) return;
  // The entry lasts as long as the clipboard reports itself engaged for the side. The first update
  // that finds it disengaged, or finds no hook, closes the entry and consumes the input. The
  // entry's own timer is not counted here.
  CSL::Close(side == 0 ? CSL::kEntryClipboardHome : 1);
}
// HoldRule runs first so that the flag matches the entry's state in this same frame. Bit 0x40 is
// set while the entry is open and no temporary switch is running; once the entry has closed, the
// bit goes and any running switch is ended.
void Controller_UpdateSelection40(float dt) {
  CSL::HoldRule(CSL::kEntry40, 40, dt);
  if (CSL::EntryOpen(CSL::kEntry40)) {
    Controller_SetWord7Flag(0x40u, CSL::SwitchRunning() ? 0 : 1);
  } else {
    Controller_SetWord7Flag(0x40u, 0);
    CSL::EndSwitch();
  }
  if (CSL::Down(1)) Controller_SetWord7Flag(0x4u, 1);
}
// Repeats the clean-up for the case where the entry was closed, or the mode changed, outside the
// update. The switch is ended only if one is still running, so doing this twice has no further
// effect.
void Controller_ExitSelection40() {
  Controller_SetWord7Flag(0x40u, 0);
  CSL::EndSwitch();
}
void Controller_UpdateSelection29(float dt) {
  CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(CSL::kEntry29);
  // The state can also apply through an available call without this user owning the entry, and
  // then another user's timer must not be counted down from here.
  if (!e || e->owner != CSL::Row()) return;
  // Setting the timer to zero closes a mode 0 entry once the button is up; a mode 1 entry does not
  // read the timer.
  if (CSL::LeagueMode() == CSL::kCareerMode && !CSL::CareerSlot()) e->timer = 0.0f;
  CSL::HoldRule(CSL::kEntry29, 29, dt);
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  // Three outcomes: an open entry keeps bit 0x2000 set; a closed one with no follow-up is cleaned
  // up completely; a closed one with a follow-up loses the bit but keeps call_follow_up, which the
  // follow-up transition still needs.
  if (e->open) Controller_SetWord7Flag(0x2000u, 1);
  else if (r && !r->call_follow_up) Controller_ExitSelection29();
  else Controller_SetWord7Flag(0x2000u, 0);
}
// Clears the entry directly instead of through Close, so leaving the selection does not consume
// the user's input.
void Controller_ExitSelection29() {
  if (USER_ACTION_RECORD* r = Controller_RunningRecord()) r->call_follow_up = 0;
  if (CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(CSL::kEntry29)) {
    e->open = 0;
    e->timer = 0.0f;
  }
  Controller_SetWord7Flag(0x2000u, 0);
}
// No controller bit goes with this selection, which is why its state needs no exit.
void Controller_UpdateSelection42(float dt) { CSL::HoldRule(CSL::kEntry42, 42, dt); }
// The hold rule goes first, so bit 0x80 is dropped in the same frame in which the entry closes.
void Controller_UpdateSelection20(float dt) {
  CSL::HoldRule(CSL::kEntry20, 20, dt);
  Controller_SetWord7Flag(0x80u, CSL::EntryOpen(CSL::kEntry20) ? 1 : 0);
}
void Controller_ExitSelection20() { Controller_SetWord7Flag(0x80u, 0); }
void Controller_ClearHeldActions() {
  if (USER_ACTION_RECORD* r = Controller_RunningRecord()) r->held_flags = 0;
}
void Controller_ApplyDefenceHeldActions(float dt) {
  // The mask keeps bits 1, 2 and 8 and must come before the flags are applied: 0x0f becomes 0x0b,
  // so bit 4 has no effect in the defence state.
  if (USER_ACTION_RECORD* r = Controller_RunningRecord()) r->held_flags &= 1u | 2u | 8u;
  Controller_ApplyHeldActions(dt);
}

// ---------------------------------------------------------- the selections

void Controller_OpenSelection40() { CSL::Open(CSL::kEntry40, 0.0f, 1); }
void Controller_OpenSelection42() { CSL::Open(CSL::kEntry42, 0.0f, 1); }
// The follow-up flag is dropped first because Controller_CanCallSlot refuses every slot while it
// is set. This happens even if the entry belongs to another user and Open then does nothing.
void Controller_OpenSelection29() {
  if (USER_ACTION_RECORD* r = Controller_RunningRecord()) r->call_follow_up = 0;
  CSL::Open(CSL::kEntry29, 0.0f, 1);
}
// The one selection opened with a time limit: 2.0 in mode 0, so it closes by itself when the time
// is up and action 20 is not held.
void Controller_OpenSelection20() { CSL::Open(CSL::kEntry20, 2.0f, 0); }
void Controller_CloseSelection40() { CSL::Close(CSL::kEntry40); }
void Controller_CloseSelection42() { CSL::Close(CSL::kEntry42); }
void Controller_CloseSelection29() { CSL::Close(CSL::kEntry29); }
void Controller_CloseSelection20() { CSL::Close(CSL::kEntry20); }

// The input is consumed even when Open refuses because another user has the entry. Until the flag
// is cleared, Controller_IsClipboardOwner also fails, so the clipboard state does not start on the
// very press that opened it.
void Controller_OpenClipboardByAction(int32_t) {
  CSL::Open(CSL::Side() == 0 ? CSL::kEntryClipboardHome : 1, 4.0f, 0);
  Controller_ConsumeInput();
}
// Takes the entry over whoever owns it, unlike Open, and keeps its spare field. A time of
// practically zero selects mode 1, which has no time limit, and anything longer selects mode 0: a
// time of 0 gives mode 1, a time of 3 gives mode 0.
void Controller_OpenClipboardMode(int32_t away, int32_t owner, float time) {
  CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(away ? 1 : 0);
  if (!e) return;
  *e = CONTROL_SELECTION_ENTRY{1, owner, time, 0.0f, e->spare, time <= 1.1920929e-7f ? 1 : 0};
}
void Controller_ConsumeInput() {
  if (USER_ACTION_RECORD* r = Controller_RunningRecord()) r->input_consumed = 1;
}
// Actions 34 to 38 map to moves 105 to 109, so 36 gives 105 + 36 - 34 = 107, and 39 gives 119.
// Action 43 is also accepted by the program but requests nothing, so it just closes the selection.
void Controller_RequestSelection42Move(int32_t last) {
  if (last >= 34 && last <= 38) Controller_RequestMove(105 + last - 34);
  else if (last == 39) Controller_RequestMove(119);
}
void Controller_RequestCallerMove(int32_t last) {
  if (last < 34 || last > 38 || !CSL::W().first_on_court || !CSL::W().is_calling) return;
  GAME_ACTOR* me = CSL::Me();
  for (GAME_ACTOR* p = CSL::W().first_on_court(); p; p = CSL::W().next_on_court(p)) {
    if (p == me || !CSL::W().is_calling(p)) continue;
    // The slot the profile gives the column is the call index plus one.
    const int32_t slot = Controller_GetColumnCallKind(CSL::Row(), last) + 1;
    const int32_t theirs = CSL::W().court_slot ? CSL::W().court_slot(p) : 0;
    // Slot 0 is excluded because it is also what a missing slot hook yields; a call kind of -1
    // gives slot 0 and must not match it.
    if (slot > 0 && slot == theirs) Controller_RequestMove(6);
    // Leaves at the first other player who is calling, whether or not the slot matched, so a
    // second caller is not considered.
    return;
  }
}
// The flag is cleared before the hook is called and guards the whole body, so one pending call is
// dropped once even when two programs ask for it.
void Controller_CancelPendingCall(int32_t) {
  USER_ACTION_RECORD* r = Controller_RunningRecord();
  if (!r || !r->pending_call) return;
  r->pending_call = 0;
  if (CSL::W().drop_pending_call) CSL::W().drop_pending_call(CSL::Me());
}

// ------------------------------------------------------- transition tests

int32_t Controller_TestAlways() { return 1; }
int32_t Controller_TestNever() { return 0; }
int32_t Controller_TestDisabled() { return 0; }
int32_t Controller_CanSlotTap() { return 0; }
int32_t Controller_CanState8Option() { return 0; }
int32_t Controller_CanStick5Option() { return 0; }

int32_t Controller_HasOpenTeammate() { return !CSL::RuleBit(2, 10) && CSL::OtherUnblocked() ? 1 : 0; }
// Starts from the presence of an unblocked teammate. A drill can then turn a yes into a no through
// flag 0x2000, and the career option in league mode 3 forces a yes even without such a teammate.
int32_t Controller_CanOffBallMove() {
  int32_t v = Controller_HasOpenTeammate();
  if (v && CSL::DrillOption()) v = CSL::DrillFlag(0x2000u) ? 0 : 1;
  const bool career = CSL::W().career_option && CSL::W().career_option();
  if (career && CSL::LeagueMode() == 3) v = 1;
  const int32_t shared = CSL::W().shared_arena_word ? CSL::W().shared_arena_word() : 0;
  // These vetoes come last so that they also override the career case above.
  if (shared != 0 || CSL::ClipboardHolds() || CSL::ForcedOffBall() || CSL::DrillRole() || CSL::Variant1() ||
      CSL::DunkOrKind2() || (CSL::PlayType() == 3 && CSL::PlayTypeOption() == 3))
    return 0;
  return v;
}
// Lists the game states that allow the move; every state from 20 upwards is accepted, while gaps
// such as 11 or 13 are refused.
int32_t Controller_CanDefenceMove() {
  const int32_t s = CSL::GameState();
  const bool state = s == 2 || s == 7 || s == 8 || s == 9 || s == 10 || s == 12 || s == 14 || s == 18 || s >= 20;
  return state && Controller_CanOffBallMove() ? 1 : 0;
}
int32_t Controller_CanDefenceMoveNotStunned() {
  GAME_ACTOR* p = CSL::Me();
  const bool interruptible = p && CSL::W().anim_interruptible && CSL::W().anim_interruptible(p);
  return interruptible && Controller_CanDefenceMove() ? 1 : 0;
}
// Lists the states that refuse, so an unknown state is allowed through to the general test. State
// 8 is among them because Controller_CanState8Move handles it.
int32_t Controller_CanInboundMove() {
  const int32_t s = CSL::GameState();
  if (s == 1 || s == 3 || s == 8 || s == 15 || s == 17) return 0;
  return Controller_CanOffBallMove();
}
int32_t Controller_CanState8Move() { return CSL::GameState() == 8 && Controller_CanOffBallMove() ? 1 : 0; }
int32_t Controller_CanAction16Move() {
  const int32_t b = CSL::BallState();
  return !CSL::DunkOrKind2() && b != 1 && b != 5 ? 1 : 0;
}
// In game state 8 the inbound stage must be 3, and a missing stage hook refuses. After that a dunk
// contest ignores the ball state, while other games refuse ball states 3 and 4.
int32_t Controller_CanAction12Move() {
  if (CSL::GameState() == 8 && !(CSL::W().inbound_stage && CSL::W().inbound_stage() == 3)) return 0;
  if (Controller_IsDunkContestMode()) return 1;
  const int32_t b = CSL::BallState();
  return b != 3 && b != 4 ? 1 : 0;
}
namespace control_states_local {
bool Action24Base() {
  if (DunkOrKind2()) return false;
  if (W().contest_window && W().contest_window()) return false;
  const bool block = W().gameplay_block_flag && W().gameplay_block_flag();
  const int32_t b = Controller_IsDunkContestMode() ? 8 : BallState();
  // The block flag by itself does not forbid the move; it does so just in ball states 3 and 4.
  return !block || (b != 3 && b != 4);
}
}  // namespace control_states_local
int32_t Controller_CanAction24Move() { return CSL::Action24Base() ? 1 : 0; }
int32_t Controller_CanAction24Release() { return CSL::Action24Base() && CSL::Category() == 0x0d ? 1 : 0; }
int32_t Controller_CanStick1Push() {
  const int32_t b = CSL::BallState();
  return !CSL::DunkOrKind2() && CSL::CameraFlag(0) == 0 && (b == 1 || b == 5) ? 1 : 0;
}
// The two hooks count in opposite ways: in_push_range must exist and say yes, while push_query
// refuses when it says yes and is passed over when missing. Bit 20 of the assist flags turns the
// push off altogether.
int32_t Controller_CanStick6Push() {
  const ACTOR_CONTROLLER* c = Controller_RunningController();
  if (c && (c->assist_flags & (1u << 20))) return 0;
  GAME_ACTOR* p = CSL::Me();
  if (!p || Controller_IsDunkContestMode() || !CSL::W().in_push_range || !CSL::W().in_push_range(p)) return 0;
  return CSL::W().push_query && CSL::W().push_query(p) ? 0 : 1;
}
int32_t Controller_CanOpenSelection42() {
  if (CSL::W().user_slot_locked && CSL::W().user_slot_locked(CSL::Row())) return 0;
  if (CSL::W().gameplay_block_word && CSL::W().gameplay_block_word() != 0) return 0;
  if (CSL::W().camera_tracked_without_ball && CSL::W().camera_tracked_without_ball()) return 0;
  // Any user's open entry blocks, not just this user's, because Open would refuse to take it over.
  return CSL::EntryOpen(CSL::kEntry42) ? 0 : 1;
}
// Returns 0 in one case: game state 10, the player's side on offence and the player without the
// ball. Everything else gives 1. The pending-call program waits for that 1, so the call is dropped
// as soon as play leaves this situation, for instance when the player receives the ball.
int32_t Controller_IsOffBallInPlay() {
  GAME_ACTOR* p = CSL::Me();
  const bool holds = p && CSL::W().holds_ball && CSL::W().holds_ball(p);
  const bool offence = CSL::W().side_on_offence && CSL::W().side_on_offence(CSL::Side());
  return CSL::GameState() == 10 && !holds && offence ? 0 : 1;
}
// An entry 29 opened by any user is enough, or a direct permission to call. A pending follow-up
// refuses both, so a second slot cannot be picked before the first call is finished.
int32_t Controller_CanCallSlot() {
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  GAME_ACTOR* p = CSL::Me();
  const bool call = p && CSL::W().can_call && CSL::W().can_call(p);
  return (CSL::EntryOpen(CSL::kEntry29) || call) && r && !r->call_follow_up ? 1 : 0;
}
int32_t Controller_HasCallFollowUp() {
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  return !CSL::EntryOpen(CSL::kEntry29) && r && r->call_follow_up ? 1 : 0;
}
int32_t Controller_IsSelection20Open() { return CSL::EntryOpen(CSL::kEntry20) ? 1 : 0; }
int32_t Controller_HasPendingCall() {
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  return r && r->pending_call ? 1 : 0;
}
int32_t Controller_IsMove114Allowed() {
  if (CSL::DunkOrKind2() || CSL::GameState() != 10) return 0;
  if ((CSL::W().rules_word && CSL::W().rules_word(4) == 1) || CSL::RuleBit(2, 10) || CSL::Variant1()) return 0;
  if (CSL::DrillOption() && !CSL::DrillFlag(0x100u)) return 0;
  const int32_t b = CSL::BallState();
  return b == 0 || b == 2 || b == 7 || b == 8 ? 1 : 0;
}
int32_t Controller_HasControllerFlag21() {
  const ACTOR_CONTROLLER* c = Controller_RunningController();
  return c && (c->buttons & (1u << 21)) ? 1 : 0;
}
int32_t Controller_IsGameState10() { return CSL::GameState() == 10 ? 1 : 0; }
// Phase 0, which is also the answer without a phase hook, counts as inactive.
int32_t Controller_IsPhaseActiveNot2() {
  const int32_t p = CSL::Phase();
  return p != 0 && p != 2 ? 1 : 0;
}
// Unlike most hooks here, a missing rule16_test refuses the moves instead of letting them through.
int32_t Controller_AllowsRule16Moves() {
  const int32_t t = CSL::PlayType();
  if (t == 4 || t == 5 || (t == 3 && CSL::PlayTypeOption() == 4)) return 0;
  return CSL::W().rule16_test && CSL::W().rule16_test() ? 1 : 0;
}
int32_t Controller_CanOpenSelection40() {
  const int32_t s = CSL::GameState();
  if (s == 1 || s == 3 || s == 15 || s == 17) return 0;
  const bool rule = CSL::RuleBit(2, 10);
  GAME_ACTOR* p = CSL::Me();
  // In state 8 the player need not hold the ball, but rule bit (2, 10) or a running inbound pass
  // refuses. In the other accepted states the player must have the ball.
  if (s == 8) {
    if (rule || (CSL::W().inbound_pass && CSL::W().inbound_pass())) return 0;
  } else if (!(p && CSL::W().holds_ball && CSL::W().holds_ball(p))) {
    return 0;
  }
  const bool drill = CSL::W().drill_running && CSL::W().drill_running();
  if (CSL::ClipboardHolds() || CSL::ForcedOffBall() || CSL::DrillRole() || CSL::Variant1() || CSL::DunkOrKind2() ||
      drill || CSL::CameraFlag(0) != 0)
    return 0;
  // The rule bit that refuses in state 8 has the opposite effect elsewhere: it allows the
  // selection without an unblocked teammate.
  return rule || CSL::OtherUnblocked() ? 1 : 0;
}
int32_t Controller_CanUseAction29() {
  if (!Controller_CanOpenSelection40()) return 0;
  // Outside phase 0 the test for selection 40 is enough; in phase 0 the user must also be allowed
  // to use the clipboard.
  if (CSL::Phase() != 0) return 1;
  return CSL::W().can_use_clipboard && CSL::W().can_use_clipboard(CSL::Row()) ? 1 : 0;
}
int32_t Controller_CanUseAction6() {
  const int32_t situation = CSL::SideSituation();
  if (situation == 1 || situation == 2) return 0;
  const ACTOR_CONTROLLER* c = Controller_RunningController();
  const bool locks = c && (c->move_locks & 2u);
  // Game state 8 does not require an unblocked teammate; bit 2 of the move locks refuses in every
  // state.
  const int32_t v = !locks && (CSL::GameState() == 8 || Controller_HasOpenTeammate()) ? 1 : 0;
  // This test has a side effect: it publishes its result to the screen flag each time it gets this
  // far. Controller_CanStick4Flick and, through it, Controller_CanStick5Move can trigger it too.
  // The early return for a side situation leaves the flag at its last value.
  if (CSL::W().set_screen_flag) CSL::W().set_screen_flag(v);
  return v;
}
int32_t Controller_CanStick4Flick() {
  if (!CSL::HasStick(4)) return 0;
  const USER_ACTION_RECORD* r = Controller_RunningRecord();
  // Scheme 3 may flick at any time. Other schemes need their own open entry 40 and the flick
  // option; the remaining conditions are those of action 6.
  if (r && r->scheme != 3 && !(Controller_OwnsOpenEntry(CSL::kEntry40) && CSL::Option(CONTROL_OPTION_FLICK))) return 0;
  return Controller_CanUseAction6();
}
int32_t Controller_IsAnotherPlayerCalling() {
  if (!CSL::W().first_on_court || !CSL::W().is_calling) return 0;
  for (GAME_ACTOR* p = CSL::W().first_on_court(); p; p = CSL::W().next_on_court(p))
    if (p != CSL::Me() && CSL::W().is_calling(p)) return 1;
  return 0;
}
int32_t Controller_CanStick3Flick() {
  // Animation bit 0x20 must be clear here and set in Controller_CanStick0Turn, so the two do not
  // pass together.
  return CSL::HasStick(3) && CSL::GameState() != 8 && !(CSL::AnimStateFlags() & 0x20u) ? 1 : 0;
}
// Settles the case where actions 3 and 5 are mapped to the same stick: action 0 then works as a
// modifier. Released, the stick means a gesture; held, the gesture is refused and
// Controller_CanStick5Move accepts the stick instead. With separate sticks both can pass.
int32_t Controller_CanStick3Gesture() {
  if (CSL::Variant1() || !CSL::HasStick(3)) return 0;
  const int32_t row = CSL::Row();
  const bool shared = Controller_GetStickIndex(row, 3) == Controller_GetStickIndex(row, 5);
  return shared && CSL::Down(0) ? 0 : 1;
}
int32_t Controller_CanStick5Move() {
  // While this user's selection 40 is open and the stick 4 flick is available, the flick takes
  // precedence and stick 5 is left alone.
  if (Controller_OwnsOpenEntry(CSL::kEntry40) && Controller_CanStick4Flick()) return 0;
  if (CSL::CameraFlag(1)) return 0;
  // Comes before the mapping check, so in this variant the move is allowed even with no stick
  // assigned to action 5.
  if (CSL::Variant1()) return 1;
  if (!CSL::HasStick(5)) return 0;
  const int32_t row = CSL::Row();
  return Controller_GetStickIndex(row, 5) != Controller_GetStickIndex(row, 3) || CSL::Down(0) ? 1 : 0;
}
int32_t Controller_CanStick5MoveWithBall() {
  const int32_t situation = CSL::SideSituation();
  return !CSL::FacingUp() && Controller_CanStick5Move() && situation != 2 && situation != 1 ? 1 : 0;
}
int32_t Controller_CanStick5Dribble() { return CSL::FacingUp() && Controller_CanStick5Move() ? 1 : 0; }
int32_t Controller_CanStick0Turn() {
  return (CSL::AnimStateFlags() & 0x20u) && (CSL::PlayerStateFlags() & 0x10u) ? 1 : 0;
}
int32_t Controller_CanStick0Angle() { return CSL::FacingUp() ? 1 : 0; }
int32_t Controller_CanAction1DoubleTap() { return CSL::FacingUp() ? 0 : 1; }
int32_t Controller_HasAction7Button() { return CSL::HasButton(7) ? 1 : 0; }
int32_t Controller_HasAction9Button() { return CSL::HasButton(9) ? 1 : 0; }
int32_t Controller_InCategory12() { return CSL::Category() == 0x12 ? 1 : 0; }
int32_t Controller_InCategory4B() { return CSL::Category() == 0x4b ? 1 : 0; }
int32_t Controller_CanAction8Move() { return Controller_IsShotWindowOpen(); }
int32_t Controller_CanAction16() {
  if (CSL::ForcedOffBall() || !Controller_HasOpenTeammate() || CSL::GameState() != 10) return 0;
  // In a drill, flag 0x100 must be set for the action to be available; outside drills the flag is
  // not looked at.
  if (CSL::DrillOption() && !CSL::DrillFlag(0x100u)) return 0;
  if (CSL::Consumed() || (CSL::W().gameplay_block_word && CSL::W().gameplay_block_word() != 0)) return 0;
  return CSL::LeagueMode() != 3 ? 1 : 0;
}
int32_t Controller_IsSlotPlayerPostReady(int32_t slot_index) {
  if (!CSL::Option(CONTROL_OPTION_POST) || !CSL::W().slot_player) return 0;
  // The argument counts from 0 and the hook counts slots from 1, so index 0 asks for the player in
  // slot 1. A missing player fails the next test.
  GAME_ACTOR* p = CSL::W().slot_player(CSL::Side(), slot_index + 1);
  if (!p || !CSL::W().anim_category || CSL::W().anim_category(p) != 0x4b) return 0;
  return Controller_GetStickMagnitude(CSL::Row(), 0) > 0.6f ? 1 : 0;
}
// The window can close only while its tuning time exceeds the time since
// the ball last changed state; the time is 0, so it never does.
int32_t Controller_IsShotWindowOpen() {
  const float age = CSL::W().ball_state_age ? CSL::W().ball_state_age() : 0.0f;
  return Controller_GetTuning().shot_window_time > age ? 0 : 1;
}
int32_t Controller_IsAction25Held() {
  // A tuned hold of 0 means that the press itself counts, which passes on the press and not
  // throughout the hold. With a hold of 0.25 the test passes from the moment the button has been
  // down that long until it is released.
  const float hold = Controller_GetTuning().action25_hold;
  if (hold == 0.0f) return Controller_IsActionPressed(CSL::Row(), 25);
  return Controller_GetActionTimeHeld(CSL::Row(), 25) >= hold ? 1 : 0;
}
int32_t Controller_IsBallState3Or4() {
  const int32_t b = CSL::BallState();
  return !CSL::DunkOrKind2() && (b == 3 || b == 4) ? 1 : 0;
}
