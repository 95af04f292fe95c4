#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

// "User Name and ID": asks for the student's details before every Solve; "Solve" accepts.
class CUserIdDlg : public QDialog {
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

    void accept() override;

    // Takes the fields into the values in the order of the checks. On a refused field, returns its message
    // and the edit, and leaves the values from that field on unchanged.
    struct Refusal {
        QString message;
        QLineEdit* edit = nullptr;
    };
    std::optional<Refusal> SaveFields();

protected:
    // The values go into the fields when the dialog comes up.
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* MakeEdit(unsigned id, int minimumChars);
    void LoadFields();

    QLineEdit* m_pName;
    QLineEdit* m_pIdPart1;
    QLineEdit* m_pIdPart2;
    QLineEdit* m_pIdPart3;
    QLineEdit* m_pCourse;
    QLineEdit* m_pProblem;
};
