// Hands module initialisation the program's own screens: the boot-up screen
// with its menu as the main process's root, and the front end's packages.
// And the roster database what its reset needs of the layers above it.
// Called once by the program's entry, before the start-up order runs; tests
// that start module initialisation alone keep its defaults.
#pragma once

void Main_InstallScreenCalls();
