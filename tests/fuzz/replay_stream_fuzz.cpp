// Saved replay streams on hostile bytes. The input's first part scripts a
// recording (frames of event, state, keyframe and unchanged records of a
// few channels, so the ring fills, wraps and drops), which is turned into
// its saved form; the rest damages that form, byte by byte. The fix must
// refuse the damaged stream untouched or accept one that every seek, step,
// apply and iterator then walks inside the block (the sanitizers see a
// byte outside it), and an accepted stream must save and load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "presentation/replay/replay_stream.h"

namespace {

constexpr uint32_t kBlock = 16384;
uint8_t* g_block = nullptr;
uint32_t g_sum = 0;

void Touch(const void* p, uint32_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (uint32_t i = 0; i < n; ++i) g_sum += b[i];
}
void OnEvent(REPLAY_STREAM*, const void* p, uint32_t n, int32_t) { Touch(p, n); }
void OnState(REPLAY_STREAM*, const void* p, uint32_t n, float) { Touch(p, n); }
void OnPair(REPLAY_STREAM*, const void* a, uint32_t na, const void* b, uint32_t nb, float) {
  Touch(a, na);
  Touch(b, nb);
}
int32_t OnFix(void* p, uint32_t n) {
  Touch(p, n);
  return 1;
}

REPLAY_CHANNEL g_channels[4] = {REPLAY_CHANNEL{0x7645}, REPLAY_CHANNEL{0x7453}, REPLAY_CHANNEL{0x7061},
                                REPLAY_CHANNEL{0x6261}};

void Setup() {
  if (g_block) return;
  g_block = static_cast<uint8_t*>(Window_AllocPages(kBlock, 1));
  g_channels[0].apply.event = OnEvent;
  g_channels[1].apply.state = OnState;
  g_channels[2].apply.pair = OnPair;
  g_channels[3].apply.pair = OnPair;
  for (REPLAY_CHANNEL& c : g_channels) {
    c.fix = OnFix;
    c.unfix = OnFix;
    Replay_LinkChannel(&c, 0);
  }
}

void Walk(REPLAY_STREAM* s, float t) {
  Replay_Seek(s, t);
  Replay_ApplyPosition(s);
  for (float d : {0.05f, -0.2f, 1.0f, -3.0f}) {
    Replay_Step(s, d);
    Replay_ApplyPosition(s);
  }
  const void *a, *b, *out;
  float f;
  int32_t backward;
  for (const void* r = Replay_FirstKeyframePair(s, &a, &b, &f); r; r = Replay_NextKeyframePair(s, r, b, &a, &b, &f))
    Touch(a, 4), Touch(b, 4);
  for (const void* r = Replay_FirstEventRecord(s, &out, &backward); r; r = Replay_NextEventRecord(s, r, &out, &backward))
    Touch(r, 4);
  for (const void* r = Replay_FirstStateRecord(s, &out, &f); r; r = Replay_NextStateRecord(s, r, &out, &f)) Touch(r, 4);
  for (const void* r = Replay_FirstSetupRecord(s, &out); r; r = Replay_NextSetupRecord(s, r, &out)) Touch(r, 4);
  uint32_t na, nb;
  for (const REPLAY_CHANNEL& c : g_channels)
    if (Replay_GetChannelPair(s, c.id, &a, &na, &b, &nb, &f)) Touch(a, na), Touch(b, nb);
  Replay_GetPlayPosition(s);
  Replay_GetFrameTime(s, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  if (!g_block || size < 2 || size > 4096) return 0;
  const uint32_t stream_size = 116 + (data[0] % 64) * 128 + (data[0] & 3) * 4;
  REPLAY_STREAM* s = Replay_InitStream(g_block, stream_size);
  if (!s) return 0;
  size_t at = 1;
  const uint32_t frames = data[at++] % 200;
  if (at < size && (data[at] & 1)) {
    // The setup payload is the input's first bytes, zero-padded where the
    // input is shorter.
    uint8_t setup[24] = {};
    std::memcpy(setup, data, size < sizeof setup ? size : sizeof setup);
    Replay_WriteSetupRecord(s, &g_channels[data[at] >> 6], setup, data[at] % 24);
  }
  uint8_t payload[64] = {};
  for (uint32_t n = 0; n < frames && at < size; ++n) {
    const uint8_t op = data[at++];
    if (!Replay_BeginFrame(s, n, 1.0f / (30 + (op & 31)))) continue;
    for (int k = 0; k < 1 + (op >> 5); ++k) {
      const uint8_t which = at < size ? data[at++] : 0;
      std::memset(payload, which, sizeof payload);
      REPLAY_CHANNEL* c = &g_channels[which & 3];
      const uint32_t length = (which >> 2) % 48;
      if (c == &g_channels[0]) Replay_WriteEventRecord(s, c, payload, length);
      else if (c == &g_channels[1]) Replay_WriteStateRecord(s, c, payload, length);
      else if (which & 0x80) Replay_WriteUnchangedRecord(s, c);
      else Replay_WriteKeyframeRecord(s, c, payload, length + 4);
    }
    if (op & 0x10 && n % 7 == 6) Replay_AbortFrame(s);
    else Replay_EndFrame(s);
  }
  Replay_Seek(s, 0.1f);
  if (!Replay_UnfixStream(s)) std::abort();
  // The damage: (offset, xor) pairs over the saved block.
  for (; at + 2 < size; at += 3) {
    const uint32_t offset = (uint32_t(data[at]) | uint32_t(data[at + 1]) << 8) % stream_size;
    g_block[offset] ^= data[at + 2];
  }
  std::vector<uint8_t> saved(g_block, g_block + stream_size);
  if (!Replay_FixStream(s, stream_size)) {
    if (std::memcmp(saved.data(), g_block, stream_size) != 0) std::abort();  // refused untouched
    return 0;
  }
  Walk(s, float(data[1]) * 0.01f);
  if (!Replay_UnfixStream(s) || !Replay_FixStream(s, stream_size)) std::abort();
  Walk(s, 0.0f);
  return 0;
}
