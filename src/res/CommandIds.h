#pragma once

// Command ids of menus, toolbar and accelerators. The core handles the model commands by these ids; the
// window's menu and toolbar tables refer to them too.
enum ECommandId : unsigned {
    ID_SOLVE = 32779,
    ID_EDIT_OPTIONS = 32772,
    ID_ADD_MEMBER = 32782,
    ID_ADD_HINGE = 32791,
    ID_ADD_ROLLER = 32792,
    ID_EDIT_SELECT = 32801,
    ID_EDIT_DELETE = 32802,
    ID_FORCE_HEAD = 32804,
    ID_FORCE_TAIL = 32805,
    ID_PROPERTIES = 32808,
    ID_VIEW_SHOW_LABELS = 32811,
    ID_VIEW_REDRAW = 32833,
    ID_VIEW_DEFLECTED = 32836,
    ID_VIEW_NORMAL = 32838,
    ID_EXPORT_DATA = 32840,
    ID_ADD_JOINT_AT_INTERSECTION = 32842,
    ID_SORT_MEMBERS = 32844,
    ID_EDIT_FONT = 32846,
    ID_EXPORT_TABLES = 32901,

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// Status-bar panes that show the cursor's physical coordinates, and the message pane at the left, which
// shows "Ready" unless the route has something to say about the current state.
enum EIndicatorId : unsigned { ID_INDICATOR_X = 103, ID_INDICATOR_Y = 104, ID_INDICATOR_MESSAGE = 110 };
