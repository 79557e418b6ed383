// Hands the schedule the code of the stores that live in its block: the
// season line store, the split store and the rankings. Run once at module
// start, after the schedule module has started, by the same code that
// hands the schedule its services.
#pragma once

void RosterData_InitSeasonStores();
