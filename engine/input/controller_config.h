// The controller configuration in its one store. The controller management
// fills block 0 (CONTROLLER_CONFIG, 576 bytes of control settings it alone
// reads) from the user's settings and presets; the keyboard-and-mouse device
// reads the current block every update. Block 0 holds its defaults from
// program start, made or not; making the store copies it into the four
// blocks after it, so the settings code asks for the store before it reads
// or writes block 0.
#pragma once
#include <cstdint>

constexpr int32_t CONTROLLER_CONFIG_BYTES = 576;
constexpr int32_t CONTROLLER_CONFIG_BLOCKS = 5;

struct CONTROLLER_CONFIG {
  uint8_t bytes[CONTROLLER_CONFIG_BYTES];
};
static_assert(sizeof(CONTROLLER_CONFIG) == 576, "controller configuration block");

struct CONTROLLER_CONFIG_STORE {
  int32_t current_block;  // 0 when made; nothing changes it
  CONTROLLER_CONFIG blocks[CONTROLLER_CONFIG_BLOCKS];
};

// The store, made on the first call (main thread only).
CONTROLLER_CONFIG_STORE* Controller_GetConfigStore();
// The making: current block 0, then block 0 copied into blocks 1 to 4 in
// that order. The store's own storage already holds block 0, so making it
// keeps that block rather than constructing over it.
void Controller_MakeConfigStore(CONTROLLER_CONFIG_STORE* store);
// The store as it stands, made or not; block 0 is valid either way.
CONTROLLER_CONFIG_STORE* Controller_PeekConfigStore();
