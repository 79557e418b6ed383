// The numbered script variables the rule scripts set for the broadcast's
// slab and tombstone panels and the overlay texts read: the tombstone's
// mode (1 league leaders, 2 schedule, 3 team stats, 4 player stats), its
// five stat ids and two scopes, and the slab's five stat ids, two column
// scopes and mode. They keep their values for the process; main thread.
#pragma once
#include <cstdint>

constexpr int32_t SCRIPT_PRESENTATION_STATS = 5;

struct SCRIPT_PRESENTATION_VARIABLES {
  int32_t tombstone_mode;
  int32_t tombstone_stats[SCRIPT_PRESENTATION_STATS];
  int32_t tombstone_scopes[2];
  int32_t slab_stats[SCRIPT_PRESENTATION_STATS];
  int32_t slab_scopes[2];
  int32_t slab_mode;
};

SCRIPT_PRESENTATION_VARIABLES& Script_PresentationVariables();
// Every variable back to 0.
void Script_ResetPresentationVariables();
