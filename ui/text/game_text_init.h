// The text code's start-up calls before UI data providers exist. Only what
// the program has is done: the localisation tables are loaded, the
// display-event handler is registered, the spreadsheet heap is kept. No
// text style, spreadsheet page, game-text table or overlay text exists yet,
// so the other calls have nothing to load, look up or reset. The
// uniform-art and lighting handlers are registered under their types and
// bind nothing yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"
#include "render/display/display.h"

class KZHEAPINTERFACE;

// Queues "loc.iff" (when the file is there) as a context set; once it has
// loaded, the rows of the language table whose members it holds are
// marked available, the start language is chosen (the system language's
// row, else English) and its member selected, and the language's patch
// package ("englishpatch.iff" and the others) queued from "UPDATE:" when
// that device is ready, else from the default device, when the file is
// there. The caller's loading frames wait until the loading service is
// idle (the start-up's do), so no text is looked up while a table binds.
// The unload queues both out.
void GameText_InitLocalisation();
// Switches to a row: 1 at once for the current one; otherwise its member
// and patch are queued and waited for, it becomes current and the regional
// formats are applied again. 0 for an index outside the table.
int32_t GameText_SetLanguage(int32_t index);
void GameText_UnloadLocalisation();
void GameText_InitStyles();
void GameText_InitSpreadsheets();
void GameText_InitOverlayText();
void GameText_InitSpreadsheetHeaps();
void GameText_InitSpreadsheetStore();
void GameText_InitTables();
void GameText_SetSpreadsheetHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* GameText_GetSpreadsheetHeap();

