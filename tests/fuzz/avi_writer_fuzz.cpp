// The export's cached file output under random sequences of writes, seeks
// and AVI chunk, index and header steps, against a plain byte model of the
// file: after the close the device holds exactly the model's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file_device.h"
#include "engine/file/file_handle.h"
#include "presentation/replay/export/export_output.h"

namespace {

// Every write lands in one byte vector at its offset.
class BYTES_DEVICE : public KZFILEDEVICE {
 public:
  std::vector<uint8_t> bytes;

 protected:
  int DoCreateForWrite(KZFILEHANDLE* handle, const char16_t*) override {
    bytes.clear();
    handle->position = 0;
    handle->size = 0;
    handle->mode = KZFILEHANDLE_MODE_WRITE;
    handle->device = this;
    return 1;
  }
  int DoClose(KZFILEHANDLE*) override { return 1; }
  int DoWrite(KZFILEHANDLE*, const void* buffer, uint64_t offset, uint32_t count) override {
    if (offset + count > (8u << 20)) return 0;
    if (!count) return 1;
    if (bytes.size() < offset + count) bytes.resize(offset + count);
    std::memcpy(bytes.data() + offset, buffer, count);
    return 1;
  }
};

void ModelWrite(std::vector<uint8_t>& model, uint32_t at, const uint8_t* data, uint32_t n) {
  if (!n) return;
  if (model.size() < size_t(at) + n) model.resize(size_t(at) + n);
  std::memcpy(model.data() + at, data, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BYTES_DEVICE device;
  KZFILEHANDLE file;
  device.CreateForWrite(&file, u"x");
  HIGHLIGHTEXPORT_FILE_HANDLER* out = Replay_CreateFileOutput();
  if (!out) return 0;
  Replay_BindExportFile(out, &file);
  std::vector<uint8_t> model;
  std::vector<uint8_t> payload(70000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 31 + 7);
  size_t at = 0;
  auto next = [&](uint32_t bytes) {
    uint32_t v = 0;
    for (uint32_t i = 0; i < bytes && at < size; ++i) v |= uint32_t(data[at++]) << (8 * i);
    return v;
  };
  // The AVI steps keep to their own file: only plain writes and seeks mix.
  while (at < size) {
    const uint32_t op = next(1) % 3;
    if (op == 0) {
      const uint32_t n = next(3) % 60000;
      const uint32_t pos = out->GetPosition();
      if (!out->Write(payload.data() + (n % 97), n)) std::abort();
      ModelWrite(model, pos, payload.data() + (n % 97), n);
      if (out->GetPosition() != pos + n) std::abort();
    } else if (op == 1) {
      out->SetPosition(next(3) % (uint32_t(model.size()) + 1));
    } else {
      const uint8_t b[4] = {uint8_t(at), 0x5A, 0xA5, uint8_t(size)};
      const uint32_t n = 1 + next(1) % 4;
      const uint32_t pos = out->GetPosition();
      if (!out->Write(b, n)) std::abort();
      ModelWrite(model, pos, b, n);
    }
  }
  out->Close();
  if (device.bytes != model) std::abort();
  Replay_DestroyExportOutput(out);

  // A whole container: its index entries point at its chunks.
  device.CreateForWrite(&file, u"y");
  out = Replay_CreateFileOutput();
  Replay_BindExportFile(out, &file);
  REPLAY_AVI_BLOCK block{};
  Replay_WriteAviHeader(out, &block, 16, 16);
  for (size_t i = 0; i < std::min<size_t>(size, 40); ++i) {
    uint32_t start = 0;
    if (!Replay_BeginAviChunk(out, &block, &start)) break;
    out->Write(payload.data(), data[i] % 200);
    Replay_CloseAviChunk(out, &block, start);
  }
  Replay_WriteAviIndex(out, &block);
  Replay_PatchAviHeader(out, &block);
  out->Close();
  Replay_DestroyExportOutput(out);
  const std::vector<uint8_t>& f = device.bytes;
  for (uint32_t i = 0; i < block.frames; ++i) {
    const uint32_t p = block.chunk_position[i];
    if (p + 8 > f.size() || std::memcmp(f.data() + p, "00db", 4) != 0) std::abort();
    if (block.data_size[i] % 2) std::abort();
  }
  if (f.size() != size_t(block.byte_count) + 2048) std::abort();
  return 0;
}
