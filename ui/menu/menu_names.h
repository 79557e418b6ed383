// Menus named by their hash: each area hands its built menus to the
// registry in one table (one call, where the shell wires the area), and a
// menu pushed by name is found there. A name no table holds pushes nothing.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_PROCESS;

constexpr int32_t MENU_NAME_TABLES = 16;

// Adds a table of menus (kept by reference; a table given again is kept
// once). 0 when the table is null or empty, a menu in it has no name, or
// the registry holds MENU_NAME_TABLES tables already.
int32_t VelkoMenu_RegisterMenus(const MENU_DEFINITION* const* menus, int32_t count);
void VelkoMenu_UnregisterMenus(const MENU_DEFINITION* const* menus);
// The registered menu of that name, else null.
const MENU_DEFINITION* VelkoMenu_FindRegisteredMenu(uint32_t name_hash);
// Pushes the named menu on the process: 1 when pushed; 0 (nothing pushed)
// without a process or for a name that no table holds.
int32_t VelkoMenu_PushMenuByName(MENU_PROCESS* process, uint32_t name_hash);
