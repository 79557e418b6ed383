#include "shell/main/save_table_services.h"

#include "shell/save/league_rows.h"
#include "shell/save/save_load.h"
#include "shell/save/save_services.h"
#include "shell/save/settings_rows.h"

void Main_InstallSaveTableServices() {
  SAVE_SERVICES s = Main_GetDefaultSaveServices();
  Main_FillLoadEntries(&s);
  Main_SetSaveServices(&s);
  SAVE_LOAD_SERVICES loads = Main_GetLoadServices();
  Main_FillSettingsLoadRows(&loads);
  Main_FillLeagueLoadRows(&loads);
  Main_SetLoadServices(&loads);
}
