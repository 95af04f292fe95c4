#pragma once

// What a print job and the view's printing hooks tell each other: the page to print, 1-based, and the
// number of pages the layout made.
struct CPrintInfo {
    int m_nCurPage = 1;
    int m_nMaxPage = 1;
};
