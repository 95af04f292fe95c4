#include "platform/SafeFileWriter.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(CSafeFileWriter::Write(m_path, m_previous));
    }
    // Nothing but the target may be left in the folder: no temporary file either.
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dir;
    const QString m_path = m_dir.filePath(QStringLiteral("model.trs"));
    const QByteArray m_previous = QByteArray(300, 'p');
};

} // namespace

TEST_F(SafeFileWriterTest, AWriteThatFitsReplacesTheFile) {
    const QByteArray bytes(6378, 'n');
    QString error;
    EXPECT_TRUE(CSafeFileWriter::Write(m_path, bytes, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Contents(m_path), bytes);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("model.trs")});
}

// A disk that fills during the write: small files stay in the buffer until the commit, large ones are cut
// short by the system; in both the previous file must stay and the reason must come back.
TEST_F(SafeFileWriterTest, AWriteThatDoesNotFitLeavesThePreviousFile) {
    for (const qsizetype size : {qsizetype(1), qsizetype(6378), qsizetype(40000)}) {
        SCOPED_TRACE(size);
        QString error;
        bool written = true;
        {
            CFileSizeLimit full(size == 1 ? 0 : 4096);
            written = CSafeFileWriter::Write(m_path, QByteArray(size, 'n'), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), "File too large");
        EXPECT_EQ(Contents(m_path), m_previous);
        EXPECT_EQ(Files(), QStringList{QStringLiteral("model.trs")});
    }
}

// Writers that stream (the PDF, the JSON) write many small pieces and may not look at each result.
TEST_F(SafeFileWriterTest, StreamedPiecesThatDoNotFitLeaveThePreviousFile) {
    CSafeFileWriter writer(m_path);
    bool committed = true;
    {
        CFileSizeLimit full(4096);
        ASSERT_TRUE(writer.Open());
        for (int i = 0; i < 100; ++i)
            writer.write(QByteArray(100, 'n'));
        committed = writer.Commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(writer.ErrorString().toStdString(), "File too large");
    EXPECT_EQ(Contents(m_path), m_previous);
}

// A streamed file of several megabytes goes out in pieces: whole when it fits, the previous file kept when a
// piece after the first does not.
TEST_F(SafeFileWriterTest, ALargeStreamedFileIsWholeOrNotThere) {
    QByteArray bytes;
    for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i)
        bytes += QByteArray::number(i) + ',';
    auto stream = [&bytes](CSafeFileWriter& writer) {
        for (qsizetype at = 0; at < bytes.size(); at += 65536)
            writer.write(bytes.mid(at, 65536));
        return writer.Commit();
    };
    {
        CSafeFileWriter writer(m_path);
        ASSERT_TRUE(writer.Open());
        bool committed = false;
        {
            CFileSizeLimit full(1536 * 1024);
            committed = stream(writer);
        }
        EXPECT_FALSE(committed);
        EXPECT_EQ(writer.ErrorString().toStdString(), "File too large");
        EXPECT_EQ(Contents(m_path), m_previous);
        EXPECT_EQ(Files(), QStringList{QStringLiteral("model.trs")});
    }
    CSafeFileWriter writer(m_path);
    ASSERT_TRUE(writer.Open());
    EXPECT_TRUE(stream(writer));
    EXPECT_EQ(Contents(m_path), bytes);
}

TEST_F(SafeFileWriterTest, AFolderThatIsNotThereIsReported) {
    QString error;
    EXPECT_FALSE(CSafeFileWriter::Write(m_dir.filePath(QStringLiteral("missing/model.trs")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}
