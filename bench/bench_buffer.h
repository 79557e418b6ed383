// Page-aligned benchmark buffers. A copy's speed depends on where source and
// destination fall within a page (loads that alias an earlier store 4 KiB
// apart stall), and a vector's storage lands at a different offset each time
// the allocator's mmap threshold moves: the same code measured 5.6 or 8.0
// times its reference by chance. Every buffer the sides read or write starts
// on a page, so all runs measure the same placement.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace bench_buffer {

struct FREE {
  void operator()(uint8_t* p) const { std::free(p); }
};

class PAGE_BUFFER {
 public:
  PAGE_BUFFER() = default;
  explicit PAGE_BUFFER(size_t size) { Resize(size); }
  explicit PAGE_BUFFER(const std::vector<uint8_t>& bytes) {
    Resize(bytes.size());
    if (!bytes.empty()) std::memcpy(data(), bytes.data(), bytes.size());
  }
  void Resize(size_t size) {
    constexpr size_t kPage = 4096;
    const size_t rounded = (size + kPage - 1) / kPage * kPage;
    bytes_.reset(static_cast<uint8_t*>(std::aligned_alloc(kPage, rounded ? rounded : kPage)));
    if (bytes_) std::memset(bytes_.get(), 0, rounded ? rounded : kPage);  // touched before timing
    size_ = bytes_ ? size : 0;
  }
  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  size_t size() const { return size_; }

 private:
  std::unique_ptr<uint8_t, FREE> bytes_;
  size_t size_ = 0;
};

}  // namespace bench_buffer
