// The wiring installers take each table in use and fill only its empty
// entries, so what an earlier installer put there stays. A captureless
// lambda converts to the entry's type.
#pragma once

#include <type_traits>

namespace main_wiring {

template <typename F>
void Fill(F*& entry, std::type_identity_t<F*> function) {
  if (!entry) entry = function;
}

}  // namespace main_wiring
