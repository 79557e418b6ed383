/*
 * Keeps two motor records for each user slot and turns them into controller vibration. Requests
 * only write priority, remaining time, delay and strength into a record; nothing reaches a
 * controller until Actor_UpdateRumble, run once per frame, counts the records down and sends the
 * resulting speeds. Stop and reset calls clear records and send zeros at once. Both requests and
 * updates check the user's vibration setting and the controller's assist flag, so switching
 * vibration off also ends an effect already running. All sending depends on the installed services
 * table.
 */
#include "gameplay/actors/core/actor_rumble.h"

#include <limits>

#include "engine/input/controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "league/game_mode/settings/user_setup.h"

namespace actor_rumble_local {

// strengthA, delayA, minOnA, strengthB, delayB, minOnB, priority.
constexpr RUMBLE_EFFECT EFFECTS[RUMBLE_EFFECT_COUNT] = {
    {0xffff, 0.1f, 0.15f, 0xffff, 0.0f, 0.15f, 4},  {0xc000, 0.1f, 0.15f, 0xc000, 0.0f, 0.15f, 4},
    {0x8000, 0.1f, 0.15f, 0x8000, 0.0f, 0.15f, 4},  {0xf000, 0.08f, 0.2f, 0xf000, 0.0f, 0.2f, 4},
    {0xc000, 0.08f, 0.16f, 0xc000, 0.0f, 0.16f, 4}, {0x8000, 0.08f, 0.12f, 0x8000, 0.0f, 0.12f, 4},
    {0x8000, 0.08f, 0.1f, 0x6000, 0.0f, 0.1f, 4},   {0x8000, 0.0f, 0.02f, 0xffff, 0.0f, 0.185f, 3},
    {0x4000, 0.0f, 0.02f, 0xffff, 0.0f, 0.15f, 3},  {0x2000, 0.0f, 0.02f, 0xc000, 0.0f, 0.15f, 3},
    {0x6000, 0.0f, 0.085f, 0x2000, 0.0f, 0.02f, 2}, {0xc000, 0.0f, 0.085f, 0xa000, 0.0f, 0.1f, 3},
};

// Negative infinity stays put however many steps are subtracted, so a reset motor remains idle
// with its delay over.
constexpr float kNever = -std::numeric_limits<float>::infinity();
// A root step below this is replaced by kStandInStep, so effects still run out when the timer
// barely advances: 0.0 or 0.005 counts as 1/60, while 0.012 is used as it is.
constexpr float kShortestStep = 0.01f;
constexpr float kStandInStep = 1.0f / 60.0f;

// Zero-initialised, so timeLeft is 0 and every motor accepts requests even before the first reset.
USER_RUMBLE users[RUMBLE_USER_COUNT];
const ACTOR_RUMBLE_SERVICES* services = nullptr;

void ResetMotor(RUMBLE_MOTOR* m) {
  m->priority = 0;
  m->timeLeft = kNever;
  m->delayLeft = kNever;
  m->strength = 0;
}

void ResetUser(int32_t user) {
  ResetMotor(&users[user].motors[0]);
  ResetMotor(&users[user].motors[1]);
}

// Speeds go out only to a controller slot that holds a controller.
void Send(int32_t user, uint16_t a, uint16_t b) {
  // Without a table or its query nothing is sent, though the records still count down.
  if (!services || !services->is_controller_slot_in_use) return;
  if (services->is_controller_slot_in_use(user) != 1) return;
  if (services->set_vibration)
    services->set_vibration(user, a, b);
  else
    Controller_SetVibration(user, a, b);
}

// The user whose motors a request for this controller drives, or -1 when
// the request must change nothing.
int32_t EligibleUser(const ACTOR_CONTROLLER* controller) {
  if (!controller) return -1;
  const int32_t user = controller->user_slot;
  if (user < 0 || user >= RUMBLE_USER_COUNT) return -1;
  if (!GameMode_GetUserVibration(user) || (controller->assist_flags & ACTOR_ASSIST_NO_RUMBLE)) return -1;
  return user;
}

// An equal priority takes over, so repeating an effect restarts it. With priority 3 running, a
// request of 2 is dropped until timeLeft reaches 0.
int32_t Replaces(const RUMBLE_MOTOR& m, int32_t priority) { return m.timeLeft <= 0.0f || priority >= m.priority; }

void Request(RUMBLE_MOTOR* m, int32_t priority, float time_left, float delay, uint16_t strength) {
  if (!Replaces(*m, priority)) return;
  m->priority = priority;
  m->timeLeft = time_left;
  m->delayLeft = delay;
  m->strength = strength;
}

// Both times are measured from now, so timeLeft includes the delay. Expiry clears the strength
// before the return, which makes the ending frame send 0. A 0.02 s run at 1/60 s steps therefore
// sounds for one frame.
uint16_t CountDown(RUMBLE_MOTOR* m, float step) {
  m->timeLeft -= step;
  m->delayLeft -= step;
  if (m->timeLeft <= 0.0f) {
    m->priority = 0;
    m->strength = 0;
  }
  return m->delayLeft > 0.0f ? 0 : m->strength;
}

}  // namespace actor_rumble_local

