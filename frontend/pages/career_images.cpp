/*
 * Keeps the picture in one static buffer that starts zeroed, so writing it out before any read
 * yields zeros; callers' buffers must hold the full size.
 */
#include "frontend/pages/career_images.h"

#include <cstring>

namespace career_images_local {
uint8_t picture[FRONTEND_PICTURE_IMAGE_SIZE];
}  // namespace career_images_local

void FrontEnd_WritePictureImage(void* buffer) {
  if (buffer) std::memcpy(buffer, career_images_local::picture, FRONTEND_PICTURE_IMAGE_SIZE);
}
int32_t FrontEnd_ReadPictureImage(const void* buffer) {
  if (!buffer) return 0;
  std::memcpy(career_images_local::picture, buffer, FRONTEND_PICTURE_IMAGE_SIZE);
  return 1;
}
