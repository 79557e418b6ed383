// Where gameplay meets the game-state machine, the presentation and the
// arena: the per-frame dispatch on the current game state, the practice
// branch of that dispatch, the steal hook, the crowd's celebration of a
// home basket, the due catch jump of a pass, the catch-point prediction
// of the ball and the play-art markers of a running set play.
//
// The frame hook table has one entry per game state 0..20; a state without
// an entry runs nothing, states 0, 3 and 18 run the empty operation. The
// dispatch ends in the entry's call: nothing of the frame follows it.
//
// Drawing, colours, the pass icon, the crowd, the play-art permission of
// the match shell, the coaching screens' play-art style and the online
// layer's controller slots lie above gameplay and come through the
// services table. Without a table the world has none of them: nothing is
// drawn, every colour is 0, there is no crowd, art is never allowed, every
// side's style is 0 and no controller slot is in use.
//
// Random draws come from the game generator, in the order written beside
// each operation. Game times are the root timer's seconds. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/anim_ref_types.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct SetPlayState;
struct PLAY_SLOT;

constexpr int32_t ACTOR_FRAME_HOOK_STATES = 21;
constexpr uint32_t ACTOR_CELEBRATION_TAG = 0xD2BE97FDu;
constexpr int32_t ACTOR_CELEBRATION_ROWS = 5;
constexpr int32_t ACTOR_CELEBRATION_COLUMNS = 2;
constexpr float ACTOR_CELEBRATION_RADIUS = 609.6f;
constexpr float ACTOR_CELEBRATION_CHANCE = 0.8f;
constexpr int32_t ACTOR_STEAL_RUMBLE = 10;

struct ACTOR_FRAME_SERVICES {
  // The match shell: 1 when play art may show for the side (0 home, 1
  // away) with word 8 of its possession record.
  int32_t (*is_play_art_allowed)(int32_t side, int32_t play_value);
  // The coaching screens: the side's play-art style (0 icons and single
  // markers, other values lines and routes).
  int32_t (*play_art_style)(int32_t side);
  // The online layer: 1 when the user's controller slot is in use.
  int32_t (*is_controller_slot_in_use)(int32_t user);
  // The overlay.
  void (*draw_marker)(const float point[4], uint32_t colour, float size);
  void (*draw_pass_line)(const float from[4], const float to[4], uint32_t colour);
  void (*draw_route)(const PLAY_SLOT* slots, int32_t role, uint32_t colour);
  void (*draw_step_marker)(const PLAY_SLOT* slots, int32_t role, int32_t shot_switch, uint32_t colour);
  void (*start_counters)();
  // The presentation; colours are 0xAARRGGBB.
  void (*show_pass_icon)(GAME_ACTOR* receiver, GAME_ACTOR* passer, int32_t flags);
  uint32_t (*user_colour)(GAME_ACTOR* player, int32_t user, int32_t alpha);
  uint32_t (*player_colour)(GAME_ACTOR* player, uint32_t default_colour, int32_t alpha);
  uint32_t (*player_tint)(GAME_ACTOR* player, int32_t alpha);
  // The arena.
  void* (*crowd)();
  int32_t (*is_crowd_busy)();
  int32_t (*tag_spectator_group)(uint32_t tag, int32_t count, const float point[4], float radius, float chance);
};
// The table is copied; null restores the world without them.
void Actor_SetFrameServices(const ACTOR_FRAME_SERVICES* services);
const ACTOR_FRAME_SERVICES& Actor_GetFrameServices();

// ------------------------------------------------- game-state frame

struct ACTOR_FRAME_HOOK {
  const char* name;
  void (*run)();
};
// The entry of the state; null for a state without one and outside 0..20.
const ACTOR_FRAME_HOOK* Actor_GetFrameHook(int32_t state);
// The operation of states 0, 3 and 18.
void Actor_NoFrameOperation();

// The trace (null: off) hears the name of each call the dispatch makes.
void Actor_SetGameStateFrameTrace(void (*trace)(const char* name));
// Once per frame with a positive frame time, from the gameplay step.
void Actor_RunGameStateFrame();

// ------------------------------------------------- ball hooks

// The actor takes the ball from its holder (none under the local variant
// 2 mode): the ball is stripped when held, moves to the actor, both
// rumble (effect 10), the rules count the possession and the actor is the
// last holder.
void Actor_OnSteal(GAME_ACTOR* actor);
// A made basket of the home team lets spectators near the shooter
// celebrate. Draws: one for the count, then four for each tagged
// spectator (row, column, start time, rate).
void Actor_StartSpectatorCelebration(GAME_BALL* ball);
// Resolves every entry of the celebration table (match start).
void Actor_ResolveCelebrationTable();
// The entry at row 0..4, column 0..1; null outside.
ANIM_REF* Actor_GetCelebrationEntry(int32_t row, int32_t column);
// Starts the pending catch jump when its frame has come.
void Actor_RunJumpIfDue();
// The ball's arrival time and catch point, state and time. Draws only
// through the rebound spot.
void Actor_PredictBallCatchPoint(GAME_BALL* ball);

// ------------------------------------------------- play art

// Per frame: marks the running play's roles on the court for the users.
void Actor_ShowPlayArt();
// flags bit 0: half alpha; bit 1: P holds the ball.
void Actor_ShowRoleMarker(GAME_ACTOR* player, const SetPlayState* run, int32_t role, int32_t flags);
void Actor_ShowPassMarker(int32_t flags, GAME_ACTOR* passer, const float passer_point[4], GAME_ACTOR* receiver,
                          const float receiver_point[4]);
void Actor_ShowShotMarker(int32_t flags, GAME_ACTOR* player, int32_t role, const SetPlayState* run);
