#include "net/config/online_config.h"

// Nothing received: a key without a value reads 0.
uint64_t Tangler_GetConfigValue(uint32_t) { return 0; }
