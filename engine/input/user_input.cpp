/*
 * Turns controller slots into per-user input records and those into commands for the actor each
 * user controls. Controller_StartMatchInput sets up the state; each frame
 * Controller_UpdateUserInput samples buttons and sticks, or a script in their place, then matches
 * users to actors and picks up changed control schemes. Controller_RunUserControl then runs one
 * user's control states, which leave their request in the action record, and copies the result to
 * the actor's controller. Queries reach the records through a scheme's column maps or directly by
 * action number, and give zero or -1 for bad arguments.
 */
#include "engine/input/user_input.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"

namespace {

// Indexed by action, giving the slot bit it reads: action 0 reads bit 1 and action 2 reads bit 14.
// The sixteen entries are all different, so no slot bit feeds two actions.
constexpr int32_t kActionBit[USER_INPUT_ACTIONS] = {1, 0, 14, 15, 10, 11, 13, 12, 6, 7, 8, 9, 2, 3, 4, 5};

// Indexed by column, giving the action bound to it, or -1 for none: column 0 is action 10 and
// column 5 is unbound.
constexpr int32_t kMapA0[USER_ACTION_COLUMNS] = {
    10, 11, 10, 10, 13, -1, 12, -1, 14, -1, 15, 12, 13, 10, 9,  8,  14, 12, 8,  11,
    8,  12, 13, 14, 15, 0,  3,  14, 15, 8,  6,  7,  5,  4,  12, 13, 14, 15, 10, 8,
    9,  9,  9,  9,  4,  4,  12, 13, 14, 15, 10, 8,  11, 9,  12, 13, 14, 15, 8,  9};

// One control scheme's maps: a goes from column to action, c from column to stick. Input records
// point straight into these arrays, so they must not move or change while in use.
struct SCHEME {
  int32_t a[USER_ACTION_COLUMNS];
  int32_t b[2];
  int32_t c[USER_STICK_COLUMNS];
};

// The index must be 0 to 3, as it is not checked. The schemes share map a, except that scheme 1
// takes action 13 from column 4 and puts it on column 9; map c differs per scheme.
SCHEME MakeScheme(int32_t index) {
  static constexpr int32_t kMapC[USER_CONTROL_SCHEMES][USER_STICK_COLUMNS] = {
      {0, 0, 0, -1, 1, 1, 1, 1, 1},
      {0, 0, 0, -1, -1, 1, 1, 1, 1},
      {0, 0, 0, 1, -1, -1, 1, 1, 1},
      {0, 0, 0, -1, 1, -1, 1, 1, 1}};
  SCHEME s{};
  std::memcpy(s.a, kMapA0, sizeof s.a);
  if (index == 1) {
    s.a[4] = -1;
    s.a[9] = 13;
  }
  s.b[0] = s.b[1] = -1;
  std::memcpy(s.c, kMapC[index], sizeof s.c);
  return s;
}

const SCHEME kSchemes[USER_CONTROL_SCHEMES] = {MakeScheme(0), MakeScheme(1), MakeScheme(2), MakeScheme(3)};

const BUTTON_STICK_ENTRY kDpadStick = {2, 6, 7, 5, 4, 0.15f, 0.1f};

// records is the array in use, normally own, but Controller_ResetUserInput can point it elsewhere
// or at null. current_row is -1 except while a user's states run. replaced is the user whose actor
// was last taken over, or -1.
struct STATE {
  const KZUSER_INPUT_SERVICES* services = nullptr;
  USER_INPUT_RECORD* records = nullptr;
  USER_INPUT_RECORD own[USER_INPUT_USERS]{};
  USER_ACTION_RECORD actions[USER_INPUT_USERS]{};
  int32_t schemes[USER_INPUT_USERS]{};
  CONTROL_MACHINE_STATE* machines[USER_INPUT_USERS]{};
  CONTROL_SELECTION_ENTRY selection[CONTROL_SELECTION_ENTRIES]{};
  int32_t current_row = -1;
  float dt = 0.0f;
  int32_t takeover = 0;
  int32_t unclaimed = 0;
  int32_t replaced = -1;
};
STATE g;

// Falls back to an empty table, so the wrappers below need to test just the entry they call.
const KZUSER_INPUT_SERVICES& Sv() {
  static const KZUSER_INPUT_SERVICES kNone{};
  return g.services ? *g.services : kNone;
}

int32_t HasDevice(int32_t slot) { return Sv().slot_has_device ? Sv().slot_has_device(slot) : 0; }
uint32_t SlotHeld(int32_t slot) { return Sv().slot_held ? Sv().slot_held(slot) : 0; }
float SlotAxis(int32_t slot, int32_t ch) { return Sv().slot_axis ? Sv().slot_axis(slot, ch) : 0.0f; }
int32_t Heading(int32_t slot) { return Sv().slot_camera_heading ? Sv().slot_camera_heading(slot) : 0; }
float Now() { return Sv().gameplay_time ? Sv().gameplay_time() : 0.0f; }
GAME_ACTOR* FirstActor() { return Sv().first_actor ? Sv().first_actor() : nullptr; }
GAME_ACTOR* NextActor(GAME_ACTOR* a) { return Sv().next_actor ? Sv().next_actor(a) : nullptr; }
ACTOR_CONTROLLER* ControllerOf(GAME_ACTOR* a) {
  return a && Sv().actor_controller ? Sv().actor_controller(a) : nullptr;
}
// A scheme out of range becomes 0, which lets callers index kSchemes with the result directly.
int32_t SchemeOf(int32_t user) {
  int32_t s = Sv().user_scheme ? Sv().user_scheme(user) : 0;
  return s >= 0 && s < USER_CONTROL_SCHEMES ? s : 0;
}

bool ValidRow(int32_t row) { return row >= 0 && row < USER_INPUT_USERS; }
USER_INPUT_RECORD* Rec(int32_t row) { return g.records && ValidRow(row) ? &g.records[row] : nullptr; }

// Gives -1 for an unbound column, a bad row or column, and missing records alike. Bit and Timer
// turn that -1 into 0, so queries need no check of their own.
int32_t MapAction(int32_t row, int32_t column) {
  USER_INPUT_RECORD* r = Rec(row);
  if (!r || !r->map_a || column < 0 || column >= USER_ACTION_COLUMNS) return -1;
  return r->map_a[column];
}
int32_t MapStick(int32_t row, int32_t column) {
  USER_INPUT_RECORD* r = Rec(row);
  if (!r || !r->map_c || column < 0 || column >= USER_STICK_COLUMNS) return -1;
  return r->map_c[column];
}
const USER_STICK* Stick(int32_t row, int32_t stick) {
  USER_INPUT_RECORD* r = Rec(row);
  return r && stick >= 0 && stick < USER_INPUT_STICKS ? &r->sticks[stick] : nullptr;
}
using BUTTON_SET = uint32_t[USER_INPUT_BUTTON_WORDS];
// The member pointer selects the held, pressed or released set. Button 37 is bit 5 of word 1.
int32_t Bit(int32_t row, int32_t button, BUTTON_SET USER_INPUT_RECORD::*set) {
  USER_INPUT_RECORD* r = Rec(row);
  if (!r || button < 0 || button >= USER_INPUT_BUTTONS) return 0;
  return static_cast<int32_t>(((r->*set)[button / 32] >> (button % 32)) & 1u);
}
// The four timers are 0 since the last press, 1 since the last release, 2 time spent up and 3 time
// spent down.
float Timer(int32_t row, int32_t button, int32_t which) {
  USER_INPUT_RECORD* r = Rec(row);
  if (!r || button < 0 || button >= USER_INPUT_BUTTONS || which < 0 || which > 3) return 0.0f;
  return r->timers[button][which];
}

// The row is used before any check, so it must be valid. The scheme is noted even without records,
// while the maps need one.
void SetSchemeMaps(int32_t row, int32_t scheme) {
  USER_INPUT_RECORD* r = Rec(row);
  g.schemes[row] = scheme;
  g.actions[row].scheme = scheme;
  if (!r) return;
  r->map_a = kSchemes[scheme].a;
  r->map_b = kSchemes[scheme].b;
  r->map_c = kSchemes[scheme].c;
}

// Angles run 65536 to the turn, with 0 toward positive y and a quarter turn toward negative x. The
// stick's previous angle is still needed for the change, so it is overwritten only after that.
void UpdateStick(USER_STICK& s, float x, float y, float dt) {
  float magnitude = std::sqrt(x * x + y * y);
  int32_t angle = static_cast<int32_t>(Util_Atan2Angle16(-x, y));
  // Cutting the difference to 16 signed bits takes the short way round: from 0xfff0 to 0x0010 is
  // +0x20, not -0xffe0.
  int32_t change = static_cast<int16_t>(static_cast<uint16_t>(angle - s.angle));
  s.rotation += change;
  // Summed over passes and kept within five turns either way: 0x50100 becomes -0x4ff00.
  if (s.rotation >= 0x50000) s.rotation -= 0xa0000;
  if (s.rotation <= -0x50000) s.rotation += 0xa0000;
  s.x = x;
  s.y = y;
  // A full diagonal of 1 and 1 has length 1.41 and is stored as 1.
  s.magnitude = magnitude > 1.0f ? 1.0f : magnitude;
  s.angle = angle;
  s.angle_change = change;
  // Keeps the last clear direction: as the stick returns to the centre its angle loses meaning,
  // but last_angle holds.
  if (magnitude > 0.3f) {
    s.last_angle = angle;
    s.deflect_stamp = Now();
  }
  s.deflect_time = magnitude >= 0.1f ? s.deflect_time + dt : 0.0f;
}

float ButtonAxis(float old, bool negative, bool positive, float u, float r) {
  float v = old;
  if (negative) {
    v -= u;
  } else if (old <= 0.0f) {
    v = old + r > 0.0f ? 0.0f : old + r;
  }
  float w = old;
  if (positive) {
    w += u;
  } else if (old >= 0.0f) {
    w = old - r < 0.0f ? 0.0f : old - r;
  }
  // Both terms start from the old value; each carries its own change.
  float result = old + (v - old) + (w - old);
  if (result > 1.0f) result = 1.0f;
  if (result < -1.0f) result = -1.0f;
  return result;
}

// Drives sticks from buttons. It reads this pass's held bits, so UpdateActions must have run
// first. Going through UpdateStick gives these sticks the same angle, rotation and timing fields
// as real ones.
void RunButtonSticks(USER_INPUT_RECORD& r, float dt) {
  for (int32_t i = 0; i < r.button_stick_count; ++i) {
    const BUTTON_STICK_ENTRY& e = r.button_sticks[i];
    if (e.stick < 0 || e.stick >= USER_INPUT_STICKS) continue;
    USER_STICK& s = r.sticks[e.stick];
    // The share of full travel covered in this pass: a full_time of 0.2 with dt 0.05 moves the
    // axis by 0.25. A time of zero or less jumps the whole way at once.
    float u = e.full_time > 0.0f ? dt / e.full_time : 1.0f;
    float c = e.centre_time > 0.0f ? dt / e.centre_time : 1.0f;
    auto held = [&](int32_t a) { return a >= 0 && a < USER_INPUT_ACTIONS && ((r.held[0] >> a) & 1u); };
    float x = ButtonAxis(s.x, held(e.x_negative), held(e.x_positive), u, c);
    float y = ButtonAxis(s.y, held(e.y_negative), held(e.y_positive), u, c);
    UpdateStick(s, x, y, dt);
  }
}

// Buttons past the slot's sixteen never go down; their timers run as
// released.
void UpdateActions(USER_INPUT_RECORD& r, uint32_t now_bits, float dt) {
  // Built apart from the record because the loop still compares with the held bits of the previous
  // pass.
  uint32_t held[USER_INPUT_BUTTON_WORDS]{}, pressed[USER_INPUT_BUTTON_WORDS]{}, released[USER_INPUT_BUTTON_WORDS]{};
  for (int32_t a = 0; a < USER_INPUT_BUTTONS; ++a) {
    const uint32_t bit = 1u << (a % 32);
    bool now = a < USER_INPUT_ACTIONS && ((now_bits >> a) & 1u);
    bool before = (r.held[a / 32] & bit) != 0;
    // On the first update a button already down is held but not pressed, so one carried over from
    // before a reset does not trigger anything.
    bool press = now && !before && !r.first_update;
    bool release = !now && before && !r.first_update;
    float* t = r.timers[a];
    t[0] += dt;
    t[1] += dt;
    if (now) {
      t[3] += dt;
      t[2] = 0.0f;
    } else {
      t[2] += dt;
      t[3] = 0.0f;
    }
    // Comes after the additions above, so the pass that sees the press reads exactly 0 and the
    // next reads one dt.
    if (press) t[0] = t[3] = 0.0f;
    if (release) t[1] = t[2] = 0.0f;
    if (now) held[a / 32] |= bit;
    if (press) pressed[a / 32] |= bit;
    if (release) released[a / 32] |= bit;
  }
  std::memcpy(r.held, held, sizeof held);
  std::memcpy(r.pressed, pressed, sizeof pressed);
  std::memcpy(r.released, released, sizeof released);
  if (held[0] | pressed[0] | released[0]) r.active = 1;
}

// Goes by the actors' controllers, not by the action records, and returns the first match or null.
GAME_ACTOR* ActorOfUser(int32_t user) {
  for (GAME_ACTOR* a = FirstActor(); a; a = NextActor(a)) {
    ACTOR_CONTROLLER* c = ControllerOf(a);
    if (c && c->user_slot == user) return a;
  }
  return nullptr;
}

// Two actions share each of directions 0 to 3, such as 4 and 15 for 3; actions 8 to 11 have 4 to 7
// to themselves. The rest, including -1 for an unbound column, give -1.
int32_t Direction(int32_t action) {
  switch (action) {
    case 4: case 15: return 3;
    case 5: case 12: return 0;
    case 6: case 14: return 2;
    case 7: case 13: return 1;
    case 8: return 4;
    case 9: return 5;
    case 10: return 6;
    case 11: return 7;
    default: return -1;
  }
}

bool ValidUser(const int32_t* user) { return user && ValidRow(*user); }

}  // namespace

