// Hands the roster database what its reset needs of the layers above it:
// the menu framework's top process and wait dialog, and the online sync
// service's pause and file CRCs. Called once at start-up, before the
// roster module starts.
#pragma once

void Main_InstallRosterServices();
