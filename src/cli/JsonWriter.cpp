#include "cli/JsonWriter.h"

#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr size_t kFlushBytes = 1 << 16;
// Whole numbers below 2^53 are written as integers, like QJsonDocument does.
constexpr double kIntegerLimit = 9007199254740992.0;
// A large whole number in fixed notation: its shortest digits and then zeros, as QJsonDocument writes it,
// where to_chars writes every digit exactly.
char* ShortestDigitsPadded(char* text, char* end, double value) {
    char scientific[32];
    const char* e = std::to_chars(scientific, std::end(scientific), value, std::chars_format::scientific).ptr;
    const char* mantissa = scientific;
    char* out = text;
    if (*mantissa == '-')
        *out++ = *mantissa++;
    for (; mantissa != e && *mantissa != 'e'; ++mantissa) {
        if (*mantissa != '.')
            *out++ = *mantissa;
    }
    std::fill(out, end, '0');
    return end;
}

} // namespace

CJsonWriter::CJsonWriter(QIODevice& device) : m_device(device) {
    m_buffer.reserve(2 * kFlushBytes);
}

void CJsonWriter::Indent(size_t depth) {
    m_buffer.append(4 * depth, ' ');
}

// Every value but the one after a key starts a new line, after a comma when it is not the first.
void CJsonWriter::BeginValue() {
    if (m_bAfterKey) {
        m_bAfterKey = false;
        return;
    }
    if (m_counts.empty())
        return;
    m_buffer += m_counts.back()++ > 0 ? ",\n" : "\n";
    Indent(m_counts.size());
}

void CJsonWriter::Open(char bracket) {
    BeginValue();
    m_buffer += bracket;
    m_counts.push_back(0);
}

void CJsonWriter::Close(char bracket) {
    m_counts.pop_back();
    m_buffer += '\n';
    Indent(m_counts.size());
    m_buffer += bracket;
    if (m_counts.empty())
        m_buffer += '\n';
    FlushIfFull();
}

void CJsonWriter::BeginObject() {
    Open('{');
}
void CJsonWriter::EndObject() {
    Close('}');
}
void CJsonWriter::BeginArray() {
    Open('[');
}
void CJsonWriter::EndArray() {
    Close(']');
}

// Keys are the program's own plain names: nothing in them needs escaping.
void CJsonWriter::Key(std::string_view key) {
    BeginValue();
    m_buffer += '"';
    m_buffer += key;
    m_buffer += "\": ";
    m_bAfterKey = true;
}

void CJsonWriter::Value(double value) {
    BeginValue();
    if (!std::isfinite(value)) {
        m_buffer += "null";
        return;
    }
    char text[32];
    char* end = text;
    if (std::trunc(value) == value && std::abs(value) < kIntegerLimit) {
        if (value < 0)
            *end++ = '-';
        end = std::to_chars(end, std::end(text), static_cast<unsigned long long>(std::abs(value))).ptr;
    } else {
        end = std::to_chars(text, std::end(text), value).ptr;
        if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end)
            end = ShortestDigitsPadded(text, end, value);
    }
    m_buffer.append(text, end);
}

void CJsonWriter::Value(int value) {
    BeginValue();
    char digits[16];
    m_buffer.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

void CJsonWriter::Value(bool value) {
    BeginValue();
    m_buffer += value ? "true" : "false";
}

void CJsonWriter::Value(QStringView value) {
    BeginValue();
    WriteString(value);
}

void CJsonWriter::Value(std::string_view ascii) {
    BeginValue();
    WriteString(ascii);
}

void CJsonWriter::Null() {
    BeginValue();
    m_buffer += "null";
}

void CJsonWriter::AppendEscaped(char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\') {
        m_buffer += c;
        return;
    }
    switch (c) {
    case '"':
        m_buffer += "\\\"";
        break;
    case '\\':
        m_buffer += "\\\\";
        break;
    case '\b':
        m_buffer += "\\b";
        break;
    case '\f':
        m_buffer += "\\f";
        break;
    case '\n':
        m_buffer += "\\n";
        break;
    case '\r':
        m_buffer += "\\r";
        break;
    case '\t':
        m_buffer += "\\t";
        break;
    default:
        if (static_cast<unsigned char>(c) < 0x20) {
            m_buffer += "\\u00";
            m_buffer += kHex[c >> 4];
            m_buffer += kHex[c & 0xF];
        } else {
            m_buffer += c;
        }
    }
}

void CJsonWriter::WriteString(std::string_view ascii) {
    m_buffer += '"';
    for (const char c : ascii)
        AppendEscaped(c);
    m_buffer += '"';
}

// UTF-16 to UTF-8 as it goes; a surrogate without its partner becomes the replacement character.
void CJsonWriter::WriteString(QStringView text) {
    m_buffer += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        if (u < 0x80) {
            AppendEscaped(static_cast<char>(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            u = QChar::surrogateToUcs4(static_cast<char16_t>(u), text[++i].unicode());
        else if (QChar::isSurrogate(u))
            u = QChar::ReplacementCharacter;
        AppendUtf8(u);
    }
    m_buffer += '"';
}

void CJsonWriter::AppendUtf8(char32_t u) {
    if (u < 0x800) {
        m_buffer += static_cast<char>(0xC0 | (u >> 6));
    } else if (u < 0x10000) {
        m_buffer += static_cast<char>(0xE0 | (u >> 12));
        m_buffer += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    } else {
        m_buffer += static_cast<char>(0xF0 | (u >> 18));
        m_buffer += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        m_buffer += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    m_buffer += static_cast<char>(0x80 | (u & 0x3F));
}

void CJsonWriter::FlushIfFull() {
    if (m_buffer.size() >= kFlushBytes)
        Finish();
}

bool CJsonWriter::Finish() {
    if (!m_buffer.empty() && m_device.write(m_buffer.data(), static_cast<qint64>(m_buffer.size())) !=
                                 static_cast<qint64>(m_buffer.size()))
        m_bFailed = true;
    m_buffer.clear();
    return !m_bFailed;
}
