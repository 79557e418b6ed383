// The game-type module's start-up before game types exist: nothing to set up.
#pragma once

void GameType_InitModule();
