// Every test of this binary ends with the scale level and the league's
// rating ranges it started with (tests/support/match_globals_listener.h).
#include "tests/support/match_globals_listener.h"

namespace match_globals_listener {
namespace {
const bool kInstalled = Install();
}  // namespace
}  // namespace match_globals_listener
