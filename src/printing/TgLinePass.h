#pragma once
// The cursor of a file read and written by one pass over its layout: given
// the file's lines it reads them in order, without them it collects the lines
// to write. The files' own line formats are in the classes built on it.
#include <cstddef>
#include <string>
#include <vector>

namespace talvem {

class TLinePass {
 public:
  explicit TLinePass(const std::vector<std::string>* in) : in_(in) {}
  bool Reading() const { return in_ != nullptr; }
  // Some number line did not read as a number.
  bool Bad() const { return bad_; }
  std::vector<std::string>& Out() { return out_; }

  // Reading: the next line; past the end of a short file an empty line.
  std::string Next() {
    if (!in_ || next_ >= in_->size()) return {};
    return (*in_)[next_++];
  }
  // Reading: no line is left (a block that would go on reads only empty lines).
  bool AtEnd() const { return in_ && next_ >= in_->size(); }

 protected:
  // v takes the value read when it lies within lo .. hi; otherwise the line
  // is a bad number and v keeps what it held (NaN is never within).
  template <class T>
  void TakeWithin(T& v, T read, T lo, T hi) {
    if (read >= lo && read <= hi)
      v = read;
    else
      bad_ = true;
  }

  std::vector<std::string> out_;
  bool bad_ = false;

 private:
  const std::vector<std::string>* in_;
  std::size_t next_ = 0;
};

}  // namespace talvem
