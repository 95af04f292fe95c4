#pragma once

#include "dialogs/FieldDlg.h"
#include "document/TrussTemplate.h"

class CTemplatePreview;
class QCheckBox;
class QComboBox;

// "New from Template": the kind of truss, its span, height (or a roof's pitch), panels, supports and an
// optional load on every panel joint, with a preview that follows every change. OK is offered only for a
// shape that can be built and fits the drawing area.
class CTemplateDlg : public CFieldDlg {
    Q_OBJECT
public:
    explicit CTemplateDlg(QWidget* parent = nullptr);

    // The units the numbers are read in, and the drawing area in grid spaces that the truss must fit.
    void SetUnits(const QString& length, const QString& force);
    void SetDrawingSpaces(int across, int up);
    void SetShape(const CTrussTemplate::Shape& shape) { m_Shape = shape; }
    const CTrussTemplate::Shape& GetShape() const { return m_Shape; }

    std::optional<Refusal> SaveFields() override;

protected:
    void LoadFields() override;

private:
    // The shape the fields describe, or why there is none, with the field to blame.
    std::optional<Refusal> ReadShape(CTrussTemplate::Shape& shape) const;
    void OnKindChanged();
    void OnHeightEdited();
    void OnPitchEdited();
    void Refresh();
    bool IsRoof() const;
    QComboBox* MakeSupportCombo(unsigned id);

    CTrussTemplate::Shape m_Shape;
    QString m_strLength;
    QString m_strForce;
    int m_nSpacesAcross = 400;
    int m_nSpacesUp = 400;

    QComboBox* m_pKind;
    QLineEdit* m_pSpan;
    QLineEdit* m_pHeight;
    QLineEdit* m_pPitch;
    QLineEdit* m_pPanels;
    QComboBox* m_pLeft;
    QComboBox* m_pRight;
    QCheckBox* m_pLoaded;
    QLineEdit* m_pLoad;
    QLabel* m_pSpanUnit;
    QLabel* m_pHeightUnit;
    QLabel* m_pLoadUnit;
    QLabel* m_pMessage;
    CTemplatePreview* m_pPreview;
    QPushButton* m_pOk = nullptr;
};
