#pragma once
// Storage of the list records. The engines create and delete thousands of
// nodes per iteration and the driver frees and rebuilds the lists before every
// iteration, so records come from blocks that are kept and reused: after the
// first iteration no creation allocates. A record keeps its address for its
// whole life (lists and twins link records directly); a freed record waits on
// a free list threaded through its own link field. Records without texts are
// cleared when handed out again rather than when freed, so that a caller who
// sets every field itself (AcquireToFill) writes them once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace talvem {

template <class T, T* T::*Link>
class TRecordPool {
 public:
  static constexpr std::size_t kBlockSize = 512;

  // A record with every field at its default, linked nowhere.
  T* Acquire() {
    T* r = AcquireToFill();
    if constexpr (kClearOnAcquire) *r = T{};
    return r;
  }

  // A record whose fields may still hold the values of its last use: the
  // caller assigns the whole record.
  [[gnu::always_inline]] T* AcquireToFill() {
    T* r = free_;
    if (r) [[likely]] {
      free_ = r->*Link;
      r->*Link = nullptr;
    } else {
      r = FromBlock();
    }
    ++live_;
    return r;
  }

  // Keeps the record for reuse; one with texts is cleared now, so that its
  // texts are released.
  void Release(T* r) {
    if constexpr (!kClearOnAcquire) *r = T{};
    r->*Link = free_;
    free_ = r;
    --live_;
  }

  // Keeps count records for reuse at once: first, linked through their own
  // link field to last, whose link is overwritten. Only for records without
  // texts, which need no clearing now.
  void ReleaseChain(T* first, T* last, std::int64_t count) {
    static_assert(kClearOnAcquire, "records with texts are released one by one");
    last->*Link = free_;
    free_ = first;
    live_ -= count;
  }

  // Records handed out and not yet released.
  std::int64_t Live() const { return live_; }
  // Blocks allocated so far: constant once the pool has grown to the work.
  std::int64_t Blocks() const { return static_cast<std::int64_t>(blocks_.size()); }

 private:
  [[gnu::noinline]] T* FromBlock() {
    if (blocks_.empty() || used_ == kBlockSize) {
      blocks_.push_back(std::make_unique<T[]>(kBlockSize));
      used_ = 0;
    }
    return &blocks_.back()[used_++];
  }

  static constexpr bool kClearOnAcquire = std::is_trivially_copyable_v<T>;
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t used_ = 0;  // records taken from the newest block
  T* free_ = nullptr;
  std::int64_t live_ = 0;
};

}  // namespace talvem
