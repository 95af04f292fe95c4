#pragma once

#include <QString>
#include <QStringList>

// A hand method's working as the panes show it: the lines as they are, the first line of each part in bold.
QString WorkingHtml(const QStringList& lines);
