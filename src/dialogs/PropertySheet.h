#pragma once

#include <QDialog>
#include <vector>

class CPropertyPage;
class QPushButton;
class QStackedWidget;
class QTabBar;

// A modal sheet of tabbed pages with OK, Cancel and Apply. A page is left only once its values pass their
// checks. OK and Apply check the current page, then apply every page that has been shown, in page order;
// Apply is available while a page is marked modified.
class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    CPropertySheet(const QString& caption, QWidget* parent = nullptr);

    void AddPage(CPropertyPage* page);
    CPropertyPage* GetActivePage() const;
    // Leaves the current page (false when its values are refused) and shows the page at index.
    bool SetActivePage(int index);
    // The Apply button's work; false when the current page refused its values.
    bool Apply();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnTabChanged(int index);
    void ApplyShownPages();
    void UpdateApplyButton();

    QTabBar* m_pTabs;
    QStackedWidget* m_pStack;
    QPushButton* m_pApply;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
};
