// Controller vibration on behalf of actors. Each of the ten user slots has
// one record of two motors, A and B; an effect request for an actor goes to
// the user who controls it, never to a computer-controlled actor, and only
// while that user's vibration setting is on and the controller's assist
// bit 17 is clear. A request of higher or equal priority, or one reaching an
// idle motor, replaces what the motor does. The per-frame update counts the
// motors down by the root timer's last step (at least 1/60 s) and sends the
// two speeds to the user's controller.
//
// A user set-up belongs to a controller port, so user slot n vibrates engine
// port n, and only while the online layer reports its controller slot in
// use; that query lies above gameplay and comes through the services table.
// Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER;
struct GAME_ACTOR;

constexpr int32_t RUMBLE_EFFECT_COUNT = 12;
constexpr int32_t RUMBLE_USER_COUNT = 10;

struct RUMBLE_EFFECT {
  uint16_t strengthA;
  float delayA;  // seconds before motor A starts
  float minOnA;  // shortest time motor A runs
  uint16_t strengthB;
  float delayB;
  float minOnB;
  int32_t priority;
};

struct RUMBLE_MOTOR {
  int32_t priority;  // of the running effect, 0 idle
  float timeLeft;    // at or below 0 the motor is idle
  float delayLeft;   // while above 0 the motor is silent
  uint16_t strength;
};

struct USER_RUMBLE {
  RUMBLE_MOTOR motors[2];  // A, B
};

struct ACTOR_RUMBLE_SERVICES {
  // 1 when the user's controller slot holds a controller. Null: none does.
  int32_t (*is_controller_slot_in_use)(int32_t user);
  // The controller layer's two-motor call; null: Controller_SetVibration.
  void (*set_vibration)(int32_t port, uint16_t speed_a, uint16_t speed_b);
};
void Actor_SetRumbleServices(const ACTOR_RUMBLE_SERVICES* services);
const ACTOR_RUMBLE_SERVICES* Actor_GetRumbleServices();

const RUMBLE_EFFECT* Actor_GetRumbleEffect(int32_t row);
// The user's record; null outside 0..9.
const USER_RUMBLE* Actor_GetUserRumble(int32_t user);

// Effect row 0..11 with the requested length in seconds (-1: the effect's
// own minimum); another row changes nothing.
void Actor_StartRumble(GAME_ACTOR* actor, int32_t row, float length);
// An explicit request for both motors.
void Actor_SetRumble(ACTOR_CONTROLLER* controller, int32_t priority, float length, uint16_t strength_a,
                     uint16_t strength_b);
// The match shell's request on behalf of an actor (the free-throw meter's
// heartbeat): both motors of the actor's user for the length, at priority 1,
// so that any gameplay effect wins over it. A null actor changes nothing.
void Actor_SetRumbleForController(GAME_ACTOR* actor, uint16_t strength_a, uint16_t strength_b, float length);
// A priority-1 request for motor 0 (A) or 1 (B).
void Actor_SetRumbleMotor(ACTOR_CONTROLLER* controller, uint16_t strength, float length, int32_t motor);
void Actor_UpdateRumble();
// Resets the user's two motors and stops the controller's motors.
void Actor_StopUserRumble(int32_t user);
// Resets all ten records and stops every present controller's motors.
void Actor_ResetRumble();
