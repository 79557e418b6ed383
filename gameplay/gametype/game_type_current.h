// The current game type. Until game types exist none is current (null), so
// its kind reads 0.
#pragma once
#include <cstdint>

class GAMETYPE_BASE {
 public:
  virtual ~GAMETYPE_BASE() = default;  // 0
  virtual int32_t GetKind() const = 0;  // 1
};

GAMETYPE_BASE* GameType_GetCurrent();
// The current game type's kind, 0 when there is none.
int32_t GameType_GetCurrentKind();
