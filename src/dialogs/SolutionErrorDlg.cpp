/*
 * Shows a message in a read-only, scrolling text box above a centred OK button, which closes the
 * dialog.
 */
#include "dialogs/SolutionErrorDlg.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSolutionErrorDlg::CSolutionErrorDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(ResourceName(IDD_SOLUTION_ERROR));
    setWindowTitle(QStringLiteral("Solution Error"));
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(ResourceName(IDC_SOLUTION_ERROR_TEXT));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setMinimumSize(360, 120);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(ResourceName(IDOK_BUTTON));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
}

void CSolutionErrorDlg::showEvent(QShowEvent* event) {
    // The box is found by the object name the constructor gave it, so both places must use the
    // same id. A message longer than 30000 characters is cut to its first 30000; a shorter one is
    // shown whole.
    findChild<QPlainTextEdit*>(ResourceName(IDC_SOLUTION_ERROR_TEXT))->setPlainText(m_strMessage.left(kMaxChars));
    QDialog::showEvent(event);
}
