// Hands the shoe commercial what it asks of the shell: the game loader's
// uniform-part package names and the camera set it starts and ends, on top
// of the defaults of its own layer. Called once at start-up.
#pragma once

void Main_InstallShoeCommercialServices();
