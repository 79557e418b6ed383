// What the input layer needs of the areas above it, handed down once before
// the program's entry: the display size and the controller slots' consume
// for the controller manager (built there too, so it exists before the
// main routine runs); the controller slots, the court, the rules, the rule
// engine and the users' set-ups for the per-user input; the slots, users'
// set-ups, match settings and menu framework for side selection; and the
// slots, dialogs, timed-callback hold, modal word, page selection and
// vibration for the controller prompts; the slots and the sound player for
// the menus. The users' set-ups hear of the
// slots' devices and the running match here as well.
#pragma once

void Main_InstallControllerManagerServices();
