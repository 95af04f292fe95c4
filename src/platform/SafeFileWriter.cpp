#include "platform/SafeFileWriter.h"

CSafeFileWriter::CSafeFileWriter(const QString& path) : m_file(path) {}

bool CSafeFileWriter::Open() {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail();
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool CSafeFileWriter::Fail() {
    m_strError = m_file.errorString();
    return false;
}

namespace {
// A large file goes out in pieces of this size as it is written, so that it is never held whole in memory.
constexpr qsizetype kPieceBytes = qsizetype{1} << 20;
} // namespace

// After a piece failed, the rest is dropped; Commit reports the first reason.
qint64 CSafeFileWriter::writeData(const char* data, qint64 size) {
    if (m_bFailed)
        return size;
    m_bytes.append(data, size);
    if (m_bytes.size() >= kPieceBytes) {
        m_bFailed = !WriteAll();
        if (m_bFailed)
            Fail();
        m_bytes.resize(0);
    }
    return size;
}

// A short count is written again from where it stopped, so that the system names the reason.
bool CSafeFileWriter::WriteAll() {
    for (qint64 done = 0; done < m_bytes.size();) {
        const qint64 written = m_file.write(m_bytes.constData() + done, m_bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

bool CSafeFileWriter::Commit() {
    if (!isOpen() || !m_file.isOpen())
        return false;
    close();
    if (m_bFailed || !WriteAll()) {
        if (!m_bFailed)
            Fail();
        // The temporary file goes; the target is not touched.
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    return m_file.commit() || Fail();
}

bool CSafeFileWriter::Write(const QString& path, const QByteArray& bytes, QString* error) {
    CSafeFileWriter writer(path);
    const bool written = writer.Open() && writer.write(bytes) == bytes.size() && writer.Commit();
    if (!written && error != nullptr)
        *error = writer.ErrorString();
    return written;
}
