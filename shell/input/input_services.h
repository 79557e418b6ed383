// What the controller manager and configuration need of later areas (the
// display size, the controller slots' consume, the slots that the per-user
// input reads), handed down to the engine once before the program's entry; also builds the global controller
// manager there, so it exists before the main routine runs.
#pragma once

void Main_InstallControllerManagerServices();
