// Hands the league's career state what it calls above the league: the
// shell's match (running, starting, its record of the career player), the
// court evaluation's drill option word and flag test, and the career
// scenes' set-up and scene record; and installs the save block sections
// held above the league (the scene tables and draft room record of the
// career scenes, the script bindings' career values), with the career
// data's reset of those records, the scenes' stage advance, the menu's
// message box and the statistics engine's player values; joins the
// accomplishment state to the block, its reset to the career start and
// hands it the player values; the online presence goes to the session's
// presence context. Audio, the season engine, the other online
// services, the script runtime and the front end have no owner in the
// program yet and stay empty, as do the career record operations' other
// services (it gets the main process and the drill test), the career
// data's other services and the accomplishments' rankings, record words,
// league count and menu event. Called once at start-up.
#pragma once

void Main_InstallCareerServices();