// Keeps the pointer, not a copy, so the table must outlive its use. Null returns to the empty
// table.
void Controller_SetUserInputServices(const KZUSER_INPUT_SERVICES* services) { g.services = services; }
const KZUSER_INPUT_SERVICES* Controller_GetUserInputServices() { return g.services; }

const int32_t* Controller_GetSchemeMapA(int32_t scheme) {
  return kSchemes[scheme >= 0 && scheme < USER_CONTROL_SCHEMES ? scheme : 0].a;
}
const int32_t* Controller_GetSchemeMapC(int32_t scheme) {
  return kSchemes[scheme >= 0 && scheme < USER_CONTROL_SCHEMES ? scheme : 0].c;
}

// Takes the caller's array, which must hold USER_INPUT_USERS records and stay alive, and clears
// it. Null detaches the records, after which updates do nothing and queries read zero.
void Controller_ResetUserInput(USER_INPUT_RECORD* records) {
  g.records = records;
  if (!records) return;
  for (int32_t i = 0; i < USER_INPUT_USERS; ++i) {
    records[i] = USER_INPUT_RECORD{};
    records[i].first_update = 1;
  }
}
USER_INPUT_RECORD* Controller_GetUserInputRecords() { return g.records; }

// The entries are not copied and must stay valid while set. A null array or a count of zero or
// less turns button sticks off for the row.
void Controller_SetButtonSticks(int32_t row, int32_t count, const BUTTON_STICK_ENTRY* entries) {
  if (USER_INPUT_RECORD* r = Rec(row)) {
    r->button_stick_count = entries && count > 0 ? count : 0;
    r->button_sticks = entries;
  }
}
// The row's next update reports no presses or releases, though held bits and timers still follow
// the buttons.
void Controller_SuppressEdges(int32_t row) {
  if (USER_INPUT_RECORD* r = Rec(row)) r->first_update = 1;
}
// Hands value back unchanged, so it can wrap an expression; row -1 means no suppression.
int32_t Controller_SuppressEdgesFor(int32_t value, int32_t row) {
  if (row != -1) Controller_SuppressEdges(row);
  return value;
}

