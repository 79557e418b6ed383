// What the player, draft-class and team operations of the roster database
// need of higher subsystems, handed down as one table that the shell fills
// at start-up: the franchise engine's random names, prospect list and free
// row search, the applying of a player record, and the menu framework's
// list and confirmation box.
//
// A null entry answers as a world without that service: no name (the text
// is left as it is), an empty prospect list that takes nothing, no free
// row, a player record that cannot be applied (0), no
// focused list (0) and no confirmation box (leaving is allowed: 1).
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

struct ROSTERDATA_OPERATION_SERVICES {
  const char16_t* (*random_last_name)(int32_t group);
  const char16_t* (*random_first_name)(int32_t group);
  int32_t (*get_prospect_count)();
  PLAYERDATA* (*get_prospect)(int32_t index);
  void (*reset_prospects)();
  void (*add_prospect)(PLAYERDATA* player);
  // Draws among remaining free rows and marks the row it returns as taken.
  PLAYERDATA* (*take_free_roster_row)(int32_t remaining);
  // A 568-byte player record with its head values onto a roster row.
  int32_t (*apply_player_record)(const void* record, PLAYERDATA* destination);
  // The active list's value in the process's top menu, 0 when none.
  int32_t (*get_selected_list_value)(void* menu_process);
  // A two-button confirmation about an unsaved draft class: 1 to leave.
  int32_t (*confirm_draft_class_leave)();
};

// Null clears every entry.
void RosterData_SetOperationServices(const ROSTERDATA_OPERATION_SERVICES* services);
const ROSTERDATA_OPERATION_SERVICES& RosterData_GetOperationServices();
