/*
 * Holds one table of game callbacks for the court code and answers its questions through it. The
 * setter copies the whole table, and each arena_court accessor calls its entry if filled, else
 * returns a fixed default, so callers need no null checks.
 */
#include "presentation/arena/court/court_services.h"

namespace court_services_local {
ARENA_COURT_SERVICES g_services{};
}  // namespace court_services_local

void Arena_SetCourtServices(const ARENA_COURT_SERVICES* services) {
  court_services_local::g_services = services ? *services : ARENA_COURT_SERVICES{};
}
const ARENA_COURT_SERVICES& Arena_GetCourtServices() { return court_services_local::g_services; }

namespace arena_court {
namespace {
const ARENA_COURT_SERVICES& S() { return court_services_local::g_services; }
}  // namespace
int32_t PlayType() { return S().play_type ? S().play_type() : 0; }
int32_t PlayVariant() { return S().play_variant ? S().play_variant() : 0; }
uint32_t VenueFlags() { return S().venue_flags ? S().venue_flags() : 0u; }
// The one default here that is not 0, so a missing venue can't pass for kind 0.
int32_t VenueKind() { return S().venue_kind ? S().venue_kind() : -1; }
int32_t IsStreetVenue() { return S().RosterData_IsStreetVenue ? S().RosterData_IsStreetVenue() : 0; }
int32_t BootSequence() { return S().boot_sequence ? S().boot_sequence() : 0; }
int32_t DrillOption() { return S().drill_option ? S().drill_option() : 0; }
uint32_t DrillFlags() { return S().drill_flags ? S().drill_flags() : 0u; }
uint32_t DrillFlags2() { return S().drill_flags2 ? S().drill_flags2() : 0u; }
}  // namespace arena_court
