// The control record through which users and computer control drive an
// actor. Gameplay owns the records (a pool of 107 cleared at match start,
// gameplay/actors/core/actor_controller.h holds its operations); the record is
// declared here because the input layer, below gameplay, writes a user's
// move, sticks and buttons into it. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER {
  int32_t user_slot;  // 0..9; -1 computer control
  int32_t mode;       // kept across a user change
  uint32_t assist_flags;  // bit 17: no vibration for this actor
  void (*on_state_switch)(ACTOR_CONTROLLER* controller, void* context);
  void (*on_move_changed)(ACTOR_CONTROLLER* controller, int32_t value);  // may be null
  float stick_magnitude;
  int32_t stick_angle;  // 16-bit angle
  uint32_t buttons;
  int32_t requested_move;  // index into the 168-entry move table
  int32_t move_arg;
  int32_t force_switch;
  uint32_t move_locks;  // each bit cancels a group of requested moves
};

// The user index an actor's control record keeps (its user slot), -1
// under computer control or without a record.
inline int32_t Arena_GetActorWord3(const ACTOR_CONTROLLER* controller) {
  return controller ? controller->user_slot : -1;
}
