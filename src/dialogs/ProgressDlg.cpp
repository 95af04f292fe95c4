/*
 * Shows a text and a bar while long work runs on the same thread. That work doesn't return to the
 * event loop, so the window is brought up and its text redrawn by explicit calls. The caller shows
 * it, sets range and step, then calls StepIt as the work advances.
 */
#include "dialogs/ProgressDlg.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CProgressDlg::CProgressDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(ResourceName(IDD_PROGRESS));
    setWindowTitle(QStringLiteral("Processing..."));
    // Non-modal, so other windows aren't blocked by it.
    setModal(false);
    m_pText = new QLabel(this);
    m_pText->setObjectName(ResourceName(IDC_PROGRESS_TEXT));
    m_pText->setMinimumWidth(300);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(ResourceName(IDC_PROGRESS));
    m_pProgress->setTextVisible(false);
    m_pProgress->setRange(0, 100);
    // A new QProgressBar starts below its minimum; this gives StepIt a defined value to count
    // from.
    m_pProgress->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    layout->addWidget(m_pProgress);
}

void CProgressDlg::ShowNow() {
    show();
    // The work that follows runs on this thread; let the window appear first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CProgressDlg::SetText(const QString& text) {
    m_pText->setText(text);
    // repaint draws at once, whereas an update would wait for the event loop.
    m_pText->repaint();
}

void CProgressDlg::SetRange(int lower, int upper) {
    m_pProgress->setRange(lower, upper);
    // Restarts the bar at the new lower end, so a second phase of work doesn't continue from the
    // first.
    m_pProgress->setValue(lower);
}

void CProgressDlg::SetStep(int step) { m_nStep = step; }

// The bar wraps round like the platform's progress control when a step passes its end.
void CProgressDlg::StepIt() {
    // With range 0 to 100, value 95 and step 10, the sum 105 wraps to 5; exactly 100 stays as a
    // full bar. The range is subtracted once, so a step must not be longer than the range.
    int value = m_pProgress->value() + m_nStep;
    if (value > m_pProgress->maximum())
        value = m_pProgress->minimum() + (value - m_pProgress->maximum());
    m_pProgress->setValue(value);
}
