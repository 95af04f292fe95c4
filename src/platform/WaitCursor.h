#pragma once

// Shows the busy cursor while it lives; nested uses are counted, so only the outermost one ends it.
class CMyWaitCursor {
public:
    CMyWaitCursor();
    ~CMyWaitCursor();
    CMyWaitCursor(const CMyWaitCursor&) = delete;
    CMyWaitCursor& operator=(const CMyWaitCursor&) = delete;

    // Shows the busy cursor again after something replaced it (a dialog, for example).
    void Restore();
    static int Depth();
};
