/*
 * Keeps the materials list and the item records that plan nodes reach by row id. Material names
 * map to ids through a linked list whose new entries go at the head. Item records are prepended by
 * AddItemRecord and found by walking from the head, or through ItemRecordIndex when many lookups
 * are needed. GetItemInfo, and GetItemRefShort and GetPieceRefWithEdges through it, also set the
 * current-item values in gElenchi.
 */
#include "core/TgElenchi.h"

#include <cmath>
#include <utility>

#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

// Characters of a reference looked at after its "#".
constexpr std::size_t kCodeMaxChars = 100;


// Names longer than the stored ones are compared by their stored part, so
// that such a name finds the entry it made.
std::string MaterialKey(const std::string& name) { return UpperText(name).substr(0, kMaterialNameMax); }

// Run when a lookup finds no record, so no earlier item's values stay shown.
void ClearCurrentItem() {
  gElenchi.ItemQtyText.clear();
  gElenchi.ItemNotesText.clear();
  gElenchi.ItemNetL = 0;
  gElenchi.ItemNetH = 0;
}

// One edge of the piece moves one place on: L1 -> H1 -> L2 -> H2 -> L1.
bool TurnEdgeLetter(char& c) {
  // Any letter outside L, H, l and h is left as it is, and false is returned.
  switch (c) {
    case 'L': c = 'H'; return true;
    case 'H': c = 'l'; return true;
    case 'l': c = 'h'; return true;
    case 'h': c = 'L'; return true;
    default: return false;
  }
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern would be found again at the same place forever.
  if (from.empty()) return text;
  std::string out;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find(from, start)) != std::string::npos; start = p + from.size()) {
    out.append(text, start, p - start);
    out += to;
  }
  out.append(text, start, std::string::npos);
  return out;
}

}  // namespace

// Ids follow the list's length: with three entries a new name gets 4, and it is linked in front so
// later lookups meet it first.
std::int64_t GetMaterialId(const std::string& name) {
  const std::string key = MaterialKey(name);
  std::int64_t count = 0;
  for (const TMaterialEntry* e = gListe.MaterialList; e; e = e->Next) {
    if (e->Name == key) return e->Id;
    ++count;
  }
  TMaterialEntry* e = NewMaterialEntry();
  e->Id = count + 1;
  e->Name = key;
  e->Next = gListe.MaterialList;
  gListe.MaterialList = e;
  return e->Id;
}

std::int64_t FindMaterialId(const std::string& name) {
  const std::string key = MaterialKey(name);
  for (const TMaterialEntry* e = gListe.MaterialList; e; e = e->Next) {
    if (e->Name == key) return e->Id;
  }
  return 0;
}

std::string GetMaterialName(std::int64_t id) {
  for (const TMaterialEntry* e = gListe.MaterialList; e; e = e->Next) {
    if (e->Id == id) return e->Name;
  }
  return {};
}

// Records are prepended, so the list runs in the reverse order of the calls.
rProdIniz* AddItemRecord(rProdIniz*& list, const std::string& reference, const std::string& material,
                         const std::string& rotOrPriority, const std::string& limitText, const std::string& notes,
                         TDim altz, TDim larg, std::int64_t nPez4t, std::int64_t nPez3i, std::int64_t idP) {
  rProdIniz* r = NewItemRecord();
  r->idP = idP;
  r->nPez3i = nPez3i;
  r->nPez4t = nPez4t;
  r->nPez5p = nPez4t;
  r->Larg = larg;
  r->Altz = altz;
  r->sRif3 = reference;
  r->sMat = material;
  r->sNote3 = notes;
  r->sRotPr = rotOrPriority;
  if (gTabMat.MatHasLimits) ParseItemLimits(*r, limitText);
  r->pSucc = list;
  list = r;
  return r;
}

void ParseItemLimits(rProdIniz& record, std::string limitText) {
  record.rmLarg = TakeDimToken(limitText);
  record.rmAltz = TakeDimToken(limitText);
  record.rmArea = TakeDimToken(limitText);
  record.rmMinD = TakeDimToken(limitText);
  // With "1200 0" or a lone "1200", the height limit also becomes 1200.
  if (record.rmAltz <= 0) record.rmAltz = record.rmLarg;
  if (record.rmLarg > 0) gElenchi.ItemLimitsFound = true;
}

TDim TakeDimToken(std::string& text) {
  if (text.empty()) return 0;
  // From "1200  800" the value is 1200 and text keeps "800"; with no blank the whole text is read
  // and text ends empty.
  const std::size_t blank = text.find(' ');
  const TDim value = ParseDimQuiet(text.substr(0, blank));
  text = blank == std::string::npos ? std::string() : TrimText(text.substr(blank + 1));
  return value;
}

