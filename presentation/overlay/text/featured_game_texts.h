// The around-the-league game the presentation features (one of its three
// featured games, by the index it keeps) and its texts: the headline by
// the playoff round or the date, the tip-off, the game line, the two
// teams' series record or names and the date; and the league-event
// weekend's calendar. Main thread.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct SCHEDULE_GAME;

// 0..2; any other index features none.
void Overlay_SetFeaturedGameIndex(int32_t index);
const SCHEDULE_GAME* Overlay_GetFeaturedLeagueGame();
// Nothing without the game and its first team's featured player.
void Overlay_ExpandFeaturedGame(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The weekend's TITLE, DATE (its first and last day) and VENUE: in a
// living-season game the fixed weekend of 18 to 20 February 2011 at venue
// 30; elsewhere the title only.
void Overlay_ExpandCalendar(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The current playoff game's round line: CONFERENCE in the first two
// rounds, the conference finals' part in the third.
void Overlay_ExpandSeriesRound(KZSTRINGBUFFER* pipe, const char16_t** cursor);
