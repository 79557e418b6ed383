// What the control states and handlers ask of gameplay, the overlays, the
// camera and the options, as one table. The program installs the table
// that answers from those subsystems (Controller_InstallWorldServices);
// tests install their own. An entry left null answers 0 (no player, no
// flag, no call, distance 0), the empty world.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER;
struct GAME_ACTOR;

struct CONTROL_WORLD_SERVICES {
  // The player and his controller.
  ACTOR_CONTROLLER* (*controller)(GAME_ACTOR* player) = nullptr;
  int32_t (*side)(GAME_ACTOR* player) = nullptr;        // 0 home, 1 away
  int32_t (*court_slot)(GAME_ACTOR* player) = nullptr;  // 1..5, 0 none
  GAME_ACTOR* (*slot_player)(int32_t side, int32_t slot) = nullptr;
  GAME_ACTOR* (*first_on_court)() = nullptr;
  GAME_ACTOR* (*next_on_court)(GAME_ACTOR* player) = nullptr;
  uint32_t (*blocking_flags)(GAME_ACTOR* player) = nullptr;  // the two low bits of the state byte
  uint32_t (*role_word)(GAME_ACTOR* player) = nullptr;       // word 47 of the player record
  int32_t (*holds_ball)(GAME_ACTOR* player) = nullptr;
  int32_t (*side_on_offence)(int32_t side) = nullptr;
  // Game, ball, game type and modes.
  int32_t (*game_state)() = nullptr;
  int32_t (*ball_state)() = nullptr;
  int32_t (*game_type_kind)() = nullptr;
  int32_t (*rule_bit)(int32_t word, int32_t bit) = nullptr;
  int32_t (*rules_word)(int32_t word) = nullptr;
  int32_t (*rule16_test)() = nullptr;
  int32_t (*play_type)() = nullptr;
  int32_t (*play_type_option)() = nullptr;
  int32_t (*is_network_game)() = nullptr;
  int32_t (*is_play_type4_variant1)() = nullptr;
  int32_t (*gameplay_phase)() = nullptr;
  int32_t (*league_mode)() = nullptr;
  int32_t (*career_option)() = nullptr;
  int32_t (*drill_option)() = nullptr;
  int32_t (*drill_flag)(uint32_t mask) = nullptr;
  int32_t (*drill_running)() = nullptr;
  int32_t (*has_drill_role_actor)(int32_t side) = nullptr;
  int32_t (*is_forced_off_ball)(int32_t side) = nullptr;
  GAME_ACTOR* (*contest_dunker)() = nullptr;
  // Presentation: clipboard, arena word, camera.
  int32_t (*clipboard_engaged)(int32_t side) = nullptr;
  int32_t (*can_use_clipboard)(int32_t row) = nullptr;
  int32_t (*shared_arena_word)() = nullptr;
  int32_t (*camera_player_flag)(GAME_ACTOR* player, int32_t which) = nullptr;  // 0 first, 1 second
  int32_t (*camera_tracked_without_ball)() = nullptr;
  // The user's options.
  int32_t (*user_option)(int32_t row, int32_t which) = nullptr;  // CONTROL_OPTION_*
  int32_t (*user_slot_locked)(int32_t row) = nullptr;
  // Animation.
  int32_t (*anim_category)(GAME_ACTOR* player) = nullptr;
  int32_t (*anim_interruptible)(GAME_ACTOR* player) = nullptr;
  uint32_t (*anim_state_flags)(GAME_ACTOR* player) = nullptr;   // 0x20, 0x40
  uint32_t (*anim_flag_word)(GAME_ACTOR* player) = nullptr;     // MultiAnim_GetStance bits 0..2, bit 23
  uint32_t (*player_state_flags)(GAME_ACTOR* player) = nullptr;  // 0x10
  int32_t (*is_facing_up)(GAME_ACTOR* player) = nullptr;
  int32_t (*MultiAnim_GetFacingSide)(GAME_ACTOR* player) = nullptr;
  int32_t (*MultiAnim_IsReleaseSubState)(GAME_ACTOR* player) = nullptr;
  int32_t (*MultiAnim_GetStance)(GAME_ACTOR* player) = nullptr;
  int32_t (*contest_window)() = nullptr;
  int32_t (*push_query)(GAME_ACTOR* player) = nullptr;
  int32_t (*in_push_range)(GAME_ACTOR* player) = nullptr;
  int32_t (*Anim_IsBasketPlaySituation)(GAME_ACTOR* player) = nullptr;
  int32_t (*is_calling)(GAME_ACTOR* player) = nullptr;  // calling state with both call flags
  void (*set_screen_flag)(int32_t value) = nullptr;
  int32_t (*MultiAnim_GetStickQuadrant)(int32_t basket_angle, int32_t stick_angle) = nullptr;
  // Geometry (16-bit angles, centimetres).
  int32_t (*angle_to_own_basket)(GAME_ACTOR* player) = nullptr;
  int32_t (*angle_to_basket)(GAME_ACTOR* player) = nullptr;  // the basket the offence attacks
  int32_t (*offence_direction)() = nullptr;
  float (*distance_to_attack_basket)(GAME_ACTOR* player) = nullptr;
  int32_t (*velocity_heading)(GAME_ACTOR* player) = nullptr;
  int32_t (*is_moving)(GAME_ACTOR* player) = nullptr;
  int32_t (*facing)(GAME_ACTOR* player) = nullptr;
  GAME_ACTOR* (*target)(GAME_ACTOR* player) = nullptr;
  GAME_ACTOR* (*mark)(GAME_ACTOR* player) = nullptr;
  int32_t (*heading_between)(GAME_ACTOR* from, GAME_ACTOR* to) = nullptr;
  int32_t (*Rules_GetHeadingToTarget)(GAME_ACTOR* player) = nullptr;
  int32_t (*MultiAnim_GetMarkHeading)(GAME_ACTOR* player) = nullptr;
  // Control switches and calls.
  int32_t (*Rules_CanTemporarySwitch)(int32_t row, GAME_ACTOR* teammate) = nullptr;
  void (*Rules_StartTemporarySwitch)(GAME_ACTOR* player, GAME_ACTOR* teammate) = nullptr;
  int32_t (*Rules_IsTemporarySwitchRunning)() = nullptr;
  void (*Rules_EndTemporarySwitch)() = nullptr;
  int32_t (*call_available)(GAME_ACTOR* player) = nullptr;     // the call query of the actor core
  int32_t (*call_option)(int32_t row) = nullptr;
  int32_t (*can_call)(GAME_ACTOR* player) = nullptr;           // the call query of the ratings
  int32_t (*call_has_target)(GAME_ACTOR* player) = nullptr;
  void (*note_call_target)(GAME_ACTOR* player) = nullptr;
  void (*Player_RequestCall)(GAME_ACTOR* player, int32_t move) = nullptr;
  void (*Player_ClearCall)(GAME_ACTOR* player) = nullptr;
  void (*drop_pending_call)(GAME_ACTOR* player) = nullptr;
  // The side's play situation (of the ratings) is 1, is 2.
  int32_t (*Player_IsSideSituation1)(int32_t side) = nullptr;
  int32_t (*Player_IsSideSituation2)(int32_t side) = nullptr;
  void (*CourtEval_TakeCalledPlayer)(int32_t row, int32_t side) = nullptr;
  void (*Rules_ResetCalledPlay)(int32_t side) = nullptr;
  int32_t (*inbound_stage)() = nullptr;
  int32_t (*inbound_pass)() = nullptr;
  int32_t (*gameplay_block_flag)() = nullptr;
  int32_t (*gameplay_block_word)() = nullptr;
  float (*ball_state_age)() = nullptr;
  int32_t (*Behavior_ChooseStickMove)(GAME_ACTOR* player, int32_t kind) = nullptr;
};

// Options of the user's set-up the handlers read.
constexpr int32_t CONTROL_OPTION_FLICK = 0;
constexpr int32_t CONTROL_OPTION_POST = 1;
constexpr int32_t CONTROL_OPTION_SWITCH = 2;
constexpr int32_t CONTROL_OPTION_STICK = 3;  // 1: the second stick reads from the basket

void Controller_SetWorldServices(const CONTROL_WORLD_SERVICES* services);  // null: the empty world
const CONTROL_WORLD_SERVICES* Controller_GetWorldServices();  // null: none installed
const CONTROL_WORLD_SERVICES& Controller_World();
// The table that answers from the program's subsystems.
void Controller_InstallWorldServices();
