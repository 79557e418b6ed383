// Hands the audio code what it asks of the layers above it: the active
// match and the screen fade. Called once at start-up.
#pragma once

void Main_InstallAudioServices();
