// Hands the career's offers, team moves, injury prompts and marquee games
// what they call above the league: the franchise engine's salaries, roster
// frames, offers and team moves, and the career scenes' stage advance;
// hands the depth chart the career player's expected role and the career
// save block its marquee-table section, and the signature packages' load
// and rebuild. The career scenes' other steps, the message boxes (their
// buttons and texts are localisation data the program does not ship) and
// the season engine's rivals and standings have no owner yet and stay
// empty. Called once at start-up.
#pragma once

void Main_InstallCareerOfferServices();
