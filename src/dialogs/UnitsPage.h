#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

class CKestranaDoc;
class QButtonGroup;
class QGroupBox;
class QPushButton;
struct TrussSettings;

// "Physical Units": the unit family and, within it, the unit system with its length unit. Applying stores
// the three codes in the document at once.
class CUnitsPage : public CPropertyPage {
    Q_OBJECT
public:
    // sheetLengthUnit is the sheet's length-unit code, kept in step with the chosen unit system.
    CUnitsPage(CKestranaDoc& doc, int32_t& sheetLengthUnit, QWidget* parent = nullptr);

    void SetFields(const TrussSettings& settings);
    void GetFields(TrussSettings& settings) const;

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnApply() override;

    int32_t m_nUnitFamily = 0;
    int32_t m_nUnitSystem = 0;
    int32_t m_nLengthUnit = 0;

protected:
    void OnInitDialog() override;
    // The radios are set on every activation and hold no typed input.
    void LoadFields() override {}
    std::optional<Refusal> SaveFields() override { return std::nullopt; }

private:
    QGroupBox* MakeGroup(unsigned id, const QString& title, int32_t family, QButtonGroup*& radios);
    void EnableFamily(int32_t family);
    void OnFamilyButton(int32_t family);
    void OnUnitRadio(int id);

    CKestranaDoc& m_doc;
    int32_t& m_nSheetLengthUnit;
    QGroupBox* m_pEnglishGroup = nullptr;
    QGroupBox* m_pSIGroup = nullptr;
    QButtonGroup* m_pEnglishRadios = nullptr;
    QButtonGroup* m_pSIRadios = nullptr;
};
