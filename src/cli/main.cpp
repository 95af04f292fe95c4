// kestrana-cli: open, solve, export and dump truss models without a window.
#include "analysis/FreeMotion.h"
#include "analysis/TrussAnalysis.h"
#include "cli/AnswerCommands.h"
#include "cli/CliCommon.h"
#include "cli/CliInteraction.h"
#include "cli/HugePageHeap.h"
#include "cli/JointsCommand.h"
#include "cli/JsonWriter.h"
#include "cli/ModelJson.h"
#include "cli/NewCommand.h"
#include "cli/PdfReport.h"
#include "cli/SectionCommand.h"
#include "cli/PictureCommand.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "model/Member.h"
#include "platform/SafeFileWriter.h"
#include "reports/CsvTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

const char* const kUsage =
    "usage: kestrana-cli solve MODEL.trs [--export REPORT.txt] [--json RESULTS.json] [--save OUT.trs]\n"
    "                         [--csv DIR]   (DIR/MODEL-joints.csv, -members.csv, -reactions.csv)\n"
    "                         [--exact-elimination]\n"
    "       kestrana-cli report MODEL.trs --pdf REPORT.pdf [--exact-elimination] [--method-of-joints]\n"
    "       kestrana-cli picture MODEL.trs --svg OUT.svg | --pdf OUT.pdf [--forces] [--colour-by-force]\n"
    "       kestrana-cli joints MODEL.trs [--json WALK.json] [--export WALK.txt]\n"
    "       kestrana-cli section MODEL.trs --cut X1,Y1,X2,Y2[,X3,Y3...] [--side JOINT] [--json OUT.json]\n"
    "                            [--export OUT.txt]\n"
    "       kestrana-cli dump MODEL.trs\n"
    "       kestrana-cli new --template KIND --span L (--height H | --pitch DEG) [--panels N] [--load P]\n"
    "                        [--left pin|roller] [--right pin|roller] OUT.trs\n"
    "                        (KIND: pratt, howe, warren, warren-verticals, k, fink, scissors, cantilever)\n";

// What Parse read. An optional path tells "not given" from "given", which Parse uses to refuse
// repeats and Solve uses to choose its outputs.
struct Options {
    QString command;
    QString model;
    std::optional<QString> exportPath;
    std::optional<QString> jsonPath;
    std::optional<QString> savePath;
    std::optional<QString> csvFolder;
    std::optional<QString> pdfPath;
    bool exactElimination = false;
    std::optional<QString> cut;
    std::optional<QString> side;
    bool methodOfJoints = false;
};

// Reads the command, the model and the options. Gives none for an unknown command, an option the
// command does not take, a repeat, or a missing value.
std::optional<Options> Parse(const QStringList& args) {
    if (args.size() < 2)
        return std::nullopt;
    // The values go by position, so the list has to follow the order of the members in Options;
    // methodOfJoints, the last, keeps its default.
    Options o{args[0], args[1], {}, {}, {}, {}, {}, false, {}, {}};
    if (o.command != "solve" && o.command != "report" && o.command != "dump" && o.command != "joints" &&
        o.command != "section")
        return std::nullopt;
    // The step of two fits an option and its value. A flag has no value, so it takes one back: at
    // i = 2, --i gives 1 and the step leads to 3, the next word.
    for (qsizetype i = 2; i < args.size(); i += 2) {
        if (o.command != "dump" && args[i] == "--exact-elimination" && !o.exactElimination) {
            o.exactElimination = true;
            --i;
            continue;
        }
        if (o.command == "report" && args[i] == "--method-of-joints" && !o.methodOfJoints) {
            o.methodOfJoints = true;
            --i;
            continue;
        }
        // A dump takes no options, so whatever follows its model is refused here. The second test
        // keeps the read of args[i + 1] within the list.
        if (o.command == "dump" || i + 1 >= args.size())
            return std::nullopt;
        const QString& value = args[i + 1];
        // The chain at the end of the loop knows the options of several commands, so those that do
        // not belong to this one have to be stopped first.
        if (o.command == "joints" && args[i] != "--json" && args[i] != "--export")
            return std::nullopt;
        if (o.command == "section" && args[i] != "--json" && args[i] != "--export" && args[i] != "--cut" &&
            args[i] != "--side")
            return std::nullopt;
        // The branches also ask that their option is still unset, so a repeated one runs through
        // to the final refusal.
        if (o.command == "report") {
            if (args[i] != "--pdf" || o.pdfPath)
                return std::nullopt;
            o.pdfPath = value;
        } else if (args[i] == "--export" && !o.exportPath)
            o.exportPath = value;
        else if (args[i] == "--json" && !o.jsonPath)
            o.jsonPath = value;
        else if (args[i] == "--save" && !o.savePath)
            o.savePath = value;
        else if (args[i] == "--csv" && !o.csvFolder)
            o.csvFolder = value;
        else if (args[i] == "--cut" && !o.cut)
            o.cut = value;
        else if (args[i] == "--side" && !o.side)
            o.side = value;
        else
            return std::nullopt;
    }
    // Report and Section dereference these paths and points without a check, so they must be
    // present from here on.
    if ((o.command == "report" && !o.pdfPath) || (o.command == "section" && !o.cut))
        return std::nullopt;
    return o;
}

