// The per-actor animation step and locomotion. Once per frame every actor
// is stepped: its stick becomes a smoothed speed and direction through the
// move spring, a new requested move switches its state, the time in state
// advances and the state's update runs. Speed changes start stride
// transitions that lean the body and bob it vertically.
//
// dt is the gameplay timer root's last step. The move spring is stepped by
// at most 1/30 s and the stride springs by at most 1/60 s per frame, so a
// long frame cannot make them unstable (the excess is not simulated).
// Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct GAME_ACTOR;

constexpr float ANIM_MOVE_SPRING_STIFFNESS = 100.0f;
constexpr float ANIM_MOVE_SPRING_DAMPING = 20.0f;
constexpr float ANIM_STRIDE_SPRING_STIFFNESS = 750.0f;
constexpr float ANIM_STRIDE_SPRING_DAMPING = 55.0f;
constexpr uint32_t ANIM_STRIDE_ON = 1u << 0;
constexpr uint32_t ANIM_STRIDE_LEAN = 1u << 1;
constexpr uint32_t ANIM_STRIDE_SPEEDING_UP = 1u << 2;
constexpr uint32_t ANIM_STRIDE_SLOWING_DOWN = 1u << 3;
constexpr uint32_t ANIM_STRIDE_SETTLED = 1u << 4;
constexpr uint32_t ANIM_BUTTON_STOP = 0x20u;  // stop at once
// The hold (sprint) buttons: the first for a computer or assisted player,
// the second for a user without assist.
constexpr uint32_t ANIM_BUTTON_SPRINT = 0x1u;
constexpr uint32_t ANIM_BUTTON_USER_SPRINT = 0x4u;
constexpr uint32_t ANIM_BUTTON_ANY_SPRINT = ANIM_BUTTON_SPRINT | ANIM_BUTTON_USER_SPRINT;
// The lean and bob profile over a transition, (x, y) pairs.
constexpr int32_t ANIM_STRIDE_CURVE_POINTS = 7;
extern const float ANIM_STRIDE_CURVE[ANIM_STRIDE_CURVE_POINTS][2];

// Locomotion, then a new requested move (unless the move lock holds and
// the controller does not force it; a move outside the table is ignored),
// the time in state and the update.
// States whose id has bit 0 or 1 set return Anim_PlaySelectedChoice, the
// others their update's result (0 without one).
int32_t Anim_StepActor(GAME_ACTOR* actor);
void Anim_StepLocomotion(GAME_ACTOR* actor);

// Target, current and velocity zero; stiffness 100, damping 20.
void Anim_ResetMoveSpring(GAME_ACTOR* actor);
// The common clean-up of a state that leaves: bits 0 and 1 of the state's
// playback flag word cleared, the others kept.
void Anim_ClearPlaybackBits(GAME_ACTOR* actor);
// speed clamped to 0..1, the angle, the spring's current vector along it
// and no velocity.
void Anim_SetLocomotion(ANIM_STATE* state, int32_t angle, float speed);
// The same along the kept move angle; returns it.
int32_t Anim_SetSpeedKeepAngle(ANIM_STATE* state, float speed);
// Re-seeds locomotion from the actor's motion when a state ends, and opens
// the move lock.
void Anim_SettleLocomotion(GAME_ACTOR* actor);
void Anim_ComputeExitLocomotion(GAME_ACTOR* actor, float* out_speed, int32_t* out_angle);

// Start or continue a stride transition (nothing unless stride bit 0).
void Anim_StartSpeedUp(GAME_ACTOR* actor, int32_t angle);
void Anim_StartSlowDown(GAME_ACTOR* actor, int32_t angle);
// 1 when it leaned the pose or moved the root.
int32_t Anim_StepStride(GAME_ACTOR* actor);
// Clears the foot-lock points through the stride block, then the foot
// points (0, 0, 0, 1), flags 0x10 and both springs at 0 (750, 55).
void Anim_ResetStride(GAME_ACTOR* actor);
