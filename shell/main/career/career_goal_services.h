// Hands the league's career coach goals and career advance what they call
// above the league: the franchise engine's weighted pick (over the game
// generator) and the menu framework's progress box, shown in the popup's
// dialog mode; joins the profile block to the career save block. The
// franchise engine has no season step for the career yet and the
// statistics engine no season reader for the profile pages, so those
// entries stay empty. Called once at start-up.
#pragma once

void Main_InstallCareerGoalServices();
