#pragma once

// The hints the document and its views pass with UpdateAllViews; 0 (HINT_ALL) means everything changed.
enum EUpdateHint : long {
    HINT_ALL = 0,
    HINT_ELEMENT = 256,
    HINT_MARK_JOINT = 512,
    HINT_SHOW_ROW = 768,
    HINT_RESULTS = 1024, // what the drawing shows of the results changed
};
