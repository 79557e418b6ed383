// Hands the career caps what they call in the career scenes (the stage
// advance; the scenes have no post-game hook yet, so the settlement calls
// none) and joins the career moment state to the career save block.
// Called once at start-up.
#pragma once

void Main_InstallCareerMoneyServices();