void Controller_StartMatchInput() {
  // Comes first: it points records at own, which the loop below relies on when it uses Rec(u)
  // without a null check.
  Controller_ResetUserInput(g.own);
  for (CONTROL_SELECTION_ENTRY& e : g.selection) e = CONTROL_SELECTION_ENTRY{0, -1, 0.0f, 0.0f, 0, 0};
  if (Sv().reset_machines) Sv().reset_machines(g.machines);
  else for (auto& m : g.machines) m = nullptr;
  g.current_row = -1;
  g.unclaimed = 0;
  g.replaced = -1;
  for (int32_t u = 0; u < USER_INPUT_USERS; ++u) {
    Controller_SetButtonSticks(u, 1, &kDpadStick);
    // Cleared before SetSchemeMaps, which writes the scheme into this record. The empty actor also
    // makes the assignment below treat each controlled user as new.
    g.actions[u] = USER_ACTION_RECORD{};
    USER_INPUT_RECORD* r = Rec(u);
    r->map_a = r->map_b = r->map_c = nullptr;
    SetSchemeMaps(u, SchemeOf(u));
  }
  Controller_AssignUserMachines();
  g.takeover = Sv().is_takeover_enabled ? (Sv().is_takeover_enabled() != 0) : 0;
}

// Samples every user first and only then deals with actors and schemes, so the takeover check sees
// this pass's activity for all of them.
void Controller_UpdateUserInput(float dt) {
  if (!g.records) return;
  for (int32_t u = 0; u < USER_INPUT_USERS; ++u) {
    USER_INPUT_RECORD& r = g.records[u];
    if (!HasDevice(u)) {
      // A user whose controller is gone counts as idle, which is what lets another user take over
      // the actor.
      r.active = 0;
      continue;
    }
    uint32_t slot = SlotHeld(u);
    r.active = slot != 0;
    GAME_ACTOR* actor = g.actions[u].actor;
    bool override_on = false;
    USER_SCRIPTED_STICK script{};
    bool target = actor && Sv().is_script_target && Sv().is_script_target(actor);
    if (target && Sv().get_scripted_stick && Sv().get_scripted_stick(actor, &script)) {
      override_on = true;
      // Script angles are in world terms. The camera heading is taken off here and added again in
      // Controller_WriteActorController, so the actor moves the way the script asked whatever the
      // camera does.
      for (int32_t i = 0; i < 2; ++i) script.angle[i] -= Heading(u);
    } else if (!target && Sv().rules_is_state2 && Sv().rules_is_state2()) {
      override_on = true;
      script = USER_SCRIPTED_STICK{};
    }
    uint32_t now = 0;
    for (int32_t a = 0; a < USER_INPUT_ACTIONS; ++a)
      if ((slot >> kActionBit[a]) & 1u) now |= 1u << a;
    if (override_on) {
      // The action on column 25 stays with the player: its real state passes through, and a script
      // cannot force it either way.
      int32_t keep = r.map_a ? r.map_a[25] : -1;
      uint32_t forced = 0;
      // Bounds the script's count to 0..3 before its actions array is read.
      int32_t n = script.count < 0 ? 0 : (script.count > 3 ? 3 : script.count);
      for (int32_t i = 0; i < n; ++i)
        if (script.actions[i] >= 0 && script.actions[i] < USER_INPUT_ACTIONS) forced |= 1u << script.actions[i];
      uint32_t keep_mask = keep >= 0 ? 1u << keep : 0u;
      now = (now & keep_mask) | (forced & ~keep_mask);
    }
    UpdateActions(r, now, dt);
    for (int32_t s = 0; s < 2; ++s) {
      float x, y;
      if (override_on) {
        float sine, cosine;
        // The factor is 2 pi / 65536, turning angle units into radians. The negative sine and the
        // cosine undo the atan2(-x, y) in UpdateStick, so the stick ends up with the script's
        // angle again.
        float rad = static_cast<float>(script.angle[s]) * 9.58738e-5f;
        sine = std::sin(rad);
        cosine = std::cos(rad);
        x = -sine * script.magnitude[s];
        y = cosine * script.magnitude[s];
      } else {
        // Stick 0 uses channels 0 and 1, stick 1 uses 2 and 3.
        x = SlotAxis(u, 2 * s);
        y = SlotAxis(u, 2 * s + 1);
        // Only real sticks are tested here; a scripted deflection does not make the user active.
        if (std::fabs(x) > 0.5f || std::fabs(y) > 0.5f) r.active = 1;
      }
      UpdateStick(r.sticks[s], x, y, dt);
    }
    // Runs after the two real sticks and after UpdateActions, whose held bits it uses.
    RunButtonSticks(r, dt);
    r.first_update = 0;
  }
  g.dt = dt;
  Controller_AssignUserMachines();
  // Schemes can change during play. The switch is made once sampling is done, so the forced-action
  // step above used one map throughout the pass.
  for (int32_t u = 0; u < USER_INPUT_USERS; ++u) {
    int32_t scheme = SchemeOf(u);
    if (scheme == g.schemes[u]) continue;
    g.records[u].map_a = g.records[u].map_b = g.records[u].map_c = nullptr;
    SetSchemeMaps(u, scheme);
  }
}

