#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/controller_config.h"

namespace controller_config_test {

namespace {

void Fill(CONTROLLER_CONFIG* block, uint8_t seed) {
  for (int32_t i = 0; i < CONTROLLER_CONFIG_KEYS; ++i) block->keys[i] = static_cast<uint32_t>(seed + i * 7);
}

}  // namespace

// The only test that touches the static store: ctest runs each test in a
// process of its own, so this is the first call of the getter.
TEST(ControllerConfigStore, FirstCallCopiesTheChangedBlockZeroLaterCallsCopyNothing) {
  CONTROLLER_CONFIG_STORE* before = Controller_PeekConfigStore();
  Fill(&before->blocks[0], 3);  // the settings code changed block 0 first

  CONTROLLER_CONFIG_STORE* store = Controller_GetConfigStore();
  ASSERT_EQ(store, before);
  EXPECT_EQ(store->current_block, 0);
  for (int32_t i = 1; i < CONTROLLER_CONFIG_BLOCKS; ++i)
    EXPECT_EQ(std::memcmp(&store->blocks[i], &store->blocks[0], sizeof(CONTROLLER_CONFIG)), 0) << "block " << i;

  CONTROLLER_CONFIG first = store->blocks[0];
  Fill(&store->blocks[0], 91);
  EXPECT_EQ(Controller_GetConfigStore(), store);
  for (int32_t i = 1; i < CONTROLLER_CONFIG_BLOCKS; ++i)
    EXPECT_EQ(std::memcmp(&store->blocks[i], &first, sizeof(CONTROLLER_CONFIG)), 0) << "block " << i;
}

}  // namespace controller_config_test
