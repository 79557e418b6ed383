// Hands the league save images what they store of the layers above the
// league: the camera settings, the game-type block, the match record, the
// team-AI image, the career images, the online-franchise blocks and the
// presence, the leave of a career, the set-up of a saved historic matchup
// and the modal wait of the temporary season files. Called once at start-up.
#pragma once

void Main_InstallLeagueSaveServices();
