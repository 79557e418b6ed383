// The regional formats of the game's texts: the date, time and number
// patterns and the weekday and month names that follow the settings'
// regional words. Applying builds them from the settings and the
// localization, keeps copies of the names (a localization table may go
// away) and makes them the text formatter's current record. Main thread.
#pragma once

void GameText_ApplyRegionalFormats();
// The current language's seven regional defaults into the settings
// (height and weight units, day-first dates, the 24-hour clock, decimal
// commas and the two stored words), then the formats once more.
void GameText_ApplyLanguageDefaults();
