/*
 * Takes three scenes through the loading list: reset links, append, check the order through the
 * head, remove the middle one twice, then remove the rest. Counts are compared with the count at
 * the start, so scenes already in the list do not disturb the result.
 */
#include <gtest/gtest.h>

#include "engine/loading/scene_list.h"
#include "engine/memory/window.h"

namespace loading_test {

// Scenes are loaded data: they lie in the address window.
struct SCENES {
  uint8_t* bytes = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ~SCENES() { Window_FreePages(bytes, KZWINDOW_GRANULE); }
  void* Scene(int i) { return bytes + 64 * i; }
};

TEST(LoadingSceneList, AppendRemoveAndSelfLinks) {
  SCENES s;
  ASSERT_NE(s.bytes, nullptr);
  for (int i = 0; i < 3; ++i) {
    LoadingScene_ResetLinks(s.Scene(i));
    EXPECT_TRUE(LoadingScene_IsInNoList(s.Scene(i)));
  }
  int32_t before = LoadingScene_Count();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(LoadingScene_Append(s.Scene(i)));
  ASSERT_NE(LoadingScene_GetHead(), nullptr);
  EXPECT_TRUE(Window_Contains(LoadingScene_GetHead(), sizeof(KZUI_SCENE_LINKS)));
  EXPECT_EQ(LoadingScene_Count(), before + 3);
  EXPECT_FALSE(LoadingScene_IsInNoList(s.Scene(1)));
  // Appended at the end, in order.
  KZUI_SCENE_LINKS* last = LoadingScene_GetHead()->prev.get();
  // The list is circular, so the head's prev is its last member: scene 2 after appending 0, 1, 2.
  EXPECT_EQ(static_cast<void*>(last), s.Scene(2));
  EXPECT_EQ(static_cast<void*>(last->prev.get()), s.Scene(1));
  LoadingScene_Remove(s.Scene(1));
  EXPECT_TRUE(LoadingScene_IsInNoList(s.Scene(1)));
  // With scene 1 out, scene 2 links straight back to scene 0.
  EXPECT_EQ(static_cast<void*>(last->prev.get()), s.Scene(0));
  LoadingScene_Remove(s.Scene(1));  // in no list: nothing changes
  EXPECT_EQ(LoadingScene_Count(), before + 2);
  LoadingScene_Remove(s.Scene(0));
  LoadingScene_Remove(s.Scene(2));
  EXPECT_EQ(LoadingScene_Count(), before);
}

}  // namespace loading_test
