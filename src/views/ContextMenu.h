#pragma once

#include "platform/Point.h"
#include "res/MenuTable.h"

#include <QObject>
#include <QPoint>
#include <memory>

class CElement;
class CKestranaView;
class QMenu;
class QWidget;

// The drawing's context menus. A right-button release in the pane opens the popup of what lies under the
// pointer: a joint, a member, a force, a roller, a hinge, or nothing. Its delete and property entries act
// at the point of that release, the others switch the document's mode and element kind.
class CContextMenu : public QObject {
    Q_OBJECT
public:
    // Watches the view's pane; the view owns it.
    explicit CContextMenu(CKestranaView& view);

    static EContextPopup PopupFor(const CElement* element);
    // The popup of menu 146 at the position; the "none" popup's checks and enabling follow the document.
    std::unique_ptr<QMenu> MakePopup(EContextPopup position) const;

    // Takes the device point of the pane as the popup point, shows the popup there and runs what is chosen.
    void OnRightButtonUp(QPoint device);
    CPoint GetPopupPoint() const { return m_ptPopup; }
    // An entry of the popups, at the popup point; false for a command that is not theirs.
    bool OnCommand(unsigned id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrepareNonePopup(QMenu& menu) const;

    CKestranaView& m_view;
    QWidget* m_pPane;
    CPoint m_ptPopup;
};
