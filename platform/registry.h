// The per-user registry, in place of the Win32 registry under the current
// user. Each key is one text file under $XDG_CONFIG_HOME (default
// ~/.config): the key's path with '\' as the folder separator, plus ".reg"
// ("Software\RI Radadi\KAV ZQ12" -> ~/.config/Software/RI Radadi/KAV ZQ12.reg).
//
// One value a line, "name=d:<decimal>" for a 32-bit word and
// "name=s:<UTF-8 text>" for a string. Lines that do not parse are kept as
// they are but never answer a read. Every write rewrites the key file
// through a temporary file in the same folder that is flushed and renamed
// over it, so a failed write leaves the previous values intact.
//
// Key paths are relative: an empty key, an absolute one, a "." or ".."
// component or an empty component is refused. Value names must not be
// empty nor hold '=', a line feed or a carriage return; string values must
// not hold a line feed or a carriage return. Results are 1 or 0.
#pragma once
#include <cstdint>

// The key file's path (NUL included in capacity); 0 when there is no
// config folder, the key is refused or the path does not fit.
int PlatformRegistry_GetKeyPath(const char* key, char* path, uint32_t capacity);
// 1 when the key file exists.
int PlatformRegistry_KeyExists(const char* key);
// 0 when the key or the value is missing, or the value is not a word.
int PlatformRegistry_ReadDword(const char* key, const char* name, uint32_t* value);
// 0 when missing or when the text and its NUL do not fit capacity bytes.
int PlatformRegistry_ReadString(const char* key, const char* name, char* value, uint32_t capacity);
// Create the key (and its folders) when missing; a value of the same name
// and either kind is replaced.
int PlatformRegistry_WriteDword(const char* key, const char* name, uint32_t value);
int PlatformRegistry_WriteString(const char* key, const char* name, const char* value);
