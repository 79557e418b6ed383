// A small world for the control machine: ten users' slots with held words
// and axes, fake players whose records are their controllers, the real
// machines built from the state table, and a gameplay world whose answers
// a test sets. Game actions map through a test's own map (column -> input
// action) so that each action a test presses is one button.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "presentation/arena/control/control_handlers.h"
#include "presentation/arena/control/control_machine.h"
#include "presentation/arena/control/control_states.h"
#include "presentation/arena/control/control_world.h"
#include "presentation/arena/control/move_selection.h"

namespace control_fixture {

// Which slot bit holds each of the sixteen input actions.
constexpr int32_t kSlotBit[USER_INPUT_ACTIONS] = {1, 0, 14, 15, 10, 11, 13, 12, 6, 7, 8, 9, 2, 3, 4, 5};

struct PLAYER {
  ACTOR_CONTROLLER controller{};
  int32_t side = 0;
  int32_t slot = 0;
  int32_t category = 0;
  uint32_t state_flags = 0;
  int32_t facing_up = 0;
};

struct WORLD {
  uint32_t held[USER_INPUT_USERS]{};
  float axes[USER_INPUT_USERS][4]{};
  PLAYER players[10]{};
  int32_t player_count = 0;
  int32_t game_state = 10;
  int32_t ball_state = 0;
  int32_t team_size = 5;
  int32_t offence_side = 0;
  int32_t phase = 0;
  GAME_ACTOR* holder = nullptr;
  int32_t switch_running = 0;
  GAME_ACTOR* switch_to = nullptr;
  int32_t switch_starts = 0, switch_ends = 0;
  int32_t flick_option = 0;
  int32_t clipboard_engaged[2]{};
  float distance = 1000.0f;  // to the attacked basket
  std::vector<int32_t> exits;
};
inline WORLD w;

inline GAME_ACTOR* Actor(int32_t i) { return reinterpret_cast<GAME_ACTOR*>(&w.players[i]); }
inline PLAYER* Of(GAME_ACTOR* a) { return reinterpret_cast<PLAYER*>(a); }
inline int32_t IndexOf(GAME_ACTOR* a) { return static_cast<int32_t>(Of(a) - w.players); }

inline KZUSER_INPUT_SERVICES InputServices() {
  KZUSER_INPUT_SERVICES s{};
  s.slot_has_device = [](int32_t) { return 1; };
  s.slot_held = [](int32_t slot) { return w.held[slot]; };
  s.slot_axis = [](int32_t slot, int32_t c) { return w.axes[slot][c]; };
  s.first_actor = [] { return w.player_count ? Actor(0) : nullptr; };
  s.next_actor = [](GAME_ACTOR* a) { return IndexOf(a) + 1 < w.player_count ? Actor(IndexOf(a) + 1) : nullptr; };
  s.actor_controller = [](GAME_ACTOR* a) { return &Of(a)->controller; };
  s.ball_holder = [] { return w.holder; };
  s.reset_machines = &Controller_ResetMachines;
  s.build_machine = &Controller_BuildMachine;
  s.free_machine = &Controller_FreeUserMachine;
  s.run_states = &Controller_RunStates;
  return s;
}

inline CONTROL_WORLD_SERVICES World() {
  CONTROL_WORLD_SERVICES s{};
  s.controller = [](GAME_ACTOR* a) { return &Of(a)->controller; };
  s.side = [](GAME_ACTOR* a) { return Of(a)->side; };
  s.court_slot = [](GAME_ACTOR* a) { return Of(a)->slot; };
  s.slot_player = [](int32_t side, int32_t slot) -> GAME_ACTOR* {
    for (int32_t i = 0; i < w.player_count; ++i)
      if (w.players[i].side == side && w.players[i].slot == slot) return Actor(i);
    return nullptr;
  };
  s.first_on_court = [] { return w.player_count ? Actor(0) : nullptr; };
  s.next_on_court = [](GAME_ACTOR* a) { return IndexOf(a) + 1 < w.player_count ? Actor(IndexOf(a) + 1) : nullptr; };
  s.holds_ball = [](GAME_ACTOR* a) { return a == w.holder ? 1 : 0; };
  s.side_on_offence = [](int32_t side) { return side == w.offence_side ? 1 : 0; };
  s.game_state = [] { return w.game_state; };
  s.ball_state = [] { return w.ball_state; };
  s.rules_word = [](int32_t word) { return word == 4 ? w.team_size : 0; };
  s.gameplay_phase = [] { return w.phase; };
  s.anim_category = [](GAME_ACTOR* a) { return Of(a)->category; };
  s.anim_interruptible = [](GAME_ACTOR*) { return 1; };
  s.player_state_flags = [](GAME_ACTOR* a) { return Of(a)->state_flags; };
  s.is_facing_up = [](GAME_ACTOR* a) { return Of(a)->facing_up; };
  s.clipboard_engaged = [](int32_t side) { return w.clipboard_engaged[side & 1]; };
  s.distance_to_attack_basket = [](GAME_ACTOR*) { return w.distance; };
  s.user_option = [](int32_t, int32_t which) { return which == CONTROL_OPTION_FLICK ? w.flick_option : 0; };
  s.Rules_CanTemporarySwitch = [](int32_t, GAME_ACTOR*) { return 1; };
  s.Rules_StartTemporarySwitch = [](GAME_ACTOR*, GAME_ACTOR* to) {
    w.switch_running = 1;
    w.switch_to = to;
    ++w.switch_starts;
  };
  s.Rules_IsTemporarySwitchRunning = [] { return w.switch_running; };
  s.Rules_EndTemporarySwitch = [] {
    w.switch_running = 0;
    ++w.switch_ends;
  };
  return s;
}

// Each user's game-action map: column -> input action, -1 unmapped.
struct MAPS {
  int32_t a[USER_ACTION_COLUMNS];
  int32_t c[USER_STICK_COLUMNS];
};
inline MAPS maps[USER_INPUT_USERS];

class CONTROL_TEST : public ::testing::Test {
 public:
  void SetUp() override {
    w = WORLD{};
    static const KZUSER_INPUT_SERVICES input = InputServices();
    static const CONTROL_WORLD_SERVICES world = World();
    Controller_SetUserInputServices(&input);
    Controller_SetWorldServices(&world);
    for (MAPS& m : maps) {
      for (int32_t& v : m.a) v = -1;
      for (int32_t& v : m.c) v = -1;
      m.c[0] = 0;  // the movement stick
    }
  }
  void TearDown() override {
    for (auto& p : w.players) p.controller.user_slot = -1;
    Controller_StartMatchInput();
    Controller_SetUserInputServices(nullptr);
    Controller_SetWorldServices(nullptr);
  }
  // A player for the user (its controller in the given mode) and the match
  // start; the users' maps are the test's.
  static GAME_ACTOR* AddPlayer(int32_t user, int32_t mode, int32_t side = 0, int32_t slot = 1) {
    PLAYER& p = w.players[w.player_count++];
    p = PLAYER{};
    p.controller.user_slot = user;
    p.controller.mode = mode;
    p.side = side;
    p.slot = slot;
    return Actor(w.player_count - 1);
  }
  static void Start() {
    Controller_StartMatchInput();
    UseMaps();
  }
  static void UseMaps() {
    USER_INPUT_RECORD* r = Controller_GetUserInputRecords();
    for (int32_t u = 0; u < USER_INPUT_USERS; ++u) {
      r[u].map_a = maps[u].a;
      r[u].map_c = maps[u].c;
    }
  }
  // Column -> its own input action (0..15).
  static void Map(int32_t column, int32_t input, int32_t user = 0) { maps[user].a[column] = input; }
  static void MapStick(int32_t column, int32_t entry, int32_t user = 0) { maps[user].c[column] = entry; }
  static void Hold(int32_t input, bool down, int32_t user = 0) {
    const uint32_t bit = 1u << kSlotBit[input];
    w.held[user] = down ? (w.held[user] | bit) : (w.held[user] & ~bit);
  }
  // Stick entry 0 or 1 at a 16-bit heading (direction (-x, y)) and magnitude.
  static void Stick(int32_t entry, float magnitude, float x_unit, float y_unit, int32_t user = 0) {
    w.axes[user][2 * entry] = x_unit * magnitude;
    w.axes[user][2 * entry + 1] = y_unit * magnitude;
  }
  // One frame: the input layer's update and each user's machine.
  static void Frame(float dt = 1.0f / 60.0f) {
    Controller_UpdateUserInput(dt);
    UseMaps();
    for (int32_t u = 0; u < USER_INPUT_USERS; ++u)
      if (Controller_GetControlledActor(u)) Controller_RunUserControl(u);
  }
  static int32_t Move(int32_t user = 0) { return Controller_GetActionRecord(user)->requested_move; }
  static const CONTROL_SELECTION_ENTRY& Entry(int32_t i) { return Controller_GetSelectionBlock()[i]; }
};

}  // namespace control_fixture
