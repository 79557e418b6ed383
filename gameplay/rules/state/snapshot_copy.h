// One field of a values-only snapshot record: mode 0 copies the live field
// into its image, any other mode copies the image back. Both have one size.
#pragma once
#include <cstdint>
#include <cstring>

template <typename FIELD, typename IMAGE>
void Rules_CopySnapshotField(int32_t mode, FIELD& field, IMAGE& image) {
  static_assert(sizeof(FIELD) == sizeof(IMAGE), "a field and its image have one size");
  if (mode == 0) {
    std::memcpy(&image, &field, sizeof(image));
  } else {
    std::memcpy(&field, &image, sizeof(image));
  }
}
