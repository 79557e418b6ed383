#include "engine/input/controller_manager.h"

namespace controller_manager_local {
CONTROLLERMANAGER manager = {};
}

CONTROLLERMANAGER& Controller_GetManager() { return controller_manager_local::manager; }

void Controller_UpdateManager(MENU_PROCESS*) { ++controller_manager_local::manager.frames_updated; }

void Controller_UpdateRecordedInput(float) {}

void Controller_RequestPoll() {}
