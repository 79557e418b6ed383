// Hands module initialisation the program's own screens: the boot-up screen
// with its menu as the main process's root, the front end's packages and
// what the front end asks of the save manager (its front-end word and the
// start-up loads), the save screens' league query; then runs every
// Main_Install*Services installer, the match screen's last. Called once by
// the program's entry, before the start-up order runs; tests that start
// module initialisation alone keep its defaults.
#pragma once
#include <cstdint>

void Main_InstallScreenCalls();

// The seed of the set-up's next games (kzgame --seed N): the game's random
// generator is seeded with it as the match screen is pushed, after the
// loader has finished, as the headless game seeds its match; so a game
// with the same teams and seed plays as that one does. Without it the
// generator runs on from its start-up seed.
void Main_SetMatchSeed(uint32_t seed);
void Main_ClearMatchSeed();
// A seeded match's generators: the game's from the seed and the engine's,
// which the presentation draws from (the camera's hand-held sway, the
// crowd), from the seed's complement, so a watched seeded game looks the
// same from run to run instead of following the start-up's timer.
void Main_SeedMatchGenerators(uint32_t seed);
// The seed given on the command line ("--seed N", N 0..4294967295): 1 with
// it, 0 without; -1 when the value is not such a number (one line reported).
int32_t Main_GetSeedOption(int argc, char** argv, uint32_t* seed);
