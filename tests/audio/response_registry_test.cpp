/*
 * Checks that the response registry keeps registrations in call order, refuses one beyond its
 * capacity and answers 0 when asked to resolve a default response.
 */
#include <gtest/gtest.h>

#include "audio/events/response_registry.h"

namespace response_registry_test {

TEST(ResponseRegistry, KeepsWhatItIsGivenUpToItsCapacityAndResolvesNothing) {
  Audio_ResetCurrentResponses();
  ASSERT_EQ(Audio_RegisterResponse(3, 4, -7), 1);
  ASSERT_EQ(Audio_RegisterResponse(5, 6, 8), 1);
  const uint32_t updates = Audio_GetResponseUpdates();
  Audio_FinishResponseUpdate();
  EXPECT_EQ(Audio_GetResponseUpdates(), updates + 1);
  ASSERT_EQ(Audio_GetResponseCount(), 2);
  EXPECT_EQ(Audio_GetResponse(0)->value, -7);
  EXPECT_EQ(Audio_GetResponse(1)->first_id, 5);
  EXPECT_EQ(Audio_GetResponse(2), nullptr);
  EXPECT_EQ(Audio_GetResponse(-1), nullptr);

  // Two responses are already stored, so starting at 2 fills it exactly.
  for (int32_t i = 2; i < AUDIO_RESPONSE_CAPACITY; ++i) ASSERT_EQ(Audio_RegisterResponse(i, i, i), 1);
  EXPECT_EQ(Audio_RegisterResponse(1, 1, 1), 0);
  EXPECT_EQ(Audio_GetResponseCount(), AUDIO_RESPONSE_CAPACITY);

  int32_t first = 9, second = 9;
  EXPECT_EQ(Audio_ResolveDefaultResponse(0x1234u, &first, &second), 0);
  // Still the 9 set above: a failed resolve leaves it unwritten.
  EXPECT_EQ(first, 9);
  Audio_ResetCurrentResponses();
  EXPECT_EQ(Audio_GetResponseCount(), 0);
}

}  // namespace response_registry_test