// Compares the actors' user slots with the actor noted for each user and acts on the differences.
// If two actors name the same user, the later one in the list wins.
void Controller_AssignUserMachines() {
  if (g.takeover) Controller_TakeOverIdleUsers();
  GAME_ACTOR* now[USER_INPUT_USERS]{};
  for (GAME_ACTOR* a = FirstActor(); a; a = NextActor(a)) {
    ACTOR_CONTROLLER* c = ControllerOf(a);
    if (c && ValidRow(c->user_slot)) now[c->user_slot] = a;
  }
  for (int32_t u = 0; u < USER_INPUT_USERS; ++u) {
    GAME_ACTOR* before = g.actions[u].actor;
    if (now[u] == before) continue;
    // A change of player exits the active states once (the nodes reset at
    // their next activation); a user without a player has no machine.
    if (before && Sv().run_states) Sv().run_states(g.machines, u, 0.0f, 1);
    // Losing the actor frees the machine and gaining a first one builds it. Going straight from
    // one actor to another keeps the machine, whose states were exited just above.
    if (!now[u]) {
      if (Sv().free_machine) Sv().free_machine(g.machines, u);
    } else if (!before && Sv().build_machine) {
      Sv().build_machine(g.machines, u);
    }
    // Stored last, so the exit run above still finds the old actor in the record.
    g.actions[u].actor = now[u];
  }
}

