// Hands the playoff brackets what they call above the league. The season
// engine has none of its playoff steps yet and no front-end screen shows a
// bracket, so only the career story's team (the career player's) and its
// career flag are given; every other entry stays empty and answers as the
// world without it.
// Called once at start-up.
#pragma once

void Main_InstallBracketServices();
