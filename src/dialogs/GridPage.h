#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

class CKestranaDoc;
class QButtonGroup;
class QLabel;
class QLineEdit;
struct TrussSettings;

// "Drawing Aids": grid resolution, drawing units, drawing limits and grid scale. Applying stores them in
// the document, which asks first when joints already stand on the old grid, and rebuilds the drawing.
class CGridPage : public CPropertyPage {
    Q_OBJECT
public:
    // sheetLengthUnit is the sheet's length-unit code, the unit of the grid scale.
    CGridPage(CKestranaDoc& doc, const int32_t& sheetLengthUnit, QWidget* parent = nullptr);

    void SetFields(const TrussSettings& settings);
    void GetFields(TrussSettings& settings) const;

    void OnSetActive() override;
    void OnApply() override;

    bool m_bSnapToGrid = true;
    bool m_bShowGrid = true;
    double m_dGridResolution = 0.0;
    // Radio index of the drawing units: 0 inches, 1 centimetres, 2 millimetres.
    int m_nDrawingUnits = 0;
    double m_dLimitX = 0.0;
    double m_dLimitY = 0.0;
    double m_dGridScale = 0.0;

protected:
    void OnInitDialog() override;
    void LoadFields() override;
    std::optional<Refusal> SaveFields() override;

private:
    QLineEdit* MakeEdit(unsigned id);
    QLabel* MakeUnitLabel(unsigned id);
    void ShowDrawingUnits();

    CKestranaDoc& m_doc;
    const int32_t& m_nSheetLengthUnit;
    QButtonGroup* m_pDrawingUnits = nullptr;
    QLineEdit* m_pResolution = nullptr;
    QLineEdit* m_pLimitX = nullptr;
    QLineEdit* m_pLimitY = nullptr;
    QLineEdit* m_pScale = nullptr;
};
