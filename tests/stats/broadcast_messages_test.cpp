// The broadcast message queue: messages are held until their due time is
// reached, a full queue drops the new one, and expiring all empties it.
#include "stats/engine/broadcast_messages.h"

#include <gtest/gtest.h>

namespace broadcast_messages_test {

TEST(BROADCAST_MESSAGES, DueMessagesGoWhenTheirTimeIsReachedAndAFullQueueDrops) {
  Stats_ExpireAllBroadcastMessages();
  const uint8_t style[4] = {1, 2, 3, 4};
  EXPECT_EQ(Stats_PostBroadcastMessage(0, 0, 0, nullptr, 1.0f), 0) << "no message id";
  ASSERT_EQ(Stats_PostBroadcastMessage(79, 12, 2, style, 10.0f), 1);
  ASSERT_EQ(Stats_PostBroadcastMessage(80, 0, 0, nullptr, 12.0f), 1);
  const STATS_BROADCAST_MESSAGE* m = Stats_GetBroadcastMessage(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->subject, 12);
  EXPECT_EQ(m->style[3], 4);
  Stats_ExpireDueBroadcastMessages(9.9f);
  EXPECT_EQ(Stats_CountBroadcastMessages(), 2) << "none due yet";
  Stats_ExpireDueBroadcastMessages(10.0f);
  EXPECT_EQ(Stats_CountBroadcastMessages(), 1) << "79's time is reached";
  EXPECT_EQ(Stats_GetBroadcastMessage(0), nullptr);
  for (int32_t i = 1; i < STATS_BROADCAST_MESSAGES; ++i) EXPECT_EQ(Stats_PostBroadcastMessage(81, 0, 0, nullptr, 20.0f), 1);
  EXPECT_EQ(Stats_PostBroadcastMessage(81, 0, 0, nullptr, 20.0f), 0) << "full: dropped";
  EXPECT_EQ(Stats_GetBroadcastMessage(STATS_BROADCAST_MESSAGES), nullptr);
  Stats_ExpireAllBroadcastMessages();
  EXPECT_EQ(Stats_CountBroadcastMessages(), 0);
}

}  // namespace broadcast_messages_test
