#pragma once
// The commands of the " File " menu's stock and order lists, of the stock and
// order menus, their popups and tool bars, and the events of the two input
// grids.

namespace talvem {

class TForm1;

// Binds those commands on the form and attaches the input grids' key, edit,
// selection, double-click and focus handling. Commands whose service is not
// built stay unbound, so their items stay disabled: the test run, the
// material choice from the materials table, the text import, the grid
// printout and the opening of several orders.
void BindInputCommands(TForm1& form);

}  // namespace talvem
