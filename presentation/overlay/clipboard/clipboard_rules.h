// The clipboard's calls into today's rules, by contract: the rules charge
// no timeout in a game where the clipboard takes it (a timeout-menu game)
// and open the clipboard when a timeout is called; the clipboard's start of
// a timeout sets the rules' time for its kind, the time left is the rules'
// stoppage value while their timeout runs, and the clipboard's end clears
// that value so that the rules end the timeout themselves. Plays go to the
// rules' clipboard command, defensive plays to the rules' defensive call
// and a picked player to the rules' chosen player of his team. Main thread
// only.
#pragma once
#include <cstdint>

struct OVERLAY_CLIPBOARD_SERVICES;
struct RULES_CLIPBOARD_SERVICES;
struct TEAM_GAME_RECORD;

// Not career, the game type's rule test 3 of word 5 clear, a controller in
// use, and the clipboard ready to open.
int32_t Overlay_IsTimeoutMenuGame();
// The rules' timeout of the team was called: in a timeout-menu game with
// the clipboard ready, it opens for that side with the rules' kind.
void Overlay_OpenClipboardForTimeout(TEAM_GAME_RECORD* team);
// Fills the empty rules entries of the table.
void Overlay_FillClipboardRulesCalls(OVERLAY_CLIPBOARD_SERVICES* services);
// The player-choice menu for the side's first user controller.
void Overlay_OpenPlayerChoiceForSide(int32_t side);
// Fills the empty clipboard entries of the rules' table: the focused
// call's end, the pick test and the player-choice menu.
void Overlay_FillRulesClipboardCalls(RULES_CLIPBOARD_SERVICES* services);
