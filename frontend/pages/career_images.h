// The career save's picture image (524,308 bytes), kept byte for byte until
// the front end's career screens own its contents; the portrait image is the
// special portrait's saved form. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t FRONTEND_PICTURE_IMAGE_SIZE = 524308;

void FrontEnd_WritePictureImage(void* buffer);
// 0 for a null buffer, else 1.
int32_t FrontEnd_ReadPictureImage(const void* buffer);
