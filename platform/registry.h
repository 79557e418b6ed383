// The per-user registry, in place of the Win32 registry under the current
// user: each key is one text file under $XDG_CONFIG_HOME (default
// ~/.config), the key's path with '\' as folder separators plus ".reg".
// One value a line: name=d:<decimal> for a 32-bit word, name=s:<UTF-8 text>
// for a string. A damaged line is skipped; writes go to a temporary file
// that is renamed over the key file.
#pragma once
#include <cstdint>

// The key file's path; 0 when there is no config folder or it does not fit.
int PlatformRegistry_GetKeyPath(const char* key, char* path, uint32_t capacity);
// 1 when the key file exists.
int PlatformRegistry_KeyExists(const char* key);
int PlatformRegistry_ReadDword(const char* key, const char* name, uint32_t* value);
// 0 when missing or when the value and its NUL do not fit capacity bytes.
int PlatformRegistry_ReadString(const char* key, const char* name, char* value, uint32_t capacity);
// Creates the key when missing.
int PlatformRegistry_WriteDword(const char* key, const char* name, uint32_t value);
int PlatformRegistry_WriteString(const char* key, const char* name, const char* value);
