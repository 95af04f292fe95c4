#pragma once

#include "res/CommandIds.h"

// Commands of the window that the core never sees.
enum EFrameCommandId : unsigned {
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE2 = 57617,
    ID_FILE_MRU_FILE3 = 57618,
    ID_FILE_MRU_FILE4 = 57619,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

// Commands of the drawing's context menus; their Redraw entry is ID_VIEW_REDRAW.
enum EPopupCommandId : unsigned {
    ID_MEMBER_PROPERTIES = 32814,
    ID_FORCE_DELETE = 32816,
    ID_FORCE_PROPERTIES = 32817,
    ID_ROLLER_DELETE = 32818,
    ID_ROLLER_PROPERTIES = 32819,
    ID_POPUP_ADD_MEMBER = 32820,
    ID_POPUP_FORCE_HEAD = 32821,
    ID_POPUP_FORCE_TAIL = 32822,
    ID_POPUP_ADD_ROLLER = 32823,
    ID_POPUP_ADD_HINGE = 32824,
    ID_POPUP_SELECT = 32826,
    ID_POPUP_DELETE = 32827,
    ID_POPUP_PROPERTIES = 32828,
    ID_MEMBER_DELETE = 32829,
    ID_JOINT_PROPERTIES = 32830,
    ID_FIXED_DELETE = 32831,
    ID_FIXED_PROPERTIES = 32848,
};

// Status-bar panes besides the coordinates of CommandIds.h.
enum EFrameIndicatorId : unsigned {
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
};

// Strings that are not command prompts. The core's messages (the solution error among them) live with the
// core, which the command-line tool shares.
enum EStringId : unsigned {
    IDR_MAINFRAME = 128,
    IDR_POPUPS = 146,
    IDS_IDLE_MESSAGE = 57345,
};

// Pictures.
enum EBitmapId : unsigned {
    IDB_MEMBERS_TAB = 139,
    IDB_JOINTS_TAB = 140,
    IDB_SUPPORTS_TAB = 141,
    IDB_SPLASH = 151,
};

// Dialog templates and their controls.
enum EDialogId : unsigned {
    IDD_ABOUTBOX = 100,
    IDD_JOINT = 134,
    IDD_FORCE = 136,
    IDD_ROLLER = 137,
    IDD_MATERIAL = 145,
    IDD_USER_ID = 147,
    IDD_PROGRESS = 148,
    IDD_SOLUTION_ERROR = 153,
    IDD_DEFLECTION_SCALE = 170,
};

enum EControlId : unsigned {
    IDOK_BUTTON = 1,
    IDCANCEL_BUTTON = 2,
    IDC_ENGLISH_UNITS = 1024,
    IDC_SI_UNITS = 1025,
    IDC_FEET_POUNDS = 1026,
    IDC_INCHES_POUNDS = 1027,
    IDC_FEET_KIPS = 1028,
    IDC_INCHES_KIPS = 1029,
    IDC_METERS_NEWTONS = 1030,
    IDC_CENTIMETERS_NEWTONS = 1031,
    IDC_MILLIMETERS_NEWTONS = 1032,
    IDC_METERS_KN = 1033,
    IDC_CENTIMETERS_KN = 1034,
    IDC_MILLIMETERS_KN = 1035,
    IDC_GRID_RESOLUTION = 1039,
    IDC_RESOLUTION_UNITS = 1040,
    IDC_SI_GROUP = 1048,
    IDC_ENGLISH_GROUP = 1049,
    IDC_DRAWING_INCHES = 1063,
    IDC_DRAWING_CENTIMETERS = 1064,
    IDC_DRAWING_MILLIMETERS = 1065,
    IDC_LIMIT_X = 1066,
    IDC_LIMIT_Y = 1067,
    IDC_GRID_SCALE = 1069,
    IDC_SCALE_UNITS = 1071,
    IDC_LIMIT_Y_UNITS = 1072,
    IDC_LIMIT_X_UNITS = 1073,
    IDC_JOINT_X = 1074,
    IDC_JOINT_Y = 1075,
    IDC_FORCE_X = 1078,
    IDC_FORCE_Y = 1079,
    IDC_ROLLER_DEGREES = 1080,
    IDC_ROLLER_RADIANS = 1081,
    IDC_ROLLER_ANGLE = 1082,
    IDC_DEFAULT_MODULUS = 1085,
    IDC_DEFAULT_AREA = 1086,
    IDC_MODULUS_UNITS = 1087,
    IDC_AREA_UNITS = 1088,
    IDC_MODULUS = 1089,
    IDC_MODULUS_UNIT = 1090,
    IDC_AREA = 1091,
    IDC_AREA_UNIT = 1092,
    // The force dialog's unit labels share their numbers with the member dialog's area controls.
    IDC_FORCE_X_UNIT = 1091,
    IDC_FORCE_Y_UNIT = 1092,
    IDC_JOINT_X_UNIT = 1093,
    IDC_JOINT_Y_UNIT = 1094,
    IDC_JOINT_NAME = 1095,
    IDC_USER_NAME = 1096,
    IDC_USER_ID1 = 1097,
    IDC_USER_ID2 = 1098,
    IDC_USER_ID3 = 1099,
    IDC_PROGRESS = 1101,
    IDC_PROGRESS_TEXT = 1102,
    IDC_COURSE_ID = 1103,
    IDC_PROBLEM_ID = 1104,
    IDC_SOLUTION_ERROR_TEXT = 1106,
    IDC_SCALE_TRUE = 1120,
    IDC_SCALE_MAGNIFIED = 1121,
    IDC_MAGNIFICATION = 1122,
    IDC_SCALE_AUTOMATIC = 1123,
    ID_APPLY_NOW = 12321,
};

// Child windows of the tabbed list; the numbers are decimal.
enum EListControlId : unsigned {
    IDC_TAB_CONTROL = 1011001010,
    IDC_MEMBERS_LIST = 1001010100,
    IDC_JOINTS_LIST = 1110100110,
    IDC_SUPPORTS_LIST = 11010110,
};
