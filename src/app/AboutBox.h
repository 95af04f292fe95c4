#pragma once

#include <QDialog>

// "About Kestrana": the program's picture, a credit line and OK.
class CAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit CAboutBox(QWidget* parent = nullptr);
};
