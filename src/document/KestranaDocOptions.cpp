// The options command and what the options sheet's pages store in the document.
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Element.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Units.h"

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

// The area and modulus units that go with a unit system: the square of its length unit, psi for the English
// systems, MPa for millimetres (N/mm^2) and GPa for the other SI systems.
int32_t MatchingAreaUnit(int32_t system) {
    switch (Units::LengthUnitOf(system)) {
    case Units::FEET:
        return Units::SQ_FEET;
    case Units::METERS:
        return Units::SQ_METERS;
    case Units::CENTIMETERS:
        return Units::SQ_CENTIMETERS;
    case Units::MILLIMETERS:
        return Units::SQ_MILLIMETERS;
    default:
        return Units::SQ_INCHES;
    }
}

int32_t MatchingModulusUnit(int32_t system) {
    if (system < Units::METERS_NEWTONS)
        return Units::PSI;
    return Units::LengthUnitOf(system) == Units::MILLIMETERS ? Units::MPA : Units::GPA;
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
    if (m_Model.m_Settings.nUnitSystem != before.nUnitSystem && !m_Model.m_JointList.empty() &&
        m_ui.MessageBox(CoreMessage(ECoreMessage::ConvertUnits), MB_YESNO) == IDYES)
        ConvertUnits(before, m_Model.m_Settings.dGridScale == before.dGridScale);
    // The settings are saved with the model: a change, even one applied before Cancel, must not be lost
    // when the document is closed.
    if (m_Model.m_Settings != before)
        SetModifiedFlag();
}

void CKestranaDoc::ConvertUnits(const TrussSettings& from, bool convertGridScale) {
    const int32_t to = m_Model.m_Settings.nUnitSystem;
    const double length = Units::LengthToInches(from.nUnitSystem) / Units::LengthToInches(to);
    const double force = Units::ForceToPounds(from.nUnitSystem) / Units::ForceToPounds(to);
    const int32_t areaUnit = MatchingAreaUnit(to);
    const int32_t modulusUnit = MatchingModulusUnit(to);
    const double area = Units::AreaToSquareInches(m_Model.m_Settings.nAreaUnit) / Units::AreaToSquareInches(areaUnit);
    const double modulus = Units::ModulusToPsi(m_Model.m_Settings.nModulusUnit) / Units::ModulusToPsi(modulusUnit);
    for (const auto& joint : m_Model.m_JointList)
        joint->SetCoords(joint->GetX() * length, joint->GetY() * length);
    for (const auto& f : m_Model.m_ForceList)
        f->SetComponents(f->GetFx() * force, f->GetFy() * force);
    for (const auto& m : m_Model.m_MemberList) {
        m->SetModulus(m->GetModulus() * modulus);
        m->SetArea(m->GetArea() * area);
    }
    // The same grid space stands for the same length, so that every joint stays where it is drawn.
    if (convertGridScale)
        m_Model.m_Settings.dGridScale *= length;
    m_Model.m_Settings.dDefaultModulus *= modulus;
    m_Model.m_Settings.dDefaultArea *= area;
    m_Model.m_Settings.nAreaUnit = areaUnit;
    m_Model.m_Settings.nModulusUnit = modulusUnit;
    m_Model.SetSolved(false);
    m_Model.MarkNeedsSolve();
    SetModifiedFlag();
    RefreshDrawingAids();
    UpdateAllViews(nullptr);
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
