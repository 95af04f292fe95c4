#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// A modal dialog whose OK takes the texts of its fields into its values. A refused field shows the standard
// message, keeps the dialog open and puts the focus on that field; the caller reads the values only after
// the dialog was accepted.
class CFieldDlg : public QDialog {
    Q_OBJECT
public:
    struct Refusal {
        QString message;
        QLineEdit* edit = nullptr;
    };

    // Takes the fields into the values in the order of the checks. On a refused field, returns its message
    // and the edit, and leaves the values from that field on unchanged.
    virtual std::optional<Refusal> SaveFields() = 0;
    void accept() override;

protected:
    CFieldDlg(unsigned templateId, const QString& caption, QWidget* parent);

    // The values go into the fields when the dialog comes up.
    virtual void LoadFields() = 0;
    void showEvent(QShowEvent* event) override;

    QLineEdit* MakeEdit(unsigned id);
    QLabel* MakeStatic(unsigned id, const QString& text = QString());
    // The row's text at the left, the edit beside it and, when given, the unit after the edit.
    void AddRow(QGridLayout* grid, int row, const char* text, QLineEdit* edit, QLabel* unit = nullptr);
    // The accepting button with the given text and Cancel, in a row at the bottom.
    QDialogButtonBox* MakeButtons(const QString& acceptText = QStringLiteral("OK"));

    // A number from the edit between the bounds, both included.
    static std::optional<Refusal> SaveNumber(QLineEdit* edit, double minimum, double maximum, double& value);
};
