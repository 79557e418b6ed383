/*
 * Switches regional options through the settings and checks the format table that is published as
 * a result. Each option setter calls the apply service, which writes the patterns, separators and
 * names into the table that Util_GetFormatInfo answers. Settings, services and format table are
 * global, so the test puts all three back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/format_info.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "ui/text/regional_formats.h"

namespace regional_formats_test {

TEST(RegionalFormats, ApplyingPublishesTheSettingsFormatsWithKeptNames) {
  const GAME_SETTINGS saved = GameMode_Settings();
  GAMEMODE_OPTION_SERVICES services = {};
  services.apply_regional_formats = GameText_ApplyRegionalFormats;
  GameMode_SetOptionServices(&services);
  GameMode_SetRegionalOption2(1);
  GameMode_SetRegionalOption4(1);
  // Fetched once: later changes are written into the same table, so this pointer sees them.
  const FORMAT_INFO* info = Util_GetFormatInfo();
  EXPECT_EQ(std::u16string(info->general_short_time_pattern), u"d/M/yyyy h:mm tt");
  EXPECT_EQ(info->decimal_point, u',');
  EXPECT_EQ(std::u16string(info->month_names[11]), std::u16string(kFormatInfoEnglishUS.month_names[11]));
  // The names are copies the publisher keeps.
  EXPECT_NE(info->month_names[11], kFormatInfoEnglishUS.month_names[11]);
  EXPECT_EQ(std::u16string(info->currency_positive_prefix), std::u16string(kFormatInfoEnglishUS.currency_positive_prefix));

  // The 24-hour clock (option 3) has no day-period texts.
  EXPECT_NE(info->am_designator, nullptr);
  GameMode_SetRegionalOption3(1);
  EXPECT_EQ(GameMode_GetClockFormat(), 1);
  EXPECT_EQ(GameMode_GetDateOrder(), 1);
  EXPECT_EQ(GameMode_GetDecimalFormat(), 1);
  EXPECT_EQ(info->am_designator, nullptr);
  EXPECT_EQ(info->pm_designator, nullptr);
  EXPECT_EQ(std::u16string(info->general_short_time_pattern), u"d/M/yyyy H:mm");

  GameMode_SetOptionServices(nullptr);
  // Writing the settings back calls no setter and publishes nothing, so the format table has to be
  // restored separately.
  GameMode_Settings() = saved;
  Util_SetFormatInfo(&kFormatInfoEnglishUS);
}

}  // namespace regional_formats_test
