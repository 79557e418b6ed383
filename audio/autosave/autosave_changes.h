// The changed flags of the automatic saves: per save kind (0 the settings,
// nine kinds) whether its data changed since it was last saved. The flags
// are recorded only while automatic saving is on, which the game options
// switch; until they exist it stays off and nothing is recorded.
#pragma once
#include <cstdint>

constexpr int32_t AUTOSAVE_KIND_COUNT = 9;

void Autosave_MarkChanged(int32_t kind, int32_t flag);
// Empties the automatic-save registry (no entry exists yet) and clears the
// changed flags of the nine save kinds.
void Autosave_Reset();
int32_t Autosave_IsChanged(int32_t kind);
// The pending game-state image is sized by the game-state snapshot, which
// does not exist yet: no image is taken, and the refresh finds none.
void Autosave_InitPendingImage();
void Autosave_RefreshPendingImage();
