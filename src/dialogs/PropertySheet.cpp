/*
 * Keeps one page active at a time and lets the user leave it only after its controls have been
 * saved. Tab clicks, the first show and calls from code meet in SetActivePage; m_nActive, -1 until
 * then, records the active page, and the tab bar and stack are made to follow it.
 */
#include "dialogs/PropertySheet.h"

#include "dialogs/PropertyPage.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    m_pTabs = new QTabBar(this);
    m_pTabs->setObjectName(QStringLiteral("tabs"));
    m_pTabs->setDrawBase(false);
    m_pStack = new QStackedWidget(this);
    connect(m_pTabs, &QTabBar::currentChanged, this, &CPropertySheet::OnTabChanged);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(ResourceName(IDOK_BUTTON));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(ResourceName(IDCANCEL_BUTTON));
    m_pApply = buttons->addButton(QDialogButtonBox::Apply);
    m_pApply->setObjectName(ResourceName(ID_APPLY_NOW));
    m_pApply->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, &CPropertySheet::accept);
    connect(cancel, &QPushButton::clicked, this, &CPropertySheet::reject);
    connect(m_pApply, &QPushButton::clicked, this, &CPropertySheet::Apply);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pStack);
    layout->addSpacing(8);
    layout->addWidget(buttons);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    m_pages.push_back(page);
    // The stack becomes the page's parent and owns it; m_pages only borrows the pointer. Page and
    // tab are added together, so one index serves for both.
    m_pStack->addWidget(page);
    {
        // The first tab becomes current by being added; pages are shown when the sheet is.
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->addTab(page->Caption());
    }
    connect(page, &CPropertyPage::ModifiedChanged, this, &CPropertySheet::UpdateApplyButton);
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return m_nActive < 0 ? nullptr : m_pages[static_cast<size_t>(m_nActive)];
}

bool CPropertySheet::SetActivePage(int index) {
    if (index == m_nActive)
        return true;
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    m_nActive = index;
    CPropertyPage* page = GetActivePage();
    page->Create();
    m_pStack->setCurrentWidget(page);
    {
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(index);
    }
    page->OnSetActive();
    return true;
}

void CPropertySheet::OnTabChanged(int index) {
    // The bar has already switched when its signal arrives, so a refusal has to move it back to
    // the page still shown.
    if (!SetActivePage(index)) {
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(m_nActive);
    }
}

void CPropertySheet::showEvent(QShowEvent* event) {
    // Only a sheet without an active page starts at page 0; a page chosen beforehand through
    // SetActivePage stays.
    if (m_nActive < 0 && !m_pages.empty())
        SetActivePage(0);
    QDialog::showEvent(event);
}

void CPropertySheet::ApplyShownPages() {
    for (CPropertyPage* page : m_pages) {
        if (page->IsCreated())
            page->OnApply();
    }
}

bool CPropertySheet::Apply() {
    CPropertyPage* current = GetActivePage();
    // Only the current page needs checking, since the others were saved when they were left. If
    // page 0 was edited and page 2 is showing, page 0 is already saved, page 2 is saved here, and
    // a page 1 that was never opened is skipped.
    if (current && !current->OnKillActive())
        return false;
    ApplyShownPages();
    return true;
}

void CPropertySheet::accept() {
    if (Apply())
        QDialog::accept();
}

void CPropertySheet::UpdateApplyButton() {
    m_pApply->setEnabled(
        std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); }));
}
