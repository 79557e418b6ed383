// Hands gameplay's controller vibration what it asks of the online layer:
// whether a user's controller slot holds a controller. The speeds go out
// through the controller layer's own two-motor call. Called once at
// start-up.
#pragma once

void Main_InstallRumbleServices();
