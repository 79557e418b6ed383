/*
 * Gives actor rumble its controller-slot test through a static table that outlives the call.
 */
#include "shell/main/rumble_services.h"

#include "gameplay/actors/actor_rumble.h"
#include "online/input/controller_slots.h"

void Main_InstallRumbleServices() {
  static const ACTOR_RUMBLE_SERVICES services = {&Online_IsControllerSlotInUse, nullptr};
  Actor_SetRumbleServices(&services);
}
