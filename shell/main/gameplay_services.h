// Hands gameplay what it needs of the layers above it: the match session's
// in-match teams (roster walks, player slots, coach records) and the
// venue's and cameras' court-side models. Called once at start-up.
#pragma once

void Main_InstallGameplayServices();
