/*
 * Turns the words of a command into a template truss and saves it as a model file. The words are
 * split into option pairs and an output path, the pairs become a Shape, and a document is made
 * only for a shape that CTrussTemplate does not refuse. Words that do not parse give no exit code
 * and no message, which leaves the usage text to the caller; later failures print their own reason
 * and return a code.
 */
#include "cli/NewCommand.h"

#include "cli/CliInteraction.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "document/TrussTemplate.h"

#include <cstdio>
#include <map>
#include <optional>

namespace {

enum EExit { EXIT_OK = 0, EXIT_FILE = 1, EXIT_USAGE = 64 };

void Err(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// The whole text has to be a number: "12.5" gives 12.5, "12ft" gives none.
std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<CTrussTemplate::ESupport> SupportFrom(const QString& text) {
    if (text == QLatin1String("pin"))
        return CTrussTemplate::ESupport::Pin;
    if (text == QLatin1String("roller"))
        return CTrussTemplate::ESupport::Roller;
    return std::nullopt;
}

// The options as given, each once, and the output path last; none when the words do not make a command.
std::optional<std::pair<std::map<QString, QString>, QString>> Split(const QStringList& args) {
    // Pairs and one path make an odd count: --template pratt --span 40 --height 8 out.trs is seven
    // words. Refusing even counts also refuses the empty list, so last() below has a word to
    // return.
    if (args.size() % 2 == 0)
        return std::nullopt;
    std::map<QString, QString> options;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        // Only the names are checked for dashes, so a value such as -5 is accepted. A repeated
        // name makes emplace fail and refuses the command.
        if (!args[i].startsWith(QLatin1String("--")) || !options.emplace(args[i].mid(2), args[i + 1]).second)
            return std::nullopt;
    }
    return std::make_pair(options, args.last());
}

std::optional<CTrussTemplate::Shape> ShapeFrom(const std::map<QString, QString>& options) {
    CTrussTemplate::Shape shape;
    const auto take = [&options](const char* name) -> std::optional<QString> {
        auto it = options.find(QString::fromLatin1(name));
        return it == options.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    // A misspelt option refuses the command instead of being silently dropped.
    for (const auto& [name, value] : options) {
        static const QStringList known = {"template", "span", "height", "pitch",
                                          "panels",   "load", "left",   "right"};
        if (!known.contains(name))
            return std::nullopt;
    }
    const std::optional<QString> kind = take("template");
    const std::optional<double> span = take("span") ? Number(*take("span")) : std::nullopt;
    // The two has_value results are equal when both or neither are given, so exactly one of height
    // and pitch gets through.
    if (!kind || !CTrussTemplate::KindFromKey(*kind) || !span ||
        take("height").has_value() == take("pitch").has_value())
        return std::nullopt;
    shape.kind = *CTrussTemplate::KindFromKey(*kind);
    shape.span = *span;
    const std::optional<double> height = Number(take("height").value_or(take("pitch").value_or(QString())));
    if (!height)
        return std::nullopt;
    // With a pitch the number read is an angle, and the span set above is needed to turn it into a
    // rise.
    shape.height = take("pitch") ? CTrussTemplate::RiseForPitch(shape.span, *height) : *height;
    if (const auto panels = take("panels")) {
        bool ok = false;
        shape.panels = panels->toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (const auto load = take("load")) {
        shape.load = Number(*load);
        // Tests whether a number was read, not its size: a load of 0 passes here.
        if (!shape.load)
            return std::nullopt;
    }
    for (const auto& [name, end] : {std::pair{"left", &shape.left}, std::pair{"right", &shape.right}}) {
        if (const auto support = take(name)) {
            if (!SupportFrom(*support))
                return std::nullopt;
            *end = *SupportFrom(*support);
        }
    }
    return shape;
}

} // namespace

std::optional<int> RunNewCommand(const QStringList& args) {
    const auto split = Split(args);
    const std::optional<CTrussTemplate::Shape> shape = split ? ShapeFrom(split->first) : std::nullopt;
    if (!shape)
        return std::nullopt;
    if (const QString refusal = CTrussTemplate::Refusal(*shape); !refusal.isEmpty()) {
        Err(refusal);
        return EXIT_USAGE;
    }
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    doc.OnNewDocument();
    // A truss that does not fit returns before the save, so no output file is written for it.
    if (!CTrussBuilder(doc).AddTemplate(CTrussTemplate::Make(*shape))) {
        Err(CoreMessage(ECoreMessage::TemplateDoesNotFit));
        return EXIT_USAGE;
    }
    const CFileResult saved = doc.OnSaveDocument(split->second);
    if (!saved.ok) {
        Err(saved.message);
        return EXIT_FILE;
    }
    return EXIT_OK;
}
