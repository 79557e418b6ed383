// Hands the league the running match (GAMEMODE_MATCH_LINK): the shell's
// match session, its state and its restart, gameplay's box-score blocks
// and the slider side, and the rules' items, scores and clock. The season
// engine simulates no game yet, and the match screen leaves by itself once
// the match state asks it to, so those two entries stay empty. Called once at
// start-up.
#pragma once

void Main_InstallMatchLinkServices();