// Opening the device and committing it are left to the caller; a write that failed along the way
// shows only in what Finish returns.
bool WriteJson(const CKestranaDoc& doc, bool withSettings, QIODevice& device) {
    CJsonWriter json(device);
    WriteModelJson(json, doc, withSettings);
    return json.Finish();
}

// The file appears whole or not at all.
bool WriteJsonFile(const CKestranaDoc& doc, const QString& path) {
    CSafeFileWriter file(path);
    // Stops at the first step that fails, so a file that was not written in full is not committed.
    // The settings are left out here; the dump includes them.
    if (file.Open() && WriteJson(doc, false, file) && file.Commit())
        return true;
    Err(QStringLiteral("Cannot write %1: %2.").arg(path, file.ErrorString()));
    return false;
}

bool DumpJson(const CKestranaDoc& doc) {
    QFile out;
    // A QFile opened on a FILE* does not close it, so standard output stays open for the flush at
    // the end of main.
    return out.open(stdout, QIODevice::WriteOnly) && WriteJson(doc, true, out);
}

// The tables are named after the model, in a folder that is made when it is missing.
bool WriteCsv(const CKestranaDoc& doc, const QString& model, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        Err(QStringLiteral("Cannot make the folder %1.").arg(folder));
        return false;
    }
    // completeBaseName drops only the last suffix: bridge.v2.trs gives tables that start with
    // bridge.v2.
    QString error;
    if (CCsvTables(doc).WriteFiles(folder, QFileInfo(model).completeBaseName(), &error))
        return true;
    Err(error);
    return false;
}

// A singular truss has nothing to report: no file is written.
int Report(CKestranaDoc& doc, const Options& o) {
    if (const int solved = SolveForResults(doc, o.model); solved != EXIT_SOLVED)
        return solved;
    QString error;
    // The method of joints pages are made only after the solve above has succeeded; without the
    // flag the appendix is null.
    if (WritePdfReport(doc, *o.pdfPath, &error, o.methodOfJoints ? CJointsCommand::Pages(doc) : nullptr))
        return EXIT_SOLVED;
    Err(error);
    return EXIT_FILE;
}

int Joints(CKestranaDoc& doc, const Options& o) {
    // SolveModel has to have somewhere to put its outcome, but it is not read here: the walk's own
    // result decides the exit code, so a truss that failed to solve still gets its walk.
    ESolveOutcome outcome{};
    if (!SolveModel(doc, o.model, outcome))
        return EXIT_FILE;
    switch (CJointsCommand::Run(doc, o.jsonPath, o.exportPath)) {
    case CJointsCommand::EResult::Complete:
        return EXIT_SOLVED;
    case CJointsCommand::EResult::Blocked:
        return EXIT_SINGULAR;
    default:
        return EXIT_FILE;
    }
}

int Section(CKestranaDoc& doc, const Options& o) {
    // As in Joints, the outcome is not read; the section's result decides.
    ESolveOutcome outcome{};
    if (!SolveModel(doc, o.model, outcome))
        return EXIT_FILE;
    // An empty side stands for none given, and the smaller side is then kept.
    switch (CSectionCommand::Run(doc, {*o.cut, o.side.value_or(QString()), o.jsonPath, o.exportPath})) {
    case CSectionCommand::EResult::Complete:
        return EXIT_SOLVED;
    case CSectionCommand::EResult::Blocked:
        return EXIT_SINGULAR;
    // The section command has already printed what was wrong with the cut or the side, so only the
    // code is passed on and the usage text is not shown.
    case CSectionCommand::EResult::BadRequest:
        return EXIT_USAGE;
    default:
        return EXIT_FILE;
    }
}

