// The save manager's opener of saved replay and pressbook documents: the
// loaded file's whole image (its save header over the document's first,
// reserved, eight bytes) is checked and fixed in place, then viewed from the
// main menu process under the replay game type. A document whose references,
// sizes, pages or streams do not hold is refused with the load-failed box
// and its reason on the debug channel; nothing is viewed, the front end
// stays and the file is left as it is. The viewing keeps the buffer and frees
// it through the heap the save manager took it from.
//
// The media load screen in its least form lists the saved replays, pictures
// and pressbooks (the save screens' load-media state); up and down move
// between its rows, confirm loads the current one and back pops the screen.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct SAVE_LOAD_SERVICES;

// 1 when the viewing was opened; 0 leaves the buffer to the caller.
int32_t Main_OpenLoadedReplay(void* image, uint32_t size);
int32_t Main_OpenLoadedPressbook(void* image, uint32_t size);
// Fills the load table's replay and pressbook entries with the two above.
void Main_FillDocumentOpener(SAVE_LOAD_SERVICES* services);

const MENU_DEFINITION* Main_GetMediaLoadScreen();
int32_t Main_GetMediaLoadRow();
