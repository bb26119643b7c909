#pragma once
#include <cstdint>

namespace talvem {

using TDim = std::int64_t;

}  // namespace talvem
