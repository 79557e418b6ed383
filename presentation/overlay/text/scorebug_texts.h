// The token texts of the main-game scorebug's bar parts: the clock digit
// by digit (minutes and seconds from a minute up, seconds and tenths
// below), the period and both displayed scores, each part printed with the
// game's handler list when the bar is drawn.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

constexpr uint32_t OVERLAY_SCOREBUG_CLOCK_PART = Util_HashNameConst("CLOCK");
constexpr uint32_t OVERLAY_SCOREBUG_PERIOD_PART = Util_HashNameConst("PERIOD");
constexpr uint32_t OVERLAY_SCOREBUG_HOME_SCORE_PART = Util_HashNameConst("HOME_SCORE");
constexpr uint32_t OVERLAY_SCOREBUG_AWAY_SCORE_PART = Util_HashNameConst("AWAY_SCORE");

inline constexpr char16_t OVERLAY_SCOREBUG_CLOCK_TEXT[] =
    u"{0:OVERLAY:CLOCK_MINUTE_TENS_LQI_YDO}{0:OVERLAY:CLOCK_MINUTE_UNITS_DT39GJ}{0:OVERLAY:CLOCK_COLON_BBFLT9P}"
    u"{0:OVERLAY:CLOCK_SECOND_TENS_HHBR9TM}{0:OVERLAY:CLOCK_SECOND_UNITS_DIDMWC}"
    u"{0:OVERLAY:CLOCK_SUB_TENS_AYSUHCA}{0:OVERLAY:CLOCK_SUB_UNITS_BQU3W6T}{0:OVERLAY:CLOCK_POINT_HWD4KQX}"
    u"{0:OVERLAY:CLOCK_TENTHS_SU7UEQ}";
inline constexpr char16_t OVERLAY_SCOREBUG_PERIOD_TEXT[] = u"{0:OVERLAY:GAME_QUARTER}";
inline constexpr char16_t OVERLAY_SCOREBUG_HOME_SCORE_TEXT[] = u"{0:OVERLAY:TEAM_ONE_SCORE_BDGNR6I}";
inline constexpr char16_t OVERLAY_SCOREBUG_AWAY_SCORE_TEXT[] = u"{0:OVERLAY:TEAM_TWO_SCORE_DKPCIUA}";
