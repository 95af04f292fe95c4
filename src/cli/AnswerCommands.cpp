/*
 * Carries out the check, grade and rules commands of the command-line tool. RunAnswerCommand picks
 * the handler by the first argument and turns a CFatalError into an exit code. Each handler parses
 * its options before it opens a model, so a usage mistake costs no file access, and reports the
 * outcome as an exit code. Errors go through Err, while JSON without a path and the line of rules
 * go to standard output.
 */
#include "cli/AnswerCommands.h"

#include "cli/AnswerCsv.h"
#include "cli/CliCommon.h"
#include "cli/CliInteraction.h"
#include "cli/GradeBook.h"
#include "cli/JsonWriter.h"
#include "document/AnswerSession.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <cstdio>
#include <functional>
#include <optional>

const char* const kAnswerUsage =
    "       kestrana-cli check MODEL.trs --answers ANSWERS.csv [--store OUT.trs] [--json MARKS.json]\n"
    "       kestrana-cli grade SUBMISSIONS_DIR --key KEY.trs --csv GRADES.csv [--json]\n"
    "       kestrana-cli rules MODEL.trs [--correct PERCENT] [--close PERCENT] [--value-hints yes|no]\n"
    "                         [--save OUT.trs]\n";

namespace {

// "--name value" pairs after the command's file; flags are the names that take no value. Empty when an
// option is unknown, repeated or lacks its value, or a required one is missing.
std::optional<QHash<QString, QString>> Options(const QStringList& args, const QStringList& valued,
                                               const QStringList& flags, const QStringList& required) {
    // Parsing starts at index 2 because args[0] is the command and args[1] its file or folder. A
    // flag is stored with an empty value, so callers must test it with contains(), not by its
    // value.
    QHash<QString, QString> options;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString& name = args[i];
        if (options.contains(name))
            return std::nullopt;
        if (flags.contains(name)) {
            options.insert(name, QString());
        } else if (valued.contains(name) && i + 1 < args.size()) {
            options.insert(name, args[++i]);
        } else {
            return std::nullopt;
        }
    }
    // Required names are checked once parsing is done, so the options may come in any order.
    for (const QString& name : required) {
        if (!options.contains(name))
            return std::nullopt;
    }
    return options;
}

// To the file whole, or to standard output when there is no path.
bool WriteJson(const QString& path, const std::function<void(CJsonWriter&)>& write) {
    if (path.isEmpty()) {
        // A QFile opened on an existing FILE* does not close that handle when it goes out of
        // scope, so stdout stays usable afterwards.
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            return false;
        CJsonWriter json(out);
        write(json);
        return json.Finish();
    }
    // Commit runs only when the JSON finished without error. A failure at any of the three steps
    // falls through to the one message below.
    CSafeFileWriter file(path);
    if (file.Open()) {
        CJsonWriter json(file);
        write(json);
        if (json.Finish() && file.Commit())
            return true;
    }
    Err(QStringLiteral("Cannot write %1: %2.").arg(path, file.ErrorString()));
    return false;
}

// These words are part of the JSON output, so changing one changes what readers of the marks see.
// Unchecked leaves the switch and shares the final return with any value outside the enumeration.
const char* MarkName(EAnswerMark mark) {
    switch (mark) {
    case EAnswerMark::Correct:
        return "correct";
    case EAnswerMark::Close:
        return "close";
    case EAnswerMark::WrongSense:
        return "wrong sense";
    case EAnswerMark::WrongUnits:
        return "wrong units";
    case EAnswerMark::Wrong:
        return "wrong";
    case EAnswerMark::Unchecked:
        break;
    }
    return "unchecked";
}

// Needs the check made from the entries now in the document: marks are matched to entries by
// position alone, so replacing or reordering the entries in between would pair them wrongly.
void WriteMarks(CJsonWriter& json, const CKestranaDoc& doc, const CAnswerCheck& check) {
    const QString unit = doc.GetForceUnitString();
    const CAnswerSheet& sheet = doc.Model().Answers();
    json.BeginObject();
    json.Key("force_unit");
    json.Value(unit);
    json.Key("checks");
    json.Value(static_cast<int>(sheet.Checks().size()));
    json.Key("marks");
    json.BeginArray();
    for (std::size_t i = 0; i < sheet.Entries().size(); ++i) {
        const AnswerEntry& e = sheet.Entries()[i];
        json.BeginObject();
        json.Key("item");
        json.Value(e.item);
        json.Key("entered");
        json.Value(e.text);
        json.Key("sense");
        // An entry without a sense, as reaction components have, is written as an empty string, so
        // the key is present for every entry.
        json.Value(e.sense == EAnswerSense::None ? "" : e.sense == EAnswerSense::Tension ? "T" : "C");
        json.Key("mark");
        json.Value(MarkName(check.Marks()[i]));
        json.Key("attempts");
        json.Value(e.attempts);
        json.EndObject();
    }
    json.EndArray();
    json.Key("flagged_joints");
    json.BeginArray();
    for (const JointImbalance& off : check.Imbalances()) {
        json.BeginObject();
        json.Key("joint");
        json.Value(off.joint);
        json.Key("sum_fx");
        json.Value(off.dSumX);
        json.Key("sum_fy");
        json.Value(off.dSumY);
        json.EndObject();
    }
    json.EndArray();
    json.Key("messages");
    json.BeginArray();
    for (const QString& line : CAnswerSession::ImbalanceLines(check, unit))
        json.Value(line);
    json.EndArray();
    json.EndObject();
}