// Hands an idle user's actor to an active user who has none. The candidate must share the low 16
// bits of the machine word and be on the same side or on none (-1); the lowest such row wins.
void Controller_TakeOverIdleUsers() {
  if (!g.records) return;
  for (int32_t i = 0; i < USER_INPUT_USERS; ++i) {
    GAME_ACTOR* actor = g.actions[i].actor;
    if (!actor) continue;
    if (!g.records[i].active) {
      g.unclaimed = 1;
      int32_t machine = Sv().slot_machine ? Sv().slot_machine(i) & 0xffff : 0;
      int32_t side = Sv().user_side ? Sv().user_side(i) : -1;
      for (int32_t j = 0; j < USER_INPUT_USERS; ++j) {
        if (j == i || g.actions[j].actor || !g.records[j].active) continue;
        int32_t mj = Sv().slot_machine ? Sv().slot_machine(j) & 0xffff : 0;
        int32_t sj = Sv().user_side ? Sv().user_side(j) : -1;
        if (mj != machine || (sj != side && sj != -1)) continue;
        // Controller_AssignUserMachines scans the controllers right after this, so the new slot
        // must already be in place there.
        if (ACTOR_CONTROLLER* c = ControllerOf(actor)) c->user_slot = j;
        g.actions[j].actor = actor;  // counts as controlling it for the rest of the pass
        g.unclaimed = 0;
        g.replaced = i;
        if (Sv().swap_user_setups) Sv().swap_user_setups(i, j);
        break;
      }
    } else if (g.unclaimed) {
      g.unclaimed = 0;
      g.replaced = -1;
    }
  }
}

void Controller_EnableTakeover(int32_t enabled) { g.takeover = enabled != 0; }
int32_t Controller_GetReplacedUser() { return g.takeover ? g.replaced : -1; }

CONTROL_MACHINE_STATE** Controller_GetMachines() { return g.machines; }
CONTROL_SELECTION_ENTRY* Controller_GetSelectionBlock() { return g.selection; }

// Clears the previous request, runs the user's states and sends on what they asked for. The time
// step is the one saved by the last Controller_UpdateUserInput.
void Controller_RunUserControl(int32_t row) {
  if (!ValidRow(row)) return;
  USER_ACTION_RECORD& rec = g.actions[row];
  rec.requested_move = 0;
  rec.move_argument = 0;
  rec.input_consumed = 0;
  // State callbacks such as Controller_ApplyHeldActions take no row and read it from here; outside
  // this call they find -1 and do nothing.
  g.current_row = row;
  if (Sv().run_states) Sv().run_states(g.machines, row, g.dt, 0);
  g.current_row = -1;
  Controller_WriteActorController(row);
}

// Delivers the requested move and the stick. Unless the controller is in mode 6 without assist bit
// 21, a move goes straight to it; otherwise it is held in queued_move, subject to the move gate.
// The stick is written either way.
void Controller_WriteActorController(int32_t row) {
  if (!ValidRow(row)) return;
  USER_ACTION_RECORD& rec = g.actions[row];
  ACTOR_CONTROLLER* c = ControllerOf(rec.actor);
  if (!c) return;
  int32_t move = rec.requested_move;
  if (c->mode != 6 || (c->assist_flags & (1u << 21))) {
    // No request leaves the controller's last move in place.
    if (move) {
      c->requested_move = move;
      if (c->on_move_changed) c->on_move_changed(c, move);
      c->move_arg = rec.move_argument;
    }
  } else {
    float now = Now();
    // Move 81 is not queued, and nothing is until the clock has passed the gate.
    if (move == 81 || now <= rec.move_gate) {
    } else if (move == 18) {
      // Move 18 does not queue itself: it turns a waiting 17 or 20 to 41 into 19 and otherwise
      // changes nothing.
      int32_t q = rec.queued_move;
      if (q == 17 || (q >= 20 && q <= 41)) rec.queued_move = 19;
    } else if (move) {
      bool gated = (move >= 1 && move <= 16) || move == 97 || move == 101;
      bool blocked = false;
      if (gated) {
        GAME_ACTOR* holder = Sv().ball_holder ? Sv().ball_holder() : nullptr;
        // These moves wait a further 0.3 after the gate: with the gate at 10.133 they are refused
        // up to 10.433. They are also refused while another actor holds the ball and the user's
        // word 6 is set.
        blocked = now <= rec.move_gate + 0.3f ||
                  (holder && holder != rec.actor && c->user_slot != -1 && Sv().user_word6 && Sv().user_word6(c->user_slot));
      }
      if (!blocked) rec.queued_move = move;
    }
  }
  float magnitude = 0.0f;
  // A column of 0 or more also proves that the record exists, so records is not tested again
  // below.
  int32_t col = MapStick(row, 0);
  if (col >= 0) {
    const USER_STICK& s = g.records[row].sticks[col];
    // Below a quarter deflection the magnitude sent is 0, but the angle keeps its last value, so
    // the actor's direction does not jump when the stick is let go.
    if (s.magnitude >= 0.25f && s.magnitude > 0.0f) {
      rec.stick_angle = s.angle;
      magnitude = s.magnitude;
    }
  }
  c->stick_magnitude = magnitude;
  // Turns the camera-relative angle into a world angle within one turn: 0xf000 plus a heading of
  // 0x2000 becomes 0x1000.
  c->stick_angle = (rec.stick_angle + Heading(row)) & 0xffff;
}

