// TEMPORARY: stand-ins until the hash, pipe and hook modules land on main.
#pragma once
#include <cstdint>
#include "engine/hash/name_hash.h"
#include "engine/text/pipe.h"

#if __has_include("engine/core/hooks.h")
#include "engine/core/hooks.h"
#else
namespace KZLIBRARY {
class INIT_FUNCTION {
 public:
  virtual void Init() = 0;
  virtual ~INIT_FUNCTION() = default;
};
inline INIT_FUNCTION* RegisterInitFunction(INIT_FUNCTION* hook, int32_t) { return hook; }
}  // namespace KZLIBRARY
#endif