// Only the pointer is kept, so the table must outlive its use here.
void Actor_SetRumbleServices(const ACTOR_RUMBLE_SERVICES* services) { actor_rumble_local::services = services; }
const ACTOR_RUMBLE_SERVICES* Actor_GetRumbleServices() { return actor_rumble_local::services; }

const RUMBLE_EFFECT* Actor_GetRumbleEffect(int32_t row) {
  if (row < 0 || row >= RUMBLE_EFFECT_COUNT) return nullptr;
  return &actor_rumble_local::EFFECTS[row];
}

const USER_RUMBLE* Actor_GetUserRumble(int32_t user) {
  if (user < 0 || user >= RUMBLE_USER_COUNT) return nullptr;
  return &actor_rumble_local::users[user];
}

void Actor_StartRumble(GAME_ACTOR* actor, int32_t row, float length) {
  namespace L = actor_rumble_local;
  const RUMBLE_EFFECT* e = Actor_GetRumbleEffect(row);
  if (!actor || !e) return;
  const int32_t user = L::EligibleUser(actor->controller);
  if (user < 0) return;
  RUMBLE_MOTOR* motors = L::users[user].motors;
  // The motor runs at least its minimum once its delay is over.
  const float on_a = length - e->delayA > e->minOnA ? length - e->delayA : e->minOnA;
  // The length includes the delay. For row 0, length 0.5 gives motor A 0.1 s of silence and 0.4 s
  // running; length -1 falls back to the 0.15 s minimum, 0.25 s in total.
  const float on_b = length - e->delayB > e->minOnB ? length - e->delayB : e->minOnB;
  // Each motor decides for itself, so an effect may win one motor and lose the other to a higher
  // priority.
  L::Request(&motors[0], e->priority, on_a + e->delayA, e->delayA, e->strengthA);
  L::Request(&motors[1], e->priority, on_b + e->delayB, e->delayB, e->strengthB);
}

void Actor_SetRumble(ACTOR_CONTROLLER* controller, int32_t priority, float length, uint16_t strength_a,
                     uint16_t strength_b) {
  namespace L = actor_rumble_local;
  const int32_t user = L::EligibleUser(controller);
  if (user < 0) return;
  L::Request(&L::users[user].motors[0], priority, length, 0.0f, strength_a);
  L::Request(&L::users[user].motors[1], priority, length, 0.0f, strength_b);
}

void Actor_SetRumbleForController(GAME_ACTOR* actor, uint16_t strength_a, uint16_t strength_b, float length) {
  if (actor) Actor_SetRumble(actor->controller, 1, length, strength_a, strength_b);
}

void Actor_SetRumbleMotor(ACTOR_CONTROLLER* controller, uint16_t strength, float length, int32_t motor) {
  namespace L = actor_rumble_local;
  const int32_t user = L::EligibleUser(controller);
  if (user < 0 || motor < 0 || motor > 1) return;
  RUMBLE_MOTOR* m = &L::users[user].motors[motor];
  // The same rule as Replaces for priority 1: a running effect of priority 2 or more keeps the
  // motor.
  if (!(m->timeLeft <= 0.0f || m->priority <= 1)) return;
  m->priority = 1;
  m->timeLeft = length;
  m->delayLeft = 0.0f;
  m->strength = strength;
}

void Actor_UpdateRumble() {
  namespace L = actor_rumble_local;
  float step = GameTimer_GetRoot()->lastStep;
  if (step < L::kShortestStep) step = L::kStandInStep;
  // Users are reached through the players, so a record counts down only while some player's
  // controller carries that slot.
  for (GAME_ACTOR* actor = Actor_GetFirstPlayer(); actor; actor = Actor_GetNextOfKind(actor)) {
    const ACTOR_CONTROLLER* c = actor->controller;
    if (!c || c->user_slot == -1) continue;
    const int32_t user = c->user_slot;
    if (user < 0 || user >= RUMBLE_USER_COUNT) continue;
    uint16_t a = 0, b = 0;
    if (!GameMode_GetUserVibration(user) || (c->assist_flags & ACTOR_ASSIST_NO_RUMBLE)) {
      L::ResetUser(user);
    } else {
      a = L::CountDown(&L::users[user].motors[0], step);
      b = L::CountDown(&L::users[user].motors[1], step);
    }
    // Zeros are sent too; this is what stops the motor after an effect expires or vibration is
    // switched off.
    L::Send(user, a, b);
  }
}

void Actor_StopUserRumble(int32_t user) {
  if (user < 0 || user >= RUMBLE_USER_COUNT) return;
  actor_rumble_local::ResetUser(user);
  // Sent directly because the per-frame update may not reach a user without a player.
  actor_rumble_local::Send(user, 0, 0);
}

void Actor_ResetRumble() {
  for (int32_t user = 0; user < RUMBLE_USER_COUNT; ++user) {
    actor_rumble_local::ResetUser(user);
    actor_rumble_local::Send(user, 0, 0);
  }
}
