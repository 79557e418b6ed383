// The audio layer's, the overlays' and the arena's entries handed down to
// the street games, the sound cues and the announcer's subject lines.
#pragma once

void Main_InstallStreetServices();
