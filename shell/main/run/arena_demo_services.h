// Hands the attract demo what it asks of the shell, the online slots and
// the league, and prepares its state and snapshot block. Called once at
// start-up.
#pragma once

void Main_InstallArenaDemoServices();
