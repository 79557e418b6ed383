// The control maps of the eight engine ports: each port keeps one
// CONTROLLER_MAP, read and written whole or by its repeat and threshold
// fields. These work on an empty port too; a port outside 0..7 (negative
// too) or before the controllers start is missing, and a call on it does
// nothing (null, or no copy).
#pragma once
#include <cstdint>

#include "engine/input/controller_map.h"

// The port's map in place; null for a missing port.
CONTROLLER_MAP* Controller_GetPortMap(int32_t port);
// Copies the map out; 1 when copied, 0 (destination untouched) otherwise.
int32_t Controller_CopyPortMap(int32_t port, CONTROLLER_MAP* destination);
// The port's SetMap: inputs held now act only after they are released.
void Controller_SetPortMap(int32_t port, const CONTROLLER_MAP& map);
void Controller_SetRepeatTimes(int32_t port, int64_t delay, int64_t interval);
// The press threshold of the axis's axis-to-button record becomes its
// release threshold; the value is not used.
void Controller_CopyAxisThreshold(int32_t port, int32_t axis, float value);
void Controller_SetAxisThreshold(int32_t port, int32_t axis, float value);
