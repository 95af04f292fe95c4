#pragma once

#include <QString>
#include <optional>

// The lock keys as the keyboard's lights show them. Linux lists every keyboard light in one folder, named
// "<device>::capslock", "<device>::numlock" and "<device>::scrolllock", each with a "brightness" that any
// user may read; a lock is on when a light for it is lit on any keyboard. This also covers Scroll Lock, which
// the key events do not report.
class CLockKeyLights {
public:
    struct State {
        bool caps = false;
        bool num = false;
        bool scroll = false;
    };

    // Nothing when the folder lists no lock light (no keyboard with lights, or a remote display).
    static std::optional<State> Read(const QString& folder = QStringLiteral("/sys/class/leds"));
};
