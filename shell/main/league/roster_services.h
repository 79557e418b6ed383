// Hands the roster database what its reset needs of the layers above it:
// the menu framework's top process and wait dialog, and the online sync
// service's pause and file CRCs; and the record accessors what they ask
// of the match, the shoe catalogue, the franchise and the player model, and
// the league header its match state, online game, franchise user team and
// mode songs.
// Called once at start-up, before the roster module starts.
#pragma once

void Main_InstallRosterServices();
// The stat notes' texts as the text layer's values (part of the above).
void Main_InstallStatNoteTexts();
