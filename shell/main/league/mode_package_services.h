// Hands the mode packages what they call above the league: the main
// process, the menu songs, the historic game type, the running-drill test
// and the career flag. The menus' pending pairs and popups, the shared UI
// heap's allocators, the franchise and career engines' package steps, the
// training game types and the drill's options and record, the online
// franchise client and the song tables are not in the program yet and
// stay empty. Called once at start-up.
#pragma once

void Main_InstallModePackageServices();
