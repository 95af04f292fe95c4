// The options command and what the options sheet's pages store in the document.
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"

namespace {

QString GridChangeWarning() {
    return QStringLiteral(
        "Currently there are truss elements in the document.  Kestrana has used the previous grid properties "
        "to position and dimension these truss elements.  By changing the grid properties now, Kestrana may "
        "not accurately render or dimension future truss elements.  It is best to specify grid properties "
        "before you begin drawing a truss.  If you feel you need to adjust the grid, you should begin with a "
        "fresh document.  Press 'No' to leave the grid properties unchanged.  To accept the grid properties "
        "press 'Yes'.");
}

bool SameUnits(const TrussSettings& a, const TrussSettings& b) {
    return a.nUnitFamily == b.nUnitFamily && a.nUnitSystem == b.nUnitSystem &&
           a.nLengthUnit == b.nLengthUnit && a.nModulusUnit == b.nModulusUnit && a.nAreaUnit == b.nAreaUnit;
}

} // namespace

// The stiffness and the loads were built, and the results converted, in the units the truss was solved in.
void CKestranaDoc::UnitsMayHaveChanged(const TrussSettings& before) {
    if (SameUnits(before, m_Model.m_Settings))
        return;
    m_Model.SetSolved(false);
    m_Model.MarkNeedsSolve();
}

void CKestranaDoc::OnOptions() {
    const TrussSettings before = m_Model.m_Settings;
    TrussSettings settings = m_Model.m_Settings;
    if (m_ui.EditOptions(*this, settings)) {
        m_Model.m_Settings = settings;
        RefreshDrawingAids();
    }
    UnitsMayHaveChanged(before);
    // The settings are saved with the model: a change, even one applied before Cancel, must not be lost
    // when the document is closed.
    if (m_Model.m_Settings != before)
        SetModifiedFlag();
}

void CKestranaDoc::ApplyPhysicalUnits(int32_t unitFamily, int32_t unitSystem, int32_t lengthUnit) {
    const TrussSettings before = m_Model.m_Settings;
    m_Model.m_Settings.nUnitFamily = unitFamily;
    m_Model.m_Settings.nUnitSystem = unitSystem;
    m_Model.m_Settings.nLengthUnit = lengthUnit;
    UnitsMayHaveChanged(before);
    UpdateAllViews(nullptr);
}

void CKestranaDoc::ApplyDrawingAids(TrussSettings& aids) {
    TrussSettings record = m_Model.m_Settings;
    record.bSnapToGrid = aids.bSnapToGrid;
    record.bShowGrid = aids.bShowGrid;
    record.dGridResolution = aids.dGridResolution;
    record.nDrawingUnits = aids.nDrawingUnits;
    record.dLimitX = aids.dLimitX;
    record.dLimitY = aids.dLimitY;
    record.dGridScale = aids.dGridScale;
    // The joints were placed and measured on the old grid.
    if (!m_Model.m_JointList.empty() && GridSettingsChanged(record) &&
        m_ui.MessageBox(GridChangeWarning(), MB_YESNO | MB_DEFBUTTON2) != IDYES) {
        record.dGridResolution = aids.dGridResolution = m_Model.m_Settings.dGridResolution;
        record.dGridScale = aids.dGridScale = m_Model.m_Settings.dGridScale;
    }
    m_Model.m_Settings = record;
    RefreshDrawingAids();
    UpdateAllViews(nullptr);
}
