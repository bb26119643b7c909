/*
 * Reads RTF bytes into a QTextDocument and writes a document back out as RTF. RtfReader scans the
 * bytes once. A brace saves or restores a Group, control words change the current state or emit
 * characters, and text characters build up in pending_ under one CharState until that state
 * changes or a paragraph ends. Flush then inserts the run with one format. Fonts and colours are
 * looked up when a run is flushed, so a table entry defined after text has been flushed does not
 * reach that text. The writer gives each fragment its own group and gathers the font and colour
 * tables it uses, then writes them ahead of the body. Bytes that do not start like RTF load as
 * plain text.
 */
#include "platform/qt/Rtf.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/Cp1252.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

// Deeper nesting than this is counted but not kept: a file of braces alone
// must not eat the memory.
constexpr std::size_t kMaxDepth = 200;

// Formatting that a group carries. Equality of two states decides when the pending run must be
// flushed, and alignment lives here too so that a closing brace can restore it.
struct CharState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 24;
  int font = -1;   // -1: the default font
  int colour = 0;  // 0: the automatic colour
  int ucSkip = 1;  // characters standing in for each \uN
  Qt::Alignment align = Qt::AlignLeft;
  friend bool operator==(const CharState&, const CharState&) = default;
};

// Where text characters go: into the document, into the font or colour table being read, or
// nowhere.
enum class Dest { kText, kFontTable, kColourTable, kSkip };

// The state that '{' saves and the matching '}' restores.
struct Group {
  CharState cs;
  Dest dest = Dest::kText;
};

