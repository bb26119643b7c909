#include "core/TgInterp.h"

#include <algorithm>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

std::function<bool(bool)>& LanguageDialog() {
  static std::function<bool(bool)> dialog;
  return dialog;
}
bool gLanguageDialogOpen = false;

// A to Z, a to z and the accented small letters of Italian.
bool IsTextLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  return u == 0xE0 || u == 0xE8 || u == 0xE9 || u == 0xEC || u == 0xF2 || u == 0xF9;
}

bool IsUpperAsciiLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerAsciiLetter(char c) { return c >= 'a' && c <= 'z'; }

// Strips the accelerator marks and reduces the blanks of a caption.
std::string NormaliseCaption(const std::string& text) {
  std::string s = ReplaceRepeatedly(text, " & ", " ");
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return CollapseBlanks(s);
}

// The six language columns of a dictionary line, each trimmed.
std::array<std::string, kLanguageColumns> DictionaryColumns(std::string rest) {
  std::array<std::string, kLanguageColumns> columns;
  for (int column = 1; !rest.empty(); ++column) {
    std::string field = TrimText(TakeToken(rest, "|"));
    if (column <= kLanguageColumns) columns[column - 1] = std::move(field);
  }
  return columns;
}

int FindExactEntry(const std::string& core) {
  auto& g = gInterp;
  for (int i = 0; i < g.DictCount; ++i)
    if (g.DictItalian[i] == core) return i;
  return -1;
}

int FindEntry(const std::string& core) {
  auto& g = gInterp;
  if (const int exact = FindExactEntry(core); exact >= 0) return exact;
  const std::string key = MakeDictionaryKey(core);
  for (int i = 0; i < g.DictCount; ++i)
    if (g.DictKey[i] == key) return i;
  return -1;
}

// The entry of an abbreviation: the word with its dot, as written or, in
// another case ("pag." for "Pag."), by its key.
int FindDottedEntry(const std::string& core) {
  auto& g = gInterp;
  if (const int exact = FindExactEntry(core + "."); exact >= 0) return exact;
  const std::string key = MakeDictionaryKey(core);
  for (int i = 0; i < g.DictCount; ++i) {
    const std::string& italian = g.DictItalian[i];
    if (!italian.empty() && italian.back() == '.' && g.DictKey[i] == key) return i;
  }
  return -1;
}

// What may follow a word without a blank between.
bool FollowsAtOnce(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == ':' || c == ',' || c == ';' || c == ')' ||
         c == ']' || c == '!' || c == '?';
}

void CollectText(const std::string& core) {
  auto& g = gInterp;
  if (g.DictCount < kDictCapacity) {
    g.DictItalian.push_back(core);
    g.DictKey.push_back(MakeDictionaryKey(core));
    g.DictText.emplace_back();
    g.DictCount = static_cast<int>(g.DictItalian.size());
  } else {
    // The report translates its own texts, which must not be collected.
    g.ReportingFull = true;
    ShowErrorTr("Superata capienza Dizionario");
    g.ReportingFull = false;
  }
  AppendDictionaryLine(core);
}

}  // namespace

// --- Translation

bool IsTranslationActive() { return gInterp.CollectMode || gInterp.LanguageIndex > 1; }

void SplitTextCore(const std::string& text, std::string& prefix, std::string& core, std::string& suffix) {
  const std::size_t n = text.size();
  std::size_t b = 0;
  while (b + 1 < n && !IsTextLetter(text[b])) ++b;
  std::size_t e = n;
  while (e > b && !IsTextLetter(text[e - 1])) --e;
  prefix = text.substr(0, b);
  core = text.substr(b, e - b);
  suffix = text.substr(e);
}

