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
// The reel maker's opening picker is the save list of the saved replays
// the reel maker takes (the reel filter's screen): up and down as above,
// back leaves the reel maker while no replay is chosen;
// confirm reads the current file whole into the reel maker's block and
// opens its session over it, a refused file getting the load-failed box.
// The add-clip picker is the same list while editing, which the filter
// narrows to the session's game: confirm takes the file as a clip and pops
// the picker; back clears the failed cut.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct SAVE_LOAD_SERVICES;
struct SAVE_SERVICES;

// 1 when the viewing was opened; 0 leaves the buffer to the caller.
int32_t Main_OpenLoadedReplay(void* image, uint32_t size);
int32_t Main_OpenLoadedPressbook(void* image, uint32_t size);
// The match a viewed document plays in: the game loader run through for
// the set-up the viewing made current (the document's settings, teams and
// venue, the replay game type), then the match screen pushed on the main
// process, whose entry starts the match. 1 when the match runs.
int32_t Main_StartMatchScreen();
// Leaves the replay viewer's menu back to the game: pops it unless a dialog
// is up. A viewed replay document's game is its playback: leaving its
// review leaves the match too, which ends the viewing.
void Main_ExitReplayMenu();
// Fills the load table's replay and pressbook entries with the two above,
// and its reel-editor entries (below).
void Main_FillDocumentOpener(SAVE_LOAD_SERVICES* services);

const MENU_DEFINITION* Main_GetMediaLoadScreen();
const MENU_DEFINITION* Main_GetReelOpeningPicker();
const MENU_DEFINITION* Main_GetReelAddClipPicker();
// The current row of the list screen that is up.
int32_t Main_GetMediaLoadRow();

// The save manager's side of the reel maker's replays: the listed "REP"
// file at index read whole into memory (the bytes read, 0 when it cannot
// be), and the tables' reel-editor entries: the manager's (a session is
// open, its state) and the loads' (its block, what it takes).
uint32_t Main_ReadReelReplay(int32_t index, void* memory, uint32_t capacity);
void Main_FillReelEditorState(SAVE_SERVICES* saves);
void Main_FillReelReplayLoads(SAVE_LOAD_SERVICES* loads);
