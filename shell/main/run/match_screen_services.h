// Hands the shell's own match tables what the built subsystems answer: the
// match screen's (MATCH_SERVICES), the game loader's (GAMELOADER_SERVICES)
// and the free-throw meter's (FREETHROW_SERVICES) game settings, league
// mode, options and users from the league, the game type's rule bits and
// drill state and kind from gameplay, the screen look from rendering, the
// match session's own records, the online layer's input rows and the boot
// block's quit flag. Every other entry keeps
// its empty world: the subsystems that answer it (presentation, replay,
// arena, camera, audio, player models, the front end and the online
// layer's match hooks) are not in the program. Called once at start-up.
#pragma once

void Main_InstallMatchScreenServices();
