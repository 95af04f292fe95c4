#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// Writes JSON straight to a device as it goes, laid out as QJsonDocument's indented form (four spaces a
// level, numbers in their shortest exact form, whole numbers without a fraction), without building the
// document in memory first. Keys are written in the order given.
class CJsonWriter {
public:
    explicit CJsonWriter(QIODevice& device);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value in the current object: a plain name that needs no escaping.
    void Key(std::string_view key);

    void Value(double value);
    void Value(int value);
    void Value(bool value);
    void Value(QStringView value);
    void Value(const QString& value) { Value(QStringView(value)); }
    void Value(const char* ascii) { Value(std::string_view(ascii)); }
    void Value(std::string_view ascii);
    void Null();

    // Writes what is left; false when the device refused any of it.
    bool Finish();

private:
    void BeginValue();
    void Open(char bracket);
    void Close(char bracket);
    void Indent(size_t depth);
    void WriteString(std::string_view ascii);
    void WriteString(QStringView text);
    // Room for at least n more bytes, flushing what the buffer holds when it is short of it.
    void Reserve(size_t n);
    void Put(char c) { *m_pEnd++ = c; }
    void Put(std::string_view text);
    void PutEscaped(char c);
    void PutUtf8(char32_t u);

    QIODevice& m_device;
    // Written up to m_pEnd; what a value takes is reserved before it is put, so the puts check nothing.
    std::vector<char> m_buffer;
    char* m_pEnd = nullptr;
    // One entry per open object or array: how many members it has so far.
    std::vector<int> m_counts;
    bool m_bAfterKey = false;
    bool m_bFailed = false;
};