// Every message the tool's user was given, and the exit code they stand for.
int Failed(const CCliInteraction& ui) {
    // A failed solution gets its own exit code, so a script can tell a truss that cannot be solved
    // from a file problem.
    for (const QString& m : ui.Messages())
        Err(m);
    return ui.SolutionFailed() ? EXIT_SINGULAR : EXIT_FILE;
}

// False when the model could not be opened; what the reader said is on standard error either way.
bool OpenModel(CKestranaDoc& doc, const QString& path) {
    // The message is printed even when opening succeeded, so callers must go by the returned flag
    // and not by whether something was printed.
    doc.OnNewDocument();
    const CFileResult opened = doc.OnOpenDocument(path);
    if (!opened.message.isEmpty())
        Err(opened.message);
    return opened.ok;
}

// Unlike OpenModel, prints the message only on failure.
bool SaveModel(CKestranaDoc& doc, const QString& path) {
    const CFileResult saved = doc.OnSaveDocument(path);
    if (!saved.ok)
        Err(saved.message);
    return saved.ok;
}

// The order matters: the answers are read against the open model, because item names are looked up
// in its truss, and they must be in the model before the session checks it.
int Check(const QStringList& args) {
    const auto options = Options(args, {"--answers", "--store", "--json"}, {}, {"--answers"});
    if (!options)
        return EXIT_USAGE;
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    if (!OpenModel(doc, args[1]))
        return EXIT_FILE;
    QString error;
    std::optional<std::vector<AnswerEntry>> entries =
        CAnswerCsv::Read(options->value("--answers"), doc, &error);
    if (!entries) {
        Err(error);
        return EXIT_FILE;
    }
    // The entries from the CSV take the place of the sheet's own before checking, so marks, JSON
    // and a stored copy all refer to the same list.
    doc.Model().Answers().SetEntries(std::move(*entries));
    const std::optional<CAnswerCheck> check = CAnswerSession::Check(doc, QDateTime::currentDateTimeUtc());
    if (!check)
        return Failed(ui);
    // Without --json the path is an empty string, which WriteJson takes to mean standard output.
    bool written =
        WriteJson(options->value("--json"), [&](CJsonWriter& json) { WriteMarks(json, doc, *check); });
    // The copy is saved even when the JSON could not be written, so one failure does not cost the
    // user the other result. Either failure gives EXIT_FILE.
    if (options->contains("--store") && !SaveModel(doc, options->value("--store")))
        written = false;
    return written ? EXIT_SOLVED : EXIT_FILE;
}

// A percentage from 0 to 100 as a fraction; empty when the text is not one.
std::optional<double> Fraction(const QString& text) {
    // The C locale makes "2.5" mean 0.025 whatever the user's regional settings. The range test is
    // written as a negation so that NaN, which fails every comparison, is refused too.
    bool ok = false;
    const double percent = QLocale::c().toDouble(text, &ok);
    if (!ok || !(percent >= 0.0 && percent <= 100.0))
        return std::nullopt;
    return percent / 100.0;
}

