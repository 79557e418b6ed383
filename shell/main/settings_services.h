// Hands the game settings what they need of the layers above the league:
// the online services' synchronised match record, the animation module's
// hardest-level flag and the menu text printer; and the sliders the drill
// test and the match's side block with its team settings. Called once at
// start-up.
#pragma once

void Main_InstallSettingsServices();