// Goes from column to action by the user's scheme, then to the bit, so game code can ask for a
// column without knowing which button is bound. Unbound columns read 0.
int32_t Controller_IsActionHeld(int32_t row, int32_t column) {
  return Bit(row, MapAction(row, column), &USER_INPUT_RECORD::held);
}
int32_t Controller_IsActionPressed(int32_t row, int32_t column) {
  return Bit(row, MapAction(row, column), &USER_INPUT_RECORD::pressed);
}
int32_t Controller_IsActionReleased(int32_t row, int32_t column) {
  return Bit(row, MapAction(row, column), &USER_INPUT_RECORD::released);
}
// For these four timers 0 can mean either just now or not bound; Controller_IsActionUnmapped tells
// the two apart.
float Controller_GetActionTimeSincePress(int32_t row, int32_t column) { return Timer(row, MapAction(row, column), 0); }
float Controller_GetActionTimeSinceRelease(int32_t row, int32_t column) { return Timer(row, MapAction(row, column), 1); }
float Controller_GetActionTimeReleased(int32_t row, int32_t column) { return Timer(row, MapAction(row, column), 2); }
float Controller_GetActionTimeHeld(int32_t row, int32_t column) { return Timer(row, MapAction(row, column), 3); }
int32_t Controller_IsActionUnmapped(int32_t row, int32_t column) { return MapAction(row, column) < 0; }
int32_t Controller_GetActionInput(int32_t row, int32_t column) { return MapAction(row, column); }
int32_t Controller_GetStickIndex(int32_t row, int32_t column) { return MapStick(row, column); }
int32_t Controller_IsStickUnmapped(int32_t row, int32_t column) { return MapStick(row, column) < 0; }

// Defines getters that find the stick through the scheme's column map and return zero if it is
// unbound. The second macro below takes the stick number itself.
#define KZ_STICK_FIELD(name, type, field)                      \
  type name(int32_t row, int32_t column) {                     \
    const USER_STICK* s = Stick(row, MapStick(row, column));   \
    return s ? s->field : type{};                              \
  }
KZ_STICK_FIELD(Controller_GetStickMagnitude, float, magnitude)
KZ_STICK_FIELD(Controller_GetStickX, float, x)
KZ_STICK_FIELD(Controller_GetStickY, float, y)
KZ_STICK_FIELD(Controller_GetStickAngle, int32_t, angle)
KZ_STICK_FIELD(Controller_GetStickAngleChange, int32_t, angle_change)
KZ_STICK_FIELD(Controller_GetStickRotation, int32_t, rotation)
KZ_STICK_FIELD(Controller_GetStickLastAngle, int32_t, last_angle)
#undef KZ_STICK_FIELD

#define KZ_USER_STICK_FIELD(name, type, field)   \
  type name(int32_t row, int32_t stick) {        \
    const USER_STICK* s = Stick(row, stick);     \
    return s ? s->field : type{};                \
  }
KZ_USER_STICK_FIELD(Controller_GetUserStickMagnitude, float, magnitude)
KZ_USER_STICK_FIELD(Controller_GetUserStickX, float, x)
KZ_USER_STICK_FIELD(Controller_GetUserStickY, float, y)
KZ_USER_STICK_FIELD(Controller_GetUserStickAngle, int32_t, angle)
KZ_USER_STICK_FIELD(Controller_GetUserStickAngleChange, int32_t, angle_change)
KZ_USER_STICK_FIELD(Controller_GetUserStickRotation, int32_t, rotation)
KZ_USER_STICK_FIELD(Controller_GetUserStickDeflectStamp, float, deflect_stamp)
#undef KZ_USER_STICK_FIELD

int32_t Controller_GetStickWorldAngle(int32_t row, int32_t column) {
  // Not cut to 16 bits, unlike the angle written to the controller: 0xf000 plus 0x2000 stays
  // 0x11000. An unbound column gives the heading alone.
  return Controller_GetStickAngle(row, column) + Heading(row);
}
int32_t Controller_GetStickLastWorldAngle(int32_t row, int32_t column) {
  return Controller_GetStickLastAngle(row, column) + Heading(row);
}
int32_t Controller_GetCameraHeading(int32_t row) { return ValidRow(row) ? Heading(row) : 0; }
int32_t Presentation_GetSlotBaseWord(int32_t slot) { return Controller_GetCameraHeading(slot); }
int32_t Controller_GetSlotBinding(int32_t slot, int32_t input) { return MapAction(slot, input); }

// Takes an action number and skips the scheme, so the answer does not change when the user
// switches schemes.
int32_t Controller_IsInputHeld(int32_t row, int32_t action) { return Bit(row, action, &USER_INPUT_RECORD::held); }
int32_t Controller_IsInputPressed(int32_t row, int32_t action) {
  return Bit(row, action, &USER_INPUT_RECORD::pressed);
}
int32_t Controller_IsInputReleased(int32_t row, int32_t action) {
  return Bit(row, action, &USER_INPUT_RECORD::released);
}
float Controller_GetInputTimeSincePress(int32_t row, int32_t action) { return Timer(row, action, 0); }
float Controller_GetInputTimeSinceRelease(int32_t row, int32_t action) { return Timer(row, action, 1); }
float Controller_GetInputTimeReleased(int32_t row, int32_t action) { return Timer(row, action, 2); }
float Controller_GetInputTimeHeld(int32_t row, int32_t action) { return Timer(row, action, 3); }

int32_t Controller_IsUserActive(int32_t row) {
  USER_INPUT_RECORD* r = Rec(row);
  return r ? r->active : 0;
}
int32_t Controller_IsRightStickPushed(int32_t row) { return Controller_GetUserStickMagnitude(row, 1) > 0.5f; }
GAME_ACTOR* Controller_GetControlledActor(int32_t row) { return ValidRow(row) ? g.actions[row].actor : nullptr; }
USER_ACTION_RECORD* Controller_GetActionRecord(int32_t row) { return ValidRow(row) ? &g.actions[row] : nullptr; }
int32_t Controller_GetCurrentUserRow() { return g.current_row; }
int32_t Controller_GetActorUser(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = ControllerOf(actor);
  return c ? c->user_slot : -1;
}
int32_t Controller_GetUserControlMode(int32_t row) {
  ACTOR_CONTROLLER* c = ValidRow(row) ? ControllerOf(g.actions[row].actor) : nullptr;
  return c ? c->mode : 0;
}
int32_t Controller_GetActionRecordWord(int32_t row) { return ValidRow(row) ? g.actions[row].pending_call : 0; }
// Takes a pointer so that a controller's user_slot can be passed as it is; null, or a slot of -1
// for no user, is ignored.
void Controller_ClearQueuedMove(const int32_t* user) {
  if (ValidUser(user)) g.actions[*user].queued_move = 0;
}
// Queued moves are refused until 0.133 from now: set at 10.0, the gate opens after 10.133.
void Controller_SetMoveGate(const int32_t* user) {
  if (ValidUser(user)) g.actions[*user].move_gate = Now() + 0.133f;
}
void Controller_SetActionFlag(const int32_t* user) {
  if (ValidUser(user)) g.actions[*user].double_tap_guard = 1;
}