// The instructor's rules of a model: shown, and with --save changed and kept in a copy of the model.
int Rules(const QStringList& args) {
    const auto options = Options(args, {"--correct", "--close", "--value-hints", "--save"}, {}, {});
    if (!options)
        return EXIT_USAGE;
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    if (!OpenModel(doc, args[1]))
        return EXIT_FILE;
    AnswerRules rules = doc.Model().Answers().Rules();
    // Each option name is paired with a pointer into the local copy of the rules, so an option
    // that is absent leaves the model's own tolerance in place.
    for (const auto& [name, tolerance] :
         {std::pair{"--correct", &rules.dCorrect}, {"--close", &rules.dClose}}) {
        if (!options->contains(name))
            continue;
        const std::optional<double> fraction = Fraction(options->value(name));
        if (!fraction) {
            Err(QStringLiteral("%1 takes a percentage from 0 to 100, not \"%2\".")
                    .arg(name, options->value(name)));
            return EXIT_USAGE;
        }
        *tolerance = *fraction;
    }
    if (options->contains("--value-hints")) {
        const QString hints = options->value("--value-hints");
        if (hints != "yes" && hints != "no") {
            Err(QStringLiteral("--value-hints takes yes or no, not \"%1\".").arg(hints));
            return EXIT_USAGE;
        }
        rules.bValueHints = hints == "yes";
    }
    // Tested after both options are applied, so they are judged together. With a model at 1 % and
    // 5 %, --correct 6 alone is refused, since 0.06 exceeds 0.05, but --correct 6 --close 10
    // passes.
    if (rules.dCorrect > rules.dClose) {
        Err(QStringLiteral("The tolerance of Correct may not be wider than that of Close."));
        return EXIT_USAGE;
    }
    // Six significant digits hide the rounding of the conversion: 7 % is kept as 0.07, and 0.07 *
    // 100 is slightly more than 7 in binary, yet it prints as 7.
    const QByteArray shown = QStringLiteral("correct within %1 %, close within %2 %, value hints %3\n")
                                 .arg(QLocale::c().toString(rules.dCorrect * 100.0, 'g', 6),
                                      QLocale::c().toString(rules.dClose * 100.0, 'g', 6),
                                      rules.bValueHints ? QStringLiteral("yes") : QStringLiteral("no"))
                                 .toUtf8();
    std::fwrite(shown.constData(), 1, static_cast<size_t>(shown.size()), stdout);
    // Changes only the document in memory; without --save the new rules are shown and then lost
    // when the function returns.
    doc.Model().Answers().SetRules(rules);
    if (options->contains("--save") && !SaveModel(doc, options->value("--save")))
        return EXIT_FILE;
    return EXIT_SOLVED;
}

// Opens the key, grades the folder's models against it in name order and writes one CSV row for
// each. Subfolders are not searched.
int Grade(const QStringList& args) {
    const auto options = Options(args, {"--key", "--csv"}, {"--json"}, {"--key", "--csv"});
    if (!options)
        return EXIT_USAGE;
    const QDir folder(args[1]);
    if (!folder.exists()) {
        Err(QStringLiteral("There is no folder %1.").arg(args[1]));
        return EXIT_FILE;
    }
    CCliInteraction ui;
    CKestranaDoc key(ui);
    key.OnNewDocument();
    const CFileResult opened = key.OnOpenDocument(options->value("--key"));
    if (!opened.ok) {
        Err(opened.message);
        return EXIT_FILE;
    }
    const CGradeBook book(key);
    // The key may lie among the submissions. Canonical paths resolve links and relative parts, so
    // it is recognized and left out however the two paths were spelled.
    const QString keyPath = QFileInfo(options->value("--key")).canonicalFilePath();
    std::vector<CGradeBook::Row> rows;
    for (const QFileInfo& file : folder.entryInfoList({"*.trs"}, QDir::Files, QDir::Name)) {
        if (file.canonicalFilePath() != keyPath)
            rows.push_back(book.Grade(file.filePath()));
    }
    QString error;
    if (!CSafeFileWriter::Write(options->value("--csv"), CGradeBook::Csv(rows).toUtf8(), &error)) {
        Err(QStringLiteral("Cannot write %1: %2.").arg(options->value("--csv"), error));
        return EXIT_FILE;
    }
    // Here --json is a flag without a value, unlike in check, so the JSON goes to standard output.
    // It comes after the CSV, which stays in place if this step fails.
    if (options->contains("--json") &&
        !WriteJson(QString(), [&rows](CJsonWriter& json) { CGradeBook::Json(json, rows); }))
        return EXIT_FILE;
    return EXIT_SOLVED;
}

} // namespace

int RunAnswerCommand(const QStringList& args) {
    static const QHash<QString, int (*)(const QStringList&)> kCommands{
        {"check", Check}, {"grade", Grade}, {"rules", Rules}};
    // value(0) gives an empty string for an empty list, so a call without arguments also ends in
    // -1 instead of reading out of range.
    const auto command = kCommands.constFind(args.value(0));
    if (command == kCommands.constEnd())
        return -1;
    // The handlers read args[1] without testing for it and rely on this check. It follows the
    // lookup, so an unknown command yields -1 even when it stands alone.
    if (args.size() < 2)
        return EXIT_USAGE;
    try {
        return (*command)(args);
    } catch (const CFatalError& fatal) {
        Err(fatal.message);
        return EXIT_FILE;
    }
}
