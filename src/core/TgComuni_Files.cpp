// Pictures, the exchange files of the barcode program, the work folders and
// the installation marker.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/TgComuni.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileStamp.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// Set by SetImageReader; while it is null, ReadImageFile fails for every file.
TImageReader gImageReader = nullptr;

// Writes the low n bytes of v, least significant first, as the bitmap headers require: 54 with n 4
// gives the bytes 36 00 00 00 in hex.
void PutLittleEndian(std::string& bytes, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A colour channel with alpha a laid over white.
int OverWhite(std::uint32_t c, std::uint32_t a) { return static_cast<int>((c * a + 255 * (255 - a) + 127) / 255); }

}  // namespace

// ---- Pictures

void SetImageReader(TImageReader reader) { gImageReader = reader; }

bool ReadImageFile(const FilePath& path, const char* format, Bitmap& picture) {
  // Cleared first, so no earlier picture survives when there is no reader or the file cannot be
  // read.
  picture = Bitmap{};
  if (!gImageReader) return false;
  const std::optional<std::string> bytes = ReadBinaryFile(path);
  return bytes && gImageReader(*bytes, format, picture) && !picture.Empty();
}

bool WriteBitmapFile(const FilePath& path, const Bitmap& picture) {
  if (picture.Empty()) return false;
  const auto w = static_cast<std::uint64_t>(picture.Width);
  const auto h = static_cast<std::uint64_t>(picture.Height);
  // Pixels are read row by row with stride Width, so fewer than Width times Height entries are
  // refused before anything is built.
  if (picture.Pixels.size() < w * h) return false;
  // Each row of 3 bytes per pixel is padded up to a multiple of 4: width 5 gives 15 bytes, rounded
  // up to 16.
  const std::uint64_t rowBytes = (w * 3 + 3) / 4 * 4;
  const std::uint64_t imageBytes = rowBytes * h;
  // The file size, with the 54 header bytes, must fit the signed 32-bit size field.
  if (imageBytes > 0x7FFFFFFFu - 54) return false;

  std::string b;
  b.reserve(static_cast<std::size_t>(54 + imageBytes));
  // A 14-byte file header and then a 40-byte info header, which is why the pixel data starts at
  // offset 54.
  b += "BM";
  PutLittleEndian(b, static_cast<std::uint32_t>(54 + imageBytes), 4);
  PutLittleEndian(b, 0, 4);
  PutLittleEndian(b, 54, 4);
  PutLittleEndian(b, 40, 4);
  PutLittleEndian(b, static_cast<std::uint32_t>(w), 4);
  PutLittleEndian(b, static_cast<std::uint32_t>(h), 4);  // rows bottom-up
  // One plane, 24 bits per pixel, no compression.
  PutLittleEndian(b, 1, 2);
  PutLittleEndian(b, 24, 2);
  PutLittleEndian(b, 0, 4);
  PutLittleEndian(b, static_cast<std::uint32_t>(imageBytes), 4);
  PutLittleEndian(b, 3780, 4);  // 96 dpi
  PutLittleEndian(b, 3780, 4);
  PutLittleEndian(b, 0, 4);
  PutLittleEndian(b, 0, 4);
  // y counts down from h - 1 to 0, so the bottom row is stored first.
  for (std::uint64_t y = h; y-- > 0;) {
    const std::uint32_t* row = picture.Pixels.data() + y * w;
    for (std::uint64_t x = 0; x < w; ++x) {
      const std::uint32_t px = row[x];
      const std::uint32_t a = px >> 24;
      // The top byte is alpha, and the channels go out blue, green, red from the low byte up, each
      // laid over white: alpha 0 gives white and 255 keeps the colour. Channel 200 at alpha 128
      // gives (25600 + 32385 + 127) / 255 = 227.
      b.push_back(static_cast<char>(OverWhite(px & 0xFF, a)));
      b.push_back(static_cast<char>(OverWhite((px >> 8) & 0xFF, a)));
      b.push_back(static_cast<char>(OverWhite((px >> 16) & 0xFF, a)));
    }
    // The pad bytes are zero.
    b.append(static_cast<std::size_t>(rowBytes - w * 3), '\0');
  }
  return WriteFileAtomic(path, b, WriteDurability::kDurable);
}