std::string MakeDictionaryKey(const std::string& text) {
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0xE0: c = 'a'; break;
      case 0xE8:
      case 0xE9: c = 'e'; break;
      case 0xEC: c = 'i'; break;
      case 0xF2: c = 'o'; break;
      case 0xF9: c = 'u'; break;
      default: break;
    }
    if (IsLowerAsciiLetter(c)) c = static_cast<char>(c - 'a' + 'A');
    if (IsUpperAsciiLetter(c)) key += c;
  }
  return key;
}

bool IsCollectableText(const std::string& text) {
  // Texts that are component names.
  static const char* const kComponentWords[] = {"LABEL",  "TABSHEET", "MENUITEM",   "PANEL",      "BITBTN",
                                                "BUTTON", "CHECKBOX", "GROUPBOX",   "RADIOGROUP", "STRINGGRID",
                                                "JVS",    "COMBOBOX", "EDIT"};
  const std::string s = UpperText(TrimText(text));
  if (s.empty()) return false;
  for (const char* w : kComponentWords)
    if (s.find(w) != std::string::npos) return false;
  for (const std::string* word : {&gSysParams.PanelWordUserSg, &gSysParams.PanelWordUserPl})
    if (IsNotBlank(*word) && s.find(UpperText(*word)) != std::string::npos) return false;
  return true;
}

std::string Translate(const std::string& text) {
  if (!IsTranslationActive()) return text;
  const std::string s = NormaliseCaption(text);
  if (IsBlank(s)) return std::string();
  std::string prefix, core, suffix;
  SplitTextCore(s, prefix, core, suffix);
  if (core.empty()) return s;
  if (gInterp.DictNeedsLoading) {
    const KeptFileError kept;
    LoadDictionary(false);
  }

  const bool capital = IsUpperAsciiLetter(core[0]);
  std::string result;
  // An abbreviation written in the dictionary with its dot ("Pag.") is
  // translated with the dot: the dot belongs to the Italian word, and a
  // translation that is a whole word ("Page") must not carry it. A word
  // that followed the dot keeps a blank before it ("pag.= 24" gives
  // "page = 24"); punctuation and the end of a line follow the word at once
  // ("Pag.:" gives "Page:"). An ellipsis ("Cod...") is no abbreviation dot.
  if (!suffix.empty() && suffix[0] == '.' && suffix.compare(0, 3, "...") != 0) {
    const int dotted = FindDottedEntry(core);
    if (dotted >= 0 && IsNotBlank(gInterp.DictText[dotted])) {
      suffix.erase(0, 1);
      if (!suffix.empty() && !FollowsAtOnce(suffix[0])) suffix.insert(0, 1, ' ');
      core = gInterp.DictItalian[dotted];
    }
  }
  const int entry = FindEntry(core);
  if (entry >= 0)
    result = gInterp.DictText[entry];
  else if (gInterp.CollectMode && !gInterp.ReportingFull && IsCollectableText(core))
    CollectText(core);

  if (IsBlank(result))
    result = core;
  else if (capital && IsLowerAsciiLetter(result[0]))
    result[0] = static_cast<char>(result[0] - 'a' + 'A');
  return prefix + result + suffix;
}

std::string TranslatePadded(const std::string& text) {
  return IsBlank(text) ? std::string() : " " + Translate(text) + " ";
}

std::string TranslateJoin(const std::string& a, const std::string& separator, const std::string& b) {
  return Translate(a) + separator + Translate(b);
}

// --- Language

std::string YesLetterOf(int languageIndex) {
  switch (languageIndex) {
    case kEnglish: return "Y";
    case kFrench: return "O";
    case kGerman: return "J";
    default: return "S";
  }
}

std::string GetLanguageFilePath() {
  return ChooseExistingFile(GetSysFilePath(kLanguageFileName), GetDataFilePath(kLanguageFileName));
}

