// Pixel routines over textures in memory: the mip chain rebuilt from the
// top level, one texture's region composited onto another across their
// levels, level 0 compressed to DXT1 blocks or encoded as a JPEG image, and
// the two compressions run on the global request thread with their
// completion on the main thread. Pixels go through the graphics layer's
// region reads and writes (32-bit A8R8G8B8 words, or four floats for other
// formats); the caller re-creates device objects afterwards.
#pragma once
#include <cstdint>

#include "engine/thread/async_thread.h"

struct GFX_TEXTURE;

// Levels 1 .. count - 1 from level 0: format 21 by 8-bit channels
// (top = p00 + t(p10 - p00), bottom likewise, top + t(bottom - top) with
// t(d) = trunc(d x 0.5 + 0.5)), any other format by averaging floats.
void Gfx_GenerateMipmaps(GFX_TEXTURE* texture);

// The region (the smaller width and height of the two, over the smaller
// level count) from (source x, y) onto (destination x, y), halved level
// by level. Mode 4 composites by the source's alpha; any other mode copies.
void Gfx_CompositeTextureMips(GFX_TEXTURE* source, int32_t source_x, int32_t source_y, GFX_TEXTURE* destination,
                              int32_t destination_x, int32_t destination_y, int32_t mode);

// Level 0 as DXT1 blocks (8 bytes a 4 x 4 block, row-major): width x
// height / 2 bytes into `output`, that count into `size` when given.
// Width and height are multiples of 4; nothing for a null texture or
// output, or a level that cannot be read.
void Gfx_CompressDxt1(GFX_TEXTURE* texture, void* output, int32_t* size);

// Where an encoded image goes: a buffer of `capacity` bytes; `used` grows
// as bytes are written and `failed` is set once more would not fit (the
// image is then incomplete and its size reported as 0).
struct GFX_JPEG_OUTPUT {
  uint8_t* bytes;
  uint32_t capacity;
  uint32_t used;
  int32_t failed;
};
// Level 0 as a baseline JPEG image (RGB, quality 90) into a GFX_JPEG_OUTPUT;
// its byte count into `size` when given (0 when it did not fit). Nothing for
// a null texture or output.
void Gfx_EncodeJpeg(GFX_TEXTURE* texture, void* output, int32_t* size);

// The one export request: a submission fills it, so the next export is
// taken only once the previous completion has run (until then it is refused).
class TEXTUREEXPORT_COMPRESS_REQUEST;
using TEXTUREEXPORT_WORKER = void (*)(GFX_TEXTURE* texture, void* output, int32_t* size);
using TEXTUREEXPORT_COMPLETION = void (*)(TEXTUREEXPORT_COMPRESS_REQUEST* request);
class TEXTUREEXPORT_COMPRESS_REQUEST : public KZASYNCTHREAD::REQUEST {
 public:
  void Execute() override;   // the worker on the request thread
  void Complete() override;  // the completion on the main thread
  GFX_TEXTURE* texture = nullptr;
  void* output = nullptr;
  int32_t* size = nullptr;
  TEXTUREEXPORT_WORKER worker = nullptr;
  TEXTUREEXPORT_COMPLETION completion = nullptr;
};
// 1 when the request was queued on the global request thread; 0 when the
// queue refused it or the previous export is still out (the completion is
// then never called).
int32_t Gfx_SubmitDxt1Export(GFX_TEXTURE* texture, void* output, int32_t* size, TEXTUREEXPORT_COMPLETION completion);
int32_t Gfx_SubmitJpegExport(GFX_TEXTURE* texture, void* output, int32_t* size, TEXTUREEXPORT_COMPLETION completion);
// The static request (for its owner's waits and cancels).
TEXTUREEXPORT_COMPRESS_REQUEST* Gfx_GetTextureExportRequest();
