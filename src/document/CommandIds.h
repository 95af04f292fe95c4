#pragma once

// Ids of the model commands that the document handles; the window's menu, toolbar and accelerator tables
// refer to them too.
enum EDocCommandId : unsigned {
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
    ID_VIEW_DEFLECTED = 32836,
    ID_VIEW_NORMAL = 32838,
    ID_EXPORT_DATA = 32840,
    ID_ADD_JOINT_AT_INTERSECTION = 32842,
    ID_SORT_MEMBERS = 32844,
    ID_EDIT_FONT = 32846,
    ID_EXPORT_TABLES = 32901,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
};

// The status bar's message pane at the left, which shows "Ready" unless the route has something to say
// about the current state.
enum EDocIndicatorId : unsigned { ID_INDICATOR_MESSAGE = 110 };
