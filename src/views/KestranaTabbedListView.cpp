/*
 * Shows members, joints and supports in three lists under a tab row. The view keeps vectors of
 * bare pointers in display order, and the list controls hold the rows made from them. Insertions
 * and removals change both, while the order calls change a vector alone until the matching refresh
 * remakes the rows. Clicks are caught by an event filter on the lists and passed to the document,
 * which informs its views; in the other direction OnUpdate refreshes the rows or brings one into
 * sight.
 */
#include "views/KestranaTabbedListView.h"

#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/FixedSupport.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "platform/Document.h"
#include "platform/FixedText.h"
#include "res/Pictures.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/ListCtrl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <algorithm>

namespace {

// The values are tab indices in the order MakeControls adds the tabs. They have to stay
// consecutive, because OnTabChange checks a range from the first to the last.
enum ETab { TAB_MEMBERS = 0, TAB_JOINTS = 1, TAB_SUPPORTS = 2 };

// A column is as wide as its sample text in the view's font plus the extra pixels; the header's
// own width plays no part.
struct Column {
    const char* header;
    const char* sample;
    int extra;
    Qt::Alignment alignment;
};

constexpr Column kMemberColumns[] = {
    {"Name", "Name ", 5, Qt::AlignLeft},
    {"Force", "88888.8888888", 5, Qt::AlignLeft},
    {"Stress", "88888.8888888", 5, Qt::AlignLeft},
    {"Cross Sectional Area", "Cross Sectional Area", 5, Qt::AlignLeft},
    {"Young's Modulus", "Youngs Modulus", 5, Qt::AlignLeft},
    {"Length", "88888.8888888", 5, Qt::AlignLeft},
};
constexpr Column kJointColumns[] = {
    {"Name", "Name", 10, Qt::AlignHCenter},
    {"X Displacement", "X Displacement", 5, Qt::AlignLeft},
    {"Y Displacement", "Y Displacement", 5, Qt::AlignLeft},
};
constexpr Column kSupportColumns[] = {
    {"Type", "ROLLER SUPPORT AT ", 0, Qt::AlignLeft},
    {"X Comp Of Force", "X Comp Of Force", 5, Qt::AlignLeft},
    {"Y Comp Of Force", "X Comp Of Force", 5, Qt::AlignLeft},
};

const QString kUnknown = QStringLiteral("Unknown");

QString Fixed3(double value) {
    return FixedText(value, 3);
}

QString WithUnit(const QString& number, const QString& unit) { return number + QLatin1Char(' ') + unit; }

// A result column: "Unknown" unless valid results stand; the number, and the unit on a refresh, then.
QString Result(const CKestranaDoc& doc, const QString& number, const QString& unit, bool withUnit) {
    if (!doc.AreResultsValid())
        return kUnknown;
    return withUnit ? WithUnit(number, unit) : number;
}

// Area and modulus are input, so they show number and unit even without valid results. Force,
// stress and length go through Result and may read "Unknown".
QStringList MemberTexts(const CKestranaDoc& doc, const CMember& m, bool withUnits) {
    return {m.GetName(),
            Result(doc, Fixed3(m.GetForce()), doc.GetForceUnitString(), withUnits),
            Result(doc, Fixed3(m.GetStress()), doc.GetModulusUnitString(), withUnits),
            WithUnit(Fixed3(m.GetArea()), doc.GetAreaUnitString()),
            WithUnit(Fixed3(m.GetModulus()), doc.GetModulusUnitString()),
            Result(doc, Fixed3(m.GetLength()), doc.GetLengthUnitString(), withUnits)};
}

QStringList JointTexts(const CKestranaDoc& doc, const CJoint& j, bool withUnits) {
    const QString unit = doc.GetLengthUnitString();
    // Six places here against three in the other lists, since a displacement of 0.0004 would read
    // as zero with three.
    return {j.GetName(), Result(doc, FixedText(j.GetDispX(), 6), unit, withUnits),
            Result(doc, FixedText(j.GetDispY(), 6), unit, withUnits)};
}

QString SupportName(const CReaction& r) {
    return (r.GetKind() == KIND_ROLLER ? QStringLiteral("Roller Support at ") : QStringLiteral("Hinge Support at ")) +
           r.GetJoint()->GetName();
}

// Support rows are keyed by the hinge or roller and not by the reaction, so that a row can be
// found from the element in the drawing.
CElement* SupportOf(const CReaction& r) {
    if (r.GetKind() == KIND_HINGE)
        return r.GetHinge();
    return r.GetRoller();
}

// The rows' texts are made by the list when they are first shown, from the document as it is then.
template <class Element>
void MakeTextsWith(CListCtrl& list, const CKestranaTabbedListView& view,
                   QStringList (*texts)(const CKestranaDoc&, const Element&, bool)) {
    // The static cast holds because each list given texts this way is filled with one class,
    // members or joints.
    list.SetRowTexts([&view, texts](const CElement& e, bool withUnits) {
        return texts(*view.GetDocument(), static_cast<const Element&>(e), withUnits);
    });
}

template <class Element> std::vector<CElement*> AsElements(const std::vector<Element*>& elements) {
    // A vector of derived pointers does not convert to a vector of base pointers, so the pointers
    // are copied one by one.
    return {elements.begin(), elements.end()};
}

template <class Element> void RefreshRows(CListCtrl& list, const std::vector<Element*>& elements) {
    // The element behind the highlight is noted before the rows are remade, as its row number may
    // mean another element afterwards.
    const int selectedRow = list.GetSelectedItem();
    const CElement* selected = selectedRow >= 0 ? list.GetItemData(selectedRow) : nullptr;
    list.RemakeRows(AsElements(elements), true);
    // Rows put in another order take their highlight along: it stays on the element, not on the position.
    const int row = selected ? list.FindItem(selected) : -1;
    // An element that has left the list has no row, and nothing is selected in its place.
    if (row >= 0 && row != selectedRow)
        list.SelectItem(row);
}

template <class Element> void EraseFrom(std::vector<Element*>& list, const Element* element) {
    // The remaining entries keep their order, and an element that is not in the vector changes
    // nothing.
    list.erase(std::remove(list.begin(), list.end(), element), list.end());
}

} // namespace

