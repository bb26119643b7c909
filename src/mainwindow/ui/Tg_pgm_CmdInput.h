#pragma once
// The commands of the " File " menu's stock and order lists, of the stock and
// order menus, their popups and tool bars, and the events of the two input
// grids.

namespace talvem {

class TForm1;

// Binds those commands on the form and attaches the input grids' key, edit,
// selection, double-click and focus handling. The other commands of these
// menus are bound by their own units: the test run (Tg_pgm_Start), the
// material choice from the materials table (Tg_pgm_Materials), the text
// import (Tg_pgm_Import), the grid printout (Tg_pgm_Print) and the opening of
// several orders (Tg_pgm_Plans).
void BindInputCommands(TForm1& form);

}  // namespace talvem
