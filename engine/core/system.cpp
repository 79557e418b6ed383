#include "engine/core/system.h"

KZSYSTEM_COUNTERS& Util_GetSystemCounters() {
  static KZSYSTEM_COUNTERS counters;
  return counters;
}
