// The career save's two images: the 131,076-byte portrait image and the
// 524,308-byte picture image, kept byte for byte until the front end's career
// screens own their contents. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t FRONTEND_PORTRAIT_IMAGE_SIZE = 131076;
constexpr uint32_t FRONTEND_PICTURE_IMAGE_SIZE = 524308;

void FrontEnd_WritePortraitImage(void* buffer);
// 0 for a null buffer, else 1.
int32_t FrontEnd_ReadPortraitImage(const void* buffer);
void FrontEnd_WritePictureImage(void* buffer);
int32_t FrontEnd_ReadPictureImage(const void* buffer);