// Solves, then tries each output that was asked for, even after an earlier one has failed. A
// failed write gives EXIT_FILE ahead of EXIT_SINGULAR, so a singular truss whose JSON could not be
// written exits with EXIT_FILE and without the messages about the solution.
int Solve(CKestranaDoc& doc, const Options& o) {
    ESolveOutcome outcome{};
    if (!SolveModel(doc, o.model, outcome))
        return EXIT_FILE;
    // The results in solution order, before the export sorts the members by name.
    bool written = !o.jsonPath || WriteJsonFile(doc, *o.jsonPath);
    // Tables refused because the solution failed are no write failure: the exit says it failed.
    if (o.csvFolder && !WriteCsv(doc, o.model, *o.csvFolder) && doc.AreResultsValid())
        written = false;
    if (o.exportPath) {
        QString error;
        if (!doc.ExportTo(*o.exportPath, &error)) {
            Err(error);
            written = false;
        }
    } else if (!o.jsonPath && !o.savePath && !o.csvFolder) {
        // Without any output named, the report is the output.
        const QByteArray text = doc.ExportText().toUtf8();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    }
    if (o.savePath) {
        const CFileResult saved = doc.OnSaveDocument(*o.savePath);
        if (!saved.ok) {
            Err(saved.message);
            written = false;
        }
    }
    if (!written)
        return EXIT_FILE;
    // Checked after the outputs, so a truss that cannot be solved still gets the files that were
    // asked for, with null results in the JSON.
    if (SolutionFailed(outcome)) {
        Err(CoreMessage(ECoreMessage::SolutionError));
        // The sentence can be empty, in which case the general message stands alone.
        if (const QString motion = CFreeMotion::Sentence(doc.GetFreeMotion()); !motion.isEmpty())
            Err(motion);
        return EXIT_SINGULAR;
    }
    return EXIT_SOLVED;
}

// The one place where a fatal error thrown by these commands is caught: it becomes a message and
// EXIT_FILE. Parse admits five commands, so what is left after the four tests is solve. A dump
// goes out without solving the model.
int Run(CKestranaDoc& doc, const Options& o) {
    try {
        if (o.command == "dump")
            return DumpJson(doc) ? EXIT_SOLVED : EXIT_FILE;
        if (o.command == "report")
            return Report(doc, o);
        if (o.command == "joints")
            return Joints(doc, o);
        if (o.command == "section")
            return Section(doc, o);
        return Solve(doc, o);
    } catch (const CFatalError& fatal) {
        Err(fatal.message);
        return EXIT_FILE;
    }
}

} // namespace

int main(int argc, char** argv) {
    // The report measures and draws text, which needs a GUI application; it runs on the offscreen platform,
    // so that no display is needed.
    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    // Both flags are read from argv, because the kind of application has to be chosen before there
    // is an object to ask for its arguments.
    const bool picture = argc > 1 && std::strcmp(argv[1], "picture") == 0;
    // Qt reads the variable while the GUI application is constructed, so it has to be set before
    // that.
    if (report || picture)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the platform says of the session while it starts (no runtime folder for a user without a login,
    // say) is no error of the command's: standard error keeps to the command's own lines.
    const QtMessageHandler standard =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const std::unique_ptr<QCoreApplication> app = report || picture
                                                      ? std::make_unique<QGuiApplication>(argc, argv)
                                                      : std::make_unique<QCoreApplication>(argc, argv);
    // Puts the earlier handler back as soon as the application exists, so that later messages from
    // Qt are not lost.
    qInstallMessageHandler(standard);
    // Picture opens a document of its own and parses its own options, so it leaves before the
    // shared path below.
    if (picture) {
        const int exit = PictureCommand(app->arguments().mid(1));
        if (exit == EXIT_USAGE)
            std::fputs(kUsage, stderr);
        return exit;
    }
    // Both -1 and EXIT_USAGE let the words go on to the commands below; another code ends the run.
    if (const int answers = RunAnswerCommand(app->arguments().mid(1)); answers != -1 && answers != EXIT_USAGE)
        return answers;
    if (const QStringList args = app->arguments().mid(1);
        !args.isEmpty() && args[0] == QLatin1String("new")) {
        // No exit code means that the words made no command, and only then is the usage shown. A
        // refused shape has printed its own reason.
        if (const std::optional<int> exit = RunNewCommand(args.mid(1)))
            return *exit;
        std::fputs(kUsage, stderr);
        return EXIT_USAGE;
    }
    const std::optional<Options> options = Parse(app->arguments().mid(1));
    if (!options) {
        std::fputs(kUsage, stderr);
        std::fputs(kAnswerUsage, stderr);
        return EXIT_USAGE;
    }
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    // Has to be set before Run, which is where the model is solved.
    doc.Analysis().SetExactElimination(options->exactElimination);
    doc.KeepNoHistory();
    // The elements read and the results take about ten times the file's bytes.
    ReserveHugePageHeap(10 * static_cast<std::size_t>(std::max<qint64>(QFileInfo(options->model).size(), 0)));
    doc.OnNewDocument();
    const CFileResult opened = doc.OnOpenDocument(options->model);
    if (!opened.ok) {
        Err(opened.message);
        return EXIT_FILE;
    }
    // A file that opened can still come with a message. It is printed, and the run goes on.
    if (!opened.message.isEmpty())
        Err(opened.message);
    const int code = Run(doc, *options);
    // The process hands the truss's memory back at once: freeing its elements one by one would cost a tenth
    // of a large solve.
    std::fflush(stdout);
    // _Exit runs no destructors or exit handlers and need not flush stdio, hence the flush just
    // before it. The file writers were local to the calls under Run and are already finished, so
    // work that must happen at exit cannot be left to a destructor in main.
    std::_Exit(code);
}
