// Hands the mode packages what they call above the league: the main
// process, the menu songs and the shared UI heap's allocators. The menus'
// pending pairs and popups, the franchise and career engines' package
// steps, the game types of historic and training games, the online
// franchise client and the song tables are not in the program yet and
// stay empty. Called once at start-up.
#pragma once

void Main_InstallModePackageServices();
