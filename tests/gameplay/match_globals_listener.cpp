// Every test of this binary ends with the scale level, the league's rating
// ranges and the settings' front-end and match words it started with
// (tests/support/match_globals_listener.h).
#include "tests/support/match_globals_listener.h"

namespace match_globals_listener {
namespace {
const bool kInstalled = Install();
}  // namespace
}  // namespace match_globals_listener
