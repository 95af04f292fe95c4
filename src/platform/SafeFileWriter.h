#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// Writes a file whole or not at all: the bytes go to a temporary file beside the target, which replaces the
// target only when every byte reached the disk; otherwise the target stays as it was. QSaveFile alone is not
// enough: it buffers small writes, so a full disk shows only when the buffer is flushed inside commit(),
// which then still replaces the target with the cut file; and a write cut short by a full disk returns a
// short count with no reason given. Writers write to this device between Open and Commit; the bytes are kept
// until Commit, or until they make a large piece, and written unbuffered, so that every failure is seen with
// the system's reason.
class CSafeFileWriter : public QIODevice {
public:
    explicit CSafeFileWriter(const QString& path);

    bool Open();
    // True when the whole file replaced the target; otherwise nothing changed on disk.
    bool Commit();
    // Why Open or Commit failed, as the system says it ("No space left on device").
    const QString& ErrorString() const { return m_strError; }

    // Open, write the bytes, Commit: false with the reason in *error when any step failed.
    static bool Write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Fail();
    bool WriteAll();

    QSaveFile m_file;
    QByteArray m_bytes;
    bool m_bFailed = false;
    QString m_strError;
};
