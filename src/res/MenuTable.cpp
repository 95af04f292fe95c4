/*
 * Keeps the main menu, the context menus, the toolbar and the keyboard shortcuts as constant
 * tables and hands out read-only views of them. Menus are flat lists of rows in which a Popup row
 * opens a level and an EndPopup row closes it. Accelerators() takes its first entries from the key
 * texts of the main menu, so one text there both appears in the caption and binds the key; further
 * keys come from a separate table. The rows carry only command ids, and nothing here carries a
 * command out.
 */
#include "res/MenuTable.h"

#include "res/ResourceIds.h"

#include <iterator>

namespace {

// Rows are read in order, so each Popup needs its own EndPopup: "Add Force" and "Add Support" open
// and close inside "Truss", and a missing end would pull the following rows one level deeper. The
// values are positional, id, text, keys, check kind, which is why a checkable command without a
// shortcut passes nullptr for its keys. An ampersand marks the letter that follows it as the
// entry's keyboard mnemonic. Separators and popup ends carry id 0 and no text; the recent-file row
// has an id but no text.
constexpr MenuRow kMainMenu[] = {
    {MenuRow::Popup, 0, "&File"},
    {MenuRow::Command, ID_FILE_NEW, "&New", "Ctrl+N"},
    {MenuRow::Command, ID_FILE_NEW_TEMPLATE, "New from &Template..."},
    {MenuRow::Command, ID_FILE_OPEN, "&Open...", "Ctrl+O"},
    {MenuRow::Command, ID_FILE_SAVE, "&Save", "Ctrl+S"},
    {MenuRow::Command, ID_FILE_SAVE_AS, "Save &As..."},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_FILE_PRINT, "&Print...", "Ctrl+P"},
    {MenuRow::Command, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {MenuRow::Command, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_EXPORT_DATA, "Export Data..."},
    {MenuRow::Command, ID_EXPORT_TABLES, "Export Tables (CSV)..."},
    {MenuRow::Command, ID_FILE_EXPORT_PICTURE, "Export Picture..."},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::RecentFiles, ID_FILE_MRU_FILE1, nullptr},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_APP_EXIT, "E&xit"},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "&Edit"},
    {MenuRow::Command, ID_EDIT_UNDO, "&Undo", "Ctrl+Z"},
    {MenuRow::Command, ID_EDIT_REDO, "&Redo", "Ctrl+Y"},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_EDIT_SELECT, "Select", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_EDIT_DELETE, "Delete"},
    {MenuRow::Command, ID_EDIT_OPTIONS, "Options..."},
    {MenuRow::Command, ID_EDIT_FONT, "Font..."},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "&View"},
    {MenuRow::Command, ID_VIEW_TOOLBAR, "&Toolbar", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_VIEW_STATUS_BAR, "&Status Bar", nullptr, MenuRow::Checkable},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_VIEW_REDRAW, "Redraw"},
    {MenuRow::Command, ID_VIEW_ZOOM_IN, "Zoom &In", "Ctrl++"},
    {MenuRow::Command, ID_VIEW_ZOOM_OUT, "Zoom &Out", "Ctrl+-"},
    {MenuRow::Command, ID_VIEW_ZOOM_FIT, "&Fit to Window", "Ctrl+0"},
    {MenuRow::Command, ID_VIEW_SHOW_LABELS, "Show Labels", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_VIEW_COLOR_BY_FORCE, "Color Members by Force", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_VIEW_MEMBER_FORCES, "Show Member Forces", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_VIEW_DEFLECTION_SCALE, "Deflection Scale..."},
    {MenuRow::Command, ID_VIEW_TRUE_SCALE, "Deflection at True Scale", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_PROPERTIES, "Properties...", nullptr, MenuRow::Checkable},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "Truss"},
    {MenuRow::Command, ID_ADD_MEMBER, "Add Member", nullptr, MenuRow::Checkable},
    {MenuRow::Popup, 0, "Add Force"},
    {MenuRow::Command, ID_FORCE_HEAD, "Head on Joint", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_FORCE_TAIL, "Tail on Joint", nullptr, MenuRow::Checkable},
    {MenuRow::EndPopup, 0, nullptr},
    {MenuRow::Popup, 0, "Add Support"},
    {MenuRow::Command, ID_ADD_HINGE, "Hinge Support", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_ADD_ROLLER, "Roller Support", nullptr, MenuRow::Checkable},
    {MenuRow::EndPopup, 0, nullptr},
    {MenuRow::Command, ID_ADD_JOINT_AT_INTERSECTION, "Add Joint At Member Intersection", nullptr,
     MenuRow::Checkable},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_SOLVE, "Solve"},
    {MenuRow::Command, ID_METHOD_OF_SECTIONS, "Method of Sections", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_CHECK_ANSWERS, "Check My Answers..."},
    {MenuRow::Command, ID_METHOD_OF_JOINTS, "Method of Joints..."},
    {MenuRow::Command, ID_VIEW_NORMAL, "View Normal", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_VIEW_DEFLECTED, "View Deflected", nullptr, MenuRow::Checkable},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_SORT_MEMBERS, "Sort Members Alphabetically"},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "&Help"},
    {MenuRow::Command, ID_HELP_QUICK_GUIDE, "&Quick Guide", "F1"},
    {MenuRow::Command, ID_APP_ABOUT, "&About Kestrana..."},
    {MenuRow::EndPopup, 0, nullptr},
};

