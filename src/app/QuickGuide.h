#pragma once

#include <QDialog>

// Help > Quick Guide: a page in the program that shows how to draw, support, load, solve and print. It
// stays open beside the main window while the student works.
class CQuickGuide : public QDialog {
    Q_OBJECT
public:
    explicit CQuickGuide(QWidget* parent = nullptr);
};
