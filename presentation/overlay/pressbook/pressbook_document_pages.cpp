/*
 * Copies what a page record refers to into four fixed blocks, then rebuilds the page's clip in the
 * caller's memory. The blocks are filled first and stay filled when the clip part answers 0. The
 * clip passes through the store's own buffer, so it is read, waited for and checked there before
 * it is measured and extracted.
 */
#include "presentation/overlay/pressbook/pressbook_document_pages.h"

#include <cstring>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/replay_stream.h"

namespace pressbook_document_pages_local {

// The sizes add up to the 736 bytes cleared at the start of the copy (96 + 96 + 480 + 64), so both
// must change together.
constexpr uint32_t kBlocks[4] = {96, 96, 480, 64};

// A null source, or one shorter than the block, leaves zeros in the remainder; a longer source is
// cut at size.
void CopyBlock(uint8_t* out, uint32_t size, const void* from, uint32_t available) {
  std::memset(out, 0, size);
  if (from) std::memcpy(out, from, available < size ? available : size);
}

}  // namespace pressbook_document_pages_local

namespace PDP = pressbook_document_pages_local;

uint32_t Overlay_CopyPressbookPageData(const PHOTO_RECORD* page, uint8_t* blocks, uint8_t* stream, uint32_t room) {
  if (!blocks) return 0;
  std::memset(blocks, 0, 736);
  if (!page) return 0;
  uint8_t* at = blocks;
  PDP::CopyBlock(at, PDP::kBlocks[0], page->actor_a.get(), PDP::kBlocks[0]);
  at += PDP::kBlocks[0];
  PDP::CopyBlock(at, PDP::kBlocks[1], page->actor_b.get(), PDP::kBlocks[1]);
  at += PDP::kBlocks[1];
  PDP::CopyBlock(at, PDP::kBlocks[2], page->player_a.get(), sizeof(PLAYERDATA));
  at += PDP::kBlocks[2];
  PDP::CopyBlock(at, PDP::kBlocks[3], page->anim_event.get(), PDP::kBlocks[3]);
  if (!stream || page->clip_id < 0 || page->store_value <= 0) return 0;
  // The clip file is a span stream built in the store's buffer; read back,
  // it is checked there, then laid out anew where the document keeps it
  // (a stream's references name its own block).
  if (!Replay_ReadClip(REPLAY_CLIP_PRESSBOOK, page->clip_id, page->store_value, 0, 0)) return 0;
  Replay_WaitClipStore();
  auto* source = reinterpret_cast<REPLAY_STREAM*>(Replay_GetClipBuffer());
  const uint32_t bytes = Replay_GetClipBufferBytes();
  if (!Replay_IsClipReadDone() || !source || !Replay_CheckStreamCopy(source, bytes, source)) return 0;
  const float window = Replay_GetWindowLength(source);
  // Measuring first gives the exact size, so a clip larger than room is refused before anything is
  // written to stream.
  const uint32_t n = Replay_MeasureSpan(source, 0, 0.0f, window, nullptr);
  if (!n || n > room) return 0;
  REPLAY_STREAM* target = Replay_InitStream(stream, n);
  if (!target || !Replay_ExtractSpan(target, source, 0.0f, window, 0, nullptr)) return 0;
  return n;
}