FilePath PrepareImageFile(const FilePath& image) {
  const std::string& imageFile = image.Path();
  const std::string ext = UpperText(GetExtNoDot(imageFile));
  // Only JPG, JPEG and PNG, in any case, are converted; any other extension returns the path
  // unchanged.
  const char* format = ext == "JPG" || ext == "JPEG" ? "JPEG" : ext == "PNG" ? "PNG" : nullptr;
  if (!format) return image;
  const std::string out = GetTmpFilePath("Tmp.bmp");
  auto& g = gComuni;
  // The bitmap is reused only while the source has the same stamp and Tmp.bmp has the stamp taken
  // just after it was written, so a change to either makes a new conversion.
  const FileStamp source = TakeFileStamp(imageFile);
  if (source.Exists && g.PreparedSource == imageFile && g.PreparedSourceStamp == source &&
      g.PreparedBitmapStamp == TakeFileStamp(out))
    return out;
  // Cleared before converting, so a failure below leaves no record pointing at a Tmp.bmp that no
  // longer matches.
  g.PreparedSource.clear();
  Bitmap picture;
  if (!ReadImageFile(image, format, picture)) {
    ShowError(Translate("File immagine") + " \"" + imageFile + "\" " + Translate("non leggibile") + LinkRefusalNote());
    return {};
  }
  if (!WriteBitmapFile(out, picture)) {
    ShowNotSaved(out, "Nella scrittura del file:");
    return {};
  }
  // A source with no stamp is converted on every call, since there is nothing to compare it with
  // next time.
  if (source.Exists) {
    g.PreparedSource = imageFile;
    g.PreparedSourceStamp = source;
    g.PreparedBitmapStamp = TakeFileStamp(out);
  }
  return out;
}

void FitRectKeepAspect(int& outLeft, int& outRight, int& outTop, int& outBottom, int left, int right, int top,
                       int bottom, int pictureWidth, int pictureHeight, bool centreH, bool centreV) {
  // A picture without area has no proportions to keep: it fills the rectangle.
  if ((!centreH && !centreV) || pictureWidth <= 0 || pictureHeight <= 0) {
    outLeft = left;
    outRight = right;
    outTop = top;
    outBottom = bottom;
    return;
  }
  // Compares the two scale factors, and the smaller one decides. A box of 200 by 100 and a picture
  // of 400 by 100 give 1 against 0.5, so the width decides: w 200, h trunc(100 * 200 / 400) = 50.
  const double bw = right - left, bh = bottom - top;
  const double pw = pictureWidth, ph = pictureHeight;
  int w, h;
  if (bh / ph >= bw / pw) {
    w = static_cast<int>(std::nearbyint(bw));
    h = static_cast<int>(std::trunc(ph * bw / pw));
  } else {
    h = static_cast<int>(std::nearbyint(bh));
    w = static_cast<int>(std::trunc(pw * bh / ph));
  }
  outLeft = left;
  outTop = top;
  // Integer halving leaves an odd leftover pixel on the right or bottom; an axis without centring
  // starts at the left or top.
  if (centreH) outLeft += (right - left - w) / 2;
  if (centreV) outTop += (bottom - top - h) / 2;
  outRight = outLeft + w;
  outBottom = outTop + h;
}

std::string GetTempPhotoPath() { return GetImageFilePath("FotoTemp.jpg"); }

// The barcode program is the system's zint; its files are temporary ones.

