/*
 * A count shared by all live objects decides when Qt's override cursor is set and restored, so
 * nested uses touch it once.
 */
#include "platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int g_depth = 0;

bool HasGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

CMyWaitCursor::CMyWaitCursor() {
    if (g_depth++ == 0 && HasGui())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CMyWaitCursor::~CMyWaitCursor() {
    if (--g_depth == 0 && HasGui())
        QGuiApplication::restoreOverrideCursor();
}

void CMyWaitCursor::Restore() {
    // Replaces the current override instead of stacking another.
    if (HasGui())
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}

int CMyWaitCursor::Depth() { return g_depth; }
