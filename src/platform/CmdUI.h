#pragma once

#include <QString>
#include <optional>

// The state of one command as an update handler leaves it: enabled, checked, and a text if it was changed.
struct CCmdUI {
    unsigned m_nID = 0;
    bool m_bEnabled = true;
    bool m_bChecked = false;
    std::optional<QString> m_text;

    void Enable(bool on = true) { m_bEnabled = on; }
    void SetCheck(bool on = true) { m_bChecked = on; }
    void SetText(const QString& text) { m_text = text; }
};

// Something that handles commands: OnCommand runs one, OnUpdateCommand sets its state; both return false when
// the id is not theirs, so the caller asks the next target of the route.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual bool OnCommand(unsigned id) = 0;
    virtual bool OnUpdateCommand(CCmdUI& ui) = 0;
};
