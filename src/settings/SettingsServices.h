#pragma once
// What the other subsystems use of the settings and program services. The
// windows behind these entries live in the settings windows library, so only
// window code calls them.
#include <string>

namespace talvem {

// The calculator "Calcolatrice", modal. With returnResult the expression
// starts as startText, is evaluated at once and "Riporta" is offered; the
// result is the calculator's result text when "Riporta" closed the window,
// and startText unchanged in every other case.
std::string ShowCalculator(const std::string& startText, bool returnResult);

}  // namespace talvem
