#pragma once

#include "document/CommandIds.h"

// Command ids of menus, toolbar and accelerators that the views, the frame and the application handle; the
// model commands are the document's.
enum ECommandId : unsigned {
    ID_VIEW_REDRAW = 32833,
    ID_VIEW_COLOR_BY_FORCE = 32902,
    ID_VIEW_MEMBER_FORCES = 32903,
    ID_VIEW_DEFLECTION_SCALE = 32904,
    ID_METHOD_OF_JOINTS = 32920,
    ID_FILE_EXPORT_PICTURE = 32924,
    ID_CHECK_ANSWERS = 32940,
    ID_METHOD_OF_SECTIONS = 32921,
    ID_FILE_NEW_TEMPLATE = 32950,
    ID_VIEW_ZOOM_IN = 32951,
    ID_VIEW_ZOOM_OUT = 32952,
    ID_VIEW_ZOOM_FIT = 32953,
    ID_HELP_QUICK_GUIDE = 32954,
    ID_VIEW_TRUE_SCALE = 32955,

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

// Status-bar panes that show the cursor's physical coordinates.
enum EIndicatorId : unsigned { ID_INDICATOR_X = 103, ID_INDICATOR_Y = 104 };
