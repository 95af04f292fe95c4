#pragma once

#include "dialogs/FieldDlg.h"
#include "reports/PictureExport.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// "Export Picture": SVG or PDF, fitted to a page or at a scale of the drawing's size, and whether every
// joint is named.
class CExportPictureDlg : public CFieldDlg {
    Q_OBJECT
public:
    static constexpr double kMinPercent = 1.0;
    static constexpr double kMaxPercent = 10000.0;

    explicit CExportPictureDlg(QWidget* parent);

    std::optional<Refusal> SaveFields() override;

    PictureLayout m_Layout;

protected:
    void LoadFields() override;

private:
    QRadioButton* m_pSvg;
    QRadioButton* m_pPdf;
    QRadioButton* m_pFit;
    QComboBox* m_pPage;
    QRadioButton* m_pScaled;
    QLineEdit* m_pPercent;
    QCheckBox* m_pLabelAll;
};