CKestranaTabbedListView::CKestranaTabbedListView(QWidget* parent) : QWidget(parent) { MakeControls(); }

CKestranaTabbedListView::~CKestranaTabbedListView() {
    // The view signs off so that the document does not go on calling it. The base version of
    // GetDocument is named because the one of this class gives null for a document of another
    // type.
    if (CDocument* doc = CView::GetDocument())
        doc->RemoveView(this);
}

CKestranaDoc* CKestranaTabbedListView::GetDocument() const {
    // Null without a document, and also for a document of another class.
    return dynamic_cast<CKestranaDoc*>(CView::GetDocument());
}

// The controls are made once, with the view; the tab row is the top 35 pixels and the lists share the rest.
void CKestranaTabbedListView::MakeControls() {
    // The order has to match the tabs added below, which take their pictures by index.
    for (unsigned bitmap : {IDB_MEMBERS_TAB, IDB_JOINTS_TAB, IDB_SUPPORTS_TAB})
        m_Images.push_back(Pictures::TabImage(bitmap));

    m_TabCtrl = new QTabBar(this);
    m_TabCtrl->setObjectName(ResourceName(IDC_TAB_CONTROL));
    m_TabCtrl->setIconSize(QSize(Pictures::kTabImageSize, Pictures::kTabImageSize));
    m_TabCtrl->setDrawBase(true);
    m_TabCtrl->setExpanding(false);
    // Five pixels above and below each tab's picture and label; narrow tabs with a small label font, so
    // that all three fit the pane's first width.
    m_TabCtrl->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 5px 3px; margin: 0px; width: 68px; }"));
    QFont tabFont = m_TabCtrl->font();
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.8);
    m_TabCtrl->setFont(tabFont);
    m_TabCtrl->addTab(QIcon(m_Images[0]), QStringLiteral("Members"));
    m_TabCtrl->addTab(QIcon(m_Images[1]), QStringLiteral("Joints"));
    m_TabCtrl->addTab(QIcon(m_Images[2]), QStringLiteral("Supports"));
    // Connected after the tabs are added: the first addTab makes its tab current and emits
    // currentChanged, and OnTabChange would then use lists that do not exist yet.
    connect(m_TabCtrl, &QTabBar::currentChanged, this, [this] { OnTabChange(); });

    const auto makeList = [this](unsigned id, const auto& columns) {
        auto* list = new CListCtrl(id, this);
        for (const Column& c : columns) {
            const int width = fontMetrics().horizontalAdvance(QString::fromLatin1(c.sample)) + c.extra;
            list->InsertColumn(QString::fromUtf8(c.header), width, c.alignment);
        }
        // Mouse events arrive at a scroll area's viewport and not at the list itself, so the
        // filter has to sit there.
        list->viewport()->installEventFilter(this);
        return list;
    };
    m_MembersCtrl = makeList(IDC_MEMBERS_LIST, kMemberColumns);
    m_JointsCtrl = makeList(IDC_JOINTS_LIST, kJointColumns);
    MakeTextsWith(*m_MembersCtrl, *this, &MemberTexts);
    MakeTextsWith(*m_JointsCtrl, *this, &JointTexts);
    m_SupportsCtrl = makeList(IDC_SUPPORTS_LIST, kSupportColumns);
    // The members list stays visible, matching the first tab, which is current from the start.
    m_JointsCtrl->hide();
    m_SupportsCtrl->hide();
    // From here on resizeEvent may place the controls; an earlier resize finds the flag unset and
    // leaves the pointers alone.
    m_bControlsMade = true;
}

