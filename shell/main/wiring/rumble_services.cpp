/*
 * Gives the actor rumble code a static table of two functions, so its address outlives the call.
 */
#include "shell/main/wiring/rumble_services.h"

#include "engine/input/controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "online/input/controller_slots.h"

void Main_InstallRumbleServices() {
  static const ACTOR_RUMBLE_SERVICES services = {&Online_IsLocalController, &Controller_SetVibration};
  Actor_SetRumbleServices(&services);
}
