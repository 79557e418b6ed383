// Hands the league's career coach goals what they call above the league:
// the franchise engine's weighted pick (over the game generator), and joins
// the career profile block to the career save block. Called once at
// start-up.
#pragma once

void Main_InstallCareerGoalServices();
