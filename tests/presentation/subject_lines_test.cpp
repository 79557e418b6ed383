// The subject numbering's kinds and the lip-sync resource names the
// announcer's lines use.
#include <gtest/gtest.h>

#include "presentation/arena/audio/lip_sync.h"
#include "presentation/overlay/presentation_subjects.h"

namespace subject_lines_test {

// Each pair of ids is the two ends of a run of one kind, so a shifted boundary fails. Id 1274
// alone gives 0, and ids outside 1 to 1315 give 5.
TEST(SubjectLines, KindsFollowTheSubjectNumbering) {
  struct CASE {
    int32_t id, kind;
  } cases[] = {{1, 1},    {1102, 1}, {1103, 2}, {1196, 2}, {1197, 3}, {1208, 3}, {1209, 4}, {1213, 4},
               {1214, 5}, {1239, 5}, {1240, 1}, {1241, 2}, {1245, 1}, {1253, 5}, {1254, 1}, {1259, 1},
               {1260, 2}, {1273, 2}, {1274, 0}, {1275, 1}, {1284, 1}, {1285, 2}, {1305, 2}, {1306, 3},
               {1307, 3}, {1308, 1}, {1315, 1}, {0, 5},    {1316, 5}, {-1, 5}};
  for (const CASE& c : cases) EXPECT_EQ(Overlay_GetSubjectKind(c.id), c.kind) << c.id;
}

// Both values are padded to five digits. The name takes 13 characters and its terminator, so 32
// bytes hold it and 8 do not.
TEST(SubjectLines, LipSyncNamesPadBothValues) {
  char name[32];
  ASSERT_EQ(Arena_FormatLipSyncName(name, sizeof name, 4, 9007), 1);
  EXPECT_STREQ(name, "00004lx-09007");
  EXPECT_EQ(Arena_FormatLipSyncName(name, 8, 4, 9007), 0) << "too small";
  // The name is recorded even when the first argument is null.
  Arena_StartLipSync(nullptr, 5, 997);
  EXPECT_STREQ(Arena_GetLastLipSyncName(), "00005lx-00997");
}

}  // namespace subject_lines_test
