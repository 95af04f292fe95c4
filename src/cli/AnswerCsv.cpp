/*
 * Reads a student's answers from CSV text into entries that fit a given truss. Read loads the
 * file, Split cuts it into rows that remember their line numbers, and EntryOf tests each row
 * against the items the truss offers. The first bad row ends the reading with a message naming its
 * line, so a caller gets the whole list or nothing.
 */
#include "cli/AnswerCsv.h"

#include "analysis/AnswerKey.h"
#include "analysis/ForceEntry.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "model/Member.h"

#include <QFile>
#include <QSet>
#include <variant>

namespace {

QString Reason(const char* text) {
    return QString::fromUtf8(text);
}

// What the truss lets a student enter, and whether each is a reaction component.
QHash<QString, bool> EnterableItems(const CKestranaDoc& doc) {
    QHash<QString, bool> items;
    for (const auto& m : doc.Model().Members())
        items.insert(m->GetName(), false);
    // Only supported joints offer reactions, and a roller offers both components just as a hinge
    // does.
    for (const auto& j : doc.Model().Joints()) {
        if (j->GetHinge() != nullptr || j->GetRoller() != nullptr) {
            items.insert(CAnswerKey::ReactionItem(j->GetName(), false), true);
            items.insert(CAnswerKey::ReactionItem(j->GetName(), true), true);
        }
    }
    return items;
}

// An empty result means the text is not a sense at all; a blank field is valid and gives None.
// Lower-case t and c are accepted.
std::optional<EAnswerSense> SenseOf(const QString& field) {
    const QString s = field.toUpper();
    if (s.isEmpty())
        return EAnswerSense::None;
    if (s == QLatin1String("T"))
        return EAnswerSense::Tension;
    if (s == QLatin1String("C"))
        return EAnswerSense::Compression;
    return std::nullopt;
}

// The entry of one row, or the reason it is not one.
std::variant<AnswerEntry, QString> EntryOf(const QStringList& fields, const QHash<QString, bool>& items) {
    if (fields.size() < 2 || fields.size() > 3)
        return Reason("a row holds an item, a value and a sense (T, C or nothing)");
    AnswerEntry e;
    e.item = fields[0];
    e.text = fields[1];
    const auto known = items.constFind(e.item);
    if (known == items.constEnd())
        return QStringLiteral("the truss has no member or reaction component \"%1\"").arg(e.item.left(64));
    // Parse serves only as a test here: the entry keeps the text as typed, unit included.
    if (!CForceEntry::Parse(e.text))
        return QStringLiteral("\"%1\" is not a force (a number, perhaps followed by lb, kip, N or kN)")
            .arg(e.text.left(64));
    // With two fields value(2) is an empty string, so a row may leave out the sense.
    const std::optional<EAnswerSense> sense = SenseOf(fields.value(2));
    if (!sense)
        return Reason("the sense is T, C or nothing");
    if (*known && *sense != EAnswerSense::None)
        return Reason("a reaction component takes its sign, not T or C");
    e.sense = *sense;
    return e;
}

} // namespace

// Walks the text once, character by character. badLine is set only when the result is empty.
std::optional<std::vector<CAnswerCsv::Row>> CAnswerCsv::Split(const QString& text, int* badLine) {
    std::vector<Row> rows;
    Row row{1, {}};
    QString field;
    // quoted says the current field had quotes, inQuotes that the closing one is still to come,
    // and any that the row holds something, so blank lines are dropped.
    bool quoted = false, inQuotes = false, any = false;
    int line = 1;
    auto endField = [&] {
        row.fields << (quoted ? field : field.trimmed());
        field.clear();
        quoted = false;
    };
    auto endRow = [&] {
        endField();
        if (any)
            rows.push_back(row);
        // Runs before the newline is counted, hence line + 1 for the row that follows.
        row = Row{line + 1, {}};
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            // A doubled quote inside quotes stands for one: "a""b" gives a"b. The extra step skips
            // the second.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                // Line breaks inside quotes belong to the field but are still counted, so later
                // rows report the right line.
                line += c == QLatin1Char('\n') ? 1 : 0;
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !quoted) {
            // Quotes open a field only when nothing but blanks came before, and those blanks are
            // dropped. Elsewhere in an unquoted field a quote is an ordinary character.
            inQuotes = quoted = any = true;
            field.clear();
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line;
        } else if (c != QLatin1Char('\r')) {
            // After a closing quote only blanks may come before the comma or line end: "a" b is
            // refused.
            if (quoted && c.isSpace())
                continue;
            if (quoted) {
                *badLine = line;
                return std::nullopt;
            }
            field += c;
            any = any || !c.isSpace();
        }
    }
    if (inQuotes) {
        *badLine = row.line;
        return std::nullopt;
    }
    // Ends a last line that has no newline; after a final newline the row is blank and is dropped.
    endRow();
    return rows;
}

std::optional<std::vector<AnswerEntry>> CAnswerCsv::Read(const QString& path, const CKestranaDoc& doc,
                                                         QString* error) {
    auto fail = [&](int line, const QString& why) {
        *error = CoreMessage(ECoreMessage::AnswersLine).arg(path).arg(line).arg(why);
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxBytes)
        return fail(1, Reason("the file is larger than any list of answers (16 MB)"));
    // The read is capped too, in case the file holds more than size() reported.
    QString text = QString::fromUtf8(file.read(kMaxBytes));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    int badLine = 0;
    const std::optional<std::vector<Row>> rows = Split(text, &badLine);
    if (!rows)
        return fail(badLine, Reason("a quoted field is not closed where it should be"));
    const QHash<QString, bool> items = EnterableItems(doc);
    std::vector<AnswerEntry> entries;
    QSet<QString> seen;
    for (const Row& row : *rows) {
        // Only the first row that is not blank can be a heading; further down, "item" is looked up
        // like any other name.
        if (&row == &rows->front() &&
            row.fields.value(0).compare(QLatin1String("item"), Qt::CaseInsensitive) == 0)
            continue;
        auto entry = EntryOf(row.fields, items);
        if (const QString* why = std::get_if<QString>(&entry))
            return fail(row.line, *why);
        AnswerEntry& e = std::get<AnswerEntry>(entry);
        if (seen.contains(e.item))
            return fail(row.line, QStringLiteral("\"%1\" is given twice").arg(e.item));
        // The name must be noted before the entry is moved into the list.
        seen.insert(e.item);
        entries.push_back(std::move(e));
    }
    // A file with no rows, or just the heading, gives an empty list and not an error.
    return entries;
}
