// libFuzzer target for the ".trs" reader: the bytes are opened as a file the way kestrana-cli opens one, and
// a model that opens is then solved, reported, saved and edited without a window.
#include "cli/CliInteraction.h"
#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/Archive.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_path;

void SelectEverything(CKestranaDoc& doc) {
    // Joints and labels too: every kind an element can be must survive being selected and deleted.
    for (CElement* e : doc.DrawList())
        doc.AddToSelection(e);
    for (const auto& j : doc.Model().Joints())
        doc.AddToSelection(j.get());
}

void Exercise(CKestranaDoc& doc) {
    doc.SolveTruss();
    (void)doc.ExportText();
    CArchive saved = CArchive::ForStoring();
    doc.Serialize(saved);
    // What the program saves it must open again.
    CArchive again = CArchive::ForLoading(saved.Buffer());
    doc.Serialize(again);
    doc.OnSortMembers();
    doc.OnViewShowLabels();
    SelectEverything(doc);
    doc.OnEditDelete();
    doc.SolveTruss();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The labels measure their text, and fonts need an application.
    static QGuiApplication app(*argc, *argv);
    g_path =
        QDir::temp().filePath(QStringLiteral("kestrana-fuzz-%1.trs").arg(QCoreApplication::applicationPid()));
    std::atexit([] { QFile::remove(g_path); });
    // Qt fills its font caches on first use; doing it here keeps them out of the leak check of the first
    // input.
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    doc.OnNewDocument();
    doc.AddElement(std::make_unique<CMember>(100, -100, 300, -100, 7));
    Exercise(doc);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile file(g_path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            std::abort();
    }
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    doc.OnNewDocument();
    if (doc.OnOpenDocument(g_path).ok)
        Exercise(doc);
    return 0;
}
