#include "app/StartupSplash.h"

#include "res/Pictures.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

void CStartupSplash::ShowSplash(QWidget* owner) {
    if (!s_bEnabled || s_pSplash)
        return;
    QImage bitmap = Pictures::SplashPicture();
    if (bitmap.isNull())
        return;
    s_pSplash = new CStartupSplash(owner, std::move(bitmap));
    s_pSplash->show();
    s_pSplash->repaint();
}

CStartupSplash::CStartupSplash(QWidget* owner, QImage bitmap)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_bitmap(std::move(bitmap)) {
    setObjectName(ResourceName(IDB_SPLASH));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_bitmap.deviceIndependentSize().toSize());
    // Centred on its owner once that is on the screen, else on the owner's screen.
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry()
                       : owner                     ? owner->screen()->availableGeometry()
                                                   : QGuiApplication::primaryScreen()->availableGeometry();
    move(area.center() - rect().center());
    m_timer.start(s_nShowMilliseconds, this);
}

CStartupSplash::~CStartupSplash() {
    if (s_pSplash == this)
        s_pSplash = nullptr;
}

bool CStartupSplash::FilterSplashMessage(QEvent* event) {
    if (!s_pSplash)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A key that is a shortcut must not run its command either: taking the override lets the key press
        // itself come, and that closes the splash.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        // The press of the click that closes the splash goes nowhere either: a button that took it would be
        // left drawn pressed, its release never coming.
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease:
        s_pSplash->HideSplashScreen();
        return true;
    default:
        return false;
    }
}

void CStartupSplash::HideSplashScreen() {
    m_timer.stop();
    s_pSplash = nullptr;
    QWidget* owner = parentWidget();
    close();
    if (owner)
        owner->update();
}

void CStartupSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_bitmap);
}

void CStartupSplash::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer.timerId())
        HideSplashScreen();
}
