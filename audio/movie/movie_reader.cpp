/*
 * Reads the movie container step by step and hands its frames out in place. A file source goes
 * through MOVIE_FILE, whose own thread serves one read at a time; a memory image needs no thread,
 * and its chunks are used where they lie. Step moves from open to HEADER_READ and rests there
 * until StartStreaming. From then on Step checks the newest chunk and asks for the one after it,
 * while NextFrame takes entries out of the ring. The two work together through read_slot_,
 * write_slot_ and end_, and failures show in the state.
 */
#include "audio/movie/movie_reader.h"

#include <cstring>

#include "engine/file/file_system.h"
#include "engine/memory/heap.h"

namespace movie_reader_local {
inline uint32_t Read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
}  // namespace movie_reader_local

namespace R = movie_reader_local;

// Later sizes rest on these limits. A chunk needs 8 bytes for its next-size and entry-count words,
// and first_chunk must fit a slot because StartStreaming requests it unseen. The 64 MiB cap keeps
// the ring's 4 * largest_chunk at or below 268435456, well inside 32 bits.
int Movie_CheckHeader(const MOVIE_HEADER& h) {
  if (h.version != 2) return 0;
  if (h.width == 0 || h.height == 0 || h.width % 16 || h.height % 16) return 0;
  if (h.width > kMovieMaxSide || h.height > kMovieMaxSide) return 0;
  if (h.frame_count == 0 || h.rate_denominator == 0 || h.rate_numerator == 0) return 0;
  if (h.largest_chunk < 8 || h.largest_chunk > kMovieMaxChunk) return 0;
  if (h.first_chunk < 8 || h.first_chunk > h.largest_chunk) return 0;
  return 1;
}

uint32_t CODECFILE_THREAD::Run(uint32_t, uintptr_t user_data) {
  auto* file = reinterpret_cast<MOVIE_FILE*>(user_data);
  for (;;) {
    // Request writes the offset, count and destination before it signals, and they are read here
    // after the wait. The events alone keep the two threads apart; no lock guards those fields.
    file->request_.Wait(THREAD_EVENT_INFINITE);
    if (!file->destination_) return 0;
    // A read that fails or would end past the file leaves the bytes alone
    // and is reported, so the reader never hands out what was not read.
    const bool fits = file->offset_ + file->count_ <= file->handle_.size;
    if (!fits || !file->handle_.Read(file->destination_, file->offset_, file->count_))
      file->failed_.store(1, std::memory_order_release);
    // Comes after failed_ is stored, so an owner that sees the read done also sees its failure.
    // failed_ then stays set until the next Open.
    file->done_.Signal();
  }
}

MOVIE_FILE::MOVIE_FILE() {
  request_.Create(1);
  done_.Create(0);
  // Idle counts as done: without this first signal Request would refuse every read and WaitIdle
  // would never return.
  done_.Signal();
  thread_.Start(nullptr, 0, reinterpret_cast<uintptr_t>(this), 0, kMovieFileThreadStack, 0, 0);
}

MOVIE_FILE::~MOVIE_FILE() {
  WaitIdle();
  Close();
  // After WaitIdle the thread is no longer using the request fields, so the null destination
  // reaches it as a request of its own. The events are closed last because the thread waits on
  // them.
  destination_ = nullptr;
  request_.Signal();
  thread_.Close();
  request_.Close();
  done_.Close();
}

int MOVIE_FILE::Open(const char16_t* path) {
  if (IsOpen()) return 0;
  next_position_ = 0;
  failed_.store(0, std::memory_order_relaxed);
  return File_GetFileSystem().OpenForRead(&handle_, path);
}

int MOVIE_FILE::Request(void* destination, uint32_t size) {
  // The zero wait is a poll: while a read is running the new one is refused and nothing changes.
  if (!done_.Wait(0)) return 0;
  offset_ = next_position_;
  count_ = size;
  destination_ = destination;
  // Must precede the wake-up; the other way round, a quick read could signal first and have its
  // signal erased.
  done_.Reset();
  request_.Signal();
  next_position_ += size;
  return 1;
}

int MOVIE_FILE::HasFailed() const {
  return !IsOpen() || failed_.load(std::memory_order_acquire) != 0;
}

void MOVIE_FILE::WaitIdle() { done_.Wait(THREAD_EVENT_INFINITE); }

int MOVIE_FILE::Close() {
  if (!IsOpen()) return 0;
  handle_.Close();
  return 1;
}

MOVIE_READER::MOVIE_READER() = default;

MOVIE_READER::~MOVIE_READER() { Reset(); }

