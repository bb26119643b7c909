#pragma once
// The item lists and the materials list. Plan nodes carry only numbers; what
// is shown about a piece or a panel (reference, material, notes, quantities)
// is kept once per input row in an rProdIniz and found by the row id that its
// nodes carry. Material names become small ids so that the engines compare
// materials by number. The records and heads live in TgListe.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/TgGlobal_Types.h"
#include "core/TgListe.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgElenchiState {
  // The current item, as the last successful GetItemInfo left it; empty or 0
  // after a failed one.
  std::string ItemQtyText;
  std::string ItemNotesText;
  TDim ItemNetL = 0;
  TDim ItemNetH = 0;
  // A stock record made since the driver last cleared it carries remnant
  // limits of its own; the remnant test then uses each panel's own limits.
  bool ItemLimitsFound = false;
};
TALVEM_UNIT_STATE(TgElenchiState, gElenchi);

// Stored names keep at most this many characters.
inline constexpr std::size_t kMaterialNameMax = 100;

// ---- Materials (names upper-cased, not trimmed)

// The id of the name, added at the head with the next id when it is new.
std::int64_t GetMaterialId(const std::string& name);
// The id of the name, or 0; adds nothing.
std::int64_t FindMaterialId(const std::string& name);
// The stored name of the id, or empty.
std::string GetMaterialName(std::int64_t id);

// ---- Item records

// A record of one input row linked in as the new head of list. limitText is
// read only when the materials table has limits of its own.
rProdIniz* AddItemRecord(rProdIniz*& list, const std::string& reference, const std::string& material,
                         const std::string& rotOrPriority, const std::string& limitText, const std::string& notes,
                         TDim altz, TDim larg, std::int64_t nPez4t, std::int64_t nPez3i, std::int64_t idP);
// Width, height, area and smaller side from a blank-separated text; a missing
// height takes the width.
void ParseItemLimits(rProdIniz& record, std::string limitText);
// The length before the first blank (0 when it is no number); text keeps the
// rest, trimmed.
TDim TakeDimToken(std::string& text);

rProdIniz* FindItemRecord(rProdIniz* list, std::int64_t id);
std::int64_t AbsItemId(std::int64_t id);
// The reference of the record of |id|, setting the current-item values.
std::string GetItemInfo(rProdIniz* list, std::int64_t id);

// The records of a list by id, each id's first as FindItemRecord finds it:
// for work that looks up the items of every node of a large solution.
class ItemRecordIndex {
 public:
  explicit ItemRecordIndex(rProdIniz* list);
  // The record of |id|, or nullptr.
  const rProdIniz* Find(std::int64_t id) const;

 private:
  std::unordered_map<std::int64_t, const rProdIniz*> byId_;
};
// Material + " -> " + reference, or empty.
std::string GetItemMaterialRef(rProdIniz* list, std::int64_t id);
std::string GetItemNotes(rProdIniz* list, std::int64_t id);
// The reference shortened to DescMaxChars for drawings and DXF files.
std::string GetItemRefShort(rProdIniz* list, std::int64_t id);

// ---- Rotated pieces (placed-piece nodes)

bool IsPieceRotated(const TPlanNode* node);
// Swaps the shown width and height of a rotated piece when the settings ask
// for its original sizes.
void SwapIfRotated(const TPlanNode* node, std::string& width, std::string& height);
// The reference of the piece; with edge banding its code is turned with the
// piece.
std::string GetPieceRefWithEdges(const TPlanNode* node);
// The edge-banding code after "#" turned by a quarter turn (L to H, H to l,
// l to h, h to L).
std::string RotateEdgeCode(const std::string& reference);

}  // namespace talvem
