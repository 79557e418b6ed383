// The crowd in the match: what its slots, reactions, attendance and
// renderer ask of the game, the league and the front end. Main thread only.
#pragma once

void Main_InstallCrowdServices();
// The crowd's sound: its loops, one-shots and cues (crowd_sound_services.cpp).
void Main_InstallCrowdSoundServices();
