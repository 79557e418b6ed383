// The changed flags of the automatic saves: per save kind (0 the settings,
// nine kinds) whether its data changed since it was last saved. The flags
// are recorded only while automatic saving is on, which the game options
// switch; until they exist it stays off and nothing is recorded.
#pragma once
#include <cstdint>

constexpr int32_t AUTOSAVE_KIND_COUNT = 9;

void Autosave_MarkChanged(int32_t kind, int32_t flag);