// A list that already has rows is left alone, so rows made by InsertElement are not doubled.
void CKestranaTabbedListView::OnInitialUpdate() {
    // After a load the document filled the row lists; the rows themselves are made here.
    if (m_MembersCtrl->GetItemCount() == 0)
        m_MembersCtrl->AppendElements(AsElements(m_MemberRows));
    if (m_JointsCtrl->GetItemCount() == 0)
        m_JointsCtrl->AppendElements(AsElements(m_JointRows));
}

// Other hints are ignored. A hint object that is no element becomes null in the cast, and
// BringIntoSight returns on null.
void CKestranaTabbedListView::OnUpdate(CView*, long hint, CObject* hintObject) {
    if (hint == HINT_ALL)
        RefreshAll();
    else if (hint == HINT_SHOW_ROW)
        BringIntoSight(dynamic_cast<CElement*>(hintObject));
}

// --- Sizes and tabs ---

void CKestranaTabbedListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_bControlsMade)
        return;
    // The lists are as wide as the splitter column that holds this view.
    m_nListWidth = width();
    // The splitter's own figure is preferred to width(), which serves as the fallback when the
    // splitter has no size for this view.
    if (auto* splitter = qobject_cast<QSplitter*>(parentWidget()))
        m_nListWidth = splitter->sizes().value(splitter->indexOf(this), width());
    // With a tab row of 35 pixels, a pane 400 high leaves 365 for the lists.
    m_nListHeight = height() - kTabHeight;
    m_TabCtrl->setGeometry(0, 0, m_nListWidth, kTabHeight);
    PlaceLists();
}

void CKestranaTabbedListView::PlaceLists() {
    for (CListCtrl* list : {m_MembersCtrl, m_JointsCtrl, m_SupportsCtrl})
        list->setGeometry(0, kTabHeight, m_nListWidth, m_nListHeight);
}

void CKestranaTabbedListView::OnTabChange() {
    int tab = m_TabCtrl->currentIndex();
    // The index is -1 when no tab is current. Setting the first tab emits currentChanged again, so
    // this method runs once more inside itself and then repeats the same visibility calls, which
    // does no harm.
    if (tab < TAB_MEMBERS || tab > TAB_SUPPORTS) {
        tab = TAB_MEMBERS;
        m_TabCtrl->setCurrentIndex(tab);
    }
    m_MembersCtrl->setVisible(tab == TAB_MEMBERS);
    m_JointsCtrl->setVisible(tab == TAB_JOINTS);
    m_SupportsCtrl->setVisible(tab == TAB_SUPPORTS);
    PlaceLists();
}

// --- Clicks on rows ---

bool CKestranaTabbedListView::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the list handles the release, so the handlers work with the row
    // selected by then. They use the document unchecked, which is why a view without one calls
    // none of them.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        GetDocument()) {
        if (watched == m_MembersCtrl->viewport())
            OnMembersClick();
        else if (watched == m_JointsCtrl->viewport())
            OnJointsClick();
        else if (watched == m_SupportsCtrl->viewport())
            OnSupportsClick();
    }
    // The base filter returns false, so the list still gets its release.
    return QWidget::eventFilter(watched, event);
}

