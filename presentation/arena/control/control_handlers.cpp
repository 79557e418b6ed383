/*
 * Turns a player's buttons and sticks into numbered move requests through small step machines. A
 * handler call builds a CALL over the machine's current frame, tests which step it is in and
 * whether this is the enter or an update call, and writes advance, jump, cancel or done back. What
 * must outlast a call sits in node float 0 (the stopwatch), the node word, the saved stick
 * rotations and the user's action record, since handler locals are rebuilt on each call.
 * Surroundings are read through the world services table, where a missing entry falls back to a
 * neutral answer.
 */
#include "presentation/arena/control/control_handlers.h"

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "presentation/arena/control/control_machine.h"
#include "presentation/arena/control/control_states.h"
#include "presentation/arena/control/control_world.h"
#include "presentation/arena/control/move_selection.h"

namespace control_handlers_local {

// Filled by position, so the values must stay in the field order of CONTROL_TUNING. Angles are in
// units of 65536 to a full turn: 16384 is 90 degrees and 8192 is 45.
constexpr CONTROL_TUNING kTuning = {0.3f, 0.9f, 0.7f, 16384, 8192, 0.15f, 0.15f, 1463.04f, 4.0f, 0.0f, 0.0f};

// Rows are first angle, last angle, move. Each table runs from 0 to 65536 without a gap, and its
// first and last rows carry the same move because that sector straddles angle zero. Neighbours
// share their boundary value; the lookup takes the earlier row, so 5461 in the first table gives
// 63, not 61.
constexpr CONTROL_SECTOR_ROW kSectors[CONTROL_SECTOR_TABLES][CONTROL_SECTOR_ROWS] = {
    {{0, 5461, 63}, {5461, 25486, 61}, {25486, 38229, 64}, {38229, 60075, 62}, {60075, 65536, 63}},
    {{0, 5461, 68}, {5461, 25486, 66}, {25486, 38229, 69}, {38229, 60075, 67}, {60075, 65536, 68}},
    {{0, 8192, 59}, {8192, 23666, 57}, {23666, 41870, 60}, {41870, 63716, 58}, {63716, 65536, 59}},
    {{0, 5461, 63}, {5461, 23666, 61}, {23666, 41870, 64}, {41870, 60075, 62}, {60075, 65536, 63}},
    {{0, 5461, 59}, {5461, 23666, 57}, {23666, 41870, 60}, {41870, 60075, 58}, {60075, 65536, 59}}};
constexpr int32_t kSectorMoves[4] = {130, 131, 132, 133};
// Pairs of octants form quarters centred on 0, 90, 180 and 270 degrees: octants 7 and 0 give
// sector 2, 1 and 2 give 1, 3 and 4 give 0, 5 and 6 give 3. The result indexes kSectorMoves.
constexpr int32_t kOctantSector[8] = {2, 1, 1, 0, 0, 3, 3, 2};
// Decimal and hex entries are mixed: 0x22 is 34, a different category from the decimal 22 beside
// it. The -1 that Category() returns without a player is not in the list, so it does not block.
constexpr int32_t kBlockedCategories[] = {10, 22, 23, 38, 39, 48, 0x22, 0x24, 0x31, 0x32};
// Indexes into kSectors, used by the stick-0 angle handler; reordering the tables means
// renumbering these.
constexpr int32_t kTableA = 0, kTableB = 1, kTableC = 2, kTableD = 3, kTableE = 4;
constexpr int32_t kEntry40 = 2;

// One column per machine row, -1 until one is stored. Columns count from 0, so an entry left to
// default to 0 would read as a real column; the initialisers have to cover CONTROL_MACHINES.
int32_t slot_words[CONTROL_MACHINES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

const CONTROL_WORLD_SERVICES& W() { return Controller_World(); }
int32_t Row() { return Controller_GetRunningRow(); }
// Can be null, so the helpers below test it before passing it to a service.
GAME_ACTOR* Me() { return Controller_RunningPlayer(); }
USER_ACTION_RECORD* Rec() { return Controller_RunningRecord(); }

bool Pressed(int32_t a) { return Controller_IsActionPressed(Row(), a) != 0; }
bool Down(int32_t a) { return Controller_IsActionHeld(Row(), a) != 0; }
bool Released(int32_t a) { return Controller_IsActionReleased(Row(), a) != 0; }
float S(int32_t a) { return Controller_GetStickMagnitude(Row(), a); }
int32_t Heading(int32_t a) { return Controller_GetStickWorldAngle(Row(), a); }
float Entry(int32_t e) { return Controller_GetUserStickMagnitude(Row(), e); }
// Wraps an angle difference to -32768..32767, which is the shorter signed turn. For example 1000 -
// 65000 = -64000 becomes 1536, not almost a full turn backwards.
int32_t S16(int32_t angle) { return static_cast<int16_t>(static_cast<uint16_t>(angle)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
bool Variant1() { return W().is_play_type4_variant1 && W().is_play_type4_variant1(); }
// -1 stands for no player or no service and matches none of the categories tested in the handlers.
int32_t Category() { return W().anim_category && Me() ? W().anim_category(Me()) : -1; }
uint32_t AnimStateFlags() { return W().anim_state_flags && Me() ? W().anim_state_flags(Me()) : 0u; }
uint32_t AnimFlagWord() { return W().anim_flag_word && Me() ? W().anim_flag_word(Me()) : 0u; }
// Tests bit 4 of the player's state flags. In the stick-3 gesture it switches the requested moves
// to the 82..85 group.
bool V() { return W().player_state_flags && Me() && (W().player_state_flags(Me()) & 0x10u); }
// Falls back to 0, in which case headings measured against it are plain world angles.
int32_t OwnBasket() { return W().angle_to_own_basket && Me() ? W().angle_to_own_basket(Me()) : 0; }
// Reads the stopwatch that CALL::Stopwatch sets. A stopwatch set to 0 already counts as run out at
// the next test.
bool RanOut() { return Controller_GetNodeFloat(0) <= 0.0f; }
bool Kind2OrDunk() {
  return Controller_IsDunkContestMode() || (W().game_type_kind && W().game_type_kind() == 2);
}

// One call of a handler: its step, whether it is the enter call, and its
// results. An enter call sets the no-timeout value unless told otherwise.
struct CALL {
  // Held by reference, so the outcome methods below write straight into the machine's frame.
  CONTROL_HANDLER_FRAME& f = *Controller_GetHandlerFrame();
  bool enter = f.enter != 0;
  // A copy taken at construction: after Advance or Jump, the later step tests in the same call
  // still see the old step, so one call cannot fall through several steps.
  int32_t step = f.step;
  CALL() {
    // Runs before the handler's body, so a Stopwatch set in the same enter call stands. Building a
    // second CALL later in that call would clear it again.
    if (enter) Controller_ClearNodeTimeout();
  }
  // Enter and Update exclude each other, which lets a handler set up a step in one block and poll
  // it in the next without both running in one call.
  bool Enter(int32_t k) const { return enter && step == k; }
  bool Update(int32_t k) const { return !enter && step == k; }
  void Advance() { f.advance = 1; }
  void Jump(int32_t k) { f.jump = k; }
  void Cancel() { f.cancel = 1; }
  // Written from enter calls throughout the handlers; one that finishes on an update writes cancel
  // instead.
  void Done() { f.done = 1; }
  void Stopwatch(float s) { Controller_SetNodeFloat(0, s); }
};

// Moves 17 and 20..41 of the stick-5 handlers close an open action-40
// selection.
void CloseOnShotMove() {
  // Looks at the record's requested move rather than at what the calling handler just did, so the
  // stick-5 handlers run it last, after their own requests. Moves 18 and 19, which they also
  // request, lie outside the test and leave the selection open.
  USER_ACTION_RECORD* r = Rec();
  if (!r || !(r->requested_move == 17 || (r->requested_move >= 20 && r->requested_move <= 41))) return;
  if (!Controller_OwnsOpenEntry(kEntry40)) return;
  CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(kEntry40);
  e->open = 0;
  e->timer = 0.0f;
  r->input_consumed = 1;
}

bool Blocked(int32_t category) {
  for (int32_t c : kBlockedCategories)
    if (c == category) return true;
  return false;
}

// Tells a hold or single tap from two taps. Held for 0.097 s requests the single move at once; a
// release before that opens a 0.134 s window, where a second press requests the other move and
// silence requests the single one. With action 7 a lone tap gives 73 and two quick taps give 79.
void Taps(int32_t action, int32_t single, int32_t twice) {
  CALL c;
  if (c.Update(0) && Pressed(action)) c.Advance();
  if (c.Enter(1)) c.Stopwatch(0.097f);
  if (c.Update(1)) {
    if (RanOut() && Down(action)) {
      Controller_RequestMove(single);
      c.Cancel();
    } else if (Released(action)) {
      c.Advance();
    }
  }
  if (c.Enter(2)) c.Stopwatch(0.134f);
  if (c.Update(2)) {
    // Tested before the stopwatch, so a second press seen in the very call the window closes still
    // counts as two taps.
    if (Pressed(action)) {
      c.Advance();
    } else if (RanOut()) {
      Controller_RequestMove(single);
      c.Cancel();
    }
  }
  if (c.Enter(3)) {
    Controller_RequestMove(twice);
    c.Done();
  }
}

// The action must first be seen up, then go down and be released within 0.2 s; the move is
// requested on that release. A longer hold cancels with no request.
void DoubleTap(int32_t action, int32_t move) {
  CALL c;
  if (c.Update(0) && !Down(action)) c.Advance();
  if (c.Update(1) && Down(action)) c.Advance();
  if (c.Enter(2)) {
    c.Stopwatch(0.2f);
    // Cleared on entry so that a guard left from before does not count; just a guard raised during
    // this 0.2 s window cancels the tap.
    if (USER_ACTION_RECORD* r = Rec()) r->double_tap_guard = 0;
  }
  if (c.Update(2)) {
    const USER_ACTION_RECORD* r = Rec();
    // Comes before the release test: a guard raised in the same call as the release wins.
    if (r && r->double_tap_guard) c.Cancel();
    else if (Released(action)) c.Advance();
    else if (RanOut()) c.Cancel();
  }
  if (c.Enter(3)) {
    // Keeps the handler in its last step for 0.75 s after the request, during which further taps
    // are not looked at.
    c.Stopwatch(0.75f);
    Controller_RequestMove(move);
  }
  if (c.Update(3) && RanOut()) c.Cancel();
}

}  // namespace control_handlers_local

// Columns 34 to 38 are slots 1 to 5. A release within 0.3 s requests move 50 for the slot and arms
// the call follow-up; a longer hold requests 102 and then waits for a call. Pressing 29 instead
// closes the selection with no move.
void Controller_HandleSelection29Slot(int32_t column) {
  using namespace control_handlers_local;
  CALL c;
  const int32_t slot = column - 33;
  if (c.Update(0)) {
    if (Pressed(column)) {
      c.Advance();
    } else if (Pressed(29)) {
      Controller_CloseSelection29();
      // Skips the call steps and goes to the clean-up in step 3, which lowers the follow-up flag.
      c.Jump(3);
    }
  }
  if (c.Enter(1)) c.Stopwatch(0.3f);
  if (c.Update(1)) {
    if (Down(column) && RanOut()) {
      Controller_RequestMoveForSlot(102, slot);
      Controller_CloseSelection29();
      c.Advance();
    } else if (!Down(column)) {
      Controller_RequestMoveForSlot(50, slot);
      Controller_CloseSelection29();
      // Lets Controller_HandleCallFollowUp's side of the exchange be told from an idle state; that
      // handler lowers the flag again when it finishes, as does step 3 here.
      if (USER_ACTION_RECORD* r = Rec()) r->call_follow_up = 1;
      c.Cancel();
    }
  }
  // The call has ten seconds to become available, counted from the long hold's request.
  if (c.Enter(2)) c.Stopwatch(10.0f);
  if (c.Update(2)) {
    // While the column is held the question is not asked at all, because Controller_GetCallMove
    // also notes the call target when it finds one.
    const int32_t call = Down(column) ? 0 : Controller_GetCallMove();
    if (call) {
      if (W().Player_RequestCall) W().Player_RequestCall(Me(), call);
      if (W().Player_ClearCall) W().Player_ClearCall(Me());
      c.Advance();
    } else if (RanOut()) {
      // Reached with no call made; the player's call is cleared here as well as after a request,
      // so neither way out leaves it standing.
      if (W().Player_ClearCall) W().Player_ClearCall(Me());
      c.Advance();
    }
  }
  if (c.Update(3)) {
    if (USER_ACTION_RECORD* r = Rec()) r->call_follow_up = 0;
    c.Cancel();
  }
}

void Controller_HandleSelection20Slot(int32_t column) {
  using namespace control_handlers_local;
  CALL c;
  // A press of 20 in the same call takes precedence and the slot press is ignored.
  if (c.Update(0) && !Pressed(20) && Pressed(column)) {
    Controller_RequestMoveForSlot(127, column - 33);
    c.Advance();
  }
  // The selection is closed on the update after the request, not together with it.
  if (c.Update(1)) {
    Controller_CloseSelection20();
    c.Cancel();
  }
}

namespace control_handlers_local {

// Stance flags L and R of the player's animation flag word.
void Stance(bool* L, bool* R) {
  // With bit 2 set the stance service decides and the two results are opposites, R being true when
  // the service is missing. Otherwise bits 0 and 1 are read separately, so both can be false, and
  // callers have to cope with neither side.
  const uint32_t f = AnimFlagWord();
  if (f & 4u) {
    *L = W().MultiAnim_GetStance && Me() && W().MultiAnim_GetStance(Me());
    *R = !*L;
  } else {
    *L = (f & 1u) != 0;
    *R = (f & 2u) != 0;
  }
}

// The raw stick-3 heading in quarter turns, rounded half away from zero,
// as the non-negative residue modulo 4.
int32_t Quadrant() {
  const float degrees = static_cast<float>(S16(Controller_GetStickAngle(Row(), 3))) * (360.0f / 65536.0f);
  const float q = degrees / 90.0f;
  // The cast truncates towards zero, hence the half added with the sign of q. A raw angle of 49152
  // is -90 degrees, q = -1, r = -1 and the residue 3; both ends of the range near 180 degrees give
  // 2.
  const int32_t r = static_cast<int32_t>(q < 0.0f ? q - 0.5f : q + 0.5f);
  return ((r % 4) + 4) % 4;
}
float RotationDegrees(int32_t action) {
  return static_cast<float>(Controller_GetRotationSinceSaved(action)) * (360.0f / 65536.0f);
}

}  // namespace control_handlers_local

namespace CHL = control_handlers_local;

// Both row ends are inclusive and the first match wins; table 1 with angle 30000 gives 69. An
// angle in 0..65535 always finds a row, so 0 comes back just for a bad table or an angle outside
// the range.
int32_t Controller_LookUpSector(int32_t table, int32_t angle) {
  if (table < 0 || table >= CONTROL_SECTOR_TABLES) return 0;
  for (const CONTROL_SECTOR_ROW& r : CHL::kSectors[table])
    if (angle >= r.first && angle <= r.last) return r.move;
  return 0;
}
int32_t Controller_GetSectorMove(int32_t index) { return index >= 0 && index < 4 ? CHL::kSectorMoves[index] : 0; }
const CONTROL_TUNING& Controller_GetTuning() { return CHL::kTuning; }

// ------------------------------------------------------ request helpers

void Controller_RequestMoveForSlot(int32_t move, int32_t slot) { Controller_RequestMoveWithArg(move, slot); }
// Requests the move and sets the selection entry's mode to 2; open and timer are not touched here,
// unlike in CloseOnShotMove. A missing entry does not stop the request.
void Controller_RequestMoveAndClose(int32_t move) {
  Controller_RequestMove(move);
  if (CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(CHL::kEntry40)) e->mode = 2;
  Controller_ConsumeInput();
}
void Controller_RequestSlotMoveAndClose(int32_t move, int32_t slot) {
  Controller_RequestMoveForSlot(move, slot);
  if (CONTROL_SELECTION_ENTRY* e = Controller_GetSelectionEntry(CHL::kEntry40)) e->mode = 2;
  Controller_ConsumeInput();
}
// Column 39 becomes move 12, 41 closes the selection without a move, and 34 to 38 pass to slots 1
// to 5; other columns are ignored.
void Controller_RequestSlotPass(int32_t column, int32_t lob) {
  if (column == 39) {
    Controller_RequestMoveAndClose(12);
    return;
  }
  if (column == 41) {
    Controller_CloseSelection40();
    return;
  }
  if (column < 34 || column > 38) return;
  const int32_t slot = column - 33;
  // Rules word 4 is the highest slot that may be passed to. Without the service it is 0 and each
  // of the five slots is refused.
  const int32_t team = CHL::W().rules_word ? CHL::W().rules_word(4) : 0;
  if (slot > team) return;
  GAME_ACTOR* p = CHL::W().slot_player ? CHL::W().slot_player(Controller_RunningSide(), slot) : nullptr;
  // A pass to the player who already holds the ball is dropped. If the slot's player cannot be
  // looked up, the request still goes through.
  if (p && CHL::W().holds_ball && CHL::W().holds_ball(p)) return;
  // The lob beats post-ready, which beats the idle stick; 11 is left when none applies. Column 36
  // means slot 3, while the post-ready test counts from 0 and gets 2.
  int32_t move = 11;
  if (lob) move = 13;
  else if (Controller_IsSlotPlayerPostReady(slot - 1)) move = 14;
  else if (CHL::S(0) < CHL::kTuning.stick_idle) move = 10;
  Controller_RequestSlotMoveAndClose(move, slot);
}
// Outside game state 10 the request is move 0. Inside it, action 1 held selects 99 and otherwise
// 114, except that an active drill with flag 0x8000 turns 99 into 114.
void Controller_RequestMove99Or114() {
  if (!(CHL::W().game_state && CHL::W().game_state() == 10)) {
    Controller_RequestMove(0);
    return;
  }
  int32_t move = CHL::Down(1) ? 99 : 114;
  const bool drill = CHL::W().drill_option && CHL::W().drill_option() && CHL::W().drill_flag &&
                     CHL::W().drill_flag(0x8000u);
  if (drill && move == 99) move = 114;
  Controller_RequestMove(move);
}
// Answers 0 while no call is possible, 102 for a call without a target and 104 with one. The
// waiting handlers poll it until it is nonzero; since the 104 path also notes the target, it is
// not a pure query.
int32_t Controller_GetCallMove() {
  GAME_ACTOR* me = CHL::Me();
  if (!me || !CHL::W().call_available || !CHL::W().call_available(me)) return 0;
  if (!CHL::W().call_has_target || !CHL::W().call_has_target(me)) return 102;
  if (CHL::W().note_call_target) CHL::W().note_call_target(me);
  return 104;
}

// ------------------------------------------------ the input layer's handlers

void Controller_CaptureHeldActions() {
  // Does its work on the enter call alone and overwrites held_flags whole, so bits that other
  // handlers added are replaced.
  CHL::CALL c;
  if (!c.enter) return;
  if (USER_ACTION_RECORD* r = CHL::Rec()) r->held_flags = Controller_GetHeldActionBits(CHL::Row(), 0);
  c.Done();
}
void Controller_CaptureHeldMoveActions() {
  CHL::CALL c;
  if (!c.enter) return;
  if (USER_ACTION_RECORD* r = CHL::Rec()) r->held_flags = Controller_GetHeldActionBits(CHL::Row(), 1);
  c.Done();
}
void Controller_PassTriggerHandler() {
  CHL::CALL c;
  if (!c.enter) return;
  Controller_PassTriggerValue();
  c.Done();
}
void Controller_SwallowAction25() {
  CHL::CALL c;
  if (c.Update(0) && CHL::Pressed(25)) c.Cancel();
}

// ---------------------------------------------------------------- handlers

void Controller_HandleSelection40Slot() {
  // A quick press passes to the slot. Holding the column for 0.25 s, when the rules allow it,
  // starts a temporary switch to that team-mate, and letting go then ends the switch and asks for
  // a lob.
  CHL::CALL c;
  // Read before step 0 stores a new column, so it becomes meaningful from the next call, which is
  // where steps 1 and 2 use it.
  const int32_t column = Controller_GetNodeWord();
  if (c.Update(0)) {
    if (CHL::Pressed(39)) {
      Controller_RequestMoveAndClose(12);
      c.Cancel();
    } else if (CHL::Pressed(41)) {
      Controller_CloseSelection40();
      c.Cancel();
    } else {
      // If several slot columns are pressed in one call, the lowest is taken.
      for (int32_t col = 34; col <= 38; ++col) {
        if (!CHL::Pressed(col)) continue;
        Controller_SetNodeWord(col);
        c.Advance();
        break;
      }
    }
  }
  if (c.Enter(1)) c.Stopwatch(0.25f);
  if (c.Update(1)) {
    GAME_ACTOR* mate = CHL::W().slot_player ? CHL::W().slot_player(Controller_RunningSide(), column - 33) : nullptr;
    const bool offence = CHL::W().side_on_offence && CHL::W().side_on_offence(Controller_RunningSide());
    // Worked out afresh on each call: if the side loses the ball or the switch stops being allowed
    // while the column is held, the branch below passes at once instead of waiting out the 0.25 s.
    const bool can = mate && offence && CHL::W().Rules_CanTemporarySwitch &&
                     CHL::W().Rules_CanTemporarySwitch(CHL::Row(), mate);
    if (can && CHL::Down(column)) {
      if (CHL::RanOut()) {
        if (CHL::W().Rules_StartTemporarySwitch) CHL::W().Rules_StartTemporarySwitch(CHL::Me(), mate);
        c.Advance();
      }
    } else {
      Controller_RequestSlotPass(column, 0);
      c.Cancel();
    }
  }
  if (c.Update(2)) {
    const bool running = CHL::W().Rules_IsTemporarySwitchRunning && CHL::W().Rules_IsTemporarySwitchRunning();
    auto end = [] {
      if (CHL::W().Rules_EndTemporarySwitch) CHL::W().Rules_EndTemporarySwitch();
    };
    // The switch was ended elsewhere, so there is nothing to end and no pass to make.
    if (!running) {
      c.Cancel();
    } else if (CHL::Pressed(41)) {
      Controller_CloseSelection40();
      end();
      c.Cancel();
    } else if (!CHL::Down(column)) {
      end();
      Controller_RequestSlotPass(column, 1);
      c.Cancel();
    }
  }
}

void Controller_HandleStick4Flick() {
  CHL::CALL c;
  // The stick must drop below the hold level before a push counts, so a stick already pushed when
  // the handler starts does not fire.
  if (c.Update(0) && CHL::S(4) < CHL::kTuning.dribble_hold) c.Advance();
  if (c.Update(1) && CHL::S(4) >= CHL::kTuning.dribble_push) c.Advance();
  if (c.Enter(2)) {
    // The user's option is asked after the gesture is complete; with it off the flick still
    // finishes the handler but requests nothing.
    if (CHL::W().user_option && CHL::W().user_option(CHL::Row(), CONTROL_OPTION_FLICK)) Controller_RequestMoveAndClose(15);
    c.Done();
  }
}

void Controller_HandleStick5Move() {
  // Returns before CALL is built, so a late catch freezes the step and its outcome; an enter call
  // in that state does not clear the timeout either.
  if (Controller_IsLateCatch(CHL::Me())) return;
  CHL::CALL c;
  const float s = CHL::S(5);
  if (c.Enter(0)) c.Stopwatch(0.5f);
  // The wait for a resting stick is cut short by a blocked category or after 0.5 s, so a stick
  // held over from before can still start a move.
  if (c.Update(0) && (CHL::Blocked(CHL::Category()) || CHL::RanOut() || s < CHL::kTuning.stick_idle)) c.Advance();
  if (c.Update(1) && s > 0.8f) c.Advance();
  if (c.Enter(2)) {
    // Category 0x24 gets no delay, so hold or flick is decided on the first update.
    c.Stopwatch(CHL::Category() == 0x24 ? 0.0f : 0.15f);
    Controller_SaveActionRotation(5);
  }
  if (c.Update(2)) {
    // Still out when time runs out is a hold (step 3), dropping to 0.8 or below is a flick (step
    // 4), and variant 1 treats a pushed stick as a hold without waiting.
    if (s > 0.8f && CHL::RanOut()) c.Jump(3);
    else if (s <= 0.8f) c.Jump(4);
    else if (CHL::Variant1()) c.Jump(3);
  }
  if (c.Update(3)) {
    uint32_t extra = 1u << 21;
    // 10923 units are 60 degrees: bit 23 reports that the stick turned at least that far since it
    // was pushed. Bit 21 marks the hold and bit 22, in step 4, the flick.
    if (CHL::Abs(Controller_GetRotationSinceSaved(5)) >= 10923) extra |= 1u << 23;
    const int32_t move = Controller_ChooseMove(Controller_GetSituationBits(CHL::Row(), CHL::Me(), 1, extra, nullptr));
    Controller_RequestMove(move ? move : 20);
    c.Jump(5);
  }
  if (c.Update(4)) {
    const int32_t move =
        Controller_ChooseMove(Controller_GetSituationBits(CHL::Row(), CHL::Me(), 1, 1u << 22, nullptr));
    if (move) {
      Controller_RequestMove(move);
      c.Jump(6);
    } else {
      Controller_RequestMove(19);
      c.Cancel();
    }
  }
  if (c.Enter(5)) c.Stopwatch(2.0f);
  // After a hold, letting the stick go within two seconds requests 18; past that the handler ends
  // without it.
  if (c.Update(5)) {
    if (s < 0.8f) {
      Controller_RequestMove(18);
      c.Cancel();
    } else if (CHL::RanOut()) {
      c.Cancel();
    }
  }
  if (c.Update(6)) {
    if (s < 0.8f) Controller_RequestMove(18);
    c.Cancel();
  }
  CHL::CloseOnShotMove();
}

void Controller_HandleStick5Dribble() {
  CHL::CALL c;
  const CONTROL_TUNING& t = CHL::kTuning;
  const float s = CHL::S(5);
  // Signed angle of the stick from the own basket's direction. The sign picks between the paired
  // moves below, such as 42 and 43.
  const int32_t d = CHL::S16(CHL::Heading(5) - CHL::OwnBasket());
  const int32_t word = Controller_GetNodeWord();
  // True when the angle lies between 45 and 135 degrees to either side.
  auto across = [&](int32_t a) { return CHL::Abs(CHL::Abs(a) - t.quarter_turn) < t.eighth_turn; };
  // The stick is pushed sideways now and was pushed to the other side when the word was stored.
  // With word 16384 and d -16384 the wrapped difference has size 32768, more than a quarter turn.
  const bool turned = s > t.dribble_push && across(d) && across(word) && CHL::Abs(CHL::S16(d - word)) > t.quarter_turn;
  if (c.Update(0) && s < t.stick_idle) c.Advance();
  if (c.Update(1) && s > t.dribble_push) c.Advance();
  if (c.Enter(2)) {
    Controller_SetNodeWord(d);
    c.Stopwatch(t.flick_first);
  }
  if (c.Update(2)) {
    if (!CHL::RanOut()) {
      if (!(s >= t.dribble_hold && CHL::S16(d - word) <= t.quarter_turn)) c.Advance();
    } else if (!CHL::Down(0)) {
      // With the stick already slack its heading no longer tells the direction, so the one
      // remembered at the push decides.
      Controller_RequestMove((s < t.dribble_hold ? word : d) > 0 ? 42 : 43);
      c.Cancel();
    } else {
      if (CHL::Abs(d) <= t.quarter_turn) Controller_RequestMove(d > 0 ? 55 : 56);
      else if ((CHL::AnimStateFlags() & 0x20u) || !(CHL::AnimStateFlags() & 0x40u)) Controller_RequestMove(44);
      else Controller_RequestMove(d > 0 ? 42 : 43);
      c.Jump(6);
    }
  }
  if (c.Enter(3)) c.Stopwatch(t.flick_second);
  if (c.Update(3)) {
    if (CHL::RanOut()) {
      if (CHL::AnimStateFlags() & 0x20u) Controller_RequestMoveWithArg(word > 0 ? 42 : 43, s < t.stick_idle ? 19 : 0);
      else Controller_RequestMoveWithArg(word > 0 ? 71 : 72, 0);
      c.Cancel();
    } else if (turned) {
      // Has to precede the plain push test: turned already requires the stick above dribble_push,
      // so in the other order step 7 would not be reached.
      c.Jump(7);
    } else if (s > t.dribble_push) {
      Controller_RequestMove(d > 0 ? 42 : 43);
      c.Jump(6);
    }
  }
  if (c.Update(4)) c.Jump(5);
  if (c.Update(5) && s < t.stick_idle) c.Cancel();
  // Holds until the stick is idle and then requests 18, so the move begun before is followed by
  // its release once.
  if (c.Update(6) && s < t.stick_idle) {
    Controller_RequestMove(18);
    c.Cancel();
  }
  if (c.Enter(7)) c.Stopwatch(t.flick_second);
  if (c.Update(7)) {
    // The word still holds the first push, so a stick kept on the far side meets the test again
    // and requests 46; 45 follows when the window ends first.
    if (!CHL::RanOut() && turned) {
      Controller_RequestMove(46);
      c.Jump(6);
    } else if (CHL::RanOut()) {
      Controller_RequestMove(45);
      c.Jump(6);
    }
  }
  CHL::CloseOnShotMove();
}

void Controller_HandleSelection29Slot1() { Controller_HandleSelection29Slot(34); }
void Controller_HandleSelection29Slot2() { Controller_HandleSelection29Slot(35); }
void Controller_HandleSelection29Slot3() { Controller_HandleSelection29Slot(36); }
void Controller_HandleSelection29Slot4() { Controller_HandleSelection29Slot(37); }
void Controller_HandleSelection29Slot5() { Controller_HandleSelection29Slot(38); }

void Controller_HandleCallFollowUp() {
  CHL::CALL c;
  // Spends one update before reading input, so a press visible in that call is not taken as the
  // follow-up.
  if (c.Update(0)) c.Advance();
  if (c.Update(1)) {
    const int32_t side = Controller_RunningSide();
    // Nothing is read while neither side situation holds; the handler stays in step 1 and the
    // follow-up flag stays up.
    int32_t situation = 0;
    if (CHL::W().Player_IsSideSituation1 && CHL::W().Player_IsSideSituation1(side)) situation = 1;
    else if (CHL::W().Player_IsSideSituation2 && CHL::W().Player_IsSideSituation2(side)) situation = 2;
    if (situation == 1 || situation == 2) {
      const int32_t column = Controller_GetPressedSlotColumn(CHL::Row());
      if (column >= 0) {
        // The pressed column counts from 0 here, unlike the 34..38 action numbers, so one is added
        // to get the slot: column 2 is slot 3.
        Controller_RequestMoveForSlot(situation == 2 ? 51 : 48, column + 1);
        c.Advance();
      } else if (CHL::Pressed(42)) {
        if (CHL::W().CourtEval_TakeCalledPlayer) CHL::W().CourtEval_TakeCalledPlayer(CHL::Row(), side);
        if (CHL::W().Rules_ResetCalledPlay) CHL::W().Rules_ResetCalledPlay(side);
        c.Advance();
      } else if (CHL::Pressed(29)) {
        if (CHL::W().Rules_ResetCalledPlay) CHL::W().Rules_ResetCalledPlay(side);
        c.Advance();
      } else if (CHL::S(5) > 0.5f) {
        Controller_RequestMove(49);
        c.Advance();
      }
    }
  }
  if (c.Update(2)) {
    if (USER_ACTION_RECORD* r = CHL::Rec()) r->call_follow_up = 0;
    c.Cancel();
  }
}

void Controller_HandleSelection20Slot1() { Controller_HandleSelection20Slot(34); }
void Controller_HandleSelection20Slot2() { Controller_HandleSelection20Slot(35); }
void Controller_HandleSelection20Slot3() { Controller_HandleSelection20Slot(36); }
void Controller_HandleSelection20Slot4() { Controller_HandleSelection20Slot(37); }
void Controller_HandleSelection20Slot5() { Controller_HandleSelection20Slot(38); }

void Controller_HandleAction2Hold() {
  CHL::CALL c;
  // The hold counts just if a stick-3 gesture or stick-4 flick is possible when action 2 is seen
  // down.
  if (c.Update(0) && CHL::Down(2) && (Controller_CanStick3Gesture() || Controller_CanStick4Flick())) c.Advance();
  if (c.Enter(1)) c.Stopwatch(1.0f);
  if (c.Update(1)) {
    if (CHL::Released(2)) c.Cancel();
    else if (CHL::RanOut()) c.Advance();
  }
  if (c.Update(2)) {
    // Set again on each update of this step because the capture handlers assign held_flags as a
    // whole and would drop the bit.
    if (USER_ACTION_RECORD* r = CHL::Rec()) r->held_flags |= 4u;
    if (CHL::Released(2)) c.Cancel();
  }
}

void Controller_HandleAction6() {
  CHL::CALL c;
  if (c.Update(0) && !CHL::Down(6)) c.Advance();
  if (c.Update(1) && CHL::Pressed(6)) {
    if (CHL::Down(0)) {
      const USER_ACTION_RECORD* r = CHL::Rec();
      // A missing record counts as a scheme other than 1 and gives move 8.
      Controller_RequestMove(r && r->scheme == 1 ? 7 : 8);
      c.Cancel();
    } else {
      c.Jump(2);
    }
  }
  // A zero stopwatch is out at once, so step 2 lasts a single update before move 1 is requested.
  if (c.Enter(2)) c.Stopwatch(0.0f);
  if (c.Update(2) && (!CHL::Down(6) || CHL::RanOut())) {
    Controller_RequestMove(1);
    c.Cancel();
  }
}

void Controller_HandleAction4() {
  CHL::CALL c;
  if (c.Update(0) && !CHL::Down(4)) c.Advance();
  if (c.Update(1) && CHL::Pressed(4)) {
    // Gives 9 unless action 0 is held; even then 9 returns when action 1 is also held in category
    // 0x24.
    const bool lob = !CHL::Down(0) || (CHL::Down(1) && CHL::Category() == 0x24);
    Controller_RequestMove(lob ? 9 : 7);
    c.Cancel();
  }
}

// Its test is false in this build: a released slot column passes (8 when
// the movement stick is idle, else 11) with the column as argument, plus 8
// once held past 0.25 s.
void Controller_HandleSlotTap() {
  CHL::CALL c;
  if (c.Update(0)) {
    const int32_t column = Controller_GetPressedSlotColumn(CHL::Row());
    if (column >= 0) {
      Controller_SetNodeWord(column);
      CHL::slot_words[CHL::Row()] = column;
      c.Advance();
    }
  }
  if (c.Enter(1)) c.Stopwatch(0.25f);
  // The stored column counts from 0, and the slot actions start at 34.
  if (c.Update(1) && CHL::Released(34 + Controller_GetNodeWord())) {
    const int32_t argument = Controller_GetNodeWord() + (CHL::RanOut() ? 8 : 0);
    Controller_RequestMoveWithArg(CHL::S(0) < CHL::kTuning.stick_idle ? 8 : 11, argument);
    c.Cancel();
  }
}

void Controller_HandleAction8Move() {
  if (Controller_IsLateCatch(CHL::Me())) return;
  CHL::CALL c;
  // A press already under way when the handler starts is not taken; the step waits for a call
  // without one.
  if (c.Update(0) && !CHL::Pressed(8)) c.Advance();
  if (c.Update(1) && CHL::Pressed(8)) c.Advance();
  if (c.Enter(2)) {
    c.Stopwatch(0.15f);
    Controller_SaveActionRotation(0);
  }
  if (c.Update(2)) {
    if (CHL::Released(8)) {
      // Released within 0.15 s is a tap and requests 19, except in variant 1, where the tap ends
      // silently.
      if (!CHL::Variant1()) Controller_RequestMove(19);
      c.Cancel();
    } else if (CHL::RanOut()) {
      c.Advance();
    }
  }
  if (c.Enter(3)) {
    uint32_t extra = 1u << 21;
    // The rotation is ignored while stick 0 is idle. More than 10922 units is the same 60 degree
    // threshold as in the stick-5 hold.
    if (CHL::S(0) > CHL::kTuning.stick_idle && CHL::Abs(Controller_GetRotationSinceSaved(0)) > 10922) extra |= 1u << 23;
    int32_t move = Controller_ChooseMove(Controller_GetSituationBits(CHL::Row(), CHL::Me(), 0, extra, nullptr));
    // Move 17 is refined by the behaviour service; if that answers 0, the next line falls back to
    // 17.
    if (move == 17 && CHL::W().Behavior_ChooseStickMove) move = CHL::W().Behavior_ChooseStickMove(CHL::Me(), CHL::Down(1) ? 5 : 4);
    Controller_RequestMove(move ? move : 17);
  }
  if (c.Update(3)) {
    // A release leads on to move 18, but pressing 5 or 6 first ends the handler without it.
    if (CHL::Released(8)) c.Advance();
    else if (CHL::Pressed(5) || CHL::Pressed(6)) c.Cancel();
  }
  if (c.Enter(4)) {
    Controller_RequestMove(18);
    c.Done();
  }
}

void Controller_HandleStick0Angle() {
  CHL::CALL c;
  int32_t d = CHL::S16(CHL::Heading(0) - CHL::OwnBasket());
  // Mirrors the angle for facing side 1 so that the same tables serve both sides: d = -16384 is
  // 49152 and finds 62 in table 0, mirrored it is 16384 and finds 61.
  if (CHL::W().MultiAnim_GetFacingSide && CHL::Me() && CHL::W().MultiAnim_GetFacingSide(CHL::Me()) == 1) d = -d;
  const int32_t angle = static_cast<uint16_t>(d);
  const float s0 = CHL::S(0);
  // The category test comes first and cannot hold without a player, so the release query is made
  // with a real one.
  const bool sub = CHL::Category() == 0x24 && CHL::W().MultiAnim_IsReleaseSubState && CHL::W().MultiAnim_IsReleaseSubState(CHL::Me());
  // Waits for action 0 to be up or the stick near rest, so a push carried over from before does
  // not request a move.
  if (c.Update(0) && (!CHL::Down(0) || s0 <= 0.5f)) c.Advance();
  if (c.Update(1)) {
    int32_t table = -1;
    int32_t move = -1;
    // A press of 10 is judged before the held actions, so it wins even while 0 or 1 is down. Stick
    // 5 must be below 0.8 for the action 1 case, leaving a pushed stick 5 to its own handlers.
    if (CHL::Pressed(10)) {
      if (s0 < 0.5f) move = 54;
      else table = sub ? CHL::kTableE : CHL::kTableC;
    } else if (CHL::Down(0) && s0 > 0.5f) {
      table = CHL::kTableB;
    } else if (CHL::Down(1) && s0 >= 0.5f && CHL::S(5) < 0.8f) {
      table = sub ? CHL::kTableD : CHL::kTableA;
    }
    if (table >= 0) move = Controller_LookUpSector(table, angle);
    if (move >= 0) {
      Controller_RequestMove(move);
      c.Cancel();
    }
  }
}

void Controller_HandleDisabled() {
  CHL::CALL c;
  c.Cancel();
}

void Controller_HandleStick3Flick() {
  CHL::CALL c;
  if (c.Update(0) && CHL::S(3) >= 0.9f) c.Advance();
  if (c.Enter(1)) {
    const int32_t h = CHL::S16(CHL::Heading(3));
    const bool flag = (CHL::AnimFlagWord() & (1u << 23)) != 0;
    // 23667 units are 130 degrees, so headings near straight back give 87. For the rest, flag bit
    // 23 swaps which sign gives 89 and which 86; a heading of exactly 0 gives 89 either way.
    if (CHL::Abs(h) >= 23667) Controller_RequestMove(87);
    else Controller_RequestMove((!flag && h >= 0) || (flag && h <= 0) ? 89 : 86);
    c.Done();
  }
}

// Reads a stick-3 push by its starting quadrant: 0 decides after the first window, 1 and 3 wait
// for a swing to the opposite side, and 2 waits when the stick is already rotating. The stance
// flags then choose between mirrored moves.
void Controller_HandleStick3Gesture() {
  CHL::CALL c;
  const float s = CHL::S(3);
  const float rot = CHL::RotationDegrees(3);
  bool L = false, R = false;
  CHL::Stance(&L, &R);
  const bool v = CHL::V();
  // The node word keeps the remembered quadrant, plus 4 for the long window.
  const int32_t word = Controller_GetNodeWord();
  const int32_t q0 = word & 3;
  const bool long_window = (word & 4) != 0;
  auto end = [&](int32_t move) {
    Controller_RequestMove(move);
    c.Cancel();
  };
  if (c.Update(0) && s < 0.5f) c.Advance();
  if (c.Enter(1)) Controller_SaveActionRotation(3);
  if (c.Update(1)) {
    const int32_t facing = CHL::W().facing && CHL::Me() ? CHL::W().facing(CHL::Me()) : 0;
    const int32_t basket = CHL::W().angle_to_basket && CHL::Me() ? CHL::W().angle_to_basket(CHL::Me()) : 0;
    const bool towards = CHL::Abs(CHL::S16(facing - basket)) <= 30947;  // 170 degrees
    if (s >= 0.9f && towards) c.Advance();
    else if (s < 0.9f) Controller_SaveActionRotation(3);
  }
  if (c.Enter(2)) {
    c.Stopwatch(0.15f);
    Controller_SetNodeWord(CHL::Quadrant());
  }
  // Decides as soon as the stick falls below 0.9 or the 0.15 s are over, whichever comes first.
  if (c.Update(2) && !(!CHL::RanOut() && s >= 0.9f)) {
    const float a = rot < 0.0f ? -rot : rot;
    if (q0 == 0) {
      if (a > 20.0f) c.Cancel();
      else end(v ? 82 : 77);
    } else if (q0 == 1 || q0 == 3) {
      c.Advance();
    } else if (a > 20.0f) {
      // Quadrant 2 stored with the extra bit is 6; the next call reads q0 = 2 and long_window
      // true, and step 3 gets 0.3 s instead of 0.2.
      Controller_SetNodeWord(q0 | 4);
      c.Advance();
    } else {
      end(v ? 85 : 78);
    }
  }
  if (c.Enter(3)) c.Stopwatch(long_window ? 0.3f : 0.2f);
  if (c.Update(3)) {
    const int32_t q = CHL::Quadrant();
    if (q0 == 0) {
      c.Cancel();
    } else if (q0 == 1 || q0 == 3) {
      const int32_t other = q0 == 1 ? 3 : 1;
      const bool side = q0 == 1 ? L : R;
      // A swing from quadrant 1 to 3, or back, inside the window: starting in 1 with L set gives
      // 73, without it 79; starting in 3 asks R instead.
      if (s >= 0.9f && q == other) end(side ? 73 : 79);
      else if (CHL::RanOut()) end(v ? (q0 == 1 ? 83 : 84) : (q0 == 1 ? (L ? 74 : 73) : (L ? 73 : 74)));
    } else if (!(!CHL::RanOut() && s >= 0.9f && (rot < 0.0f ? -rot : rot) <= 40.0f)) {
      if ((rot < -40.0f && R) || (rot > 40.0f && L)) end(75);
      else if ((rot < -40.0f && L) || (rot > 40.0f && R)) end(80);
      else end(v ? 85 : 78);
    }
  }
}

void Controller_HandleAction7Taps() { CHL::Taps(7, 73, 79); }
void Controller_HandleAction9Taps() { CHL::Taps(9, 75, 77); }

void Controller_HandleAction10() {
  CHL::CALL c;
  if (c.Update(0) && !CHL::Pressed(10)) c.Advance();
  if (c.Update(1) && CHL::Pressed(10)) c.Advance();
  if (c.Enter(2)) Controller_RequestMove(53);
  if (c.Update(2)) c.Cancel();
}

void Controller_HandleAction0DoubleTap() { CHL::DoubleTap(0, 81); }
void Controller_HandleAction1DoubleTap() { CHL::DoubleTap(1, 80); }

void Controller_HandleStick0Turn() {
  CHL::CALL c;
  if (c.Enter(0)) Controller_SaveActionRotation(0);
  // A new push is accepted after the stick comes back below 0.25 or has swung more than 90 degrees
  // from where it was on entry.
  if (c.Update(0) && (CHL::S(0) < 0.25f || CHL::Abs(Controller_GetRotationSinceSaved(0)) > 16384)) c.Advance();
  if (c.Update(1) && CHL::Down(0) && CHL::S(0) > 0.75f) {
    const int32_t d = CHL::S16(CHL::Heading(0) - CHL::OwnBasket());
    const int32_t a = CHL::Abs(d);
    // From 45 to 135 degrees off the own basket's direction is sideways, 83 or 84 by sign; nearer
    // gives 82 and further round 85. For example d = -16384 gives 84.
    if (a > 8191 && a < 24577) Controller_RequestMove(d > 0 ? 83 : 84);
    else Controller_RequestMove(a > 8191 ? 85 : 82);
    c.Cancel();
  }
}

void Controller_HandleSlotMove() {
  CHL::CALL c;
  const int32_t column = Controller_GetPressedSlotColumn(CHL::Row());
  if (c.Update(0) && column >= 0) {
    CHL::slot_words[CHL::Row()] = column;
    // The column counts from 0, so column 3 requests 108.
    Controller_RequestMove(105 + column);
    c.Cancel();
  }
}

void Controller_HandleAction12() {
  CHL::CALL c;
  // Takes the press just with action 0 up; Controller_HandleAction17Or12 takes the same press with
  // action 0 held.
  if (c.Update(0) && CHL::Pressed(12) && !CHL::Down(0)) c.Advance();
  if (c.Enter(1)) {
    c.Stopwatch(0.25f);
    Controller_RequestMove(95);
  }
  // Stays in step 1 for 0.25 s after the request, so another press in that time is not taken.
  if (c.Update(1) && CHL::RanOut()) c.Cancel();
}

void Controller_HandleAction13() {
  CHL::CALL c;
  if (c.Update(0) && CHL::Category() == 0x23 && CHL::Pressed(13)) c.Advance();
  if (c.Enter(1)) {
    Controller_RequestMove(96);
    c.Done();
  }
}

void Controller_HandleAction17Or12() {
  CHL::CALL c;
  if (c.enter) return;
  if (CHL::Pressed(17)) {
    Controller_RequestMove(97);
    c.Cancel();
  } else if (CHL::Pressed(12) && CHL::Down(0)) {
    const bool drill = CHL::W().drill_flag && CHL::W().drill_flag(1u << 23);
    Controller_RequestMove(drill ? 97 : 101);
    c.Cancel();
  }
}

namespace control_handlers_local {
// False during a basket-play situation, except in game type 2 or the dunk contest.
// Controller_HandleAction27Or28 works under exactly the opposite condition, so a press of 28 leads
// to 114 in one case and 117 in the other.
bool BasketMovesAvailable() {
  const bool basket = W().Anim_IsBasketPlaySituation && Me() && W().Anim_IsBasketPlaySituation(Me());
  return Kind2OrDunk() || !basket;
}
}  // namespace control_handlers_local

void Controller_HandleAction28() {
  // Returning before CALL is built leaves the step where it is until the moves are available
  // again.
  if (!CHL::BasketMovesAvailable()) return;
  CHL::CALL c;
  if (c.Update(0) && CHL::Pressed(28)) c.Advance();
  if (c.Enter(1)) {
    Controller_RequestMove(114);
    c.Done();
  }
}

void Controller_HandleAction16Or8() {
  if (!CHL::BasketMovesAvailable()) return;
  CHL::CALL c;
  if (c.Update(0) && (CHL::Pressed(16) || CHL::S(8) > 0.8f)) c.Advance();
  if (c.Enter(1)) {
    Controller_RequestMove99Or114();
    c.Done();
  }
}

void Controller_HandleAction27Or28() {
  CHL::CALL c;
  if (c.enter) return;
  const bool basket = CHL::W().Anim_IsBasketPlaySituation && CHL::Me() && CHL::W().Anim_IsBasketPlaySituation(CHL::Me());
  if (!CHL::Kind2OrDunk() && basket && (CHL::Pressed(27) || CHL::Pressed(28))) {
    Controller_RequestMove(117);
    c.Cancel();
  }
}

void Controller_HandleAction16() {
  // Uses no steps and leaves the frame alone: a request goes out on each call that sees the press.
  if (CHL::Pressed(16)) Controller_RequestMove(100);
}

void Controller_HandleStick1Flick() {
  CHL::CALL c;
  // The gap between 0.2 and 0.5 keeps a stick hovering near one threshold from counting as a
  // flick.
  if (c.Update(0) && CHL::Entry(1) < 0.2f) c.Advance();
  if (c.Update(1) && CHL::Entry(1) > 0.5f) c.Advance();
  if (c.Enter(2)) {
    Controller_RequestMove(90);
    c.Done();
  }
}

void Controller_HandleAction1Or2() {
  CHL::CALL c;
  if (c.Update(0) && (CHL::Pressed(2) || CHL::Pressed(1))) c.Advance();
  if (c.Update(1)) {
    const int32_t to_target = CHL::W().Rules_GetHeadingToTarget && CHL::Me() ? CHL::W().Rules_GetHeadingToTarget(CHL::Me()) : 0;
    const float s0 = CHL::S(0);
    const bool positive = CHL::S16(CHL::Heading(0) - to_target) > 0;
    // With the stick out past 0.3 the side relative to the target decides; otherwise the button
    // does, action 2 giving 128 and action 1 alone 129.
    Controller_RequestMove((s0 <= 0.3f && CHL::Down(2)) || (s0 > 0.3f && positive) ? 128 : 129);
    c.Cancel();
  }
}

void Controller_HandleStick5Sector() {
  if (CHL::S(5) <= CHL::kTuning.stick_idle) return;
  GAME_ACTOR* me = CHL::Me();
  if (!me) return;
  const bool offence = CHL::W().side_on_offence && CHL::W().side_on_offence(Controller_RunningSide());
  GAME_ACTOR* from = me;
  // On defence the angle is taken from the marked opponent, and he must be found in the on-court
  // list or nothing is requested.
  if (!offence) {
    GAME_ACTOR* mark = CHL::W().mark ? CHL::W().mark(me) : nullptr;
    bool on_court = false;
    if (mark && CHL::W().first_on_court)
      for (GAME_ACTOR* p = CHL::W().first_on_court(); p && !on_court; p = CHL::W().next_on_court(p)) on_court = p == mark;
    if (!on_court) return;
    from = mark;
  }
  const int32_t basket = CHL::W().angle_to_basket ? CHL::W().angle_to_basket(from) : 0;
  // The cast keeps the difference in 0..65535, so the octant is 0..7 and stays inside the table. A
  // stick pointing straight at the basket gives 32768, octant 4, sector 0 and move 130; straight
  // away from it gives octant 0 and 132.
  const int32_t octant = static_cast<uint16_t>(CHL::Heading(5) - (basket + 0x8000)) / 8192;
  Controller_RequestMove(Controller_GetSectorMove(CHL::kOctantSector[octant]));
}

void Controller_HandleStick1Push() {
  CHL::CALL c;
  if (c.Update(0) && CHL::Entry(1) > 0.4f) c.Advance();
  if (c.Update(1)) {
    Controller_RequestMove(94);
    c.Advance();
  }
  // Requires the stick to fall back to 0.4 before ending, so one long push requests 94 once.
  if (c.Update(2) && CHL::Entry(1) <= 0.4f) c.Cancel();
}

void Controller_HandleAction18() {
  if (CHL::Pressed(18)) Controller_RequestMove(98);
}
void Controller_HandleAction21() {
  if (CHL::Pressed(21)) Controller_RequestMove(120);
}

void Controller_HandleAction21Tap() {
  CHL::CALL c;
  if (c.Update(0) && CHL::Down(21)) c.Advance();
  if (c.Enter(1)) c.Stopwatch(0.25f);
  if (c.Update(1) && !CHL::Down(21)) {
    // A tap shorter than 0.25 s requests 120; a longer hold ends without a request.
    if (!CHL::RanOut()) Controller_RequestMove(120);
    c.Cancel();
  }
  if (c.Enter(2)) c.Done();
}

namespace control_handlers_local {
// Wait for the action's press (unless held off), then request once.
void PressThenRequest(int32_t action, int32_t move, bool held_off) {
  CALL c;
  if (c.Update(0) && Pressed(action) && !held_off) c.Advance();
  if (c.Enter(1)) {
    Controller_RequestMove(move);
    c.Done();
  }
}
}  // namespace control_handlers_local

void Controller_HandleAction22() { CHL::PressThenRequest(22, 115, Controller_IsBallState3Or4() != 0); }
void Controller_HandleAction23() { CHL::PressThenRequest(23, 110, false); }
void Controller_HandleAction24() {
  const ACTOR_CONTROLLER* ctl = Controller_RunningController();
  // Either of buttons 21 and 22 being down keeps the press of 24 from starting; without a
  // controller nothing holds it off.
  const bool held_off = ctl && (ctl->buttons & ((1u << 22) | (1u << 21)));
  CHL::PressThenRequest(24, 112, held_off);
}

void Controller_HandleAction24Release() {
  CHL::CALL c;
  if (c.Update(0) && CHL::Pressed(24)) c.Advance();
  if (c.Enter(1)) c.Stopwatch(3.0f);
  if (c.Update(1)) {
    // The release is tested before the stopwatch, so letting go in the call where the three
    // seconds end still requests 113.
    if (!CHL::Down(24)) {
      Controller_RequestMove(113);
      c.Cancel();
    } else if (CHL::RanOut()) {
      c.Cancel();
    }
  }
}

void Controller_HandleAction20() {
  CHL::CALL c;
  if (c.Update(0) && CHL::Pressed(20)) c.Advance();
  if (c.Enter(1)) c.Stopwatch(0.3f);
  if (c.Update(1)) {
    // A hold of 0.3 s requests 127 without a slot; a shorter press opens selection 20, whose slot
    // handlers request the same move with one.
    if (CHL::Down(20) && CHL::RanOut()) {
      Controller_RequestMove(127);
      c.Cancel();
    } else if (!CHL::Down(20)) {
      Controller_OpenSelection20();
      c.Cancel();
    }
  }
}

void Controller_HandleStick6Push() {
  CHL::CALL c;
  const float s = CHL::S(6);
  if (c.Update(0) && s < 0.8f) c.Advance();
  const CONTROL_WORLD_SERVICES& w = CHL::W();
  // A missing heading or quadrant service makes this false, and the handler then stays in step 1.
  const bool forward = w.MultiAnim_GetStickQuadrant && w.MultiAnim_GetMarkHeading && CHL::Me() &&
                       w.MultiAnim_GetStickQuadrant(w.MultiAnim_GetMarkHeading(CHL::Me()), CHL::Heading(6)) == 1;
  if (c.Update(1) && s > 0.8f && forward) c.Advance();
  if (c.Enter(2)) c.Done();
}

void Controller_HandleAction29() {
  CHL::CALL c;
  GAME_ACTOR* me = CHL::Me();
  auto clear = [&] {
    if (CHL::W().Player_ClearCall) CHL::W().Player_ClearCall(me);
  };
  if (c.Update(0) && CHL::Pressed(29)) c.Advance();
  if (c.Enter(1)) c.Stopwatch(0.3f);
  if (c.Update(1)) {
    // A release within 0.3 s opens selection 29 to pick a slot; holding on requests 102 with no
    // slot argument and starts waiting for a call.
    if (!CHL::Down(29)) {
      Controller_OpenSelection29();
      c.Cancel();
    } else if (CHL::RanOut()) {
      Controller_RequestMove(102);
      c.Advance();
    }
  }
  if (c.Enter(2)) c.Stopwatch(10.0f);
  if (c.Update(2)) {
    const int32_t call = CHL::Down(29) ? 0 : Controller_GetCallMove();
    if (call) {
      // The call is not cleared here, unlike in the slot version: step 3 still gives a second for
      // another press of 29, which requests 103, and clears it on either way out.
      if (CHL::W().Player_RequestCall) CHL::W().Player_RequestCall(me, call);
      c.Advance();
    } else if (CHL::RanOut()) {
      clear();
      c.Cancel();
    }
  }
  if (c.Enter(3)) c.Stopwatch(1.0f);
  if (c.Update(3)) {
    if (CHL::Pressed(29)) {
      if (CHL::W().Player_RequestCall) CHL::W().Player_RequestCall(me, 103);
      clear();
      c.Cancel();
    } else if (CHL::RanOut()) {
      clear();
      c.Cancel();
    }
  }
}

// The option that would request 121 is off in this build.
void Controller_HandleMove121Option() {
  CHL::CALL c;
  c.Cancel();
}

void Controller_HandleSkipInput() {
  CHL::CALL c;
  // Done on each call, enter calls included, so the controller's stick stays at zero for as long
  // as this handler runs.
  if (ACTOR_CONTROLLER* ctl = Controller_RunningController()) ctl->stick_magnitude = 0.0f;
  const bool skip = Controller_IsSkipActionReleased(CHL::Row()) != 0;
  if (c.Enter(0)) c.Stopwatch(0.5f);
  if (c.Update(0)) {
    // A skip in either of the first two steps goes straight to the wait for released buttons.
    if (skip) c.Jump(3);
    else if (CHL::S(0) < 0.5f || CHL::RanOut()) c.Advance();
  }
  if (c.Update(1)) {
    if (skip) c.Jump(3);
    else if (CHL::S(0) >= 0.5f) c.Advance();
  }
  if (c.Update(2)) c.Advance();
  if (c.Update(3)) {
    int32_t down = -1;
    // While one of the actions 0 to 59 is held, input is consumed and the handler stays, so the
    // button that skipped is swallowed until it is let go.
    for (int32_t a = 0; a < 60 && down < 0; ++a)
      if (CHL::Down(a)) down = a;
    if (down >= 0) Controller_ConsumeInput();
    else c.Cancel();
  }
}