rProdIniz* FindItemRecord(rProdIniz* list, std::int64_t id) {
  for (rProdIniz* r = list; r; r = r->pSucc) {
    if (r->idP == id) return r;
  }
  return nullptr;
}

// A negative id names the same record as its positive form.
std::int64_t AbsItemId(std::int64_t id) { return id < 0 ? -id : id; }

std::string GetItemInfo(rProdIniz* list, std::int64_t id) {
  const rProdIniz* r = FindItemRecord(list, AbsItemId(id));
  if (!r) {
    ClearCurrentItem();
    return {};
  }
  // The kerf is taken off each size: a record 500 wide with kerf 4 gives 496.
  const TDim kerf = gSysParams.Kerf;
  gElenchi.ItemQtyText = std::to_string(r->nPez4t);
  gElenchi.ItemNotesText = r->sNote3;
  gElenchi.ItemNetL = r->Larg - kerf;
  gElenchi.ItemNetH = r->Altz - kerf;
  return r->sRif3;
}

ItemRecordIndex::ItemRecordIndex(rProdIniz* list) {
  // emplace keeps the first record met for a repeated id, as FindItemRecord's walk from the head
  // does.
  for (const rProdIniz* r = list; r; r = r->pSucc) byId_.emplace(r->idP, r);
}

const rProdIniz* ItemRecordIndex::Find(std::int64_t id) const {
  const auto it = byId_.find(AbsItemId(id));
  return it == byId_.end() ? nullptr : it->second;
}

std::string GetItemMaterialRef(rProdIniz* list, std::int64_t id) {
  const rProdIniz* r = FindItemRecord(list, AbsItemId(id));
  return r ? r->sMat + " -> " + r->sRif3 : std::string();
}

std::string GetItemNotes(rProdIniz* list, std::int64_t id) {
  const rProdIniz* r = FindItemRecord(list, AbsItemId(id));
  return r ? r->sNote3 : std::string();
}

std::string GetItemRefShort(rProdIniz* list, std::int64_t id) {
  const std::int64_t max = gSysParams.DescMaxChars;
  if (max <= 0) return {};
  // Calling GetItemInfo also sets the current-item values.
  std::string ref = GetItemInfo(list, id);
  const auto n = static_cast<std::size_t>(max);
  if (ref.size() <= n) return ref;
  // With max 10, a 15-character reference keeps its first 8 characters, trimmed, then "..."; below
  // 7 it is cut without the dots.
  if (max < 7) return TrimText(ref.substr(0, n));
  return TrimText(ref.substr(0, n - 2)) + "...";
}

bool IsPieceRotated(const TPlanNode* node) {
  // A square piece reads the same either way; any other piece counts as rotated when its length
  // equals the record's height.
  if (!node || node->L == node->W) return false;
  const rProdIniz* r = FindItemRecord(gListe.PieceItemList, AbsItemId(node->ItemId));
  return r && node->L == r->Altz;
}

void SwapIfRotated(const TPlanNode* node, std::string& width, std::string& height) {
  if (gGlobal.PanelMode && gSysParams.RotatedOriginalSizes && IsPieceRotated(node)) std::swap(width, height);
}

std::string GetPieceRefWithEdges(const TPlanNode* node) {
  if (!node) return {};
  std::string ref = GetItemInfo(gListe.PieceItemList, node->ItemId);
  const bool edgeBanding = gGlobal.PanelMode && gSysParams.EdgeBanding;
  // Only references holding a "#" can carry a code to turn.
  if (edgeBanding && ref.find('#') != std::string::npos && IsPieceRotated(node)) ref = RotateEdgeCode(ref);
  return ref;
}

std::string RotateEdgeCode(const std::string& reference) {
  const std::size_t hash = reference.find('#');
  if (hash == std::string::npos) return reference;
  std::string code = reference.substr(hash + 1, kCodeMaxChars);
  // The code runs from after the "#" to the first blank, within 100 characters.
  code = code.substr(0, code.find(' '));
  if (code == "N" || code == "n") return reference;

  std::string result = reference;
  // Over four letters the reference is kept as it was; a letter outside L, H, l and h stays put
  // while the others turn; either case shows an error.
  bool wrong = code.size() > 4;
  if (!wrong) {
    std::string turned = code;
    for (char& c : turned) {
      if (!TurnEdgeLetter(c)) wrong = true;
    }
    // Every occurrence of "#" and the code is replaced: "#LHl" becomes "#Hlh".
    result = ReplaceAll(reference, "#" + code, "#" + turned);
  }
  if (wrong) ShowErrorTrDetail("Nella decodifica della bordatura", " #" + reference);
  return result;
}

}  // namespace talvem
