// The main menu in its least form, standing for the front end's main menu
// until it is built: a cascade column over the title page, "Play" (the
// game set-up), "Credits" (the credits roll) and the extras' level (on to
// the replay modes, hub_lists.h), opened by the title page's transition. Back on its only level ends the transition,
// which leaves the title page on top. Choosing an item ends the
// transition first (the path to it is recorded), then pushes the item's
// screen over the title page. Its layout names the icon bar, which draws
// the rows as its icons with their labels: the pointer over one makes its
// row current, a click chooses it. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct MENU_DEFINITION;

constexpr uint32_t FRONTEND_MAIN_MENU_HASH = 0xC5E34EE0u;
// The cascade level's layout in the front end's package: it names the
// icon bar, whose icons are the rows, so the pointer picks them.
constexpr const char16_t* FRONTEND_MAIN_MENU_LAYOUT_NAME = u"frontend_mainmenu";
constexpr uint32_t FRONTEND_CREDITS_MENU_HASH = Util_HashNameConst("FRONTEND_CREDITS");

// Rows of the cascade.
constexpr int32_t FRONTEND_MAIN_MENU_PLAY = 0;
constexpr int32_t FRONTEND_MAIN_MENU_CREDITS = 1;
constexpr int32_t FRONTEND_MAIN_MENU_EXTRAS = 2;
constexpr int32_t FRONTEND_MAIN_MENU_ITEMS = 3;

const MENU_DEFINITION* FrontEnd_GetMainMenu();
// The credits screen: the roll runs while it is up and pops it once done;
// back pops it too.
const MENU_DEFINITION* FrontEnd_GetCreditsMenu();

// Where the icon bar's icons stand for the cascade's rows (an icon's
// top-left corner and size in screen units).
struct FRONTEND_ROW_BOX {
  float x, y, width, height;
};
FRONTEND_ROW_BOX FrontEnd_GetMainMenuRowBox(int32_t row);
