// Hands module initialisation the program's own screens: the boot-up screen
// with its menu as the main process's root, the front end's packages and
// what the front end asks of the save manager (its front-end word and the
// start-up loads), the save screens' league query; then runs every
// Main_Install*Services installer, the match screen's last. Called once by
// the program's entry, before the start-up order runs; tests that start
// module initialisation alone keep its defaults.
#pragma once

void Main_InstallScreenCalls();
