#pragma once

#include "dialogs/FieldDlg.h"

#include <QString>
#include <optional>

class QLineEdit;

// "User Name and ID": asks for the student's details before every Solve; "Solve" accepts.
class CUserIdDlg : public CFieldDlg {
    Q_OBJECT
public:
    static constexpr int kMaxChars = 50;

    explicit CUserIdDlg(QWidget* parent = nullptr);

    // The values; set them before exec() and read them after it returned Accepted.
    QString m_strName;
    int m_nIdPart1 = 0;
    int m_nIdPart2 = 0;
    int m_nIdPart3 = 0;
    QString m_strCourse;
    QString m_strProblem;

    std::optional<Refusal> SaveFields() override;

protected:
    void LoadFields() override;

private:
    QLineEdit* MakeEdit(unsigned id, int minimumChars);

    QLineEdit* m_pName;
    QLineEdit* m_pIdPart1;
    QLineEdit* m_pIdPart2;
    QLineEdit* m_pIdPart3;
    QLineEdit* m_pCourse;
    QLineEdit* m_pProblem;
};
