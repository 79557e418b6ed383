// A replay position written into a token's text: minutes, seconds and
// tenths ("1:05.3"). Main thread only.
#pragma once

class KZSTRINGBUFFER;

// A negative time is written as 0; tenths are cut, not rounded, so a mark
// never reads later than it lies.
void GameText_FormatTime(KZSTRINGBUFFER* pipe, float seconds);
