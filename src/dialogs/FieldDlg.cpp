/*
 * Provides the common course of dialogs made of fields: LoadFields fills the controls when the
 * dialog is shown, and SaveFields reads them when it is accepted. A derived class builds its
 * controls with the helpers here and keeps its values in members, which the caller must set before
 * the dialog is shown.
 */
#include "dialogs/FieldDlg.h"

#include "dialogs/DataExchange.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

CFieldDlg::CFieldDlg(unsigned templateId, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(ResourceName(templateId));
    setWindowTitle(caption);
}

void CFieldDlg::showEvent(QShowEvent* event) {
    // Loading waits until now because the members are set after construction, and a constructor
    // could not reach the derived LoadFields.
    LoadFields();
    QDialog::showEvent(event);
}

void CFieldDlg::accept() {
    // A refusal keeps the dialog open, with the offending text selected so that typing replaces
    // it.
    if (auto refusal = SaveFields()) {
        QMessageBox::warning(this, StringTable::TemplateField(0), refusal->message);
        refusal->edit->setFocus();
        refusal->edit->selectAll();
        return;
    }
    QDialog::accept();
}

QLineEdit* CFieldDlg::MakeEdit(unsigned id) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ResourceName(id));
    return edit;
}

QLabel* CFieldDlg::MakeStatic(unsigned id, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(ResourceName(id));
    return label;
}

void CFieldDlg::AddRow(QGridLayout* grid, int row, const char* text, QLineEdit* edit, QLabel* unit) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    // Makes an & shortcut in the label move the focus to the edit.
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (unit)
        grid->addWidget(unit, row, 2);
}

QDialogButtonBox* CFieldDlg::MakeButtons(const QString& acceptText) {
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(ResourceName(IDOK_BUTTON));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(ResourceName(IDCANCEL_BUTTON));
    connect(buttons, &QDialogButtonBox::accepted, this, &CFieldDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFieldDlg::reject);
    return buttons;
}

// Changes value only when the text is a number within the bounds; otherwise pairs the message with
// the edit, which accept needs to set the focus.
std::optional<CFieldDlg::Refusal> CFieldDlg::SaveNumber(QLineEdit* edit, double minimum, double maximum,
                                                        double& value) {
    if (auto message = DataExchange::CheckDouble(edit->text(), minimum, maximum, value))
        return Refusal{*message, edit};
    return std::nullopt;
}
