// The free-throw chain: a wait state, a start state that plays the
// shooter's routine clip, an idle state in which the user (or the computer)
// asks for the shot, a meter state whose speed follows the shooter's rating
// and the difficulty, a set state waiting for the release input, and the
// shot state. One set of sequence values per game holds what the states
// share; Anim_ResetFreeThrowSequence clears it (and the cached style
// clips) at game start. The meter's
// per-frame update is the multi-actor layer's, the set's finish the state
// routines', and the meter's end hands a scripted shooter to the game
// type's idle.
//
// The shooter's style clips are the court evaluation's animation set. The
// timing display and sequence step of the match, the users' inputs, the
// presentation and the behaviour marks belong to
// later subsystems and come through a services table; a null entry is a
// world without that subsystem (no presses, stick at rest, nothing held,
// no display). Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER;
struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

struct ANIM_FREE_THROW_SEQUENCE {
  int32_t stick_release_allowed;  // the stick came back to 0.5 or less since the attempt began
  int32_t release_request;
  int32_t release_variant;
  int32_t user_slot;     // -1 computer-driven
  int32_t slot_refresh;  // the next update takes the slot from the controller again
  int32_t active;
  int32_t difficulty;  // 0..4
  int32_t shooter_rating;
  float countdown;  // s until the idle state forces the request
  int32_t shooter_record[8];
};

constexpr int32_t ANIM_FREE_THROW_DIFFICULTIES = 5;
constexpr float ANIM_FREE_THROW_MAX_PULL = 200.0f;  // cm per finish, each of x and z
constexpr float ANIM_FREE_THROW_PUSHED = 0.9f;      // stick magnitude of a push
constexpr float ANIM_FREE_THROW_RELEASED = 0.5f;    // ... and of a released stick
constexpr uint32_t ANIM_FREE_THROW_SKIP_INPUTS = 0x3Cu;
extern const float ANIM_FREE_THROW_COUNTDOWN[ANIM_FREE_THROW_DIFFICULTIES];

// The shooter's clips from his personal style.
enum ANIM_FREE_THROW_CLIP { FREE_THROW_CLIP_WAIT, FREE_THROW_CLIP_ROUTINE, FREE_THROW_CLIP_METER,
                            FREE_THROW_CLIP_SET, FREE_THROW_CLIP_SHOT };

struct ANIM_FREE_THROW_SERVICES {
  // The shooter's style clip; the meter's also gives its value. Null: the
  // court evaluation's animation-set cache answers.
  const ANIM_CLIP* (*style_clip)(GAME_ACTOR* actor, int32_t which, float* meter_value);
  // A user slot's stick axis (2 horizontal, 3 vertical) and its inputs
  // pressed this frame; its game-action entry n pressed.
  float (*stick_axis)(int32_t slot, int32_t axis);
  uint32_t (*pressed)(int32_t slot);
  int32_t (*entry_pressed)(int32_t slot, int32_t entry);
  // The timing display and sequence of the match.
  void (*reset_display)();
  void (*display_user)(int32_t slot);
  void (*meter_clip)(const ANIM_CLIP* clip);
  void (*meter_speed)(float speed);
  void (*refresh_display)();
  void (*refresh_window)();
  void (*sequence_step)(GAME_ACTOR* actor);
  void (*sequence_request)(int32_t request, int32_t variant);
  void (*match_event_subject)(int32_t value);
  // The switch of the multi-actor subsystem (null: Anim_SwitchState).
  void (*switch_state)(GAME_ACTOR* actor, const ANIM_STATE_DESC* state);
  // Presentation: both hold words clear and nothing holds the gameplay; the
  // presentation takes over the slot's input; the free-throw notification.
  int32_t (*holds_clear)();
  int32_t (*input_taken)(int32_t slot);
  int32_t (*presentation_blocked)();  // the slot's input stays the shooter's
  void (*notify_free_throw)(GAME_ACTOR* actor);
  // The behaviour code: 1 when it takes over the computer shooter's idle
  // (the timed move-123 mark is the behaviour query's).
  int32_t (*behaviour_takes_idle)(GAME_ACTOR* actor);
  // The reaction record's state n.
  void (*reaction_state)(GAME_ACTOR* actor, int32_t state);
  // The meter pose refresh of the idle (words 18..21 of the state).
  void (*refresh_meter_pose)(GAME_ACTOR* actor, int32_t words[4]);
  // Game state 14: the paired scripted actors match and the game type's
  // scripted list has an entry of kind 1 (null: never).
  int32_t (*scripted_hand_over)(GAME_ACTOR* actor);
  void (*record_game_event)(int32_t event);
  // The rules' readiness flag (null: clear) and the game mode's query
  // whether the routine plays before the idle (null: it does).
  int32_t (*rules_ready)();
  int32_t (*routine_wanted)();
  // The free-throw setting value of the game mode (0..1); null 0.5.
  float (*free_throw_setting)();
  float idle_threshold;  // s a computer shooter idles before it asks
};
void Anim_SetFreeThrowServices(const ANIM_FREE_THROW_SERVICES* services);  // null: none
const ANIM_FREE_THROW_SERVICES& Anim_GetFreeThrowServices();

extern const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_WAIT;
extern const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_START;
extern const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_IDLE;
extern const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_METER;
extern const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_SET;
extern const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_SHOT;

ANIM_FREE_THROW_SEQUENCE* Anim_GetFreeThrowSequence();
void Anim_ResetFreeThrowSequence();

// The chance that the shot goes in (the name is the one callers know): 0
// beyond 0.25 s of timing error, else 1 - miss factor x rating factor,
// clamped to 0..1.
float Anim_GetFreeThrowMissChance(float timing_error);
// Meter speed for the shooter rating and difficulty index.
float Anim_GetFreeThrowMeterSpeed(int32_t rating, int32_t difficulty);
// The length of the user's stick, each axis snapped to hundredths; 0 for a
// negative slot.
float Anim_GetSequenceStickMagnitude(int32_t slot);
void Anim_SetSequenceUser(ACTOR_CONTROLLER* controller);

// 1 while the actor is in one of the free-throw states below (the wait at
// the line through the shot).
int32_t Anim_IsInFreeThrowSequence(const GAME_ACTOR* actor);
void Anim_StartFreeThrowWait(GAME_ACTOR* actor);
void Anim_StartFreeThrowSet(GAME_ACTOR* actor);

void Anim_EnterFreeThrowWait(GAME_ACTOR* actor);
int32_t Anim_UpdateFreeThrowWait(GAME_ACTOR* actor);
void Anim_FinishFreeThrowHold(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_EnterFreeThrowStart(GAME_ACTOR* actor);
int32_t Anim_UpdateFreeThrowStart(GAME_ACTOR* actor);
void Anim_EnterFreeThrowIdle(GAME_ACTOR* actor);
int32_t Anim_UpdateFreeThrowIdle(GAME_ACTOR* actor);
void Anim_EnterFreeThrowMeter(GAME_ACTOR* actor);
void Anim_FinishFreeThrowMeter(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_EnterFreeThrowSet(GAME_ACTOR* actor);
int32_t Anim_UpdateFreeThrowSet(GAME_ACTOR* actor);
void Anim_EnterFreeThrowShot(GAME_ACTOR* actor);
