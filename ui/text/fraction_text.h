// A fraction as the statistics pages show it: a value of 1 or more with
// text 0xE930813E, a smaller one as thousandths (value x 1000) with text
// 0xAAB557E0; both texts take one float argument. Main thread only.
#pragma once

class KZSTRINGBUFFER;

void GameText_FormatFraction(KZSTRINGBUFFER* pipe, float value);
