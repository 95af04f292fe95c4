#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

class CKestranaDoc;
class QComboBox;
class QLineEdit;
struct TrussSettings;

// "Default Material Properties": the modulus and area that new members get, each with its unit. Applying
// stores nothing; the values reach the document only when the sheet closes with OK.
class CMaterPage : public CPropertyPage {
    Q_OBJECT
public:
    // The document's user hears of a unit code outside the lists.
    explicit CMaterPage(CKestranaDoc& doc, QWidget* parent = nullptr);

    void SetFields(const TrussSettings& settings);
    void GetFields(TrussSettings& settings) const;

    void OnSetActive() override;

    double m_dDefaultModulus = 0.0;
    int32_t m_nModulusUnit = 0;
    double m_dDefaultArea = 0.0;
    int32_t m_nAreaUnit = 0;

protected:
    void OnInitDialog() override;
    void LoadFields() override;
    std::optional<Refusal> SaveFields() override;

private:
    QComboBox* MakeList(unsigned id, int32_t& code);

    CKestranaDoc& m_doc;
    QLineEdit* m_pModulus = nullptr;
    QLineEdit* m_pArea = nullptr;
    QComboBox* m_pModulusUnits = nullptr;
    QComboBox* m_pAreaUnits = nullptr;
};
