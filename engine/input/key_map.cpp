/*
 * Reads and edits the key map of a port found by number; a port that Controller_GetPort does not
 * find gives null, 0 or no change.
 */
#include "engine/input/key_map.h"

#include <cstring>

#include "engine/input/controller.h"

// Points into the live port, so writes through it change the port's map directly;
// Controller_CopyPortMap gives a separate copy.
CONTROLLER_MAP* Controller_GetPortMap(int32_t port) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  return p ? &p->map : nullptr;
}

int32_t Controller_CopyPortMap(int32_t port, CONTROLLER_MAP* destination) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  if (!p || !destination) return 0;
  std::memcpy(destination, &p->map, sizeof(CONTROLLER_MAP));
  return 1;
}

void Controller_SetPortMap(int32_t port, const CONTROLLER_MAP& map) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  if (p) p->SetMap(map);
}

// Writes the two fields in place, without going through SetMap.
void Controller_SetRepeatTimes(int32_t port, int64_t delay, int64_t interval) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  if (!p) return;
  p->map.repeat_delay = delay;
  p->map.repeat_interval = interval;
}

void Controller_CopyAxisThreshold(int32_t port, int32_t axis, float) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  if (!p || axis < 0 || axis >= CONTROLLER_AXIS_COUNT) return;
  p->map.thresholds[axis].press = p->map.thresholds[axis].release;
}

// Changes only the press level; the release level keeps its value.
void Controller_SetAxisThreshold(int32_t port, int32_t axis, float value) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  if (!p || axis < 0 || axis >= CONTROLLER_AXIS_COUNT) return;
  p->map.thresholds[axis].press = value;
}
