#include "shell/main/lineup_services.h"

#include "league/records/lineup_minutes.h"
#include "modes/franchise/franchise_ratings.h"

void Main_InstallLineupServices() {
  ROSTERRECORD_LINEUP_SERVICES services = {};
  services.get_role_factor = Franchise_GetRoleFactor;
  RosterRecord_SetLineupServices(&services);
}
