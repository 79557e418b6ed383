// What the situation trackers read of the court evaluation, the team AI,
// the rules and the animation states, and the block jump's and box-out's
// notices to them, handed down at start-up.
#pragma once

void Main_InstallTrackerServices();
