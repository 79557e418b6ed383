/*
 * Stores ids and reads them back: 55 is kept, 224 and -1 just read as 0, and the presentation
 * reset brings a set 223 back to 0.
 */
#include <gtest/gtest.h>

#include "presentation/overlay/overlay_init.h"
#include "presentation/overlay/script_stat.h"

namespace script_stat_test {

TEST(ScriptStat, KeptInRangeAndClearedByThePresentationReset) {
  Overlay_SetScriptStat(55);
  EXPECT_EQ(Overlay_GetScriptStat(), 55);
  for (int32_t id : {224, -1}) {
    Overlay_SetScriptStat(id);
    EXPECT_EQ(Overlay_GetScriptStat(), 0) << id;
  }
  Overlay_SetScriptStat(223);
  Overlay_InitPresentationState();
  EXPECT_EQ(Overlay_GetScriptStat(), 0);
}

}  // namespace script_stat_test
