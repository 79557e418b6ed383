// The wiring installers take each table in use and fill only its empty
// entries, so what an earlier installer put there stays.
#pragma once

namespace main_wiring {

template <typename F>
void Fill(F*& entry, F* function) {
  if (!entry) entry = function;
}

}  // namespace main_wiring
