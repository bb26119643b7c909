#pragma once
// Whose name a file is written or read under. A name the program makes (a
// fixed name, or one built from the plan, the job, the date or the mode) is
// the program's own, and a plain path is always taken as one: a symbolic
// link at it, or a file that another name shares, is neither written nor read
// through, and a link at a folder the program makes on its way is refused
// alike. Only a name a person typed or picked, now or in an earlier session
// (a file dialog, a typed field, a recent file, a file an unattended job's
// settings name), is a ChosenPath, written and read through a link at it.
#include <string>
#include <string_view>
#include <utility>

namespace talvem {

// A name a person chose. Made only where the name comes from the person (a
// window, a typed field, a chosen name the settings keep).
class ChosenPath {
 public:
  explicit ChosenPath(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The name of a file to write or read, and whose it is.
class FilePath {
 public:
  FilePath() = default;
  FilePath(std::string path) : path_(std::move(path)) {}
  FilePath(const char* path) : path_(path) {}
  FilePath(std::string_view path) : path_(path) {}
  FilePath(const ChosenPath& path) : path_(path.Path()), chosen_(true) {}

  const std::string& Path() const { return path_; }
  bool Chosen() const { return chosen_; }
  // The same name for a new document's file (a dated copy of a run's
  // output): written only where nothing stands by then, never over another
  // file nor through a link; when the name has been taken the write fails
  // with LastFileErrno() kNameTaken (FileWrite.h) and the caller picks
  // another.
  FilePath AsNew() const {
    FilePath other(*this);
    other.new_ = true;
    return other;
  }
  bool New() const { return new_; }
  // Another path made from this one (its extension set, its folder added):
  // a person's choice stays one.
  FilePath With(std::string path) const {
    FilePath other(std::move(path));
    other.chosen_ = chosen_;
    return other;
  }

 private:
  std::string path_;
  bool chosen_ = false;
  bool new_ = false;
};

}  // namespace talvem