int MOVIE_READER::OpenFile(const char16_t* path, KZHEAPINTERFACE* heap) {
  source_ = 0;
  state_ = MOVIE_READER_OPENED;
  heap_ = heap;
  if (!file_.Open(path)) {
    state_ = MOVIE_READER_OPEN_FAILED;
    return 0;
  }
  return 1;
}

void MOVIE_READER::OpenMemory(const uint8_t* data, uint32_t size) {
  source_ = 1;
  state_ = MOVIE_READER_OPENED;
  heap_ = nullptr;
  image_ = data;
  image_size_ = size;
  image_position_ = 0;
}

int32_t MOVIE_READER::Step() {
  switch (state_) {
    case MOVIE_READER_OPENED:
      if (source_ == 0) {
        if (!file_.IsOpen()) break;
        state_ = (!file_.Request(&header_copy_, kMovieHeaderBytes) || file_.HasFailed())
                     ? MOVIE_READER_ERROR
                     : MOVIE_READER_HEADER_REQUESTED;
      } else {
        // An image of exactly 4096 bytes is refused too, since no chunk could follow the header.
        if (image_size_ <= kMovieHeaderBytes) {
          state_ = MOVIE_READER_ERROR;
          break;
        }
        std::memcpy(&header_copy_, image_, kMovieHeaderBytes);
        image_position_ = kMovieHeaderBytes;
        state_ = MOVIE_READER_HEADER_REQUESTED;
      }
      break;
    case MOVIE_READER_HEADER_REQUESTED:
      if (source_ == 0) {
        if (!file_.IsDone()) break;
        if (file_.HasFailed()) {
          state_ = MOVIE_READER_ERROR;
          break;
        }
      }
      header_ = &header_copy_;
      state_ = Movie_CheckHeader(header_copy_) ? MOVIE_READER_HEADER_READ : MOVIE_READER_ERROR;
      break;
    case MOVIE_READER_STREAMING_STARTED:
    case MOVIE_READER_STREAMING:
      StepStreaming();
      break;
    default:
      break;
  }
  return state_;
}

// Puts the next chunk of `size` bytes into a slot: 0 when it cannot fit
// the slot (state 8) or the memory image ends first (state 6).
int MOVIE_READER::RequestChunk(int32_t slot, uint32_t size) {
  if (size < 8 || size > header_copy_.largest_chunk) {
    state_ = MOVIE_READER_ERROR;
    return 0;
  }
  slot_sizes_[slot] = size;
  write_checked_ = 0;
  if (source_ == 0) return file_.Request(slots_[slot], size);
  if (image_position_ + size > image_size_) {
    state_ = MOVIE_READER_END;
    end_ = 1;
    return 0;
  }
  // No copy is made: the slot points into the caller's image, which must stay in place while
  // frames are in use. Nothing is written through the pointer for this source.
  slots_[slot] = const_cast<uint8_t*>(image_) + image_position_;
  image_position_ += size;
  return 1;
}

// Checks a chunk once it is in: its index inside it, every frame's bytes
// inside it.
int MOVIE_READER::ChunkArrived(int32_t slot) {
  const uint8_t* chunk = slots_[slot];
  const uint32_t size = slot_sizes_[slot];
  const uint32_t n = R::Read32(chunk + 4);
  // The 64-bit sum keeps a huge count from wrapping: 0x40000000 entries would come to just 8 bytes
  // in 32 bits and pass. Ten entries need 8 + 120 = 128 bytes.
  if (uint64_t(8) + uint64_t(n) * 12 > size) return 0;
  for (uint32_t i = 0; i < n; ++i) {
    MOVIE_INDEX_ENTRY e;
    std::memcpy(&e, chunk + 8 + 12 * i, sizeof(e));
    if (uint64_t(e.offset) + e.video_bytes + e.audio_bytes > size) return 0;
  }
  return 1;
}

