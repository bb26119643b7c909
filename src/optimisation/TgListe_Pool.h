#pragma once
// Storage of the list records. The engines create and delete thousands of
// nodes per iteration and the driver frees and rebuilds the lists before every
// iteration, so records come from blocks that are kept and reused: after the
// first iteration no creation allocates. A record keeps its address for its
// whole life (lists and twins link records directly); a freed record waits on
// a free list threaded through its own link field.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talvem {

template <class T, T* T::*Link>
class TRecordPool {
 public:
  static constexpr std::size_t kBlockSize = 512;

  // A record with every field at its default, linked nowhere.
  T* Acquire() {
    T* r = free_;
    if (r) {
      free_ = r->*Link;
      r->*Link = nullptr;
    } else {
      if (blocks_.empty() || used_ == kBlockSize) {
        blocks_.push_back(std::make_unique<T[]>(kBlockSize));
        used_ = 0;
      }
      r = &blocks_.back()[used_++];
    }
    ++live_;
    return r;
  }

  // Clears the record (its texts are released) and keeps it for reuse.
  void Release(T* r) {
    *r = T{};
    r->*Link = free_;
    free_ = r;
    --live_;
  }

  // Records handed out and not yet released.
  std::int64_t Live() const { return live_; }
  // Blocks allocated so far: constant once the pool has grown to the work.
  std::int64_t Blocks() const { return static_cast<std::int64_t>(blocks_.size()); }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t used_ = 0;  // records taken from the newest block
  T* free_ = nullptr;
  std::int64_t live_ = 0;
};

}  // namespace talvem
