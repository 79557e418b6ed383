// Hands the settings' save sections and resets what they need of the
// layers above the league: the audio and create-player sections, the
// configuration, the menu framework's user records, the online services'
// controller ports and input, the camera settings reset, the audio
// module's snapshot image and the match state. Called once at start-up.
#pragma once

void Main_InstallSectionServices();
