// The control-reference screens: 11 categories, each a list of rows that
// pair two localised texts. The front-end screen is reached from the front
// end's menus; the in-game one is pushed over a running drill and opens at
// the drill's category. Both list the category titles; their UI scene reads
// the rows of the selected category through the screen's UI data record.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_PROCESS;
class KZTEXT;

constexpr int32_t FRONTEND_CONTROLS_CATEGORIES = 11;
constexpr uint32_t FRONTEND_CONTROLS_TITLE_FORMAT = 0x1A52BF0Eu;

struct FRONTEND_CONTROLS_ROW {
  uint32_t first_text;  // 0 ends a list
  uint32_t second_text;
};

extern const MENU_DEFINITION FRONTEND_CONTROLS_MENU;        // named 0x2A413233
extern const MENU_DEFINITION FRONTEND_DRILL_CONTROLS_MENU;  // named 0x7E1326F4

// Rows of a category; 0 for a category outside 0..10.
int32_t FrontEndPage_GetControlsRowCount(int32_t category);
// A row's text ids; 0 for a category or row that does not exist.
uint32_t FrontEndPage_GetControlsFirstText(int32_t category, int32_t row);
uint32_t FrontEndPage_GetControlsSecondText(int32_t category, int32_t row);

// The list of categories: its rows' values are the categories, and each
// cell prints its category's title through the title format (nothing for a
// category outside 0..10).
void FrontEndPage_PrintControlsTitle(KZTEXT* text, int32_t category);
int32_t FrontEndPage_GetControlsCategory(int32_t row);
int32_t FrontEndPage_GetControlsCategoryCount();

// The category of a drill-option word: its entry in the drill table, 3 for
// a word outside 0..40.
int32_t FrontEndPage_GetDrillCategory(int32_t option_word);

// Event handlers of the screens.
void FrontEndPage_SelectDrillCategory(MENU_PROCESS* process);
void FrontEndPage_OnControlsUpdate(MENU_PROCESS* process);
void FrontEndPage_CloseControlsScreen(MENU_PROCESS* process);
