// The crowd in the match: what its slots, reactions, attendance and
// renderer ask of the game, the league and the front end. Main thread only.
#pragma once

void Main_InstallCrowdServices();
// The crowd's sound: its loops, one-shots and cues (crowd_sound_services.cpp).
void Main_InstallCrowdSoundServices();
// The game's intensity hears the director's made shots: each restarts the
// crowd's swell. Joins the director's listener list, which the game
// start's history clear empties; so registered after it, each game.
void Main_RegisterCrowdIntensityListener();