void LoadLanguageSetting() {
  auto& g = gInterp;
  g.LanguageIndex = -1;
  if (const auto lines = ReadTextLines(GetLanguageFilePath())) {
    const std::string first = lines->empty() ? std::string() : lines->front();
    const std::int64_t n = ParseIntQuiet(first);
    g.LanguageIndex = static_cast<int>(std::clamp<std::int64_t>(n, -1, 1000));
  }
  if (!g.LanguageIndexAtStart) g.LanguageIndexAtStart = g.LanguageIndex;
  // A start that may have nobody in front (its messages go to the log) asks
  // later, once the main window knows who is there.
  if (g.LanguageIndex < 1 && !gMessages.ToErrorLog) ShowLanguageDialog(false);
  g.CollectMode = g.DeveloperSwitch;
  gText.YesLetter = YesLetterOf(g.LanguageIndex);
}

bool WriteLanguageFile() {
  const std::string path = GetSysFilePath(kLanguageFileName);
  if (WriteTextLines(path, {std::to_string(gInterp.LanguageIndex)})) return true;
  ShowNotSaved(path);
  return false;
}

bool ShowLanguageDialog(bool customise) {
  // The window may load the dictionary, which reads the language again: it
  // must not ask a second time while it is open.
  if (!LanguageDialog() || gLanguageDialogOpen) return false;
  gLanguageDialogOpen = true;
  struct Close {
    ~Close() { gLanguageDialogOpen = false; }
  } close;
  return LanguageDialog()(customise);
}

void SetLanguageDialog(std::function<bool(bool)> dialog) { LanguageDialog() = std::move(dialog); }

// --- Dictionary

std::string GetDictionaryPath(bool forWriting) {
  return ChooseFileToOpen(forWriting, GetAltriFilePath(kDictionaryFileName), GetDataFilePath(kDictionaryFileName));
}

void LoadDictionary(bool toWindow) {
  LoadLanguageSetting();
  auto& g = gInterp;
  g.DictWindowRows.clear();
  g.DictItalian.clear();
  g.DictKey.clear();
  g.DictText.clear();
  g.DictCount = 0;
  g.DictNeedsLoading = false;

  const auto lines = ReadTextLines(GetDictionaryPath(false));
  if (lines) {
    const std::size_t used = std::min<std::size_t>(lines->size(), kDictCapacity);
    g.DictItalian.reserve(used);
    g.DictText.reserve(used);
    for (std::size_t i = 0; i < used; ++i) {
      std::array<std::string, kLanguageColumns> columns = DictionaryColumns((*lines)[i]);
      g.DictItalian.push_back(columns[0]);
      const int own = g.LanguageIndex;
      g.DictText.push_back(own >= 1 && own <= kLanguageColumns ? columns[own - 1] : std::string());
      if (toWindow) g.DictWindowRows.push_back(std::move(columns));
    }
  }
  g.DictKey.reserve(g.DictItalian.size());
  for (const auto& italian : g.DictItalian) g.DictKey.push_back(MakeDictionaryKey(italian));
  g.DictCount = static_cast<int>(g.DictItalian.size());
}

std::vector<std::string> TranslationsInEveryLanguage(const std::string& italian) {
  std::vector<std::string> texts = {italian};
  const auto lines = ReadTextLines(GetDictionaryPath(false));
  if (!lines) return texts;
  std::string prefix, core, suffix;
  SplitTextCore(NormaliseCaption(italian), prefix, core, suffix);
  const std::string key = MakeDictionaryKey(core);
  if (key.empty()) return texts;
  const std::size_t used = std::min<std::size_t>(lines->size(), kDictCapacity);
  for (std::size_t i = 0; i < used; ++i) {
    const std::array<std::string, kLanguageColumns> columns = DictionaryColumns((*lines)[i]);
    if (columns[0] != core && MakeDictionaryKey(columns[0]) != key) continue;
    for (const std::string& text : columns)
      if (!text.empty()) texts.push_back(prefix + text + suffix);
  }
  return texts;
}

void AppendDictionaryLine(const std::string& text) {
  // Appended to the file that is read, so the text is found at the next load.
  AppendTextLine(GetDictionaryPath(false), CleanLine(text));
}

}  // namespace talvem
