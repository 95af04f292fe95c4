#pragma once

#include <QDialog>
#include <QString>

// "Solution Error": tells the user that the stiffness system could not be solved.
class CSolutionErrorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxChars = 30000;

    explicit CSolutionErrorDlg(QWidget* parent = nullptr);

    // The message; set it before exec().
    QString m_strMessage;

protected:
    // The message goes into its box when the dialog comes up.
    void showEvent(QShowEvent* event) override;

};