std::string GetBarcodeExePath() {
  // PATH entries are taken at each ":" and empty ones are skipped; the first regular file named
  // zint that can be executed is returned.
  const char* env = std::getenv("PATH");
  std::string dirs = env ? env : "";
  while (!dirs.empty()) {
    std::string dir = TakeToken(dirs, ":");
    if (dir.empty()) continue;
    // A slash is added unless the entry already ends with one.
    const std::string exe = dir + (dir.back() == '/' ? "" : "/") + "zint";
    struct stat st {};
    if (::stat(exe.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(exe.c_str(), X_OK) == 0)
      return fs::FromOsPath(exe);
  }
  return {};
}

std::string GetBarcodeSymbology(TBarcodeKind kind) {
  // Values outside 1 to 12, zero included, take the default case here and in GetBarcodeKindName,
  // so the number and the name shown belong together.
  switch (kind) {
    case 1: return "71";
    case 2: return "57";
    case 3: return "20";
    case 4: return "9";
    case 5: return "23";
    case 6: return "24";
    case 7: return "25";
    case 8: return "32";
    case 9: return "55";
    case 10: return "56";
    case 11: return "60";
    case 12: return "84";
    default: return "58";
  }
}

std::string GetBarcodeKindName(TBarcodeKind kind) {
  switch (kind) {
    case 1: return "Data Matrix (ECC200)";
    case 2: return "Maxicode - UPS";
    case 3: return "Code 128 - GS1-128 - UCC/EAN-128";
    case 4: return "Code 39 - Alpha39 - Codice esteso 3 di 9";
    case 5: return "Codice 16K - Code 16K";
    case 6: return "Codice 49 - Code 49";
    case 7: return "Codice 93 - Code 93";
    case 8: return "Telepen Alpha";
    case 9: return "PDF417 - Codici stacked";
    case 10: return "PDF417 compatto";
    case 11: return "Codice 128 (sottoinsieme B)";
    case 12: return "MicroPDF417 - PDF";
    default: return "QR-Code - Quick Response code";
  }
}

// Each character c gives its own file name in the temporary folder.
std::string GetPrintNotesTempPath(char c) { return GetTmpFilePath(std::string("Note") + c + "StGraf.tmp"); }

// ---- Folders and installation

bool CheckWorkFolders() {
  const auto& f = gFolders;
  for (const std::string* folder : {&f.ArchiveFolder, &f.PdfFolder, &f.DxfFolder, &f.ExportFolder}) {
    // A blank folder setting is not checked.
    if (IsBlank(*folder)) continue;
    // The expanded path is both tested and shown, so the message names the folder actually looked
    // for.
    const std::string resolved = ExpandDotFolder(*folder);
    if (fs::DirectoryExists(resolved)) continue;
    // Nobody can say whether to go on without it: the start is refused, with
    // the folder named in the error log.
    if (gMessages.ToErrorLog) {
      ShowError(Translate("Cartella di lavoro non trovata") + " [" + resolved + "]");
      return false;
    }
    // Yes goes on to the next folder, and each further missing folder asks again.
    if (!ConfirmYes(Translate("Cartella di lavoro non trovata") + " [" + resolved + "]" + Translate(" Continuo?")))
      return false;
  }
  return true;
}

void SetImageAndHistoryFolders(bool create) {
  auto& f = gFolders;
  // Both paths are set even without create, so callers can use them without touching the disk.
  f.ImageFolder = GetSubfolder(f.ArchiveFolder, "Img");
  f.HistoryFolder = GetSubfolder(f.ArchiveFolder, "Storico");
  if (!create) return;
  // The archive first: a first start may come here before it exists.
  const std::string archive = ExpandDotFolder(f.ArchiveFolder);
  // When the archive folder can be neither found nor made, the subfolders are not tried.
  if (!fs::DirectoryExists(archive) && !EnsureFolder(archive)) return;
  // Made, or found as themselves: a link there is named.
  EnsureFolder(f.ImageFolder);
  EnsureFolder(f.HistoryFolder);
}

bool IsStoreEdition() {
  auto& g = gComuni;
  // The marker is looked up on the first call only; a later change to it is not seen during the
  // run.
  if (!g.StoreEditionKnown) {
    g.StoreEdition = fs::FileExists(GetAltriFilePath(kStoreInstallMarker));
    g.StoreEditionKnown = true;
  }
  return g.StoreEdition;
}

bool IsNotStoreEdition() { return !IsStoreEdition(); }

}  // namespace talvem
