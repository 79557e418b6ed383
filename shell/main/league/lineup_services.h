// Hands the lineup values and rotation minutes what they ask above the
// league: the franchise engine's role factor and the career data's expected
// minutes and sitting-out flag. Called once at start-up.
#pragma once

void Main_InstallLineupServices();
