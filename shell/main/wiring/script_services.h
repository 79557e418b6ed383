// Hands the script values what they read of the running match: the
// in-match record of a player record and the director-event history's
// newest event and stamps (presentation lies above script). Called once at start-up.
#pragma once

void Main_InstallScriptServices();
