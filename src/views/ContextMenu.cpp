/*
 * Runs the right-click menus of the drawing. The event filter on the view's pane catches the right
 * button's release, the element under it picks one of the popups, and that popup is built from the
 * rows of MenuTable::ContextMenus, shown, and discarded after the click. The chosen id is offered
 * to OnCommand here first and, if that declines, to the view's own. The clicked point is kept
 * rather than the element, so delete and properties commands look the element up again by its
 * class.
 */
#include "views/ContextMenu.h"

#include "document/KestranaDoc.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/ElementCommands.h"
#include "views/KestranaView.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <algorithm>
#include <iterator>

namespace {

// The entries of the "none" popup that switch the mode, with the document's command for each.
struct ModeEntry {
    unsigned popupId;
    unsigned documentId;
};
constexpr ModeEntry kModeEntries[] = {
    {ID_POPUP_ADD_MEMBER, ID_ADD_MEMBER}, {ID_POPUP_FORCE_HEAD, ID_FORCE_HEAD}, {ID_POPUP_FORCE_TAIL, ID_FORCE_TAIL},
    {ID_POPUP_ADD_ROLLER, ID_ADD_ROLLER}, {ID_POPUP_ADD_HINGE, ID_ADD_HINGE},   {ID_POPUP_SELECT, ID_EDIT_SELECT},
    {ID_POPUP_DELETE, ID_EDIT_DELETE},    {ID_POPUP_PROPERTIES, ID_PROPERTIES},
};

// The add entries and the element kind each one stands for.
struct KindEntry {
    unsigned popupId;
    int16_t kind;
};
constexpr KindEntry kKindEntries[] = {
    {ID_POPUP_ADD_MEMBER, KIND_MEMBER}, {ID_POPUP_FORCE_HEAD, KIND_FORCE_HEAD}, {ID_POPUP_FORCE_TAIL, KIND_FORCE_TAIL},
    {ID_POPUP_ADD_ROLLER, KIND_ROLLER}, {ID_POPUP_ADD_HINGE, KIND_HINGE},
};

// Gives null for an id the menu has no action for. Check uses the result as it is, so the ids
// passed to it need a row in the none popup.
QAction* ActionOf(QMenu& menu, unsigned id) { return menu.findChild<QAction*>(ResourceName(id)); }

void Check(QMenu& menu, unsigned id, bool on) { ActionOf(menu, id)->setChecked(on); }

// A popup is a window of its own, from which no prompt reaches the main window's status bar; the view passes
// them on.
void ShowPrompt(QWidget& view, const QString& prompt) {
    QStatusTipEvent tip(prompt);
    QCoreApplication::sendEvent(&view, &tip);
}

// Null when nothing, or an element of another class, lies at the point.
template <class T> T* ElementOfClassAt(const CKestranaView& view, CPoint p) {
    return dynamic_cast<T*>(view.ElementAt(p));
}

} // namespace

CContextMenu::CContextMenu(CKestranaView& view) : QObject(&view), m_view(view), m_pPane(view.viewport()) {
    m_pPane->installEventFilter(this);
}

// A null element fails each cast and so gets the none popup.
EContextPopup CContextMenu::PopupFor(const CElement* element) {
    if (dynamic_cast<const CJoint*>(element))
        return POPUP_JOINT;
    if (dynamic_cast<const CMember*>(element))
        return POPUP_MEMBER;
    if (dynamic_cast<const CForce*>(element))
        return POPUP_FORCE;
    if (dynamic_cast<const CRollerSupport*>(element))
        return POPUP_ROLLER;
    if (dynamic_cast<const CFixedSupport*>(element))
        return POPUP_FIXED;
    return POPUP_NONE;
}

std::unique_ptr<QMenu> CContextMenu::MakePopup(EContextPopup position) const {
    auto menu = std::make_unique<QMenu>(&m_view);
    menu->setObjectName(ResourceName(IDR_POPUPS));
    // Popup rows are counted from 0, so the values of EContextPopup must match the order of the
    // popups in the table. The rows up to the next Popup row belong to the one counted last.
    int popup = -1;
    for (const MenuRow& row : MenuTable::ContextMenus()) {
        if (row.kind == MenuRow::Popup) {
            ++popup;
            if (popup == position)
                menu->setTitle(QString::fromUtf8(row.text));
        }
        if (popup != position)
            continue;
        if (row.kind == MenuRow::Separator)
            menu->addSeparator();
        if (row.kind != MenuRow::Command)
            continue;
        QAction* action = menu->addAction(QString::fromUtf8(row.text));
        action->setObjectName(ResourceName(row.id));
        // The id goes in twice: as data for OnRightButtonUp to read, and as the object name
        // ActionOf searches for.
        action->setData(row.id);
        action->setStatusTip(StringTable::Prompt(row.id));
        action->setEnabled(!row.greyed);
        action->setCheckable(row.check == MenuRow::Checkable);
    }
    if (position == POPUP_NONE)
        PrepareNonePopup(*menu);
    QWidget* view = &m_view;
    connect(menu.get(), &QMenu::hovered, view, [view](QAction* action) { ShowPrompt(*view, action->statusTip()); });
    // An empty prompt replaces the last entry's text once the popup closes.
    connect(menu.get(), &QMenu::aboutToHide, view, [view] { ShowPrompt(*view, QString()); });
    return menu;
}

