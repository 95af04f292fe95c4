#include "support/DocFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// "KEXT", version 1, one section "ZZZZ" of two bytes that this program does not know.
const QByteArray kOtherBlock = QByteArray::fromHex("4b455854"
                                                   "0100"
                                                   "0100"
                                                   "5a5a5a5a"
                                                   "02000000"
                                                   "abcd");

class ExtensionBlockFile : public DocFixture {
protected:
    ExtensionBlockFile() {
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 10, 0);
        b.AddMember(10, 0, 5, 5);
        b.AddMember(5, 5, 0, 0);
        b.AddHinge(0, 0);
        b.AddRoller(10, 0, 0.0);
        b.AddForce(5, 5, 0, -100);
        // The draw list comes back in the reader's order: compare with a file opened once.
        Open(SavedBytes());
        standard = SavedBytes();
    }

    CFileResult Open(const QByteArray& bytes) {
        const QString path = dir.filePath("block.trs");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return doc.OnOpenDocument(path);
    }

    QTemporaryDir dir;
    QByteArray standard;
};

TEST_F(ExtensionBlockFile, AnotherProgramsSectionOpensWithTheSameTrussAndIsSavedAgain) {
    const CFileResult r = Open(standard + kOtherBlock);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(MemberNames(), QStringList({"A-B", "B-C", "A-C"}));
    EXPECT_EQ(SavedBytes(), standard + kOtherBlock);
    doc.OnNewDocument();
    EXPECT_EQ(SavedBytes().size(), 210) << "a new document keeps nothing of the last file's block";
}

TEST_F(ExtensionBlockFile, ADamagedBlockIsReportedAndTheTrussStillOpens) {
    QByteArray damaged = standard + kOtherBlock;
    damaged.chop(1);
    const CFileResult r = Open(damaged);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.startsWith(dir.filePath("block.trs"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("runs past the end of the file")) << r.message.toStdString();
    EXPECT_EQ(SavedBytes(), standard);
    EXPECT_TRUE(Open(standard).message.isEmpty()) << "the next file starts without the warning";
}

} // namespace
