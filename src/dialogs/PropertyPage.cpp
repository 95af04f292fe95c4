/*
 * Moves a tab's values between its fields and its controls: the first activation builds and fills
 * the controls, later ones refill them, and leaving saves them unless SaveFields refuses one.
 */
#include "dialogs/PropertyPage.h"

#include "res/StringTable.h"

#include <QLineEdit>
#include <QMessageBox>

CPropertyPage::CPropertyPage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_strCaption(caption) {}

void CPropertyPage::SetModified(bool modified) {
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit ModifiedChanged();
}

void CPropertyPage::Create() {
    if (m_bCreated)
        return;
    // Set before the virtual calls, so a Create reached from inside them returns at once.
    m_bCreated = true;
    OnInitDialog();
    LoadFields();
}

void CPropertyPage::OnSetActive() {
    // Creating the page has just shown the values.
    if (!m_bFirstActivation)
        LoadFields();
    m_bFirstActivation = false;
}

bool CPropertyPage::OnKillActive() {
    const std::optional<Refusal> refusal = SaveFields();
    if (!refusal)
        return true;
    QMessageBox::warning(this, StringTable::TemplateField(0), refusal->message);
    refusal->control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(refusal->control))
        edit->selectAll();
    return false;
}

void CPropertyPage::OnApply() {
    SetModified(false);
}
