// Saved pressbook documents on hostile bytes. A document of a few filed
// pages, each with a short stream of its own, is built and turned into its
// saved form; the input sets the page count and damages the saved form as
// (offset, xor) quadruples. The fix must refuse the damaged document byte
// for byte untouched, or accept one whose page blocks and streams all lie
// inside it and whose streams every seek and apply walks inside their
// blocks; an accepted document must save and load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_stream.h"

namespace {

constexpr uint32_t kDocument = 96 * 1024;
uint8_t* g_block = nullptr;
uint32_t g_sum = 0;
uint32_t g_stream_bytes = 512;

void OnState(REPLAY_STREAM*, const void* p, uint32_t n, float) {
  for (uint32_t i = 0; i < n; ++i) g_sum += static_cast<const uint8_t*>(p)[i];
}
REPLAY_CHANNEL g_channel{Replay_ChannelId('F', 'p')};

uint32_t CopyPage(const PHOTO_RECORD* page, uint8_t* blocks, uint8_t* stream, uint32_t room) {
  if (room < g_stream_bytes) return 0;
  std::memset(blocks, page ? page->clip_id : 0, PRESSBOOK_PAGE_DATA_SIZE);
  REPLAY_STREAM* s = Replay_InitStream(stream, g_stream_bytes);
  for (uint32_t f = 0; s && f < 8; ++f) {
    if (!Replay_BeginFrame(s, f, 1.0f / 30)) continue;
    Replay_WriteStateRecord(s, &g_channel, &f, 4);
    Replay_EndFrame(s);
  }
  return s ? g_stream_bytes : 0;
}

void Setup() {
  if (g_block) return;
  g_block = static_cast<uint8_t*>(Window_AllocPages(kDocument, 1));
  g_channel.apply.state = OnState;
  Replay_LinkChannel(&g_channel, 0);
  REPLAY_DOCUMENT_SERVICES s;
  s.Overlay_CopyPressbookPageData = CopyPage;
  Replay_SetDocumentServices(&s);
}

bool Inside(const PRESSBOOK_DOCUMENT* d, const void* p, uint32_t n) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(d);
  const uint8_t* q = static_cast<const uint8_t*>(p);
  return q >= b && q + n <= b + d->total_size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  if (!g_block || size < 2 || size > 4096) return 0;
  const int32_t pages = 1 + data[0] % 8;
  g_stream_bytes = 128 + (data[1] % 16) * 64;
  std::vector<PRESSBOOK_SAVE_ENTRY> entries(static_cast<size_t>(pages));
  for (int32_t i = 0; i < pages; ++i) {
    entries[i].record.score = 1.0f + i;
    entries[i].record.clip_id = i;
  }
  Overlay_LoadPressbookPages(pages, entries.data());
  PRESSBOOK_DOCUMENT* d = Replay_BuildPressbookDocument(g_block, kDocument);
  if (!d) return 0;
  if (!Replay_UnfixPressbookDocument(d, 1)) std::abort();
  for (size_t at = 2; at + 3 < size; at += 4) {
    const uint32_t offset = (uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16) % kDocument;
    g_block[offset] ^= data[at + 3];
  }
  std::vector<uint8_t> saved(g_block, g_block + kDocument);
  if (!Replay_FixPressbookDocument(d, kDocument)) {
    if (std::memcmp(saved.data(), g_block, kDocument) != 0) std::abort();
    return 0;
  }
  if (d->page_count < 1 || d->page_count > 256) std::abort();
  for (int32_t i = 0; i < d->page_count; ++i) {
    const PRESSBOOK_DOCUMENT_PAGE& p = d->pages[i];
    for (int k = 0; k < 4; ++k)
      if (!Inside(d, p.blocks[k].get(), p.block_sizes[k])) std::abort();
    if (!Inside(d, p.stream.get(), p.stream_size)) std::abort();
    Replay_Seek(p.stream.get(), 0.1f);
    Replay_ApplyPosition(p.stream.get());
  }
  if (!Replay_UnfixPressbookDocument(d, 0) || !Replay_FixPressbookDocument(d, kDocument)) std::abort();
  return 0;
}