// Looks up both actors before writing either. Only the action records change; the controllers'
// user_slot, which the next Controller_AssignUserMachines goes by, is left alone.
void Controller_SwapUserActors(int32_t first_user_word, int32_t second_user_word) {
  if (first_user_word == second_user_word) return;
  GAME_ACTOR* first = first_user_word >= 0 ? ActorOfUser(first_user_word) : nullptr;
  GAME_ACTOR* second = second_user_word >= 0 ? ActorOfUser(second_user_word) : nullptr;
  if (ValidRow(first_user_word)) g.actions[first_user_word].actor = second;
  if (ValidRow(second_user_word)) g.actions[second_user_word].actor = first;
}

void Controller_SwapUserInputs(const ACTOR_CONTROLLER* a, const ACTOR_CONTROLLER* b) {
  if (a && b) Controller_SwapUserActors(a->user_slot, b->user_slot);
}

// Drops the waiting move and closes the gate, so the same input cannot queue another at once.
void Controller_ClearUserInputWord2(const ACTOR_CONTROLLER* controller) {
  if (!controller) return;
  Controller_ClearQueuedMove(&controller->user_slot);
  Controller_SetMoveGate(&controller->user_slot);
}

// Adds controller button bits for the record's held flags and clears none, so bits already set
// stay. Flags 1 and 2 apply to any actor, the rest to one not holding the ball. For such an actor,
// flags 0x31 add 0x2, 0x200 and 0x400.
void Controller_ApplyActionFlags(const USER_ACTION_RECORD* record, ACTOR_CONTROLLER* controller,
                                 GAME_ACTOR* actor) {
  if (!record || !controller) return;
  uint32_t f = record->held_flags;
  uint32_t bits = controller->buttons;
  if (f & 1u) bits |= 0x2u;
  if (f & 2u) bits |= 0x4u;
  GAME_ACTOR* holder = Sv().ball_holder ? Sv().ball_holder() : nullptr;
  GAME_ACTOR* marked = Sv().switch_subject ? Sv().switch_subject() : nullptr;
  if (holder != actor) {
    // The current switch subject does not get these two bits.
    if (!(marked && marked == actor)) {
      if (f & 4u) bits |= 0x8u;
      if (f & 8u) bits |= 0x10u;
    }
    if (f & 0x10u) {
      bits |= 0x200u;
      // Flag 0x20 counts only together with 0x10, and 0x40 only without it.
      if (f & 0x20u) bits |= 0x400u;
    } else if (f & 0x40u) {
      bits |= 0x800u;
    }
  }
  controller->buttons = bits;
}

int32_t Controller_PromptIcon(uint32_t variant, int32_t action) {
  static constexpr int32_t kIcons[8][3] = {{41, 51, 4}, {42, 52, 5}, {43, 53, 6}, {44, 54, 7},
                                           {40, 47, 0}, {37, 50, 3}, {38, 49, 2}, {39, 48, 1}};
  if (action < 8 || action > 15) return 0;
  // Bit 0 of the variant wins over bit 1. Variant 2 with action 12 reads row 4, column 1, which is
  // icon 47.
  int32_t v = (variant & 1u) ? 0 : ((variant & 2u) ? 1 : 2);
  return kIcons[action - 8][v];
}

uint32_t Controller_PromptTextId(int32_t row, int32_t column) {
  static constexpr uint32_t kIds[8] = {0x4ccb12ccu, 0x988a2d13u, 0xd5c24376u, 0x01837ca9u,
                                       0xa047d689u, 0x244fa2ffu, 0x3d1baf2fu, 0x19a4f1cbu};
  // Only actions 8 to 15 have a text; an unbound column comes back as -1 and gives 0.
  int32_t a = MapAction(row, column);
  return a >= 8 && a <= 15 ? kIds[a - 8] : 0u;
}

namespace {
bool PadCategory(int32_t user) {
  int32_t c = user >= 0 && Sv().user_device_category ? Sv().user_device_category(user) : 0;
  return c == 1 || c == 2;
}
}  // namespace

// Reads the scheme table rather than the input record, so it works before a match has set up any
// records. A negative user gets scheme 0 and the non-pad icons.
int32_t Controller_PromptIconForUser(int32_t user, int32_t column) {
  if (column < 0 || column >= USER_ACTION_COLUMNS) return 0;
  int32_t scheme = user >= 0 ? SchemeOf(user) : 0;
  return Controller_PromptIcon(PadCategory(user) ? 2u : 0u, kSchemes[scheme].a[column]);
}

int32_t Controller_StickPromptIconForUser(int32_t user, int32_t column) {
  if (column < 0 || column >= USER_STICK_COLUMNS) return 0;
  int32_t scheme = user >= 0 ? SchemeOf(user) : 0;
  int32_t stick = kSchemes[scheme].c[column];
  bool pad = PadCategory(user);
  if (stick == 0) return pad ? 59 : 12;
  if (stick == 1) return pad ? 60 : 17;
  return 0;
}

