/*
 * Reads one path through each of three screen databases, by way of a root database, and expects an
 * integer 0 marked as found, even though the score database counts no entries.
 */
#include <gtest/gtest.h>

#include "frontend/menus/screen_databases.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_database.h"

namespace screen_databases_test {

TEST(ScreenDatabases, PathsThroughTheScreensDatabasesReadAsTheEmptyValueNotAsNotFound) {
  UiTest_EnsureUiHeap();
  const UI_DATABASE_SERVICES services = {nullptr, nullptr, FrontEnd_GetGameInfoDatabase(), FrontEnd_GetSubjectDatabase(),
                                         FrontEnd_GetScoreDatabase()};
  VelkoMenu_SetDatabaseServices(&services);
  auto* root = static_cast<KZUIDYNAMICDATABASE*>(UiTest_EnsureUiHeap()->Alloc(sizeof(KZUIDYNAMICDATABASE), 16, 4, 1, 1));
  new (root) KZUIDYNAMICDATABASE();
  VelkoMenu_RegisterBuiltinDatabases(root);
  EXPECT_EQ(root->Count(), 6);
  for (const char16_t* path : {u"GAMEINFO:PROMO", u"PT_SUBJECT:ANY:DEEPER", u"SCORE:HOME"}) {
    int32_t found = 0;
    // Seeded with a payload of 1 and a hash tag, so a lookup that writes nothing fails the checks
    // below.
    UI_VALUE v = {1, UI_TAG_HASH};
    root->GetByName(&v, UiTest_Text(path), &found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(v.tag, UI_TAG_INT);
    EXPECT_EQ(v.payload, 0u);
  }
  EXPECT_EQ(FrontEnd_GetScoreDatabase()->Count(), 0);
  VelkoMenu_SetDatabaseServices(nullptr);
  root->~KZUIDYNAMICDATABASE();
}

}  // namespace screen_databases_test
