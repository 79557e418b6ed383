// The overlay expansions of the panels' lines: a player's game line, the
// bound element's objects, a fixed number, the HORSE scorebug's seats and
// the teaser's moment texts. Each reads the token's further parts and
// writes nothing when its source is missing. Main thread.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct OVERLAY_ELEMENT;
struct PLAYERDATA;

// The player the presentation features: the match's top scorer (the home
// side's first on a tie, then match order); null outside a match.
const PLAYERDATA* Overlay_GetPresentationFeaturedPlayer();
// A side's (0 home, 1 away) top scorer, its first in match order on a tie.
const PLAYERDATA* Overlay_GetSideTopScorer(int32_t side);
// A player's game line (0xADEEB6D7): STAT then the points, rebounds and
// three other stats, or PLAYER then the player token.
void Overlay_ExpandPlayerLine(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The element's two objects (pair 1) or its one object (pair 0): their
// names, a count of the second and a one-decimal comparison value.
void Overlay_ExpandElementObjects(KZSTRINGBUFFER* pipe, const char16_t** cursor, const OVERLAY_ELEMENT* element,
                                  int32_t pair);
// The fixed number of 0x464180BC in its text.
void Overlay_ExpandFixedNumber(KZSTRINGBUFFER* pipe);
// The HORSE scorebug's seats 0..5: a seat's label in its text by the
// number of shooters (2..6); a seat at or past that number, or another
// count, writes nothing.
void Overlay_ExpandHorseScorebug(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// A seat's label: its shooter's user name, else "P" and the seat's number.
int32_t Overlay_GetSeatLabel(int32_t seat, char16_t* out, int32_t capacity);
// The teaser's moments 0..2: each one's text while the teaser runs.
void Overlay_ExpandTeaserText(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The camp's line (0x49B86E72): USER_POINTS the home side's points and its
// twin the away side's, TIME_LEFT the game clock and its twin the time
// played in the period, one decimal; the camp scorebug's lines 1..4 while
// it is the current scorebug; a fixed label.
void Overlay_ExpandCampLine(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The running drill's counters 1..4 as integers and its title by mode.
void Overlay_ExpandDrillValues(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The replay's player (subject 232) by FIRST or LAST, or by his nickname
// when it differs from both his first and last names (without case).
void Overlay_ExpandReplayPlayerName(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The street contests' texts (play types 4 and 5): the dunk contest's
// phase, the time left in whole seconds rounded up (the dunk contest's
// timer in state 6, else the three-point contest's in state 6), the
// contest actor's player, five fixed texts and the first round's text.
// The dunk contest's turn from its item table and its stage, and in
// league mode 1 the street game's clock counting down.
void Overlay_ExpandStreetText(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// A HUD player component's texts (0xD5122478): the HUD's date (one, or
// the week's two); else HUD_SECOND first takes component 1; STAT with a
// slot 1..6 the component's slot text, REBOUNDS, blocks and points of his
// best game as integers, his game, its opponent (hosted or visited), the
// subject (the coach award's team line, else the player) and TEAM the
// component's team.
void Overlay_ExpandHudGame(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The career's dynamic goal (0x41B24087): TITLE and DESCRIPTION of the
// screen's introduction (step 1; the description by the career flag),
// else of the goal type it offers.
void Overlay_ExpandCareerGoal(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The player of the street variant's contest actor; null when none.
const PLAYERDATA* Overlay_GetStreetValue();
// The moment record's panel (0xE5258A8E): seven fixed labels, HEADER,
// TITLE the title its flags give and their line (nothing without a
// career high unless a season high; else by the season high); the title
// panel's NAME (0xFD583BA2).
void Overlay_ExpandMomentRecord(KZSTRINGBUFFER* pipe, const char16_t** cursor, int32_t title_panel);
// The instruction panel's texts (0x3E4DDF13): its lineup slot's player of
// the instructed side through the player token, and prompts 0..3 as the
// button glyph, a separator and the prompt text.
void Overlay_ExpandPrompt(KZSTRINGBUFFER* pipe, const char16_t** cursor);
