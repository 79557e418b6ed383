// Hands the script values what they read of the running match: the
// in-match record of a player record and the director-event history's
// newest event and stamps, the presentation subjects the variables resolve
// and the speech operations the speech natives forward to (presentation
// and audio lie beside script). Called once at start-up.
#pragma once

void Main_InstallScriptServices();
