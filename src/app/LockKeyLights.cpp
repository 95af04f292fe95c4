/*
 * Finds out which lock keys are on by reading the keyboard lights afresh at each call: Read lists
 * the matching light folders, and IsLit looks up the brightness of each.
 */
#include "app/LockKeyLights.h"

#include <QDir>
#include <QFile>

namespace {

bool IsLit(const QString& light) {
    QFile file(light + QStringLiteral("/brightness"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Text that is no number converts to 0, so it counts as unlit, like a file that cannot be
    // opened.
    return file.readAll().trimmed().toInt() > 0;
}

} // namespace

std::optional<CLockKeyLights::State> CLockKeyLights::Read(const QString& folder) {
    const QDir dir(folder);
    const QStringList lights = dir.entryList(
        {QStringLiteral("*::capslock"), QStringLiteral("*::numlock"), QStringLiteral("*::scrolllock")},
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    if (lights.isEmpty())
        return std::nullopt;
    State state;
    for (const QString& name : lights) {
        if (!IsLit(dir.filePath(name)))
            continue;
        state.caps |= name.endsWith(QStringLiteral("::capslock"));
        state.num |= name.endsWith(QStringLiteral("::numlock"));
        state.scroll |= name.endsWith(QStringLiteral("::scrolllock"));
    }
    return state;
}
