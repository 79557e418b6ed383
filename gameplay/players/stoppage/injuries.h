// In-game injuries. A hard contact asks Player_RollContactInjury whether
// it injures the actor: the injury gate must allow it, and the chance is
// the injury chance curve at the player's rating 29 times the injury
// slider curve (slider 39 of his side) times his team's trainer factor.
// Player_InjureInGame picks the type from the contact's injury group,
// draws the days, asks the league, records the injury (the record below,
// the per-game state, the roster row), posts the injury event and starts
// the group's animation. While the game type is in the injury stoppage
// (game state 16), Player_UpdateInjuryStoppage waits for the animation to
// end or for a user's skip, and Player_ResolveInjury then sends the player
// to an examination or off and restarts play by the game state the injury
// interrupted: 18 ends the dead-ball sequence, 17 returns to state 17,
// anything else sets up an inbound at the sideline nearer the ball.
//
// The injury group table has 27 rows (row 0 empty) of two animation
// references (variants 0 and 1), two injury types (0 none) and the mode
// word passed with the animation. The program ships rows 1..26 without
// animations or types, so every injury is refused until the rows are filled
// (their animations come with animation content, the default clip set). An
// injury type's row (league's injury-type table) gives the weight of the
// pick, the two day ranges and the can-play word: an injury a player cannot
// play with sends him to an examination.
//
// The presentation's events, the online layer's controller input and the
// arena's controller-slot rows lie above gameplay and come through
// PLAYER_INJURY_SERVICES; a null entry answers as a world without them (no
// event posted, no button pressed).
//
// Draws come from the game generator: the roll one float; the injury one
// float per non-zero type of the group, then one draw for the days; the
// resolution one draw for the examination time when the injury sends the
// player to one. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/anim_ref_types.h"

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t PLAYER_INJURY_GROUPS = 27;
constexpr int32_t PLAYER_INJURY_STOPPAGE_STATE = 16;
constexpr int32_t PLAYER_INJURY_RESUME_STATE = 17;
constexpr int32_t PLAYER_INJURY_DEAD_BALL_STATE = 18;
constexpr uint32_t PLAYER_INJURY_SKIP_BUTTON = 1u << 2;
constexpr uint32_t PLAYER_INJURY_SWAP_VARIANTS = 1u << 2;  // bit of the contact's flag word
constexpr int32_t PLAYER_INJURY_ANIM_CATEGORY = 0x4E;

struct PLAYER_INJURY_GROUP {
  ANIM_REF animations[2];  // variants 0 and 1, resolved at game start
  int32_t types[2];        // injury types, 0 none
  int32_t mode;            // passed on with the animation
};
static_assert(sizeof(PLAYER_INJURY_GROUP) == 28, "seven words a row");

// The table's rows; tests fill their own and put the shipped ones back.
PLAYER_INJURY_GROUP* Player_GetInjuryGroups();

// The injury that happened and is not resolved yet.
struct PLAYER_INJURY_RECORD {
  int32_t pending;
  GAME_ACTOR* actor;
  PLAYERDATA* player;
  int32_t group;
  int32_t caller;  // the game state the injury interrupted
};
PLAYER_INJURY_RECORD* Player_GetInjuryRecord();
int32_t Player_IsInjuryPending();
GAME_ACTOR* Player_GetInjuredActor();
int32_t Player_GetInjuryGroup();
// Game start: the record cleared and the table's references resolved.
void Player_ResetInjuryRecord();
// The gameplay end: the record cleared.
void Player_ClearInjuryRecord();

struct PLAYER_INJURY_SERVICES {
  // Online layer: the buttons the controller slot pressed this frame, and
  // their consumption.
  uint32_t (*input_pressed)(int32_t slot);
  void (*consume_input)(int32_t slot, uint32_t mask);
  // Arena: the controller slot's row marked used.
  void (*mark_slot_row)(int32_t slot);
  // Presentation: the director events of an injury, of its animation's
  // end and of the doctor's report on the player.
  void (*post_injury_event)(GAME_ACTOR* actor);
  void (*post_injury_animation_ended_event)();
  void (*post_doctor_report_event)(PLAYERDATA* player);
};
// The table is copied; null restores the world without them.
void Player_SetInjuryServices(const PLAYER_INJURY_SERVICES* services);
const PLAYER_INJURY_SERVICES& Player_GetInjuryServices();

// payload: word 0 the injury group (0 none), word 1 the variant.
int32_t Player_RollContactInjury(GAME_ACTOR* actor, uint32_t contact_flags, const int32_t* payload);
// 1 when the injury was recorded; 0 when refused (no type, league).
int32_t Player_InjureInGame(GAME_ACTOR* actor, int32_t group, int32_t variant);
// Per frame; acts only in game state 16.
void Player_UpdateInjuryStoppage();
// code: the game state the injury interrupted (17, 18 or any other).
void Player_ResolveInjury(int32_t code);
