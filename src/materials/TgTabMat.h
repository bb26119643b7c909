#pragma once
// The materials table: the services that the other subsystems call.
#include <string>

namespace talvem {

// The second unit "UM 2" of the material's row, "|", and the row's "Fattore"
// cell; empty when the material is not in the table.
std::string GetMaterialUnit2(const std::string& material);

}  // namespace talvem
