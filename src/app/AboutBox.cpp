/*
 * Builds the About dialog from a picture, a licence text and an OK button, all children of the
 * dialog, so Qt deletes them with it.
 */
#include "app/AboutBox.h"

#include "res/Pictures.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(ResourceName(IDD_ABOUTBOX));
    setWindowTitle(QStringLiteral("About Kestrana"));

    auto* picture = new QLabel(this);
    picture->setObjectName(ResourceName(IDB_SPLASH));
    picture->setPixmap(QPixmap::fromImage(Pictures::SplashPicture()));
    picture->setFrameShape(QFrame::StyledPanel);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(ResourceName(IDOK_BUTTON));
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* credit = new QLabel(QStringLiteral("Kestrana Version 1.0\nA truss solver for statics students.\n\n"
                                             "Free software under the GNU General Public License, version 3 "
                                             "or later (GPL-3.0-or-later)."),
                              this);
    credit->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    // The picture spans both rows on the left, leaving the right column to OK above and the text
    // below.
    layout->addWidget(picture, 0, 0, 2, 1);
    layout->addWidget(ok, 0, 1, Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(credit, 1, 1, Qt::AlignBottom);
    // Keeps the dialog at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
