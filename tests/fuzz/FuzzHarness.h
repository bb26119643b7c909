#pragma once
// The fuzz harnesses of the readers. Each harness is one function taking the
// bytes of an input; built with clang and -DTALVEM_FUZZ=ON it is the entry of
// a libFuzzer program (fuzz_<name>), and the GoogleTest build runs every input
// kept under tests/fuzz/regressions/<name>/ and the seeds through the same
// function. A harness stops the program (as a sanitizer would) when a reader
// breaks one of the properties it checks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvem::fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// Stops the program with the harness's message.
[[noreturn]] void Fail(const char* harness, const std::string& what);
#define TALVEM_FUZZ_CHECK(harness, cond, what) \
  do {                                         \
    if (!(cond)) ::talvem::fuzz::Fail(harness, what); \
  } while (0)

// The state of a fresh program with its data and archive folder in a private
// temporary folder (made once per process, emptied on each call); the folder
// with a trailing "/".
const std::string& FreshProgram();
// That folder, as it is.
const std::string& ProgramFolder();
// The input as the file path.
void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size);
// The input as a file of the folder (after FreshProgram); its path.
std::string PutInput(const std::string& name, const std::uint8_t* data, std::size_t size);
// Bytes written in Windows-1252 that also form valid UTF-8 with a byte above
// 127: a reader takes them for UTF-8, as it must, so such a file does not
// read back as written and the round-trip checks skip it; so too a file that
// begins with the bytes of a byte-order mark, UTF-8's ("ï»¿") or UTF-16's
// ("ÿþ", "þÿ"), which the reader takes for what it says.
bool ReadsAsUnicode(std::string_view bytes);
bool ReadsAsUnicode(const std::vector<std::string>& lines);
std::string_view AsText(const std::uint8_t* data, std::size_t size);
// At most the first max bytes (inputs are cut so that a run stays quick).
std::string Capped(const std::uint8_t* data, std::size_t size, std::size_t max);
// An input made of several files: the parts between NUL bytes, at most count
// (the last part keeps any further NUL bytes).
std::vector<std::string> InputParts(const std::uint8_t* data, std::size_t size, std::size_t count);

// The harnesses (one per reader).
int Numbers(const std::uint8_t* data, std::size_t size);
int Expressions(const std::uint8_t* data, std::size_t size);
int Dates(const std::uint8_t* data, std::size_t size);
int OrderData(const std::uint8_t* data, std::size_t size);
int GridFile(const std::uint8_t* data, std::size_t size);
int Solution(const std::uint8_t* data, std::size_t size);
int SysParams(const std::uint8_t* data, std::size_t size);
int WorkFolders(const std::uint8_t* data, std::size_t size);
int SessionState(const std::uint8_t* data, std::size_t size);
int Materials(const std::uint8_t* data, std::size_t size);
int Users(const std::uint8_t* data, std::size_t size);
int ValueTable(const std::uint8_t* data, std::size_t size);
int DocTemplate(const std::uint8_t* data, std::size_t size);
int LabelLayout(const std::uint8_t* data, std::size_t size);
int ImportParams(const std::uint8_t* data, std::size_t size);
int TabularPrint(const std::uint8_t* data, std::size_t size);
int QuoteFile(const std::uint8_t* data, std::size_t size);
int Catalogue(const std::uint8_t* data, std::size_t size);
int HelpIndex(const std::uint8_t* data, std::size_t size);
int Journal(const std::uint8_t* data, std::size_t size);
int Rtf(const std::uint8_t* data, std::size_t size);  // in ui/, on Qt

}  // namespace talvem::fuzz

// The libFuzzer entry of one harness's program.
#ifdef TALVEM_LIBFUZZER
#define TALVEM_FUZZ_ENTRY(fn)                                                          \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    return ::talvem::fuzz::fn(data, size);                                             \
  }
#else
#define TALVEM_FUZZ_ENTRY(fn)
#endif
