// The crowd's spectators (kind 14) as the game lends them to close-up
// members: taken from and given back to the game's spectator pool, tied to
// their seat, timed and posed by their own animation player on the crowd
// skeleton; and the crowd's seats as the members a player's run into the
// stands meets, each lending a tied spectator for that reaction.
// Main thread only.
#pragma once

// Fills the close-up members' actor entries, the run-into-the-seats crowd
// search and the spectators' animation set-up; the other entries of those
// tables stay as they are.
void Arena_InstallSpectatorServices();
