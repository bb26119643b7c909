#pragma once
// The materials table: the services that the other subsystems call.
#include <string>

namespace talvem {

struct TPlanNode;

// The second unit "UM 2" of the material's row, "|", and the row's "Fattore"
// cell; empty when the material is not in the table.
std::string GetMaterialUnit2(const std::string& material);

// The materials-table row of a stock panel (its material and its sizes with
// the trims): returns the row's price text and sets the chosen material data,
// ChosenMatLimits among them. No node clears them.
std::string LookupPanelMaterialData(const TPlanNode* panel);

// A row for a material that the table lacks (name upper-cased and trimmed; a
// blank name adds nothing); true when a row was added and the table saved.
bool AddMaterialIfMissing(const std::string& material, const std::string& description, const std::string& quantity,
                          const std::string& secondSize, const std::string& firstSize);

// Adds the quantity to the row of the same material and sizes, or adds a row,
// counting each case; the table is saved.
void UpdateMaterialStock(const std::string& material, const std::string& description, const std::string& quantity,
                         int& added, int& updated, const std::string& secondSize, const std::string& firstSize);

}  // namespace talvem
