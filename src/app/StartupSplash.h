#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

class QEvent;

// The picture shown while the program starts: it goes after 1.8 seconds or at the first key press or mouse
// button release, which it takes for itself.
class CStartupSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 1800;

    static void AllowSplash(bool allow) { s_bEnabled = allow; }
    // How long the next splash stays up unless a key or a button closes it.
    static void SetShowMilliseconds(int milliseconds) { s_nShowMilliseconds = milliseconds; }
    static void ShowSplash(QWidget* owner);
    // Closes a splash that is up on a key press or button release; true when the event is used up by that.
    static bool FilterSplashMessage(QEvent* event);
    static CStartupSplash* Current() { return s_pSplash; }

    ~CStartupSplash() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CStartupSplash(QWidget* owner, QImage bitmap);
    void HideSplashScreen();

    QImage m_bitmap;
    QBasicTimer m_timer;

    static inline bool s_bEnabled = true;
    static inline int s_nShowMilliseconds = kShowMilliseconds;
    static inline CStartupSplash* s_pSplash = nullptr;
};
