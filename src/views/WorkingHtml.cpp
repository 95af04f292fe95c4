/*
 * Escapes each line, bolds the part titles and ends every line with a break, inside one block
 * whose style keeps runs of spaces as typed.
 */
#include "views/WorkingHtml.h"

QString WorkingHtml(const QStringList& lines) {
    QString html = QStringLiteral("<div style=\"white-space: pre;\">");
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].toHtmlEscaped();
        // Titles stand out: the first line of a part, unindented.
        const bool title = !line.isEmpty() && !line.startsWith(' ') && (i == 0 || lines[i - 1].isEmpty());
        html += title ? QStringLiteral("<b>%1</b>").arg(line) : line;
        html += QStringLiteral("<br>");
    }
    return html + QStringLiteral("</div>");
}