int32_t Controller_ActionDirection(int32_t row, int32_t column) { return Direction(MapAction(row, column)); }
// Kinds 1 to 5 stand for columns 34 to 38.
int32_t Controller_ShotTypeDirection(int32_t row, int32_t kind) {
  return kind >= 1 && kind <= 5 ? Controller_ActionDirection(row, 33 + kind) : -1;
}
// Returns the offset from column 34, so column 36 gives 2; the lowest column wins if several are
// pressed.
int32_t Controller_FirstPressedOf34To38(int32_t row) {
  for (int32_t i = 0; i < 5; ++i)
    if (Controller_IsActionPressed(row, 34 + i)) return i;
  return -1;
}
int32_t Controller_FirstHeldOf34To38(int32_t row) {
  for (int32_t i = 0; i < 5; ++i)
    if (Controller_IsActionHeld(row, 34 + i)) return i;
  return -1;
}

int32_t Controller_IsSpecialInputMode() {
  if (Sv().is_special_play_setup && Sv().is_special_play_setup()) return 1;
  return Sv().game_type_kind && Sv().game_type_kind() == 2 ? 1 : 0;
}

int32_t Controller_IsLateCatch(GAME_ACTOR* actor) {
  float caught = 0.0f;
  if (!actor || !Sv().carried_ball_catch_time || !Sv().carried_ball_catch_time(actor, &caught)) return 0;
  if (Now() - caught >= 0.5f) return 0;
  float distance = Sv().distance_to_basket_squared ? Sv().distance_to_basket_squared(actor) : 0.0f;
  // Compared as a square, which saves a root; the limit is a distance of about 1066.8.
  if (distance <= 1138062.375f) return 0;
  return Sv().clock_time_left && Sv().clock_time_left() > 3.0f ? 1 : 0;
}

// Builds flags in the layout that Controller_ApplyActionFlags reads: holding columns 0 and 12
// gives 0x11. With moves_only set, just the first two columns are looked at.
uint32_t Controller_GetHeldActionBits(int32_t row, int32_t moves_only) {
  static constexpr int32_t kColumns[6] = {0, 1, 3, 12, 14, 15};
  static constexpr uint32_t kBits[6] = {1, 2, 8, 0x10, 0x20, 0x40};
  uint32_t flags = 0;
  for (int32_t i = 0; i < (moves_only ? 2 : 6); ++i)
    if (Controller_IsActionHeld(row, kColumns[i])) flags |= kBits[i];
  return flags;
}
int32_t Controller_IsSkipActionReleased(int32_t row) {
  static constexpr int32_t kColumns[] = {5,  11, 21, 8,  16, 23, 4,  12, 22, 10, 28,
                                         24, 29, 18, 20, 40, 41, 42, 43, 44, 45, 25};
  for (int32_t c : kColumns)
    if (Controller_IsActionReleased(row, c)) return 1;
  return 0;
}
// Works only while a user's states are running, since it needs current_row. If the stick test
// passes for both 2 and 8, 2 wins.
void Controller_PassTriggerValue() {
  const int32_t row = g.current_row;
  if (!ValidRow(row) || MapStick(row, 7) < 0 || !Sv().is_press_breaker_on || !Sv().is_press_breaker_on()) return;
  if (!Sv().set_press_breaker_value || !Sv().stick_test) return;
  GAME_ACTOR* actor = g.actions[row].actor;
  float magnitude = Controller_GetStickMagnitude(row, 7);
  if (Sv().stick_test(actor, 2))
    Sv().set_press_breaker_value(2, magnitude);
  else if (Sv().stick_test(actor, 8))
    Sv().set_press_breaker_value(1, magnitude);
}
void Controller_ApplyHeldActions(float) {
  const int32_t row = g.current_row;
  if (!ValidRow(row)) return;
  GAME_ACTOR* actor = g.actions[row].actor;
  // An actor without a controller is caught by the null test in the called function.
  Controller_ApplyActionFlags(&g.actions[row], ControllerOf(actor), actor);
}
int32_t Controller_GetColumnCallKind(int32_t row, int32_t column) { return Direction(MapAction(row, column)); }
int32_t Controller_GetPressedSlotColumn(int32_t row) { return Controller_FirstPressedOf34To38(row); }
int32_t Controller_IsButtonHeld(int32_t row, int32_t button) { return Bit(row, button, &USER_INPUT_RECORD::held); }
int32_t Controller_IsButtonPressed(int32_t row, int32_t button) {
  return Bit(row, button, &USER_INPUT_RECORD::pressed);
}
int32_t Controller_IsButtonReleased(int32_t row, int32_t button) {
  return Bit(row, button, &USER_INPUT_RECORD::released);
}
float Controller_GetButtonTimer(int32_t row, int32_t button, int32_t which) { return Timer(row, button, which); }

namespace {
uint32_t g_shot_flags = 0;
}  // namespace
void Presentation_ClearShotFlags() { g_shot_flags = 0; }
uint32_t Presentation_GetShotFlags() { return g_shot_flags; }
void Presentation_SetShotFlag(int32_t bit) {
  // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such bits are
  // ignored.
  if (bit >= 0 && bit < 32) g_shot_flags |= 1u << bit;
}
int32_t Util_TestBit(int32_t bit, uint32_t mask) { return bit >= 0 && bit < 32 ? (mask >> bit) & 1u : 0; }

// Elements 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix. The buffer must hold count * 16
// floats.
void Util_SetIdentityMatrices(int32_t count, float* matrices) {
  if (!matrices) return;
  for (int32_t m = 0; m < count; ++m)
    for (int32_t i = 0; i < 16; ++i) matrices[m * 16 + i] = (i % 5 == 0) ? 1.0f : 0.0f;
}
// Without a source or a copy service, falls back to a zeroed 208-byte header and twenty identity
// matrices, so matrices needs room for 320 floats. In the fallback either output may be null and
// is then skipped.
void Util_InitMatrixBlock(const void* source, void* header, float* matrices) {
  if (source && Sv().copy_matrix_block) {
    Sv().copy_matrix_block(source, header, matrices);
    return;
  }
  if (header) std::memset(header, 0, 208);
  Util_SetIdentityMatrices(20, matrices);
}
