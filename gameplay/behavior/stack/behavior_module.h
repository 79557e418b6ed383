// The player behaviours' start-up before behaviours exist: nothing to set up.
#pragma once

void Behavior_InitModule();
