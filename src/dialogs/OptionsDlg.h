#pragma once

#include "dialogs/PropertySheet.h"

#include <cstdint>

class CGridPage;
class CKestranaDoc;
class CMaterPage;
class CUnitsPage;
struct TrussSettings;

// "Options": the document's physical units, drawing aids and default material on three pages.
class COptionsDlg : public CPropertySheet {
    Q_OBJECT
public:
    explicit COptionsDlg(CKestranaDoc& doc, QWidget* parent = nullptr);

    // Gives each page its fields of the record.
    void SetOptions(const TrussSettings& settings);
    // Fills the record from the pages: drawing aids, then physical units, then material.
    void GetOptions(TrussSettings& settings) const;

    CUnitsPage* UnitsPage() const { return m_pUnitsPage; }
    CGridPage* GridPage() const { return m_pGridPage; }
    CMaterPage* MaterPage() const { return m_pMaterPage; }

    // The length unit chosen on "Physical Units", the unit "Drawing Aids" gives the grid scale in.
    int32_t m_nLengthUnit = 0;

private:
    CUnitsPage* m_pUnitsPage;
    CGridPage* m_pGridPage;
    CMaterPage* m_pMaterPage;
};
