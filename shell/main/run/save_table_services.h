// Hands the save manager, its loads and the save screens the owners the
// program has, at start-up with the other installers, so the manager's
// first frame already writes and reads what the league, the settings and
// the automatic saves give. Module initialisation's own install of the loads finds them set and
// fills the same entries again.
#pragma once

void Main_InstallSaveTableServices();
