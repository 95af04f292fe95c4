#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// "Processing...": a modeless window with a message and a bar that a long operation advances step by step.
class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit CProgressDlg(QWidget* parent = nullptr);

    // Shows the window and lets it paint before the work starts.
    void ShowNow();
    void SetText(const QString& text);
    void SetRange(int lower, int upper);
    void SetStep(int step);
    void StepIt();

    QProgressBar* m_pProgress;

private:
    QLabel* m_pText;
    int m_nStep = 10;
};