// Groups whose content is never shown.
bool IsSkippedDestination(const std::string& word) {
  static const char* const kWords[] = {
      "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
      "footerf", "footnote", "fldinst", "object", "listtable", "listoverridetable", "rsidtbl", "revtbl", "filetbl",
      "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "nonshppict", "shp",
      "shpinst", "private", "template", "userprops", "bkmkstart", "bkmkend"};
  // Whole-word match only. Destinations not named here are still dropped when they are marked with
  // "\*".
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

class RtfReader {
 public:
  RtfReader(std::string_view in, QTextDocument& doc) : in_(in), doc_(doc), cursor_(&doc) {}

  void Run() {
    // The document is cleared first, and the cursor is remade on the cleared document.
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        Open();
      } else if (c == '}') {
        Close();
      } else if (c == '\\') {
        Control();
      } else if (c == '\r' || c == '\n') {
        // Line ends of the file are not text.
      } else if (c == '\t') {
        Text(QChar(u'\t'));
      } else if (static_cast<unsigned char>(c) >= 32) {
        Text(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
      }
    }
    // No \par ends the last block, so its run and its alignment are applied here.
    Flush();
    ApplyAlignment();
  }

 private:
  void Open() {
    skipChars_ = 0;
    // Past kMaxDepth nothing is pushed. Formatting set inside such groups stays on cur_ until a
    // close pops a kept group.
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(cur_);
  }

  void Close() {
    skipChars_ = 0;
    // Closes are matched first against the groups that were only counted.
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    // An unmatched '}' changes nothing.
    if (stack_.empty()) return;
    // A font whose name has no closing ';' is stored when its group closes, so "{\f1 Arial}" gives
    // fonts_[1] = "Arial".
    if (cur_.dest == Dest::kFontTable && fontIndex_ >= 0 && !fontName_.trimmed().isEmpty())
      fonts_[fontIndex_] = fontName_.trimmed();
    // Leaving the font table drops any name that was only partly read.
    if (cur_.dest != stack_.back().dest) fontName_.clear();
    cur_ = stack_.back();
    stack_.pop_back();
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void Control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    // A control symbol is a backslash followed by one non-letter.
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    std::string word;
    while (pos_ < in_.size() && IsLetter(in_[pos_]) && word.size() < 32) word += in_[pos_++];
    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    // A '-' counts as a sign only when a digit follows it.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    for (int digits = 0; pos_ < in_.size() && IsDigit(in_[pos_]); ++digits, ++pos_) {
      hasParam = true;
      // Only the first 10 digits are used, so param cannot overflow a long long before the clamp.
      // For example, \fs followed by 12 nines becomes 9999999999, is clamped to 2147483647, and
      // Word then caps it at 3276.
      if (digits < 10) param = param * 10 + (in_[pos_] - '0');
    }
    if (negative) param = -param;
    param = std::clamp<long long>(param, -2147483648LL, 2147483647LL);
    // One space after a control word is its delimiter, not text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    Word(word, hasParam, static_cast<int>(param));
  }

  void Symbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Text(QChar(static_cast<char16_t>(c)));
        break;
      case '~':
        Text(QChar(u'\u00A0'));
        break;
      case '_':
        Text(QChar(u'-'));
        break;
      case '\r':
      case '\n':
        // A backslash followed by a line end is a paragraph break.
        Paragraph();
        break;
      case '*':
        // "\*" marks the current group as skipped.
        cur_.dest = Dest::kSkip;
        break;
      case '\'': {
        if (pos_ + 1 < in_.size()) {
          const int hi = HexValue(in_[pos_]), lo = HexValue(in_[pos_ + 1]);
          if (hi >= 0 && lo >= 0) {
            pos_ += 2;
            // The two hex digits give one Windows-1252 byte. Without two valid digits nothing is
            // emitted, and the characters that follow are read as ordinary text.
            Text(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(hi * 16 + lo)))));
          }
        }
        break;
      }
      default:
        break;  // "\-" optional hyphen and the rest: nothing to show
    }
  }

  void Word(const std::string& w, bool hasParam, int n) {
    CharState& cs = cur_.cs;
    // A parameter of 0 turns a toggle off, so \b0 ends bold while \b or \b1 turns it on.
    const bool on = !hasParam || n != 0;
    if (w == "fonttbl") {
      cur_.dest = Dest::kFontTable;
      fontIndex_ = -1;
      fontName_.clear();
    } else if (w == "colortbl") {
      cur_.dest = Dest::kColourTable;
      red_ = green_ = blue_ = 0;
      colourGiven_ = false;
    } else if (IsSkippedDestination(w)) {
      cur_.dest = Dest::kSkip;
    } else if (w == "bin") {
      // \bin skips n raw bytes, never past the end of the input.
      pos_ += static_cast<std::size_t>(std::max(n, 0));
      pos_ = std::min(pos_, in_.size());
    } else if (w == "f") {
      if (cur_.dest == Dest::kFontTable) {
        // Inside the font table, \f starts the entry with that number. Elsewhere it selects the
        // font for the text.
        fontIndex_ = n;
        fontName_.clear();
      } else {
        cs.font = n;
      }
    } else if (w == "deff") {
      defaultFont_ = n;
    } else if (w == "red" || w == "green" || w == "blue") {
      (w == "red" ? red_ : w == "green" ? green_ : blue_) = std::clamp(n, 0, 255);
      colourGiven_ = true;
    } else if (w == "b") {
      cs.bold = on;
    } else if (w == "i") {
      cs.italic = on;
    } else if (w == "ul") {
      cs.underline = on;
    } else if (w == "ulnone") {
      cs.underline = false;
    } else if (w == "fs") {
      // Size is in half-points. A missing, zero or negative value is ignored, and the cap of 3276
      // means 1638 pt.
      if (hasParam && n > 0) cs.halfPoints = std::min(n, 3276);
    } else if (w == "cf") {
      // A negative colour index falls back to 0, the automatic colour.
      cs.colour = std::max(n, 0);
    } else if (w == "plain") {
      // \plain resets the character attributes only: ucSkip and alignment are kept.
      const CharState fresh;
      cs.bold = fresh.bold;
      cs.italic = fresh.italic;
      cs.underline = fresh.underline;
      cs.halfPoints = fresh.halfPoints;
      cs.font = fresh.font;
      cs.colour = fresh.colour;
    } else if (w == "pard") {
      // Of the paragraph properties, only alignment is tracked, so \pard resets just that.
      cs.align = Qt::AlignLeft;
    } else if (w == "ql") {
      cs.align = Qt::AlignLeft;
    } else if (w == "qr") {
      cs.align = Qt::AlignRight;
    } else if (w == "qc") {
      cs.align = Qt::AlignHCenter;
    } else if (w == "qj") {
      cs.align = Qt::AlignJustify;
    } else if (w == "par" || w == "sect" || w == "page" || w == "row") {
      Paragraph();
    } else if (w == "line") {
      Text(QChar(QChar::LineSeparator));
    } else if (w == "tab" || w == "cell") {
      Text(QChar(u'\t'));
    } else if (w == "uc") {
      cs.ucSkip = std::clamp(n, 0, 10);
    } else if (w == "u") {
      const int code = n < 0 ? n + 65536 : n;
      if (code >= 0 && code <= 0xFFFF) Text(QChar(static_cast<char16_t>(code)), false);
      skipChars_ = cs.ucSkip;
    } else if (w == "emdash") {
      Text(QChar(u'\u2014'));
    } else if (w == "endash") {
      Text(QChar(u'\u2013'));
    } else if (w == "bullet") {
      Text(QChar(u'\u2022'));
    } else if (w == "lquote") {
      Text(QChar(u'\u2018'));
    } else if (w == "rquote") {
      Text(QChar(u'\u2019'));
    } else if (w == "ldblquote") {
      Text(QChar(u'\u201C'));
    } else if (w == "rdblquote") {
      Text(QChar(u'\u201D'));
    }
  }

  // One character of text in the current destination; the characters that
  // stand in for a \uN are dropped.
  void Text(QChar ch, bool countsAsFallback = true) {
    // Any character emitted here, including one from \'hh or a control symbol, can be consumed as
    // a fallback.
    if (countsAsFallback && skipChars_ > 0) {
      --skipChars_;
      return;
    }
    switch (cur_.dest) {
      case Dest::kSkip:
        return;
      case Dest::kFontTable:
        if (ch == u';') {
          // ';' ends a font name. Its trimmed text is stored even when empty, and Format ignores
          // an empty name.
          if (fontIndex_ >= 0) fonts_[fontIndex_] = fontName_.trimmed();
          fontName_.clear();
        } else {
          fontName_ += ch;
        }
        return;
      case Dest::kColourTable:
        if (ch == u';') {
          // Each ';' adds one entry. An entry with no components gives an invalid QColor, so the
          // usual leading empty entry fills index 0, the automatic colour.
          colours_.push_back(colourGiven_ ? QColor(red_, green_, blue_) : QColor());
          red_ = green_ = blue_ = 0;
          colourGiven_ = false;
        }
        return;
      case Dest::kText:
        break;
    }
    // Any difference in state, alignment and ucSkip included, closes the current run before the
    // character joins a new one.
    if (!pending_.isEmpty() && !(pendingState_ == cur_.cs)) Flush();
    if (pending_.isEmpty()) pendingState_ = cur_.cs;
    pending_ += ch;
    // The block takes the alignment of its last text character unless a paragraph break sets it
    // first.
    blockAlign_ = cur_.cs.align;
  }

  void Paragraph() {
    if (cur_.dest != Dest::kText) return;
    Flush();
    blockAlign_ = cur_.cs.align;
    // The alignment goes onto the block being closed, before the new block starts.
    ApplyAlignment();
    cursor_.insertBlock();
  }

  void ApplyAlignment() {
    QTextBlockFormat bf = cursor_.blockFormat();
    bf.setAlignment(blockAlign_);
    cursor_.setBlockFormat(bf);
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, Format(pendingState_));
    pending_.clear();
  }

  QTextCharFormat Format(const CharState& cs) const {
    QTextCharFormat f;
    f.setFontWeight(cs.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(cs.italic);
    f.setFontUnderline(cs.underline);
    // Half-points are halved, so \fs24 gives 12 pt.
    f.setFontPointSize(cs.halfPoints / 2.0);
    // Font -1 means the \deff font. A number that is not in the table leaves the family unset.
    const auto font = fonts_.find(cs.font >= 0 ? cs.font : defaultFont_);
    if (font != fonts_.end() && !font->second.isEmpty()) f.setFontFamilies(QStringList{font->second});
    // Index 0, an index out of range and an automatic entry all leave the foreground unset.
    if (cs.colour > 0 && cs.colour < static_cast<int>(colours_.size()) && colours_[cs.colour].isValid())
      f.setForeground(colours_[cs.colour]);
    return f;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  QTextDocument& doc_;
  QTextCursor cursor_;
  std::vector<Group> stack_;
  Group cur_;
  std::size_t overflow_ = 0;
  int skipChars_ = 0;
  std::map<int, QString> fonts_;
  int defaultFont_ = 0;
  int fontIndex_ = -1;
  QString fontName_;
  std::vector<QColor> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colourGiven_ = false;
  QString pending_;
  CharState pendingState_;
  Qt::Alignment blockAlign_ = Qt::AlignLeft;
};

bool LooksLikeRtf(std::string_view bytes) {
  std::size_t p = 0;
  while (p < bytes.size() && (bytes[p] == ' ' || bytes[p] == '\r' || bytes[p] == '\n' || bytes[p] == '\t')) ++p;
  // Leading blanks are skipped, and then the bytes must begin with "{\rtf".
  return bytes.substr(p, 5) == "{\\rtf";
}

// --- Writer

std::string Hex2(unsigned char b) {
  static const char kDigits[] = "0123456789abcdef";
  // The high nibble, then the low nibble, as lowercase hex.
  return std::string{kDigits[b >> 4], kDigits[b & 15]};
}

std::string EscapeText(const QString& text) {
  std::string out;
  for (QChar qc : text) {
    const char16_t u = qc.unicode();
    // These three characters are RTF syntax, so each gets a backslash in front.
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == QChar::LineSeparator) {
      out += "\\line ";
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
      // Control characters and embedded objects have no text.
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      const char b = UnicodeToCp1252(u);
      // A character with a Windows-1252 code is written as \'hh.
      if (b != '?') {
        out += "\\'" + Hex2(static_cast<unsigned char>(b));
      } else {
        out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?";
      }
    }
  }
  return out;
}

