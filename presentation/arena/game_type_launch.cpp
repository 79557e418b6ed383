/*
 * Answers each query for a launch record with null and holds no state.
 */
#include "presentation/arena/game_type_launch.h"

const void* Arena_GetGameTypeLaunch() { return nullptr; }
