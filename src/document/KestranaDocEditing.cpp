// The editing commands and the selection; the rules themselves are the model's.
#include "document/CoreMessages.h"
#include "document/DrawingSurface.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Joint.h"
#include "platform/WaitCursor.h"

#include <algorithm>

namespace {

template <class T> bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// The point is both input and result: on a hit it is moved to the joint's own position, on a miss
// it stays as given. Each call overwrites m_pHitJoint, so a miss also clears the joint found
// before.
bool CKestranaDoc::FindJointAt(CPoint& p) {
    m_pHitJoint = m_Model.FindJointContaining(p);
    if (m_pHitJoint == nullptr)
        return false;
    p = m_pHitJoint->GetPos();
    return true;
}

void CKestranaDoc::AddElement(std::unique_ptr<CElement> element) {
    m_Model.AddElement(std::move(element));
}

void CKestranaDoc::RemoveElement(CElement* element) {
    m_Model.RemoveElement(element);
}

void CKestranaDoc::SplitMembersAt(CPoint a, CPoint b) {
    // The split applies only while members are being added; with another add kind the call does
    // nothing.
    if (m_nAddKind == KIND_MEMBER)
        m_Model.SplitMembersAt(a, b);
}

bool CKestranaDoc::MergeCoincidentJoint(CJoint* joint) {
    return m_Model.MergeCoincidentJoint(joint);
}

void CKestranaDoc::OnJointNameChanged(CJoint* joint) {
    m_Model.JointRenamed(joint);
    if (m_Model.AreLabelsShown())
        UpdateAllViews(nullptr);
}

void CKestranaDoc::OnElementEvent(EElementEvent event, CElement* element) {
    NotifyElement(event, element);
}

void CKestranaDoc::OnListEvent(EListEvent event) {
    NotifyLists(event);
}

// The selection and m_pHitJoint hold plain pointers, so both must let go of the element here or
// they would be left dangling.
void CKestranaDoc::OnForget(CElement* element) {
    std::erase(m_SelectionList, element);
    if (m_pHitJoint == element)
        m_pHitJoint = nullptr;
}

void CKestranaDoc::OnAttachmentOffJoint(CElement* element) {
    // A force counts under either of its two kinds, head or tail; every other kind gets the
    // support message.
    const bool force = element->GetKind() == KIND_FORCE_HEAD || element->GetKind() == KIND_FORCE_TAIL;
    m_ui.MessageBox(CoreMessage(force ? ECoreMessage::ForceOffJoint : ECoreMessage::SupportOffJoint), MB_OK);
}

void CKestranaDoc::OnModified() {
    SetModifiedFlag();
}

void CKestranaDoc::OnResultsWithdrawn() {
    UpdateAllViews(nullptr, HINT_ALL);
}

void CKestranaDoc::OnAreaChanged(const CRect& area) {
    InvalidateLogical(area);
}

// The result is null when there is no drawing surface, so callers must test it.
std::unique_ptr<CDC> CKestranaDoc::PreparedDC() {
    IDrawingSurface* surface = DrawingSurface();
    return surface != nullptr ? surface->GetPreparedDC() : nullptr;
}

void CKestranaDoc::AddToSelection(CElement* element) {
    if (Contains(m_SelectionList, element))
        return;
    // The newest element goes to the head: picking A and then B leaves B, A.
    m_SelectionList.insert(m_SelectionList.begin(), element);
    element->SetSelected(true);
}

void CKestranaDoc::PruneSelection() {
    std::erase_if(m_SelectionList, [](CElement* e) { return !e->IsSelected(); });
}

void CKestranaDoc::ClearSelection() {
    if (m_SelectionList.empty())
        return;
    CRect area(0, 0, 1, 1);
    // The list is moved out first, so the selection is already empty when the Changed
    // notifications go out.
    const ElementList selected = std::move(m_SelectionList);
    m_SelectionList.clear();
    for (CElement* e : selected) {
        e->SetSelected(false);
        area.UnionRect(area, e->GetBoundingRect());
        NotifyElement(EElementEvent::Changed, e);
    }
    m_rcLastSelection = area;
}

void CKestranaDoc::OnEditDelete() {
    CMyWaitCursor wait;
    const int n = static_cast<int>(m_SelectionList.size());
    std::unique_ptr<IProgress> progress = m_ui.BeginProgress(CoreMessage(ECoreMessage::DeletingElements), n);
    // Removing a member can take forces and supports with an orphaned joint; those leave the selection as
    // they go, so the walk always takes the current head.
    // The bar steps once for every element that leaves the selection, taken along or not.
    while (!m_SelectionList.empty()) {
        // Counted before the head is erased, so the difference includes the element itself: with 5
        // selected and a member taking 2 selected forces along, 5 - 2 gives 3 steps.
        const size_t before = m_SelectionList.size();
        CElement* e = m_SelectionList.front();
        // Erasing the head before the removal shortens the list on every pass, which ends the loop
        // even for elements that are only deselected.
        m_SelectionList.erase(m_SelectionList.begin());
        if (e->GetKind() != KIND_NONE && e->GetKind() != KIND_LABEL)
            m_Model.RemoveElement(e);
        else
            e->SetSelected(false);
        for (size_t gone = before - m_SelectionList.size(); gone > 0; --gone)
            progress->Step();
    }
    UpdateAllViews(nullptr);
}

void CKestranaDoc::OnViewShowLabels() {
    // Serialize calls this toggle after loading only if labels are shown, so there it turns them
    // off.
    m_Model.ShowLabels(!m_Model.AreLabelsShown());
}

void CKestranaDoc::OnEditFont() {
    // The dialog edits a copy, so cancelling leaves the model's font alone.
    CLogFont font = m_Model.LabelFont();
    if (m_ui.ChooseFont(font)) {
        font.SetFaceName(font.lfFaceName);
        m_Model.SetLabelFont(font);
    }
    UpdateAllViews(nullptr);
}
