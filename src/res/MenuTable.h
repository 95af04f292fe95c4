#pragma once

#include <QString>
#include <span>
#include <vector>

// One row of the main menu: the start of a popup with its title, a command with its text, its accelerator
// and its check kind, a separator, the place of the recent-file list, or the end of the current popup.
struct MenuRow {
    enum Kind { Popup, Command, Separator, RecentFiles, EndPopup };
    // Whether the entry carries a check mark, which the command's update handler sets.
    enum CheckKind { Plain, Checkable };
    Kind kind;
    unsigned id;
    const char* text;
    // The command's key combination in QKeySequence's portable form, shown after a tab in the caption.
    const char* keys = nullptr;
    CheckKind check = Plain;
    // The entry is grey whatever the state of its command (the context menus honour it).
    bool greyed = false;

    // The text with the accelerator, as the menu shows it.
    QString Caption() const;
};

// The popups of the drawing's context menu resource, by position.
enum EContextPopup : int {
    POPUP_MEMBER = 0,
    POPUP_FORCE = 1,
    POPUP_ROLLER = 2,
    POPUP_NONE = 3,
    POPUP_JOINT = 4,
    POPUP_FIXED = 5,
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
// Every key combination: those of the main menu's commands and those of commands without an entry.
const std::vector<AcceleratorRow>& Accelerators();
// Menu 146: its six popups, in the order of EContextPopup.
std::span<const MenuRow> ContextMenus();

} // namespace MenuTable