void CContextMenu::PrepareNonePopup(QMenu& menu) const {
    const CKestranaDoc& doc = *m_view.GetDocument();
    // Outside add mode no kind is ticked, whatever GetAddKind returns.
    const bool adding = doc.GetMode() == MODE_ADD;
    for (const KindEntry& entry : kKindEntries)
        Check(menu, entry.popupId, adding && doc.GetAddKind() == entry.kind);
    Check(menu, ID_POPUP_SELECT, doc.GetMode() == MODE_SELECT);
    Check(menu, ID_POPUP_PROPERTIES, doc.GetMode() == MODE_PROPERTIES);
    ActionOf(menu, ID_POPUP_DELETE)->setEnabled(!doc.Selection().empty());
}

void CContextMenu::OnRightButtonUp(QPoint device) {
    m_ptPopup = m_view.ToLogical(CPoint(device.x(), device.y()));
    std::unique_ptr<QMenu> menu = MakePopup(PopupFor(m_view.ElementAt(m_ptPopup)));
    const QAction* chosen = menu->exec(m_view.viewport()->mapToGlobal(device));
    // exec returns null when the popup is dismissed; 0 then stands for no command.
    const unsigned id = chosen ? chosen->data().toUInt() : 0;
    // The chosen action belongs to the menu, so its id had to be copied out first; the menu is
    // then gone before the command runs.
    menu.reset();
    if (id != 0 && !OnCommand(id))
        m_view.OnCommand(id);
}

// Returns false for an id it does not handle, such as Redraw, which the caller then gives to the
// view.
bool CContextMenu::OnCommand(unsigned id) {
    CKestranaDoc& doc = *m_view.GetDocument();
    CElementCommands commands(m_view);
    switch (id) {
    case ID_MEMBER_DELETE:
        commands.Delete(ElementOfClassAt<CMember>(m_view, m_ptPopup));
        return true;
    case ID_FORCE_DELETE:
        commands.Delete(ElementOfClassAt<CForce>(m_view, m_ptPopup));
        return true;
    case ID_ROLLER_DELETE:
        commands.Delete(ElementOfClassAt<CRollerSupport>(m_view, m_ptPopup));
        return true;
    case ID_FIXED_DELETE:
        commands.Delete(ElementOfClassAt<CFixedSupport>(m_view, m_ptPopup));
        return true;
    case ID_MEMBER_PROPERTIES:
        commands.EditProperties(ElementOfClassAt<CMember>(m_view, m_ptPopup));
        return true;
    case ID_FORCE_PROPERTIES:
        commands.EditProperties(ElementOfClassAt<CForce>(m_view, m_ptPopup));
        return true;
    case ID_ROLLER_PROPERTIES:
        commands.EditProperties(ElementOfClassAt<CRollerSupport>(m_view, m_ptPopup));
        return true;
    case ID_JOINT_PROPERTIES:
        commands.EditProperties(ElementOfClassAt<CJoint>(m_view, m_ptPopup));
        return true;
    default:
        break;
    }
    const auto* mode = std::find_if(std::begin(kModeEntries), std::end(kModeEntries),
                                    [id](const ModeEntry& e) { return e.popupId == id; });
    if (mode == std::end(kModeEntries))
        return false;
    // The popup's entries have ids of their own: ID_POPUP_SELECT, 32826, reaches the document as
    // ID_EDIT_SELECT. If the document declines, the view is offered the popup's id, not this one.
    return doc.OnCommand(mode->documentId);
}

bool CContextMenu::eventFilter(QObject* watched, QEvent* event) {
    // The pane is compared, not asked for: events still arrive while the view is being destroyed.
    if (event->type() != QEvent::MouseButtonRelease || watched != m_pPane)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // With the left button still down a sketch or drag may be under way; the popup would take its release.
    if (mouse->button() != Qt::RightButton || (mouse->buttons() & Qt::LeftButton) || !m_view.GetDocument())
        return false;
    OnRightButtonUp(mouse->position().toPoint());
    // Returning true ends the event here, so the pane's usual handling never gets this release.
    return true;
}
