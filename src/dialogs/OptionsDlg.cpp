/*
 * Joins three pages into one sheet and passes a settings record through them in both directions.
 * The pages share the sheet's length unit where they need it.
 */
#include "dialogs/OptionsDlg.h"

#include "dialogs/GridPage.h"
#include "dialogs/MaterPage.h"
#include "dialogs/UnitsPage.h"
#include "model/TrussSettings.h"

COptionsDlg::COptionsDlg(CKestranaDoc& doc, QWidget* parent)
    : CPropertySheet(QStringLiteral("Options"), parent) {
    setObjectName(QStringLiteral("options"));
    // The grid page keeps a reference to m_nLengthUnit, so it reads the current unit without being
    // told of a change.
    m_pUnitsPage = new CUnitsPage(doc, m_nLengthUnit, this);
    m_pGridPage = new CGridPage(doc, m_nLengthUnit, this);
    m_pMaterPage = new CMaterPage(doc, this);
    AddPage(m_pUnitsPage);
    AddPage(m_pGridPage);
    AddPage(m_pMaterPage);
}

void COptionsDlg::SetOptions(const TrussSettings& settings) {
    // Set along with the pages, so that the grid scale's label matches the record from the start.
    m_nLengthUnit = settings.nLengthUnit;
    m_pUnitsPage->SetFields(settings);
    m_pGridPage->SetFields(settings);
    m_pMaterPage->SetFields(settings);
}

void COptionsDlg::GetOptions(TrussSettings& settings) const {
    m_pGridPage->GetFields(settings);
    m_pUnitsPage->GetFields(settings);
    m_pMaterPage->GetFields(settings);
}