void CKestranaTabbedListView::OnMembersClick() {
    CKestranaDoc* doc = GetDocument();
    const int row = m_MembersCtrl->GetSelectedItem();
    // A click that leaves no row selected clears the document's selection as well.
    if (row < 0) {
        doc->ClearSelection();
        return;
    }
    CElement* member = m_MembersCtrl->GetItemData(row);
    doc->ClearSelection();
    doc->AddToSelection(member);
    doc->UpdateAllViews(this, HINT_ELEMENT, member);
}

void CKestranaTabbedListView::OnJointsClick() {
    CKestranaDoc* doc = GetDocument();
    const int row = m_JointsCtrl->GetSelectedItem();
    if (row < 0) {
        doc->ClearSelection();
        return;
    }
    // A joint is not added to the selection here; the hint asks for it to be marked.
    doc->UpdateAllViews(this, HINT_MARK_JOINT, m_JointsCtrl->GetItemData(row));
}

void CKestranaTabbedListView::OnSupportsClick() {
    CKestranaDoc* doc = GetDocument();
    const int row = m_SupportsCtrl->GetSelectedItem();
    if (row < 0) {
        doc->ClearSelection();
        return;
    }
    // The list's row number indexes the vector, so both have to keep the same order. A row beyond
    // the vector's end is ignored.
    if (row >= static_cast<int>(m_SupportRows.size()))
        return;
    CElement* support = SupportOf(*m_SupportRows[row]);
    doc->AddToSelection(support);
    doc->UpdateAllViews(this, HINT_ELEMENT, support);
}

void CKestranaTabbedListView::BringIntoSight(CElement* element) {
    if (!element)
        return;
    CListCtrl* list = nullptr;
    int tab = TAB_MEMBERS;
    if (dynamic_cast<CMember*>(element)) {
        list = m_MembersCtrl;
    } else if (dynamic_cast<CJoint*>(element)) {
        list = m_JointsCtrl;
        tab = TAB_JOINTS;
    } else if (element->GetKind() == KIND_ROLLER || element->GetKind() == KIND_HINGE) {
        list = m_SupportsCtrl;
        tab = TAB_SUPPORTS;
    } else {
        // An element without a list, such as a force, changes nothing.
        return;
    }
    // Looked up before focus and tab are touched, so an element without a row leaves the pane as
    // it was.
    const int row = list->FindItem(element);
    if (row < 0)
        return;
    setFocus();
    list->setFocus();
    // The tab is turned before the row is selected, so that the list is already on view through
    // OnTabChange.
    if (m_TabCtrl->currentIndex() != tab)
        m_TabCtrl->setCurrentIndex(tab);
    list->SelectItem(row);
}

// --- Row operations ---

void CKestranaTabbedListView::InsertElement(CElement* element) {
    const CKestranaDoc* doc = GetDocument();
    // Members and joints are taken here, while supports come in through AddSupportRow with their
    // reaction. Vector and list grow together, so that a row number means the same element in
    // both.
    if (auto* member = dynamic_cast<CMember*>(element)) {
        m_MemberRows.push_back(member);
        m_MembersCtrl->AppendElements({member});
    } else if (auto* joint = dynamic_cast<CJoint*>(element)) {
        m_JointRows.push_back(joint);
        m_JointsCtrl->AppendElements({joint});
    } else {
        doc->UI().MessageBox(QStringLiteral("Internal Error: Bad Pointer passed to InsertElement function."));
    }
}

void CKestranaTabbedListView::RemoveElement(CElement* element) {
    const CKestranaDoc* doc = GetDocument();
    CListCtrl* list = nullptr;
    // The element has to leave the vector as well as the list: left in the vector, it would come
    // back as a row at the next refresh, by then perhaps a dangling pointer.
    if (auto* member = dynamic_cast<CMember*>(element)) {
        EraseFrom(m_MemberRows, member);
        list = m_MembersCtrl;
    } else if (auto* joint = dynamic_cast<CJoint*>(element)) {
        EraseFrom(m_JointRows, joint);
        list = m_JointsCtrl;
    } else if (element && (element->GetKind() == KIND_ROLLER || element->GetKind() == KIND_HINGE)) {
        const int row = m_SupportsCtrl->FindItem(element);
        // A support gets its row from AddSupportRow or a refresh, so one without a row is no error
        // and the call ends quietly.
        if (row < 0)
            return;
        m_SupportsCtrl->DeleteItem(row);
        // The vector holds reactions, so the entry is found by asking each for its support. The
        // reactions therefore still have to exist during this call.
        m_SupportRows.erase(std::remove_if(m_SupportRows.begin(), m_SupportRows.end(),
                                           [element](CReaction* r) { return SupportOf(*r) == element; }),
                            m_SupportRows.end());
        return;
    } else {
        doc->UI().MessageBox(
            QStringLiteral("Internal Error: Bad Pointer passed to Remove Element function."));
        return;
    }
    const int row = list->FindItem(element);
    if (row >= 0)
        list->DeleteItem(row);
}