std::string FontNameText(const QString& name) {
  QString clean = name;
  // ';' would end the name inside the font table, so it is removed.
  clean.remove(u';');
  return EscapeText(clean);
}

QString FamilyOf(const QTextCharFormat& f, const QString& fallback) {
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
  return fallback;
}

}  // namespace

void RtfToDocument(std::string_view bytes, QTextDocument& doc) {
  if (!LooksLikeRtf(bytes)) {
    doc.setPlainText(ToQ(DecodeExternalText(bytes)));
    return;
  }
  RtfReader(bytes, doc).Run();
}

std::string DocumentToRtf(const QTextDocument& doc) {
  const QString defaultFamily = doc.defaultFont().family();
  // A font given only in pixels reports a point size of -1, so 12 pt is used instead.
  const double defaultPoints = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12;
  // The default family is entry 0, matching the \deff0 in the header.
  std::vector<QString> fonts{defaultFamily};
  std::vector<QColor> colours;
  auto fontIndex = [&](const QString& family) {
    auto it = std::find(fonts.begin(), fonts.end(), family);
    if (it != fonts.end()) return static_cast<int>(it - fonts.begin());
    fonts.push_back(family);
    return static_cast<int>(fonts.size() - 1);
  };
  auto colourIndex = [&](const QColor& c) {
    auto it = std::find(colours.begin(), colours.end(), c);
    // Colour indexes start at 1 because the table opens with an empty automatic entry at 0.
    if (it != colours.end()) return static_cast<int>(it - colours.begin()) + 1;
    colours.push_back(c);
    return static_cast<int>(colours.size());
  };

  std::string body;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    // \par goes between blocks only, so reading the output back does not add an empty last
    // paragraph.
    if (block != doc.begin()) body += "\\par\n";
    body += "\\pard";
    const Qt::Alignment a = block.blockFormat().alignment();
    // Left alignment needs no word, since \pard already resets to left.
    if (a & Qt::AlignHCenter)
      body += "\\qc";
    else if (a & Qt::AlignRight)
      body += "\\qr";
    else if (a & Qt::AlignJustify)
      body += "\\qj";
    body += ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat f = frag.charFormat();
      const double points = f.fontPointSize() > 0 ? f.fontPointSize() : defaultPoints;
      // Each fragment is its own group, so its formatting ends at its '}' and the next fragment
      // starts from the outer state.
      std::string group = "{\\f" + std::to_string(fontIndex(FamilyOf(f, defaultFamily)));
      group += "\\fs" + std::to_string(static_cast<int>(std::lround(points * 2)));
      // Any weight of DemiBold or heavier is written as bold.
      if (f.fontWeight() >= QFont::DemiBold) group += "\\b";
      if (f.fontItalic()) group += "\\i";
      if (f.fontUnderline()) group += "\\ul";
      // A colour is written only when the fragment sets a foreground of its own.
      if (f.hasProperty(QTextFormat::ForegroundBrush))
        group += "\\cf" + std::to_string(colourIndex(f.foreground().color()));
      body += group + ' ' + EscapeText(frag.text()) + '}';
    }
  }

  // The header declares Windows-1252, which EscapeText uses for \'hh, and default font 0.
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i)
    out += "{\\f" + std::to_string(i) + "\\fnil " + FontNameText(fonts[i]) + ";}";
  out += "}\n{\\colortbl ;";
  for (const QColor& c : colours)
    out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
           std::to_string(c.blue()) + ";";
  out += "}\n" + body + "\n}\n";
  return out;
}

bool LoadRtfFile(const FilePath& path, QTextDocument& doc) {
  const std::optional<std::string> bytes = ReadBinaryFile(path);
  // False only when the file cannot be read. Non-RTF bytes still load, as plain text.
  if (!bytes) return false;
  RtfToDocument(*bytes, doc);
  return true;
}

bool SaveRtfFile(const FilePath& path, const QTextDocument& doc) {
  // Written whole by WriteFileAtomic with its default durability.
  return WriteFileAtomic(path, DocumentToRtf(doc));
}

}  // namespace talvem
