// Hands rendering what it asks of the layers above it: the controller
// slots' input words. Called once at start-up.
#pragma once

void Main_InstallRenderServices();
