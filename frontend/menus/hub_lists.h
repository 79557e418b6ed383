// The front end's hub lists on the way from the main menu to the replay
// modes menu, in their least form: each a cascade level holding the rows
// of that way only (the lists' other rows open screens not built yet).
// The main menu's row 0x9AAA5B9A opens list 0x15B55233, whose row
// 0x60BF2FE1 opens list 0x7A6E6379, whose row 0x48E7531B ends the
// transition and pushes the replay modes menu over the title page.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;

constexpr uint32_t FRONTEND_EXTRAS_LIST_HASH = 0x15B55233u;
constexpr uint32_t FRONTEND_MEDIA_LIST_HASH = 0x7A6E6379u;
// The rows' captions.
constexpr uint32_t FRONTEND_TEXT_EXTRAS = 0x9AAA5B9Au;
constexpr uint32_t FRONTEND_TEXT_MEDIA = 0x60BF2FE1u;
constexpr uint32_t FRONTEND_TEXT_REPLAY_MODES = 0x48E7531Bu;

const MENU_DEFINITION* FrontEnd_GetExtrasList();
const MENU_DEFINITION* FrontEnd_GetMediaList();
// The front end's menus as one table for the registry of menus by name.
const MENU_DEFINITION* const* FrontEnd_GetNamedMenus(int32_t* count);
