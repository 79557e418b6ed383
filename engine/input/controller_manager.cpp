#include "engine/input/controller_manager.h"

namespace controller_manager_local {
CONTROLLERMANAGER manager = {};
}

CONTROLLERMANAGER& Controller_GetManager() { return controller_manager_local::manager; }

void Controller_UpdateManager(MENU_PROCESS*) { ++controller_manager_local::manager.frames_updated; }

void Controller_UpdateRecordedInput(float) {}

void Controller_RequestPoll() {}

void Controller_InitProfiles() {}
void Controller_InitBotFilter() {}
void Controller_InitManager() { Controller_GetManager() = CONTROLLERMANAGER{}; }
void Controller_InitUserSlots(MENU_PROCESS*) {}
