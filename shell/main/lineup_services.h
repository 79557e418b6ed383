// Hands the lineup values and rotation minutes what they ask above the
// league: the franchise engine's role factor. The career data's expected
// minutes and sitting-out flag have no owner yet and stay the league's own
// answers. Called once at start-up.
#pragma once

void Main_InstallLineupServices();
