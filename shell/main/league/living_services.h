// Hands the living season what it calls above the league: the online
// services' downloads, sync and cancel presses, the franchise engine's
// import and the engine timer for the import's slices. There is no loading
// dialog, package loader, season statistics recorder, front-end hook,
// living-season save file or special venue for it yet; those entries stay
// empty (the load machine then runs frame by frame without a dialog).
// Called once at start-up.
#pragma once

void Main_InstallLivingServices();
