/*
 * Reads a configuration value straight from the server settings by key.
 */
#include "net/config/online_config.h"

#include "net/account/user_account.h"

uint64_t Tangler_GetConfigValue(uint32_t key_hash) { return Tangler_GetServerSettingU64(key_hash); }