void MOVIE_READER::StepStreaming() {
  if (source_ == 0) {
    if (!file_.IsDone()) {
      if (file_.HasFailed()) {
        state_ = MOVIE_READER_END;
        end_ = 1;
      }
      return;
    }
    if (file_.HasFailed()) {
      state_ = MOVIE_READER_END;
      end_ = 1;
      return;
    }
  }
  if (!write_checked_) {
    // A chunk seen for the first time is checked before anything uses it.
    if (!ChunkArrived(write_slot_)) {
      state_ = MOVIE_READER_ERROR;
      return;
    }
    write_checked_ = 1;
  }
  state_ = MOVIE_READER_STREAMING;
  // Nothing more is requested after the last chunk, but the state stays at streaming until the
  // frames still in the ring have been taken.
  if (end_) {
    if (frame_number_ == header_copy_.frame_count) state_ = MOVIE_READER_END;
    return;
  }
  const uint32_t c = R::Read32(slots_[write_slot_]);
  if (c > header_copy_.largest_chunk) {
    state_ = MOVIE_READER_ERROR;
    return;
  }
  if (c == 0 && !loop_) {
    end_ = 1;
    if (frame_number_ == header_copy_.frame_count) state_ = MOVIE_READER_END;
    return;
  }
  const int32_t next = (write_slot_ + 1) % slot_count_;
  // With read slot 0 and write slot 3, next is 0, and loading there would overwrite the chunk
  // frames are still being taken from.
  if (next == read_slot_) return;  // ring full: try again next tick
  write_slot_ = next;
  // When looping, the first chunk is queued right behind the last one, so NextFrame runs on into
  // the new round without a restart.
  if (c == 0) {
    if (source_ == 0) file_.Seek(kMovieHeaderBytes);
    else image_position_ = kMovieHeaderBytes;
    RequestChunk(write_slot_, header_copy_.first_chunk);
  } else {
    RequestChunk(write_slot_, c);
  }
}

int MOVIE_READER::StartStreaming(int loop) {
  loop_ = loop;
  slot_count_ = 4;
  read_slot_ = write_slot_ = 0;
  entry_index_ = 0;
  frame_number_ = 0;
  end_ = 0;
  for (uint32_t& s : slot_sizes_) s = 0;
  state_ = MOVIE_READER_STREAMING_STARTED;
  if (source_ == 0) {
    const uint32_t largest = header_copy_.largest_chunk;
    if (!ring_) ring_ = static_cast<uint8_t*>(heap_->Alloc(4 * largest, 16, 4, 0, __LINE__));
    if (!ring_) {
      state_ = MOVIE_READER_ERROR;
      return 1;
    }
    for (int i = 0; i < 4; ++i) slots_[i] = ring_ + uint32_t(i) * largest;
  }
  RequestChunk(write_slot_, header_copy_.first_chunk);
  return 1;
}

const MOVIE_FRAME_DESC* MOVIE_READER::NextFrame() {
  // Until end_ is set the write slot may be loading or unchecked, so frames come from the slots
  // before it. Once the last chunk has been checked, its slot may be read as well.
  if (state_ != MOVIE_READER_STREAMING || (read_slot_ == write_slot_ && !end_)) return nullptr;
  if (frame_number_ == header_copy_.frame_count) {
    if (!loop_) {
      state_ = MOVIE_READER_END;
      return nullptr;
    }
    frame_number_ = 0;
  }
  // This is a loop because a chunk may hold no entries. Moving read_slot_ on gives the spent slot
  // back to StepStreaming, so a returned frame's pointers hold until the next call.
  while (entry_index_ == R::Read32(slots_[read_slot_] + 4)) {
    if (read_slot_ == write_slot_) {
      // The last chunk is spent before the header's frame count.
      state_ = MOVIE_READER_ERROR;
      return nullptr;
    }
    read_slot_ = (read_slot_ + 1) % slot_count_;
    entry_index_ = 0;
    if (read_slot_ == write_slot_ && !end_) return nullptr;
  }
  const uint8_t* chunk = slots_[read_slot_];
  MOVIE_INDEX_ENTRY e;
  std::memcpy(&e, chunk + 8 + 12 * entry_index_, sizeof(e));
  frame_.number = frame_number_;
  frame_.video_bytes = e.video_bytes;
  frame_.video = e.video_bytes ? chunk + e.offset : nullptr;
  frame_.audio_bytes = e.audio_bytes;
  frame_.audio = e.audio_bytes ? chunk + e.offset + e.video_bytes : nullptr;
  ++entry_index_;
  ++frame_number_;
  return &frame_;
}

void MOVIE_READER::Reset() {
  state_ = MOVIE_READER_RESET;
  if (source_ == 0) {
    // The thread may still be writing into a slot, so the ring must not be freed before this wait.
    file_.WaitIdle();
    file_.Close();
  }
  if (ring_ && heap_) heap_->Free(ring_, 0, __LINE__);
  ring_ = nullptr;
  for (int i = 0; i < 4; ++i) {
    slots_[i] = nullptr;
    slot_sizes_[i] = 0;
  }
  read_slot_ = write_slot_ = 0;
  frame_number_ = 0;
  entry_index_ = 0;
  frame_ = {};
  end_ = 0;
}
