#pragma once

#include <span>

// One row of the main menu: the start of a popup with its title, a command with its text, a separator,
// the place of the recent-file list, or the end of the current popup.
struct MenuRow {
    enum Kind { Popup, Command, Separator, RecentFiles, EndPopup };
    Kind kind;
    unsigned id;
    const char* text;
};

// A key combination in QKeySequence's portable form and the command it sends.
struct AcceleratorRow {
    const char* keys;
    unsigned id;
};

namespace MenuTable {

std::span<const MenuRow> MainMenu();
// Toolbar buttons from left to right; 0 stands for a separator.
std::span<const unsigned> Toolbar();
std::span<const AcceleratorRow> Accelerators();

} // namespace MenuTable