// The blocks must stay in the order of EContextPopup, because a popup is found by its position and
// not by its title: POPUP_NONE is 3, and the fourth block is "none". A new block therefore belongs
// at the end, together with a new enumerator. No block nests another, so counting the Popup rows
// gives the position. The last command of the "fixed" block names Plain explicitly only to reach
// the field after it, which greys the entry.
constexpr MenuRow kContextMenus[] = {
    {MenuRow::Popup, 0, "member"},
    {MenuRow::Command, ID_MEMBER_DELETE, "Delete"},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_MEMBER_PROPERTIES, "Properties..."},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "force"},
    {MenuRow::Command, ID_FORCE_DELETE, "Delete"},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_FORCE_PROPERTIES, "Properties..."},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "roller"},
    {MenuRow::Command, ID_ROLLER_DELETE, "Delete"},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_ROLLER_PROPERTIES, "Properties..."},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "none"},
    {MenuRow::Command, ID_VIEW_REDRAW, "Redraw"},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_POPUP_ADD_MEMBER, "Member", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_POPUP_FORCE_HEAD, "Force (Head On Joint)", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_POPUP_FORCE_TAIL, "Force (Tail On Joint)", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_POPUP_ADD_ROLLER, "Roller Support", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_POPUP_ADD_HINGE, "Hinge Support", nullptr, MenuRow::Checkable},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_POPUP_SELECT, "Select ", nullptr, MenuRow::Checkable},
    {MenuRow::Command, ID_POPUP_DELETE, "Delete"},
    {MenuRow::Command, ID_POPUP_PROPERTIES, "Properties", nullptr, MenuRow::Checkable},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "joint"},
    {MenuRow::Command, ID_JOINT_PROPERTIES, "Properties"},
    {MenuRow::EndPopup, 0, nullptr},

    {MenuRow::Popup, 0, "fixed"},
    {MenuRow::Command, ID_FIXED_DELETE, "Delete"},
    {MenuRow::Separator, 0, nullptr},
    {MenuRow::Command, ID_FIXED_PROPERTIES, "Properties...", nullptr, MenuRow::Plain, true},
    {MenuRow::EndPopup, 0, nullptr},
};

// A 0 starts a new group of buttons and cannot be mistaken for a command, as the button ids are
// all nonzero. Each id listed has a painting in Buttons() of Pictures.cpp; one added here without
// a painting there would get a null image from ToolbarButton().
constexpr unsigned kToolbar[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    0,
    ID_FILE_PRINT_PREVIEW,
    ID_FILE_PRINT,
    0,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    0,
    ID_EDIT_SELECT,
    ID_PROPERTIES,
    ID_SORT_MEMBERS,
    ID_EDIT_DELETE,
    ID_VIEW_REDRAW,
    0,
    ID_ADD_MEMBER,
    ID_ADD_HINGE,
    ID_ADD_ROLLER,
    ID_FORCE_HEAD,
    ID_FORCE_TAIL,
    0,
    ID_VIEW_SHOW_LABELS,
    0,
    ID_SOLVE,
    ID_METHOD_OF_JOINTS,
    ID_VIEW_DEFLECTED,
    ID_VIEW_NORMAL,
    0,
    ID_ADD_JOINT_AT_INTERSECTION,
};

// Keys of commands that have no entry in the main menu, and second keys of those that have. The clipboard
// keys are bound as the platform's users expect, but no command answers them.
constexpr AcceleratorRow kOtherAccelerators[] = {
    {"Del", ID_EDIT_DELETE},         {"F6", ID_NEXT_PANE},           {"Shift+F6", ID_PREV_PANE},
    {"Ctrl+C", ID_EDIT_COPY},        {"Ctrl+Ins", ID_EDIT_COPY},     {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},    {"Ctrl+X", ID_EDIT_CUT},        {"Shift+Del", ID_EDIT_CUT},
    {"Alt+Backspace", ID_EDIT_UNDO}, {"Ctrl+Shift+Z", ID_EDIT_REDO}, {"Ctrl+=", ID_VIEW_ZOOM_IN},
};

} // namespace

// The row for ID_FILE_NEW yields "&New", a tab and "Ctrl+N"; without keys the label stands alone.
// Separators, popup ends and the recent-file row have a null text, which fromUtf8 turns into an
// empty string.
QString MenuRow::Caption() const {
    const QString label = QString::fromUtf8(text);
    return keys == nullptr ? label : label + QLatin1Char('\t') + QString::fromLatin1(keys);
}

namespace MenuTable {

// The span refers to a constant array that lasts as long as the program, so callers may keep it
// and have nothing to free. The same holds for Toolbar() and ContextMenus().
std::span<const MenuRow> MainMenu() {
    return kMainMenu;
}
std::span<const unsigned> Toolbar() {
    return kToolbar;
}
const std::vector<AcceleratorRow>& Accelerators() {
    // Built on the first call and shared by all later ones. The rows copy only pointers to string
    // literals, so they stay valid for as long as the list does.
    static const std::vector<AcceleratorRow> all = [] {
        std::vector<AcceleratorRow> rows;
        for (const MenuRow& row : kMainMenu) {
            // Popups, separators and commands without a shortcut have null keys and are passed
            // over; the row of ID_FILE_OPEN adds "Ctrl+O" with its id.
            if (row.keys != nullptr)
                rows.push_back({row.keys, row.id});
        }
        // Second keys follow the menu's own, so a command may occur more than once: ID_EDIT_UNDO
        // comes with "Ctrl+Z" and again with "Alt+Backspace". Duplicate combinations are not
        // filtered out, so a new key has to be compared with both tables. Keys that stand only in
        // the second table, such as "Del", work without being shown in a caption.
        rows.insert(rows.end(), std::begin(kOtherAccelerators), std::end(kOtherAccelerators));
        return rows;
    }();
    return all;
}
std::span<const MenuRow> ContextMenus() {
    return kContextMenus;
}

} // namespace MenuTable
