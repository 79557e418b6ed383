// The server's address text (as the "tangler_win32dx.dbg" file holds it)
// and the "LocalAddress" setting through their readers: no read past the
// text, at most 31 characters count, and the same text always gives the
// same address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "net/control/control_session.h"
#include "platform/registry.h"
#include "tests/fuzz/fuzz_temp_folder.h"

namespace control_address_fuzz {

// The setting is written to a registry store in a folder of the run's own,
// never the user's.
bool PointStoreAtTemporaryFolder() {
  const std::string made = Fuzz_MakeTempFolder("kz-address-fuzz");
  return !made.empty() && setenv("XDG_CONFIG_HOME", made.c_str(), 1) == 0;
}

}  // namespace control_address_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool store = control_address_fuzz::PointStoreAtTemporaryFolder();
  if (size > 256) return 0;
  // Exactly the bytes, no terminator: the reader stops at its length.
  std::vector<char> text(data, data + size);
  const KZSOCKETADDRESS a = Tangler_ParseAddressText(text.data(), static_cast<uint32_t>(text.size()));
  const KZSOCKETADDRESS b = Tangler_ParseAddressText(text.data(), static_cast<uint32_t>(text.size()));
  if (a != b) std::abort();
  if (size > 31) {
    const KZSOCKETADDRESS c = Tangler_ParseAddressText(text.data(), 31);
    if (c != a) std::abort();
  }
  // The same text as the setting, where the store takes it.
  std::vector<char> setting(text.begin(), text.end());
  setting.push_back(0);
  bool plain = std::strlen(setting.data()) == size;
  for (char ch : text) plain = plain && ch != '\n' && ch != '\r';
  if (store && plain && PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", setting.data())) {
    Tangler_LoadLocalAddress();
    if (size < 64 && Tangler_GetLocalAddress() != a) std::abort();
  }
  return 0;
}