void CKestranaTabbedListView::AddSupportRow(CReaction* reaction) {
    m_SupportRows.push_back(reaction);
    const CKestranaDoc* doc = GetDocument();
    const QString unit = doc->GetForceUnitString();
    // These texts are made at once and not when the row is first shown, as in the other two lists.
    // They keep the results as of this call until RefreshSupportRows rewrites them.
    m_SupportsCtrl->AppendItems(
        {{SupportOf(*reaction),
          {SupportName(*reaction), Result(*doc, Fixed3(reaction->GetRx()), unit, true),
           Result(*doc, Fixed3(reaction->GetRy()), unit, true)}}});
}

void CKestranaTabbedListView::ClearSupportRows() {
    m_SupportRows.clear();
    m_SupportsCtrl->DeleteAllItems();
}

// Member and joint rows are remade from their vectors, whereas support rows stay and get new force
// texts.
void CKestranaTabbedListView::RefreshAll() {
    RefreshMemberRows();
    RefreshJointRows();
    RefreshSupportRows();
}

// Rows and vectors are emptied together, since either one alone would keep pointers to elements
// that may be gone.
void CKestranaTabbedListView::ClearAll() {
    m_MembersCtrl->DeleteAllItems();
    m_JointsCtrl->DeleteAllItems();
    m_SupportsCtrl->DeleteAllItems();
    m_MemberRows.clear();
    m_JointRows.clear();
    m_SupportRows.clear();
}

// A new order takes three steps: this call, AppendMember for each member in the new order, then
// RefreshMemberRows, which is when the screen changes. If the highlighted member was in row 0 and
// is now appended third, the highlight moves to row 2.
void CKestranaTabbedListView::ClearMemberOrder() { m_MemberRows.clear(); }

void CKestranaTabbedListView::AppendMember(CMember* member) { m_MemberRows.push_back(member); }

void CKestranaTabbedListView::RefreshMemberRows() {
    RefreshRows(*m_MembersCtrl, m_MemberRows);
}

// Joints are put in order by the same three steps, ending with RefreshJointRows.
void CKestranaTabbedListView::ClearJointOrder() { m_JointRows.clear(); }

void CKestranaTabbedListView::AppendJoint(CJoint* joint) { m_JointRows.push_back(joint); }

void CKestranaTabbedListView::RefreshJointRows() { RefreshRows(*m_JointsCtrl, m_JointRows); }

int CKestranaTabbedListView::SupportRowFor(CReaction* reaction) {
    CElement* support = SupportOf(*reaction);
    const int row = m_SupportsCtrl->FindItem(support);
    if (row >= 0)
        return row;
    // A new row gets the name alone, and the caller fills in the force texts. It is appended last,
    // so with four rows its index is 3.
    m_SupportsCtrl->AppendItems({{support, {SupportName(*reaction)}}});
    return m_SupportsCtrl->GetItemCount() - 1;
}

void CKestranaTabbedListView::RefreshSupportRows() {
    const CKestranaDoc& doc = *GetDocument();
    const QString unit = doc.GetForceUnitString();
    for (CReaction* reaction : m_SupportRows) {
        // Found by support and not by position in the vector, so a reaction whose row is missing
        // gets one here.
        const int row = SupportRowFor(reaction);
        // Columns 1 and 2 are the X and Y components. They carry the unit when results are valid
        // and read "Unknown" otherwise.
        m_SupportsCtrl->SetItemText(row, 1, Result(doc, Fixed3(reaction->GetRx()), unit, true));
        m_SupportsCtrl->SetItemText(row, 2, Result(doc, Fixed3(reaction->GetRy()), unit, true));
    }
}
